// The switch and the button follow the updater's changes.
#include "updates/UpdateSettingsSection.h"

#include "updates/Updater.h"
#include "widgets/SettingsLabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>

namespace quillmore {

UpdateSettingsSection::UpdateSettingsSection(Updater& updater, QWidget* parent)
    : SettingsSection("Updates", parent), updater_(updater) {
    toggle_ = addToggle(new SettingsLabel("Check for updates automatically"));
    check_ = new QPushButton("Check for Updates\u2026");
    QHBoxLayout* row = new QHBoxLayout;
    row->addWidget(check_);
    row->addStretch(1);
    rows()->addLayout(row);
    connect(toggle_, &QCheckBox::clicked, this, [this](bool on) { updater_.setAutomaticallyChecks(on); });
    connect(check_, &QPushButton::clicked, this, [this] { updater_.checkNow(); });
    connect(&updater_, &Updater::changed, this, &UpdateSettingsSection::refresh);
    refresh();
}

void UpdateSettingsSection::refresh() {
    const QSignalBlocker quiet(toggle_);
    toggle_->setChecked(updater_.isConfigured() && updater_.automaticallyChecks());
    toggle_->setEnabled(updater_.isConfigured());
    check_->setEnabled(updater_.canCheck());
}

}  // namespace quillmore
