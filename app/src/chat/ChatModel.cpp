// The chat's conversation flow and its engine traffic: the scenarios, the three requests of each
// answer, retries and the choice of an attempt, and the end of a chat.
#include "chat/ChatModel.h"

#include "engine/EngineClient.h"
#include "preferences/Settings.h"

#include <QPointer>

namespace quillmore {
namespace {

// Carries a chat from the picker through its turns to the summary and holds the draft, the turns
// and the error that the views read. send() stores an attempt and then starts three engine
// requests, whose replies update() applies in whatever order they come. A reply finds its attempt
// by indices and a session number, which start(), backToPicker() and a finish() without turns
// raise so that older replies are dropped. Coaching leads to choose(), which settles the turn;
// question() then gives the next question, or nothing once the closing line is set.
struct LookRow {
    const char* id;
    const char* symbol;
    Hue hue;
};

constexpr LookRow kLooks[] = {
    {"interview", "filled/briefcase", Theme::lilac},
    {"standup", "users-group", Theme::blue},
    {"small_talk", "coffee", Theme::mint},
    {"client", "filled/mail", Theme::amber},
};

// Lengths as the engine measures them: Unicode scalar values.
qsizetype scalarCount(const QString& text) {
    qsizetype count = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A surrogate pair counts once, so "a" and an emoji outside the basic plane make 2
        // although size() is 3. A lone surrogate counts as one.
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ++i;
        ++count;
    }
    return count;
}

QList<Issue> withSource(const QList<Issue>& issues, const QString& source) {
    QList<Issue> out;
    for (const Issue& issue : issues)
        if (issue.source == source) out.append(issue);
    return out;
}

}  // namespace

ScenarioLook ScenarioLook::of(const QString& id) {
    for (const LookRow& row : kLooks)
        if (id == row.id) return {row.symbol, row.hue};
    // An id without a row still gets a look, so a new scenario shows without a change here.
    return {"messages", Theme::pink};
}

const ChatAttempt* ChatTurn::shown() const {
    // A chosen attempt stays the one shown while a retry adds newer ones; without a valid choice
    // the newest counts.
    if (chosen && *chosen >= 0 && *chosen < attempts.size()) return &attempts[*chosen];
    return attempts.isEmpty() ? nullptr : &attempts.last();
}

ChatModel::ChatModel(EngineClient& engine, Settings& settings, QObject* parent)
    : QObject(parent),
      engine_(engine),
      settings_(settings),
      records_(ChatRecord::load(settings)),
      feedbackLive_(settings.chatFeedbackLive()) {}

void ChatModel::setDraft(const QString& draft) {
    // Stops the echo between field and model: the composer hands back the text it was just given.
    if (draft == draft_) return;
    draft_ = draft;
    emit draftChanged();
}

void ChatModel::setSelected(const std::optional<QUuid>& turn) {
    if (turn == selected_) return;
    selected_ = turn;
    emit changed();
}

void ChatModel::setFeedbackLive(bool live) {
    feedbackLive_ = live;
    settings_.setChatFeedbackLive(live);
    emit changed();
}

void ChatModel::leaveRetry() {
    retrying_ = false;
    draft_.clear();
    emit draftChanged();
    emit changed();
}

void ChatModel::backToPicker() {
    ++session_;
    phase_ = Phase::picking;
    emit changed();
}

bool ChatModel::busy() const {
    const ChatTurn* turn = latest();
    return turn && !turn->attempts.isEmpty() && turn->attempts.last().waiting();
}

std::optional<QString> ChatModel::question() const {
    const ChatTurn* turn = latest();
    if (retrying_) return turn ? std::optional(turn->question) : std::nullopt;
    if (closing_) return std::nullopt;
    if (!turn) return scenario_ ? std::optional(scenario_->opener) : std::nullopt;
    const ChatAttempt* shown = turn->shown();
    // Until the shown attempt has coaching there is no next question, which also makes send()
    // refuse.
    if (!shown || !shown->coaching) return std::nullopt;
    return shown->coaching->reply;
}

