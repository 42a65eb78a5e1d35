// The first-run setup's checkbox for opening the app at login: shows whether it does, and turns
// it on or off through the login item. Reads the login item again each time it is shown.
#pragma once

#include <QWidget>

class QCheckBox;

namespace quillmore {

class LaunchAtLogin;

class LaunchAtLoginCheckbox : public QWidget {
    Q_OBJECT

public:
    explicit LaunchAtLoginCheckbox(LaunchAtLogin& login, QWidget* parent = nullptr);
    QCheckBox* checkbox() const { return checkbox_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    LaunchAtLogin& login_;
    QCheckBox* checkbox_;
};

}  // namespace quillmore
