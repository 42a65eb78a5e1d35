// The typed engine requests: each fills its fields from its arguments and the settings, sends one
// command and reads the reply into app types. Readers never fail: an unexpected reply becomes the
// request's failure result (none, an empty list, a default value or an error text).
#include "engine/EngineClient.h"

#include "base/Graphemes.h"
#include "base/Log.h"
#include "engine/EngineFailure.h"
#include "engine/NoModel.h"
#include "platform/Clock.h"
#include "preferences/Settings.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>
#include <limits>
#include <memory>

namespace quillmore {
namespace {

// An integer key: the number when it is a whole number a 64-bit integer holds, else the default
// (a number past that range has no integer value to cast to).
qint64 integerOr(const QJsonObject& reply, const QString& key, qint64 fallback) {
    // A whole number passes, so 3 and 3.0 both give 3; 3.5, the string "3", null and a missing key
    // give the fallback.
    return reply.value(key).toInteger(fallback);
}

// Only a JSON boolean counts: 1, "true" or a missing key gives the fallback.
bool flagOr(const QJsonObject& reply, const QString& key, bool fallback) {
    const QJsonValue v = reply.value(key);
    return v.isBool() ? v.toBool() : fallback;
}

// Keeps an empty string apart from no string: "" comes back as a value, while null, a number or a
// missing key comes back as none.
std::optional<QString> textOf(const QJsonObject& reply, const QString& key) {
    const QJsonValue v = reply.value(key);
    if (v.isString()) return v.toString();
    return std::nullopt;
}

// A list of strings, or none when the value is not one.
std::optional<QStringList> textsOf(const QJsonValue& value) {
    if (!value.isArray()) return std::nullopt;
    QStringList out;
    for (const QJsonValue& v : value.toArray()) {
        // One entry that is not a string rejects the whole list, so a caller never gets part of
        // one. An empty array is still a list and comes back empty, not as none.
        if (!v.isString()) return std::nullopt;
        out.append(v.toString());
    }
    return out;
}

// A number as a whole count: truncated toward zero, held within the 64-bit range.
qint64 truncatedCount(double number) {
    // NaN fails both range tests below and would reach the cast, which is undefined for it, so it
    // is taken out first.
    if (std::isnan(number)) return 0;
    // The constant is 2 to the power 63, one more than the largest qint64. That maximum has no
    // exact double, so the test is >= and everything from the constant up is held at the maximum.
    // Within the range the cast drops the fraction: 2.9 gives 2 and -2.9 gives -2.
    if (number >= 9.2233720368547758e18) return std::numeric_limits<qint64>::max();
    if (number <= -9.2233720368547758e18) return std::numeric_limits<qint64>::min();
    return static_cast<qint64>(number);
}

// The numbers of an object, each truncated; other values are left out.
QHash<QString, qint64> countsOf(const QJsonValue& value) {
    QHash<QString, qint64> counts;
    if (!value.isObject()) return counts;
    // The loop needs begin() and end() of one and the same object; calling toObject() for each
    // would give iterators into two temporaries.
    const QJsonObject object = value.toObject();
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.value().isDouble()) counts.insert(it.key(), truncatedCount(it.value().toDouble()));
    return counts;
}

// Reads a reply member as a record, logging "decode <type> failed: ..." when it does not read.
template <class T>
std::optional<T> decode(const QJsonValue& value, const char* typeName,
                        std::optional<T> (*read)(const QJsonValue&, const QString&, QString*)) {
    // A missing member is none without a log line, because a failed reply normally lacks it. A
    // null member is present, so it goes to the reader.
    if (value.isUndefined()) return std::nullopt;
    QString error;
    auto decoded = read(value, QString(), &error);
    // Both values go into one arg call, so a "%1" inside the error text is not taken for a
    // placeholder.
    if (!decoded) Log::info(QString("decode %1 failed: %2").arg(typeName, error));
    return decoded;
}

// Gives the list reader the signature that decode calls. Decode passes an empty path, so the
// errors are reported under "exercises" instead.
std::optional<QList<Exercise>> readExercises(const QJsonValue& value, const QString& path, QString* error) {
    return readList<Exercise>(value, path.isEmpty() ? QString("exercises") : path, error, Exercise::fromJson);
}

// The record of one issue and what became of it, shared by feedback and feedbackChain so that both
// send the same keys.
QJsonObject feedbackFields(const Issue& issue, const QString& replacement, const QString& outcome) {
    return {{"category", issue.category}, {"kind", issue.kind},         {"source", issue.source},
            {"original", issue.original}, {"message", issue.message},   {"replacement", replacement},
            {"outcome", outcome}};
}

}  // namespace

