// What every step of the analysis shares: the transport of model requests, the pause after each
// of them, and handing a mistake to practice.
#include "meetings/analysis/MeetingAnalyzer.h"

#include "base/Log.h"
#include "engine/EngineClient.h"
#include "platform/Clock.h"
#include "preferences/Settings.h"

#include <QJsonObject>

#include <cmath>

namespace quillmore {

MeetingAnalyzer::MeetingAnalyzer(EngineClient& engine, Settings& settings, Clock& clock, Scheduler& scheduler)
    : engine(engine), settings_(settings), clock_(clock), scheduler_(scheduler) {}

// The arguments are taken by value because the coroutine outlives the call that starts it. A
// failed request gives an error and no text; a reply that is ok but has no string text gives
// neither.
async::Task<MeetingAnalyzer::Answer> MeetingAnalyzer::generate(QString system, QString text, qint64 maxTokens,
                                                                std::optional<QString> grammar, bool longContext) {
    const qint64 started = clock_.steadyMs();
    QJsonObject fields{{"text", text}, {"system", system}, {"max_tokens", maxTokens}};
    if (grammar) fields.insert("grammar", *grammar);
    if (longContext) fields.insert("long", true);
    const QJsonObject reply = co_await async::Completion<QJsonObject>(
        [&](auto done) { engine.send("generate", fields, std::move(done)); });
    Answer answer;
    // Compared as a JSON value, so a missing "ok" or one of another type counts as a failure.
    if (reply.value("ok") != QJsonValue(true)) {
        const QJsonValue error = reply.value("error");
        answer.error = error.isString() ? error.toString() : "?";
        Log::info("meeting: generate failed: " + answer.error);
    } else if (reply.value("text").isString()) {
        answer.text = reply.value("text").toString();
    }
    // Failed requests are followed by the pause too, as they may also have kept the model busy.
    co_await rest(started);
    co_return answer;
}

async::Task<> MeetingAnalyzer::rest(qint64 startedMs) {
    const double elapsed = double(clock_.steadyMs() - startedMs) / 1000.0;
    const double load = settings_.meetingModelLoad();
    // A setting of zero or less means half the time; others are held between a tenth and all of
    // it, which also keeps the division below from dividing by zero.
    const double share = load <= 0 ? 0.5 : std::clamp(load, 0.1, 1.0);
    // After 4 s of work, a share of 0.5 pauses 4 s, 0.1 pauses 36 s and 1 not at all.
    const double pause = elapsed * (1 / share - 1);
    if (pause > 0.05) co_await async::Sleep(scheduler_, std::chrono::milliseconds(std::llround(pause * 1000)));
}

void MeetingAnalyzer::addToPractice(const MeetingReport::Mistake& mistake) {
    const QString& s = mistake.sentence;
    const qint64 start = mistake.issue.start;
    const qint64 end = mistake.issue.end;
    FeedbackContext context;
    // A range that is not a range cuts nothing: no negative or reversed piece of the sentence.
    if (start >= 0 && end >= start) {
        // Each side is checked alone: a bound past the sentence's end leaves only its own side of
        // the context empty.
        if (start <= s.size()) context.before = s.left(start);
        if (end <= s.size()) context.after = s.mid(end);
    }
    // The sentence around the mistake goes along only if the user lets sentences be saved.
    engine.feedback(mistake.issue, mistake.replacement, "accepted", "meeting",
                    settings_.saveSentences() ? std::optional(context) : std::nullopt);
}

}  // namespace quillmore
