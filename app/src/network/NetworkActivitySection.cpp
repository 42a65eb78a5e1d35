// The summary counts repeats as requests and dates the oldest request the log keeps.
#include "network/NetworkActivitySection.h"

#include "base/LocaleFormat.h"
#include "network/GoesOnline.h"
#include "network/NetworkLog.h"
#include "ui/Controls.h"
#include "widgets/SettingsLabel.h"


namespace quillmore {

// Builds one settings row whose caption sums up the request log, with a button that runs the
// callback it was given. The caption is set once at the end of the constructor and again on each
// NetworkLog::changed, through a kept reference, so the log must outlive the section. The wording
// comes from static functions that get their input as arguments and need no widget.
NetworkActivitySection::NetworkActivitySection(NetworkLog& log, GoesOnline::Uses uses, std::function<void()> show,
                                               QWidget* parent)
    : SettingsSection("Sent over the internet", parent), log_(log) {
    label_ = new SettingsLabel("Network activity", QString());
    show_ = new StickerButton(QString::fromUtf8("Show\u2026"), StickerButtonStyle{.compact = true});
    addRow(label_, show_);
    setFooter(footer(uses));
    connect(show_, &QAbstractButton::clicked, this, [show = std::move(show)] { show(); });
    connect(&log_, &NetworkLog::changed, this, &NetworkActivitySection::showSummary);
    showSummary();
}

QString NetworkActivitySection::footer(GoesOnline::Uses uses) {
    return "What you type, your corrections, practice and meetings never leave this computer. " +
           GoesOnline::sentence(uses) + (uses.any() ? " Every request is listed." : "");
}

QString NetworkActivitySection::summary(const NetworkLog& log, const QTimeZone& zone, const QLocale& locale) {
    // This must come before the sentence below, because front() needs at least one entry.
    if (log.entries().isEmpty()) return "No requests yet.";
    const qint64 count = log.requestCount();
    QStringList hosts;
    for (const auto& host : log.hosts()) hosts << host.first;
    return QString::number(count) + (count == 1 ? " request" : " requests") + " since " +
           LocaleFormat::mediumDate(log.entries().front().date.toTimeZone(zone), locale) + ", to " +
           LocaleFormat::list(hosts, locale) + ".";
}

void NetworkActivitySection::showSummary() { label_->setCaption(summary(log_)); }

}  // namespace quillmore