// Only the JSON value true is a success; a missing "ok", 1 or "true" is a failure.
bool EngineClient::replyOk(const QJsonObject& reply) { return reply.value("ok") == QJsonValue(true); }

QList<Issue> EngineClient::decodeIssues(const QJsonObject& reply) {
    // The null error pointer means that a list that can't be read is not logged. It becomes an
    // empty list, which a caller can't tell from a text without issues.
    auto issues = readList<Issue>(reply.value("issues"), "issues", nullptr, Issue::fromJson);
    return issues.value_or(QList<Issue>{});
}

// For callers that don't care why there are no issues: an engine that didn't answer gives an empty
// list here. checkFastAnswer keeps the two apart.
void EngineClient::checkFast(const QString& text, const std::optional<QString>& tone,
                             std::function<void(QList<Issue>)> completion) {
    checkFastAnswer(text, tone, [completion](std::optional<QList<Issue>> issues) {
        completion(issues.value_or(QList<Issue>{}));
    });
}

void EngineClient::checkFastAnswer(const QString& text, const std::optional<QString>& tone,
                                   std::function<void(std::optional<QList<Issue>>)> completion) {
    QJsonObject fields{{"text", text}};
    // Without a tone the key is left out rather than sent empty.
    if (tone) fields.insert("tone", *tone);
    send("check_fast", fields, [completion](const QJsonObject& reply) {
        // The bridge's own failures: no engine answered.
        static const QStringList unanswered{"engine not running", "engine exited", "write failed"};
        // The whole error text must match one of the three. A reply with another error goes on to
        // decodeIssues, where a missing list reads as no issues.
        if (unanswered.contains(reply.value("error").toString())) return completion(std::nullopt);
        completion(decodeIssues(reply));
    });
}

void EngineClient::checkDeep(const QString& text, const std::optional<QString>& tone,
                             std::function<void(std::optional<QList<Issue>>)> completion) {
    // Passes on only the issues of the fuller answer, so a superseded check and a failed one both
    // arrive as none.
    deepCheck(text, tone, [completion = std::move(completion)](DeepCheck answer) { completion(std::move(answer.issues)); });
}

