// Launch, framing, reply matching, exit handling and restarts of the engine child process.
// Each launch gets its own generation number, so a late exit or late output of an engine that has
// been replaced never touches the newer one.
#include "engine/EngineClient.h"

#include "base/Log.h"
#include "base/PrivateFolder.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "preferences/Settings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QThread>

#include <cmath>

namespace quillmore {
namespace {

// engine.log is moved aside to engine.log.1 once it grows past this at a launch.
constexpr qint64 kEngineLogCap = 8 * 1024 * 1024;

// A failure made up on this side has the shape of an engine reply, so a completion needs one path
// for both; with "ok" false it is never announced as a change of the learner's data.
QJsonObject synthetic(const char* error) { return {{"ok", false}, {"error", error}}; }

// The isFile() test matters because a folder can carry the executable bit too.
bool isExecutableFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.isExecutable();
}

// JSON has no form for NaN or the infinities.
bool encodable(const QJsonValue& value) {
    // Qt would write such a number as null and the engine would read a different request, so the
    // whole request is refused instead.
    if (value.isDouble()) return std::isfinite(value.toDouble());
    if (value.isArray()) {
        for (const QJsonValue& v : value.toArray())
            if (!encodable(v)) return false;
    }
    if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it)
            if (!encodable(it.value())) return false;
    }
    return true;
}

// Opens engine.log for appending (created private, capped); false when it cannot be written.
bool prepareEngineLog(const QString& path) {
    makePrivateFolders(QFileInfo(path).absolutePath());
    // A missing file has size 0 and is left to the open below. A file of exactly 8388608 bytes
    // stays; one byte more moves it aside.
    if (QFileInfo(path).size() > kEngineLogCap) {
        // QFile::rename does not overwrite, so the older copy has to go first; a single old log is
        // kept.
        QFile::remove(path + ".1");
        QFile::rename(path, path + ".1");
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return true;
}

}  // namespace

// The three references are kept, not copied, so their objects must outlive the client. Nothing is
// launched before start().
EngineClient::EngineClient(Settings& settings, Scheduler& scheduler, Clock& clock, QObject* parent)
    : QObject(parent), settings_(settings), scheduler_(scheduler), clock_(clock) {}

EngineClient::~EngineClient() {
    if (process_) {
        // Disconnecting first keeps the exit caused by the kill below from calling back into an
        // object that is being destroyed.
        process_->disconnect(this);
        if (process_->state() != QProcess::NotRunning) {
            process_->kill();
            process_->waitForFinished(1000);
        }
    }
}

std::optional<QString> EngineClient::findEngine(const QString& named, const QString& executableFolder) {
    // A relative or non-executable value is not an error; the search goes on as if none had been
    // given.
    if (!named.isEmpty() && QDir::isAbsolutePath(named) && isExecutableFile(named)) return named;
    // QDir reads an empty path as the current folder, so without this check the search would
    // depend on where the app was launched.
    if (executableFolder.isEmpty()) return std::nullopt;
    if (const QString beside = QDir(executableFolder).filePath("quillmore-engine"); isExecutableFile(beside))
        return beside;
    QDir folder(executableFolder);
    // Looks in the folder itself and then in up to five parents. From /a/b/bin it tries
    // /a/b/bin/engine, /a/b/engine, /a/engine and /engine, and stops early at the root, where
    // cdUp() fails.
    for (int i = 0; i < 6; ++i) {
        const QString candidate = folder.filePath("engine/quillmore-engine");
        if (isExecutableFile(candidate)) return QFileInfo(candidate).absoluteFilePath();
        if (!folder.cdUp()) break;
    }
    return std::nullopt;
}

std::optional<QString> EngineClient::enginePath() {
    const QString executable = QFileInfo("/proc/self/exe").canonicalFilePath();
    return findEngine(qEnvironmentVariable("QUILLMORE_ENGINE"),
                      executable.isEmpty() ? QString() : QFileInfo(executable).absolutePath());
}

