// The setup's Accessibility step: why checking needs the desktop's accessibility service, then
// switching it on and seeing, live, when it is. Its page follows the model's access state alone.
#pragma once

#include "onboarding/SetupModel.h"

#include <QWidget>

class QVBoxLayout;

namespace quillmore {

class DefaultAction;

class AccessStep : public QWidget {
    Q_OBJECT

public:
    // `canOpenSettings`: a settings program for accessibility is installed.
    AccessStep(SetupModel& model, DefaultAction& defaultAction, bool canOpenSettings, QWidget* parent = nullptr);

private:
    void refresh();
    void showWhy();
    void showSwitchOn();

    SetupModel& model_;
    DefaultAction& defaultAction_;
    bool canOpenSettings_;
    QVBoxLayout* page_;
};

}  // namespace quillmore
