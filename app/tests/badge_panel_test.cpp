// The issue badge by the field: its count, its corner, and a press that is a click or a drag.
#include "checking/BadgePanel.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>

namespace quillmore {
namespace {

// y-down screen point of a y-up one on an 800-point screen.
QPointF down(const QPointF& up) { return {up.x(), 800 - up.y()}; }

void mouse(BadgePanel& badge, QEvent::Type type, const QPointF& upPoint) {
    const QPointF global = down(upPoint);
    QMouseEvent event(type, badge.mapFromGlobal(global), global, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&badge, &event);
}

TEST(BadgePanelTest, CountAndCorner) {
    EXPECT_EQ(BadgePanel::countText(7), "7");
    EXPECT_EQ(BadgePanel::countText(99), "99");
    EXPECT_EQ(BadgePanel::countText(100), "99+");
    BadgePanel badge([] { return 800.0; });
    badge.update(7, QRectF(100, 300, 400, 200));
    EXPECT_EQ(badge.text(), "7");
    EXPECT_EQ(badge.frame(), QRectF(470, 306, 24, 20)) << "6 points inside the right and bottom edges";
    EXPECT_TRUE(badge.isVisible());
    badge.orderOut();
    EXPECT_FALSE(badge.isVisible());
}

TEST(BadgePanelTest, APressIsAClickUnlessItMovesThreePoints) {
    BadgePanel badge([] { return 800.0; });
    int clicks = 0;
    badge.onClick = [&] { ++clicks; };
    const QRectF field(100, 300, 400, 200);
    badge.update(2, field);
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
    EXPECT_EQ(badge.offset(), QPointF(-40, 0));

    badge.update(2, field);
    EXPECT_EQ(badge.frame().topLeft(), BadgePanel::corner(field) + QPointF(-40, 0)) << "kept for the same field";
    badge.resetDragOffset();
    badge.update(2, field);
    EXPECT_EQ(badge.frame().topLeft(), BadgePanel::corner(field));
}

}  // namespace
}  // namespace quillmore