int ChatModel::answerNumber() const {
    const ChatTurn* turn = latest();
    if (!turn) return 1;
    int number = static_cast<int>(turns_.size());
    // With one settled turn the learner is at answer 2; during its retry the number stays 1. The
    // cap below holds it at the last answer.
    if (turn->chosen && !retrying_ && !closing_) ++number;
    return std::min(number, kTurns);
}

void ChatModel::loadScenarios() {
    // A failed load leaves the list empty, so a later call asks again.
    if (!scenarios_.isEmpty()) return;
    QPointer<ChatModel> self(this);
    engine_.chatScenarios([self](std::optional<QList<ChatScenario>> list) {
        if (!self) return;
        if (list) {
            self->scenarios_ = std::move(*list);
            // A list that arrives answers the failure shown before it.
            self->error_.reset();
        } else {
            self->error_ = kNotRunning;
        }
        emit self->changed();
    });
}

void ChatModel::start(const ChatScenario& scenario) {
    ++session_;
    scenario_ = scenario;
    turns_.clear();
    closing_.reset();
    retrying_ = false;
    selected_.reset();
    draft_.clear();
    error_.reset();
    leanWords_.clear();
    addedToPractice_ = false;
    sentToPractice_.clear();
    counted_ = false;
    phase_ = Phase::chatting;
    emit draftChanged();
    emit changed();
}

void ChatModel::send() {
    const QString text = draft_.trimmed();
    // Read before the new turn is appended: that turn has no coaching yet, and question() would
    // then return nothing.
    const std::optional<QString> asked = question();
    if (text.isEmpty() || busy() || !scenario_ || !asked) return;
    // Returns before the draft is cleared, so the learner can shorten the text.
    if (scalarCount(text) > kAnswerLimit) {
        error_ = kTooLong;
        emit changed();
        return;
    }
    error_.reset();
    draft_.clear();
    ChatAttempt attempt{QUuid::createUuid(), text, {}, false, false, std::nullopt, std::nullopt};
    if (retrying_) {
        turns_.last().attempts.append(attempt);
    } else {
        turns_.append({QUuid::createUuid(), *asked, {attempt}, std::nullopt});
        selected_.reset();
    }
    // The replies keep indices instead of references, since the lists can move their elements as
    // they grow.
    const qsizetype turnIndex = turns_.size() - 1;
    const qsizetype attemptIndex = turns_.last().attempts.size() - 1;
    const quint64 session = session_;
    emit draftChanged();
    emit changed();

    QPointer<ChatModel> self(this);
    const QString tone = scenario_->tone;
    engine_.checkFast(text, tone, [self, session, turnIndex, attemptIndex](QList<Issue> rules) {
        if (!self) return;
        self->update(session, turnIndex, attemptIndex, [&](ChatAttempt& a) {
            // Replaces the rule issues and keeps those from the model; the deep check below does
            // the reverse. Neither reply wipes out the other's, whichever comes first.
            a.issues = Issue::merge(rules, withSource(a.issues, "llm"));
        });
    });
    engine_.deepCheck(text, tone, [self, session, turnIndex, attemptIndex](EngineClient::DeepCheck ai) {
        if (!self) return;
        self->update(session, turnIndex, attemptIndex, [&](ChatAttempt& a) {
            if (ai.issues) a.issues = Issue::merge(withSource(a.issues, "rules"), *ai.issues);
            // Set even when the check brought no issues list, so the wait ends and the rule issues
            // stay.
            a.checked = true;
            a.aiChecked = ai.byModel;
        });
    });
    engine_.chatTurn(scenario_->id, historyBefore(turnIndex), text, turns_.size(), kTurns,
                     [self, session, turnIndex, attemptIndex](std::optional<ChatCoaching> coaching,
                                                              std::optional<QString> error) {
                         if (!self) return;
                         const bool applied = self->update(session, turnIndex, attemptIndex, [&](ChatAttempt& a) {
                             a.coaching = coaching;
                             a.error = coaching ? std::nullopt : std::optional(error.value_or(kNoAnswer));
                         });
                         // A first answer is chosen by itself, but during a retry the learner
                         // decides. The turn must still be the last one, because choose() works on
                         // that one alone.
                         if (applied && coaching && !self->retrying_ && turnIndex == self->turns_.size() - 1)
                             self->choose(attemptIndex);
                     });
}