// Blocks until the process has started or failed to. A failed launch ends in giveUp(), not in the
// delayed restarts, which follow only the exit of an engine that ran.
void EngineClient::start() {
    gaveUp_ = false;
    const auto path = enginePath();
    if (!path) {
        Log::info("engine binary not found");
        giveUp();
        return;
    }
    QStringList arguments{"--db", QDir(Settings::supportDir()).filePath("quillmore.sqlite")};
    modelPath_ = Settings::modelPath();
    if (modelPath_) arguments << "--model" << *modelPath_;

    auto* process = new QProcess(this);
    process->setProgram(*path);
    process->setArguments(arguments);
    const QString errorLog = QDir(Log::directory()).filePath("engine.log");
    if (prepareEngineLog(errorLog))
        process->setStandardErrorFile(errorLog, QIODevice::Append);
    else
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);

    // The handlers below keep this number by value and compare it with generation_, which moves on
    // at the next launch.
    const quint64 generation = ++generation_;
    {
        std::lock_guard guard(lock_);
        // Half a line left by the previous engine would otherwise be glued to the first line of
        // this one and spoil it.
        buffer_.clear();
    }
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process, generation] {
        const QByteArray chunk = process->readAllStandardOutput();
        if (generation == generation_ && !chunk.isEmpty()) consume(chunk);
    });
    connect(process, &QProcess::finished, this, [this, process, generation](int status, QProcess::ExitStatus) {
        // Queued so that replies consume() has already posted run first, and so that a new launch
        // never begins inside the old process's own signal.
        QMetaObject::invokeMethod(this, [this, generation, status] { handleExit(generation, status); },
                                  Qt::QueuedConnection);
        process->deleteLater();
    });

    process->start();
    if (!process->waitForStarted()) {
        Log::info("engine failed to start: " + process->errorString());
        process->disconnect(this);
        process->deleteLater();
        giveUp();
        return;
    }
    process_ = process;
    inputOpen_ = true;
    // Whatever ran before has gone; this engine is ready only once it says so.
    isReady_ = false;
    Log::info("engine started: " + *path + ' ' + arguments.join(' '));
}

// A running engine is only asked to leave here; handleExit() does the launch once it has gone, so
// two engines never run on the store at once through this path.
void EngineClient::restart() {
    if (!process_ || process_->state() == QProcess::NotRunning) {
        restarts_ = 0;
        start();
        return;
    }
    stopping_ = true;
    restartAfterExit_ = true;
    // Must come before askToExit(), which closes the channel this line is written to. The reply is
    // of no interest, as the exit itself drives the next step.
    send("shutdown", {}, [](const QJsonObject&) {});
    askToExit();
}

void EngineClient::stop() {
    // Also calls off a delayed restart still waiting in the scheduler, which checks this flag
    // before it launches.
    stopping_ = true;
    // A restart asked for earlier must not bring the engine back after a stop.
    restartAfterExit_ = false;
    send("shutdown", {}, [](const QJsonObject&) {});
    if (!process_) return;
    process_->closeWriteChannel();
    // Unlike askToExit(), this blocks the caller: up to 3 s for a willing exit, then up to 1 s
    // more after the kill.
    if (!process_->waitForFinished(kShutdownGraceMs)) {
        process_->kill();
        process_->waitForFinished(1000);
    }
}

// Ends the engine's input after "shutdown" and kills it if it is still there after the grace.
void EngineClient::askToExit() {
    process_->closeWriteChannel();
    // If a new engine is launched within the 3 s, its number differs and the late timer leaves it
    // alone.
    const quint64 generation = generation_;
    scheduler_.after(std::chrono::milliseconds(kShutdownGraceMs), this, [this, generation] {
        if (generation == generation_ && process_ && process_->state() != QProcess::NotRunning) process_->kill();
    });
}

bool EngineClient::changesLearnerData(const QString& cmd) {
    // The commands of the engine's table that write; the engine's tests hold the two equal.
    static const QSet<QString> kWritingCommands = {"feedback",        "feedback_chain", "practice_answer",
                                                   "add_word",        "remove_word",    "forget_sentences",
                                                   "vocab_count",     "clarity_long"};
    return kWritingCommands.contains(cmd);
}

