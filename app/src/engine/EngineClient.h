// The app's one bridge to the engine process quillmore-engine: starts it as a child process,
// writes requests as JSON lines, hands each reply to the callback of its request on the main
// thread, answers waiting requests when the engine exits or takes too long, restarts it after a
// crash (at most five times before the next "ready") and stops it on quit. The typed engine
// requests are members too.
#pragma once

#include "engine/Models.h"
#include "platform/Scheduler.h"
#include "preferences/Tone.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <variant>

namespace quillmore {

class Clock;
class Scheduler;
class Settings;

// One line of a practice chat so far.
struct ChatHistoryLine {
    QString role;  // "ai" for the partner's lines, "me" for the learner's
    QString text;
};

// The before and after text of the sentence around a fix.
struct FeedbackContext {
    QString before;
    QString after;
};

// The local model's longer explanation of an issue.
struct Explanation {
    QString explanation;  // never empty
    QString example;
    bool operator==(const Explanation&) const = default;
};

// Why an explanation could not be had: the error text as received.
struct ExplainError {
    QString raw;
    // What the user is told.
    QString message() const;
    bool operator==(const ExplainError&) const = default;
};

// One fix of a sentence, for feedback_chain.
struct ChainFix {
    Issue issue;
    QString replacement;
};

// The counts of one vocabulary scan.
struct VocabScan {
    QHash<QString, qint64> counts;
    qint64 words = 0;
    QStringList longSentences;
};

class EngineClient : public QObject {
    Q_OBJECT

public:
    using Completion = std::function<void(const QJsonObject& reply)>;

    // Grace given to the engine to exit after "shutdown" before it is killed.
    static constexpr int kShutdownGraceMs = 3000;
    // Delay of an automatic restart after an unrequested exit, and how many follow one another.
    static constexpr int kRestartDelayMs = 2000;
    static constexpr int kMaxRestarts = 5;
    // How long a request waits for its answer, from when it was written to a ready engine (or
    // from "ready" for one written before), until it is failed with "engine did not answer": the
    // engine answers quick commands at once, and a model job may wait behind others.
    static constexpr int kQuickReplyMs = 15'000;
    static constexpr int kModelReplyMs = 5 * 60'000;
    // The commands that are answered by the model worker.
    static bool isModelCommand(const QString& cmd);

    EngineClient(Settings& settings, Scheduler& scheduler, Clock& clock, QObject* parent = nullptr);
    ~EngineClient() override;

    // Finds the executable and launches the engine; logs and stays down when that fails.
    void start();
    // Relaunches the engine so that it picks up the current settings (a new model file); an engine
    // that is down is launched at once, with the count of restarts begun anew.
    void restart();
    // Asks the engine to go for good: "shutdown", then a bounded wait before it is killed.
    void stop();

    // Writes one request; `completion` runs exactly once with the reply: on the main thread for
    // engine replies, "engine exited" and "engine did not answer", at once on the calling thread
    // for "engine not running" and "write failed". May be called from any thread.
    void send(const QString& cmd, const QJsonObject& fields, Completion completion);

    // The engine executable: QUILLMORE_ENGINE (an absolute path to an executable file), the
    // engine beside the app's executable, or a development build found from the app's executable.
    static std::optional<QString> enginePath();
    // The same lookup from a given QUILLMORE_ENGINE value and the folder of the app's executable.
    static std::optional<QString> findEngine(const QString& named, const QString& executableFolder);

    bool isReady() const { return isReady_; }
    // The model file passed with --model at the last launch.
    std::optional<QString> modelPath() const { return modelPath_; }
    int restarts() const { return restarts_; }
    // The engine is down and nothing will launch it again by itself: it could not be found or
    // started, or it exited more often than the restarts allow. restart() tries again.
    bool hasGivenUp() const { return gaveUp_; }

    // Run on the main thread after the engine became ready and after every exit.
    std::function<void()> onStatusChange;

    // Stands in for the engine process: each request (with its "id" and "cmd") goes to it with its
    // completion instead of being written, and the transport answers when and in what order it
    // likes; none (the default) writes to the engine. Tests script the engine with it.
    using Transport = std::function<void(const QJsonObject& request, Completion completion)>;
    void setTransport(Transport transport) { transport_ = std::move(transport); }

