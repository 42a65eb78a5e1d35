// The issue card by the pointer and the caret on a fake field (text from 104,104 of an
// 800-point screen, characters 8 wide, lines 16 high): a rest on an underline opens it, leaving
// closes it, a click opens it at once, the caret picks the issue the shortcuts act on, and a
// field without word positions gets its words selected instead.
#include "support/CheckingFakes.h"
#include "support/LogReader.h"

#include <gtest/gtest.h>

namespace quillmore {
namespace {

using testing::issueAt;

// Drives the coordinator's hover logic by hand and reads the outcome from a fake card, overlay and
// field. A test first calls checked(), which focuses the field and answers its rule check, so that
// underlines exist. It then reports moves and presses or places the fake pointer, and steps the
// manual clock through the Hover delays. The order matters, since on() needs an underline already
// laid out. Overlay and card geometry is y-up, while input.pointer is y-down.
class CoordinatorHoverTest : public testing::CoordinatorHarness {
protected:
    static inline const QString kText = "I recieve teh letter.";

    // The base SetUp goes first because settings is used right after it. With deep checks off, the
    // answer given in checked() is the one result a test has to supply.
    void SetUp() override {
        CoordinatorHarness::SetUp();
        settings->setDeepChecks(false);
    }
    // The zero step lets the check that is due at once go out; without it there would be no
    // request to answer. A failed ASSERT leaves this helper alone, and the calling test runs on.
    void checked(const QString& text, const QList<Issue>& found) {
        focusField(text);
        time.advance(0);
        ASSERT_FALSE(engine.fast.isEmpty());
        engine.answerFast(found);
    }
    // The middle of an issue's underline, y-up.
    QPointF on(const Issue& issue) {
        // An issue without an underline fails the test here and yields the origin, so the empty
        // optional is not dereferenced.
        const auto rect = coordinator->overlay().rect(issue);
        EXPECT_TRUE(rect.has_value());
        return rect ? rect->center() : QPointF();
    }
    // Hands the move straight to Hover in y-up points and does not itself set input.pointer, which
    // the polling test sets instead.
    void moveTo(const QPointF& point) { coordinator->hover().mouseMoved(point); }