bool ChatModel::update(quint64 session, qsizetype turn, qsizetype attempt,
                       const std::function<void(ChatAttempt&)>& change) {
    // The session is needed besides the indices: turn 0 of an old chat would otherwise fit turn 0
    // of the new one.
    if (session != session_ || turn >= turns_.size() || attempt >= turns_[turn].attempts.size()) return false;
    change(turns_[turn].attempts[attempt]);
    emit changed();
    return true;
}

QList<ChatHistoryLine> ChatModel::historyBefore(qsizetype turn) const {
    QList<ChatHistoryLine> lines;
    for (qsizetype k = 0; k < turn; ++k) {
        lines.append({"ai", turns_[k].question});
        if (const ChatAttempt* shown = turns_[k].shown()) lines.append({"me", shown->text});
    }
    // Ends with the question being answered. For turn 1 the lines are question 0, the answer shown
    // for it and question 1; the new answer travels separately, and earlier tries at this turn are
    // left out.
    lines.append({"ai", turns_[turn].question});
    return lines;
}

void ChatModel::choose(qsizetype index) {
    if (turns_.isEmpty()) return;
    ChatTurn& turn = turns_.last();
    if (index < 0 || index >= turn.attempts.size() || !turn.attempts[index].coaching) return;
    turn.chosen = index;
    retrying_ = false;
    // After the last turn the reply becomes the closing line, not a question, and question() then
    // stops further answers.
    if (turns_.size() >= kTurns) closing_ = turn.attempts[index].coaching->reply;
    emit changed();
}

void ChatModel::retry() {
    const ChatTurn* turn = latest();
    if (!turn || !turn->chosen || busy()) return;
    retrying_ = true;
    selected_.reset();
    const ChatAttempt* shown = turn->shown();
    draft_ = shown ? shown->text : QString();
    emit draftChanged();
    emit changed();
}

void ChatModel::resend() {
    if (turns_.isEmpty() || turns_.last().attempts.isEmpty()) return;
    ChatTurn& turn = turns_.last();
    // A copy, because removeLast() destroys the original before its text is used.
    const ChatAttempt failed = turn.attempts.last();
    if (!failed.error) return;
    turn.attempts.removeLast();
    // In a retry the earlier attempts remain, and send() adds to the same turn. Otherwise the
    // empty turn has to go, so that question() gives its question again.
    if (turn.attempts.isEmpty()) turns_.removeLast();
    draft_ = failed.text;
    send();
    // A send that stopped short still leaves the state changed.
    emit changed();
}

void ChatModel::finish() {
    if (turns_.isEmpty()) {
        ++session_;
        phase_ = Phase::picking;
        emit changed();
        return;
    }
    retrying_ = false;
    ChatTurn& turn = turns_.last();
    if (!turn.chosen) {
        std::optional<qsizetype> coached;
        // Runs to the end, so the newest coached attempt wins.
        for (qsizetype i = 0; i < turn.attempts.size(); ++i)
            if (turn.attempts[i].coaching) coached = i;
        // A last answer that got no reply is dropped, unless its notes gave a verdict: the
        // summary counts what the learner was shown.
        const ChatAttempt& first = turn.attempts.first();
        if (coached)
            turn.chosen = coached;
        else if (!first.checked && first.mistakes().isEmpty())
            turns_.removeLast();
    }
    // The last turn is settled before record() and changed() run. The session stays the same, so a
    // late check still reaches a turn that was kept.
    phase_ = Phase::summary;
    record();
    emit changed();
    scanWords();
}

}  // namespace quillmore
