// What the app does with each step of the framework; the framework calls on the main thread.
#include "updates/Updater.h"

#include "base/AppInfo.h"
#include "base/Log.h"

#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QUrlQuery>

namespace quillmore {

// Sits between the update framework and the app, turning the framework's callbacks into request
// log entries and an available version for the interface. willCheck() opens a log entry that
// didLoadFeed() or didFinishCycle() closes; willDownload() opens another that didDownload() or
// didFailDownload() closes. An update the framework doesn't show itself becomes the available
// version until the user attends to it or the session ends. Without a framework, checks count as
// off and the calls to start or change them do nothing.
const QString Updater::checkNote = "The website counts update checks per day to know how many computers run Quillmore. "
                                   "It doesn't keep your IP address or anything that identifies this computer.";

Updater::Updater(UpdateFramework* framework, RequestLog* log, QObject* parent)
    : QObject(parent), framework_(framework), log_(log) {
    if (framework_) framework_->delegate = this;
}

// Only the key's presence counts, so an empty value still passes as configured.
bool Updater::isConfigured(const QVariantMap& info) { return info.contains(AppInfo::updateFeedKey); }

bool Updater::automaticallyChecks() const { return framework_ && framework_->automaticallyChecksForUpdates(); }

void Updater::setAutomaticallyChecks(bool on) {
    if (!framework_) return;
    framework_->setAutomaticallyChecksForUpdates(on);
    emit changed();
}

void Updater::start() {
    if (!framework_) return;
    QPointer<Updater> self(this);
    framework_->onCanCheckChange = [self](bool can) {
        // Waits for the next turn of the event loop, so changed() isn't emitted from inside the
        // framework's own call. The comparison happens there too, and repeated values emit
        // nothing.
        QTimer::singleShot(0, self, [self, can] {
            if (!self || self->canCheck_ == can) return;
            self->canCheck_ = can;
            emit self->changed();
        });
    };
    framework_->start();
    // Reports the starting value by hand, as the framework may not announce a state that hasn't
    // changed. The callback is set before start() so that changes during it are heard.
    framework_->onCanCheckChange(framework_->canCheckForUpdates());
}

void Updater::checkNow() {
    if (framework_) framework_->checkForUpdates();
}

void Updater::willCheck(UpdateCheckKind kind) {
    // Must be set before logCheck(), which reads it, as feedParameters() does later.
    userStartedCheck_ = kind != UpdateCheckKind::scheduled;
    logCheck();
}

QList<FeedParameter> Updater::feedParameters() {
    if (!userStartedCheck_) return {};
    return {{"manual", "1", "Manual check", "Yes"}};
}

void Updater::logCheck() {
    if (!framework_ || !log_) return;
    const QUrl feed = framework_->feedURL();
    if (feed.isEmpty()) return;
    QUrl address = feed;
    if (userStartedCheck_ && feed.isValid()) {
        QUrlQuery query(feed);
        // Repeats the parameter from feedParameters() so that the log shows the address as
        // requested; change the two together.
        query.addQueryItem("manual", "1");
        address.setQuery(query);
    }
    // Closes an entry left open by an earlier check, whose handle would be lost when checkLog_ is
    // overwritten below.
    log_->finish(checkLog_, std::nullopt, std::nullopt, QString("Didn't finish"));
    QList<RequestField> sent;
    if (userStartedCheck_)
        sent.append({"manual", "1",
                     "You started this check, so the website doesn't count this computer twice today"});
    checkLog_ = log_->begin(userStartedCheck_ ? "Checked for updates (you asked)" : "Checked for updates", "GET",
                            address.isValid() ? address : feed, sent, 0, checkNote);
}

void Updater::didLoadFeed() {
    if (log_) log_->finish(checkLog_, 200, std::nullopt, std::nullopt);
    checkLog_.reset();
}

void Updater::didFinishCycle(const std::optional<QString>& error) {
    // Empty once the feed has loaded, so an error later in the cycle isn't logged as a failed
    // check.
    if (!checkLog_) return;
    if (log_) log_->finish(checkLog_, std::nullopt, std::nullopt, error.value_or("Didn't finish"));
    checkLog_.reset();
}

QString Updater::byteCount(qint64 bytes) {
    // SI units count in thousands: 31457280 bytes reads "31.5 MB", whatever the system's language.
    return QLocale(QLocale::English).formattedDataSize(bytes, 1, QLocale::DataSizeSIFormat);
}

void Updater::willDownload(const UpdateItem& item, const QUrl& address) {
    if (address.isEmpty() || !log_) return;
    const QString size = item.contentLength != 0 ? ", " + byteCount(item.contentLength) : QString();
    downloadLog_ = log_->begin("Downloaded Quillmore " + item.displayVersion + size, "GET", address, {}, 0,
                               QString("A plain file download. Nothing about you or your writing is sent."));
}

void Updater::didDownload(const UpdateItem& item) {
    if (log_)
        log_->finish(downloadLog_, 200,
                     item.contentLength != 0 ? std::optional<qint64>(item.contentLength) : std::nullopt, std::nullopt);
    downloadLog_.reset();
}

void Updater::didFailDownload(const UpdateItem&, const QString& error) {
    if (log_) log_->finish(downloadLog_, std::nullopt, std::nullopt, error);
    downloadLog_.reset();
}

// Without immediate focus the answer is no, which leaves a scheduled update to be announced
// through willHandleShowingUpdate().
bool Updater::shouldShowScheduledUpdate(const UpdateItem&, bool immediateFocus) { return immediateFocus; }

void Updater::willHandleShowingUpdate(bool handleShowing, const UpdateItem& item) {
    // When the framework shows the update, its window brings itself to the front.
    if (handleShowing) return;
    setAvailable(item.displayVersion);
    Log::info("update available: " + item.displayVersion + " (" + item.version + ")");
}

void Updater::didReceiveUserAttention(const UpdateItem&) { setAvailable(std::nullopt); }

void Updater::willEndSession() { setAvailable(std::nullopt); }

void Updater::setAvailable(std::optional<QString> version) {
    // Clearing twice, on attention and again at the session's end, emits changed() only once.
    if (available_ == version) return;
    available_ = std::move(version);
    emit changed();
}

}  // namespace quillmore
