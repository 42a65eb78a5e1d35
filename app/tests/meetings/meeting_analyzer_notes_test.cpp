// The analyzer's reading of model answers against the transcript: chunks of the transcript, the
// notes answer line by line, where a quote was said (exactly or nearly), who owns a task, the
// title, and the phrases answer with its keep-or-drop check.
#include "meetings/analysis/MeetingAnalyzer.h"

#include <gtest/gtest.h>

using namespace quillmore;
using Note = MeetingReport::Note;

namespace {

// You (0), Person 1 (1) and Person 10 (2); line ids start at 10 so that an id is never a position.
MeetingTranscript meeting() {
    MeetingTranscript t;
    t.mode = "room";
    t.you = 0;
    t.youConfirmed = true;
    // Person 10 begins with the whole name Person 1, so a name lookup that stops at the first
    // matching prefix would give Person 10's tasks to Person 1. The owner test relies on this
    // pair.
    t.speakers = {{0, "You", 30, 40, std::nullopt}, {1, "Person 1", 20, 30, std::nullopt}, {2, "Person 10", 5, 9, std::nullopt}};
    const QStringList texts = {
        "Good morning everyone, let's start with the budget.",
        "The budget for the launch is forty thousand euros this year.",
        "I will send the price list to the client on Monday.",
        "The client wants the contract signed before the end of March.",
        "Maybe we could break the ice with a short video first.",
        "Let's take a break and reconvene at two.",
        "So we agree the launch date is the first of May.",
        "And the slides need one more",
        "round of review by the design team.",
        "Thank you all for coming today.",
    };
    // One speaker id for each text above, in the same order. A text added or removed needs the
    // same change here, because the loop reads both by one index.
    const qint64 speakers[] = {1, 1, 0, 2, 1, 1, 0, 2, 2, 1};
    for (qsizetype i = 0; i < texts.size(); ++i)
        t.lines.append({10 + i, speakers[i], double(i), double(i) + 1, texts[i], 0.9f});
    return t;
}

TEST(MeetingAnalyzerNotes, TranscriptChunksNeverCutALine) {
    MeetingTranscript t = meeting();
    t.lines = {};
    // The prefix "Person 1: " is 10 characters, the text 9,989 and the newline 1. Five such lines
    // make exactly the 50,000 expected of the first chunk, and the sixth goes whole into the
    // second. The sizes also show that the last newline of a chunk is kept and counted.
    for (int i = 0; i < 6; ++i) t.lines.append({i, 1, 0, 1, QString(9'989, 'x'), 1});  // 10,000 with "Person 1: " and "\n"
    const QStringList chunks = MeetingAnalyzer::transcriptChunks(t, MeetingAnalyzer::notesChunkCharacters);
    ASSERT_EQ(chunks.size(), 2);
    EXPECT_EQ(chunks[0].size(), 50'000);
    EXPECT_EQ(chunks[1].size(), 10'000);
    EXPECT_TRUE(chunks[0].startsWith("Person 1: xxx"));

    // One line longer than a whole chunk is still not cut: it becomes a chunk of its own, so a
    // chunk can be larger than the limit.
    t.lines = {{0, 7, 0, 1, QString(60'000, 'x'), 1}};
    const QStringList single = MeetingAnalyzer::transcriptChunks(t, MeetingAnalyzer::notesChunkCharacters);
    ASSERT_EQ(single.size(), 1);
    EXPECT_TRUE(single[0].startsWith("?: xxx"));  // a speaker the transcript does not name

    // Limits count user-perceived characters: each face is two UTF-16 units but one character.
    t.lines = {{0, 1, 0, 1, QString::fromUtf8("🙂🙂🙂"), 1}, {1, 1, 0, 1, QString::fromUtf8("🙂🙂🙂"), 1}};
    // The prefix is 10 characters, the faces 3 and the newline 1, so two lines need 28 and a limit
    // of 28 is still enough. Counted in UTF-16 units, each line would be 17 and the pair 34, and
    // this check would give two chunks.
    EXPECT_EQ(MeetingAnalyzer::transcriptChunks(t, 28).size(), 1);  // 14 characters each
    EXPECT_EQ(MeetingAnalyzer::transcriptChunks(t, 27).size(), 2);
    // Without lines there is no chunk at all, rather than one empty chunk.
    EXPECT_TRUE(MeetingAnalyzer::transcriptChunks(MeetingTranscript{}, 100).isEmpty());
}

TEST(MeetingAnalyzerNotes, QuoteLineFindsWhereTheWordsWereSaid) {
    const MeetingTranscript t = meeting();
    const struct {
        const char* name;
        QString quote;
        std::optional<qint64> line;
    } cases[] = {
        {"word for word", "\"the client on Monday\"", 12},
        {"case and punctuation are free", "\"THE BUDGET, for the launch\"", 11},
        {"over two lines points at the first", "\"need one more round of review\"", 17},
        // A window holds its line and the next, so a near quote of one line is found a line early.
        {"near: 4 of 5 words in order (0.8)", "\"agree the launch day is\"", 15},
        {"near: 3 of 4 words in order (0.75) is too few", "\"launch date is June\"", std::nullopt},
        {"two words never match", "\"thank you\"", std::nullopt},
        {"words nobody said", "\"we will hire three people\"", std::nullopt},
        {"whole words only", "\"udget for the laun\"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(MeetingAnalyzer::quoteLine(c.quote, t), c.line) << c.name;

    // Of two windows with the same score, the earlier line wins.
    MeetingTranscript twice;
    twice.lines = {{5, 1, 0, 1, "red green blue", 1}, {6, 1, 0, 1, "nothing here at all", 1},
                   {7, 1, 0, 1, "red green blue", 1}, {8, 1, 0, 1, "and more", 1}};
    EXPECT_EQ(MeetingAnalyzer::quoteLine("red green blue yellow purple", twice), std::nullopt);  // 0.6
    EXPECT_EQ(MeetingAnalyzer::quoteLine("red green blue yellow", twice), std::nullopt);         // 0.75
    twice.lines[0].text = "red green blue and";
    twice.lines[2].text = "red green blue and";
    EXPECT_EQ(MeetingAnalyzer::quoteLine("red green blue and yellow", twice), 5);
    EXPECT_EQ(MeetingAnalyzer::quoteLine("any quote at all", MeetingTranscript{}), std::nullopt);

    // The count is the longest run of shared words in the same order, with gaps allowed. Here it
    // is a, c, d; b comes after d in the second list and cannot be added, so the result is 3 and
    // not 4.
    EXPECT_EQ(MeetingAnalyzer::commonInOrder({"a", "b", "c", "d"}, {"a", "x", "c", "d", "b"}), 3);
    EXPECT_EQ(MeetingAnalyzer::commonInOrder({}, {"a"}), 0);
}

TEST(MeetingAnalyzerNotes, OwnerIsANameOrASubjectTheTranscriptHolds) {
    const MeetingTranscript t = meeting();
    // A speaker's name or another subject counts as owner only if the transcript holds it: "the
    // client" and "the design team" were said, a lawyer was not. "Send the slides" names nobody,
    // and "The and the" gives no owner although both words occur in the transcript. The owner
    // keeps the spelling of the task, so "the client" stays in lower case.
    const struct {
        QString task;
        std::optional<QString> owner;
    } cases[] = {
        {"Person 10 will send the slides", QString("Person 10")},
        {"Person 1 will book the room", QString("Person 1")},
        {"You will send the price list", QString("You")},
        {"Everyone will read the report", QString("Everyone")},
        {"The client will sign the contract", QString("The client")},
        {"The design team is going to test it", QString("The design team")},
        {"The lawyer will check the contract", std::nullopt},
        {"The and the will meet", std::nullopt},
        {"Send the slides", std::nullopt},
        {"Personally I will wait", std::nullopt},
        {"the client agreed to pay", QString("the client")},
    };
    for (const auto& c : cases) EXPECT_EQ(MeetingAnalyzer::owner(c.task, t), c.owner) << c.task.toStdString();
}

TEST(MeetingAnalyzerNotes, NotesJudgeEachAnswerLineAlone) {
    const MeetingTranscript t = meeting();
    // Each line after the two ABOUT lines tests one rule. A note needs a kind in capitals, exactly
    // three fields, a quote that is found in the transcript and a text that is not empty. A task
    // also needs an owner, so "Send the price list" is dropped although its quote is good. A
    // decision to take a break is about running the meeting and is dropped too.
    const QString answer =
        "ABOUT | The team planned the spring launch.\n"
        "ABOUT | A second about is ignored.\n"
        "FACT | \"budget for the launch is forty thousand\" | The budget is 40,000 euros\n"
        "fact | \"budget for the launch is forty thousand\" | lower-case kind\n"
        "FACT | \"budget for the launch is forty\" | four | fields\n"
        "IDEA | \"break the ice with a short video\" | Open with a short video\n"
        "DECIDED | \"take a break and reconvene\" | We take a break and reconvene at two\n"
        "DECIDED | \"the launch date is the first of May\" | The launch is on May 1\n"
        "TASK | \"send the price list to the client\" |   You will send the price list  \n"
        "TASK | \"send the price list to the client\" | Send the price list\n"
        "OPEN | \"we will hire three people\" | Who will be hired?\n"
        "OPEN | \"contract signed before the end of March\" | \n"
        "NOTE | \"contract signed before the end\" | Not a kind\n"
        "\n"
        "just some words\n";
    const auto parsed = MeetingAnalyzer::notes(answer, t);
    EXPECT_EQ(parsed.about, "The team planned the spring launch.");
    // Ids number the kept notes from 0 without gaps for the dropped lines. The fourth field is the
    // transcript line of the quote, and only the task has an owner. Its text has lost the spaces
    // around it.
    EXPECT_EQ(parsed.notes, (QList<Note>{{0, Note::Kind::fact, "The budget is 40,000 euros", 11, std::nullopt},
                                         {1, Note::Kind::idea, "Open with a short video", 14, std::nullopt},
                                         {2, Note::Kind::decided, "The launch is on May 1", 16, std::nullopt},
                                         {3, Note::Kind::task, "You will send the price list", 12, QString("You")}}));

    const auto none = MeetingAnalyzer::notes("", t);
    // An answer without an ABOUT line leaves about unset.
    EXPECT_FALSE(none.about);
    EXPECT_TRUE(none.notes.isEmpty());
    // A long answer of markup is judged line by line and gives nothing.
    QString markup;
    for (int i = 0; i < 2'000; ++i) markup += "<div class=\"note\">| | |</div>\n";
    EXPECT_TRUE(MeetingAnalyzer::notes(markup, t).notes.isEmpty());
    // IDEA about running the meeting stays: only a decision about it is dropped.
    EXPECT_EQ(MeetingAnalyzer::notes("IDEA | \"take a break and reconvene\" | Take a break at two\n", t).notes.size(), 1);
}

TEST(MeetingAnalyzerNotes, TitleIsTheTrimmedAnswerWithACapital) {
    // Only the first letter is raised, and that includes letters outside ASCII such as ü. An
    // answer of nothing but spaces gives no title, just like an empty one.
    const struct {
        QString answer;
        std::optional<QString> title;
    } cases[] = {
        {"  budget review\n", QString("Budget review")},
        {"Q3 budget review", QString("Q3 budget review")},
        {QString::fromUtf8("über-planning"), QString::fromUtf8("Über-planning")},
        {"   ", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(MeetingAnalyzer::title(c.answer), c.title) << c.answer.toStdString();

    QList<Note> ten;
    for (int i = 0; i < 10; ++i) ten.append({i, Note::Kind::fact, "note " + QString::number(i), 0, std::nullopt});
    // Ten notes go in but only the first six, 0 to 5, come out, so the text behind the title stays
    // short for a long meeting. The about text comes first, and without notes no newline follows
    // it.
    EXPECT_EQ(MeetingAnalyzer::titleText("About it.", ten), "About it.\nnote 0\nnote 1\nnote 2\nnote 3\nnote 4\nnote 5");
    EXPECT_EQ(MeetingAnalyzer::titleText("About it.", {}), "About it.");
}

TEST(MeetingAnalyzerNotes, PhraseLinesAndTheCheckAnswer) {
    using Line = MeetingAnalyzer::PhraseLine;
    // List marks, numbers and curly quotes around the phrase are removed. Only the first bar
    // separates, so "talk again | soon" stays one meaning. A phrase of one word, or one with an
    // empty meaning, gives no line.
    const struct {
        QString answer;
        QList<Line> lines;
    } cases[] = {
        {"none", {}},
        {QString::fromUtf8("1. “break the ice” | to start a friendly conversation"),
         {{"break the ice", "to start a friendly conversation"}}},
        {"synergy | working together", {}},
        {"break the ice |", {}},
        {"break the ice | ", {}},
        {"* touch base | talk again | soon\n\n- on the same page | agreeing",
         {{"touch base", "talk again | soon"}, {"on the same page", "agreeing"}}},
    };
    for (const auto& c : cases) EXPECT_EQ(MeetingAnalyzer::phraseLines(c.answer), c.lines) << c.answer.toStdString();

    // The verdict is what follows the bar, and it counts as a drop in any case if it begins with
    // "drop", as in "Dropped" or "DROP it". "flip top drop" has no bar and is ignored. The phrases
    // come back in lower case without quotes, so a lookup in this set must use the same form.
    EXPECT_EQ(MeetingAnalyzer::droppedPhrases("break the ice | drop\nTouch Base | Dropped\non the same page | keep\n"
                                              "flip top drop\n\"LCD display\" | DROP it"),
              (QSet<QString>{"break the ice", "touch base", "lcd display"}));
}

TEST(MeetingAnalyzerNotes, APhraseIsFoundOnlyInAnotherSpeakersLine) {
    MeetingTranscript t = meeting();
    // Person 10 now counts as the user as well. The lines are appended one at a time, because each
    // check depends on who has said the phrase up to that point.
    t.alsoYou = QList<qint64>{2};
    t.lines.append({30, 0, 0, 1, "We should touch base next week.", 1});
    EXPECT_EQ(MeetingAnalyzer::line("touch base", t), std::nullopt);
    t.lines.append({31, 2, 0, 1, "Yes, let's touch base then.", 1});
    EXPECT_EQ(MeetingAnalyzer::line("touch base", t), std::nullopt);  // alsoYou is the user too
    t.lines.append({32, 1, 0, 1, "Good, we'll Touch Base.", 1});
    EXPECT_EQ(MeetingAnalyzer::line("touch base", t)->id, 32);
    EXPECT_EQ(MeetingAnalyzer::line("break the ice", t)->id, 14);
    EXPECT_EQ(MeetingAnalyzer::line("break the", t)->id, 14);
    // The phrase must start and end at whole words: "break the" is found inside "break the ice",
    // but "reak the ice" is not.
    EXPECT_EQ(MeetingAnalyzer::line("reak the ice", t), std::nullopt);
}

}  // namespace
