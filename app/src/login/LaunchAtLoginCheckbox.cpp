// A Linux desktop asks no consent for login items, so the row that sends the user to approve one
// has nothing to show here.
#include "login/LaunchAtLoginCheckbox.h"

#include "login/LaunchAtLogin.h"
#include "preferences/Theme.h"

#include <QCheckBox>
#include <QVBoxLayout>

namespace quillmore {

LaunchAtLoginCheckbox::LaunchAtLoginCheckbox(LaunchAtLogin& login, QWidget* parent)
    : QWidget(parent), login_(login) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    checkbox_ = new QCheckBox("Open Quillmore when I log in, so it\u2019s ready after the computer starts");
    checkbox_->setFont(Theme::roundedFont(12, Theme::Weight::bold));
    layout->addWidget(checkbox_);
    connect(checkbox_, &QCheckBox::clicked, this, [this](bool on) { login_.set(on); });
    connect(&login_, &LaunchAtLogin::changed, this, [this] { refresh(); });
    refresh();
}

void LaunchAtLoginCheckbox::showEvent(QShowEvent* event) {
    login_.refresh();
    QWidget::showEvent(event);
}

void LaunchAtLoginCheckbox::refresh() { checkbox_->setChecked(login_.isOn()); }

}  // namespace quillmore
