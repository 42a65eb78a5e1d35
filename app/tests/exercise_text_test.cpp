// The exercise text rules: origin and instruction lines, the split rendering the engine shares,
// finding the expected split, and the marks and colours of options and words.
#include "practice/ExerciseText.h"

#include "support/PracticeFixtures.h"

#include <gtest/gtest.h>

using namespace quillmore;
using namespace quillmore::testing;
using namespace quillmore::ExerciseText;
using PracticePhase = PracticeModel::Phase;

namespace {

// Starts from the shared fixture and overwrites only what the tables vary. The type defaults to
// "fix", so the origin rows can leave it out.
Exercise from(const QString& category, const QString& source, qint64 seen, const QString& type = "fix") {
    Exercise e = exercise("x", type);
    e.category = category;
    e.source = source;
    e.seen = seen;
    return e;
}

// Empty parts are skipped, so doubled spaces never make an empty word and the positions in the
// tables count real words.
QStringList words(const QString& sentence) { return sentence.split(' ', Qt::SkipEmptyParts); }

// AnswerState points at its grade and chosen answer instead of holding them, so both are copied
// into statics that outlive the call. Each call overwrites these copies: a state returned earlier
// then reads the newer values. Use one state at a time.
AnswerState graded(const Grade& g, const QString& chosen) {
    static Grade kept;
    static QString keptChosen;
    kept = g;
    keptChosen = chosen;
    return {PracticePhase::answered, &kept, &keptChosen, std::nullopt};
}

}  // namespace

