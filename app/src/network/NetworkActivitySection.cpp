// The summary counts repeats as requests and dates the oldest request the log keeps.
#include "network/NetworkActivitySection.h"

#include "core/LocaleFormat.h"
#include "network/NetworkLog.h"
#include "widgets/SettingsLabel.h"

#include <QPushButton>

namespace quillmore {

NetworkActivitySection::NetworkActivitySection(NetworkLog& log, std::function<void()> show, QWidget* parent)
    : SettingsSection("Sent over the internet", parent), log_(log) {
    label_ = new SettingsLabel("Network activity", QString());
    show_ = new QPushButton(QString::fromUtf8("Show\u2026"));
    addRow(label_, show_);
    setFooter("What you type, your corrections, practice and meetings never leave this computer."
              " Quillmore goes online only to download the AI model and updates, and every request is listed.");
    connect(show_, &QPushButton::clicked, this, [show = std::move(show)] { show(); });
    connect(&log_, &NetworkLog::changed, this, &NetworkActivitySection::showSummary);
    showSummary();
}

QString NetworkActivitySection::summary(const NetworkLog& log, const QTimeZone& zone, const QLocale& locale) {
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
