// The underline overlay over a fake monospace field (frame 100,100 400×200 from the top left of
// an 800-point screen; characters 8 wide, lines 16 high, 40 to a line, text from 104,104).
#include "checking/OverlayController.h"
#include "fields/AX.h"
#include "platform/fake/FakeAccessibility.h"
#include "platform/fake/FakeAppearance.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Theme.h"
#include "support/CheckingFakes.h"

#include <gtest/gtest.h>

namespace quillmore {
namespace {

using testing::FakeBadge;

Issue issue(qint64 start, qint64 end, const QString& text, const QString& kind = "spelling") {
    Issue i;
    i.start = start;
    i.end = end;
    i.original = text.mid(start, end - start);
    i.kind = kind;
    i.category = kind;
    return i;
}

// A rectangle of the fake's layout in y-up screen coordinates.
QRectF up(qreal x, qreal y, qreal w, qreal h) { return QRectF(x, 800 - y - h, w, h); }

class OverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        Theme::setAppearance(&appearance);
        app = service.addApplication(700, ":1.700");
        overlay.onPositionsChange = [this] { ++positionChanges; };
    }
    void TearDown() override { Theme::setAppearance(nullptr); }

    AccessibleElement field(const QString& text, QRectF frame = QRectF(100, 100, 400, 200)) {
        FakeField f;
        f.text = text;
        f.frame = frame;
        return service.addField(app, f);
    }
    // The application's window as the display server's 57,50 1485×800 in a frame 56,28 1487×827.
    FakeField& framedWindow() {
        FakeField& window = service.field(service.windowOf(app));
        window.frame = QRectF(56, 28, 1487, 827);
        return window;
    }
    const WindowPlace framed{QRect(57, 50, 1485, 800), QRect(56, 28, 1487, 827)};

    FakeAppearance appearance;
    ManualTime time;
    FakeAccessibility service{&time};
    AX ax{service, time, [] { return 800.0; }};
    FakeBadge badge;
    OverlayController overlay{ax, time, time, badge};
    AccessibleElement app;
    int positionChanges = 0;
};

TEST_F(OverlayTest, LineRectanglesFollowTheLinesOfTheText) {
    const QString text = "hello world " + QString("x").repeated(100) + "\nabc\ndef\nghi " + QString("y").repeated(400);
    const AccessibleElement e = field(text);
    struct Case {
        const char* name;
        TextRange range;
        QList<QRectF> rects;  // top-left coordinates
    };
    const qsizetype lines = text.indexOf("abc");
    const Case cases[] = {
        {"empty range", {3, 0}, {}},
        {"one character: the whole range", {0, 1}, {QRectF(104, 104, 8, 16)}},
        {"within one line", {0, 5}, {QRectF(104, 104, 40, 16)}},
        {"over three wrapped lines", {0, 100},
         {QRectF(104, 104, 320, 16), QRectF(104, 120, 320, 16), QRectF(104, 136, 160, 16)}},
        {"line breaks are skipped", {lines, 11},
         {QRectF(104, 152, 24, 16), QRectF(104, 168, 24, 16), QRectF(104, 184, 24, 16)}},
    };
    for (const Case& c : cases) EXPECT_EQ(OverlayController::lineRects(ax, c.range, e), c.rects) << c.name;

    const qsizetype longOne = text.indexOf("y");
    const QList<QRectF> capped = OverlayController::lineRects(ax, {longOne, 400}, e);
    qreal width = 0;
    for (const QRectF& r : capped) width += r.width();
    EXPECT_EQ(width, 160 * 8) << "only the first 160 characters are walked";
}

TEST_F(OverlayTest, ShowKeepsSixtyIssuesAndPlacesThem) {
    const QString text = QString("word ").repeated(75);
    const AccessibleElement e = field(text);
    QList<Issue> issues;
    for (int i = 0; i < 75; ++i) issues << issue(i * 5, i * 5 + 4, text);
    overlay.show(issues, e, text);
    EXPECT_EQ(overlay.issues().size(), 60);
    EXPECT_EQ(overlay.placed().size(), 60);
    EXPECT_EQ(badge.count, 60);
    EXPECT_EQ(overlay.placed()[0].rects, (QList<QRectF>{up(104, 104, 32, 16)}));
    EXPECT_TRUE(overlay.window()->isVisible());
    EXPECT_EQ(overlay.window()->geometry(), QRect(98, 96, 404, 208)) << "the field grown by 2 and 4 points";
}