// The count is added from the second time on, so a seen of 1 gives the origin alone. Lesson
// exercises and vocabulary leave it out whatever its value: 5 and 9 do not show in their rows.
TEST(ExerciseText, OriginNamesWhereTheExerciseComesFromAndHowOftenTheMistakeRecurs) {
    struct Row {
        QString category, source;
        qint64 seen;
        QString expected;
    } rows[] = {
        {"grammar", "own", 1, "From your writing"},
        {"grammar", "own", 2, "From your writing · you made this mistake 2 times"},
        {"grammar", "generated", 12, "New sentence, same rule · you made this mistake 12 times"},
        {"grammar", "feedback", 3, "From your corrections · you made this mistake 3 times"},
        {"grammar", "lesson", 5, "Lesson exercise"},
        {"vocab", "generated", 9, "A word you lean on · new sentence"},
        {"vocab", "own", 9, "A word you lean on"},
        {"vocab", "lesson", 1, "A word you lean on"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(origin(from(row.category, row.source, row.seen)), row.expected) << row.expected.toStdString();
    // Pins the separator by its code point, U+00B7, so a lookalike dot typed into both the code
    // and the table would still fail.
    EXPECT_TRUE(origin(from("grammar", "own", 2)).contains(QChar(0x00B7)));
}

// The category matters for "choose" and "fill", where vocabulary and connectors get wording of
// their own. A type that is not known, such as "riddle", gets the same text as "fix".
TEST(ExerciseText, InstructionFollowsTypeAndCategory) {
    struct Row {
        QString category, type, expected;
    } rows[] = {
        {"vocab", "choose", "Pick the stronger word that fits."},
        {"vocab", "fill", "Type a stronger word for the blank."},
        {"connector", "choose", "Choose the connector that fits."},
        {"grammar", "choose", "Choose the correct words."},
        {"grammar", "fill", "Type the missing words."},
        {"grammar", "find", "One verb switches tense. Tap it."},
        {"clarity", "split", "This is too long for one sentence. Click the word the first sentence should end with."},
        {"grammar", "fix", "This sentence has one mistake. Correct it."},
        {"grammar", "riddle", "This sentence has one mistake. Correct it."},
    };
    for (const Row& row : rows)
        EXPECT_EQ(instruction(from(row.category, "own", 1, row.type)), row.expected) << row.type.toStdString();
}

// The result is also lower-cased, which lets a word be compared wherever it stands in a sentence.
// The apostrophe in "don't" and the hyphen in "e-mail" survive because letters surround them, a
// word of punctuation alone becomes empty, and the superscript in "x²" is not taken for
// punctuation.
TEST(ExerciseText, BareDropsPunctuationAtTheEndsOnly) {
    const std::pair<QString, QString> rows[] = {
        {"And,", "and"}, {"(and", "and"}, {"don't.", "don't"}, {"’and’", "and"},
        {"e-mail,", "e-mail"}, {"...", ""}, {"Café!", "café"}, {"x²", "x²"},
    };
    for (const auto& [word, expected] : rows) EXPECT_EQ(bare(word), expected) << word.toStdString();
}

// The position is the number of words in the first sentence. At 3, "home," loses its comma and
// gains a full stop, the "and" at index 3 is dropped and "then" is capitalised. An "and" with
// nothing after it is kept, as in "Stop. And". Commas and semicolons give way to the full stop,
// while a colon or an existing full stop stays in front of it. Positions below 1, or at or past
// the word count, leave the text as it was.
TEST(ExerciseText, SplitAtRendersTheCut) {
    const QStringList seven = words("We walked home, and then we slept");
    struct Row {
        QStringList words;
        qsizetype at;
        QString expected;
    } rows[] = {
        {seven, 3, "We walked home. Then we slept"},
        {words("We went home. Then we slept"), 0, "We went home. Then we slept"},
        {words("We went home. Then we slept"), 6, "We went home. Then we slept"},
        {words("We went home. Then we slept"), 7, "We went home. Then we slept"},
        {words("Stop, and"), 1, "Stop. And"},
        {words("We ate,; and"), 2, "We ate. And"},
        {words("Note: this matters"), 1, "Note:. This matters"},
        {words("He left. she stayed"), 2, "He left.. She stayed"},
        {words("It ended ßa"), 2, "It ended. SSa"},
        {words("a b c"), -1, "a b c"},
    };
    for (const Row& row : rows) EXPECT_EQ(splitAt(row.words, row.at), row.expected) << row.expected.toStdString();
}

// Runs of whitespace in the answer count as one space, but any other difference, even one more
// full stop at the end, means no match. In "Go and, and stay" both cuts work: at 1 the "and," is
// dropped, giving "Go. And stay", and at 2 the second "and" is dropped, giving "Go and. Stay". One
// word or none has no position to cut at.
TEST(ExerciseText, SplitIndexFindsTheFirstPositionThatRendersTheAnswer) {
    const QStringList sentence = words("We walked home, and then we slept");
    struct Row {
        QStringList words;
        QString answer;
        std::optional<qsizetype> expected;
    } rows[] = {
        {sentence, "We walked home. Then we slept", 3},
        {sentence, "We  walked home.\nThen   we\tslept ", 3},
        {sentence, "We walked. Home, and then we slept", 2},
        {sentence, "We walked home, then we slept", std::nullopt},
        {sentence, "We walked home. Then we slept.", std::nullopt},
        {sentence, "", std::nullopt},
        {words("Alone"), "Alone", std::nullopt},
        {{}, "", std::nullopt},
        {words("Go and, and stay"), "Go. And stay", 1},
        {words("Go and, and stay"), "Go and. Stay", 2},
        // Canonically equivalent forms are the same text.
        {words("We met Zoe\u0301 there"), "We met. Zoé there", 2},
    };
    for (const Row& row : rows)
        EXPECT_EQ(splitIndex(row.words, row.answer), row.expected) << row.answer.toStdString();
}

// Two positions may render the same text, so the test asks for equal renderings and an index no
// later than p, not for p itself. The loop leaves out 0 and the word count, since a cut there
// changes nothing.
TEST(ExerciseText, SplitIndexFindsWhatSplitAtRenders) {
    const QStringList sentence = words("The report was long, and it covered every team; nobody read it to the end");
    for (qsizetype p = 1; p < sentence.size(); ++p) {
        const auto found = splitIndex(sentence, splitAt(sentence, p));
        ASSERT_TRUE(found) << p;
        EXPECT_EQ(splitAt(sentence, *found), splitAt(sentence, p));
        EXPECT_LE(*found, p);
    }
}

TEST(ExerciseText, OptionMarksAndColoursOnceGraded) {
    // Before grading there is no grade or chosen answer, so the mark and colour functions must
    // cope with null pointers in this phase.
    const AnswerState open{PracticePhase::question, nullptr, nullptr, std::nullopt};
    EXPECT_FALSE(mark("went", open));
    EXPECT_EQ(optionFill("went", open), Theme::card);
    EXPECT_EQ(optionBorder("went", open), Theme::hairline);

    // The expected option gets its check even when another one was chosen, so a wrong answer shows
    // two marked options. The rest keep the look they had during the question. The last row
    // compares a composed é with an e followed by a combining accent, which must count as equal.
    struct Row {
        const char* name;
        Grade grade;
        QString chosen;
        QString option;
        std::optional<QString> mark;
        DynamicColor fill, border;
    } rows[] = {
        {"expected", grade(false, "went"), "goed", "went", QString("check"), Theme::mint.pastel, Theme::ink},
        {"wrong choice", grade(false, "went"), "goed", "goed", QString("x"), Theme::pink.pastel, Theme::ink},
        {"other", grade(false, "went"), "goed", "gone", std::nullopt, Theme::card, Theme::hairline},
        {"right choice", grade(true, "went"), "went", "went", QString("check"), Theme::mint.pastel, Theme::ink},
        {"composed alike", grade(false, "caf\u00E9"), "x", "cafe\u0301", QString("check"), Theme::mint.pastel,
         Theme::ink},
    };
    for (const Row& row : rows) {
        const AnswerState state = graded(row.grade, row.chosen);
        EXPECT_EQ(mark(row.option, state), row.mark) << row.name;
        EXPECT_EQ(optionFill(row.option, state), row.fill) << row.name;
        EXPECT_EQ(optionBorder(row.option, state), row.border) << row.name;
    }
}

TEST(ExerciseText, SplitWordsSpellTheCut) {
    const QStringList sentence = words("We walked home, and then we slept");
    // Joins the plain text of the words as they are displayed, leaving styles aside. This shows
    // one difference from splitAt: the dropped "and" stays visible here.
    const auto shown = [&](std::optional<qsizetype> cut) {
        QStringList out;
        for (qsizetype i = 0; i < sentence.size(); ++i) out.append(splitWord(sentence, i, cut, Theme::link).plain());
        return out.join(' ');
    };
    EXPECT_EQ(shown(std::nullopt), sentence.join(' '));
    // A cut before the first word or after all seven leaves the words untouched, just as in
    // splitAt.
    EXPECT_EQ(shown(0), sentence.join(' '));
    EXPECT_EQ(shown(7), sentence.join(' '));
    EXPECT_EQ(shown(3), "We walked home. and Then we slept");

    // The cut is 3, so word 2 ends the first sentence. Its comma is replaced by a full stop in a
    // run of its own, which carries the larger size and the accent colour.
    const StyledText end = splitWord(sentence, 2, 3, Theme::link);
    EXPECT_EQ(end, StyledText().add({"home"}).add({".", 22, Theme::Weight::heavy, Theme::link}));
    const StyledText connector = splitWord(sentence, 3, 3, Theme::link);
    EXPECT_EQ(connector, StyledText().add({"and", {}, {}, Theme::inkSoft, true}));
    // Another accent is passed here to show that the colour comes from the caller. Only the first
    // letter is styled, and the words after this one stay plain.
    const StyledText capital = splitWord(sentence, 4, 3, Theme::mint.strong);
    EXPECT_EQ(capital, StyledText().add({"T", 20, Theme::Weight::heavy, Theme::mint.strong}).add({"hen"}));
    EXPECT_EQ(splitWord(sentence, 5, 3, Theme::link), StyledText().add({"we"}));

    // A last "and" is the second sentence itself.
    const QStringList stop = words("Stop, and");
    EXPECT_EQ(splitWord(stop, 0, 1, Theme::link).plain(), "Stop.");
    EXPECT_EQ(splitWord(stop, 1, 1, Theme::link),
              StyledText().add({"A", 20, Theme::Weight::heavy, Theme::link}).add({"nd"}));
}

TEST(ExerciseText, SplitFillColoursHoverPickAndExpectedCut) {
    // Hovering is given as a word index, so 4 colours word 4 itself. Picks and answers below are
    // cuts, which colour the word before them.
    const AnswerState hovering{PracticePhase::question, nullptr, nullptr, qsizetype(4)};
    EXPECT_EQ(splitFill(4, std::nullopt, std::nullopt, hovering), Theme::lilac.pastel);
    EXPECT_EQ(splitFill(3, std::nullopt, std::nullopt, hovering), std::nullopt);

    // The grade and the chosen answer stay null because splitFill takes both cuts as arguments and
    // needs the state only for the phase and the hovered word.
    const AnswerState after{PracticePhase::answered, nullptr, nullptr, std::nullopt};
    // A pick of 2 colours word 1, the last word of its first sentence. When pick and answer are
    // the same cut, mint wins over pink.
    struct Row {
        const char* name;
        std::optional<qsizetype> chosen, answer;
        QList<std::optional<DynamicColor>> fills;  // words 0 to 3
    } rows[] = {
        {"wrong pick", 2, 3, {std::nullopt, Theme::pink.pastel, Theme::mint.pastel, std::nullopt}},
        {"right pick", 3, 3, {std::nullopt, std::nullopt, Theme::mint.pastel, std::nullopt}},
        {"show answer", std::nullopt, 3, {std::nullopt, std::nullopt, Theme::mint.pastel, std::nullopt}},
        {"no expected cut", 2, std::nullopt, {std::nullopt, Theme::pink.pastel, std::nullopt, std::nullopt}},
    };
    for (const Row& row : rows)
        for (qsizetype i = 0; i < row.fills.size(); ++i)
            EXPECT_EQ(splitFill(i, row.chosen, row.answer, after), row.fills[i]) << row.name << " word " << i;
}

// The chosen answer is the index of the tapped word written as text, so "0" is the first word. An
// empty choice matches no word, which leaves everything plain when the answer was only shown.
// After a wrong tap the correct word is not coloured either.
TEST(ExerciseText, FindColoursOnlyTheTappedWord) {
    struct Row {
        const char* name;
        Grade grade;
        QString chosen;
        QList<DynamicColor> fills;  // words 0 to 2
    } rows[] = {
        {"right", grade(true, "went"), "0", {Theme::mint.pastel, Theme::card, Theme::card}},
        {"wrong", grade(false, "went"), "0", {Theme::pink.pastel, Theme::card, Theme::card}},
        {"show answer", grade(false, "went"), "", {Theme::card, Theme::card, Theme::card}},
    };
    for (const Row& row : rows) {
        const AnswerState state = graded(row.grade, row.chosen);
        for (qsizetype i = 0; i < row.fills.size(); ++i)
            EXPECT_EQ(wordFill(i, state), row.fills[i]) << row.name << " word " << i;
    }
    EXPECT_EQ(wordFill(0, AnswerState{PracticePhase::question, nullptr, nullptr, std::nullopt}), Theme::card);
}

// "left" fails because a dash follows it, the dash fails because it has no letters, and "home"
// fails because nothing comes after it.
TEST(ExerciseText, CanEndSentenceNeedsAWordAfterAndLettersOnBothSides) {
    const QStringList sentence = words("We left — then home");
    const bool expected[] = {true, false, false, true, false};
    for (qsizetype i = 0; i < sentence.size(); ++i) EXPECT_EQ(canEndSentence(sentence, i), expected[i]) << i;
}
