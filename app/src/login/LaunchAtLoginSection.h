// The General pane's "Startup" section: whether the app opens at login, and why the last change
// failed when it did. It reads the login item again each time it is shown and each time the app
// becomes active, so a change made elsewhere shows at once.
#pragma once

#include "widgets/SettingsSection.h"

namespace quillmore {

class LaunchAtLogin;

class LaunchAtLoginSection : public SettingsSection {
    Q_OBJECT

public:
    explicit LaunchAtLoginSection(LaunchAtLogin& login, QWidget* parent = nullptr);
    QCheckBox* toggle() const { return toggle_; }
    SettingsCaption* errorCaption() const { return error_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    LaunchAtLogin& login_;
    QCheckBox* toggle_;
    SettingsCaption* error_;
};

}  // namespace quillmore