TEST_F(OverlayTest, ClippingToTheField) {
    // Four lines of text in a field two and a half lines high.
    const QString text = QString("a").repeated(160);
    const AccessibleElement e = field(text, QRectF(100, 100, 400, 40));
    const Issue firstLine = issue(2, 6, text);
    const Issue secondAndThird = issue(70, 90, text);
    const Issue fourthLine = issue(125, 130, text);
    overlay.show({firstLine, secondAndThird, fourthLine}, e, text);
    ASSERT_EQ(overlay.placed().size(), 2) << "an issue with every line outside is not placed";
    EXPECT_EQ(overlay.placed()[1].rects, (QList<QRectF>{up(344, 120, 80, 16)}))
        << "the third line, cut by the field's bottom edge, gets no mark on that edge";


    overlay.show({fourthLine}, e, text);
    EXPECT_TRUE(overlay.placed().isEmpty());
    EXPECT_FALSE(overlay.window()->isVisible());
    EXPECT_TRUE(badge.visible) << "the badge stays while the field frame reads";
    EXPECT_FALSE(overlay.lacksPositions());
}

// A field whose window cuts it off (a window made smaller than its page): nothing is drawn over
// the windows behind, and the badge stays inside the window.
TEST_F(OverlayTest, OnlyThePartOfTheFieldInsideItsWindowShows) {
    const QString text = QString("a").repeated(160);  // four lines
    const AccessibleElement e = field(text);
    FakeField& window = service.field(service.windowOf(app));
    const Issue firstLine = issue(2, 6, text);
    const Issue secondLine = issue(45, 50, text);
    const Issue rightEnd = issue(20, 30, text);
    struct Case {
        const char* name;
        QRectF window;  // top-left coordinates
        QList<Issue> placed;
        std::optional<QRect> overlay;  // top-left coordinates
    };
    const Case cases[] = {
        {"the whole field inside", QRectF(0, 0, 1280, 800), {firstLine, secondLine, rightEnd}, QRect(98, 96, 404, 208)},
        {"cut off below the first line", QRectF(0, 0, 1280, 122), {firstLine, rightEnd}, QRect(98, 96, 404, 26)},
        {"cut off on the right", QRectF(0, 0, 300, 800), {firstLine, secondLine, rightEnd}, QRect(98, 96, 202, 208)},
        {"the field wholly outside", QRectF(600, 0, 300, 800), {}, std::nullopt},
    };
    for (const Case& c : cases) {
        window.frame = c.window;
        overlay.show({firstLine, secondLine, rightEnd}, e, text);
        QList<Issue> placed;
        for (const PlacedIssue& p : overlay.placed()) placed << p.issue;
        EXPECT_EQ(placed, c.placed) << c.name;
        EXPECT_EQ(overlay.window()->isVisible(), c.overlay.has_value()) << c.name;
        if (c.overlay) {
            EXPECT_EQ(overlay.window()->geometry(), *c.overlay) << c.name;
        }
        EXPECT_EQ(badge.visible, c.overlay.has_value()) << c.name;
        if (c.overlay) {
            EXPECT_EQ(badge.window, ax.toCocoa(c.window)) << c.name;
            EXPECT_TRUE(ax.toCocoa(c.window).contains(badge.fieldFrame)) << c.name << ": the badge goes by the part shown";
        }
    }
    window.frame = QRectF(0, 0, 300, 800);
    overlay.show({rightEnd}, e, text);
    EXPECT_EQ(overlay.placed().value(0).rects, (QList<QRectF>{up(264, 104, 36, 16)}))
        << "a line cut by the window's edge ends there";
    EXPECT_FALSE(overlay.lacksPositions());
}

