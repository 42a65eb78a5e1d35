// The tray icon's state on a manual clock: the busy animation and what makes it run, the paused
// symbol and the tool tip at rest, the recording form with its running time, and the drawing
// again when the desktop's scheme changes.
#include "platform/fake/FakeAppearance.h"
#include "platform/fake/FakeStatusItem.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"
#include "preferences/Theme.h"
#include "reminders/DueBadge.h"
#include "shell/TrayIcon.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace quillmore;

namespace {

// Drives a TrayIcon on a ManualTime, so that animation frames and the recording clock move only
// when a test calls advance, in milliseconds. FakeStatusItem keeps the last icon and tool tip and
// counts the showings. Each test calls shown() for an icon at rest and then changes its state
// through the icon, the settings or the appearance. Busy frames stand over the resting or paused
// symbol, and a recording adds its notch and dot to whichever picture is up.
class TrayIconTest : public ::testing::Test {
protected:
    // The appearance is installed before a test builds its icon, so the icon never starts without
    // one.
    void SetUp() override {
        settings = std::make_unique<Settings>(files.filePath("settings.json"));
        Theme::setAppearance(&appearance);
    }
    void TearDown() override {
        // The icon goes first, while the appearance is still installed and the settings, clock and
        // tray it works on still exist.
        icon.reset();
        Theme::setAppearance(nullptr);
    }
    // On the tray and at rest, as at launch.
    TrayIcon& shown() {
        // One ManualTime fills two of the services, so a single advance moves both together. In
        // tests that call this in a loop, the new icon is built before the assignment destroys the
        // previous one.
        icon = std::make_unique<TrayIcon>(TrayIcon::Services{*settings, time, time, tray});
        icon->show();
        icon->showResting();
        return *icon;
    }
    QDateTime now() const { return time.now(); }

    // Members are destroyed in reverse order, so the directory outlasts the settings stored in it.
    QTemporaryDir files;
    ManualTime time;
    FakeAppearance appearance;
    FakeStatusItem tray;
    std::unique_ptr<Settings> settings;
    std::unique_ptr<TrayIcon> icon;
};

}  // namespace

TEST_F(TrayIconTest, BusyAnimationRunsTwelveFramesASecondAndLeavesTheRestingIcon) {
    TrayIcon& icon = shown();
    icon.setBusy(true);
    // The first frame is up at once, before any time has passed.
    EXPECT_EQ(icon.statusButton()->image(), AppMark::hopFrames()[0]);
    time.advance(TrayIcon::busyFrameInterval.count());
    EXPECT_EQ(icon.busyFrame(), 1);
    EXPECT_EQ(icon.statusButton()->image(), AppMark::hopFrames()[1]);
    // A full round of frameCount steps leads from frame 1 back to frame 1.
    time.advance(TrayIcon::busyFrameInterval.count() * AppMark::frameCount);
    EXPECT_EQ(icon.busyFrame(), 1) << "the frames loop";
    EXPECT_EQ(tray.toolTip, "Quillmore is checking");
    icon.setBusy(false);
    EXPECT_FALSE(icon.isBusy());
    EXPECT_EQ(icon.statusButton()->image(), TrayIcon::idleIcon());
    // A second would bring about twelve more frames if the animation's timer were still running.
    time.advance(1000);
    EXPECT_EQ(icon.statusButton()->image(), TrayIcon::idleIcon()) << "no frame after the animation ends";
}

TEST_F(TrayIconTest, ReduceMotionUsesTheStillFrames) {
    // Set before the icon is built, so the animation starts with reduced motion.
    appearance.reduce = true;
    TrayIcon& icon = shown();
    icon.setBusy(true);
    time.advance(TrayIcon::busyFrameInterval.count() * 3);
    // The frames still advance at the same pace, three intervals giving index 3; only the set of
    // pictures differs.
    EXPECT_EQ(icon.statusButton()->image(), AppMark::stillFrames()[3]);
}

