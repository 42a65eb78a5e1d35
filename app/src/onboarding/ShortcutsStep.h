// The setup's last step: the global shortcuts with their current keys, where the app's icon
// lives, opening the app at login, and the two ways to end the setup. The rows of what needs the
// language model say so while it is not ready.
#pragma once

#include "onboarding/SetupModel.h"

#include <QWidget>

#include <optional>

class QGridLayout;

namespace quillmore {

class DefaultAction;
class HotkeyStore;
class LaunchAtLogin;
class ModelState;

class ShortcutsStep : public QWidget {
    Q_OBJECT

public:
    // `bobAt`: the frozen time of the arrow; none animates it.
    ShortcutsStep(SetupModel& model, HotkeyStore& hotkeys, ModelState& modelState, LaunchAtLogin& login,
                  DefaultAction& defaultAction, std::optional<double> bobAt = std::nullopt, QWidget* parent = nullptr);
    // The rows shown: each bound action's key label and text, in table order.
    static QList<std::pair<QString, QString>> rows(const HotkeyStore& hotkeys, bool modelReady);

private:
    void refreshRows();

    HotkeyStore& hotkeys_;
    ModelState& modelState_;
    QGridLayout* grid_;
};

}  // namespace quillmore
