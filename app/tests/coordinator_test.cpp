// The coordinator's activity, access levels and issue list on a fake field: excluded
// applications, pausing, fields that do not report typed text or word positions, what the user
// silenced, and the card following the issues.
#include "support/CheckingFakes.h"
#include "support/LogReader.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace quillmore {
namespace {

using testing::issueAt;

// Checks what the coordinator reports and shows as applications, settings and issues change, using
// fakes for the field, engine, card, badge and hint. Most tests get their issues through
// checked(), then act through the card's actions, the settings or a focus change, and read the
// coordinator's state beside what the fakes recorded. Requests and answers are separate steps: the
// manual clock has to release a check before the engine fake can answer it. Tests of typed text
// compare reported keys with what the field holds.
class CoordinatorTest : public testing::CoordinatorHarness {
protected:
    // The field shows `text` with the rule check's `found` issues.
    void checked(const QString& text, const QList<Issue>& found) {
        // Set here and not for the whole fixture, because the test of deep results needs deep
        // checks left on.
        settings->setDeepChecks(false);
        focusField(text);
        time.advance(0);
        ASSERT_FALSE(engine.fast.isEmpty());
        engine.answerFast(found);
    }
};

TEST_F(CoordinatorTest, ANeverCheckedApplicationIsNotChecked) {
    checked("I recieve teh letter.", {issueAt("I recieve teh letter.", "teh")});
    ASSERT_EQ(coordinator->issues().size(), 1);
    card.show(coordinator->issues(), QRectF());
    // Both records are emptied so that what they hold afterwards comes from the switch to xterm
    // alone: one report of 0 issues and no check request.
    issueCounts.clear();
    engine.fast.clear();
    focusField("I recieve teh letter.", "xterm");
    time.advance(2000);
    EXPECT_FALSE(coordinator->isActive());
    EXPECT_FALSE(card.shown);
    EXPECT_FALSE(badge.visible);
    EXPECT_EQ(issueCounts, (QList<int>{0}));
    EXPECT_TRUE(engine.fast.isEmpty());
    // The pending fixes are told of the new field even though its application is not checked.
    EXPECT_EQ(pending.fieldChanges.last().app, "xterm");
}

TEST_F(CoordinatorTest, ATurnedOffApplicationStopsAtOnceAndFlushesPendingFixes) {
    checked("I recieve teh letter.", {issueAt("I recieve teh letter.", "teh")});
    // The coordinator follows the stored switch itself, wherever it was turned off.
    settings->setDisabledApps({kApp});
    // No settingsChanged() call comes before this, so the change of the stored setting alone must
    // have hidden the badge and flushed the fixes.
    EXPECT_FALSE(badge.visible);
    EXPECT_EQ(pending.forcedFlushes, 1);
    EXPECT_EQ(activity.stops, 2) << "once at the focus change, once now";
}

TEST_F(CoordinatorTest, FieldsThatDoNotReportTypedText) {
    testing::LogReader log;
    focusField("");
    ASSERT_EQ(coordinator->textAccess(), TextAccess::full);
    input.type("hello", Qt::ControlModifier);
    input.type("wor", Qt::AltModifier);
    input.type("ld", Qt::MetaModifier);
    input.type("hello world again");  // 15 letters, 2 spaces, and the field's text never changes
    EXPECT_EQ(coordinator->textAccess(), TextAccess::unreadable);
    // Counting the plain keys alone, the limit is reached at the g of "again", the 12th letter
    // after 2 spaces. The three keys after it must not report, log or offer the hint a second
    // time.
    EXPECT_EQ(accessChanges, (QList<TextAccess>{TextAccess::unreadable}));
    EXPECT_EQ(log.count("text access: org.example.Writer unreadable"), 1);
    ASSERT_EQ(hint.offers.size(), 1);
    EXPECT_EQ(hint.offers[0].access, TextAccess::unreadable);
    EXPECT_EQ(hint.offers[0].appID, kApp);

    // Unlike input.type, which reports keys and leaves the field alone, this changes the field's
    // text too, and text that shows up lifts the unreadable state.
    type("now it shows");
    EXPECT_EQ(coordinator->textAccess(), TextAccess::full);
}

// The desktop reports every key, those typed into the app's own windows too (its practice chat,
// its settings): while one of them has the keyboard, the keys never reach the field.
TEST_F(CoordinatorTest, KeysTypedIntoTheAppsOwnWindowDoNotMakeTheFieldUnreadable) {
    focusField("");
    auto own = std::make_unique<QLineEdit>();
    own->show();
    own->activateWindow();
    // Waits on the real event loop, not the manual clock. Keys sent before the window is active
    // would still count against the field.
    ASSERT_TRUE(QTest::qWaitForWindowActive(own.get()));
    input.type("hello world again");
    EXPECT_EQ(coordinator->textAccess(), TextAccess::full);
    EXPECT_TRUE(hint.offers.isEmpty());
    own.reset();
    // Lets Qt deliver what destroying the window left queued before the next keys are judged.
    QCoreApplication::processEvents();
    input.type("hello world again");
    EXPECT_EQ(coordinator->textAccess(), TextAccess::unreadable) << "once the app's window is gone, keys count";
}

TEST_F(CoordinatorTest, TwelveLettersAndTwoSpacesMakeAFieldUnreadable) {
    struct Case {
        const char* name;
        QString typed;
        TextAccess access;
    };
    // The first three sit on the limits: 4 + 4 + 4 = 12 letters with 2 spaces is enough, 11
    // letters are not, and 8 + 4 = 12 letters with one space are not. The last has 3 spaces but no
    // letter.
    const Case cases[] = {
        {"12 letters, 2 spaces", "abcd efgh ijkl", TextAccess::unreadable},
        {"11 letters", "abcd efgh ijk", TextAccess::full},
        {"one space", "abcdefgh ijkl", TextAccess::full},
        {"digits and punctuation do not count", "1234 5678 9012, !", TextAccess::full},
    };
    for (const Case& c : cases) {
        focusField("");
        input.type(c.typed);
        EXPECT_EQ(coordinator->textAccess(), c.access) << c.name;
        // Moving to another application ends the stay in the field, so the next case starts its
        // count afresh.
        workspace.activate(RunningApplication{"org.example.Away", "Away", 9});
    }
}

// Letters heard while the field's news of its text is late, or while the field does not answer:
// the field is not taken for blind, and what it shows is checked.
TEST_F(CoordinatorTest, AFieldWhoseTextChangeIsHeardLateIsNotBlind) {
    focusField("");
    service.type(field, "hello world again");  // the field shows the keys; its event is late
    input.type("hello world again");
    // The keys pass the limit, but the field already holds the text when it is looked at, so the
    // missing event alone does not condemn it.
    EXPECT_EQ(coordinator->textAccess(), TextAccess::full);
    EXPECT_TRUE(hint.offers.isEmpty());
    time.advance(1000);
    ASSERT_FALSE(engine.fast.isEmpty());
    EXPECT_EQ(engine.fast.last().text, "hello world again");

    workspace.activate(RunningApplication{"org.example.Away", "Away", 9});
    focusField("");
    service.hung = true;
    input.type("abcd efgh ijkl");
    EXPECT_EQ(coordinator->textAccess(), TextAccess::full) << "a field that does not answer tells nothing";
    service.hung = false;
    // The 12 letters counted while the field hung are kept: this 13th one is enough to ask again,
    // and now the field answers that it is still empty.
    input.type("m");
    EXPECT_EQ(coordinator->textAccess(), TextAccess::unreadable) << "asked again at the next key, it still shows nothing";
}

TEST_F(CoordinatorTest, PausingReportsFullAccess) {
    focusField("");
    input.type("abcd efgh ijkl");
    ASSERT_EQ(coordinator->textAccess(), TextAccess::unreadable);
    settings->setPaused(true);
    // Here the test tells the coordinator of the change itself. The state goes back to full, and
    // the second run of 12 letters and 2 spaces must not bring it down again.
    coordinator->settingsChanged();
    EXPECT_EQ(coordinator->textAccess(), TextAccess::full);
    EXPECT_EQ(accessChanges.last(), TextAccess::full);
    input.type("abcd efgh ijkl");
    EXPECT_EQ(coordinator->textAccess(), TextAccess::full) << "keys are not counted while paused";
}

TEST_F(CoordinatorTest, AFieldWithoutWordPositionsIsReported) {
    service.field(field).hasPositions = false;
    checked("I recieve teh letter.", {issueAt("I recieve teh letter.", "teh")});
    // The verdict needs time, so the clock runs 2100 ms before the access level is read.
    time.advance(2100);
    EXPECT_EQ(coordinator->textAccess(), TextAccess::noPositions);
    ASSERT_EQ(hint.offers.size(), 1);
    // With no word to point at, the hint gets the field's whole frame. It is y-up: 500 to 700 is
    // 100 to 300 from the top of an 800-point screen.
    EXPECT_EQ(hint.offers[0].near, QRectF(100, 500, 400, 200)) << "by the field";
    EXPECT_TRUE(badge.visible) << "the count still shows";
}

TEST_F(CoordinatorTest, SilencedIssues) {
    const QString text = "Teh cat and teh dog saw THE Teh.";
    Issue first = issueAt(text, "Teh", "spelling", {"The"});
    Issue second = issueAt(text, "teh", "spelling", {"the"});
    // A copy of the first issue moved to the last "Teh", at 28, so the two differ in position
    // alone.
    Issue third = first;
    third.start = text.lastIndexOf("Teh");
    third.end = third.start + 3;
    Issue grammar = issueAt(text, "THE", "grammar", {"the"}, "capitalization");
    checked(text, {first, second, grammar, third});
    ASSERT_EQ(coordinator->issues().size(), 4);

    // Takes out the issues at 0 and 28 together. The one at 12 stays, because "teh" with the fix
    // "the" differs in letter case from "Teh" with "The".
    card.actions.dismiss(first);
    EXPECT_EQ(coordinator->issues(), (QList<Issue>{second, grammar})) << "the same words, category and fix anywhere";
    ASSERT_EQ(engine.feedbacks.size(), 1);
    EXPECT_EQ(engine.feedbacks[0].outcome, "dismissed");
    EXPECT_EQ(engine.feedbacks[0].replacement, "");
    EXPECT_EQ(engine.feedbacks[0].app, kApp);

    card.actions.never(grammar);
    EXPECT_EQ(coordinator->issues(), (QList<Issue>{second}));
    // A second Settings object reads the file again, which proves the entry was saved and not just
    // held in memory. For "THE" the key is the last argument given to issueAt, a bar and the words
    // in lower case.
    EXPECT_TRUE(Settings(dir.filePath("settings.json")).ignored().contains("capitalization|the")) << "kept for later runs";
    EXPECT_EQ(engine.feedbacks.last().outcome, "never");

    settings->setMutedCategories({"spelling"});
    EXPECT_TRUE(coordinator->issues().isEmpty()) << "muting elsewhere takes effect at once";
    EXPECT_FALSE(badge.visible);
}

TEST_F(CoordinatorTest, NeverHidesTheSameWordsInAnyLetterCase) {
    // The entry is stored before the check runs, so it has to filter results as they arrive, not
    // just issues already listed.
    settings->setIgnored({"capitalization|the"});
    const QString text = "THE end and The end.";
    checked(text, {issueAt(text, "THE", "grammar", {"the"}, "capitalization"),
                   issueAt(text, "The", "grammar", {"the"}, "capitalization")});
    EXPECT_TRUE(coordinator->issues().isEmpty());
}

TEST_F(CoordinatorTest, AddingAWordRemovesItsSpellingIssuesInEveryCase) {
    const QString text = "Quillmore and quillmore and QUILLMORE.";
    Issue capital = issueAt(text, "Quillmore");
    Issue small = issueAt(text, "quillmore");
    Issue upper = issueAt(text, "QUILLMORE");
    Issue grammar = issueAt(text, "quillmore", "grammar", {}, "agreement");
    checked(text, {capital, small, upper, grammar});
    // Adding the capitalised form clears the spelling issues at 0, 14 and 28. The grammar issue
    // covers the same word at 14 and stays, as knowing a word settles its spelling alone.
    card.actions.addWord(capital);
    EXPECT_EQ(engine.addedWords, QStringList{"Quillmore"});
    EXPECT_EQ(coordinator->issues(), (QList<Issue>{grammar}));
    EXPECT_EQ(engine.feedbacks.last().outcome, "added_word");
}

TEST_F(CoordinatorTest, AddedWordsStayInDeepResultsUntilRechecked) {
    const QString text = "We met Quillmore there today.";
    focusField(text);
    // Long enough for the deep check to go out as well as the rule check. The rule check is
    // answered with nothing, so the one issue listed comes from the deep result.
    time.advance(300);
    engine.answerFast({});
    Issue deep = issueAt(text, "Quillmore");
    // The source sets this issue apart from those in the test before, which vanish as soon as
    // their word is added.
    deep.source = "llm";
    engine.answerDeep(QList<Issue>{deep});
    ASSERT_EQ(coordinator->issues().size(), 1);
    card.actions.addWord(deep);
    EXPECT_EQ(coordinator->issues().size(), 1);
}

TEST_F(CoordinatorTest, TheBadgesListHidesOnceEmptyUnlessAFixedRowShows) {
    const QString text = "I recieve teh letter.";
    const Issue teh = issueAt(text, "teh");
    checked(text, {teh});
    coordinator->showIssueList();
    ASSERT_TRUE(card.shown);
    EXPECT_EQ(card.lastAnchor, badge.frame()) << "under the badge";
    card.actions.dismiss(teh);
    // Brackets the delay exactly: the emptied list is still up after 1199 ms and gone at 1200.
    time.advance(1199);
    EXPECT_TRUE(card.shown);
    time.advance(1);
    EXPECT_FALSE(card.shown);

    // The changed last character makes a new text, so a new check goes out whose answer can fill
    // the list again.
    const QString again = "I recieve teh letter!";
    const Issue other = issueAt(again, "recieve");
    type(again);
    time.advance(150);
    engine.answerFast({other});
    coordinator->showIssueList();
    // The row is put straight into the fake card, with an Undo that does nothing. Acknowledging
    // the issue then empties the list, and 5000 ms, far beyond the 1200 above, must not hide the
    // card.
    card.rows.append(FixedRow{QUuid::createUuid(), other, "receive", [] {}});
    card.actions.acknowledge(other);
    EXPECT_EQ(engine.feedbacks.last().outcome, "acknowledged");
    time.advance(5000);
    EXPECT_TRUE(card.shown) << "a fixed row still offers Undo";
}

TEST_F(CoordinatorTest, ACardForOneIssueFollowsTheText) {
    const QString text = "I recieve teh letter.";
    const Issue teh = issueAt(text, "teh", "spelling", {"the"});
    checked(text, {teh});
    card.show({teh}, QRectF());

    // A new check finds the same words with another fix: the card takes the new issue.
    Issue retold = teh;
    retold.message = "Did you mean the?";
    // The added character stands after "teh", so the words keep their place at 10 and the new
    // issue can be matched to the one on the card.
    type("I recieve teh letter.!");
    time.advance(150);
    engine.answerFast({retold});
    EXPECT_EQ(card.issues, (QList<Issue>{retold}));

    // The words changed underneath: the card empties and hides.
    type("I recieve the letter.!");
    time.advance(150);
    engine.answerFast({});
    EXPECT_FALSE(card.shown);
}

TEST_F(CoordinatorTest, HoveringARowHighlightsItsUnderline) {
    const QString text = "I recieve teh letter.";
    const Issue recieve = issueAt(text, "recieve");
    const Issue teh = issueAt(text, "teh");
    checked(text, {recieve, teh});
    coordinator->showIssueList();
    EXPECT_EQ(coordinator->overlay().view()->highlighted(), std::nullopt) << "two rows, none pointed at";
    card.actions.focus(teh, true);
    EXPECT_EQ(coordinator->overlay().view()->highlighted(), teh);
    // A leave can be reported for a row that is not the highlighted one. Clearing the highlight
    // without comparing the issue would wipe the row just entered.
    card.actions.focus(recieve, false);
    EXPECT_EQ(coordinator->overlay().view()->highlighted(), teh) << "leaving another row changes nothing";
    card.hide();
    EXPECT_EQ(coordinator->overlay().view()->highlighted(), std::nullopt);
}

TEST_F(CoordinatorTest, AnApplicationThatQuitsMidCheck) {
    checked("I recieve teh letter.", {issueAt("I recieve teh letter.", "teh")});
    service.quit(appElement);
    // No event is sent by the test itself after the quit; the second on the clock gives the
    // coordinator time to notice and drop its state.
    time.advance(1000);
    EXPECT_FALSE(coordinator->isActive());
    EXPECT_TRUE(coordinator->issues().isEmpty());
    EXPECT_FALSE(badge.visible);
}

}  // namespace
}  // namespace quillmore