void EngineClient::deepCheck(const QString& text, const std::optional<QString>& tone,
                             std::function<void(DeepCheck)> completion) {
    QJsonObject fields{{"text", text}};
    addLearner(fields);
    if (tone) fields.insert("tone", *tone);
    // Read before send, because send can run the handler before it returns. The steady clock keeps
    // the duration right when the wall clock is changed.
    const qint64 sentAt = clock_.steadyMs();
    // The handler reads clock_ through this, so the client must still exist when the reply comes.
    send("check_deep", fields, [this, completion, text, sentAt](const QJsonObject& reply) {
        // Tested before the error branch, so a check that a newer one replaced ends without issues
        // and without an error in the log.
        if (reply.value("superseded") == QJsonValue(true)) return completion({});
        if (!replyOk(reply)) {
            if (auto error = textOf(reply, "error")) Log::info("deep check error: " + *error);
            return completion({});
        }
        // Only an engine without a model names its model state in a deep check's answer.
        if (reply.contains("llm")) return completion({QList<Issue>{}, false});
        // One note describes the whole check. The total runs from sending to this handler: sent at
        // 1000 and answered at 3500 gives 2500 ms. The model's own time is set only when the reply
        // has a numeric "ms".
        AIDiagnostic note;
        note.totalMs = clock_.steadyMs() - sentAt;
        if (reply.value("ms").isDouble()) note.modelMs = static_cast<qint64>(reply.value("ms").toDouble());
        note.cached = flagOr(reply, "cached", false);
        note.snippet = text;
        note.checkedAt = clock_.now();
        Log::info(QString("deep check: %1 chars, total %2 ms, ").arg(text.size()).arg(note.totalMs) +
                  (note.modelMs ? QString("model %1 ms").arg(*note.modelMs) : QString("model cached")));
        QList<Issue> issues = decodeIssues(reply);
        // Every issue of the answer carries the same note, so any one of them can show how the
        // check went.
        for (Issue& issue : issues) issue.diag = note;
        completion({issues, true});
    });
}

void EngineClient::status(std::function<void(EngineStatus)> completion) {
    send("status", {}, [completion](const QJsonObject& reply) {
        // "unknown" stands in for a missing status; ModelState counts it among the pending texts,
        // not as a failure.
        EngineStatus status{textOf(reply, "llm").value_or("unknown"), std::nullopt, std::nullopt};
        // toObject() gives an empty object for a missing or wrong value, so the nested lookups
        // below need no checks of their own.
        const QJsonObject store = reply.value("store").toObject();
        // Only an explicit false reports unsaved data; a reply without a store says nothing about
        // it. The reason may be empty, so callers must test whether unsavedBecause is set, not
        // whether it has text.
        if (store.value("persistent") == QJsonValue(false))
            status.unsavedBecause = textOf(store, "reason").value_or(QString());
        const QJsonObject reset = store.value("reset").toObject();
        // The name of the kept copy decides whether a reset is reported at all; its reason is
        // optional and falls back to empty.
        if (auto keptAs = textOf(reset, "kept_as"))
            status.reset = StoreReset{*keptAs, textOf(reset, "reason").value_or(QString())};
        completion(std::move(status));
    });
}

void EngineClient::storeResetShown() { send("store_reset_shown", {}, [](const QJsonObject&) {}); }

void EngineClient::practiceStatus(std::function<void(std::optional<PracticeStatus>)> completion) {
    const QDateTime now = clock_.now();
    // The offset is in seconds, positive east of Greenwich: 7200 for UTC+2. It is taken from the
    // clock for each request, so a change to summer time is picked up.
    const QJsonObject fields{{"utc_offset", static_cast<qint64>(now.offsetFromUtc())}};
    send("status", fields, [completion](const QJsonObject& reply) {
        // A failed request is none, so it can't be mistaken for a real status with nothing due and
        // no streak.
        if (!replyOk(reply)) return completion(std::nullopt);
        completion(PracticeStatus{integerOr(reply, "due", 0), integerOr(reply, "streak_days", 0),
                                  flagOr(reply, "practiced_today", false)});
    });
}

void EngineClient::practiceDue(std::function<void(qint64)> completion) {
    // Success is not checked here: a failed reply has no "due" and gives 0. practiceStatus is the
    // one that tells a failure from nothing due.
    send("status", {}, [completion](const QJsonObject& reply) { completion(integerOr(reply, "due", 0)); });
}

void EngineClient::stats(std::function<void(std::optional<Stats>)> completion) {
    send("stats", {}, [completion](const QJsonObject& reply) {
        const QJsonValue value = reply.value("stats");
        // A failed reply is recognised by the missing member. Stats that are there but can't be
        // read are not logged.
        completion(value.isUndefined() ? std::nullopt : Stats::fromJson(value, "stats", nullptr));
    });
}

