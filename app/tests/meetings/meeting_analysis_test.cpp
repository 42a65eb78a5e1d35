// The analysis against a scripted engine: each request's command and fields in order, the pause
// after model work on the manual clock, the findings filed into the report, the rewrites, notes,
// title and phrases taken from canned answers, the progress notes, and an engine that is down or
// answers nonsense: the analysis always ends.
#include "AnalysisFixture.h"

#include <QJsonDocument>

#include <nlohmann/json.hpp>

using namespace quillmore;
using namespace quillmore::testing;
using Note = MeetingReport::Note;

namespace {

// A meeting of You (0) and Person 1 (1), one line each given, ids from 0.
MeetingReport meeting(const QList<std::pair<qint64, QString>>& lines) {
    MeetingTranscript t;
    t.mode = "call";
    t.you = 0;
    t.youConfirmed = true;
    t.speakers = {{0, "You", 10, 20, std::nullopt}, {1, "Person 1", 10, 20, std::nullopt}};
    // A line's id equals its place in the list, which lets the tests compare a finding's line
    // number with an index into the transcript.
    for (qsizetype i = 0; i < lines.size(); ++i)
        t.lines.append({i, lines[i].first, double(i), double(i) + 1, lines[i].second, 0.9f});
    MeetingReport report = MeetingReport::fresh(QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC));
    report.stage = MeetingReport::Stage::analyzing;
    report.transcript = t;
    return report;
}

using MeetingAnalysis = AnalysisFixture;

