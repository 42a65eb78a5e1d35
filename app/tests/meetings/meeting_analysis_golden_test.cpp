// The whole analysis of a 40-line meeting against canned engine answers, compared as parsed JSON
// with the report it must give (whitespace is free): every step's results in their order.
#include "AnalysisFixture.h"

#include <nlohmann/json.hpp>

using namespace quillmore;
using namespace quillmore::testing;
using json = nlohmann::json;

namespace {

// A file that does not open fails the expectation but does not end the function: the bytes stay
// empty and json::parse throws on them, so the test still stops there.
json readJson(const QString& name) {
    QFile f(QStringLiteral(MEETING_TEST_DATA "/") + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    // Kept in a named variable because begin() and end() must point into the same buffer while the
    // parser reads it.
    const QByteArray bytes = f.readAll();
    return json::parse(bytes.begin(), bytes.end());
}

// Findings at the place of their words in whatever text was sent.
QJsonArray findings(const QString& text, const QList<QStringList>& table) {
    QJsonArray out;
    for (const QStringList& row : table) {  // original, fix, kind, category, message
        const qsizetype at = text.indexOf(row[0]);
        if (at < 0) continue;
        out.append(QJsonObject{{"start", at},
                               {"end", at + row[0].size()},
                               {"original", row[0]},
                               {"suggestions", row[1].isEmpty() ? QJsonArray{} : QJsonArray{row[1]}},
                               {"kind", row[2]},
                               {"category", row[3]},
                               {"message", row[4]},
                               {"source", row[2] == "logic" ? "llm" : "rules"},
                               {"severity", row[2] == "logic" ? "question" : "error"}});
    }
    return out;
}

// Picks the answer by command and, for generate, by how the system prompt begins. The caller owns
// deepChecks, so the count lasts from one request to the next. A command not listed here gives
// nullopt.
std::optional<QJsonObject> cannedAnswer(const QJsonObject& request, int& deepChecks) {
    const QString cmd = request.value("cmd").toString();
    const QString text = request.value("text").toString();
    // The "we has" message opens with the change and its category in brackets, a prefix that the
    // report's message must not carry. "a great work" lies inside the "did a great work" of
    // check_deep, so the two findings compete for the same words and the model's wins.
    if (cmd == "check_fast")
        return QJsonObject{{"ok", true},
                           {"issues", findings(text, {{"have went", "have gone", "grammar", "verb_form", "Use \"gone\" after \"have\"."},
                                                      {"we has", "we have", "grammar", "agreement", "\"we has\" -> \"we have\" [agreement] Use \"have\" with \"we\"."},
                                                      {"He don't", "He doesn't", "grammar", "agreement", "Use \"doesn't\" with \"he\"."},
                                                      {"since two weeks", "for two weeks", "grammar", "preposition", "Use \"for\" with a length of time."},
                                                      {"a great work", "great work", "grammar", "article", "\"Work\" takes no \"a\" here."}})}};
    if (cmd == "check_deep") {
        // The count is raised after the comparison, so just the first deep check comes back
        // superseded. The analyzer must ask for that chunk again to get its findings.
        if (deepChecks++ == 0) return QJsonObject{{"ok", true}, {"superseded", true}, {"issues", QJsonArray{}}};
        // The second row has an empty fix and so no suggestion. Its kind "logic" makes findings()
        // mark it as a question from the model, which belongs under clarity and not under
        // mistakes.
        return QJsonObject{{"ok", true},
                           {"ms", 420},
                           {"issues", findings(text, {{"did a great work", "did great work", "grammar", "article", "Say \"did great work\"."},
                                                      {"it is a problem", "", "logic", "vague_pronoun", "What does \"it\" stand for here?"}})}};
    }
    // Three outcomes, chosen by how the sentence begins: a new wording, the same text marked
    // unchanged, and a failure for any other sentence. The first is the one that gives the report
    // a rewrite.
    if (cmd == "rewrite") {
        if (text.startsWith("I think we should launch in May"))
            return QJsonObject{{"ok", true}, {"text", "I think we should launch in May, since the stores will be ready by then."}, {"ms", 800}};
        if (text.startsWith("Perfect, then"))
            return QJsonObject{{"ok", true}, {"text", text}, {"unchanged", true}};
        return QJsonObject{{"ok", false}, {"error", "local model unavailable: busy"}};
    }
    if (cmd != "generate") return std::nullopt;
    const QString system = request.value("system").toString();
    // Ten note lines follow the ABOUT line, and the log line checked at the end of the test counts
    // 7 of them as kept. OPEN comes before IDEA here, so the report cannot simply copy the order
    // of the answer.
    if (system.startsWith("You write notes"))
        return QJsonObject{
            {"ok", true},
            {"text", "ABOUT | The team planned the May launch, its budget and its risks.\n"
                     "FACT | \"The budget is forty thousand euros\" | The budget is 40,000 euros\n"
                     "DECIDED | \"we agree the launch date is the first of May\" | The launch is on May 1\n"
                     "DECIDED | \"let's take a break and come back in ten\" | We take a break and come back in ten minutes\n"
                     "TASK | \"I can call him this afternoon\" | Person 1 will call the logistics partner\n"
                     "TASK | \"I will send the slides to the board\" | You will send the slides to the board on Friday\n"
                     "TASK | \"I will check the shop displays next week\" | Person 2 will check the shop displays\n"
                     "TASK | \"draft a backup plan by Wednesday\" | Send the backup plan\n"
                     "OPEN | \"The price is not decided yet\" | The price of the new model\n"
                     "IDEA | \"make a short video for the social media\" | A short video for social media\n"
                     "IDEA | \"words nobody said at all here\" | Invented\n"}};
    // The leading space and the small first letter are there to be tidied: a title is trimmed and
    // begins with a capital.
    if (system.startsWith("Name this meeting")) return QJsonObject{{"ok", true}, {"text", " spring launch plan"}};
    // Some lines carry a list mark, "1. " or "- ", in front of the phrase and others have none, so
    // the reader of this answer has to cope with both.
    if (system.startsWith("You help an English learner"))
        return QJsonObject{{"ok", true},
                           {"text", "1. get the ball rolling | to start something\n- touch base | to talk briefly\n"
                                    "in the loop | informed\ncut corners | to do something cheaply\n"
                                    "call it a day | to stop working\nsynergy | working together\n"}};
    // Reached by the one prompt left, the check of the phrases found. It names three of the six
    // phrases above; one without a verdict is not dropped by this answer.
    return QJsonObject{{"ok", true}, {"text", "get the ball rolling | keep\ntouch base | keep\ncall it a day | drop"}};
}

using MeetingAnalysisGolden = AnalysisFixture;

TEST_F(MeetingAnalysisGolden, AFortyLineMeetingGivesItsReport) {
    // The respond lambda holds this count by reference, so it is declared in the test and outlives
    // the analysis.
    int deepChecks = 0;
    respond = [&](const QJsonObject& request) { return cannedAnswer(request, deepChecks); };
    // A fixed time, because the report is compared with a stored file and the current time would
    // differ on each run.
    MeetingReport report = MeetingReport::fresh(QDateTime::fromSecsSinceEpoch(1'767'000'000, Qt::UTC));
    report.stage = MeetingReport::Stage::analyzing;
    report.transcript = MeetingTranscript::fromJson(readJson("meeting-40.transcript.json"));
    ASSERT_TRUE(report.transcript);
    report = analyze(report);

    const json produced = *report.toJson();
    const json expected = readJson("meeting-40.report.json");
    // Both sides are parsed values, so the order of keys in an object does not matter, while the
    // order of elements in an array does. A failure prints the produced report with an indent of
    // two.
    EXPECT_EQ(produced, expected) << produced.dump(2);
    // Notes, title, phrases and the check of the phrases, one request each. A transcript cut into
    // more pieces would raise this count.
    EXPECT_EQ(commands().count("generate"), 4);
    EXPECT_EQ(logged("meeting: summary kept "), QStringList{"meeting: summary kept 7 notes of 10"});
}

}  // namespace