    // --- Typed requests -------------------------------------------------------------------
    void checkFast(const QString& text, const std::optional<QString>& tone,
                   std::function<void(QList<Issue>)> completion);
    // The same, with none when the engine gave no answer at all (it is not running, or went away
    // with the request), which says nothing about the text.
    void checkFastAnswer(const QString& text, const std::optional<QString>& tone,
                         std::function<void(std::optional<QList<Issue>>)> completion);
    void checkDeep(const QString& text, const std::optional<QString>& tone,
                   std::function<void(std::optional<QList<Issue>>)> completion);
    // A deep check's answer with whether the model read the text: an engine without a model
    // answers at once with no issues, which says nothing about the text.
    struct DeepCheck {
        std::optional<QList<Issue>> issues;  // none when superseded or failed
        bool byModel = false;
    };
    void deepCheck(const QString& text, const std::optional<QString>& tone, std::function<void(DeepCheck)> completion);
    void status(std::function<void(EngineStatus)> completion);
    // The note of a reset history (EngineStatus::reset) has been shown: the engine stops sending it.
    void storeResetShown();
    void practiceStatus(std::function<void(std::optional<PracticeStatus>)> completion);
    void practiceDue(std::function<void(qint64)> completion);
    void stats(std::function<void(std::optional<Stats>)> completion);
    void profile(std::function<void(std::optional<Profile>)> completion);
    void practiceSession(qint64 limit, const std::optional<QString>& skill,
                         std::function<void(std::optional<QList<Exercise>>)> completion);
    void practicePreview(qint64 limit, std::function<void(std::optional<PracticeMix>)> completion);
    void practiceAnswer(const Exercise& exercise, const QString& answer,
                        std::function<void(std::optional<Grade>)> completion);
    // The number of sentences the engine removed; none when the request failed or the reply
    // carries no count.
    void forgetSentences(std::function<void(std::optional<qint64>)> completion);
    void lesson(const QString& category, bool fresh,
                std::function<void(std::optional<FocusLesson>, std::optional<QString> error)> completion);
    // `meaning`: the word's meaning already shown, sent along with a translation request.
    void meaning(const QString& text, const QString& context, bool translate, const QString& meaning,
                 Completion completion);
    void rewrite(const QString& text, RewriteStyle style, const QString& app, const std::optional<QString>& tone,
                 std::function<void(RewriteOutcome)> completion);
    void chatScenarios(std::function<void(std::optional<QList<ChatScenario>>)> completion);
    void chatTurn(const QString& scenario, const QList<ChatHistoryLine>& history, const QString& answer, qint64 turn,
                  qint64 turns,
                  std::function<void(std::optional<ChatCoaching>, std::optional<QString> error)> completion);
    void vocabScan(const QString& text, std::function<void(QHash<QString, qint64>)> completion);
    void vocabScan(const QString& text, bool final, std::function<void(std::optional<VocabScan>)> completion);
    void vocabCount(const QHash<QString, qint64>& counts, qint64 words);
    void vocabProfile(std::function<void(std::optional<VocabProfile>)> completion);
    void clarityLong(const QStringList& sentences, const QString& app);
    void listWords(std::function<void(QStringList)> completion);
    void addWord(const QString& word);
    // A longer explanation of `issue`, with its sentence when it is known.
    void explain(const Issue& issue, const std::optional<QString>& sentence,
                 std::function<void(std::variant<Explanation, ExplainError>)> completion);
    void removeWord(const QString& word, std::function<void(bool)> completion);
    // Whether the request was written: false when the engine is not running or the line could
    // not be written (the reply is not read either way).
    bool feedback(const Issue& issue, const QString& replacement, const QString& outcome, const QString& app,
                  const std::optional<FeedbackContext>& context);
    void feedbackChain(const QList<ChainFix>& fixes, const QString& before, const QString& after,
                       const QString& app);

    // The issues of a reply's "issues"; an empty list when they do not all read.
    static QList<Issue> decodeIssues(const QJsonObject& reply);
    // Whether a reply says its request succeeded: its "ok" is true.
    static bool replyOk(const QJsonObject& reply);
    // Whether a command, once it succeeds, has changed what the learner's store counts (practice
    // items, answers, corrections, the personal dictionary, saved sentences).
    static bool changesLearnerData(const QString& cmd);

signals:
    // On the main thread, after the completion of a request that changed the learner's store:
    // every window showing counts from it asks again.
    void learnerDataChanged(const QString& cmd);

private:
    struct Pending {
        Completion completion;
        quint64 generation;  // the launch the request was written to
        QString cmd;
        std::optional<ScheduledWork> deadline;  // set once the request was written to a ready engine
    };

    void consume(const QByteArray& chunk);
    void handleExit(quint64 generation, int status);
    // The launch failed before an engine ran: marks the engine given up and says so.
    void giveUp();
    void writeLine(quint64 id, const QByteArray& line);
    // Starts the wait for the answer to a written request.
    void armDeadline(quint64 id);
    void askToExit();
    std::optional<Completion> takePending(quint64 id);
    void addLearner(QJsonObject& fields) const;

    Settings& settings_;
    Scheduler& scheduler_;
    Clock& clock_;

    QPointer<QProcess> process_;  // the engine of the current launch
    std::atomic<bool> inputOpen_{false};  // a running engine takes requests
    std::atomic<quint64> generation_{0};  // one number per launch
    QByteArray buffer_;
    std::unordered_map<quint64, Pending> pending_;
    quint64 nextID_ = 1;
    std::mutex lock_;  // guards nextID_, pending_ and buffer_

    Transport transport_;
    std::optional<QString> modelPath_;
    int restarts_ = 0;
    bool gaveUp_ = false;
    bool stopping_ = false;
    bool restartAfterExit_ = false;
    bool isReady_ = false;
};

}  // namespace quillmore
