// The switch and the button follow the updater's changes.
#include "updates/UpdateSettingsSection.h"

#include "ui/Controls.h"
#include "updates/Updater.h"
#include "widgets/SettingsLabel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QSignalBlocker>

namespace quillmore {

// Binds a switch and a button to the updater, which holds the real setting. Clicks go out through
// setAutomaticallyChecks() and checkNow(), and the updater's changed signal leads back to
// refresh(), which reads everything again. The first refresh() in the constructor sets the
// starting values.
UpdateSettingsSection::UpdateSettingsSection(Updater& updater, QWidget* parent)
    : SettingsSection("Updates", parent), updater_(updater) {
    label_ = new SettingsLabel("Check for updates automatically");
    toggle_ = addToggle(label_);
    check_ = new StickerButton("Check for Updates\u2026", StickerButtonStyle{.compact = true});
    QHBoxLayout* row = new QHBoxLayout;
    row->addWidget(check_);
    row->addStretch(1);
    rows()->addLayout(row);
    connect(toggle_, &QCheckBox::clicked, this, [this](bool on) { updater_.setAutomaticallyChecks(on); });
    connect(check_, &QAbstractButton::clicked, this, [this] { updater_.checkNow(); });
    connect(&updater_, &Updater::changed, this, &UpdateSettingsSection::refresh);
    refresh();
}

void UpdateSettingsSection::refresh() {
    // setChecked() emits toggled when the value changes; blocking it keeps a refresh from looking
    // like a user's choice to code that listens to the switch.
    const QSignalBlocker quiet(toggle_);
    toggle_->setChecked(updater_.isConfigured() && updater_.automaticallyChecks());
    toggle_->setEnabled(updater_.isConfigured());
    // Greyed out, the switch says why.
    label_->setCaption(updater_.isConfigured() ? std::nullopt
                                               : std::optional<QString>("This build has no address to get updates from."));
    check_->setEnabled(updater_.canCheck());
}

}  // namespace quillmore
