// The rows are made anew at every change: they are few, and each holds what it shows.
#include "settings/AppsSection.h"

#include "platform/Workspace.h"
#include "preferences/KnownApps.h"
#include "preferences/Settings.h"
#include "settings/AppIcon.h"
#include "ui/Controls.h"
#include "widgets/SettingsLabel.h"

#include <QCheckBox>
#include <QCollator>
#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmore {

// Keeps a table of applications in step with the settings. A change of the tones or of the
// disabled list, or a new recent list, throws the rows away and builds them again from what apps()
// returns. The picker and the switch of a row only write to the settings; the rows are redone when
// the settings report the change, so no caption is altered in place.
AppsSection::AppsSection(Settings& settings, Workspace& workspace, QStringList recent, QWidget* parent)
    : SettingsSection("Apps", parent), settings_(settings), workspace_(workspace), recent_(std::move(recent)) {
    reset_ = new LinkAction("Reset all tones");
    setAccessory(reset_);
    setFooter("Chat apps start Casual, so slang and lowercase aren't flagged; everything else is Neutral. Installed "
              "apps that Quillmore knows are listed from the start, others once you write in them. Terminals and "
              "password managers are never checked.");
    connect(reset_, &QAbstractButton::clicked, this, [this] { settings_.setAppTones({}); });
    connect(&settings_, &Settings::changed, this, [this](const QString& key) {
        if (key == "appTones" || key == "disabledApps") rebuild();
    });
    // Comes last, since rebuild() sets the visibility of reset_ and needs it to exist.
    rebuild();
}

void AppsSection::setRecent(const QStringList& recent) {
    recent_ = recent;
    rebuild();
}

QStringList AppsSection::apps(const QStringList& recent, const QSet<QString>& disabled,
                              const QHash<QString, QString>& tones,
                              const std::function<bool(const QString&)>& installed,
                              const std::function<QString(const QString&)>& name) {
    // A set, so an application that is recent, disabled and toned at once still gets one row.
    QSet<QString> listed(recent.begin(), recent.end());
    listed.unite(disabled);
    for (auto it = tones.begin(); it != tones.end(); ++it) listed.insert(it.key());
    for (auto it = KnownApps::defaultTones().begin(); it != KnownApps::defaultTones().end(); ++it)
        if (installed(it.key())) listed.insert(it.key());
    // Taken out after the sources are joined, so a denied application stays hidden even when it is
    // recent or has a tone.
    for (const QString& never : Settings::defaultDenylist()) listed.remove(never);
    QStringList ordered(listed.begin(), listed.end());
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QHash<QString, QString> names;
    // Names are looked up once for each application here, not at each comparison of the sort.
    for (const QString& app : ordered) names.insert(app, name(app));
    std::sort(ordered.begin(), ordered.end(),
              [&](const QString& a, const QString& b) { return collator.compare(names[a], names[b]) < 0; });
    return ordered;
}

std::optional<QString> AppsSection::caption(bool checked, bool chosen, Tone fallback) {
    // Being off outranks a chosen tone: an unchecked application with its own tone reads "Not
    // checked", without its default.
    if (!checked) return QString("Not checked");
    if (chosen) return "Default is " + toneName(fallback);
    return std::nullopt;
}

void AppsSection::rebuild() {
    const QHash<QString, QString> tones = settings_.appTones();
    const QSet<QString> disabled = settings_.disabledApps();
    reset_->setVisible(tones.size() >= 2);
    // A row's own switch or picker may be what changed the settings: its widgets go once that
    // signal has returned.
    while (QLayoutItem* item = rows()->takeAt(0)) {
        // A row is a layout of its own, and taking an item out of a layout does not delete the
        // widget it stands for, so the widgets are dealt with one by one.
        if (QLayout* row = item->layout())
            while (QLayoutItem* part = row->takeAt(0)) {
                if (QWidget* widget = part->widget()) {
                    // Deletion waits for the event loop; hiding keeps the old widgets from showing
                    // among the new rows until then.
                    widget->hide();
                    widget->deleteLater();
                }
                delete part;
            }
        // For a row this deletes the layout itself, so its parts have to be taken out before.
        delete item;
    }
    rows_.clear();
    const QStringList listed = apps(
        recent_, disabled, tones, [this](const QString& app) { return workspace_.installedApplication(app).has_value(); },
        [this](const QString& app) { return Settings::appName(app, workspace_); });
    for (const QString& app : listed) {
        const bool checked = !disabled.contains(app);
        const QString name = Settings::appName(app, workspace_);
        auto* label = new SettingsLabel(name, caption(checked, tones.contains(app), defaultTone(app)));
        auto* tone = new QComboBox;
        tone->setAccessibleName("Tone");
        tone->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        for (Tone t : allTones) tone->addItem(toneName(t), rawValue(t));
        // The picker's positions are those of allTones, which the handler below relies on to turn
        // an index back into a tone. A stored value that is no known tone shows as neutral.
        tone->setCurrentIndex(int(allTones.indexOf(toneFromRaw(settings_.tone(app)).value_or(Tone::neutral))));
        tone->setEnabled(checked);
        auto* check = new QCheckBox;
        check->setAccessibleName("Check in " + name);
        check->setChecked(checked);
        QHBoxLayout* row = addRow(label, tone);
        row->insertWidget(0, new AppIcon(app, workspace_), 0, Qt::AlignVCenter);
        row->addWidget(check, 0, Qt::AlignVCenter);
        // activated comes only from the user's own pick, so setting the index above writes nothing
        // back. The same holds for clicked and setChecked() on the switch.
        connect(tone, &QComboBox::activated, this, [this, app](int index) {
            settings_.setTone(allTones.at(index), app);
        });
        connect(check, &QCheckBox::clicked, this, [this, app](bool on) {
            // The whole set is read, altered by this one application and written back, so the
            // others keep their switches.
            QSet<QString> off = settings_.disabledApps();
            if (on)
                off.remove(app);
            else
                off.insert(app);
            settings_.setDisabledApps(off);
        });
        rows_.append({app, label, tone, check});
    }
}

}  // namespace quillmore
