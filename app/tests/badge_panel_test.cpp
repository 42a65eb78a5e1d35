// The issue badge by the field: its count, its corner, and a press that is a click or a drag.
#include "checking/BadgePanel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

namespace quillmore {
namespace {

// y-down screen point of a y-up one on an 800-point screen.
QPointF down(const QPointF& up) { return {up.x(), 800 - up.y()}; }

// Sends one left-button event at a y-up point. Qt's events are y-down, so the point is flipped
// first; a release carries no held button, as Qt reports it.
void mouse(BadgePanel& badge, QEvent::Type type, const QPointF& upPoint) {
    const QPointF global = down(upPoint);
    // The local position is worked out anew for each event, because a drag moves the badge under
    // the pointer while the global point stays the one asked for.
    QMouseEvent event(type, badge.mapFromGlobal(global), global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the event can live on the stack and the test can
    // check the result at once.
    QCoreApplication::sendEvent(&badge, &event);
}

// A work area of a 1280 × 800 screen less a 24-point panel along the top (y-up).
const QRectF kWorkArea(0, 0, 1280, 776);
std::optional<QRectF> workArea(const QRectF&) { return kWorkArea; }

TEST(BadgePanelTest, CountAndCorner) {
    EXPECT_EQ(BadgePanel::countText(7), "7");
    EXPECT_EQ(BadgePanel::countText(99), "99");
    EXPECT_EQ(BadgePanel::countText(100), "99+");
    // The 800 is the screen height the badge flips y with; it has to match the 800 in down(), or
    // the mouse events would land beside the badge.
    BadgePanel badge([] { return 800.0; }, workArea);
    badge.update(7, QRectF(100, 300, 400, 200), std::nullopt, {});
    EXPECT_EQ(badge.text(), "7");
    // The rectangle's y is its lower edge, as y goes up. The field ends at x 500 and starts at y
    // 300, so the 24 by 20 badge sits at 500 - 24 = 476 and 300 - 4 - 20 = 276.
    EXPECT_EQ(badge.frame(), QRectF(476, 276, 24, 20))
        << "under the field, clear of its last characters and its resize grip";
    EXPECT_TRUE(badge.isVisible());
    badge.orderOut();
    EXPECT_FALSE(badge.isVisible());
}

TEST(BadgePanelTest, TheCornerStaysOutsideTheFieldWhereTheWorkAreaHasRoom) {
    struct Case {
        const char* name;
        QRectF field;
        std::optional<QRectF> window;
        std::optional<QRectF> visible;
        QPointF corner;
    };
    const QRectF field(100, 300, 400, 200);
    // Places are tried in turn: under the field at (500 - 24, 300 - 4 - 20) = (476, 276), right of
    // it at (500 + 4, 300) = (504, 300), and last inside its corner at (500 - 4 - 24, 300 + 4) =
    // (472, 304). A window too small for the badge does not hold it back: under that field, x is
    // 110 - 24 = 86.
    const Case cases[] = {
        {"room under the field", field, std::nullopt, kWorkArea, {476, 276}},
        {"no screen known", field, std::nullopt, std::nullopt, {476, 276}},
        {"the field on the work area's bottom: right of it", QRectF(100, 0, 400, 200), std::nullopt, kWorkArea,
         {504, 0}},
        {"the field filling the work area: inside its corner", QRectF(0, 0, 1280, 776), std::nullopt, kWorkArea,
         {1252, 4}},
        {"room under the field in its window", field, QRectF(50, 200, 600, 400), kWorkArea, {476, 276}},
        {"the field on its window's bottom edge: right of it, in the window", field, QRectF(50, 300, 600, 300),
         kWorkArea, {504, 300}},
        {"the field filling its window's width and bottom: inside its corner", field, QRectF(100, 300, 400, 300),
         kWorkArea, {472, 304}},
        {"the window alone known", field, QRectF(100, 300, 400, 300), std::nullopt, {472, 304}},
        {"a window smaller than the badge: under the field, on screen", QRectF(100, 300, 10, 10),
         QRectF(100, 300, 10, 10), kWorkArea, {86, 276}},
    };
    for (const Case& c : cases) EXPECT_EQ(BadgePanel::corner(c.field, c.window, c.visible, {}), c.corner) << c.name;
}

// Room inside the window outside the field may be the window's own controls (a search bar under
// a text area): the badge goes where it covers none of them.
TEST(BadgePanelTest, TheCornerCoversNoneOfTheWindowsOtherControls) {
    struct Case {
        const char* name;
        QRectF field;
        QRectF window;
        QList<QRectF> controls;  // of the window, outside the field
        QPointF corner;
    };
    // A text area over a search bar whose check boxes start 5 points under it, as in an editor
    // whose search bar shows.
    const QRectF editor(0, 100, 800, 500);
    const QRectF area(0, 140, 800, 460);
    const QRectF searchBar(0, 100, 800, 35);
    const QRectF regexBox(770, 115, 16, 20);
    const QRectF field(100, 300, 400, 200);
    // Under the text area the badge would cover x 776 to 800 and y 116 to 136, which meets the bar
    // (y 100 to 135) and the box (x 770 to 786). Right of it would leave the window, so it goes
    // inside, to x 800 - 28 = 772 and y 140 + 4 = 144.
    const Case cases[] = {
        {"a bar under the text area: inside its corner", area, editor, {searchBar, regexBox}, {772, 144}},
        {"a check box alone under the field's corner: inside", area, editor, {regexBox}, {772, 144}},
        {"a button under the field, room to its right: right of the field", field, QRectF(50, 200, 600, 400),
         {QRectF(450, 260, 60, 30)}, {504, 300}},
        {"controls elsewhere in the window: under the field", field, QRectF(50, 200, 600, 400),
         {QRectF(60, 210, 80, 30), QRectF(520, 300, 60, 30)}, {476, 276}},
        {"the field on its window's bottom edge, a control right of it: inside", field, QRectF(50, 300, 600, 300),
         {QRectF(520, 300, 60, 30)}, {472, 304}},
        {"the part shown of a field its window clips: inside its corner", QRectF(100, 300, 500, 200),
         QRectF(0, 300, 600, 400), {}, {572, 304}},
    };
    for (const Case& c : cases) {
        // Touching edges do not count as an overlap for QRectF::intersects, so a control may lie
        // flush against the badge.
        const auto clear = [&](const QRectF& place) {
            for (const QRectF& control : c.controls)
                if (control.intersects(place)) return false;
            return true;
        };
        EXPECT_EQ(BadgePanel::corner(c.field, c.window, kWorkArea, clear), c.corner) << c.name;
    }
}

TEST(BadgePanelTest, APressIsAClickUnlessItMovesThreePoints) {
    BadgePanel badge([] { return 800.0; }, workArea);
    int clicks = 0;
    badge.onClick = [&] { ++clicks; };
    const QRectF field(100, 300, 400, 200);
    badge.update(2, field, std::nullopt, {});
    const QPointF middle = badge.frame().center();

    mouse(badge, QEvent::MouseButtonPress, middle);
    mouse(badge, QEvent::MouseMove, middle + QPointF(2, 0));
    mouse(badge, QEvent::MouseButtonRelease, middle + QPointF(2, 0));
    EXPECT_EQ(clicks, 1) << "a 2-point move is still a click";
    EXPECT_EQ(badge.offset(), QPointF());

    mouse(badge, QEvent::MouseButtonPress, middle);
    mouse(badge, QEvent::MouseMove, middle + QPointF(-3, 0));
    mouse(badge, QEvent::MouseMove, middle + QPointF(-40, 0));
    mouse(badge, QEvent::MouseButtonRelease, middle + QPointF(-40, 0));
    EXPECT_EQ(clicks, 1) << "a drag is no click";
    // The offset counts from the press, not from the move that began the drag: -40, not -37.
    EXPECT_EQ(badge.offset(), QPointF(-40, 0));

    badge.update(2, field, std::nullopt, {});
    // The field's own corner is (476, 276), so the dragged badge stands at (436, 276) after an
    // update that names the same field.
    EXPECT_EQ(badge.frame().topLeft(), BadgePanel::corner(field, std::nullopt, kWorkArea, {}) + QPointF(-40, 0)) << "kept for the same field";
    badge.resetDragOffset();
    badge.update(2, field, std::nullopt, {});
    EXPECT_EQ(badge.frame().topLeft(), BadgePanel::corner(field, std::nullopt, kWorkArea, {}));
}

}  // namespace
}  // namespace quillmore
