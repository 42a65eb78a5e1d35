// The app's mark: the recording time text, the busy poses, and what the compositions draw.
#include "widgets/AppMark.h"

#include <gtest/gtest.h>

#include <QPainter>

using namespace quillmore;

namespace {

// Opacity of the rendered image at a point given in points.
int alphaAt(const QImage& image, qreal scale, QPointF point) {
    // Points become pixels by the scale, rounded down: (15.6, 2.2) at scale 4 is pixel (62, 8).
    // The point has to lie inside the image.
    return qAlpha(image.pixel(int(point.x() * scale), int(point.y() * scale)));
}

}  // namespace

TEST(AppMark, RecordingTimeText) {
    // Seconds are cut, not rounded, so 59.9 stays 0:59, and a negative time counts as 0. Hours
    // appear from 3600 on and the minutes then get two digits: 3725 is 3600 + 2 × 60 + 5, so
    // 1:02:05.
    const struct {
        double seconds;
        const char* text;
    } cases[] = {
        {0, "0:00"},     {59.9, "0:59"},      {75, "1:15"},       {3599, "59:59"},
        {3600, "1:00:00"}, {3725, "1:02:05"}, {-5, "0:00"},       {36000 + 61, "10:01:01"},
    };
    for (const auto& c : cases) EXPECT_EQ(AppMark::recordingTime(c.seconds), c.text) << c.seconds;
}

TEST(AppMark, BusyPosesHopThreeTimesAndCarryALightFromLeftToRight) {
    const AppMark::Pose first = AppMark::busyPose(0, true);
    EXPECT_DOUBLE_EQ(first.dy, 0);
    EXPECT_DOUBLE_EQ(first.dots[0], 1);
    EXPECT_DOUBLE_EQ(first.dots[1], 0.3);
    EXPECT_NEAR(first.dots[2], 0.417, 0.001);

    // Frame 3 at t = 1/6 means 18 frames to a cycle: three hops of six frames each, with their
    // tops at 3, 9 and 15.
    EXPECT_NEAR(AppMark::busyPose(3, true).dy, -6, 1e-9) << "t = 1/6 is the top of the first hop";
    EXPECT_NEAR(AppMark::busyPose(9, true).dy, -6, 1e-9);
    EXPECT_NEAR(AppMark::busyPose(15, true).dy, -6, 1e-9);
    for (int i = 0; i < AppMark::frameCount; ++i) {
        // Up is negative, so the mark moves between 0 at rest and -6 at the top and never sinks
        // below its place.
        EXPECT_LE(AppMark::busyPose(i, true).dy, 0) << i;
        EXPECT_GE(AppMark::busyPose(i, true).dy, -6) << i;
    }

    // The bright arc moves on by one every six frames.
    EXPECT_DOUBLE_EQ(AppMark::busyPose(6, true).dots[1], 1);
    EXPECT_DOUBLE_EQ(AppMark::busyPose(12, true).dots[2], 1);
}

TEST(AppMark, StillFramesDifferOnlyInHavingNoHop) {
    const auto& hop = AppMark::hopFrames();
    const auto& still = AppMark::stillFrames();
    // The loop below indexes both sets without a bounds check, so their sizes have to hold first.
    ASSERT_EQ(hop.size(), size_t(AppMark::frameCount));
    ASSERT_EQ(still.size(), size_t(AppMark::frameCount));
    for (int i = 0; i < AppMark::frameCount; ++i) {
        const auto moving = AppMark::busyPose(i, true);
        // The second argument switches off only the hop. The light on the dots still moves, so the
        // still frames show progress too.
        const auto resting = AppMark::busyPose(i, false);
        EXPECT_DOUBLE_EQ(resting.dy, 0);
        EXPECT_EQ(moving.dots, resting.dots) << i;
        EXPECT_EQ(hop[i]->description(), "Quillmore is checking");
        EXPECT_TRUE(still[i]->isTemplate());
    }
    // The same address means that references taken earlier, like those above, stay good.
    EXPECT_EQ(&AppMark::hopFrames(), &hop) << "made once";
}

