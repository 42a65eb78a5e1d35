// How a field's text is cut into chunks for the model, which chunks are worth a model check,
// the English-only filter and the two orders of chunks and issues.
#include "checking/CheckScope.h"
#include "fields/Chunks.h"
#include "support/CheckingFakes.h"

#include <gtest/gtest.h>

namespace quillmore {
namespace {

using testing::FakeLanguageGate;
using testing::issueAt;

// A sentence of exactly `length` units: a capital, small letters, ". ".
QString sentence(qint64 length) { return "A" + QString("a").repeated(length - 3) + ". "; }

TEST(Chunks, ParagraphsAndLongParagraphsCutAtSentences) {
    struct Case {
        const char* name;
        QString text;
        QList<TextRange> ranges;
    };
    // The trailing space counts too: 600 times two units is exactly 1,200, the longest paragraph
    // that still passes as one chunk.
    const QString para1200 = QString("w ").repeated(600);
    // trimmed() drops the last sentence's final space, leaving 400 units, and the "x" makes it
    // 401. The total is 400 + 400 + 401 = 1,201, one over the limit. Joining two of the sentences
    // would give at least 800 units, past 700, so the three stay apart.
    const QString para1201 = sentence(400) + sentence(400) + sentence(401).trimmed() + "x";
    const Case cases[] = {
        {"one short paragraph", "Hello there.", {{0, 12}}},
        {"a blank paragraph yields nothing", "One.\n  \t \nTwo.", {{0, 4}, {10, 4}}},
        {"CR LF is one break", "One.\r\nTwo.", {{0, 4}, {6, 4}}},
        {"a paragraph of 1,200 units is one chunk", para1200, {{0, 1200}}},
        {"1,201 units: sentence chunks closing before 700", para1201, {{0, 400}, {400, 400}, {800, 401}}},
        {"one sentence over 1,200 units is one chunk", QString("word ").repeated(250) + ".", {{0, 1251}}},
        {"empty", "", {}},
    };
    for (const Case& c : cases) {
        QList<TextRange> ranges;
        for (const Chunk& chunk : Chunks::of(c.text)) {
            ranges << chunk.range;
            // A chunk's text is the untrimmed slice at its range, so an offset found inside a
            // chunk turns into a field offset by adding range.location.
            EXPECT_EQ(chunk.text, c.text.mid(chunk.range.location, chunk.range.length)) << c.name;
        }
        EXPECT_EQ(ranges, c.ranges) << c.name;
    }
}

TEST(Chunks, OneLongSentenceStandsAlone) {
    // At 1,500 units the paragraph has to be cut. The middle sentence is over 700 by itself but is
    // not split, and neither neighbour joins it, since 300 + 900 is well past 700.
    const QString text = sentence(300) + sentence(900) + sentence(300);
    QList<qint64> lengths;
    for (const Chunk& chunk : Chunks::of(text)) lengths << chunk.range.length;
    EXPECT_EQ(lengths, (QList<qint64>{300, 900, 300}));
}

TEST(Chunks, TheCaretsChunksComeFirst) {
    const auto order = [](QList<TextRange> ranges, qint64 caret) {
        QList<Chunk> chunks;
        // The chunks carry empty text, so the expected orders follow from the ranges and the caret
        // alone.
        for (TextRange r : ranges) chunks << Chunk{r, QString()};
        Chunks::sortForCaret(chunks, caret);
        QList<TextRange> out;
        for (const Chunk& c : chunks) out << c.range;
        return out;
    };
    EXPECT_EQ(order({{0, 100}, {120, 200}, {400, 50}}, 130), (QList<TextRange>{{120, 200}, {0, 100}, {400, 50}}));
    // The end of a range counts as holding the caret: 120 is both the end of {0, 120} and the
    // start of {120, 200}. The tie goes to the chunk that starts earlier, although it was passed
    // in second.
    EXPECT_EQ(order({{120, 200}, {0, 120}}, 120), (QList<TextRange>{{0, 120}, {120, 200}})) << "both hold the caret";
}

TEST(CheckScope, WorthChecking) {
    FakeLanguageGate gate;
    // Verdicts are keyed by the text itself, so this string must match the one in the cases below
    // letter for letter. "The quick brownish" gets no entry and stands for the unsure answer.
    gate.verdicts.insert("Bonjour mes amis, comment allez-vous", {LanguageGate::Kind::other, "fr", 0.9});
    struct Case {
        const char* name;
        QString text;
        bool englishOnly;
        bool worth;
    };
    const Case cases[] = {
        {"a greeting of seven letters", "Hi there", false, false},
        {"two long words", "Extraordinary circumstances", false, false},
        {"three words, 19 letters", "The quick brownish", false, true},
        {"words between line breaks are one word", "The\nquick\nbrownish", false, false},
        {"another language with English only", "Bonjour mes amis, comment allez-vous", true, false},
        {"the same without English only", "Bonjour mes amis, comment allez-vous", false, true},
        {"unsure passes", "The quick brownish", true, true},
    };
    for (const Case& c : cases) EXPECT_EQ(CheckScope::worthChecking(c.text, c.englishOnly, gate), c.worth) << c.name;
    // The English-only cases in the loop can raise this count, so it is set back to zero before
    // the one call it has to judge.
    gate.asked = 0;
    CheckScope::worthChecking("Bonjour mes amis, comment allez-vous", false, gate);
    EXPECT_EQ(gate.asked, 0) << "English only off never asks the gate";
}

TEST(CheckScope, EnglishOnlyDropsForeignChunksAndOtherScriptsSpelling) {
    FakeLanguageGate gate;
    const QString french = "Je suis allé au marché ce matin.";
    const QString text = "I recieve the letter with привет and Straße and naïve.\n" + french;
    gate.verdicts.insert(french, {LanguageGate::Kind::other, "fr", 0.9});
    const Issue recieve = issueAt(text, "recieve");
    const Issue cyrillic = issueAt(text, "привет");
    // Same word and range as the spelling issue above, but a different category: the script filter
    // drops spelling issues and leaves grammar alone.
    const Issue cyrillicGrammar = issueAt(text, "привет", "grammar", {}, "agreement");
    const Issue sharpS = issueAt(text, "Straße");
    const Issue diaeresis = issueAt(text, "naïve");
    // The word is in Latin letters, so it can only be dropped because the gate calls its whole
    // chunk French.
    const Issue inFrench = issueAt(text, "marché");
    Issue atForeignEnd = inFrench;
    // An empty range at the very end of the text touches the French chunk's end without lying
    // inside it. It is kept, so the chunk's end is exclusive here.
    atForeignEnd.start = text.size();
    atForeignEnd.end = text.size();
    atForeignEnd.original = "";
    const QList<Issue> all{recieve, cyrillic, cyrillicGrammar, sharpS, diaeresis, inFrench, atForeignEnd};
    EXPECT_EQ(CheckScope::englishOnly(all, text, true, gate),
              (QList<Issue>{recieve, cyrillicGrammar, sharpS, diaeresis, atForeignEnd}));
    // With the filter off the list comes back whole and in the same order, the French chunk's
    // issue included.
    EXPECT_EQ(CheckScope::englishOnly(all, text, false, gate), all);
}

TEST(CheckScope, IssuesByStartThenEnd) {
    Issue a, b, c;
    // a and c share start 5, so their ends decide: 7 goes before 9. Sorting by start alone could
    // leave a ahead of c, as they were inserted.
    a.start = 5, a.end = 9;
    b.start = 2, b.end = 4;
    c.start = 5, c.end = 7;
    QList<Issue> issues{a, b, c};
    CheckScope::sortIssues(issues);
    EXPECT_EQ(issues, (QList<Issue>{b, c, a}));
}

}  // namespace
}  // namespace quillmore