// A request is entered in pending_, written as one line and later answered by whichever comes
// first: its reply, its deadline, a failed write or the engine's exit. Each of these takes the
// entry out under the lock before running the completion, which is what keeps it to a single run.
void EngineClient::send(const QString& cmd, const QJsonObject& fields, Completion completion) {
    if (changesLearnerData(cmd)) {
        // The completion may destroy the client, so it is held by a QPointer and checked before
        // the signal. The signal comes second, so that listeners ask again after the requester has
        // seen its reply.
        completion = [self = QPointer<EngineClient>(this), cmd, done = std::move(completion)](const QJsonObject& reply) {
            done(reply);
            if (self && replyOk(reply)) emit self->learnerDataChanged(cmd);
        };
    }
    // Requests on this path never enter pending_, so they have neither a deadline nor an exit
    // answer; the transport alone must run the completion.
    if (transport_) {
        QJsonObject request = fields;
        {
            std::lock_guard guard(lock_);
            request.insert("id", static_cast<qint64>(nextID_++));
        }
        request.insert("cmd", cmd);
        transport_(request, std::move(completion));
        return;
    }
    if (!inputOpen_) {
        completion(synthetic("engine not running"));
        return;
    }
    quint64 id = 0;
    {
        std::lock_guard guard(lock_);
        id = nextID_++;
        // Entered before the write, so that even the quickest reply finds its entry. The
        // generation lets handleExit() tell which engine owed the answer.
        pending_[id] = Pending{completion, generation_, cmd, std::nullopt};
    }
    QJsonObject request = fields;
    request.insert("id", static_cast<qint64>(id));
    request.insert("cmd", cmd);
    if (!encodable(request)) {
        if (auto taken = takePending(id)) (*taken)(synthetic("write failed"));
        return;
    }
    // Compact JSON holds no raw line break, so the added one marks the end of the request and
    // nothing else.
    const QByteArray line = QJsonDocument(request).toJson(QJsonDocument::Compact) + '\n';
    if (QThread::currentThread() == thread()) {
        writeLine(id, line);
    } else {
        // The process belongs to the main thread; the write happens there, right away.
        QMetaObject::invokeMethod(this, [this, id, line] { writeLine(id, line); },
                                  Qt::QueuedConnection);
    }
}

void EngineClient::writeLine(quint64 id, const QByteArray& line) {
    if (process_ && process_->write(line) == line.size()) {
        // Before "ready" no deadline is set, since a slow start would use up the wait; consume()
        // arms these requests later.
        if (isReady_) armDeadline(id);
        return;
    }
    if (auto taken = takePending(id)) (*taken)(synthetic("write failed"));
}

bool EngineClient::isModelCommand(const QString& cmd) {
    // The commands of the engine's table that run the model; the engine's tests hold the two equal.
    static const QStringList kModelCommands = {"check_deep", "rewrite",  "generate", "chat_turn",
                                               "explain",    "meaning",  "lesson",   "feedback_chain"};
    return kModelCommands.contains(cmd);
}

// May be called twice for one request, from writeLine() and on "ready": an entry already answered
// or already timed is left as it is.
void EngineClient::armDeadline(quint64 id) {
    std::lock_guard guard(lock_);
    auto it = pending_.find(id);
    if (it == pending_.end() || it->second.deadline) return;
    const int waitMs = isModelCommand(it->second.cmd) ? kModelReplyMs : kQuickReplyMs;
    // lock_ is held here and the work takes it again, so the scheduler must run it later and never
    // from within after().
    it->second.deadline = scheduler_.after(std::chrono::milliseconds(waitMs), this, [this, id, waitMs] {
        QString cmd;
        std::optional<Completion> completion;
        {
            std::lock_guard guard(lock_);
            auto late = pending_.find(id);
            if (late == pending_.end()) return;
            cmd = late->second.cmd;
            completion = std::move(late->second.completion);
            pending_.erase(late);
        }
        Log::info(QString("engine: no answer to %1 (id %2) after %3 s").arg(cmd).arg(id).arg(waitMs / 1000));
        (*completion)(synthetic("engine did not answer"));
    });
}

// Gives the completion to one caller only; a second call for the same id gets none.
std::optional<EngineClient::Completion> EngineClient::takePending(quint64 id) {
    std::lock_guard guard(lock_);
    auto it = pending_.find(id);
    if (it == pending_.end()) return std::nullopt;
    Completion completion = std::move(it->second.completion);
    if (it->second.deadline) it->second.deadline->cancel();
    pending_.erase(it);
    return completion;
}