// A field that puts every line at the first line's height (its later lines' marks would fall on
// the first line's words): an issue the text's line breaks put on a later line is not drawn, the
// badge still counts it, and the field is not taken for one without positions.
TEST_F(OverlayTest, LinesGivenTheFirstLinesHeightAreNotDrawn) {
    const QString text = "first line here\nsecond line\n\nfourth line, after an empty one";
    const AccessibleElement e = field(text);
    const Issue first = issue(0, 5, text);
    const Issue second = issue(text.indexOf("second"), text.indexOf("second") + 6, text);
    const Issue fourth = issue(text.indexOf("fourth"), text.indexOf("fourth") + 6, text);
    overlay.show({first, second, fourth}, e, text);
    ASSERT_EQ(overlay.placed().size(), 3) << "a field that places its lines apart";

    service.field(e).linesAtTheFirstsHeight = true;
    overlay.relayout();
    ASSERT_EQ(overlay.placed().size(), 1);
    EXPECT_EQ(overlay.placed()[0].issue, first);
    EXPECT_EQ(overlay.placed()[0].rects, (QList<QRectF>{up(104, 104, 40, 16)}));
    EXPECT_EQ(badge.count, 3);
    EXPECT_TRUE(badge.visible);
    time.advance(3000);
    EXPECT_FALSE(overlay.lacksPositions());
}

// The display server's window 57,50 1485×800 in a frame 56,28 1487×827; the origins the
// application reckons its field's and its window's places in the window from decide whether its
// words' places can be true. A field reckoned from the frame's corner in a window reckoned from
// its content's has been given the frame's corner for its content's (its words come out too
// high): nothing is drawn, the badge stays, and the field keeps its positions.
TEST_F(OverlayTest, AFieldReckonedFromTheFramesCornerInAWindowReckonedFromItsContentShowsNoUnderlines) {
    const QString text = "one two three";
    const AccessibleElement e = field(text);
    const Issue two = issue(4, 7, text);
    FakeField& window = framedWindow();
    std::optional<WindowPlace> place;
    overlay.frontWindowPlace = [&] { return place; };
    const QPointF content(57, 50), corner(56, 28);
    struct Case {
        const char* name;
        std::optional<WindowPlace> place;
        QPointF field, window;  // the origins reckoned from
        bool drawn;
    };
    const Case cases[] = {
        {"both from the content's corner (GTK)", framed, content, content, true},
        {"both from the frame's corner (Firefox)", framed, corner, corner, true},
        {"the field from the frame's corner, the window from its content's", framed, corner, content, false},
        {"the field from below the frame's corner, once it knows", framed, QPointF(56, 55), content, true},
        {"no place from the display server", std::nullopt, corner, content, true},
        {"a window without a frame", WindowPlace{framed.window, framed.window}, content, QPointF(58, 72), true},
    };
    for (const Case& c : cases) {
        place = c.place;
        service.field(e).windowOrigin = c.field;
        window.windowOrigin = c.window;
        overlay.show({two}, e, text);
        EXPECT_EQ(overlay.placed().size(), c.drawn ? 1 : 0) << c.name;
        EXPECT_EQ(overlay.window()->isVisible(), c.drawn) << c.name;
        EXPECT_TRUE(badge.visible) << c.name;
        EXPECT_EQ(badge.count, 1) << c.name;
    }
    place = framed;
    service.field(e).windowOrigin = corner;
    window.windowOrigin = content;
    overlay.relayout();
    time.advance(3000);
    EXPECT_TRUE(overlay.placed().isEmpty());
    EXPECT_FALSE(overlay.lacksPositions()) << "misplaced words are no missing positions";
    service.field(e).windowOrigin = QPointF(56, 55);
    time.advance(300);
    EXPECT_EQ(overlay.placed().value(0).rects, (QList<QRectF>{up(136, 104, 24, 16)}))
        << "the underline comes at the next layout once the application knows";
}

// The same field and window while the application is too busy to say how it reckons their
// places: whether its window's lookup or a read of the places in the window goes unanswered,
// nothing is drawn where it may be the frame's corner; the underline comes once it answers.
TEST_F(OverlayTest, AFieldTooBusyToSayWhereItReckonsFromShowsNoUnderlinesUntilItAnswers) {
    const QString text = "one two three";
    const AccessibleElement e = field(text);
    const Issue two = issue(4, 7, text);
    FakeField& window = framedWindow();
    overlay.frontWindowPlace = [&] { return std::optional<WindowPlace>(framed); };
    service.field(e).windowOrigin = QPointF(56, 28);
    window.windowOrigin = QPointF(57, 50);
    for (const char* unanswered : {"window", "frameInWindow"}) {
        service.unanswered.insert(unanswered, 1);
        overlay.hide();
        overlay.show({two}, e, text);
        ASSERT_EQ(service.unanswered.value(unanswered), 0) << unanswered;
        EXPECT_TRUE(overlay.placed().isEmpty()) << unanswered << " unanswered";
        EXPECT_FALSE(overlay.window()->isVisible()) << unanswered << " unanswered";
        time.advance(300);
        EXPECT_TRUE(overlay.placed().isEmpty()) << unanswered << " answered, the field still from the frame's corner";
        service.field(e).windowOrigin = QPointF(56, 55);
        time.advance(300);
        EXPECT_EQ(overlay.placed().size(), 1) << unanswered << " answered, the field knows";
        service.field(e).windowOrigin = QPointF(56, 28);
    }
}

