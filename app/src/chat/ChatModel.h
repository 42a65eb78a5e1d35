// The practice chat: a role-play conversation of six answers in a scenario from the engine. Each
// answer is checked by the rule and model checks and coached by the engine; the latest question
// can be answered again as often as wanted, and the learner picks the attempt the conversation
// goes on with. The chat window's views read this state and call its operations; the scores and
// summary values computed from it are in ChatScores.cpp. Main thread only.
#pragma once

#include "chat/ChatRecord.h"
#include "engine/Models.h"
#include "preferences/Theme.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

namespace quillmore {

class EngineClient;
struct ChatHistoryLine;
class Settings;

// How a scenario is drawn: its symbol and hue, from its id.
struct ScenarioLook {
    QString symbol;
    Hue hue;
    static ScenarioLook of(const QString& id);
};

struct ChatAttempt {
    QUuid id;
    QString text;  // as sent, trimmed
    QList<Issue> issues;
    bool checked = false;  // the deep check has answered
    bool aiChecked = false;  // and the model did check it: not only the rules
    std::optional<ChatCoaching> coaching;
    std::optional<QString> error;
    bool operator==(const ChatAttempt&) const = default;

    bool waiting() const { return !coaching && !error; }
    // The coach offers a stronger version worth showing.
    bool hasStronger() const { return coaching && !coaching->better.isEmpty() && !coaching->unchanged; }
    qint64 words() const;
    // The issues but the model's logic questions.
    QList<Issue> mistakes() const;
    // The note of a checked attempt without issues, naming the checks that ran.
    QString noIssuesNote() const;
    // 1 to 10: 2.5 points off for each mistake per 20 words.
    double grammar() const;
    // None until coached.
    std::optional<qint64> score() const;
};

struct ChatTurn {
    QUuid id;
    QString question;  // the partner line this turn answers
    QList<ChatAttempt> attempts;
    std::optional<qsizetype> chosen;
    bool operator==(const ChatTurn&) const = default;

    // The chosen attempt, else the last.
    const ChatAttempt* shown() const;
};

class ChatModel : public QObject {
    Q_OBJECT

public:
    enum class Phase { picking, chatting, summary };
    struct CategoryMistakes {
        QString category;
        QList<Issue> examples;
    };
    struct Mistake {
        Issue issue;
        QString sentence;
    };
    struct LeanWord {
        QString word;
        qint64 count = 0;
        bool operator==(const LeanWord&) const = default;
    };

    static constexpr int kTurns = 6;
    static constexpr int kAnswerLimit = 600;  // Unicode scalar values, as the engine counts
    static constexpr const char* kNotRunning = "The engine isn't running yet. Try again in a moment.";
    static constexpr const char* kTooLong = "Keep an answer under 600 characters.";
    static constexpr const char* kNoAnswer = "The engine didn't answer.";

    ChatModel(EngineClient& engine, Settings& settings, QObject* parent = nullptr);

    Phase phase() const { return phase_; }
    const QList<ChatScenario>& scenarios() const { return scenarios_; }
    const std::optional<ChatScenario>& scenario() const { return scenario_; }
    const QList<ChatTurn>& turns() const { return turns_; }
    const std::optional<QString>& closing() const { return closing_; }
    bool retrying() const { return retrying_; }
    const std::optional<QUuid>& selected() const { return selected_; }
    const QString& draft() const { return draft_; }
    const std::optional<QString>& error() const { return error_; }
    const QList<LeanWord>& leanWords() const { return leanWords_; }
    bool addedToPractice() const { return addedToPractice_; }
    const QHash<QString, ChatRecord>& records() const { return records_; }
    bool counted() const { return counted_; }
    bool feedbackLive() const { return feedbackLive_; }
    quint64 session() const { return session_; }

    // Written by the views.
    void setDraft(const QString& draft);  // announces draftChanged() only
    void setSelected(const std::optional<QUuid>& turn);
    void setFeedbackLive(bool live);      // stored at once
    // Leaves a retry without choosing: the turn keeps its earlier choice.
    void leaveRetry();
    // The summary's way back to the picker: replies of the finished chat are dropped.
    void backToPicker();

    const ChatTurn* latest() const { return turns_.isEmpty() ? nullptr : &turns_.last(); }
    bool busy() const;
    // The partner line waiting for an answer.
    std::optional<QString> question() const;
    // The answer in progress, 1 to 6.
    int answerNumber() const;

    void loadScenarios();
    void start(const ChatScenario& scenario);
    void send();
    void choose(qsizetype index);
    void retry();
    void resend();
    void finish();

    // Summary values (ChatScores.cpp).
    QList<const ChatTurn*> scored() const;
    std::optional<qint64> firstScore() const;
    std::optional<qint64> bestScore() const;
    QList<const ChatTurn*> retriedTurns() const;
    qsizetype improvedRetries() const;
    QList<Mistake> mistakes() const;
    QList<CategoryMistakes> categories() const;
    std::optional<QString> bestPolished() const;
    // The last praise the shown attempts got, none when all were empty.
    std::optional<QString> strength() const;
    // What the summary says when it has no mistakes to list: over the answers checked, and by
    // which checks.
    QString noMistakesLine() const;
    // The mistakes not yet handed to the engine.
    qsizetype mistakesToAdd() const;
    // Sends the mistakes not sent yet as accepted fixes; the flag is set once all are written.
    void addMistakesToPractice();

signals:
    void changed();
    void draftChanged();

private:
    // Runs `change` on the attempt, if the chat and the attempt still exist, and announces it.
    bool update(quint64 session, qsizetype turn, qsizetype attempt, const std::function<void(ChatAttempt&)>& change);
    QList<ChatHistoryLine> historyBefore(qsizetype turn) const;
    void record();
    void scanWords();

    EngineClient& engine_;
    Settings& settings_;
    Phase phase_ = Phase::picking;
    QList<ChatScenario> scenarios_;
    std::optional<ChatScenario> scenario_;
    QList<ChatTurn> turns_;
    std::optional<QString> closing_;
    bool retrying_ = false;
    std::optional<QUuid> selected_;
    QString draft_;
    std::optional<QString> error_;
    QList<LeanWord> leanWords_;
    bool addedToPractice_ = false;
    QHash<QString, ChatRecord> records_;
    bool counted_ = false;
    bool feedbackLive_ = true;
    quint64 session_ = 0;
    // The keys of the mistakes already written to the engine in this chat.
    QSet<QString> sentToPractice_;
};

}  // namespace quillmore
