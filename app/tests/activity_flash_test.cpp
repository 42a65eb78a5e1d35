// The activity panel by a field while a model check runs, and the flash over a fix, on a manual
// clock.
#include "checking/ActivityPanelWindow.h"
#include "checking/FixFlashPanel.h"
#include "platform/fake/ManualTime.h"

#include <gtest/gtest.h>

namespace quillmore {
namespace {

// The field's top edge is at 300 + 200 = 500 and its right edge at 500; the panel goes 4 points
// above and ends flush right. A text width of 100 gives a panel of 132, and the limits of 110 and
// 260 apply after that addition.
TEST(ActivityPanelTest, PlacementByTheField) {
    const QRectF visible(0, 0, 1280, 776);  // y-up, a bar along the top
    const QRectF field(100, 300, 400, 200);
    EXPECT_EQ(ActivityPanelWindow::placement(field, 20, visible), QRectF(390, 504, 110, 20)) << "at least 110 wide";
    EXPECT_EQ(ActivityPanelWindow::placement(field, 500, visible), QRectF(240, 504, 260, 20)) << "at most 260";
    EXPECT_EQ(ActivityPanelWindow::placement(field, 100, visible).width(), 132);
    // Above this field the panel would reach 756 + 4 + 20 = 780, past the visible top at 776, so
    // it moves inside the field to 756 - 24 = 732. With no visible frame there is nothing to
    // exceed and it stays at 760.
    const QRectF high(100, 556, 400, 200);  // its top edge 20 points under the visible frame's
    EXPECT_EQ(ActivityPanelWindow::placement(high, 100, visible).y(), 756 - 24) << "inside the field's top edge";
    EXPECT_EQ(ActivityPanelWindow::placement(high, 100, std::nullopt).y(), 760) << "no screen: above it all the same";
}

TEST(ActivityPanelTest, TheClockRunsWhileTheFieldIsKnown) {
    ManualTime time;
    ActivityPanelWindow panel({time, time, [] { return 800.0; }, [](const QRectF&) { return std::nullopt; }});
    std::optional<QRectF> field = QRectF(100, 300, 400, 200);
    panel.start("240 chars", [&] { return field; });
    EXPECT_EQ(panel.text(), QString::fromUtf8("AI checking 0.0 s \u00b7 240 chars"));
    EXPECT_TRUE(panel.isVisible());
    time.advance(1400);
    EXPECT_EQ(panel.text(), QString::fromUtf8("AI checking 1.4 s \u00b7 240 chars"));
    // The panel asks for the frame through a callback that captures this variable by reference, so
    // the change is seen at the next 100 ms tick and not before.
    field.reset();
    time.advance(100);
    EXPECT_FALSE(panel.isVisible()) << "hidden while the field's frame is gone";
    field = QRectF(100, 300, 400, 200);
    time.advance(100);
    EXPECT_TRUE(panel.isVisible());
    panel.stop();
    time.advance(1000);
    EXPECT_FALSE(panel.isVisible());
}

TEST(FixFlashTest, ASecondFlashReplacesTheFirst) {
    ManualTime time;
    FixFlashPanel flash(time, [] { return 800.0; });
    EXPECT_EQ(FixFlashPanel::frameFor(QRectF(200, 400, 30, 16)), QRectF(196, 396, 48, 32));
    flash.play(QRectF(200, 400, 30, 16));
    time.advance(300);
    flash.play(QRectF(300, 400, 30, 16));
    // The frame is computed y-up but window geometry is y-down, so it is flipped with the height
    // of 800: 800 - 396 - 32 = 372.
    EXPECT_EQ(flash.geometry(), QRect(296, 800 - 396 - 32, 48, 32));
    // Both steps together bring the clock to exactly kShownMs after the first flash began, when
    // its own end would be due. The second flash then has 300 ms left, which the next advance uses
    // up.
    time.advance(FixFlashPanel::kShownMs - 300);
    EXPECT_TRUE(flash.isVisible()) << "the first flash's end does not close the second";
    time.advance(300);
    EXPECT_FALSE(flash.isVisible());
}

}  // namespace
}  // namespace quillmore
