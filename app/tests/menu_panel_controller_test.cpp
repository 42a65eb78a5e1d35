// The panel window: where it goes, showing and hiding, and the watches that close it on a press
// elsewhere or Escape but leave presses on the card and on the tray icon to them.
#include "panel/MenuPanelController.h"
#include "panel/MenuPanelView.h"
#include "platform/fake/FakeAppearance.h"
#include "platform/fake/FakeInputMonitor.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmore;
using quillmore::testing::waitUntil;

namespace {

// Shows the panel for a tray icon near the top right corner of the real screen area and then sends
// it presses and keys, through the fake monitor or as Qt events to its windows. What follows is
// read from the controller: the panel's geometry and mask, the number of watches, and `closes`,
// which onClose counts up. Fades and height changes take real time, so tests wait for their end
// with waitUntil; motion is reduced unless a test turns it back on.
class PanelWindow : public ::testing::Test {
protected:
    void SetUp() override {
        appearance.reduce = true;
        // Theme is given the address of a member of this fixture, so TearDown has to take it back
        // before the member is destroyed.
        Theme::setAppearance(&appearance);
        screen = QGuiApplication::primaryScreen()->availableGeometry();
        tray = QRect(screen.right() - 120, screen.top() + 2, 22, 22);
        controller = std::make_unique<MenuPanelController>(model, settings, time, input);
        controller->onClose = [this] { ++closes; };
    }
    void TearDown() override {
        // The controller and its windows go while the appearance is still set.
        controller.reset();
        Theme::setAppearance(nullptr);
    }
    // `true` says that the rectangle is where the icon really is; the test of an icon without a
    // position passes false.
    void open() { controller->show({tray, true}); }
    // Hiding may fade first, so this waits; it gives false if the panel is still visible when the
    // wait runs out.
    bool hidden() { return waitUntil([&] { return !controller->panel()->isVisible(); }); }

    FakeAppearance appearance;
    QTemporaryDir dir;
    Settings settings{dir.filePath("settings.json")};
    ManualTime time;
    FakeInputMonitor input;
    MenuPanelModel model;
    std::unique_ptr<MenuPanelController> controller;
    QRect screen;
    QRect tray;
    int closes = 0;
};

}  // namespace

