// The coordinator's checks on a fake field: when the fast and deep checks go out, which chunk the
// deep check takes, the deep cache across edits, replies that come too late, the busy state and
// the longest text.
#include "fields/Chunks.h"
#include "support/CheckingFakes.h"
#include "support/LogReader.h"

#include <gtest/gtest.h>

namespace quillmore {
namespace {

using testing::issueAt;

// The fixture adds nothing to the harness and only gives the suite its name. Time moves through
// time.advance() alone, and sent checks wait in engine.fast and engine.deep until a test answers
// them.
class CoordinatorChecks : public testing::CoordinatorHarness {};

// Each paragraph is short enough to be one chunk, and the second words differ ("first", "second",
// "third"), so a finding on that word tells the chunks apart.
const QString kThreeParagraphs =
    "The first paragraph has a mistake here.\nThe second paragraph is about cats.\nThe third paragraph ends the text.";

TEST_F(CoordinatorChecks, AFirstReadSendsTheFastCheckAtOnceAndTheDeepCheckAfterThreeTenths) {
    focusField("I recieve teh letter today.");
    // Advancing by zero runs what is already due. The fast check is queued with no delay and not
    // sent from inside the focus call.
    time.advance(0);
    ASSERT_EQ(engine.fast.size(), 1);
    EXPECT_EQ(engine.fast[0].text, "I recieve teh letter today.");
    EXPECT_EQ(engine.fast[0].tone, "neutral");
    time.advance(299);
    EXPECT_TRUE(engine.deep.isEmpty());
    time.advance(1);
    ASSERT_EQ(engine.deep.size(), 1);
    EXPECT_EQ(engine.deep[0].text, "I recieve teh letter today.");
}

TEST_F(CoordinatorChecks, TypingWaitsForQuiet) {
    focusField("I recieve the letter.");
    time.advance(400);
    engine.fast.clear();
    // An empty reply is still a result and is cached for the chunk. The requests of the first read
    // are then cleared, so the counts below belong to the typing alone.
    engine.answerDeep(QList<Issue>{});
    engine.deep.clear();
    time.advance(100);
    engine.deep.clear();

    type("I recieve the letter. And");
    time.advance(100);
    type("I recieve the letter. And then");
    // At this point 249 ms have passed since the first change but 149 since the second. A timer
    // that was not restarted would have fired already.
    time.advance(149);
    EXPECT_TRUE(engine.fast.isEmpty()) << "each change restarts the 0.15 s";
    time.advance(1);
    ASSERT_EQ(engine.fast.size(), 1);
    EXPECT_EQ(engine.fast[0].text, "I recieve the letter. And then");
    // 150 + 748 = 898 ms after the last change, so the deep check is still 2 ms away. Counted from
    // the first change it would have gone out 98 ms ago.
    time.advance(748);
    EXPECT_TRUE(engine.deep.isEmpty());
    time.advance(2);
    EXPECT_EQ(engine.deep.size(), 1) << "0.9 s after the last change";
}

TEST_F(CoordinatorChecks, AFastReplyForAnOlderTextIsDropped) {
    const QString first = "I recieve the letter.";
    focusField(first);
    time.advance(0);
    type(first + " Then teh end.");
    // "recieve" sits at offset 2 in both texts, so the finding would still fit. It is dropped all
    // the same, because a reply counts only for the exact text it was asked about.
    engine.answerFast({issueAt(first, "recieve")});
    EXPECT_TRUE(coordinator->issues().isEmpty()) << "the text changed since";
    time.advance(150);
    const QString second = first + " Then teh end.";
    engine.answerFast({issueAt(second, "recieve"), issueAt(second, "teh")});
    EXPECT_EQ(coordinator->issues().size(), 2);
    EXPECT_EQ(issueCounts.last(), 2);
}

// While the engine restarts, a fast check gets no answer: the issues carried through the edit
// stay underlined, and once the engine is back the field is checked again at once.
TEST_F(CoordinatorChecks, WhileTheEngineIsGoneTheUnderlinesStayAndItsReturnRechecks) {
    const QString first = "I recieve teh letter.";
    focusField(first);
    time.advance(0);
    engine.answerFast({issueAt(first, "recieve"), issueAt(first, "teh")});
    const QString second = first + " Then";
    type(second);
    // The fast check for the new text has to be out before the engine is lost, or there would be
    // no request left without an answer.
    time.advance(150);
    engine.loseFast();
    // The addition is at the end, so both issues keep their offsets. They equal the ones found in
    // the new text, although no reply for that text has come.
    EXPECT_EQ(coordinator->issues(), (QList<Issue>{issueAt(second, "recieve"), issueAt(second, "teh")}));
    EXPECT_TRUE(badge.visible);
    coordinator->engineReturned();
    time.advance(0);
    ASSERT_EQ(engine.fast.size(), 1) << "checked at once, not at the next key";
    EXPECT_EQ(engine.fast[0].text, second);
}

TEST_F(CoordinatorChecks, TypingInOneParagraphRechecksOnlyThatParagraph) {
    focusField(kThreeParagraphs);
    time.advance(0);
    // The fast check is left unanswered, so the issues counted below come from the deep replies
    // alone.
    engine.fast.clear();
    const QList<Chunk> chunks = Chunks::of(kThreeParagraphs);
    ASSERT_EQ(chunks.size(), 3);
    // The three paragraphs are checked one per round, each with one finding.
    for (int round = 0; round < 3; ++round) {
        // The first deep round waits 300 ms after focus. Later ones follow an answer within 50 ms,
        // as long as a chunk without a cached result is left.
        time.advance(round == 0 ? 300 : 50);
        ASSERT_EQ(engine.deep.size(), 1) << round;
        const QString chunk = engine.deep[0].text;
        // The offsets are relative to the chunk, since the engine only sees the chunk's text. The
        // coordinator has to shift them by the chunk's place in the field.
        Issue found = issueAt(chunk, chunk.section(' ', 1, 1), "style", {"x"}, "word_choice");
        found.source = "llm";
        engine.answerDeep(QList<Issue>{found});
    }
    time.advance(1000);
    EXPECT_TRUE(engine.deep.isEmpty()) << "every chunk is cached";
    EXPECT_EQ(coordinator->issues().size(), 3);

    QString edited = kThreeParagraphs;
    // The edit is well away from the flagged word "second" and keeps the length, so that finding
    // can be carried over and the third paragraph's does not move. Only the second chunk's text is
    // new to the cache.
    edited.replace("about cats", "about dogs");
    type(edited);
    EXPECT_EQ(coordinator->issues().size(), 3) << "the carried issue is shown at once";
    time.advance(900);
    ASSERT_EQ(engine.deep.size(), 1);
    EXPECT_EQ(engine.deep[0].text, "The second paragraph is about dogs.");
    EXPECT_FALSE(activity.detail) << "its findings were carried, so it is checked again without the busy state";
}

TEST_F(CoordinatorChecks, AnEditNextToAFlaggedWordDropsItsCarriedIssue) {
    const QString text = "We recieve many letters each day.";
    focusField(text);
    time.advance(300);
    Issue recieve = issueAt(text, "recieve", "spelling", {"receive"});
    recieve.source = "llm";
    engine.answerDeep(QList<Issue>{recieve});
    ASSERT_EQ(coordinator->issues().size(), 1);

    type("We recieved many letters each day.");
    // The added "d" touches the end of the flagged range, so the word may no longer be the one
    // that was judged. An edit at the boundary counts as an edit of the word.
    EXPECT_TRUE(coordinator->issues().isEmpty()) << "a letter typed right after the word";

    // No time passes and no reply comes, so the issue can only be back because the cache still
    // holds the result under the chunk's earlier text.
    type("We recieve many letters each day.");
    EXPECT_EQ(coordinator->issues().size(), 1) << "undoing the edit finds the old entry";
    type("Yes, we recieve many letters each day.");
    ASSERT_EQ(coordinator->issues().size(), 1) << "an edit elsewhere keeps it";
    // "We " became "Yes, we ", five units longer, so the start moves from 3 to 8.
    EXPECT_EQ(coordinator->issues()[0].start, 8);
    time.advance(900);
    // The three edits lead to one request, for the last text, since each of them restarted the
    // wait.
    ASSERT_EQ(engine.deep.size(), 1);
    EXPECT_EQ(engine.deep[0].text, "Yes, we recieve many letters each day.");
    EXPECT_FALSE(activity.detail) << "its findings were carried, so it is checked again without the busy state";
}

TEST_F(CoordinatorChecks, MovingTheCaretMakesItsParagraphTheNextDeepCheck) {
    service.type(field, kThreeParagraphs);
    // The caret is put at the start before the field gains focus, so the first deep round already
    // sees it in the first paragraph.
    service.field(field).selection = {0, 0};
    service.focus(appElement, field);
    workspace.activate(RunningApplication{kApp, "Writer", 700});
    const QList<Chunk> chunks = Chunks::of(kThreeParagraphs);
    time.advance(300);
    ASSERT_EQ(engine.deep.size(), 1);
    EXPECT_EQ(engine.deep[0].text, chunks[0].text) << "the caret's paragraph first";
    engine.answerDeep(std::nullopt);  // superseded: no next round by itself
    time.advance(2000);
    EXPECT_TRUE(engine.deep.isEmpty());

    service.field(field).selection = {chunks[2].range.location + 3, 0};
    service.send(AccessibilityEvent::selectionChanged, field);
    // A moved caret waits 800 ms, less than the 900 ms after typing.
    time.advance(799);
    EXPECT_TRUE(engine.deep.isEmpty());
    time.advance(1);
    ASSERT_EQ(engine.deep.size(), 1);
    // The second paragraph has no cached result either, so the choice rests on the caret alone.
    EXPECT_EQ(engine.deep[0].text, chunks[2].text) << "not the second paragraph, which comes first in the text";
}

TEST_F(CoordinatorChecks, DeepChecksOffSendNoneAndShowNoBusyState) {
    settings->setDeepChecks(false);
    focusField("I recieve teh letter today.");
    // Five seconds is far past the 300 ms at which the first deep check would go out, so the empty
    // list is not just a check still waiting.
    time.advance(5000);
    EXPECT_EQ(engine.fast.size(), 1);
    EXPECT_TRUE(engine.deep.isEmpty());
    EXPECT_TRUE(busyChanges.isEmpty());
}

TEST_F(CoordinatorChecks, EnglishOnlySkipsForeignChunksAndSendsUnsureOnes) {
    settings->setEnglishOnly(true);
    const QString text = "Je suis allé au marché ce matin.\nThe cat sat on the mat.";
    gate.verdicts.insert("Je suis allé au marché ce matin.", {LanguageGate::Kind::other, "fr", 0.9});
    service.type(field, text);
    // The caret is in the French paragraph, which would otherwise go first. Skipping it must move
    // the round on to the next chunk and not end it.
    service.field(field).selection = {0, 0};
    service.focus(appElement, field);
    workspace.activate(RunningApplication{kApp, "Writer", 700});
    time.advance(300);
    // The English sentence has no entry in the gate, so it counts as unsure, and unsure text is
    // sent.
    ASSERT_EQ(engine.deep.size(), 1);
    EXPECT_EQ(engine.deep[0].text, "The cat sat on the mat.");
}

TEST_F(CoordinatorChecks, BusyStateAndActivityPanelFollowANewChunksCheck) {
    focusField("I recieve teh letter today.");
    time.advance(300);
    EXPECT_EQ(busyChanges, (QList<bool>{true}));
    ASSERT_TRUE(activity.detail);
    EXPECT_EQ(*activity.detail, "27 chars");
    EXPECT_EQ(activity.fieldFrame(), QRectF(100, 500, 400, 200)) << "the field's frame, y up";
    // A reply without findings also ends the busy state; it does not depend on there being issues.
    engine.answerDeep(QList<Issue>{});
    EXPECT_EQ(busyChanges, (QList<bool>{true, false}));
    EXPECT_FALSE(activity.detail);

    // A stale chunk is checked again without a busy state.
    type("I recieve teh letter today!");
    // The chunk's earlier version had an answer, so this request is a recheck. It goes out, but
    // the two busy changes from the first check stay the only ones.
    time.advance(900);
    ASSERT_EQ(engine.deep.size(), 1);
    EXPECT_EQ(busyChanges.size(), 2);
}

TEST_F(CoordinatorChecks, TheActivityPanelsFrameGoesWithTheField) {
    focusField("I recieve teh letter today.");
    time.advance(300);
    ASSERT_TRUE(activity.fieldFrame);
    // The function is copied, so it can still be called if the panel drops its own when focus
    // moves. It has to look the field up on each call and not return a frame stored earlier.
    const auto frame = activity.fieldFrame;
    workspace.activate(RunningApplication{"org.example.Other", "Other", 701});
    EXPECT_EQ(frame(), std::nullopt);
}

TEST_F(CoordinatorChecks, ATooLongTextIsNotChecked) {
    testing::LogReader log;
    const QString start = "I recieve the letter.";
    focusField(start);
    time.advance(0);
    engine.fast.clear();
    type(start + " More");
    time.advance(150);
    ASSERT_EQ(engine.fast.size(), 1) << "sent for the text before the paste";
    // 8,000 times five units is 40,000, and the "x" takes the text one unit past the limit.
    const QString pasted = QString("word ").repeated(8000) + "x";
    ASSERT_EQ(pasted.size(), 40001);
    type(pasted);
    // The skip is logged while the change is handled, before any timer runs, and once for the
    // paste.
    EXPECT_EQ(log.count("field too long (40001 chars), skipping"), 1);
    // This answers the request sent before the paste. Dropping the long text must not leave the
    // older reply free to put its issues on the field.
    engine.answerFast({issueAt(start, "recieve")});
    EXPECT_TRUE(coordinator->issues().isEmpty()) << "the reply for the shorter text does not count";
    // Ten seconds covers both the 150 ms and the 900 ms wait, so a check still queued from the
    // earlier edit would have shown up.
    time.advance(10000);
    EXPECT_TRUE(engine.fast.isEmpty()) << "the queued checks never send the long text";
    EXPECT_TRUE(engine.deep.isEmpty());

    const QString exact = QString("word ").repeated(8000);
    ASSERT_EQ(exact.size(), 40000);
    type(exact);
    time.advance(150);
    EXPECT_EQ(engine.fast.size(), 1) << "40,000 units are still checked";
}

TEST_F(CoordinatorChecks, ASupersededOrFailedDeepReplyChangesNothing) {
    focusField("I recieve teh letter today.");
    time.advance(300);
    // No value means there is no result, unlike an empty list, which means that nothing was found.
    // The busy state ends either way, but here the chunk stays uncached, which is why a later
    // selection change sends it again.
    engine.answerDeep(std::nullopt);
    time.advance(5000);
    EXPECT_TRUE(engine.deep.isEmpty()) << "no new round until the text or selection changes";
    EXPECT_EQ(busyChanges, (QList<bool>{true, false}));
    service.send(AccessibilityEvent::selectionChanged, field);
    time.advance(800);
    ASSERT_EQ(engine.deep.size(), 1) << "nothing was cached for the chunk";
    EXPECT_EQ(engine.deep[0].text, "I recieve teh letter today.");
}

TEST_F(CoordinatorChecks, AToneChangeOfTheFocusedApplicationEmptiesTheCache) {
    focusField("I recieve teh letter today.");
    time.advance(300);
    // This caches the chunk with no findings, so a deep request later on shows that the cache was
    // emptied.
    engine.answerDeep(QList<Issue>{});
    engine.fast.clear();
    // A deep round now finds the chunk cached, and sends nothing.
    const auto deepRound = [&] {
        service.send(AccessibilityEvent::selectionChanged, field);
        time.advance(800);
    };

    settings->setTone(Tone::casual, "org.example.Elsewhere");
    deepRound();
    EXPECT_TRUE(engine.deep.isEmpty()) << "another application's tone keeps the cache";
    EXPECT_TRUE(engine.fast.isEmpty());

    // The tone goes out with the request, so results made under the old one no longer apply. The
    // cache has to go even though the text has not changed.
    settings->setTone(Tone::formal, kApp);
    time.advance(0);
    ASSERT_EQ(engine.fast.size(), 1) << "checked again at once";
    EXPECT_EQ(engine.fast[0].tone, "formal");
    deepRound();
    ASSERT_EQ(engine.deep.size(), 1) << "the cache was emptied";
    EXPECT_EQ(engine.deep[0].tone, "formal");
}

}  // namespace
}  // namespace quillmore
