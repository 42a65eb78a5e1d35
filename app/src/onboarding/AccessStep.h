// The setup's Accessibility step: why checking needs the desktop's accessibility service, then
// switching it on and seeing, live, when it is. Its page follows the model's access state alone.
#pragma once

#include "onboarding/SetupParts.h"

namespace quillmore {

class DefaultAction;

class AccessStep : public setupparts::RebuiltPage {
    Q_OBJECT

public:
    // `canOpenSettings`: a settings program for accessibility is installed.
    AccessStep(SetupModel& model, DefaultAction& defaultAction, bool canOpenSettings, QWidget* parent = nullptr);

protected:
    void build() override;

private:
    void showWhy();
    void showSwitchOn();

    DefaultAction& defaultAction_;
    bool canOpenSettings_;
};

}  // namespace quillmore