TEST_F(MeetingAnalysis, PacingFollowsTheModelLoadSetting) {
    // The pause is the reply time times (1 / load - 1), with the load held between 0.1 and 1. At
    // 0.25 a reply of 1,000 ms gives 1,000 * (4 - 1) = 3,000 ms. A load of 0 gives the same pause
    // as a load of 0.5.
    const struct {
        const char* name;
        std::optional<double> load;
        qint64 replyMs;
        qint64 pauseMs;
    } cases[] = {
        {"0 (as absent): as long as the request took", std::nullopt, 2'000, 2'000},
        {"1: no pause", 1, 2'000, 0},
        {"0.05 counts as 0.1: nine times the request", 0.05, 2'000, 18'000},
        {"3 counts as 1", 3, 2'000, 0},
        {"0.25: three times", 0.25, 1'000, 3'000},
        {"a pause of 0.04 s is not slept", std::nullopt, 40, 0},
    };
    for (const auto& c : cases) {
        // Called again so that each case has a fresh analyzer and clock. requests and sentAt are
        // emptied at the end of the round, since the checks count from the first entry.
        SetUp();
        if (c.load)
            settings->setMeetingModelLoad(*c.load);
        else
            settings->setMeetingModelLoad(0);
        replyAfterMs = c.replyMs;
        // No sentence of the user: the notes request, its pause, then the phrases request.
        MeetingReport report = meeting({{1, "Let us look at the numbers for the spring."}});
        report.transcript->you.reset();
        auto task = analyzer->analyze(report, [](const MeetingReport&) {});
        // Started by hand and not through the fixture's analyze(), because the test moves the
        // clock itself. The start runs up to the first request, which then waits for its reply.
        task.start();
        ASSERT_EQ(commands(), QStringList{"generate"}) << c.name;
        time.advance(c.replyMs);
        // Stops one millisecond before the end of the pause. In the first case that is 2,000 +
        // 1,999 ms with one request sent; the last millisecond brings the second. Without a pause
        // the second request is already out when the reply comes.
        time.advance(c.pauseMs == 0 ? 0 : c.pauseMs - 1);
        EXPECT_EQ(requests.size(), c.pauseMs == 0 ? 2 : 1) << c.name << ": the pause ended early";
        time.advance(1);
        ASSERT_EQ(requests.size(), 2) << c.name;
        // Measured between the sending times, so the extra millisecond above does not count: the
        // 40 ms case gives 40, not 41.
        EXPECT_EQ(sentAt[1] - sentAt[0], c.replyMs + c.pauseMs) << c.name;
        requests.clear();
        sentAt.clear();
    }
}

TEST_F(MeetingAnalysis, ACancelledAnalysisEndsItsPauseAndAsksNothingMore) {
    settings->setMeetingModelLoad(0.1);
    replyAfterMs = 1'000;
    MeetingReport report = meeting({{1, "Let us look at the numbers for the spring."}});
    auto task = analyzer->analyze(report, [](const MeetingReport&) {});
    bool finished = false;
    task.start([&] { finished = true; });
    time.advance(1'000);  // the notes answer; a pause of 9 s begins
    ASSERT_EQ(requests.size(), 1);
    // The one timer left is the pause, 1,000 * (1 / 0.1 - 1) = 9,000 ms. Cancelling must remove it
    // at once and not let it run out.
    ASSERT_EQ(time.pendingCount(), 1);
    task.cancel();
    EXPECT_EQ(time.pendingCount(), 0);  // the pause is over
    time.advance(60'000);
    EXPECT_EQ(requests.size(), 1);  // and the phrases are never asked
    // The completion callback belongs to a task that ran to its end; a cancelled one does not call
    // it, even long after the pause would have ended.
    EXPECT_FALSE(finished);
}

TEST_F(MeetingAnalysis, RequestsGoOutInOrderWithTheirFields) {
    settings->setLevel("B1");
    settings->setNativeLanguage("Spanish");
    // A superseded reply carries no verdict, so the same chunk is asked again. That is why
    // check_deep stands twice in the expected commands, with equal fields.
    queued["check_deep"] = {{{"ok", true}, {"superseded", true}}};
    // Taken one by one in the order of the requests: notes, title, phrases, and the check of the
    // phrases. The title is asked because the first answer has an ABOUT line, and the check
    // because the third one names a phrase.
    queued["generate"] = {answer("ABOUT | Planning the spring launch.\n"
                                 "FACT | \"the budget is forty thousand euros\" | The budget is 40,000 euros\n"),
                          answer("Spring launch plan"),
                          answer("pin down | decide exactly\n"),
                          answer("pin down | keep")};
    queued["rewrite"] = {{{"ok", true}, {"text", "We should pick the second option, I think."}}};
    const QString said = "So I think we should go with the second option.";
    MeetingReport report = meeting({{0, said},
                                    {1, "Fine, the budget is forty thousand euros, so let's pin down the date."}});
    report = analyze(report);

    EXPECT_EQ(commands(), (QStringList{"check_fast", "check_deep", "check_deep", "rewrite", "generate", "generate",
                                       "generate", "generate"}));
    // The id differs from request to request, so it is taken out before whole requests are
    // compared.
    const auto without = [](QJsonObject r) {
        r.remove("id");
        return r;
    };
    EXPECT_EQ(without(requests[0]), (QJsonObject{{"cmd", "check_fast"}, {"text", said}, {"tone", "spoken"}}));
    // The level and the native language go with the deep check and the rewrite; the fast check
    // above gets just the text and the tone.
    const QJsonObject deep{{"cmd", "check_deep"}, {"text", said}, {"tone", "spoken"}, {"level", "B1"},
                           {"native_language", "Spanish"}};
    EXPECT_EQ(without(requests[1]), deep);
    EXPECT_EQ(without(requests[2]), deep);
    EXPECT_EQ(without(requests[3]), (QJsonObject{{"cmd", "rewrite"}, {"text", said}, {"style", "natural"},
                                                 {"level", "B1"}, {"app", "meeting"}, {"tone", "spoken"},
                                                 {"native_language", "Spanish"}}));
    const QJsonObject notes = requests[4];
    EXPECT_EQ(notes.value("max_tokens"), 900);
    EXPECT_EQ(notes.value("long"), true);
    EXPECT_TRUE(notes.value("grammar").toString().startsWith("root ::= about fact{0,6} idea{0,6}"));
    EXPECT_TRUE(notes.value("grammar").toString().endsWith(R"(w ::= [^ |\n"]{1,20})"));
    EXPECT_TRUE(notes.value("system").toString().startsWith("You write notes after a meeting"));
    // Each line of the transcript is sent as the speaker's name, a colon and the words, and ends
    // with a newline.
    EXPECT_EQ(notes.value("text"), "You: " + said + "\nPerson 1: Fine, the budget is forty thousand euros, so let's "
                                                    "pin down the date.\n");
    EXPECT_EQ(without(requests[5]),
              (QJsonObject{{"cmd", "generate"},
                           {"text", "Planning the spring launch.\nThe budget is 40,000 euros"},
                           {"system", "Name this meeting in 2 to 5 words, like a calendar event: \"Remote control "
                                      "kickoff\", \"Q3 budget review\". No quotes, no full stop."},
                           {"max_tokens", 20},
                           {"grammar", R"(root ::= [^\n".]{2,48})"}}));
    EXPECT_EQ(requests[6].value("max_tokens"), 200);
    EXPECT_FALSE(requests[6].contains("grammar") || requests[6].contains("long"));
    EXPECT_TRUE(requests[6].value("system").toString().endsWith("\nIf there are none, write: none"));
    EXPECT_EQ(without(requests[7]).value("text"), "pin down");
    EXPECT_EQ(requests[7].value("max_tokens"), 120);

    // A rewrite holds its own id, the line's id, the sentence as said and the new wording. The
    // phrase below likewise points back to its line and names its speaker.
    EXPECT_EQ(report.natural, (QList<MeetingReport::Rewrite>{{0, 0, said, "We should pick the second option, I think."}}));
    EXPECT_EQ(report.title, "Spring launch plan");
    EXPECT_EQ(report.phrases, (QList<MeetingReport::Phrase>{
                                  {0, "pin down", "decide exactly", report.transcript->lines[1].text, "Person 1", 1}}));
    EXPECT_EQ(logged("meeting: phrase check: "), QStringList{"meeting: phrase check: 1 lines"})
        << "the words said are never logged";
}

TEST_F(MeetingAnalysis, FindingsAreFiledIntoTheirSentences) {
    // Two sentences in one chunk: "I has went there yesterday." (0–27) and "He say it twice today." (28–50).
    const QString first = "I has went there yesterday.";
    const QString second = "He say it twice today.";
    // The list is worked through in order, and a finding that is kept blocks later ones that
    // overlap it. (2, 5) is kept, so (3, 10) goes, as it shares characters 3 and 4. A finding
    // dropped for its category or its range blocks nothing.
    queued["check_deep"] = {issues({
        issue(2, 5, "has", "have"),                                  // kept: the model's finding wins
        issue(3, 10, "as went", "had gone"),                         // overlaps the kept one: dropped
        issue(31, 34, "say", "says", "grammar", "comma"),            // a dropped category blocks nothing
        issue(-4, 2, "x", "y"),                                      // not a range: dropped, blocks nothing
        issue(20, 30, "rday. He", "rday; she"),                      // runs into the next sentence: dropped
        issue(45, 60, "oday.", "oday?", "logic", "connector",
              "\"oday.\" -> \"oday?\" [clarity] Is this a question?"),  // logic: cut at its sentence's end
    })};
    queued["check_fast"] = {issues({issue(31, 34, "say", "says"), issue(6, 10, "went", "gone"), issue(0, 3, "I h", "I")})};
    MeetingReport report = meeting({{0, first + " " + second}});
    // An earlier analysis may have left findings in the report; this empty one must be gone
    // afterwards and not take up id 0.
    report.mistakes = {MeetingReport::Mistake{}};  // rebuilt from nothing
    report = analyze(report);

    QStringList filed;
    for (const auto* list : {&report.mistakes, &report.clarity})
        for (const auto& m : *list)
            filed.append(QString("%1 line %2 [%3,%4) %5 -> %6: %7")
                             .arg(m.id)
                             .arg(m.line)
                             .arg(m.issue.start)
                             .arg(m.issue.end)
                             .arg(m.issue.original, m.replacement, m.sentence));
    // Offsets now count from the sentence: "say" at 31 in the chunk becomes 31 - 28 = 3. The
    // clarity finding ran to 60 and is cut at the sentence's end, 50 - 28 = 22. The ids run on
    // from the mistakes into the clarity questions.
    EXPECT_EQ(filed, (QStringList{"0 line 0 [2,5) has -> have: " + first, "1 line 0 [6,10) went -> gone: " + first,
                                  "2 line 0 [3,6) say -> says: " + second, "3 line 0 [17,22) oday. -> oday?: " + second}));
    // fixed() applies the one finding it belongs to, so "went" stays although another finding is
    // about it.
    EXPECT_EQ(report.mistakes[0].fixed(), "I have went there yesterday.");
    // The part of the message that repeats the change and its category in brackets is taken off,
    // leaving the question.
    EXPECT_EQ(report.clarity[0].issue.message, "Is this a question?");
    EXPECT_EQ(report.mistakes[0].issue.message, "Use the right form.");
    EXPECT_EQ(report.checked, 2);
    EXPECT_TRUE(report.natural.isEmpty());
    EXPECT_EQ(sent("rewrite").size(), 0);  // both sentences were flagged
    EXPECT_EQ(logged("meeting: checked "),
              QStringList{"meeting: checked 2 sentences in 1 calls, 0s: 3 mistakes, 1 clarity questions"});
}

TEST_F(MeetingAnalysis, AFindingBetweenSentencesOrCompletingACutOffIsDropped) {
    // "We should ship it now." (0–22), "And then we need to…" (23–43).
    queued["check_deep"] = {issues({issue(22, 23, " ", " ", "logic", "connector"),
                                    issue(32, 42, "we need to", "we need to talk")})};
    MeetingReport report = meeting({{0, "We should ship it now. And then we need to"}});
    report = analyze(report);
    EXPECT_TRUE(report.mistakes.isEmpty());
    EXPECT_TRUE(report.clarity.isEmpty());
    // Dropping the findings does not lower the count: it tells how many sentences were checked,
    // not how many gave something.
    EXPECT_EQ(report.checked, 2);
}

TEST_F(MeetingAnalysis, RewritesAskForTheLongestCleanSentences) {
    QList<std::pair<qint64, QString>> lines;
    const QStringList said = {
        "We could maybe start the rollout in the north first.",                // 10 words, 52 characters
        "Seven words are never sent to it.",                                   // 7 words
        "This sentence has more than eight words and it is the longest one.",  // 13 words
        "The second one of equal length goes here ok.",                        // 9 words, 44 characters
        "The first one of equal length comes here ok.",                        // 9 words, 44 characters
        "And this long sentence was cut off before it could really end",       // ends in …
    };
    for (const QString& s : said) lines.append({0, s});
    settings->setMeetingCheckEachSentence(true);
    // Of these four answers just the first reaches the report. The third is a failure, yet the
    // fourth sentence is still asked, so one failed rewrite does not end the step.
    queued["rewrite"] = {{{"ok", true}, {"text", "This has more than eight words, the longest sentence of all."}},
                         {{"ok", true}, {"text", "We could maybe start the rollout in the north first."}, {"unchanged", true}},
                         {{"ok", false}, {"error", "local model unavailable: loading"}},
                         {{"ok", true}, {"text", "the first one of equal length comes here, okay"}}};  // no real change
    const MeetingReport report = analyze(meeting(lines));
    QStringList asked;
    for (const QJsonObject& r : sent("rewrite")) asked.append(r.value("text").toString());
    // The longest goes first, and the two of 44 characters keep their spoken order. The seven-word
    // sentence is too short to be asked. The cut-off one, at 61 characters, would come second by
    // length but is left out.
    EXPECT_EQ(asked, (QStringList{said[2], said[0], said[3], said[4]}));
    EXPECT_EQ(report.natural,
              (QList<MeetingReport::Rewrite>{{0, 2, said[2], "This has more than eight words, the longest sentence of all."}}));
    // The note is given before each request whatever comes of it, so the count reaches 4 of 4
    // although one rewrite is kept.
    EXPECT_EQ(updates.filter("Finding more natural").join(" / "),
              "Finding more natural ways to say it\u2026 1 of 4 / Finding more natural ways to say it\u2026 2 of 4 / "
              "Finding more natural ways to say it\u2026 3 of 4 / Finding more natural ways to say it\u2026 4 of 4");
    EXPECT_EQ(logged("rewrite (natural) failed: "), QStringList{"rewrite (natural) failed: local model unavailable: loading"});
}

TEST_F(MeetingAnalysis, AnAnswerOfNotesBecomesNotesATitleAndASummary) {
    queued["generate"] = {answer("ABOUT | The team planned the launch budget.\n"
                                 "FACT | \"the budget is forty thousand euros\" | The budget is 40,000 euros\n"
                                 "TASK | \"I will send the price list\" | You will send the price list\n"),
                          answer("  launch budget review\n")};
    const MeetingReport report =
        analyze(meeting({{1, "So the budget is forty thousand euros for now."}, {0, "Okay. I will send the price list."}}));
    EXPECT_EQ(report.about, "The team planned the launch budget.");
    ASSERT_TRUE(report.notes);
    EXPECT_EQ(*report.notes, (QList<Note>{{0, Note::Kind::fact, "The budget is 40,000 euros", 0, std::nullopt},
                                          {1, Note::Kind::task, "You will send the price list", 1, QString("You")}}));
    // The title is made from the about text and the notes already kept, joined by newlines, and
    // not from the transcript.
    EXPECT_EQ(sent("generate")[1].value("text"),
              "The team planned the launch budget.\nThe budget is 40,000 euros\nYou will send the price list");
    EXPECT_EQ(report.title, "Launch budget review");
    EXPECT_EQ(report.summaryText(), "The team planned the launch budget.\n\nKey facts:\n- The budget is 40,000 euros\n\n"
                                    "To do:\n- You will send the price list");
    EXPECT_EQ(logged("meeting: summary kept "), QStringList{"meeting: summary kept 2 notes of 2"});
}

TEST_F(MeetingAnalysis, NotesMergeAcrossPiecesInTheirKindOrder) {
    // Two pieces of the transcript: each line is 30,000 characters.
    const QString filler = QString(29'950, u'x');
    MeetingReport report = meeting({{1, "the budget is forty thousand euros " + filler},
                                    {0, "I will send the price list soon " + filler}});
    report.transcript->lines.append({2, 1, 2, 3, "Maybe we can ask Person 1 to call the client", 0.9f});
    queued["generate"] = {
        answer("ABOUT | First about.\n"
               "IDEA | \"we can ask Person 1 to call\" | Ask Person 1 to call\n"
               "TASK | \"ask Person 1 to call the client\" | Person 1 will call the client\n"
               "FACT | \"the budget is forty thousand euros\" | The budget is 40,000 euros\n"),
        answer("ABOUT | Second about.\n"
               "FACT | \"the budget is forty thousand euros\" | the budget is 40,000 euros!\n"
               "IDEA | \"the budget is forty thousand euros\" | The budget is 40,000 euros\n"
               "TASK | \"I will send the price list soon\" | You will send the price list\n"),
        answer("Budget")};
    report = analyze(report);
    EXPECT_EQ(sent("generate").size(), 6);  // two pieces, the title, and three failed pieces of phrases
    // Both pieces answered with an ABOUT line; the first one stands.
    EXPECT_EQ(report.about, "First about.");
    QStringList order;
    for (const Note& n : *report.notes) order.append(QString::number(n.id) + " " + n.text);
    // The second piece's fact differs from the first in case and punctuation alone and is dropped,
    // but the same text as an idea is kept, as its kind is another. The user's task comes before
    // Person 1's although it was answered later, while the two ideas keep the order of their
    // pieces.
    EXPECT_EQ(order, (QStringList{"0 The budget is 40,000 euros", "1 You will send the price list",
                                  "2 Person 1 will call the client", "3 Ask Person 1 to call",
                                  "4 The budget is 40,000 euros"}));
}

TEST_F(MeetingAnalysis, APieceTooLongForTheModelIsAskedInTwoHalves) {
    // The error text "prompt too long" is what leads to the halving. The first half is then
    // answered, and the second fails with the same error.
    queued["generate"] = {{{"ok", false}, {"error", "prompt too long (17000 tokens)"}},
                          answer("ABOUT | First half.\nFACT | \"the budget is forty thousand euros\" | Budget 40k\n"),
                          {{"ok", false}, {"error", "prompt too long (9000 tokens)"}},
                          answer("Budget")};
    MeetingReport report = meeting({{1, "So the budget is forty thousand euros for now."},
                                    {1, "And the launch is in May as planned."},
                                    {1, "Thanks all, that's everything for today, see you all next week at the same time."}});
    report = analyze(report);
    const auto generated = sent("generate");
    ASSERT_GE(generated.size(), 4);
    // The cut falls between two lines, so each half holds whole lines with their speakers.
    EXPECT_EQ(generated[1].value("text"), "Person 1: So the budget is forty thousand euros for now.\n"
                                          "Person 1: And the launch is in May as planned.\n");
    EXPECT_EQ(generated[2].value("text"),
              "Person 1: Thanks all, that's everything for today, see you all next week at the same time.\n");
    EXPECT_EQ(generated[3].value("max_tokens"), 20);  // the second half is not cut again
    // What the first half gave is kept although the second half failed, and its about text is
    // enough for a title to be asked.
    EXPECT_EQ(report.about, "First half.");
    EXPECT_EQ(report.title, "Budget");
}

TEST_F(MeetingAnalysis, PhrasesStopAfterEnoughAndTheCheckDropsSome) {
    QList<std::pair<qint64, QString>> lines;
    // These lines of nearly 7,000 characters fill the phrase pieces, so that a piece is left over
    // when enough phrases have been found.
    for (int piece = 0; piece < 3; ++piece) lines.append({1, QString(6'990, u'a') + " " + QString::number(piece)});
    MeetingReport report = meeting(lines);
    QString many;
    const QStringList expressions = {"call it a day", "touch base", "on the same page", "in the loop", "a ballpark figure",
                                     "back to square one", "get the ball rolling", "cut corners"};
    for (const QString& e : expressions) {
        report.transcript->lines.append({report.transcript->lines.size(), 1, 0, 1, "We should " + e + " now.", 0.9f});
        many += e + " | meaning\n";
    }
    // The user said this one, and a phrase to borrow must come from someone else. It is answered
    // first among nine, so dropping it leaves exactly eight.
    report.transcript->lines.append({report.transcript->lines.size(), 0, 0, 1, "I will think outside the box.", 0.9f});
    // The empty notes answer has no ABOUT line, so no title is asked and the second answer goes to
    // the first phrase piece.
    queued["generate"] = {answer(""), answer("none"), answer("think outside the box | be creative\n" + many),
                          answer("touch base | drop\nCALL IT A DAY | Dropped")};
    report = analyze(report);
    QStringList kept;
    for (const auto& p : report.phrases) kept.append(QString::number(p.id) + " " + p.phrase);
    // Eight phrases less the two dropped leave six, numbered afresh from 0. A verdict is matched
    // without regard to case, and "Dropped" counts as "drop".
    EXPECT_EQ(kept, (QStringList{"0 on the same page", "1 in the loop", "2 a ballpark figure", "3 back to square one",
                                 "4 get the ball rolling", "5 cut corners"}));
    // The notes piece, then two of the phrase pieces (eight found in the second), then the check.
    EXPECT_EQ(sent("generate").size(), 4);
    EXPECT_EQ(sent("generate")[3].value("text").toString().split('\n').size(), 8);
    EXPECT_EQ(logged("meeting: summary kept "), QStringList{"meeting: summary kept 0 notes of 0"});
}

TEST_F(MeetingAnalysis, ProgressNotesComeInTheirOrder) {
    // The two sentences have 52 and 33 characters, which is more than 60 together, so each becomes
    // a chunk of its own and has its own progress note.
    settings->setMeetingCheckChars(60);
    queued["rewrite"] = {{{"ok", true}, {"text", "We could start the rollout up north first, perhaps."}}};
    MeetingReport report = meeting({{0, "We could maybe start the rollout in the north first."},
                                    {0, "Seven words are never sent to it."}});
    report = analyze(report);
    EXPECT_EQ(updates, (QStringList{"Checking what you said\u2026 1 of 2", "Checking what you said\u2026 2 of 2",
                                    "Checking what you said\u2026 2 of 2", "Finding more natural ways to say it\u2026 1 of 1",
                                    "Writing the summary\u2026", "Picking phrases to borrow\u2026"}));
    EXPECT_EQ(report.note, "Picking phrases to borrow\u2026");
    // The analysis leaves the stage as it found it; its end shows in the task's completion and not
    // in the report.
    EXPECT_EQ(report.stage, MeetingReport::Stage::analyzing);
}

TEST_F(MeetingAnalysis, ChunkLimitsFromTheSettings) {
    QList<std::pair<qint64, QString>> lines;
    for (int i = 0; i < 12; ++i) lines.append({0, "This is sentence number " + QString::number(i) + " of many."});
    // The sentences have 34 characters, the last two 35. Ten make 340 and an eleventh would pass
    // 350, so the default gives chunks of 10 and 2. With 100 characters two fit, since three
    // already make 102, and 12 / 2 = 6 checks go out.
    const struct {
        const char* name;
        std::function<void()> set;
        qsizetype checks;
    } cases[] = {
        {"defaults: 350 units", [] {}, 2},
        {"each sentence", [this] { settings->setMeetingCheckEachSentence(true); }, 12},
        {"0 chars is the default", [this] { settings->setMeetingCheckChars(0); }, 2},
        {"negative chars is the default", [this] { settings->setMeetingCheckChars(-5); }, 2},
        {"100 chars", [this] { settings->setMeetingCheckChars(100); }, 6},
    };
    for (const auto& c : cases) {
        SetUp();
        // Both settings go back to their defaults before c.set(), so that no case inherits the one
        // before it.
        settings->setMeetingCheckEachSentence(false);
        settings->setMeetingCheckChars(0);
        c.set();
        const MeetingReport report = analyze(meeting(lines));
        EXPECT_EQ(sent("check_fast").size(), c.checks) << c.name;
        EXPECT_EQ(report.checked, 12) << c.name;
        requests.clear();
    }
}

TEST_F(MeetingAnalysis, NinetySentencesOfALongMeetingAreChecked) {
    QList<std::pair<qint64, QString>> lines;
    for (int i = 0; i < 120; ++i) lines.append({0, "This is sentence number " + QString::number(i) + " of many."});
    settings->setMeetingCheckEachSentence(true);
    const MeetingReport report = analyze(meeting(lines));
    // At most 90 sentences are checked, picked evenly over the meeting and not from its start.
    // Check i takes sentence i * 120 / 90, rounded down: 3 gives 4, and 89 gives 118.
    EXPECT_EQ(report.checked, 90);
    const auto checks = sent("check_fast");
    ASSERT_EQ(checks.size(), 90);
    EXPECT_EQ(checks[3].value("text"), "This is sentence number 4 of many.");
    EXPECT_EQ(checks[89].value("text"), "This is sentence number 118 of many.");
    EXPECT_EQ(updates.first(), "Checking what you said\u2026 1 of 90");
}

TEST_F(MeetingAnalysis, WithTheEngineDownTheAnalysisStillEnds) {
    engine->setTransport({});  // no engine running: every request fails at once
    MeetingReport report = meeting({{0, "I has went to the office early today. We talked about the plan."},
                                    {1, "Good, the plan is fine."}});
    report.title = "Old title";
    report = analyze(report);
    // The sentences count as checked even though no reply held findings, so this number alone does
    // not tell that the engine was down; rulesOnly does.
    EXPECT_EQ(report.checked, 2);
    EXPECT_TRUE(report.mistakes.isEmpty());
    EXPECT_TRUE(report.rulesOnly) << "no deep check ran";
    // The title set before the run is cleared, because a new analysis does not keep results it
    // could not make again.
    EXPECT_FALSE(report.title);
    EXPECT_FALSE(report.about);
    // An empty list and not an absent one: the notes step has run and found nothing. The JSON
    // keeps the difference by writing an empty array.
    EXPECT_EQ(report.notes, QList<Note>{});
    EXPECT_TRUE(report.phrases.isEmpty());
    // The number of findings is cut off, as the text up to "0s: " has 45 characters. value(0)
    // gives an empty string if nothing was logged, where an index would go out of range.
    EXPECT_EQ(logged("meeting: checked ").value(0).left(45), "meeting: checked 2 sentences in 1 calls, 0s: ");
    EXPECT_EQ(logged("meeting: generate failed: "),
              (QStringList{"meeting: generate failed: engine not running", "meeting: generate failed: engine not running"}));
    EXPECT_EQ(report.toJson()->at("notes"), nlohmann::json::array());
}

TEST_F(MeetingAnalysis, TheReportSaysWhetherTheModelCheckedEveryChunk) {
    const QJsonObject byModel = issues({});
    const QJsonObject noModel{{"ok", true}, {"issues", QJsonArray{}}, {"llm", "no model configured"}};
    const QJsonObject failed{{"ok", false}, {"error", "llm worker stopped"}};
    const QJsonObject superseded{{"ok", true}, {"issues", QJsonArray{}}, {"superseded", true}};
    // One chunk that the model did not read is enough to make rulesOnly true. A failed or
    // superseded check is asked once more, which is why those cases list three answers for two
    // chunks. A missing model is not asked again for the same chunk.
    const struct {
        const char* name;
        QList<QJsonObject> deep;  // the deep checks' answers in order
        bool rulesOnly;
    } cases[] = {
        {"the model read both chunks", {byModel, byModel}, false},
        {"no model", {noModel, noModel}, true},
        {"the model failed twice on the first chunk", {failed, failed, byModel}, true},
        {"superseded once, then read", {superseded, byModel, byModel}, false},
        {"no model for the second chunk", {byModel, noModel}, true},
    };
    settings->setMeetingCheckEachSentence(true);  // one chunk a sentence
    for (const auto& c : cases) {
        queued["check_deep"] = c.deep;
        MeetingReport report = meeting({{0, "I went to the office early today. We talked about the plan."}});
        report.rulesOnly = !c.rulesOnly;  // a new analysis judges afresh
        report = analyze(report);
        EXPECT_EQ(report.checked, 2) << c.name;
        EXPECT_EQ(report.rulesOnly, c.rulesOnly) << c.name;
        // An answer left in the queue would mean that fewer deep checks went out than the case
        // expects, and it would also spill into the next case.
        EXPECT_TRUE(queued["check_deep"].isEmpty()) << c.name;
    }
}

TEST_F(MeetingAnalysis, NoTranscriptOrNoUserVoice) {
    MeetingReport bare = MeetingReport::fresh(QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC));
    const MeetingReport before = bare;
    // Without a transcript the report comes back equal to what went in, with no progress note and
    // no request.
    EXPECT_EQ(analyze(bare), before);
    EXPECT_TRUE(updates.isEmpty());
    EXPECT_TRUE(requests.isEmpty());

    MeetingReport unknown = meeting({{0, "We can ship it soon, I think."}, {1, "Sounds good to me."}});
    // The transcript is there, but it is not known which speaker is the user. Nothing can be
    // checked, while the summary and the phrases are still worked out.
    unknown.transcript->you.reset();
    unknown.skippedUnclear = 4;
    unknown = analyze(unknown);
    // Set to 4 beforehand to show that the count starts again with each analysis.
    EXPECT_EQ(unknown.skippedUnclear, 0);
    EXPECT_EQ(unknown.checked, 0);
    EXPECT_EQ(updates, (QStringList{"", "Writing the summary\u2026", "Picking phrases to borrow\u2026"}));
    EXPECT_EQ(logged("meeting: checked "),
              QStringList{"meeting: checked 0 sentences in 0 calls, 0s: 0 mistakes, 0 clarity questions"});
}

TEST_F(MeetingAnalysis, WrongTypedAndOversizedRepliesAreJudgedLineByLine) {
    // A standing answer serves each request of its command, unlike the queued ones, which are used
    // up one by one. Here the fields exist but have the wrong type: a string for a number, a
    // string for a list, a number for a text.
    standing["check_fast"] = {{"ok", true}, {"issues", QJsonArray{QJsonObject{{"start", "2"}}}}};
    standing["check_deep"] = {{"ok", true}, {"issues", "none"}};
    standing["rewrite"] = {{"ok", true}, {"text", 42}};
    QString huge;
    while (huge.size() < 50'000) huge += "<p class=\"x\">FACT | \"<b>\" | </p>\n";
    // The huge answer goes to the notes step. It has no ABOUT line, so no title is asked and the
    // other two answers go to the phrase pieces.
    queued["generate"] = {answer(huge), {{"ok", true}}, {{"ok", "yes"}, {"text", "ABOUT | x"}}};
    // Two pieces for the phrases step, whose answers have no text.
    MeetingReport report = meeting({{0, "We could maybe start the rollout in the north first."},
                                    {1, "Sure thing. " + QString(7'000, u'z')}});
    report = analyze(report);
    EXPECT_EQ(report.checked, 1);
    EXPECT_TRUE(report.mistakes.isEmpty());
    EXPECT_TRUE(report.natural.isEmpty());
    EXPECT_EQ(report.notes, QList<Note>{});
    EXPECT_TRUE(report.phrases.isEmpty());
    // One of the two phrase answers counts as a failure, and "?" stands where the reply has no
    // error text. An answer of the wrong shape ends neither the step nor the analysis.
    EXPECT_EQ(logged("meeting: generate failed: "), QStringList{"meeting: generate failed: ?"});
    EXPECT_TRUE(logged("meeting: phrases answer").isEmpty());
    EXPECT_EQ(logged("meeting: summary kept ").size(), 1);
}

TEST_F(MeetingAnalysis, AddToPracticeSendsTheMistakeAsAnAcceptedFix) {
    MeetingReport::Mistake mistake;
    mistake.sentence = "I has it.";
    mistake.replacement = "have";
    mistake.issue = *Issue::fromJson(issue(2, 5, "has", "have"), "", nullptr);
    // The words around the fix go along only if sentences may be saved. An end past the sentence
    // just leaves "after" empty, but a negative offset or an end before the start makes the range
    // useless, and then both sides are empty: (2, -1) does not give "I " as (2, 25) does.
    const struct {
        const char* name;
        bool saveSentences;
        qint64 start, end;
        std::optional<std::pair<QString, QString>> context;
    } cases[] = {
        {"sentences not saved", false, 2, 5, std::nullopt},
        {"the words around the fix", true, 2, 5, std::pair<QString, QString>{"I ", " it."}},
        {"a start past the sentence", true, 20, 25, std::pair<QString, QString>{"", ""}},
        {"an end past the sentence", true, 2, 25, std::pair<QString, QString>{"I ", ""}},
        {"a negative start", true, -3, 5, std::pair<QString, QString>{"", ""}},
        {"a negative end", true, 2, -1, std::pair<QString, QString>{"", ""}},
        {"end before start", true, 5, 2, std::pair<QString, QString>{"", ""}},
    };
    for (const auto& c : cases) {
        // addToPractice sends its request at once without a task, so each case starts from an
        // empty list and expects exactly one.
        requests.clear();
        settings->setSaveSentences(c.saveSentences);
        mistake.issue.start = c.start;
        mistake.issue.end = c.end;
        analyzer->addToPractice(mistake);
        ASSERT_EQ(requests.size(), 1) << c.name;
        EXPECT_EQ(requests[0].value("cmd"), "feedback") << c.name;
        EXPECT_EQ(requests[0].value("app"), "meeting") << c.name;
        const QJsonObject feedback = requests[0].value("feedback").toObject();
        EXPECT_EQ(feedback.value("outcome"), "accepted") << c.name;
        EXPECT_EQ(feedback.value("replacement"), "have") << c.name;
        EXPECT_EQ(feedback.value("original"), "has") << c.name;
        // With saving switched off the field must be missing, not empty: an empty "before" already
        // means that no words could be cut out.
        EXPECT_EQ(feedback.contains("before"), c.context.has_value()) << c.name;
        if (c.context) {
            EXPECT_EQ(feedback.value("before"), c.context->first) << c.name;
            EXPECT_EQ(feedback.value("after"), c.context->second) << c.name;
        }
    }
}

}  // namespace
