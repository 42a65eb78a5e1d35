// The word diff of an answer and its stronger version, and the two styled forms of an answer:
// dotted issue spans and the diff's struck and bold words.
#include "chat/ChatText.h"
#include "chat/WordDiff.h"

#include "support/ChatFixtures.h"

#include <gtest/gtest.h>

using namespace quillmore;
using namespace quillmore::testing;
using WordDiff::Op;
using WordDiff::Piece;

TEST(WordDiff, PiecesOfAnAnswerAgainstItsStrongerVersion) {
    struct Row {
        const char* from;
        const char* to;
        QList<Piece> pieces;
    };
    // Neighbouring words with the same mark join into one piece, and where words are replaced the
    // new ones come before the old: "goed to" against "went" gives "went" added, then "goed to"
    // removed. A word that differs just in case or in a comma or full stop shows its new form
    // alone, so "know, Home" against "know home" has no removed piece. An apostrophe does count:
    // "dont" and "don't" both appear.
    const Row rows[] = {
        {"He have a car", "He has a car", {{"He", Op::same}, {"has", Op::added}, {"have", Op::removed}, {"a car", Op::same}}},
        {"I goed to home yesterday",
         "I went home yesterday.",
         {{"I", Op::same}, {"went", Op::added}, {"goed to", Op::removed}, {"home", Op::same}, {"yesterday.", Op::added}}},
        {"I am agree with you", "I agree with you", {{"I", Op::same}, {"am", Op::removed}, {"agree with you", Op::same}}},
        {"", "All new words", {{"All new words", Op::added}}},
        {"All old words", " \n", {{"All old words", Op::removed}}},
        {"", "", {}},
        {"  Go\n\nhome \t now ", "Go home now", {{"Go home now", Op::same}}},
        {"I don't know, Home", "i don't know home", {{"i", Op::added}, {"don't", Op::same}, {"know home", Op::added}}},
        {"don't", "dont", {{"dont", Op::added}, {"don't", Op::removed}}},
    };
    for (const Row& row : rows) EXPECT_EQ(WordDiff::pieces(row.from, row.to), row.pieces) << row.from;
}

TEST(WordDiff, WordsSplitAtEveryKindOfWhiteSpace) {
    EXPECT_EQ(WordDiff::words(QString::fromUtf8("a\u00A0b\u2003c\u3000d\re\tf")),
              (QStringList{"a", "b", "c", "d", "e", "f"}));
    EXPECT_TRUE(WordDiff::words(" \n ").isEmpty());
}

namespace {

// The runs of styled text as text, marked: [dotted colour: …], ~struck~, *bold*.
QStringList shape(const StyledText& text) {
    QStringList out;
    for (const TextRun& run : text.runs) {
        QString piece = run.text;
        // The marks nest in a fixed order, struck innermost and dotted outermost, so a run that is
        // both struck and bold reads *~word~*.
        if (run.struck) piece = "~" + piece + "~";
        if (run.weight == Theme::Weight::bold) piece = "*" + piece + "*";
        if (run.dotted) {
            const Hue hues[] = {Theme::pink, Theme::blue, Theme::lilac, Theme::amber};
            const char* names[] = {"pink", "blue", "lilac", "amber"};
            // A dotted run in none of the four colours keeps its text without a mark, so a row
            // that expects a mark fails.
            for (int i = 0; i < 4; ++i)
                if (hues[i].strong == *run.dotted) piece = QString("[%1:%2]").arg(names[i], piece);
        }
        out.append(piece);
    }
    return out;
}

Issue span(qint64 start, qint64 end, const QString& kind = "grammar") { return chatIssue(start, end, "x", "y", kind); }

}  // namespace

TEST(ChatText, BeadsMarkEachUsableSpanOnceInTextOrder) {
    const QString text = "0123456789abcdef";
    struct Row {
        const char* name;
        QList<Issue> issues;
        QStringList runs;
    };
    // A span's end is exclusive. Spans are taken by start, and one that begins before the last
    // kept span ends is dropped whole: after (0, 5), the span (3, 8) goes and the plain text
    // resumes at 5. With equal starts the one listed first wins, whatever its length. A span past
    // the 16 characters is dropped, not shortened. "Grammar" with a capital gets amber, not the
    // pink of "grammar".
    const Row rows[] = {
        {"no issues", {}, {"0123456789abcdef"}},
        {"out of order", {span(10, 14), span(0, 3)}, {"[pink:012]", "3456789", "[pink:abcd]", "ef"}},
        {"overlap", {span(0, 5), span(3, 8)}, {"[pink:01234]", "56789abcdef"}},
        {"equal starts, longer first", {span(2, 6), span(2, 4)}, {"01", "[pink:2345]", "6789abcdef"}},
        {"equal starts, shorter first", {span(2, 4), span(2, 6)}, {"01", "[pink:23]", "456789abcdef"}},
        {"touching", {span(0, 3), span(3, 6)}, {"[pink:012]", "[pink:345]", "6789abcdef"}},
        {"to the end", {span(12, 16)}, {"0123456789ab", "[pink:cdef]"}},
        {"past the end", {span(12, 17)}, {"0123456789abcdef"}},
        {"empty", {span(4, 4)}, {"0123456789abcdef"}},
        {"reversed", {span(6, 4)}, {"0123456789abcdef"}},
        {"kinds", {span(0, 1, "Grammar"), span(1, 2, "logic"), span(2, 3, "style"), span(3, 4, "spelling")},
         {"[amber:0]", "[lilac:1]", "[blue:2]", "[pink:3]", "456789abcdef"}},
    };
    for (const Row& row : rows) EXPECT_EQ(shape(ChatText::beads(text, row.issues)), row.runs) << row.name;
}

TEST(ChatText, BeadsCountUtf16UnitsAndSkipASpanThatCutsAPair) {
    // The emoji is one character but two UTF-16 units, so "has" starts at 5 and ends before 8. A
    // span from 1 would begin between the two halves.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString text = emoji + " I has";
    EXPECT_EQ(shape(ChatText::beads(text, {span(5, 8)})), (QStringList{emoji + " I ", "[pink:has]"}));
    EXPECT_EQ(shape(ChatText::beads(text, {span(1, 4)})), (QStringList{text}));
    EXPECT_EQ(shape(ChatText::beads(text, {span(-1, 2)})), (QStringList{text}));
}

TEST(ChatText, TheDiffStrikesDroppedWordsInPinkAndBoldsNewOnesInMint) {
    const StyledText diff = ChatText::diff("I goes  home", "I go home");
    // Each separator is a run of its own, which puts the added word at index 2 and the dropped one
    // at index 4 for the colour checks below.
    EXPECT_EQ(shape(diff), (QStringList{"I", " ", "*go*", " ", "~goes~", " ", "home"}));
    EXPECT_EQ(diff.plain(), "I go goes home");
    EXPECT_EQ(diff.runs[2].color, Theme::mint.strong);
    EXPECT_EQ(diff.runs[4].color, Theme::pink.strong);
    for (int i : {1, 3, 5}) EXPECT_EQ(diff.runs[i], TextRun{" "}) << "separators stay plain";
    EXPECT_EQ(shape(ChatText::diff("Same  words\n", "Same words")), (QStringList{"Same words"}));
    EXPECT_TRUE(ChatText::diff(" ", "\t").runs.isEmpty());
}