// The app's own windows (practice, settings, setup) over the field: nothing of another
// application is drawn over them, the underlines elsewhere stay.
TEST_F(OverlayTest, NothingIsDrawnOverTheAppsOwnWindows) {
    const QString text = "one two three four five six seven eight nine ten eleven twelve";
    const AccessibleElement e = field(text);
    const Issue one = issue(0, 3, text);
    const Issue twelve = issue(text.indexOf("twelve"), text.size(), text);
    QWidget own;
    own.setGeometry(90, 90, 60, 40);  // over "one" and the field's top left corner
    own.show();
    overlay.show({one, twelve}, e, text);
    ASSERT_EQ(overlay.placed().size(), 1);
    EXPECT_EQ(overlay.placed()[0].issue, twelve);
    own.setGeometry(450, 60, 100, 50);  // over the badge by the field's top right corner
    badge.visible = true;
    overlay.show({one, twelve}, e, text);
    EXPECT_EQ(overlay.placed().size(), 2) << "the window moved off the words";
    EXPECT_FALSE(badge.visible) << "the badge stays off the window";
    own.hide();
    overlay.show({one, twelve}, e, text);
    EXPECT_TRUE(badge.visible);
}

// The badge's places outside the field are judged by what the field's window holds there:
// nothing, or what the field stands in, leaves a place clear; another control does not, though
// it lies under a corner only. A window too busy to answer is asked again.
TEST_F(OverlayTest, TheBadgeIsToldWhereTheWindowsOtherControlsStand) {
    const QString text = "Their is a mistake.";
    const AccessibleElement e = field(text);
    service.field(service.addObject(app, AccessibleRole::other, "panel")).frame = QRectF(50, 50, 600, 400);
    service.field(service.addObject(app, AccessibleRole::other, "check box")).frame = QRectF(470, 320, 16, 16);
    overlay.show({issue(0, 5, text)}, e, text);
    ASSERT_TRUE(badge.visible);
    ASSERT_TRUE(badge.clear);
    struct Case {
        const char* name;
        QRectF place;  // top-left coordinates
        bool clear;
    };
    const Case cases[] = {
        {"under the field's corner, over the check box", QRectF(476, 304, 24, 20), false},
        {"one corner on the check box", QRectF(452, 316, 24, 20), false},
        {"under the field's left, on the panel it stands in", QRectF(100, 304, 24, 20), true},
        {"right of the panel, on the window alone", QRectF(660, 280, 24, 20), true},
    };
    for (const Case& c : cases) EXPECT_EQ(badge.clear(ax.toCocoa(c.place)), c.clear) << c.name;

    const QRectF left = ax.toCocoa(QRectF(200, 304, 24, 20));
    service.hung = true;
    EXPECT_FALSE(badge.clear(left)) << "a window that does not answer may hold anything there";
    service.hung = false;
    EXPECT_TRUE(badge.clear(left)) << "asked again once it answers";
    const int asked = service.calls("elementAt");
    EXPECT_TRUE(badge.clear(left));
    EXPECT_EQ(service.calls("elementAt"), asked) << "what stands by the field is asked once while it stays";
}

