// The download side of the model downloader: the launch decision, the user's choice, one
// download attempt at a time with progress, pause and resume, the size and SHA-256 check on a
// worker, installation by one replacing rename, and activation.
#include "settings/ModelDownload.h"

#include "base/ByteCount.h"
#include "base/Log.h"
#include "base/RequestLog.h"
#include "base/Sha256.h"
#include "network/NetworkLog.h"
#include "platform/Clock.h"
#include "preferences/Settings.h"
#include "settings/ResumableDownload.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QSaveFile>
#include <QThreadPool>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quillmore {
namespace {

// Takes a model from the user's choice to a file in use, through the states preparing,
// downloading, paused, verifying and installed, or failure. start() continues a kept partial file
// or fetches the catalog; downloaded() renames the received file and has a worker check it;
// finish() gives it its final name, and activate() clears out the models it replaces. The worker
// has only copies and answers through the application's event loop. attempt_ goes up with each
// download, so that a late answer can be told from a current one.
constexpr const char* kInstalledRecord = "installed-models.json";

// Which file a path names: the same name can come to stand for another file.
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// None when stat fails, for instance because nothing bears the name now.
std::optional<FileIdentity> identityOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) return std::nullopt;
    return FileIdentity{info.st_dev, info.st_ino};
}

}  // namespace

// What a check found about one attempt's received file.
struct ModelDownload::Verified {
    QString file;
    Model model;
    quint64 attempt = 0;
    std::optional<QString> problem;
    // None when the file could not be examined; such a result from an outdated attempt is ignored.
    std::optional<FileIdentity> checked;
};

