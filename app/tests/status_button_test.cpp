// The tray icon's composition: the recording dot and the due badge drawn into the image, the tool
// tip made of the image's description and the button's tip, and the due badge's rules.
#include "platform/fake/FakeAppearance.h"
#include "platform/fake/FakeStatusItem.h"
#include "preferences/Theme.h"
#include "reminders/DueBadge.h"
#include "widgets/StatusButton.h"

#include <gtest/gtest.h>

using namespace quillmore;

namespace {

// Pixels per point: the 19-point drawing becomes 76 × 76 pixels, the size that the tests below ask
// for.
constexpr qreal kScale = 4;

// Valid for images drawn at kScale. A point such as (15.5, 15.5) becomes pixel (62, 62).
QRgb pixelAt(const QImage& image, QPointF point) {
    return image.pixel(int(point.x() * kScale), int(point.y() * kScale));
}

// The middle of the red dot and of the badge on the 19-point drawing.
const QPointF kDot(16, 3);
// Both points lie well inside their shapes, where the colour is flat. Near a rim, smoothing would
// blend it and the exact comparisons would fail.
const QPointF kBadge(15.5, 15.5);

}  // namespace

TEST(StatusButton, DrawsTheDotAndTheBadgeWhereTheyBelong) {
    const struct {
        bool dot;
        bool badge;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        // The notch is cut in all four rows, also without a dot, so the pixel at the dot's place
        // is either the red or fully transparent.
        const MarkImagePtr image = AppMark::withRecordingHole(AppMark::menuBarImage());
        // Black ink without an outline keeps the mark's own colour away from the red and the badge
        // colour being looked for.
        const QImage drawn = StatusButton::render({image, c.dot, c.badge}, kScale, {Qt::black, std::nullopt});
        EXPECT_EQ(drawn.size(), QSize(76, 76));
        const QRgb dot = pixelAt(drawn, kDot);
        if (c.dot) {
            EXPECT_EQ(dot, QColor(StatusButton::recordingRed).rgba()) << "badge " << c.badge;
        } else {
            EXPECT_EQ(qAlpha(dot), 0) << "the notch stays empty without a dot";
        }
        const QRgb badge = pixelAt(drawn, kBadge);
        if (c.badge) {
            EXPECT_EQ(badge, Theme::butter.current().rgba()) << "dot " << c.dot;
        } else {
            // What lies here without a badge depends on the mark, so the test excludes the badge
            // colour instead of expecting a certain one.
            EXPECT_NE(badge, Theme::butter.current().rgba());
        }
    }
}

TEST(StatusButton, ToolTipIsTheDescriptionThenTheButtonsTip) {
    FakeStatusItem tray;
    StatusButton button(tray);
    button.setImage(AppMark::menuBarImage(), false);
    EXPECT_EQ(tray.toolTip, "Quillmore");
    button.setToolTip("3 due for practice");
    EXPECT_EQ(tray.toolTip, "Quillmore\n3 due for practice");
    // A new image replaces the first line alone. The tip set earlier must survive, since image and
    // tip are set independently of each other.
    button.setImage(AppMark::withRecordingTime(AppMark::withRecordingHole(AppMark::menuBarImage()), "0:42"), true);
    EXPECT_EQ(tray.toolTip, "Quillmore, recording a meeting for 0:42\n3 due for practice");
    // Clearing the tip must also take its line break away, so that the description stands by
    // itself.
    button.setToolTip(std::nullopt);
    EXPECT_EQ(tray.toolTip, "Quillmore, recording a meeting for 0:42");
    EXPECT_TRUE(button.recordingDotVisible());
}