    const Issue recieve = issueAt(kText, "recieve", "spelling", {"receive"});
    const Issue teh = issueAt(kText, "teh", "spelling", {"the"});
};

TEST_F(CoordinatorHoverTest, ARestOnAnUnderlineOpensTheCardUnderIt) {
    checked(kText, {recieve, teh});
    moveTo(on(teh));
    EXPECT_EQ(coordinator->overlay().view()->highlighted(), teh) << "the underline under the pointer is highlighted";
    // Stops one millisecond short of the rest, so the move away has to cancel a countdown that is
    // almost over. The 1000 ms that follow would show a card if it were still running.
    time.advance(Hover::kHoverRest.count() - 1);
    moveTo(QPointF(10, 10));  // passed over in less than 0.3 s
    time.advance(1000);
    EXPECT_EQ(card.shows, 0);

    moveTo(on(teh));
    time.advance(Hover::kHoverRest.count());
    ASSERT_TRUE(card.shown);
    EXPECT_EQ(card.issues, (QList<Issue>{teh}));
    EXPECT_EQ(card.lastAnchor, *coordinator->overlay().rect(teh));
}

// A pointer warped onto the underline sends no move: it is found where it rests, and found gone
// when it is warped away, with no further move either time.
TEST_F(CoordinatorHoverTest, APointerThatArrivesUnheardAndRestsOpensTheCardAndOneThatLeftClosesIt) {
    checked(kText, {recieve, teh});
    // Flips y-up into the pointer's y-down coordinates on the 800-point screen: a y of 688 becomes
    // 112. Fractions are cut off by the int casts.
    const auto screen = [](const QPointF& p) { return QPoint(int(p.x()), 800 - int(p.y())); };
    input.pointer = screen(on(teh));
    // Two waits add up here: up to one poll interval until the pointer is found on the underline,
    // then the full rest. Leaving takes one poll plus the absence time in the same way.
    time.advance(Hover::kPointerPoll.count() + Hover::kHoverRest.count());
    ASSERT_TRUE(card.shown) << "opened under a pointer that rests";
    EXPECT_EQ(card.issues, (QList<Issue>{teh}));
    EXPECT_EQ(card.shows, 1);

    time.advance(5000);
    EXPECT_EQ(card.shows, 1) << "a pointer that keeps resting opens it once";
    input.pointer = QPoint(700, 50);
    time.advance(Hover::kPointerPoll.count() + Hover::kHoverAbsence.count());
    EXPECT_FALSE(card.shown) << "closed once the pointer left";

    // Back on the word and away before the rest is over: nothing opens.
    input.pointer = screen(on(recieve));
    // One poll is enough to notice the pointer but not to complete the rest, so the countdown has
    // begun when the pointer goes. The expected count of 1 is the earlier opening.
    time.advance(Hover::kPointerPoll.count());
    input.pointer = QPoint(700, 50);
    time.advance(1000);
    EXPECT_EQ(card.shows, 1);
}

TEST_F(CoordinatorHoverTest, TheOpenCardStaysWhileThePointerIsOnItOrItsUnderline) {
    checked(kText, {recieve, teh});
    moveTo(on(teh));
    time.advance(Hover::kHoverRest.count());
    ASSERT_TRUE(card.shown);
    const QRectF anchor = card.anchor();
    struct Step {
        const char* name;
        QPointF at;
        qint64 wait;
        bool shown;
    };
    // The steps share one card and run in order, each starting where the last one left the
    // pointer. The distances lie half a point inside their limits, such as 7.5 of 8. The fourth
    // step waits 0 ms, so the fifth comes back in time, and its 1000 ms would outlast the absence
    // if that countdown had not been cancelled.
    const Step steps[] = {
        {"8 points under the underline", QPointF(anchor.center().x(), anchor.top() - 7.5), 1000, true},
        {"4 points right of it", QPointF(anchor.right() + 3.5, anchor.center().y()), 1000, true},
        {"10 points off the card", QPointF(card.frame().left() - 9.5, card.frame().center().y()), 1000, true},
        {"over another underline: no switch", on(recieve), 0, true},
        {"left, back within 0.35 s", QPointF(anchor.center().x(), anchor.top() - 7.5), 1000, true},
        {"left for 0.35 s", QPointF(700, 50), Hover::kHoverAbsence.count(), false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        moveTo(s.at);
        time.advance(s.wait);
        EXPECT_EQ(card.shown, s.shown);
        // value(0) gives a default Issue for an empty list, so the closed card can be compared
        // without an index out of range.
        EXPECT_EQ(card.issues.value(0), s.shown ? teh : Issue());
    }
}

// After the card has closed, the pointer coming straight back to the word opens it again; one
// still resting on the word as the card closes opens it only after leaving and coming back.
TEST_F(CoordinatorHoverTest, ComingBackToTheWordAfterTheCardClosedOpensItAgain) {
    checked(kText, {recieve, teh});
    const QPointF word = on(teh);
    struct Case {
        const char* name;
        std::function<void()> close;
        bool opensAgain;
    };
    const Case cases[] = {
        {"left through the card and away, then straight back",
         [&] {
             moveTo(card.frame().center());
             moveTo(QPointF(700, 50));
             time.advance(Hover::kHoverAbsence.count());
         },
         true},
        {"closed while the pointer rests on the word", [&] { card.hide(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Takes the pointer off the word first, since the previous case ended on it and a pointer
        // that stays there would not open the card again.
        moveTo(QPointF(10, 10));
        moveTo(word);
        time.advance(Hover::kHoverRest.count());
        ASSERT_TRUE(card.shown);
        c.close();
        ASSERT_FALSE(card.shown);
        // One point to the side is still on the word. After the first case this is the return;
        // after the second it is a move within the same underline, which does not count as coming
        // back.
        moveTo(word + QPointF(1, 0));
        time.advance(Hover::kHoverRest.count());
        EXPECT_EQ(card.shown, c.opensAgain);
        card.hide();
    }
}

TEST_F(CoordinatorHoverTest, AClickOnAnUnderlineOpensItsCardAndAClickInsideKeepsIt) {
    checked(kText, {recieve, teh});
    moveTo(on(teh));
    time.advance(Hover::kHoverRest.count());
    ASSERT_TRUE(card.shown);

    coordinator->hover().mouseDown(card.frame().center());
    EXPECT_TRUE(card.shown) << "a click inside the card";

    // The press closes the open card at once, and the new one follows after the click delay, so
    // both states are checked.
    coordinator->hover().mouseDown(on(recieve));
    EXPECT_FALSE(card.shown);
    time.advance(Hover::kClickDelay.count());
    ASSERT_TRUE(card.shown);
    EXPECT_EQ(card.issues, (QList<Issue>{recieve}));
}

TEST_F(CoordinatorHoverTest, TheBadgesOwnPressHeardLateKeepsItsList) {
    checked(kText, {recieve, teh});
    coordinator->showIssueList();  // the badge's click
    ASSERT_TRUE(card.shown);
    coordinator->hover().mouseDown(badge.frame().center());
    EXPECT_TRUE(card.shown) << "the press that opened the list";
    coordinator->hover().mouseDown(QPointF(700, 100));
    EXPECT_FALSE(card.shown) << "a press elsewhere";
}

TEST_F(CoordinatorHoverTest, TheIssueAtTheCaret) {
    const QString text = "teh big quikk fox jumpd now";
    const Issue a = issueAt(text, "teh", "spelling", {"the"});
    const Issue wide = issueAt(text, "teh big", "grammar", {"the big"});
    const Issue b = issueAt(text, "quikk", "spelling", {"quick"});
    const Issue c = issueAt(text, "jumpd", "spelling", {"jumped"});
    checked(text, {a, wide, b, c});
    struct Case {
        const char* name;
        qint64 caret;
        Issue expected;
    };
    // The issues span 0-3, 0-7, 8-13 and 18-23. Caret 1 lies in the first two and 7 touches the
    // end of the second; 14 is past 13, so the issue at 18 is next, and 26 has none after it.
    const Case cases[] = {
        {"in two: the first in order", 1, a},
        {"exactly at an end", 7, wide},
        {"between: the next", 14, c},
        {"after every issue: the last", 26, c},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        service.field(field).selection = {k.caret, 0};
        EXPECT_EQ(coordinator->hover().issueAtCaret(), k.expected);
    }
    service.focus(appElement, std::nullopt);
    service.send(AccessibilityEvent::focusChanged, appElement);
    EXPECT_EQ(coordinator->hover().issueAtCaret(), std::nullopt) << "no field, no issues";
}

TEST_F(CoordinatorHoverTest, ACardForAnIssueWithoutUnderlineOpensAtTheCaretElseAtThePointer) {
    checked(kText, {teh});
    // The changed message makes this a different issue to the overlay, although it covers the same
    // words as teh.
    Issue away = teh;
    away.message = "another issue that has no underline";
    service.field(field).selection = {5, 0};
    coordinator->hover().showCard(away);
    // The anchor is the box of the character before the caret: caret 5 gives offset 4, so x is 104
    // + 32 = 136 and the y-up bottom is 680.
    const QRectF caret(104 + 4 * 8, 800 - 104 - 16, 8, 16);
    EXPECT_EQ(card.lastAnchor, caret);

    service.field(field).answersText = true;
    service.hung = true;  // no selection can be read
    // The y-down pointer at 200 becomes 800 - 200 = 600, and the anchor is a point without size.
    input.pointer = QPoint(300, 200);
    coordinator->hover().showCard(away);
    service.hung = false;
    EXPECT_EQ(card.lastAnchor, QRectF(300, 600, 0, 0));
}

TEST_F(CoordinatorHoverTest, AFieldWithoutPositionsGetsTheWordsSelectedAndTheSelectionBack) {
    testing::LogReader log;
    service.field(field).hasPositions = false;
    checked(kText, {recieve, teh});
    // Offset 21 is the end of the text. This caret has to survive two selections made for the
    // card's rows, so it must be remembered before the first and not overwritten by the second.
    service.field(field).selection = {21, 0};
    coordinator->showIssueList();
    ASSERT_TRUE(card.shown);

    card.actions.focus(teh, true);
    EXPECT_EQ(service.field(field).selection, (TextRange{10, 3}));
    EXPECT_EQ(log.count("highlight: no text positions in org.example.Writer, selected the words instead"), 1);
    card.actions.focus(teh, false);
    card.actions.focus(recieve, true);
    EXPECT_EQ(service.field(field).selection, (TextRange{2, 7}));

    card.hide();
    EXPECT_EQ(service.field(field).selection, (TextRange{21, 0})) << "the user's first selection is back";

    // A selection the user changed meanwhile stays.
    coordinator->showIssueList();
    card.actions.focus(teh, true);
    // The selection is no longer the {10, 3} set for the row, which marks it as the user's own, so
    // hiding the card must not put the old one back.
    service.field(field).selection = {0, 1};
    card.hide();
    EXPECT_EQ(service.field(field).selection, (TextRange{0, 1}));
}

}  // namespace
}  // namespace quillmore