// At rest the tray shows the mark or, while checking is paused, the paused symbol, each named in
// the tool tip; the busy animation stands over either until it ends.
TEST_F(TrayIconTest, AtRestTheTrayShowsWhetherCheckingIsPaused) {
    const struct {
        const char* name;
        bool paused;
        bool busy;
        MarkImagePtr shown;
        QString toolTip;
    } cases[] = {
        {"checking", false, false, TrayIcon::idleIcon(), "Quillmore"},
        {"paused", true, false, TrayIcon::pausedIcon(), "Quillmore (paused)"},
        {"busy", false, true, AppMark::hopFrames()[0], "Quillmore is checking"},
        {"busy while paused", true, true, AppMark::hopFrames()[0], "Quillmore is checking"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The pause is set before the icon is built, so its first resting picture already has to
        // follow it.
        settings->setPaused(c.paused);
        TrayIcon& icon = shown();
        if (c.busy) icon.setBusy(true);
        EXPECT_EQ(icon.statusButton()->image(), c.shown);
        EXPECT_EQ(tray.toolTip, c.toolTip);
        // In the rows that were never busy this call must change nothing.
        icon.setBusy(false);
        EXPECT_EQ(icon.statusButton()->image(), c.paused ? TrayIcon::pausedIcon() : TrayIcon::idleIcon());
        // The resting icon follows the pause at its next showing.
        settings->setPaused(!c.paused);
        icon.showResting();
        EXPECT_EQ(icon.statusButton()->image(), c.paused ? TrayIcon::idleIcon() : TrayIcon::pausedIcon());
    }
}

// A check and the cards' requests each keep the icon busy: it rests once none is under way, and
// a card's request that ends twice counts no lower than none.
TEST_F(TrayIconTest, BusyWhileACheckOrACardsRequestIsUnderWay) {
    enum Step { checkStarts, checkEnds, cardAsks, cardAnswered };
    const struct {
        const char* name;
        QList<Step> steps;
        QList<bool> busy;  // after each step
    } cases[] = {
        {"a check alone", {checkStarts, checkEnds}, {true, false}},
        {"a card's request alone", {cardAsks, cardAnswered}, {true, false}},
        {"a check ends while a card waits", {cardAsks, checkStarts, checkEnds, cardAnswered}, {true, true, true, false}},
        {"two requests", {cardAsks, cardAsks, cardAnswered, cardAnswered}, {true, true, true, false}},
        {"an answer too many", {cardAnswered, cardAsks, cardAnswered}, {false, true, false}},
    };
    // The last row shows why the count stops at zero: at -1 after the stray answer, the next
    // request would only bring it to 0 and the icon would rest while that request waits. In the
    // third row the card's request alone keeps the icon busy after the check ends.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrayIcon& icon = shown();
        for (qsizetype i = 0; i < c.steps.size(); ++i) {
            switch (c.steps[i]) {
                case checkStarts: icon.setCheckingBusy(true); break;
                case checkEnds: icon.setCheckingBusy(false); break;
                case cardAsks: icon.cardRequest(true); break;
                case cardAnswered: icon.cardRequest(false); break;
            }
            EXPECT_EQ(icon.isBusy(), c.busy[i]) << "step " << i;
        }
        // Every row ends with nothing under way, so the resting icon must be back.
        EXPECT_EQ(icon.statusButton()->image(), TrayIcon::idleIcon());
    }
}

