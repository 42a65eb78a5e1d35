// The vocabulary counter over a fake engine and a manual clock: baselines, growth above the
// marks, large insertions, clearing, long sentences, the English-only gate, stopping, moving
// between fields; the coordinator feeding it (never from a password field); and the engine
// client's reading of the replies.
#include "vocabulary/VocabCounter.h"

#include "support/CheckingFakes.h"
#include "support/ScriptedEngine.h"

#include <gtest/gtest.h>

using namespace quillmore;
using namespace quillmore::testing;

namespace {

using Counts = QHash<QString, qint64>;
using Count = FakeCheckingEngine::Count;

// Both fields share their first part and differ in the path, so telling them apart takes the whole
// element.
const AccessibleElement kFieldA{":1.7", "/a"};
const AccessibleElement kFieldB{":1.7", "/b"};
const QString kApp = "org.example.Writer";

// A reply holds totals for the whole text and not what was added. The counter works out the growth
// by comparing them with its marks.
VocabScan result(Counts counts, qint64 words, QStringList longSentences = {}) {
    return {std::move(counts), words, std::move(longSentences)};
}

// Joined by single spaces, so n words take 5n - 1 units; the lengths matter where a test must stay
// within the 250 units of a typed jump.
QString words(int n) {
    QStringList out;
    for (int i = 0; i < n; ++i) out << "word";
    return out.join(' ');
}

// A sentence of 30 words: long by the engine's rule.
QString longSentence(const QString& opening) { return opening + ' ' + words(26) + '.'; }

// The counter is built from the settings, engine, clock and gate, so it is declared last: they
// exist before it and outlive it. The settings in turn need the directory.
class VocabCounterTest : public ::testing::Test {
protected:
    // With the English-only setting off, texts reach the engine unchanged and the gate's verdicts
    // play no part; a test of the gate turns it on.
    VocabCounterTest() : settings(dir.filePath("settings.json")), counter(engine, settings, time, gate) {
        settings.setEnglishOnly(false);
    }

    // A field comes into view holding `text`; its baseline scan is answered with `baseline`.
    void arrive(const QString& text, const VocabScan& baseline, const AccessibleElement& element = kFieldA) {
        // A new field is scanned at once, without a pause, so the newest scan is the baseline to
        // answer. If the counter already has a field, a final scan for that one comes before it.
        counter.observe(text, element, kApp);
        engine.answerScan(engine.scans.size() - 1, baseline);
    }
    // The learner types until the field holds `text`, then pauses.
    void typeAndPause(const QString& text) {
        // The clock moves by exactly the quiet time, which is just enough for the scan to go out.
        // The change must be 250 units or less, or it is taken for a paste and scanned at once.
        counter.observe(text, kFieldA, kApp);
        time.advance(VocabCounter::kQuiet.count());
    }
    // Answers the newest scan; nullopt plays a scan that failed.
    void answerLast(const std::optional<VocabScan>& reply) { engine.answerScan(engine.scans.size() - 1, reply); }

    QTemporaryDir dir;
    Settings settings;
    ManualTime time;
    FakeCheckingEngine engine;
    FakeLanguageGate gate;
    VocabCounter counter;
};

}  // namespace