ModelDownload::ModelDownload(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {
    loadCachedCatalog();
}

ModelDownload::~ModelDownload() = default;

ModelDownload& ModelDownload::shared(Clock& clock) {
    // Made at the first call and never deleted. The clock handed in by later calls is not used.
    static ModelDownload* instance = new ModelDownload(Services{
        Settings::shared(), NetworkLog::shared(), clock, Settings::supportDir(), Settings::modelsDir(), memoryGB(),
        [] { return Settings::modelPath(); }});
    return *instance;
}

double ModelDownload::fraction() const {
    if (!model_ || model_->bytes < 1) return 0;
    // Capped, because more bytes can arrive than the catalog announced: 110 of 100 gives 1, not
    // 1.1.
    return std::min(1.0, double(received_) / double(model_->bytes));
}

QString ModelDownload::pathIn(const QString& file) const { return QDir(services_.modelsFolder).filePath(file); }

QNetworkAccessManager& ModelDownload::session() {
    if (!session_) session_ = std::make_unique<QNetworkAccessManager>();
    return *session_;
}

void ModelDownload::setState(State state) {
    // Listeners run inside this call, so fields they read, such as received_ and model_, must be
    // set before it.
    state_ = std::move(state);
    emit changed();
}

// A task is dropped once it has stopped (it calls back no more), often from inside its own
// callback: it is deleted once that has returned.
void ModelDownload::dropTask() {
    if (!task_) return;
    task_->deleteLater();
    task_ = nullptr;
}

void ModelDownload::startIfNeeded() {
    if (modelOverridden() || state_.busy()) return;
    if (services_.modelPath()) {
        const QString choice = services_.settings.modelChoice();
        // Under "auto" any usable model file will do, also one the catalog does not name.
        if (choice == "auto") return;
        // A named choice is met only by its own file; another usable model does not stop the
        // download.
        if (auto model = wanted(catalog_, choice, services_.memoryGB); model && QFileInfo::exists(pathIn(model->file)))
            return;
    }
    start();
}

void ModelDownload::start() {
    if (state_.busy()) return;
    pausedByUser_ = false;
    // A resume needs the kept record and the same model still being wanted. Otherwise the record
    // is dropped with its partial file and the catalog is fetched afresh.
    if (model_ && resumeData_ && wanted(catalog_, services_.settings.modelChoice(), services_.memoryGB) == *model_) {
        ResumeRecord resume = *resumeData_;
        // The new download takes the record over; resumeData_ is filled again only by a pause or a
        // failure.
        resumeData_.reset();
        download(*model_, resume);
        return;
    }
    discardResumeData();
    if (!baseURL()) {
        setState(State::failure("No download address in this build"));
        return;
    }
    setState({State::preparing});
    QPointer<ModelDownload> self(this);
    fetchManifest([self](std::optional<QList<Model>> models, std::optional<ManifestError> error) {
        if (!self) return;
        if (error) {
            self->setState(State::failure(error->description));
            return;
        }
        // The choice is read now and not when the fetch began, so a change made in the meantime
        // counts.
        const auto target = wanted(*models, self->services_.settings.modelChoice(), self->services_.memoryGB);
        if (QFileInfo::exists(self->pathIn(target->file)))
            self->activate(*target);
        else
            self->download(*target, std::nullopt);
    });
}

void ModelDownload::choose(const QString& choice) {
    if (services_.settings.modelChoice() == choice) return;
    // Stored first, since start() reads the choice from the settings.
    services_.settings.setModelChoice(choice);
    const auto target = wanted(catalog_, choice, services_.memoryGB);
    // When the target stays the same, as when "auto" gives way to the id it stood for, the running
    // download is left alone.
    if (target && target != model_) cancel();
    start();
}

void ModelDownload::cancel() {
    services_.networkLog.finish(logID_, std::nullopt, received_, QString("Cancelled"));
    logID_.reset();
    if (task_) task_->cancel();
    dropTask();
    discardResumeData();
    // While preparing there is no task to stop. The fetch goes on, and its completion takes up the
    // new choice.
    if (state_.is != State::preparing) setState({State::idle});
}

void ModelDownload::discardResumeData() {
    // The partial file goes only while a resume record belongs to it, so this test has to come
    // before the record is cleared.
    if (resumeData_ && model_) QFile::remove(pathIn(partialName(model_->file)));
    resumeData_.reset();
}

void ModelDownload::download(const Model& model, std::optional<ResumeRecord> resume) {
    const auto base = baseURL();
    if (!base) return;
    dropTask();
    model_ = model;
    // The rate starts over with each attempt; otherwise the time spent paused would count as slow
    // downloading.
    secondsLeft_.reset();
    rateStart_.reset();
    // A resumed download keeps its count, so the progress shown does not drop back to zero.
    if (!resume) received_ = 0;
    ++attempt_;
    setState({State::downloading});
    QDir().mkpath(services_.modelsFolder);
    const QUrl address = fileAddress(*base, model.file);
    const bool resuming = resume.has_value();
    task_ = new ResumableDownload(session(), address, pathIn(partialName(model.file)), model.bytes, std::move(resume),
                                  kTimeoutMs, this);
    // The callbacks are in place before start(), so no report is lost.
    task_->onProgress = [this](qint64 written) { progress(written); };
    task_->onFinished = [this](int status) { downloaded(status); };
    task_->onFailed = [this](const ResumableDownload::Failure& failure) { failedDownload(failure); };
    logID_ = services_.networkLog.begin(QString(resuming ? "Resumed downloading" : "Downloaded") + " the AI model (" +
                                            model.label + ", " + ByteCount::file(model.bytes) + ")",
                                        "GET", address, {}, 0, QString(kNote));
    task_->start();
    Log::info(QString("model download: %1 (%2 bytes)%3").arg(model.file).arg(model.bytes).arg(resuming ? ", resume" : ""));
}

// Publishes at most once per interval, except at the full size, so the end is not held back. The
// rate is the average since the attempt's first report, which leaves out bytes from before a
// resume: with 100 MB at first, 300 MB ten seconds later and 500 MB in total, it is 20 MB a second
// and 10 seconds remain, once the warm-up has passed.
void ModelDownload::progress(qint64 written) {
    const qint64 now = services_.clock.steadyMs();
    // Taken before the interval test, so the first report sets the baseline even when it is not
    // published.
    if (!rateStart_) rateStart_ = std::pair(now, written);
    const qint64 total = model_ ? model_->bytes : 0;
    if (lastPublishMs_ && now - *lastPublishMs_ <= kPublishIntervalMs && written != total) return;
    lastPublishMs_ = now;
    received_ = written;
    if (const qint64 elapsed = now - rateStart_->first; elapsed > kRateWarmUpMs) {
        const double rate = double(written - rateStart_->second) / (double(elapsed) / 1000.0);
        secondsLeft_ = rate > 0 ? std::optional(double(total - written) / rate) : std::nullopt;
    }
    emit changed();
}

void ModelDownload::downloaded(int status) {
    if (!model_ || !task_) return;
    // The entry needs the task's byte count, so it is closed before the task is dropped.
    services_.networkLog.finish(logID_, status, task_->countOfBytesReceived(), std::nullopt);
    logID_.reset();
    dropTask();
    const QString partial = pathIn(partialName(model_->file));
    // 206 is the answer to a resumed range. With another status the body is not the model, so it
    // is removed and not kept for a resume.
    if (status != 200 && status != 206) {
        QFile::remove(partial);
        setState(State::failure("The server answered " + QString::number(status)));
        return;
    }
    // One rename: whatever an earlier attempt left under the name is replaced, never removed first.
    const QString received = pathIn(verifyingName(model_->file));
    if (::rename(QFile::encodeName(partial).constData(), QFile::encodeName(received).constData()) != 0) {
        // Read at once, since removing the file could overwrite errno.
        const QString reason = systemText(errno);
        QFile::remove(partial);
        setState(State::failure("Couldn't save the model: " + reason));
        return;
    }
    // Shows the bar full during the check, even if the file's size differs; check() reports that.
    received_ = model_->bytes;
    setState({State::verifying});
    QPointer<ModelDownload> self(this);
    // Hashing a large file would hold up the interface, so it runs on a pool thread. That thread
    // works on the copy in verified and does not touch this object.
    QThreadPool::globalInstance()->start([self, verified = Verified{received, *model_, attempt_}]() mutable {
        // Taken before the check, so a file that replaces this one while it is being hashed does
        // not pass for the one checked.
        verified.checked = identityOf(verified.file);
        verified.problem = check(verified.file, verified.model);
        // Posted to the application object, so self is looked at and finish() is run in the
        // application's thread, not in the pool's.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(), [self, verified] { if (self) self->finish(verified); }, Qt::QueuedConnection);
    });
}

void ModelDownload::failedDownload(const ResumableDownload::Failure& failure) {
    // pause() has already closed the log entry and awaits the resume record through its own
    // callback, so a failure reported on the way must not replace the paused state.
    if (pausedByUser_ || !task_) return;
    resumeData_ = failure.resume;
    services_.networkLog.finish(logID_, std::nullopt, task_->countOfBytesReceived(), failure.description);
    logID_.reset();
    dropTask();
    Log::info("model download failed: " + failure.description);
    if (failure.notSaved)
        setState(State::failure("Couldn't save the model: " + failure.description));
    else
        setState(State::failure(failure.offline ? "No internet connection" : "The download stopped"));
}

void ModelDownload::pause() {
    if (state_.is != State::downloading || !task_) return;
    // Set before the task is stopped, because failedDownload() looks at it. start() clears it.
    pausedByUser_ = true;
    services_.networkLog.finish(logID_, std::nullopt, received_, QString("Paused"));
    logID_.reset();
    QPointer<ModelDownload> self(this);
    const quint64 attempt = attempt_;
    task_->cancelProducingResumeData([self, attempt](std::optional<ResumeRecord> resume) {
        // An answer for an attempt the user has since replaced changes nothing.
        if (!self || !self->task_ || self->attempt_ != attempt || self->state_.is != State::downloading) return;
        self->resumeData_ = resume;
        self->dropTask();
        self->setState({State::paused});
    });
}

std::optional<QString> ModelDownload::check(const QString& file, const Model& model) {
    const QFileInfo info(file);
    const qint64 size = info.exists() ? info.size() : -1;
    // The size comes first because it spares hashing a file that cannot match. A missing file
    // counts as -1, which equals no size the catalog accepts.
    if (size != model.bytes) return QString("The file has the wrong size");
    const int fd = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return QString("Couldn't read the file");
    const QString digest = Sha256::hexOfFile(fd);
    ::close(fd);
    // The catalog may write its digest in capitals; only that side is lowered, so hexOfFile() has
    // to give lowercase.
    if (digest != model.sha256.toLower()) return QString("The file is damaged");
    return std::nullopt;
}

void ModelDownload::finish(const Verified& verified) {
    // Only the attempt still being verified moves the state on; an earlier one's file is still
    // dealt with, as long as the name still stands for the file it checked.
    const bool current = state_.is == State::verifying && attempt_ == verified.attempt;
    // Say attempt 3 was cancelled during its check and attempt 4 has since renamed its own file to
    // the same name. The identities then differ, and the late result of 3 neither removes nor
    // installs the file of 4.
    if (!current && (!verified.checked || identityOf(verified.file) != verified.checked)) return;
    const QString& file = verified.model.file;
    if (verified.problem) {
        QFile::remove(verified.file);
        Log::info("model download: " + file + " failed its check: " + *verified.problem);
        if (current) setState(State::failure(*verified.problem));
        return;
    }
    // One rename replaces the model file of that name, so a failure keeps the old one.
    if (::rename(QFile::encodeName(verified.file).constData(), QFile::encodeName(pathIn(file)).constData()) != 0) {
        const QString reason = systemText(errno);
        Log::info("model download: couldn't install " + file + ": " + reason);
        if (current) setState(State::failure("Couldn't install the model: " + reason));
        return;
    }
    QHash<QString, qint64> record = installedRecord();
    // Recorded only after the rename has succeeded. The size noted here is what lets activate()
    // recognise the file later as one this app installed.
    record.insert(file, verified.model.bytes);
    saveInstalledRecord(record);
    Log::info("model download: installed " + file);
    if (!current) return;
    // The choice may have changed during the check. The file just installed then stays where it
    // is, and the download turns to the model wanted now.
    const auto target = wanted(catalog_, services_.settings.modelChoice(), services_.memoryGB);
    if (!target || *target == verified.model) {
        activate(verified.model);
        return;
    }
    // start() returns at once in a busy state, so verifying has to be left first.
    setState({State::idle});
    start();
}

void ModelDownload::activate(const Model& model) {
    QHash<QString, qint64> record = installedRecord();
    bool recordChanged = false;
    for (const Model& other : catalog_) {
        // Compared by file and not by id, so an entry that shares the active model's file does not
        // get it deleted.
        if (other.file == model.file) continue;
        const QFileInfo info(pathIn(other.file));
        if (!info.exists()) continue;
        // A file of that name that this app did not install (copied in by hand) stays.
        if (!record.contains(other.file) || record.value(other.file) != info.size()) continue;
        QFile::remove(info.filePath());
        record.remove(other.file);
        recordChanged = true;
        Log::info("model download: removed " + other.file);
    }
    // Written once after the loop, and only when an entry has gone.
    if (recordChanged) saveInstalledRecord(record);
    model_ = model;
    setState({State::installed});
    // Called last, so the callback finds the old files removed and the state already installed.
    if (onInstalled) onInstalled();
}

// Maps file names to the sizes they were installed with. A missing or unreadable record comes back
// empty, which makes activate() keep the other models' files.
QHash<QString, qint64> ModelDownload::installedRecord() const {
    QFile file(QDir(services_.dataFolder).filePath(kInstalledRecord));
    QHash<QString, qint64> record;
    if (!file.open(QIODevice::ReadOnly)) return record;
    const QJsonObject object = QJsonDocument::fromJson(file.readAll()).object();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it->isDouble()) record.insert(it.key(), it->toInteger());
    return record;
}

void ModelDownload::saveInstalledRecord(const QHash<QString, qint64>& record) const {
    QJsonObject object;
    for (auto it = record.begin(); it != record.end(); ++it) object.insert(it.key(), it.value());
    // The old record stays in place until commit(), and also when the file cannot be opened.
    QSaveFile file(QDir(services_.dataFolder).filePath(kInstalledRecord));
    if (!file.open(QIODevice::WriteOnly)) return;
    file.write(QJsonDocument(object).toJson(QJsonDocument::Indented));
    file.commit();
}

}  // namespace quillmore