void EngineClient::profile(std::function<void(std::optional<Profile>)> completion) {
    send("profile", {}, [completion](const QJsonObject& reply) {
        // A profile that is there but can't be read leaves a line in the log through decode; a
        // missing one does not.
        completion(decode<Profile>(reply.value("profile"), "Profile", Profile::fromJson));
    });
}

void EngineClient::practiceSession(qint64 limit, const std::optional<QString>& skill,
                                   std::function<void(std::optional<QList<Exercise>>)> completion) {
    QJsonObject fields{{"limit", limit}};
    addLearner(fields);
    if (skill) fields.insert("skill", *skill);
    send("practice_session", fields, [completion](const QJsonObject& reply) {
        // None means that the request failed. Past this point a missing or unreadable list becomes
        // an empty session instead, and decode logs the unreadable one.
        if (!replyOk(reply)) return completion(std::nullopt);
        auto exercises = decode<QList<Exercise>>(reply.value("exercises"), "Array<Exercise>", readExercises);
        completion(exercises.value_or(QList<Exercise>{}));
    });
}

void EngineClient::practicePreview(qint64 limit, std::function<void(std::optional<PracticeMix>)> completion) {
    // The mix is none both when the request fails and when the mix can't be read; only the second
    // is logged.
    send("practice_preview", {{"limit", limit}}, [completion](const QJsonObject& reply) {
        completion(decode<PracticeMix>(reply.value("mix"), "PracticeMix", PracticeMix::fromJson));
    });
}

void EngineClient::practiceAnswer(const Exercise& exercise, const QString& answer,
                                  std::function<void(std::optional<Grade>)> completion) {
    // Only the exercise's id and the answer go out; the exercise's text does not.
    const QJsonObject fields{{"exercise_id", exercise.id}, {"answer", answer}};
    send("practice_answer", fields, [completion](const QJsonObject& reply) {
        completion(decode<Grade>(reply.value("grade"), "Grade", Grade::fromJson));
    });
}

void EngineClient::forgetSentences(std::function<void(std::optional<qint64>)> completion) {
    send("forget_sentences", {}, [completion](const QJsonObject& reply) {
        // A failure is none rather than 0, so it stays apart from a successful request that found
        // nothing to delete.
        if (!replyOk(reply)) return completion(std::nullopt);
        completion(jsonInteger(reply.value("deleted")));
    });
}

// The completion gets either a lesson or a sentence for the user, never both and never neither.
void EngineClient::lesson(const QString& category, bool fresh,
                          std::function<void(std::optional<FocusLesson>, std::optional<QString>)> completion) {
    QJsonObject fields{{"category", category}, {"fresh", fresh}};
    addLearner(fields);
    send("lesson", fields, [completion](const QJsonObject& reply) {
        // A reply that is ok but has no lesson falls through to the error handling below.
        if (replyOk(reply) && reply.contains("lesson")) {
            QString error;
            if (auto lesson = FocusLesson::fromJson(reply.value("lesson"), "lesson", &error))
                return completion(lesson, std::nullopt);
            Log::info("decode lesson failed: " + error);
            return completion(std::nullopt, QString("Couldn't read the lesson."));
        }
        const std::optional<QString> error = textOf(reply, "error");
        if (!error) return completion(std::nullopt, QString("The engine didn't answer."));
        Log::info("lesson failed: " + *error);
        // The log keeps the engine's own words and the user gets the sentence for their kind.
        // "prompt too long" becomes the sentence about a lesson that couldn't be used, since the
        // user didn't write that prompt.
        completion(std::nullopt, EngineFailure::message(EngineFailure::Task::lesson, *error));
    });
}