TEST_F(VocabCounterTest, AFieldWithTextIsScannedOnceAndOnlySetsTheMarks) {
    const QString text = words(500);
    // The first sight of a field sends a scan without waiting, marked as not final because the
    // field is still in use.
    counter.observe(text, kFieldA, kApp);
    ASSERT_EQ(engine.scans.size(), 1);
    EXPECT_EQ(engine.scans[0].text, text);
    EXPECT_FALSE(engine.scans[0].final);
    answerLast(result({{"very", 4}}, 500, {longSentence("It was")}));
    time.advance(10'000);
    EXPECT_EQ(engine.scans.size(), 1) << "nothing more while nothing changes";
    EXPECT_TRUE(engine.counts.isEmpty());
    EXPECT_TRUE(engine.longs.isEmpty()) << "a long sentence already there is never reported";
}

TEST_F(VocabCounterTest, GrowthAboveTheMarksIsSentAfterAPause) {
    // The marks are now very 2, really 1 and 5 words.
    arrive("It was very very long.", result({{"very", 2}, {"really", 1}}, 5));
    counter.observe("It was very very long. It is", kFieldA, kApp);
    // One second into the wait the text changes again, so the scan moves from 1500 ms to 2500 ms
    // after the first change.
    time.advance(1000);
    counter.observe("It was very very long. It is very very very nice.", kFieldA, kApp);
    time.advance(1499);
    EXPECT_EQ(engine.scans.size(), 1) << "each change pushes the scan back";
    time.advance(1);
    ASSERT_EQ(engine.scans.size(), 2);
    answerLast(result({{"very", 5}, {"really", 1}}, 10));
    // The second number is the growth in words, 10 - 5 = 5.
    EXPECT_EQ(engine.counts, (QList<Count>{{{{"very", 3}}, 5}})) << "2 -> 5 sends 3; a count at its mark sends nothing";

    // Deleting the sentence and typing it again adds nothing until the counts pass their marks.
    typeAndPause("It was very very long.");
    // Lower totals don't lower the marks: they stay at 5 for "very" and 10 for the words. That is
    // why typing the same sentence again sends nothing.
    answerLast(result({{"very", 2}, {"really", 1}}, 5));
    typeAndPause("It was very very long. It is very very very nice.");
    answerLast(result({{"very", 5}, {"really", 1}}, 10));
    EXPECT_EQ(engine.counts.size(), 1);
    typeAndPause("It was very very long. It is very very very nice. Just.");
    // "just" has no mark yet and counts from 0, and the words grow from 10 to 11.
    answerLast(result({{"very", 5}, {"really", 1}, {"just", 1}}, 11));
    EXPECT_EQ(engine.counts.last(), (Count{{{"just", 1}}, 1})) << "a new group counts in full";
}

TEST_F(VocabCounterTest, AJumpOf250UnitsIsTyping) {
    const QString start = "Hello there.";
    arrive(start, result({}, 2));
    // The text grows from 12 to 262 units. A jump of exactly 250 is still typing, so no scan goes
    // out yet.
    counter.observe(start + QString(250, 'x'), kFieldA, kApp);
    EXPECT_EQ(engine.scans.size(), 1) << "typed: it waits for the pause";
    time.advance(VocabCounter::kQuiet.count());
    ASSERT_EQ(engine.scans.size(), 2);
    answerLast(result({}, 3));
    // No group grew, but the word growth of 3 - 2 = 1 is sent all the same, with an empty set of
    // groups.
    EXPECT_EQ(engine.counts, (QList<Count>{{{}, 1}}));
}

TEST_F(VocabCounterTest, AJumpOf251UnitsStartsANewBaseline) {
    const QString start = "Hello there.";
    arrive(start, result({}, 2));
    const QString pasted = start + QString(251, 'x');
    // One unit more and both scans go out at once, with no move of the clock: the old text is
    // finished and the new one becomes a baseline.
    counter.observe(pasted, kFieldA, kApp);
    ASSERT_EQ(engine.scans.size(), 3) << "a final scan of the text before and a scan of the new one";
    EXPECT_EQ(engine.scans[1].text, start);
    EXPECT_TRUE(engine.scans[1].final);
    EXPECT_EQ(engine.scans[2].text, pasted);
    EXPECT_FALSE(engine.scans[2].final);
    // The final scan finds the totals at their marks, so it sends nothing either.
    engine.answerScan(1, result({}, 2));
    engine.answerScan(2, result({{"very", 9}}, 60));
    EXPECT_TRUE(engine.counts.isEmpty()) << "the pasted block is a baseline";
    // Typing goes on from the pasted block's marks: very 10 - 9 = 1, words 61 - 60 = 1.
    typeAndPause(pasted + " very");
    answerLast(result({{"very", 10}}, 61));
    EXPECT_EQ(engine.counts, (QList<Count>{{{{"very", 1}}, 1}}));
}

TEST_F(VocabCounterTest, ClearingAFieldCountsWhatIsTypedAfterInFull) {
    const QString sentence = longSentence("We walked");
    // The sentence is part of the baseline, so it counts as seen and isn't reported now.
    arrive(sentence, result({{"very", 1}}, 30, {sentence}));
    // Text made of white space alone counts as cleared. The marks and the seen sentences are
    // forgotten, but the old text still gets its final scan.
    counter.observe(" \n\t", kFieldA, kApp);
    ASSERT_EQ(engine.scans.size(), 2) << "a final scan of the text as it was, none of the blank text";
    EXPECT_EQ(engine.scans[1].text, sentence);
    EXPECT_TRUE(engine.scans[1].final);
    answerLast(result({{"very", 1}}, 30, {sentence}));
    time.advance(10'000);
    EXPECT_EQ(engine.scans.size(), 2);

    // At 140 units the sentence is short enough to count as typed. The marks start from nothing
    // after the clearing, so all 30 words of the reply are sent and not the difference from the
    // old baseline.
    typeAndPause(sentence);
    answerLast(result({{"very", 1}}, 30, {sentence}));
    EXPECT_EQ(engine.counts, (QList<Count>{{{{"very", 1}}, 30}}));
    EXPECT_EQ(engine.longs, (QList<FakeCheckingEngine::Long>{{{sentence}, kApp}}))
        << "a long sentence seen before the clearing is reported again";
}

TEST_F(VocabCounterTest, ALongSentenceIsReportedOnceByItsFirstSixWords) {
    arrive("Hi.", result({}, 1));
    // Sentences are compared by their first six words, in lower case and with each run of white
    // space as one space. This one and the next both give "we walked home and then word", though
    // their endings differ; the third starts with "they" and is new.
    const QString first = longSentence("We   walked home AND then");
    const QString same = longSentence("we walked\thome and then") + " more";
    const QString other = longSentence("They walked home and then");
    typeAndPause("Hi. " + first);
    answerLast(result({}, 31, {first}));
    // Typed a sentence at a time: a jump of 251 units would be a paste.
    counter.observe("Hi. " + first + ' ' + first, kFieldA, kApp);
    // Each step adds about 160 units, below the limit of 250; two sentences in one step would be
    // over 300 and start a new baseline. Neither step waits for the pause, so the three changes
    // share one scan.
    counter.observe("Hi. " + first + ' ' + first + ' ' + same, kFieldA, kApp);
    typeAndPause("Hi. " + first + ' ' + first + ' ' + same + ' ' + other);
    ASSERT_EQ(engine.scans.size(), 3) << "one scan after the pause";
    answerLast(result({}, 92, {first, first, same, other}));
    // Two reports, one for each scan that held a new sentence. In the second scan the repeats are
    // dropped and only the other sentence is left.
    EXPECT_EQ(engine.longs, (QList<FakeCheckingEngine::Long>{{{first}, kApp}, {{other}, kApp}}));
    // Leading space is ignored and the seventh word, "went", is cut off.
    EXPECT_EQ(VocabCounter::longKey("  We WALKED home and then we went "), "we walked home and then we");
}

TEST_F(VocabCounterTest, ParagraphsInAnotherLanguageAreLeftOutWhenEnglishOnly) {
    settings.setEnglishOnly(true);
    // The gate is asked about each line by itself. "ok" has no verdict here and is kept: only a
    // chunk judged to be in another language is left out.
    gate.verdicts.insert("Das ist sehr gut.", {LanguageGate::Kind::other, "de", 0.9});
    gate.verdicts.insert("It is very good.", {LanguageGate::Kind::english, "", 0.9});
    counter.observe("Das ist sehr gut.\n\nIt is very good.\nok", kFieldA, kApp);
    // The kept chunks are joined with a blank line, so the single line break before "ok" becomes
    // two.
    EXPECT_EQ(engine.scans.last().text, "It is very good.\n\nok") << "English and unsure chunks remain";
    counter.observe("Das ist sehr gut.", kFieldB, kApp);
    EXPECT_EQ(engine.scans.last().text, "") << "sent even with nothing left";
    // The counter isn't told of the change. It reads the setting when it prepares a scan, so the
    // next one already holds the whole text.
    settings.setEnglishOnly(false);
    counter.observe("Das ist sehr gut.", kFieldA, kApp);
    EXPECT_EQ(engine.scans.last().text, "Das ist sehr gut.");
}

TEST_F(VocabCounterTest, StoppingDropsTheFieldAndTheResultOnItsWay) {
    arrive("It was very long.", result({{"very", 1}}, 4));
    typeAndPause("It was very long. Very very.");
    // The scan from the pause is still unanswered here. Stopping drops the field without a final
    // scan, and the late reply finds nothing to update.
    counter.stop();
    answerLast(result({{"very", 3}}, 6));
    EXPECT_TRUE(engine.counts.isEmpty()) << "a result for a stopped field is ignored";
    time.advance(10'000);

    counter.observe("It was very long. Very very. Very.", kFieldA, kApp);
    // The three scans are the first baseline, the one after the pause and this one. The counter
    // has no memory of the field, so "very" at 4 is a starting mark and not growth.
    ASSERT_EQ(engine.scans.size(), 3) << "the same field afresh: scanned at once";
    answerLast(result({{"very", 4}}, 7));
    EXPECT_TRUE(engine.counts.isEmpty()) << "as a new baseline";
}

TEST_F(VocabCounterTest, MovingToAnotherFieldFinishesTheFirst) {
    arrive("Very.", result({{"very", 1}}, 1), kFieldA);
    // Starts a quiet wait that never runs out, because the move on the next line replaces the
    // pending scan with a final one.
    counter.observe("Very. Very very.", kFieldA, kApp);
    counter.observe("Hello.", kFieldB, kApp);
    ASSERT_EQ(engine.scans.size(), 3);
    EXPECT_EQ(engine.scans[1].text, "Very. Very very.");
    EXPECT_TRUE(engine.scans[1].final);
    EXPECT_EQ(engine.scans[2].text, "Hello.");
    EXPECT_FALSE(engine.scans[2].final);
    // The replies come in the opposite order on purpose: the second field's baseline must not
    // disturb the first field's marks. Its final reply is still measured against them, 3 - 1 = 2
    // for both the group and the words.
    engine.answerScan(2, result({}, 1));
    engine.answerScan(1, result({{"very", 3}}, 3));
    EXPECT_EQ(engine.counts, (QList<Count>{{{{"very", 2}}, 2}})) << "the ended field keeps its marks and reports";
    time.advance(10'000);
    EXPECT_EQ(engine.scans.size(), 3) << "the first field's pending scan was cancelled";

    // The application is part of what identifies a field. The change adds two scans, a final one
    // for the old field and a baseline for the new one.
    counter.observe("Hello.", kFieldB, "org.example.Other");
    EXPECT_EQ(engine.scans.size(), 5) << "the same element in another application is another field";
}

TEST_F(VocabCounterTest, AFailedScanLeavesTheMarksAsTheyWere) {
    counter.observe("Very.", kFieldA, kApp);
    // A failed baseline leaves the field without marks, so the next reply sets them even though
    // text was typed in between.
    answerLast(std::nullopt);
    typeAndPause("Very. Very.");
    answerLast(result({{"very", 2}}, 2));
    EXPECT_TRUE(engine.counts.isEmpty()) << "the first result that arrives is the baseline";
    typeAndPause("Very. Very. Very.");
    // The marks stay at 2 through the failure, so the next reply covers both steps: 4 - 2 = 2.
    answerLast(std::nullopt);
    typeAndPause("Very. Very. Very. Very.");
    answerLast(result({{"very", 4}}, 4));
    EXPECT_EQ(engine.counts, (QList<Count>{{{{"very", 2}}, 2}})) << "growth across a failure is counted once";
}

TEST_F(VocabCounterTest, AResultAfterTheCounterIsGoneIsDropped) {
    auto owned = std::make_unique<VocabCounter>(engine, settings, time, gate);
    owned->observe("Very.", kFieldA, kApp);
    // The scan is still unanswered when its counter goes away, so the reply must not reach the
    // destroyed object. The fixture's own counter has observed nothing and adds no scans.
    owned.reset();
    answerLast(result({{"very", 1}}, 1));
    time.advance(10'000);
    EXPECT_TRUE(engine.counts.isEmpty());
}

// The coordinator hands the counter every new text of the focused field.
class CoordinatorVocabTest : public CoordinatorHarness {};

TEST_F(CoordinatorVocabTest, TheFocusedFieldFeedsTheCounterButAPasswordFieldNever) {
    focusField("It was very very long.");
    ASSERT_EQ(engine.scans.size(), 1);
    EXPECT_EQ(engine.scans[0].text, "It was very very long.");
    engine.answerScan(0, result({{"very", 2}}, 5));
    type("It was very very long. It is very nice.");
    time.advance(VocabCounter::kQuiet.count());
    ASSERT_EQ(engine.scans.size(), 2);
    engine.answerScan(1, result({{"very", 3}}, 9));
    // The coordinator passes on both the field's arrival and its later text, so the growth is the
    // same as for a counter fed directly: very 3 - 2, words 9 - 5.
    EXPECT_EQ(engine.counts, (QList<Count>{{{{"very", 1}}, 4}}));

    type(QString(Coordinator::kLongestText + 1, 'a'));
    time.advance(10'000);
    EXPECT_EQ(engine.scans.size(), 2) << "a field over 40,000 units never reaches the counter";
    type("Short again.");

    settings->setPaused(true);
    coordinator->settingsChanged();
    // Emptied while paused, so the count below covers what resuming sends: one scan, the baseline,
    // and no final scan of the earlier text.
    engine.scans.clear();
    settings->setPaused(false);
    coordinator->settingsChanged();
    ASSERT_EQ(engine.scans.size(), 1) << "after a pause the field is a new baseline";

    FakeField secret;
    secret.role = AccessibleRole::password;
    secret.text = QString("hunter2 very very");
    const AccessibleElement password = service.addField(appElement, secret);
    // Taken before the focus moves, so the check below also rules out a final scan of the field
    // being left.
    const qsizetype before = engine.scans.size();
    service.focus(appElement, password);
    service.send(AccessibilityEvent::focusChanged, password);
    time.advance(1000);
    // Typing into the password field is tried as well as focusing it, since either event could
    // hand its text on.
    service.type(password, "hunter2 very very very");
    service.send(AccessibilityEvent::valueChanged, password);
    time.advance(10'000);
    EXPECT_EQ(engine.scans.size(), before) << "a password field is never a checked field";
    for (const auto& scan : engine.scans) EXPECT_FALSE(scan.text.contains("hunter2"));
}

TEST(VocabReplies, AreReadWithTheirDefaultsAndNumbersTruncated) {
    // Fractions are cut toward zero (1.9 gives 1, -2.5 gives -2) and numbers out of range stop at
    // the limits of qint64. A part of the wrong type reads as empty or 0, and a single bad entry
    // is dropped while its neighbours stay. The reply as a whole fails unless "ok" is the boolean
    // true; the string "true" is not enough.
    const struct {
        const char* reply;
        bool result;
        Counts counts;
        qint64 words;
        QStringList longSentences;
    } cases[] = {
        {R"({"ok":true,"counts":{"very":3,"just":1.9,"so":-2.5},"words":12.7,"long":["A."]})", true,
         {{"very", 3}, {"just", 1}, {"so", -2}}, 12, {"A."}},
        {R"({"ok":true,"counts":{"very":1e300},"words":-1e300})", true,
         {{"very", std::numeric_limits<qint64>::max()}}, std::numeric_limits<qint64>::min(), {}},
        {R"({"ok":true,"counts":["very"],"words":"12","long":"A."})", true, {}, 0, {}},
        {R"({"ok":true,"counts":{"very":"3","so":null,"just":2},"long":["A.",3]})", true, {{"just", 2}}, 0, {}},
        {R"({"ok":true})", true, {}, 0, {}},
        {R"({"ok":false,"counts":{"very":3}})", false, {}, 0, {}},
        {R"({"ok":"true","counts":{"very":3}})", false, {}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply);
        ScriptedEngine engine;
        // The outer optional tells whether the callback ran and the inner one whether it brought a
        // scan, so a failed reply differs from no answer at all.
        std::optional<std::optional<VocabScan>> got;
        engine.client.vocabScan("text", true, [&](std::optional<VocabScan> scan) { got = scan; });
        EXPECT_EQ(engine.last("vocab_scan").value("final"), QJsonValue(true));
        engine.answerLast("vocab_scan", QJsonDocument::fromJson(c.reply).object());
        ASSERT_TRUE(got);
        ASSERT_EQ(got->has_value(), c.result);
        if (!c.result) continue;
        EXPECT_EQ((*got)->counts, c.counts);
        EXPECT_EQ((*got)->words, c.words);
        EXPECT_EQ((*got)->longSentences, c.longSentences);
    }
}