TEST(AppMark, MenuBarImageIsAnEighteenPointTemplate) {
    const MarkImagePtr& image = AppMark::menuBarImage();
    EXPECT_EQ(image->size(), QSizeF(18, 18));
    EXPECT_TRUE(image->isTemplate());
    EXPECT_EQ(image->description(), "Quillmore");
    EXPECT_EQ(AppMark::menuBarImage(), image);

    // A template takes the colour it is shown in: the frame's outline is drawn in the tint.
    const QImage drawn = image->render(4, QColor(0x12, 0x34, 0x56));
    // 18 points at scale 4 give 72 pixels.
    EXPECT_EQ(drawn.size(), QSize(72, 72));
    // Pixel (36, 4): the middle of the top edge, away from the rounded corners.
    const QColor outline = drawn.pixelColor(int(9 * 4), int(1.08 * 4));  // top edge of the frame
    EXPECT_EQ(outline.rgb(), QColor(0x12, 0x34, 0x56).rgb());
    EXPECT_EQ(alphaAt(drawn, 4, {0.2, 0.2}), 0) << "outside the rounded frame";
}

TEST(AppMark, RecordingHoleCutsTheTopRightCornerAndKeepsTheTemplateFlag) {
    const MarkImagePtr holed = AppMark::withRecordingHole(AppMark::menuBarImage());
    EXPECT_TRUE(holed->isTemplate());
    EXPECT_EQ(holed->size(), QSizeF(18, 18));
    EXPECT_EQ(holed->description(), "Quillmore (recording a meeting)");
    // Both are drawn in the same tint and scale, so any difference comes from the hole.
    const QImage plain = AppMark::menuBarImage()->render(4, Qt::black);
    const QImage cut = holed->render(4, Qt::black);
    // The dot's rectangle checked below runs from 13 to 19 and from -1 to 5, which puts its centre
    // at (16, 2).
    const QPointF notch(16, 2);  // the middle of the dot's place
    // Without paint there in the plain image, the empty pixel after the cut would prove nothing.
    EXPECT_GT(alphaAt(plain, 4, {15.6, 2.2}), 0) << "the frame's corner is drawn there";
    EXPECT_EQ(alphaAt(cut, 4, {15.6, 2.2}), 0);
    EXPECT_EQ(alphaAt(cut, 4, notch), 0);
    EXPECT_EQ(alphaAt(cut, 4, {9, 1.08}), alphaAt(plain, 4, {9, 1.08})) << "the rest stays";

    const MarkImagePtr coloured = AppMark::withRecordingHole(AppMark::chipImage(18));
    EXPECT_FALSE(coloured->isTemplate());
    // The dot reaches one point beyond the 18-point icon at the top and at the right.
    EXPECT_EQ(AppMark::recordingDotRect(18), QRectF(13, -1, 6, 6));
}

TEST(AppMark, RecordingTimeGoesIntoTheDescription) {
    const MarkImagePtr holed = AppMark::withRecordingHole(AppMark::menuBarImage());
    const MarkImagePtr timed = AppMark::withRecordingTime(holed, "1:05");
    EXPECT_EQ(timed->description(), "Quillmore, recording a meeting for 1:05");
    EXPECT_TRUE(timed->isTemplate());
    EXPECT_EQ(timed->size(), holed->size());
    // The time goes into the description alone, so the pixels do not change.
    EXPECT_EQ(timed->render(2, Qt::black), holed->render(2, Qt::black)) << "the drawing is the holed icon's";
}

TEST(AppMark, ChipKeepsItsColours) {
    const MarkImagePtr chip = AppMark::chipImage(100);
    EXPECT_FALSE(chip->isTemplate());
    // Green is not a colour of the mark, so a green pixel could only come from the tint.
    const QImage drawn = chip->render(1, Qt::green);
    bool pink = false, ink = false, green = false;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb p = drawn.pixel(x, y);
            // Half-transparent edge pixels are left out, as their colour need not match exactly.
            if (qAlpha(p) < 255) continue;
            // The mask drops the alpha byte, because the constant is compared as plain red, green
            // and blue.
            pink |= (p & 0xFFFFFF) == AppMark::pink;
            ink |= (p & 0xFFFFFF) == AppMark::ink;
            green |= QColor(p) == QColor(Qt::green);
        }
    EXPECT_TRUE(pink) << "the underline";
    EXPECT_TRUE(ink) << "the letters";
    EXPECT_FALSE(green) << "no tint for a coloured image";
}