void EngineClient::consume(const QByteArray& chunk) {
    QList<QByteArray> lines;
    {
        std::lock_guard guard(lock_);
        buffer_.append(chunk);
        // Chunks follow the pipe, not the lines. Given one whole line and the start of a second,
        // this takes the first and keeps the rest in buffer_ for the next chunk.
        for (qsizetype end = buffer_.indexOf('\n'); end >= 0; end = buffer_.indexOf('\n')) {
            lines.append(buffer_.left(end));
            buffer_.remove(0, end + 1);
        }
    }
    for (const QByteArray& line : lines) {
        const QJsonDocument doc = QJsonDocument::fromJson(line);
        // Output that is not a JSON object is skipped without disturbing the lines after it.
        if (!doc.isObject() || doc.object().isEmpty()) continue;
        const QJsonObject reply = doc.object();
        if (reply.value("event") == QJsonValue("ready")) {
            QMetaObject::invokeMethod(this, [this] {
                isReady_ = true;
                restarts_ = 0;
                // Requests written before "ready" waited in the pipe; their wait starts now.
                std::vector<quint64> waiting;
                {
                    std::lock_guard guard(lock_);
                    // The ids are copied out because armDeadline() takes the same lock for each of
                    // them.
                    for (const auto& [id, pending] : pending_) waiting.push_back(id);
                }
                for (quint64 id : waiting) armDeadline(id);
                if (onStatusChange) onStatusChange();
            }, Qt::QueuedConnection);
            continue;
        }
        const auto id = jsonInteger(reply.value("id"));
        if (!id || *id < 0) continue;
        // The entry is taken now and its completion run later, so an exit handled in between
        // cannot answer the request a second time.
        if (auto completion = takePending(static_cast<quint64>(*id)))
            QMetaObject::invokeMethod(this, [completion = std::move(*completion), reply] { completion(reply); },
                                      Qt::QueuedConnection);
    }
}

void EngineClient::handleExit(quint64 generation, int status) {
    std::vector<Completion> waiting;
    {
        std::lock_guard guard(lock_);
        for (auto it = pending_.begin(); it != pending_.end();) {
            // Takes in earlier launches too: when launch 2 exits while 3 is running, requests of 1
            // and 2 are failed and those of 3 stay.
            if (it->second.generation <= generation) {
                waiting.push_back(std::move(it->second.completion));
                if (it->second.deadline) it->second.deadline->cancel();
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
    }
    const bool current = generation == generation_;
    if (current) {
        isReady_ = false;
        inputOpen_ = false;
        process_ = nullptr;
    }
    Log::info("engine exited with status " + QString::number(status));
    // With no "ready" in between, exits one to five each lead to a restart and the sixth gives up.
    // The flag is set before the callbacks below, so they already see it.
    if (current && !stopping_ && !restartAfterExit_ && restarts_ >= kMaxRestarts) {
        gaveUp_ = true;
        Log::info("engine: no more restarts after " + QString::number(restarts_));
    }
    // The state is settled and the lock released by now, so a completion may call send() again;
    // while no new engine runs it gets "engine not running".
    for (const Completion& completion : waiting) completion(synthetic("engine exited"));
    if (onStatusChange) onStatusChange();
    // A late exit of an engine that has since been replaced ends here.
    if (!current) return;

    // An exit that was asked for is no crash: the new launch follows without the delay and with a
    // fresh count.
    if (restartAfterExit_) {
        stopping_ = false;
        restartAfterExit_ = false;
        restarts_ = 0;
        start();
        return;
    }
    if (stopping_ || restarts_ >= kMaxRestarts) return;
    // Counted when the restart is planned, and set back to 0 only by "ready" or a requested
    // restart, so an engine that dies before "ready" cannot loop forever.
    ++restarts_;
    scheduler_.after(std::chrono::milliseconds(kRestartDelayMs), this, [this, generation] {
        // Only when nothing launched or stopped the engine meanwhile.
        if (generation == generation_ && !process_ && !stopping_) start();
    });
}

void EngineClient::giveUp() {
    gaveUp_ = true;
    if (onStatusChange) onStatusChange();
}

void EngineClient::addLearner(QJsonObject& fields) const {
    fields.insert("level", settings_.level());
    // Without a native language the field is left out rather than sent empty.
    if (!settings_.nativeLanguage().isEmpty()) fields.insert("native_language", settings_.nativeLanguage());
}

}  // namespace quillmore
