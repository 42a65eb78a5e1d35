// The analyzer's text steps on what the user said: tidying, splitting, picking the user's
// sentences, chunking, which findings are kept, the comparison keys and the word normal form.
#include "meetings/analysis/MeetingAnalyzer.h"

#include <gtest/gtest.h>

using namespace quillmore;
using Sentence = MeetingAnalyzer::Sentence;

namespace {

// The ellipsis that marks a sentence as cut off. The sentence tests expect it at the end of a
// piece without a closing stop, and the cut-off test builds its input with it.
const QString kCutMark = QStringLiteral("\u2026");

MeetingTranscript::Line said(qint64 id, qint64 speaker, const QString& text, float confidence = 0.9f) {
    return {id, speaker, double(id), double(id) + 1, text, confidence};
}

// The defaults describe a finding that is kept if it has a usable suggestion, so a case needs to
// change only what it tests. The end is exclusive: "has" at 2 to 5 is three characters.
Issue finding(qint64 start, qint64 end, const QString& original, const QStringList& suggestions,
              const QString& kind = "grammar", const QString& category = "agreement", const QString& severity = "error") {
    Issue issue;
    issue.start = start;
    issue.end = end;
    issue.original = original;
    issue.suggestions = suggestions;
    issue.kind = kind;
    issue.category = category;
    issue.severity = severity;
    issue.source = "rules";
    return issue;
}

TEST(MeetingAnalyzerText, CleanDropsFillersStrayLettersAndRepeats) {
    // A filler goes together with the comma after it, which is why "should, uh, go go" becomes
    // "should, go". A stray letter is dropped only when a space follows, so "t-" stays, and "a"
    // and "I" are kept as real words. The capital is set after the removals: once "t" is gone,
    // "the" starts the sentence. A text of fillers alone becomes empty, without its full stop.
    const struct {
        QString in, out;
    } cases[] = {
        {"Um, so I think we should, uh, go go with the the second option",
         "So I think we should, go with the second option"},
        {"I I agree with that.", "I agree with that."},
        {"t the plan is fine", "The plan is fine"},
        {"t- the plan is fine", "T- the plan is fine"},
        {"a plan, A plan and I", "A plan, A plan and I"},
        {"Hmm.", ""},
        {"  mhm   erm  ", ""},
        {QString::fromUtf8("über alles"), QString::fromUtf8("Über alles")},
        {"9 items", "9 items"},
    };
    for (const auto& c : cases) EXPECT_EQ(MeetingAnalyzer::clean(c.in), c.out) << c.in.toStdString();
}

TEST(MeetingAnalyzerText, SplitEndsAPieceAtEachStop) {
    const struct {
        QString in;
        QStringList out;
    } cases[] = {
        {"We need to. The plan", {"We need to.", "The plan"}},
        {"Really?  Yes!\tok\u2026 then", {"Really?", "Yes!", "ok\u2026 then"}},
        {"One.\nTwo.", {"One.", "\nTwo."}},
        {"Done. ", {"Done."}},
        {"", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(MeetingAnalyzer::split(c.in), c.out) << c.in.toStdString();
}

TEST(MeetingAnalyzerText, SentencesAreTheUsersLongerPiecesWithTheCutOffMarked) {
    // Speaker 0 is the user in every case built here, and alsoYou stays unset unless a case passes
    // a list.
    const auto you = [](QList<MeetingTranscript::Line> lines, std::optional<QList<qint64>> also = std::nullopt) {
        MeetingTranscript t;
        t.lines = std::move(lines);
        t.you = 0;
        t.alsoYou = std::move(also);
        return t;
    };
    const struct {
        const char* name;
        MeetingTranscript transcript;
        QList<Sentence> sentences;
        qint64 unclear;
    } cases[] = {
        {"a cut-off line is tidied and marked",
         you({said(4, 0, "Um, so I think we should, uh, go go with the the second option")}),
         {{4, "So I think we should, go with the second option" + kCutMark}},
         0},
        {"three words or fewer are neither checked nor counted", you({said(0, 0, "Yes, I agree. Hmm.")}), {}, 0},
        {"both pieces short", you({said(0, 0, "We need to. The plan")}), {}, 0},
        {"confidence below 0.35 counts as unclear",
         you({said(0, 0, "We can ship it soon. They will like it a lot.", 0.3f)}),
         {},
         2},
        {"confidence exactly 0.35 is checked",
         you({said(0, 0, "We can ship it soon. They will like it a lot.", 0.35f)}),
         {{0, "We can ship it soon."}, {0, "They will like it a lot."}},
         0},
        {"another speaker is never checked",
         you({said(0, 1, "We can ship it soon."), said(1, 0, "We can ship it soon.")}),
         {{1, "We can ship it soon."}},
         0},
        {"a voice in alsoYou is the user", you({said(0, 7, "We can ship it soon!")}, QList<qint64>{7}),
         {{0, "We can ship it soon!"}}, 0},
        {"a closing ellipsis stays", you({said(0, 0, "And then we could" + kCutMark)}), {{0, "And then we could" + kCutMark}}, 0},
    };
    for (const auto& c : cases) {
        const auto found = MeetingAnalyzer::sentences(c.transcript);
        EXPECT_EQ(found.sentences, c.sentences) << c.name;
        EXPECT_EQ(found.unclear, c.unclear) << c.name;
    }
    // Here nobody is marked as the user, so the line is neither checked nor counted as unclear,
    // although 0.1 is below the limit.
    MeetingTranscript nobody;
    nobody.lines = {said(0, 0, "We can ship it soon.", 0.1f)};
    EXPECT_TRUE(MeetingAnalyzer::sentences(nobody).sentences.isEmpty());
    EXPECT_EQ(MeetingAnalyzer::sentences(nobody).unclear, 0);
}

TEST(MeetingAnalyzerText, ChunksJoinSentencesUpToTheLimit) {
    const auto of = [](QList<int> lengths) {
        QList<Sentence> out;
        // Sentence i repeats its own letter, a for the first and b for the second, so a part that
        // holds the wrong sentence shows up in the comparison.
        for (qsizetype i = 0; i < lengths.size(); ++i) out.append({i, QString(lengths[i], QChar(char16_t(u'a' + i)))});
        return out;
    };
    using Part = MeetingAnalyzer::Chunk::Part;
    // Sentences are joined by one character: 200 + 1 + 100 = 301 fits into 350, but 301 + 1 + 60 =
    // 362 does not, so the third starts a new chunk.
    const auto chunks = MeetingAnalyzer::chunks(of({200, 100, 60}), 350);
    ASSERT_EQ(chunks.size(), 2);
    EXPECT_EQ(chunks[0].text.size(), 301);
    // A part holds the line id, the sentence, its start in the chunk and its length. The second
    // starts at 201, after the 200 characters and the separator. The start counts from 0 again in
    // each chunk, so a position in the chunk text can be traced back to its sentence.
    EXPECT_EQ(chunks[0].parts, (QList<Part>{{0, QString(200, 'a'), 0, 200}, {1, QString(100, 'b'), 201, 100}}));
    EXPECT_EQ(chunks[1].parts, (QList<Part>{{2, QString(60, 'c'), 0, 60}}));
    // A sentence longer than the limit is kept whole in its own chunk, and even a limit of 0 gives
    // one sentence per chunk. The limit itself still fits: 10 + 1 + 10 + 1 + 10 = 32.
    EXPECT_EQ(MeetingAnalyzer::chunks(of({500}), 350).size(), 1);
    EXPECT_EQ(MeetingAnalyzer::chunks(of({10, 10, 10}), 0).size(), 3);
    EXPECT_EQ(MeetingAnalyzer::chunks(of({10, 10, 10}), 32).size(), 1);
    EXPECT_TRUE(MeetingAnalyzer::chunks({}, 350).isEmpty());
}

TEST(MeetingAnalyzerText, KeepTakesOnlyFindingsALearnerCanActOn) {
    const struct {
        const char* name;
        Issue issue;
        bool kept;
    } cases[] = {
        {"a grammar fix", finding(2, 5, "has", {"have"}), true},
        {"no suggestion", finding(2, 5, "has", {}), false},
        {"an empty first suggestion", finding(2, 5, "has", {"", "have"}), false},
        {"kind spelling", finding(2, 5, "hsa", {"has"}, "spelling", "word_choice"), false},
        {"kind style", finding(2, 5, "has", {"have"}, "style", "word_choice"), false},
        {"category comma", finding(2, 5, "has", {"have"}, "grammar", "comma"), false},
        {"category register", finding(2, 5, "has", {"have"}, "grammar", "register"), false},
        {"severity question", finding(2, 5, "has", {"have"}, "grammar", "agreement", "question"), false},
        {"a spoken form written out", finding(0, 5, "gonna", {"going to"}), false},
        {"only capitals and punctuation", finding(0, 7, "i think", {"I think."}), false},
    };
    for (const auto& c : cases) EXPECT_EQ(MeetingAnalyzer::keep(c.issue), c.kept) << c.name;
}

TEST(MeetingAnalyzerText, ComparisonsIgnoreCasePunctuationAndSpokenForms) {
    EXPECT_FALSE(MeetingAnalyzer::differs("I'm gonna go.", "im going to go"));
    EXPECT_FALSE(MeetingAnalyzer::differs("ok, yeah", "Okay; yes"));
    EXPECT_FALSE(MeetingAnalyzer::differs("re-do", "redo"));
    EXPECT_TRUE(MeetingAnalyzer::differs("I went", "I gone"));

    // Unlike the comparison above, this form keeps the apostrophe. The space at each end lets a
    // search for a padded phrase match whole words only. Without any words just the two end spaces
    // remain. Combining accents and signs such as ½ belong to the word.
    EXPECT_EQ(MeetingAnalyzer::norm("It's... fine!"), " it's fine ");
    EXPECT_EQ(MeetingAnalyzer::norm("Hello, World!"), " hello world ");
    EXPECT_EQ(MeetingAnalyzer::norm("?!"), "  ");
    EXPECT_EQ(MeetingAnalyzer::norm(QString::fromUtf8("Cafe\u0301 3½")), QString::fromUtf8(" cafe\u0301 3½ "));

    // The second text may have exactly one word more, at its start or its end. Two more words, a
    // changed word or no change at all give false.
    const struct {
        QString a, b;
        bool onlyOne;
    } words[] = {
        {"I go there", "I go there now", true},
        {"I go there", "Now I go there", true},
        {"I go there", "I go there right now", false},
        {"I go there", "I went there", false},
        {"we gonna win", "so we gonna win", true},
        {"we gonna win", "we are going to win", false},
        {"I go there", "I go there", false},
    };
    for (const auto& c : words)
        EXPECT_EQ(MeetingAnalyzer::onlyAddsAWord(c.a, c.b), c.onlyOne) << c.a.toStdString() << " / " << c.b.toStdString();
}

TEST(MeetingAnalyzerText, CompletingACutOffSentenceIsNoMistake) {
    // The words take up 0 to 13 and the mark stands at 13, so a finding from 3 to 13 reaches right
    // up to the cut.
    const QString cut = "So we need to" + kCutMark;
    // A fix only completes the sentence if the sentence ends in the mark, the finding reaches it
    // and the suggestion repeats the original words before adding more. With a full stop in place
    // of the mark, the same fix counts as a real correction.
    const struct {
        const char* name;
        QString sentence;
        Issue issue;
        bool completes;
    } cases[] = {
        {"the fix only continues the cut-off words", cut, finding(3, 13, "we need to", {"we need to talk"}), true},
        {"the fix changes a word", cut, finding(3, 13, "we need to", {"we must talk"}), false},
        {"the finding stops short of the end", cut, finding(3, 10, "we need", {"we need it"}), false},
        {"the sentence was closed", "So we need to.", finding(3, 13, "we need to", {"we need to talk"}), false},
        {"no suggestion", cut, finding(3, 13, "we need to", {}), false},
    };
    for (const auto& c : cases) EXPECT_EQ(MeetingAnalyzer::completesCutOff(c.issue, c.sentence), c.completes) << c.name;
}

TEST(MeetingAnalyzerText, SampleSpreadsNinetyOverTheMeeting) {
    QList<Sentence> many;
    for (int i = 0; i < 120; ++i) many.append({i, QString::number(i)});
    const auto kept = MeetingAnalyzer::sample(many, 90);
    ASSERT_EQ(kept.size(), 90);
    // Pick i is sentence i * 120 / 90, rounded down, so every fourth is skipped: pick 3 is
    // sentence 4 and pick 6 is sentence 8. The last, pick 89, gives 118, so the sample reaches the
    // end of the meeting instead of stopping at the first 90.
    EXPECT_EQ(kept.mid(0, 7), (QList<Sentence>{{0, "0"}, {1, "1"}, {2, "2"}, {4, "4"}, {5, "5"}, {6, "6"}, {8, "8"}}));
    EXPECT_EQ(kept.last().line, 118);
    // A list of exactly the limit loses nothing.
    EXPECT_EQ(MeetingAnalyzer::sample(many.mid(0, 90), 90).size(), 90);
}

}  // namespace
