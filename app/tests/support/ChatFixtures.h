// Small pieces for the practice chat's tests: scenarios, issues and coaching replies as the engine
// sends them, and the three replies of one answer given in any order.
#pragma once

#include "chat/ChatModel.h"
#include "ScriptedEngine.h"

#include <QJsonArray>
#include <QJsonObject>

namespace quillmore::testing {

// The braces fill ChatScenario by position: id, title, role, tone, hint, opener. Reordering its
// members would silently put one text in another's place, as they are all strings here. Only the
// id and the tone vary between tests.
inline ChatScenario chatScenario(const QString& id = "interview", const QString& tone = "formal") {
    return {id, "Job interview", "interviewer", tone, "Answer an interviewer's questions.",
            "Tell me about yourself."};
}

// Writes the scenario under the engine's keys, so a test can send a scenario as a reply and
// compare what was parsed with the same value.
inline QJsonObject scenarioJson(const ChatScenario& s) {
    return {{"id", s.id}, {"title", s.title}, {"role", s.role}, {"tone", s.tone}, {"hint", s.hint}, {"opener", s.opener}};
}

inline Issue chatIssue(qint64 start, qint64 end, const QString& original, const QString& suggestion,
                       const QString& kind = "grammar", const QString& category = "agreement",
                       const QString& source = "rules") {
    Issue issue;
    issue.start = start;
    issue.end = end;
    issue.original = original;
    // A null suggestion leaves the list empty, which gives an issue without a replacement. An
    // empty but non-null string still counts as one suggestion, the one that deletes the original.
    if (!suggestion.isNull()) issue.suggestions = {suggestion};
    issue.kind = kind;
    issue.category = category;
    issue.message = "Check this.";
    issue.source = source;
    issue.severity = "error";
    return issue;
}

// Wraps the issues in a successful reply. An empty list still gives an "issues" key with an empty
// array, so it reads as a check that found nothing and not as a failure.
inline QJsonObject issuesReply(const QList<Issue>& issues) {
    QJsonArray list;
    for (const Issue& i : issues)
        list.append(QJsonObject{{"start", i.start},
                                {"end", i.end},
                                {"original", i.original},
                                {"suggestions", QJsonArray::fromStringList(i.suggestions)},
                                {"kind", i.kind},
                                {"category", i.category},
                                {"message", i.message},
                                {"source", i.source},
                                {"severity", i.severity}});
    return {{"ok", true}, {"issues", list}};
}

// One coaching answer held once and given out in two forms: json() is what the engine sends and
// value() what should come of it. A test changes the fields it cares about and uses both, so they
// can't drift apart.
struct Coach {
    QString reply = "Next question?";
    qint64 natural = 8;
    qint64 clear = 7;
    qint64 complete = 9;
    QString better;
    bool unchanged = false;
    QString tip;
    QString praise;

    // Filled by position in ChatCoaching's order, where the three scores come after `unchanged`.
    ChatCoaching value() const { return {reply, better, unchanged, natural, clear, complete, tip, praise}; }
    QJsonObject json() const {
        return {{"ok", true},       {"reply", reply},       {"better", better}, {"unchanged", unchanged},
                {"natural", natural}, {"clear", clear},     {"complete", complete}, {"tip", tip},
                {"praise", praise},   {"ms", 12}};
    }
};

// The replies to the last answer sent; `order` names them "fast", "deep" and "turn".
inline void answerAttempt(ScriptedEngine& engine, const QStringList& order, const QList<Issue>& rules,
                          const QList<Issue>& ai, const QJsonObject& turn) {
    // Steps run in the order given, and a name left out leaves that request unanswered: {"turn",
    // "fast"} delivers the coaching first, then the rules, and the deep check stays waiting. Other
    // names are passed over silently.
    for (const QString& step : order) {
        if (step == "fast") engine.answerLast("check_fast", issuesReply(rules));
        if (step == "deep") engine.answerLast("check_deep", issuesReply(ai));
        if (step == "turn") engine.answerLast("chat_turn", turn);
    }
}

inline const QStringList kInOrder{"fast", "deep", "turn"};

}  // namespace quillmore::testing