void EngineClient::meaning(const QString& text, const QString& context, bool translate, const QString& meaning,
                           Completion completion) {
    QJsonObject fields{{"text", text}, {"translate", translate}};
    addLearner(fields);
    // Empty context and meaning are left out of the request, so the engine sees a missing key and
    // not an empty text.
    if (!context.isEmpty()) fields.insert("context", context);
    if (!meaning.isEmpty()) fields.insert("meaning", meaning);
    const QString flag = translate ? "true" : "false";
    send("meaning", fields, [completion, text, flag](const QJsonObject& reply) {
        if (replyOk(reply))
            Log::info(QString("meaning (translate: %1): %2 chars in %3 ms")
                          .arg(flag).arg(graphemeCount(text)).arg(integerOr(reply, "ms", 0)));
        else
            Log::info(QString("meaning (translate: %1) failed: %2").arg(flag, textOf(reply, "error").value_or("?")));
        // Unlike the other requests, this one hands over the raw reply, failed or not. The caller
        // must check "ok" and read the fields itself.
        completion(reply);
    });
}

void EngineClient::rewrite(const QString& text, RewriteStyle style, const QString& app,
                           const std::optional<QString>& tone, std::function<void(RewriteOutcome)> completion) {
    // Turned into text once, so that the handler can log it without keeping the style itself.
    const QString styleName = rawValue(style);
    QJsonObject fields{{"text", text}, {"style", styleName}, {"app", app},
                       {"tone", tone.value_or(settings_.tone(app))}};
    addLearner(fields);
    send("rewrite", fields, [completion, text, styleName](const QJsonObject& reply) {
        // The text must be a string for the rewrite to count as done. An empty string passes; an
        // ok reply without text is treated as a failure.
        if (replyOk(reply) && reply.value("text").isString()) {
            const qint64 ms = integerOr(reply, "ms", 0);
            Log::info(QString("rewrite (%1): %2 chars in %3 ms").arg(styleName).arg(text.size()).arg(ms));
            return completion(RewriteDone{reply.value("text").toString(), ms, flagOr(reply, "unchanged", false)});
        }
        // The default is written as a sentence on purpose: EngineFailure::message returns texts
        // that start with a capital and end in a full stop unchanged, so the user reads exactly
        // this.
        const QString error = textOf(reply, "error").value_or("The rewrite failed.");
        // An error that quotes the text (a fact the rewrite lost) is the user's own words.
        Log::info(QString("rewrite (%1) failed: %2").arg(styleName, error.contains(QChar(0x201C)) ? "a fact was lost" : error));
        completion(RewriteFailed{EngineFailure::message(EngineFailure::Task::rewrite, error)});
    });
}

void EngineClient::chatScenarios(std::function<void(std::optional<QList<ChatScenario>>)> completion) {
    send("chat_scenarios", {}, [completion](const QJsonObject& reply) {
        const QJsonValue value = reply.value("scenarios");
        // A missing list means that the request failed, while an empty list is a valid answer.
        if (value.isUndefined()) return completion(std::nullopt);
        completion(readList<ChatScenario>(value, "scenarios", nullptr, ChatScenario::fromJson));
    });
}

void EngineClient::chatTurn(const QString& scenario, const QList<ChatHistoryLine>& history, const QString& answer,
                            qint64 turn, qint64 turns,
                            std::function<void(std::optional<ChatCoaching>, std::optional<QString>)> completion) {
    QJsonArray lines;
    // The lines keep the order of the history, since a JSON array is ordered.
    for (const ChatHistoryLine& line : history) lines.append(QJsonObject{{"role", line.role}, {"text", line.text}});
    QJsonObject fields{{"scenario", scenario}, {"history", lines}, {"answer", answer},
                       {"turn", turn},         {"turns", turns}};
    addLearner(fields);
    send("chat_turn", fields, [completion](const QJsonObject& reply) {
        if (replyOk(reply)) {
            // The coaching fields lie at the top level of the reply, so the whole reply is read as
            // the record. If that fails, control goes on to the error handling below.
            if (auto coaching = ChatCoaching::fromJson(reply, QString(), nullptr))
                return completion(coaching, std::nullopt);
        }
        const std::optional<QString> error = textOf(reply, "error");
        if (!error) return completion(std::nullopt, QString("The engine didn't answer."));
        Log::info("chat turn failed: " + *error);
        // The task picks the wording: "prompt too long" tells the user here to try a shorter
        // answer, where a rewrite would ask for a shorter selection.
        completion(std::nullopt, EngineFailure::message(EngineFailure::Task::chatTurn, *error));
    });
}

