// The content of the "Set up Quillmore" window: the rail, a rule, and the current step's page.
// A step's page is made anew only when the current step changes, so the page's own state (the
// language search, the try-it fixes) starts fresh each time its step is shown.
#pragma once

#include "onboarding/SetupModel.h"

#include <QPointer>
#include <QWidget>

namespace quillmore {

class DefaultAction;
class HotkeyStore;
class LaunchAtLogin;
class ModelDownload;
class ModelState;
class Scheduler;
class SetupRail;

// What the steps use besides the model.
struct SetupServices {
    HotkeyStore& hotkeys;
    LaunchAtLogin& login;
    Scheduler& scheduler;
    // The shortcut step marks what needs the language model while it is not ready.
    ModelState& model;
    ModelDownload* download = nullptr;  // none: the rail shows no download card
    bool canOpenSettings = true;        // a settings program for accessibility is installed
};

class SetupView : public QWidget {
    Q_OBJECT

public:
    static constexpr int kWidth = 712;
    static constexpr int kHeight = 500;
    SetupView(SetupModel& model, SetupServices services, QWidget* parent = nullptr);

    QWidget* page() const { return page_; }
    SetupRail* rail() const { return rail_; }
    DefaultAction& defaultAction() const { return *defaultAction_; }
    // How many step pages have been made.
    int pagesMade() const { return pagesMade_; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void showStep(SetupModel::Step step);

    SetupModel& model_;
    SetupServices services_;
    DefaultAction* defaultAction_;
    SetupRail* rail_;
    QWidget* area_;
    QPointer<QWidget> page_;
    int pagesMade_ = 0;
};

}  // namespace quillmore