// A window dragged by its title bar: the field's answers lag behind it, so nothing is shown
// until it stands still knowing its place, and then where it stands.
TEST_F(OverlayTest, NothingIsShownWhileTheFieldsWindowMoves) {
    const QString text = "some words";
    const AccessibleElement e = field(text);
    const Issue some = issue(0, 4, text);
    overlay.show({some}, e, text);
    ASSERT_TRUE(overlay.window()->isVisible());
    ASSERT_TRUE(badge.visible);

    overlay.windowMoved(false);
    EXPECT_FALSE(overlay.window()->isVisible()) << "gone as soon as the window moves";
    EXPECT_FALSE(badge.visible);
    EXPECT_EQ(overlay.issue(up(104, 104, 32, 16).center()), std::nullopt) << "nothing to hover where it was";
    service.field(e).frame = QRectF(300, 150, 400, 200);
    time.advance(1000);
    EXPECT_FALSE(overlay.window()->isVisible()) << "held still, the window not told where it stands";
    overlay.windowMoved(true);
    time.advance(200);
    overlay.windowMoved(true);
    time.advance(200);
    EXPECT_FALSE(overlay.window()->isVisible()) << "a layout while the window still moves shows nothing";
    EXPECT_FALSE(badge.visible);
    overlay.show({some}, e, text);
    EXPECT_FALSE(overlay.window()->isVisible()) << "nor do new issues";

    time.advance(OverlayController::kStillFor.count());
    EXPECT_TRUE(overlay.window()->isVisible()) << "back once the window stood still";
    EXPECT_TRUE(badge.visible);
    EXPECT_EQ(overlay.rect(some), up(304, 154, 32, 16)) << "where the window stands now";
    EXPECT_FALSE(overlay.lacksPositions());
}

TEST_F(OverlayTest, AnEmptyIssueIsNotPlacedAndDoesNotCountAsMissing) {
    const QString text = "some words here";
    const AccessibleElement e = field(text);
    overlay.show({issue(5, 5, text), issue(5, 10, text)}, e, text);
    EXPECT_EQ(overlay.placed().size(), 1);
    time.advance(3000);
    EXPECT_FALSE(overlay.lacksPositions());
}

TEST_F(OverlayTest, MissingPositionsAfterTwoSeconds) {
    const QString text = "some words here";
    const AccessibleElement e = field(text);
    service.field(e).hasPositions = false;
    overlay.show({issue(0, 4, text)}, e, text);
    EXPECT_FALSE(overlay.lacksPositions());
    time.advance(1800);
    EXPECT_FALSE(overlay.lacksPositions());
    time.advance(300);
    EXPECT_TRUE(overlay.lacksPositions());
    EXPECT_EQ(positionChanges, 1);
    service.field(e).hasPositions = true;
    time.advance(300);
    EXPECT_FALSE(overlay.lacksPositions());
    EXPECT_EQ(positionChanges, 2);

    service.field(e).frame = std::nullopt;
    time.advance(2400);
    EXPECT_TRUE(overlay.lacksPositions()) << "an unreadable frame counts as missing";
    EXPECT_FALSE(badge.visible);
    overlay.hide();
    EXPECT_FALSE(overlay.lacksPositions());
    EXPECT_EQ(positionChanges, 4);
    EXPECT_EQ(time.pendingCount(), 0) << "no layout after hide";
}

TEST_F(OverlayTest, ALayoutStopsAtItsFirstTimeoutKeepingWhatItPlaced) {
    const QString text = "some words here";
    const AccessibleElement e = field(text);
    // The window, the frame and the window's frame, then the three queries of the first issue.
    service.hangAfterCalls = 6;
    overlay.show({issue(0, 4, text), issue(5, 10, text), issue(11, 15, text)}, e, text);
    ASSERT_EQ(overlay.placed().size(), 1);
    EXPECT_EQ(overlay.placed()[0].issue.original, "some");
    EXPECT_LE(service.timeouts(), 2u);
}

// A field that answers too late for one layout (a busy application or bus) keeps its underlines
// and badge where they are; nothing blinks out until it answers again.
TEST_F(OverlayTest, AFieldTooBusyToAnswerKeepsItsUnderlinesWhereTheyAre) {
    const QString text = "some words here";
    const AccessibleElement e = field(text);
    overlay.show({issue(0, 4, text), issue(5, 10, text), issue(11, 15, text)}, e, text);
    ASSERT_EQ(overlay.placed().size(), 3);
    const QList<PlacedIssue> shown = overlay.placed();
    struct Case {
        const char* name;
        int answeredCalls;  // before the field stops answering
    } cases[] = {
        {"the frame unanswered", 0},
        // The frame and the window's frame, then the three queries of the first issue.
        {"the second issue unanswered", 5},
    };
    for (const Case& c : cases) {
        service.hangAfterCalls = c.answeredCalls;
        overlay.relayout();
        EXPECT_EQ(overlay.placed(), shown) << c.name;
        EXPECT_TRUE(overlay.window()->isVisible()) << c.name;
        EXPECT_TRUE(badge.visible) << c.name;
        service.hung = false;
        service.hangAfterCalls.reset();
    }
    overlay.relayout();
    EXPECT_EQ(overlay.placed(), shown) << "answered again";
}