void EngineClient::vocabScan(const QString& text, std::function<void(QHash<QString, qint64>)> completion) {
    send("vocab_scan", {{"text", text}}, [completion](const QJsonObject& reply) {
        // A failed scan gives an empty table, the same as a text without counted words. The
        // overload with "final" reports the failure.
        completion(countsOf(reply.value("counts")));
    });
}

void EngineClient::vocabScan(const QString& text, bool final,
                             std::function<void(std::optional<VocabScan>)> completion) {
    send("vocab_scan", {{"text", text}, {"final", final}}, [completion](const QJsonObject& reply) {
        if (!replyOk(reply)) return completion(std::nullopt);
        const QJsonValue words = reply.value("words");
        // Each part falls back on its own: a missing word count gives 0, 12.7 gives 12, and a
        // "long" list with one entry that is not a string gives an empty list. The scan still
        // succeeds.
        completion(VocabScan{countsOf(reply.value("counts")), words.isDouble() ? truncatedCount(words.toDouble()) : 0,
                             textsOf(reply.value("long")).value_or(QStringList{})});
    });
}

void EngineClient::vocabCount(const QHash<QString, qint64>& counts, qint64 words) {
    QJsonObject map;
    for (auto it = counts.begin(); it != counts.end(); ++it) map.insert(it.key(), it.value());
    // The reply is ignored, so a caller doesn't learn whether the counts arrived.
    send("vocab_count", {{"counts", map}, {"words", words}}, [](const QJsonObject&) {});
}

void EngineClient::vocabProfile(std::function<void(std::optional<VocabProfile>)> completion) {
    send("vocab_profile", {}, [completion](const QJsonObject& reply) {
        const QJsonValue value = reply.value("vocab");
        // None covers both a failed request and a profile that can't be read; neither is logged
        // here.
        completion(value.isUndefined() ? std::nullopt : VocabProfile::fromJson(value, "vocab", nullptr));
    });
}

void EngineClient::clarityLong(const QStringList& sentences, const QString& app) {
    // The user's choice about saving sentences is read at each call and goes with them, so a
    // changed setting applies from the next request.
    const QJsonObject fields{{"sentences", toJsonArray(sentences)}, {"app", app}, {"save", settings_.saveSentences()}};
    send("clarity_long", fields, [](const QJsonObject&) {});
}

void EngineClient::listWords(std::function<void(QStringList)> completion) {
    send("list_words", {}, [completion](const QJsonObject& reply) {
        // A failure also gives an empty list, so it looks like a dictionary without words.
        completion(textsOf(reply.value("words")).value_or(QStringList{}));
    });
}

void EngineClient::addWord(const QString& word) {
    send("add_word", {{"word", word}}, [](const QJsonObject&) {});
}

void EngineClient::removeWord(const QString& word, std::function<void(bool)> completion) {
    send("remove_word", {{"word", word}}, [completion](const QJsonObject& reply) {
        // False covers a refusal by the engine as well as an engine that didn't answer.
        completion(flagOr(reply, "ok", false));
    });
}

