// A Linux desktop asks no consent for login items, so the row that sends the user to approve one
// has nothing to show here.
#include "login/LaunchAtLoginSection.h"

#include "login/LaunchAtLogin.h"
#include "widgets/SettingsCaption.h"
#include "widgets/SettingsLabel.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quillmore {

LaunchAtLoginSection::LaunchAtLoginSection(LaunchAtLogin& login, QWidget* parent)
    : SettingsSection("Startup", parent), login_(login) {
    toggle_ = addToggle(new SettingsLabel(
        "Open at login", "So Quillmore is ready after your computer starts."));
    error_ = new SettingsCaption(QString(), Theme::inkSoft);
    rows()->addWidget(error_);
    connect(toggle_, &QCheckBox::clicked, this, [this](bool on) { login_.set(on); });
    connect(&login_, &LaunchAtLogin::changed, this, &LaunchAtLoginSection::refresh);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && isVisible()) login_.refresh();
    });
    refresh();
}

void LaunchAtLoginSection::showEvent(QShowEvent* event) {
    login_.refresh();
    SettingsSection::showEvent(event);
}

void LaunchAtLoginSection::refresh() {
    const QSignalBlocker quiet(toggle_);
    toggle_->setChecked(login_.isOn());
    error_->setText(login_.error().value_or(QString()));
    error_->setVisible(login_.error().has_value());
}

}  // namespace quillmore