TEST_F(OverlayTest, BadgeDragOffsetIsKeptForTheSameField) {
    const QString text = "some words";
    const AccessibleElement e = field(text);
    const AccessibleElement other = field(text);
    overlay.show({issue(0, 4, text)}, e, text);
    EXPECT_EQ(badge.dragResets, 1);
    overlay.show({issue(5, 10, text)}, e, text);
    EXPECT_EQ(badge.dragResets, 1);
    overlay.show({issue(5, 10, text)}, other, text);
    EXPECT_EQ(badge.dragResets, 2);
    overlay.show({issue(5, 10, text)}, std::nullopt, text);
    EXPECT_EQ(badge.dragResets, 3);
}

TEST_F(OverlayTest, IssueUnderThePointerAndRectangleOfAnIssue) {
    const QString text = "some words";
    const AccessibleElement e = field(text);
    const Issue some = issue(0, 4, text);
    overlay.show({some}, e, text);
    const QRectF r = up(104, 104, 32, 16);
    EXPECT_EQ(overlay.rect(some), r);
    EXPECT_EQ(overlay.issue(QPointF(r.center().x(), r.top() - 2)), some) << "2 points below the words";
    EXPECT_EQ(overlay.issue(QPointF(r.center().x(), r.top() - 4)), std::nullopt) << "4 points below";
    EXPECT_EQ(overlay.issue(QPointF(r.left() - 1, r.center().y())), some);
    EXPECT_EQ(overlay.rect(issue(5, 10, text)), std::nullopt);
}

TEST_F(OverlayTest, HighlightFadesAndFindsPlacedIssues) {
    const QString text = QString("a").repeated(160);
    const AccessibleElement e = field(text, QRectF(100, 100, 400, 40));
    const Issue shown = issue(2, 6, text);
    const Issue offScreen = issue(125, 130, text);
    overlay.show({shown, offScreen}, e, text);

    EXPECT_TRUE(overlay.highlight(shown));
    time.advance(16 * 9);
    EXPECT_EQ(overlay.view()->lit().value(shown), 1.0);
    const int pending = time.pendingCount();
    EXPECT_TRUE(overlay.highlight(shown));
    EXPECT_EQ(time.pendingCount(), pending) << "the same highlight starts no fade";

    EXPECT_FALSE(overlay.highlight(offScreen)) << "its rectangles are all off screen";
    time.advance(16 * 4);
    EXPECT_GT(overlay.view()->lit().value(offScreen), 0.0);
    EXPECT_LT(overlay.view()->lit().value(shown), 1.0) << "the old one falls while the new one rises";
    EXPECT_FALSE(overlay.highlight(std::nullopt));
    time.advance(16 * 9);
    EXPECT_TRUE(overlay.view()->lit().isEmpty());

    appearance.reduce = true;
    overlay.highlight(shown);
    EXPECT_EQ(overlay.view()->lit(), (QHash<Issue, double>{{shown, 1.0}})) << "at once with reduced motion";
}

TEST_F(OverlayTest, APlacedMatchFallsBackToTheNearestSameWords) {
    const QString text = "cat and cat and cat";
    const AccessibleElement e = field(text);
    overlay.show({issue(0, 3, text), issue(16, 19, text)}, e, text);
    Issue moved = issue(8, 11, text);
    moved.message = "not the same issue";
    const auto match = overlay.view()->placedMatch(moved);
    ASSERT_TRUE(match);
    EXPECT_EQ(match->issue.start, 0) << "a tie goes to the earlier";
    moved.start = 12;
    EXPECT_EQ(overlay.view()->placedMatch(moved)->issue.start, 16);
}

TEST(UnderlineDots, SpacingBetweenFiveAndTenPoints) {
    EXPECT_EQ(UnderlineView::dotCentres(QRectF(10, 0, 2, 16), 16.5), (QList<QPointF>{{11, 16.5}}));
    EXPECT_EQ(UnderlineView::dotCentres(QRectF(0, 0, 12.5, 16), 16.5),
              (QList<QPointF>{{1.25, 16.5}, {6.25, 16.5}, {11.25, 16.5}}));
}

}  // namespace
}  // namespace quillmore