TEST(StatusButton, TheTraysIconDrawsTheCompositionAtTheSizeAsked) {
    FakeStatusItem tray;
    StatusButton button(tray);
    button.setImage(AppMark::withRecordingHole(AppMark::menuBarImage()), true);
    // Setting the image may already have shown the icon, so the count is compared from here on.
    const int before = tray.shows;
    button.setBadgeVisible(true);
    EXPECT_EQ(tray.shows, before + 1);
    button.setBadgeVisible(true);
    EXPECT_EQ(tray.shows, before + 1) << "no change, nothing handed to the tray";
    // Asked for at 76 pixels so that `pixelAt` and its scale of 4 apply to the tray's icon as
    // well.
    const QImage icon = tray.icon.pixmap(QSize(76, 76)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(icon.size(), QSize(76, 76));
    EXPECT_EQ(pixelAt(icon, kDot), QColor(StatusButton::recordingRed).rgba());
    EXPECT_EQ(pixelAt(icon, kBadge), Theme::butter.current().rgba());
}

TEST(StatusButton, AWideOrScaledSlotGetsTheMarkSquareAndCentred) {
    FakeStatusItem tray;
    StatusButton button(tray);
    button.setImage(AppMark::menuBarImage(), false);
    // In a slot of 44 × 22 the shorter side sets the size of the mark.
    EXPECT_EQ(tray.icon.actualSize(QSize(44, 22)), QSize(22, 22));
    const QImage square = tray.icon.pixmap(QSize(22, 22)).toImage().convertToFormat(QImage::Format_ARGB32);
    const QImage wide = tray.icon.pixmap(QSize(44, 22)).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(wide.size(), QSize(44, 22));
    // The spare width is 44 − 22 = 22 pixels, half on each side, so the square begins at column
    // 11.
    EXPECT_EQ(wide.copy(11, 0, 22, 22), square) << "the same square, not stretched";
    // The columns sample both margins, 0–10 and 33–43, including the ones that touch the square.
    for (int y = 0; y < 22; ++y)
        for (int x : {0, 5, 10, 33, 38, 43}) ASSERT_EQ(qAlpha(wide.pixel(x, y)), 0) << x << "," << y;

    // The size is in logical pixels: 22 at a ratio of 2 gives 44 real ones.
    const QPixmap sharp = tray.icon.pixmap(QSize(22, 22), 2.0);
    EXPECT_EQ(sharp.size(), QSize(44, 44)) << "drawn at the screen's scale";
    EXPECT_EQ(sharp.devicePixelRatio(), 2.0);
}

TEST(StatusButton, TheTrayInkFollowsTheDesktopNotTheAppsSetting) {
    FakeAppearance appearance;
    // This pointer is shared by the whole program and refers to a local object, so it is set back
    // to null at the end of the test.
    Theme::setAppearance(&appearance);
    // Counts the pixels that have exactly the tint or the outline colour. It dereferences the
    // outline, so an ink without one must not be passed.
    const auto inkCounts = [](const QImage& image, const StatusButton::Ink& ink) {
        int tint = 0, outline = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = QColor::fromRgba(image.pixel(x, y));
                // Partly transparent pixels come from smoothed edges, and their colour may be off
                // by rounding, so they are not counted.
                if (c.alpha() < 255) continue;
                tint += c.rgb() == ink.tint.rgb();
                outline += c.rgb() == ink.outline->rgb();
            }
        return std::pair(tint, outline);
    };
    // In the first two rows the app and the desktop disagree, so ink taken from the app's setting
    // would be the wrong one. Without a desktop preference the light scheme's ink is expected,
    // even though the app is dark.
    const struct {
        ColorScheme app;
        ColorScheme desktop;
        QRgb tint;
    } cases[] = {
        {ColorScheme::light, ColorScheme::dark, Theme::ink.dark},
        {ColorScheme::dark, ColorScheme::light, Theme::ink.light},
        {ColorScheme::dark, ColorScheme::noPreference, Theme::ink.light},
    };
    for (const auto& c : cases) {
        appearance.scheme = c.app;
        appearance.desktop = c.desktop;
        FakeStatusItem tray;
        StatusButton button(tray);
        button.setImage(AppMark::menuBarImage(), false);
        const StatusButton::Ink ink = StatusButton::trayInk(c.desktop);
        EXPECT_EQ(ink.tint.rgb(), QColor(c.tint).rgb());
        // Ends the test when there is no outline, because the lines below dereference it.
        ASSERT_TRUE(ink.outline);
        EXPECT_NE(ink.outline->rgb(), ink.tint.rgb());
        const auto [tint, outline] =
            inkCounts(tray.icon.pixmap(QSize(76, 76)).toImage().convertToFormat(QImage::Format_ARGB32), ink);
        // The icon has 76 × 76 = 5776 pixels. A floor of 100 shows that the ink is really used
        // without tying the test to the exact shape.
        EXPECT_GT(tint, 100) << "the mark is drawn in the tray's ink";
        EXPECT_GT(outline, 100) << "and ringed in the other one";
    }
    // `appearance` goes out of scope here, and later tests would otherwise read a dangling
    // pointer.
    Theme::setAppearance(nullptr);
}

TEST(DueBadge, ShownWithItsTipWhileItemsAreDueAndNoMeetingIsRecorded) {
    const struct {
        int count;
        bool recording;
        bool visible;
        // Empty whenever the badge is hidden, so that the tool tip does not announce items while a
        // meeting is recorded.
        std::optional<QString> tip;
    } cases[] = {
        {0, false, false, std::nullopt},
        {1, false, true, "1 due for practice"},
        {2, false, true, "2 due for practice"},
        {2, true, false, std::nullopt},
        {0, true, false, std::nullopt},
    };
    for (const auto& c : cases) {
        FakeStatusItem tray;
        StatusButton button(tray);
        button.setImage(AppMark::menuBarImage(), false);
        DueBadge badge;
        badge.attach(&button);
        badge.count = c.count;
        badge.hiddenForRecording = c.recording;
        // Both inputs are set before this single call, so the button is checked against the final
        // combination.
        badge.update();
        EXPECT_EQ(badge.isVisible(), c.visible) << c.count << " " << c.recording;
        EXPECT_EQ(button.badgeVisible(), c.visible) << c.count << " " << c.recording;
        EXPECT_EQ(button.toolTip(), c.tip) << c.count << " " << c.recording;
    }
}

TEST(DueBadge, ComesBackWhenTheRecordingEnds) {
    FakeStatusItem tray;
    StatusButton button(tray);
    button.setImage(AppMark::menuBarImage(), false);
    DueBadge badge;
    badge.attach(&button);
    badge.count = 2;
    // The count stays at 2 throughout the recording, which is why ending it needs no new count to
    // bring badge and tip back.
    badge.hiddenForRecording = true;
    badge.update();
    EXPECT_EQ(tray.toolTip, "Quillmore");
    badge.hiddenForRecording = false;
    badge.update();
    EXPECT_TRUE(button.badgeVisible());
    EXPECT_EQ(tray.toolTip, "Quillmore\n2 due for practice");
}

TEST(DueBadge, WithoutAButtonNothingIsShown) {
    DueBadge badge;
    badge.count = 4;
    badge.update();
    EXPECT_TRUE(badge.isVisible()) << "the state is kept for a button attached later";
    FakeStatusItem tray;
    StatusButton button(tray);
    // No update follows: attaching has to hand the state already worked out to the button.
    badge.attach(&button);
    EXPECT_TRUE(button.badgeVisible());
}
