// One check or update session at a time; the schedule re-reads the wall clock at least hourly, so
// sleep and clock changes cannot push a daily check far off.
#include "updates/FeedUpdater.h"

#include "base/Log.h"
#include "platform/Clock.h"
#include "preferences/Settings.h"
#include "updates/UpdateFeed.h"
#include "updates/UpdateSignature.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QUrlQuery>

namespace quillmore {
namespace {

// The cap on one timer, not on the time between checks: a check due in four hours is reached
// through several shorter waits.
constexpr std::chrono::milliseconds kLongestWait = std::chrono::hours(1);

// Shared by the feed and the download. Redirects are followed, but not from https down to http.
QNetworkRequest requestFor(const QUrl& address) {
    QNetworkRequest request(address);
    request.setTransferTimeout(int(FeedUpdater::transferTimeout.count()));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setHeader(QNetworkRequest::UserAgentHeader, "Quillmore");
    return request;
}

// A file name from a version the feed gave: letters, digits, dots, dashes and underscores only.
QString safeName(const QString& version) {
    // "2.1/beta 3" becomes "Quillmore-2.1_beta_3.download"; with no slash left, the name cannot
    // point outside the download folder.
    QString name = version;
    name.replace(QRegularExpression("[^A-Za-z0-9._-]"), "_");
    return "Quillmore-" + name + ".download";
}

}  // namespace

FeedUpdater::FeedUpdater(Options options, Settings& settings, Clock& clock, Scheduler& scheduler,
                         UpdateUserDriver& driver, UpdateInstaller& installer,
                         std::function<void(const QString&)> relaunch, std::function<bool()> immediateFocus,
                         QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      settings_(settings),
      clock_(clock),
      scheduler_(scheduler),
      driver_(driver),
      installer_(installer),
      relaunch_(std::move(relaunch)),
      immediateFocus_(std::move(immediateFocus)) {}

FeedUpdater::~FeedUpdater() {
    nextCheck_.cancel();
    // A request still running ends unheard: its window and delegate are going too.
    if (reply_) {
        // Disconnected first because abort() emits finished, which would otherwise run
        // feedArrived() or downloaded() on an object being destroyed.
        reply_->disconnect(this);
        reply_->abort();
    }
}

QString FeedUpdater::shownVersion() const {
    return options_.currentDisplayVersion.isEmpty() ? options_.currentVersion : options_.currentDisplayVersion;
}

void FeedUpdater::start() {
    if (started_) return;
    // When this refuses, started_ stays false, and check(), scheduleNextCheck() and
    // canCheckForUpdates() all depend on it.
    if (options_.publicKey.size() != 32 || !UpdateFeed::isSecureAddress(options_.feed)) {
        Log::info("update: the feed needs an https address and the build an update key; updates stay off");
        return;
    }
    // Set before the two calls below, which both read it. The callback is called by hand because
    // the answer changes here without a change of state.
    started_ = true;
    if (onCanCheckChange) onCanCheckChange(canCheckForUpdates());
    scheduleNextCheck();
}

bool FeedUpdater::canCheckForUpdates() const {
    // Reminding counts as ready because a check by the user then shows the update already found,
    // without another request.
    return started_ && (state_ == State::idle || state_ == State::reminding);
}

bool FeedUpdater::automaticallyChecksForUpdates() const { return settings_.automaticallyChecksForUpdates(); }

void FeedUpdater::setAutomaticallyChecksForUpdates(bool on) {
    settings_.setAutomaticallyChecksForUpdates(on);
    // Also right for switching off: the pending timer is cancelled before the setting is read.
    scheduleNextCheck();
}

void FeedUpdater::checkForUpdates() { check(UpdateCheckKind::userInitiated); }

// Reports only a changed answer: idle to checking calls back with false, while checking to showing
// says nothing.
void FeedUpdater::setState(State state) {
    const bool could = canCheckForUpdates();
    state_ = state;
    if (could != canCheckForUpdates() && onCanCheckChange) onCanCheckChange(canCheckForUpdates());
}

void FeedUpdater::scheduleNextCheck() {
    nextCheck_.cancel();
    // Outside idle no timer is set; endCycle() and endSession() come back here once the state is
    // idle again. While an update waits in reminding, no scheduled check runs.
    if (!started_ || !settings_.automaticallyChecksForUpdates() || state_ != State::idle) return;
    const QDateTime now = clock_.now();
    const QDateTime earliest = now.addSecs(firstCheckDelay.count());
    // The later of the first-check delay from now and one interval after the last check. With an
    // interval of a day and a last check 20 hours ago, the check is due in 4 hours, and the timer
    // first wakes after 1.
    QDateTime due = earliest;
    if (const auto last = settings_.lastUpdateCheck()) {
        const QDateTime next = last->addSecs(std::chrono::seconds(checkInterval).count());
        // A last check dated in the future (a clock set back) counts as due soon.
        if (next > earliest && *last <= now) due = next;
    }
    const auto wait = std::min(std::chrono::milliseconds(now.msecsTo(due)), kLongestWait);
    // Waking before `due` only computes the wait afresh, from the clock and the settings as they
    // are then.
    nextCheck_ = scheduler_.after(wait, this, [this, due] {
        if (clock_.now() >= due) check(UpdateCheckKind::scheduled);
        else scheduleNextCheck();
    });
}

void FeedUpdater::check(UpdateCheckKind kind) {
    if (!started_) return;
    const bool user = kind == UpdateCheckKind::userInitiated;
    // The waiting item is shown again instead of fetching the feed. In the other states besides
    // idle, a request to check is dropped.
    if (state_ == State::reminding && user && item_) {
        const UpdateItem item = *item_;
        if (delegate) delegate->didReceiveUserAttention(item);
        show(item);
        return;
    }
    if (state_ != State::idle) return;
    nextCheck_.cancel();
    userInitiated_ = user;
    setState(State::checking);
    if (delegate) delegate->willCheck(kind);
    QUrl address = options_.feed;
    // Starts from the query the feed address already has, so the delegate's parameters are added
    // to it.
    QUrlQuery query(address);
    if (delegate)
        for (const FeedParameter& parameter : delegate->feedParameters()) query.addQueryItem(parameter.key, parameter.value);
    address.setQuery(query);
    // Recorded before the answer is known, so a failed check also waits out the interval instead
    // of being repeated at once.
    settings_.setLastUpdateCheck(clock_.now());
    if (user) driver_.showProgress("Checking for updates…");
    reply_ = network_.get(requestFor(address));
    connect(reply_, &QNetworkReply::finished, this, [this, reply = reply_.data()] { feedArrived(reply); });
}

void FeedUpdater::feedArrived(QNetworkReply* reply) {
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        endCycle(reply->errorString());
        return;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply can carry no network error and still not be a feed, such as a 204 without a body.
    if (status != 200) {
        endCycle(QString("The update feed answered with status %1.").arg(status));
        return;
    }
    if (delegate) delegate->didLoadFeed();
    QString error;
    const auto items = UpdateFeed::parse(reply->readAll(), options_.feed, &error);
    if (!items) {
        endCycle(error);
        return;
    }
    const auto update = UpdateFeed::newest(*items, options_.currentVersion);
    if (!update) {
        // A scheduled check that finds nothing newer stays silent.
        if (userInitiated_) driver_.showUpToDate(shownVersion());
        endCycle(std::nullopt);
        return;
    }
    found(*update, userInitiated_ ? UpdateCheckKind::userInitiated : UpdateCheckKind::scheduled);
}

// Ends a check that led to no update, with an error or without. The delegate hears of each error,
// the user only of one from a check they asked for. Idle has to be set before scheduling, which
// does nothing in other states.
void FeedUpdater::endCycle(const std::optional<QString>& error) {
    if (delegate) delegate->didFinishCycle(error);
    if (error && userInitiated_) driver_.showError("Quillmore couldn't check for updates. " + *error);
    setState(State::idle);
    scheduleNextCheck();
}

void FeedUpdater::found(const UpdateItem& item, UpdateCheckKind kind) {
    item_ = item;
    // A new number makes any answer still to come from an earlier session's window stale.
    ++session_;
    bool handle = true;
    // Only a scheduled find can be declined by the delegate, and only if it supports gentle
    // reminders. A declined item stays in item_ for check() to show later.
    if (kind == UpdateCheckKind::scheduled && delegate && delegate->supportsGentleReminders())
        handle = delegate->shouldShowScheduledUpdate(item, immediateFocus_ ? immediateFocus_() : false);
    if (delegate) delegate->willHandleShowingUpdate(handle, item);
    if (delegate) delegate->didFinishCycle(std::nullopt);
    if (!handle) {
        setState(State::reminding);
        return;
    }
    show(item);
}

void FeedUpdater::show(const UpdateItem& item) {
    setState(State::showing);
    const quint64 session = session_;
    QPointer<FeedUpdater> self(this);
    driver_.showUpdateFound(item, shownVersion(), [self, session](bool install) {
        // The answer may come late or twice. After a first "install" the state is downloading, so
        // a second one is ignored; the pointer covers an updater deleted meanwhile.
        if (!self || self->session_ != session || self->state_ != State::showing) return;
        if (install) self->download();
        else self->endSession();
    });
}

void FeedUpdater::download() {
    const UpdateItem item = *item_;
    setState(State::downloading);
    if (delegate) delegate->willDownload(item, item.url);
    QDir().mkpath(options_.downloadFolder);
    // Limited to the owner before the file is created, to keep other accounts from exchanging the
    // download between its signature check and the install.
    QFile::setPermissions(options_.downloadFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    downloadFile_ = std::make_unique<QFile>(QDir(options_.downloadFolder).filePath(safeName(item.version)));
    if (!downloadFile_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        const QString error = downloadFile_->errorString();
        if (delegate) delegate->didFailDownload(item, error);
        abandon("The update could not be saved. " + error);
        return;
    }
    driver_.showProgress("Downloading Quillmore " + item.displayVersion + "…");
    reply_ = network_.get(requestFor(item.url));
    connect(reply_, &QNetworkReply::readyRead, this, [this, reply = reply_.data()] {
        downloadFile_->write(reply->readAll());
        // Stops an oversized download early; a contentLength of 0 sets no limit. abort() emits
        // finished, so downloaded() may already have reset item_ and downloadFile_: nothing that
        // uses them may follow it here.
        if (item_->contentLength > 0 && downloadFile_->size() > item_->contentLength) reply->abort();
    });
    connect(reply_, &QNetworkReply::finished, this, [this, reply = reply_.data()] { downloaded(reply); });
}

void FeedUpdater::downloaded(QNetworkReply* reply) {
    reply->deleteLater();
    const UpdateItem item = *item_;
    downloadFile_->write(reply->readAll());
    // Closed before the size and signature are read through the file's path, so that buffered
    // bytes are on disk.
    downloadFile_->close();
    const QString file = downloadFile_->fileName();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    std::optional<QString> error;
    // Tested first because the abort for size also leaves a network error, whose text would hide
    // the real cause.
    if (item.contentLength > 0 && QFileInfo(file).size() > item.contentLength) error = "The download is larger than the feed says.";
    else if (reply->error() != QNetworkReply::NoError) error = reply->errorString();
    else if (status != 200) error = QString("The server answered with status %1.").arg(status);
    if (error) {
        QFile::remove(file);
        if (delegate) delegate->didFailDownload(item, *error);
        abandon("The update could not be downloaded. " + *error);
        return;
    }
    if (delegate) delegate->didDownload(item);

    driver_.showProgress("Checking the update's signature…");
    // Nothing is handed to the installer before this passes; a file that fails is deleted.
    if (!UpdateSignature::verify(file, item.signature, options_.publicKey)) {
        QFile::remove(file);
        Log::info("update: the signature of " + item.displayVersion + " (" + item.version + ") did not verify; not installed");
        abandon("This update is not signed by Quillmore's developers, so it was not installed.");
        return;
    }
    setState(State::installing);
    driver_.showProgress("Installing Quillmore " + item.displayVersion + "…");
    // Runs to its end within this call; ArchiveInstaller can wait up to two minutes for tar.
    const UpdateInstaller::Result result = installer_.install(file, item);
    QFile::remove(file);
    // A result without a program path counts as a failure too, since relaunching needs one.
    if (result.error || !result.executable) {
        Log::info("update: installing " + item.displayVersion + " failed: " + result.error.value_or("no program"));
        abandon("The update could not be installed. " + result.error.value_or(QString()));
        return;
    }
    Log::info("update: installed " + item.displayVersion + " (" + item.version + ")");
    driver_.dismiss();
    endSession();
    // Last, after the session is closed and the delegate told, as relaunching may end this
    // process.
    if (relaunch_) relaunch_(*result.executable);
}

// For failures after the user chose to install, so the error is shown even if the check was a
// scheduled one.
void FeedUpdater::abandon(const QString& message) {
    driver_.showError(message);
    endSession();
}

// Reached by declining, failure and success alike. The delegate is told while item_ is still set,
// and idle comes before scheduling. A declined update is not remembered, so a later check can
// offer it again.
void FeedUpdater::endSession() {
    if (delegate) delegate->willEndSession();
    item_.reset();
    downloadFile_.reset();
    setState(State::idle);
    scheduleNextCheck();
}

}  // namespace quillmore