// Returns false only when the request could not be handed to the engine. True means that it was
// sent, not that the engine accepted it, because a later reply is not waited for.
bool EngineClient::feedback(const Issue& issue, const QString& replacement, const QString& outcome,
                            const QString& app, const std::optional<FeedbackContext>& context) {
    QJsonObject record = feedbackFields(issue, replacement, outcome);
    if (context) {
        record.insert("before", context->before);
        record.insert("after", context->after);
    }
    // A request that is not written is failed within send, on this thread.
    auto inCall = std::make_shared<bool>(true);
    // Both flags are shared with the handler, which may run after this method has returned and its
    // locals are gone.
    auto refused = std::make_shared<bool>(false);
    send("feedback", {{"feedback", record}, {"app", app}}, [inCall, refused](const QJsonObject& reply) {
        const QString error = reply.value("error").toString();
        // With no engine running, send calls the handler at once, while inCall is still true, and
        // the method returns false. The same error arriving after the return changes nothing.
        if (*inCall && (error == "engine not running" || error == "write failed")) *refused = true;
    });
    *inCall = false;
    return !*refused;
}

void EngineClient::feedbackChain(const QList<ChainFix>& fixes, const QString& before, const QString& after,
                                 const QString& app) {
    QJsonArray records;
    // Every fix of the chain is recorded as accepted. The text before and after is sent once for
    // the whole chain, not with each fix.
    for (const ChainFix& fix : fixes) records.append(feedbackFields(fix.issue, fix.replacement, "accepted"));
    const QJsonObject fields{{"fixes", records}, {"before", before}, {"after", after},
                             {"app", app},       {"save", settings_.saveSentences()}};
    send("feedback_chain", fields, [](const QJsonObject& reply) {
        Log::info("feedback chain: " + textOf(reply, "result").value_or("failed"));
    });
}

QString ExplainError::message() const {
    // The tests run from narrow to broad. A missing model must come first, because its text can
    // also contain "local model unavailable", which would give the sentence about a model that
    // isn't running.
    if (nomodel::isNoModel(raw)) return nomodel::kMessage;
    if (raw.contains("local model unavailable") || raw.contains("llm worker stopped"))
        return "The local AI model isn't running, so a longer explanation can't be shown right now.";
    // Matches the word anywhere in the text, so "engine not running" and "engine exited" both end
    // here, while "no answer" falls to the last sentence.
    if (raw.contains("engine")) return "The checker isn't running right now. Try again in a moment.";
    return "Couldn't write an explanation for this one.";
}

void EngineClient::explain(const Issue& issue, const std::optional<QString>& sentence,
                           std::function<void(std::variant<Explanation, ExplainError>)> completion) {
    // value(0) gives an empty replacement when the issue has no suggestions, where an index would
    // be out of range.
    QJsonObject fields{{"original", issue.original},
                       {"replacement", issue.suggestions.value(0)},
                       {"category", issue.category},
                       {"message", issue.message},
                       {"level", settings_.level()}};
    if (sentence && !sentence->isEmpty()) fields.insert("sentence", *sentence);
    const QString native = settings_.nativeLanguage();
    // The choice to explain in the native language is sent only together with a language, as it
    // means nothing without one.
    if (!native.isEmpty()) {
        fields.insert("native_language", native);
        fields.insert("in_native_language", settings_.explainInNativeLanguage());
    }
    const qint64 sentAt = clock_.steadyMs();
    send("explain", fields, [this, sentAt, completion](const QJsonObject& reply) {
        const QString explanation = textOf(reply, "explanation").value_or(QString());
        // An empty explanation counts as a failure, so the user never gets a blank one.
        if (replyOk(reply) && !explanation.isEmpty()) {
            Log::info(QString("explain: answered in %1 ms%2")
                          .arg(clock_.steadyMs() - sentAt)
                          .arg(flagOr(reply, "cached", false) ? " (cached)" : ""));
            completion(Explanation{explanation, textOf(reply, "example").value_or(QString())});
            return;
        }
        const QString error = textOf(reply, "error").value_or("no answer");
        Log::info("explain error: " + error);
        // Carries the raw text; ExplainError::message turns it into the user's sentence when
        // asked.
        completion(ExplainError{error});
    });
}

}  // namespace quillmore