TEST_F(TrayIconTest, RecordingShowsTheNotchedIconTheDotAndTheRunningTime) {
    TrayIcon& icon = shown();
    const QDateTime start = now();
    icon.setRecordingSince(start);
    EXPECT_TRUE(icon.isClockRunning());
    EXPECT_TRUE(icon.statusButton()->recordingDotVisible());
    EXPECT_EQ(tray.toolTip, "Quillmore, recording a meeting for 0:00");
    // 65 seconds read as 1:05; the hour added below makes 3665 seconds, which read as 1:01:05.
    time.advance(65'000);
    EXPECT_EQ(tray.toolTip, "Quillmore, recording a meeting for 1:05");
    time.advance(3600'000);
    EXPECT_EQ(tray.toolTip, "Quillmore, recording a meeting for 1:01:05") << "hours from an hour on";

    // Setting the same start again must not set the running time back to 0:00.
    icon.setRecordingSince(start);
    EXPECT_EQ(tray.toolTip, "Quillmore, recording a meeting for 1:01:05") << "the same start changes nothing";

    // An empty start ends the recording, which stops the clock and takes away both dot and notch.
    icon.setRecordingSince(std::nullopt);
    EXPECT_FALSE(icon.isClockRunning());
    EXPECT_FALSE(icon.statusButton()->recordingDotVisible());
    EXPECT_EQ(icon.statusButton()->image(), TrayIcon::idleIcon());
    // A clock left running would put the recording text back into the tool tip within these five
    // seconds.
    time.advance(5000);
    EXPECT_EQ(tray.toolTip, "Quillmore");
}

TEST_F(TrayIconTest, TheTrayIconIsDrawnAgainWhenTheDesktopsSchemeChanges) {
    shown();
    // The share of the opaque pixels drawn in one colour.
    const auto share = [&](QRgb color) {
        // The lambda reads the tray's current icon at each call, so later calls see the redrawn
        // one. ARGB32 is not premultiplied, so the pixels compare directly with the theme's
        // colours.
        const QImage image = tray.icon.pixmap(QSize(38, 38)).toImage().convertToFormat(QImage::Format_ARGB32);
        int opaque = 0, matching = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                // Smoothed edge pixels are partly transparent and are left out of both counts.
                if (qAlpha(image.pixel(x, y)) < 255) continue;
                ++opaque;
                // The mask drops the alpha byte, so just the colour is compared. With 300 matches
                // among 400 opaque pixels the share is 0.75.
                matching += (image.pixel(x, y) & 0xFFFFFF) == (color & 0xFFFFFF);
            }
        // The lower bound of 1 makes a fully transparent icon give 0 instead of dividing by zero.
        return double(matching) / std::max(opaque, 1);
    };
    const double lightInk = share(Theme::ink.light);
    EXPECT_GT(lightInk, share(Theme::ink.dark)) << "no desktop preference: the light scheme's ink";
    // Taken before both changes, so the later comparison shows that they led to at least one new
    // showing.
    const int shows = tray.shows;
    appearance.scheme = ColorScheme::dark;
    ASSERT_TRUE(appearance.onChange);
    appearance.onChange();
    EXPECT_EQ(share(Theme::ink.light), lightInk) << "the app's own scheme does not recolour the tray";
    // The desktop's scheme is a field apart from the app's, and it is the one that decides the
    // tray's ink.
    appearance.desktop = ColorScheme::dark;
    appearance.onChange();
    EXPECT_GT(tray.shows, shows);
    EXPECT_GT(share(Theme::ink.dark), share(Theme::ink.light));
}

TEST_F(TrayIconTest, RecordingWhilePausedNotchesThePausedIcon) {
    settings->setPaused(true);
    TrayIcon& icon = shown();
    icon.setRecordingSince(now());
    EXPECT_TRUE(icon.statusButton()->recordingDotVisible());
    const QImage image = icon.statusButton()->image()->render(2, Qt::black);
    // Both marks are rendered at the same scale and colour and compared pixel by pixel, so the
    // notch has to be cut from the paused symbol and not from the idle one.
    EXPECT_EQ(image, AppMark::withRecordingHole(TrayIcon::pausedIcon())->render(2, Qt::black));
}

TEST_F(TrayIconTest, BusyFramesCarryTheRecordingAndTheAnimationRestartsWhenOneStarts) {
    TrayIcon& icon = shown();
    icon.setBusy(true);
    time.advance(TrayIcon::busyFrameInterval.count() * 5);
    EXPECT_EQ(icon.busyFrame(), 5);
    icon.setRecordingSince(now());
    // Starting the recording sets the frame back from 5 to 0 while the icon stays busy.
    EXPECT_EQ(icon.busyFrame(), 0) << "the animation starts over";
    EXPECT_TRUE(icon.statusButton()->recordingDotVisible());
    // One more frame checks that the notch and dot are carried along by the animation and not just
    // drawn once at the start.
    time.advance(TrayIcon::busyFrameInterval.count());
    EXPECT_TRUE(icon.statusButton()->recordingDotVisible());
    EXPECT_EQ(icon.statusButton()->image()->render(2, Qt::black),
              AppMark::withRecordingHole(AppMark::hopFrames()[1])->render(2, Qt::black));
    // The recording text takes the place of "is checking". One frame interval after the start, the
    // time still reads 0:00.
    EXPECT_TRUE(tray.toolTip.startsWith("Quillmore, recording a meeting for 0:00"));
}