TEST_F(PanelWindow, HangsUnderTheTrayIconAndDoesNotTakeTheKeyboard) {
    open();
    QWidget* panel = controller->panel();
    ASSERT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->geometry(), MenuPanelRules::placement(tray, screen).frame);
    EXPECT_TRUE(panel->windowFlags() & Qt::WindowDoesNotAcceptFocus);
    EXPECT_TRUE(panel->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(panel->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(panel->testAttribute(Qt::WA_ShowWithoutActivating));
    // Being visible must not make it the active window, or typing would leave the program the user
    // is in.
    EXPECT_FALSE(panel->isActiveWindow());
    // The card's left edge lines up with the anchor's, and only the card takes presses.
    const QRect card = controller->cardFrame();
    // QRect::right() is the last column inside, so right() + 1 is the true edge. An icon too near
    // to it cannot keep the edges aligned: the card then stops 6 short of the screen's edge.
    EXPECT_EQ(card.left(), std::min(tray.left(), screen.right() + 1 - MenuPanelView::kWidth - 6));
    // The icon starts 2 below the screen's top and is 22 high, so the card starts at 2 + 22 + 2 =
    // 26, leaving a gap of 2.
    EXPECT_EQ(card.top(), tray.bottom() + 1 + 2);
    EXPECT_TRUE(panel->mask().contains(panel->mapFromGlobal(card.center())));
    // The window is larger than the card. A point near its lower left corner lies outside the
    // mask, so presses there do not go to the panel.
    EXPECT_FALSE(panel->mask().contains(QPoint(2, panel->height() - 2)));
}

TEST_F(PanelWindow, StandsOverAnIconAtTheBottomOfTheScreen) {
    const QRect low(screen.left() + 100, screen.bottom() - 24, 22, 22);
    controller->show({low, true});
    const QRect card = controller->cardFrame();
    // The same gap of 2 as under an icon at the top, here between the card's last row and the
    // icon.
    EXPECT_EQ(card.bottom() + 1, low.top() - 2);
    EXPECT_EQ(controller->panel()->geometry(), MenuPanelRules::placement(low, screen).frame);
}

TEST_F(PanelWindow, ShowingTwiceWatchesOnceAndHidingRemovesTheWatches) {
    open();
    // Two of the three watches belong to the monitor, for the mouse and for keys. The third does
    // not depend on it and remains when both are refused.
    EXPECT_EQ(input.monitorCount(), 2);
    EXPECT_EQ(controller->watchCount(), 3);
    open();
    EXPECT_EQ(input.monitorCount(), 2);
    EXPECT_EQ(controller->watchCount(), 3);
    // Left open on purpose: hiding has to fold the options away, so the next show starts without
    // them.
    model.setShowPauseOptions(true);
    controller->hide();
    EXPECT_EQ(input.monitorCount(), 0);
    EXPECT_EQ(controller->watchCount(), 0);
    EXPECT_FALSE(model.showPauseOptions());
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(hidden());
}

TEST_F(PanelWindow, HidingWhileHiddenOrHidingDoesNothing) {
    controller->hide();
    EXPECT_EQ(closes, 0);
    open();
    appearance.reduce = false;  // a fade-out that takes a while
    controller->hide();
    // The panel is still fading and visible here, so a check of visibility alone would close it
    // twice.
    controller->hide();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(hidden());
    controller->hide();
    EXPECT_EQ(closes, 1);
}

TEST_F(PanelWindow, PressesElsewhereCloseItButNotOnTheCardOrTheTrayIcon) {
    open();
    input.press(controller->cardFrame().center());
    EXPECT_TRUE(controller->panel()->isVisible());
    // A fading panel is still visible, so isVisible() alone could not tell that the press was
    // ignored.
    EXPECT_FALSE(controller->motion().isHiding());
    // The icon handles its own press. Closing here as well would make that press open the panel
    // again.
    input.press(tray.center());
    EXPECT_FALSE(controller->motion().isHiding());
    input.press(QPoint(screen.left() + 5, screen.bottom() - 5));
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(hidden());
}

TEST_F(PanelWindow, EscapeClosesItOtherKeysDoNot) {
    open();
    input.key(Qt::Key_A);
    input.key(Qt::Key_Return);
    // Looked at before Escape, so that the one close below can come from Escape and nothing else.
    EXPECT_EQ(closes, 0);
    input.key(Qt::Key_Escape);
    EXPECT_EQ(closes, 1);
}

TEST_F(PanelWindow, APressInAnotherWindowOfTheAppClosesIt) {
    open();
    QWidget other;
    other.setGeometry(screen.left() + 10, screen.top() + 300, 100, 100);
    other.show();
    // The window has to be on the screen before a press can be sent to it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    // Sent as a Qt event to the panel's own window and not through the monitor; on the card it
    // must not close anything.
    QTest::mousePress(controller->panel()->windowHandle(), Qt::LeftButton, {}, controller->view().geometry().center());
    EXPECT_EQ(closes, 0);
    QTest::mousePress(other.windowHandle(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(closes, 1);
}

TEST_F(PanelWindow, ThePressOnAnIconWithoutAPositionIsNotTakenForAnOpeningClick) {
    const QPoint pointer(screen.right() - 40, screen.top() + 10);
    // With no position known, a rectangle of one pixel at the pointer stands in for the icon, and
    // false marks it as such.
    controller->show({QRect(pointer, QSize(1, 1)), false});
    // The press on the tray icon reaches the desktop-wide watch before the tray reports it.
    input.press(pointer);
    EXPECT_EQ(closes, 1);
    // The press that closed the panel is remembered by place and time. An offset of (3, 2) still
    // counts as the same click, (40, 0) does not.
    EXPECT_TRUE(controller->justClosedByPressAt(pointer));
    EXPECT_TRUE(controller->justClosedByPressAt(pointer + QPoint(3, 2)));
    EXPECT_FALSE(controller->justClosedByPressAt(pointer + QPoint(40, 0)));
    // One millisecond past the window, after which the same place counts as a new click.
    time.advance(MenuPanelController::kClickWindowMs + 1);
    EXPECT_FALSE(controller->justClosedByPressAt(pointer));
}

TEST_F(PanelWindow, RefusedWatchesStillLetItShowAndHide) {
    input.refuseMouse = true;
    input.refuseKeys = true;
    open();
    EXPECT_TRUE(controller->panel()->isVisible());
    // Without the monitor's mouse and key watches the third one is still kept, and hiding has to
    // work with it alone.
    EXPECT_EQ(controller->watchCount(), 1);
    controller->hide();
    EXPECT_EQ(closes, 1);
}

TEST_F(PanelWindow, WhichPressesClose) {
    const QRect card(100, 30, 320, 400);
    const QRect icon(500, 4, 22, 22);
    struct Case {
        const char* name;
        QPoint at;
        std::optional<QRect> trayIcon;
        bool onOwnWindow;
        bool closes;
    };
    // The second and third rows press the same point: what differs is whether the icon's place is
    // known. The last does not close by this rule, which leaves the app's own windows to the watch
    // inside the app.
    const Case cases[] = {
        {"on the card", {200, 200}, icon, false, false},
        {"on the tray icon", {510, 10}, icon, false, false},
        {"where the icon would be, unknown", {510, 10}, std::nullopt, false, true},
        {"elsewhere", {700, 500}, icon, false, true},
        {"on another window of the app", {700, 500}, icon, true, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MenuPanelController::pressClosesPanel(c.at, card, c.trayIcon, c.onOwnWindow), c.closes) << c.name;
}

TEST_F(PanelWindow, TheCardGrowsWithItsContent) {
    open();
    const int before = controller->cardFrame().height();
    settings.setPaused(true);  // the paused banner comes in
    EXPECT_TRUE(waitUntil([&] { return controller->cardFrame().height() > before; }));
    // The mask has to grow with the card, or the new part would be drawn without taking presses.
    // The point lies 30 in and 10 up from the lower left corner, inside the part that was added at
    // the bottom.
    EXPECT_TRUE(controller->panel()->mask().contains(controller->panel()->mapFromGlobal(
        controller->cardFrame().bottomLeft() + QPoint(30, -10))));
}

TEST_F(PanelWindow, TheCardsHeightFollowsASectionComingOrGoing) {
    appearance.reduce = false;
    open();
    // The showing animation has to be over first, so that the heights below change for the
    // section's sake alone.
    ASSERT_TRUE(waitUntil([&] { return !controller->motion().isPresenting(); }));
    const int closed = controller->shownCardHeight();
    model.setShowPauseOptions(true);
    // The card grows over the resize curve, its content already in place below the moving edge.
    ASSERT_TRUE(waitUntil([&] { return controller->resizing().has_value(); }));
    const int full = controller->view().fittingHeight();
    EXPECT_GT(full, closed);
    // The pair is where the resize starts and where it ends.
    EXPECT_EQ(controller->resizing(), std::pair(closed, full));
    // While growing, the card's frame has its final height at once and the shown height catches up
    // with it.
    EXPECT_EQ(controller->cardFrame().height(), full);
    EXPECT_LT(controller->shownCardHeight(), full);
    EXPECT_TRUE(waitUntil([&] { return !controller->resizing() && controller->shownCardHeight() == full; }));
    // And shrinks back once the options have faded out, the content staying at the top.
    model.setShowPauseOptions(false);
    ASSERT_TRUE(waitUntil([&] { return controller->resizing().has_value(); }));
    EXPECT_EQ(controller->resizing(), std::pair(full, closed));
    // While shrinking it is the other way round: the frame follows the shown height down, though
    // the content already fits the smaller one.
    EXPECT_EQ(controller->cardFrame().height(), controller->shownCardHeight());
    EXPECT_EQ(controller->view().fittingHeight(), closed);
    EXPECT_TRUE(waitUntil([&] { return !controller->resizing() && controller->shownCardHeight() == closed; }));
    EXPECT_EQ(controller->cardFrame().height(), closed);
}

TEST_F(PanelWindow, TheCardTakesItsNewHeightAtOnceWithReducedMotionOrWhileHidden) {
    // The layout can settle in more than one step on a busy machine; each step is taken at once.
    const auto jumpsFrom = [&](int before) {
        return waitUntil(
            [&] {
                // Runs at every look, so a resize seen at any of them fails the test even if the
                // height comes out right.
                EXPECT_FALSE(controller->resizing());
                // Both conditions are needed: before the layout has reacted, the old height still
                // equals the fitting one and would pass for the new.
                return controller->shownCardHeight() != before &&
                       controller->shownCardHeight() == controller->view().fittingHeight();
            },
            10000);
    };
    open();
    const int closed = controller->shownCardHeight();
    settings.setPaused(true);  // the paused banner comes in
    EXPECT_TRUE(jumpsFrom(closed));

    // With motion back on, being hidden is the one reason left for the height to jump.
    appearance.reduce = false;
    controller->hide();
    // Waits for the fade to end, since the card still counts as shown until then.
    ASSERT_TRUE(hidden());
    const int paused = controller->shownCardHeight();
    settings.setPaused(false);
    EXPECT_TRUE(jumpsFrom(paused));
}
