// Panel motion, the app's own windows, and the curves behind them.
#include "platform/fake/FakeAppearance.h"
#include "preferences/Theme.h"
#include "support/EngineHarness.h"
#include "ui/Motion.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QVBoxLayout>

using namespace quillmore;
using quillmore::testing::waitUntil;

namespace {

// Runs PanelMotion and StickerWindow on real widgets: a test calls present(), dismiss() or
// close(), reads opacity, position and content scale before any event is processed, then polls
// with waitUntil for the end state. The curve tests need no widget. The fixture hands Theme a
// FakeAppearance, whose `reduce` field switches reduced motion on, and builds a panel resting at
// (300, 200) with one child, whose scale is read back through PanelMotion::scaleOf.
class MotionTest : public ::testing::Test {
protected:
    void SetUp() override {
        Theme::setAppearance(&appearance);
        panel.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
        auto* layout = new QVBoxLayout(&panel);
        // Adding body to the panel's layout makes the panel its parent, so the panel deletes it
        // and the raw pointer needs no cleanup.
        body = new QWidget;
        layout->addWidget(body);
        panel.resize(200, 100);
        panel.move(300, 200);
    }
    // Runs before the fixture's members are destroyed, so Theme is given null while `appearance`
    // still exists.
    void TearDown() override { Theme::setAppearance(nullptr); }

    // Covers the panel's own move and fade. The content's pop is not part of it and needs a wait
    // on scaleOf(body).
    bool settled() { return !motion.isPresenting() && !motion.isHiding(); }

    FakeAppearance appearance;
    QWidget panel;
    QWidget* body = nullptr;
    // Declared last and so destroyed first, while the panel it animates and the appearance still
    // exist.
    PanelMotion motion;
};

}  // namespace

TEST(Curves, SpringsSettleAtOne) {
    // The damping ratio is 24 / (2·√320), about 0.67. Being below 1, it makes the spring pass its
    // end and swing back, so the settling time has to cover the swings too.
    const Spring pop{1, 320, 24};
    EXPECT_EQ(pop.value(0), 0);
    const qreal settle = pop.settlingDuration();
    EXPECT_GT(settle, 0.2);
    EXPECT_LT(settle, 1.0);
    for (qreal t = settle; t < settle + 1; t += 0.01) EXPECT_LT(std::abs(pop.value(t) - 1), 0.001) << t;
    // Bounds the duration from the other side: 20 ms earlier the spring is still more than 0.0005
    // away from 1, so a duration that is merely long enough would fail.
    EXPECT_GT(std::abs(pop.value(settle - 0.02) - 1), 0.0005);

    const Spring press = Spring::fromResponse(0.22, 0.55);
    // A response of 0.22 s means an angular frequency of 2π / 0.22, about 28.6, hence a stiffness
    // near 816. The damping comes to 10π, about 31.4. At a ratio of 0.55 the overshoot is roughly
    // 13 %, far above the 1 % the loop looks for.
    EXPECT_NEAR(press.stiffness, std::pow(2 * M_PI / 0.22, 2), 1e-9);
    EXPECT_NEAR(press.damping, 2 * 0.55 * 2 * M_PI / 0.22, 1e-9);
    bool overshoots = false;
    for (qreal t = 0; t < 0.5; t += 0.005) overshoots = overshoots || press.value(t) > 1.01;
    EXPECT_TRUE(overshoots) << "an underdamped press springs past its end";
    // Damping 40 against a critical 2·√100 = 20 gives a ratio of 2: the value creeps up to 1
    // without passing it.
    const Spring overdamped{1, 100, 40};
    EXPECT_NEAR(overdamped.value(5), 1, 1e-3);
    EXPECT_LT(overdamped.value(0.1), 1);
}

TEST(Curves, NamedCurves) {
    EXPECT_DOUBLE_EQ(Motion::hover().seconds(), 0.15);
    EXPECT_DOUBLE_EQ(Motion::resize().seconds(), 0.34);
    EXPECT_TRUE(Motion::press().spring.has_value());
    // Compared exactly. The spring itself only comes near 1, so the curve's progress has to end on
    // 1 for an animated value to land on its target.
    EXPECT_EQ(Motion::press().progress(1), 1);
    EXPECT_NEAR(Motion::easeOut().valueForProgress(0.5), 0.95, 0.05) << "a fast start";
    EXPECT_LT(Motion::easeIn().valueForProgress(0.5), 0.5);
}

TEST(Curves, CenteredScalingKeepsTheCentre) {
    // Halving about the centre (50, 25) moves the corner (0, 0) half the way there, to (25, 12.5).
    const QTransform t = PanelMotion::centered(0.5, QRectF(0, 0, 100, 50));
    EXPECT_EQ(t.map(QPointF(50, 25)), QPointF(50, 25));
    EXPECT_EQ(t.map(QPointF(0, 0)), QPointF(25, 12.5));
    // A scale of 1 must give the identity itself, with no translation left over from a rectangle
    // that does not start at the origin.
    EXPECT_EQ(PanelMotion::centered(1, QRectF(10, 10, 5, 5)), QTransform());
}

TEST_F(MotionTest, RowTransitionFollowsReduceMotion) {
    const RowTransition full = Motion::row();
    EXPECT_FALSE(full.plainOpacity);
    EXPECT_DOUBLE_EQ(full.insertDelay, 0.12);
    EXPECT_DOUBLE_EQ(full.insert.seconds(), 0.2);
    EXPECT_DOUBLE_EQ(full.remove.seconds(), 0.08);
    // Set after the first row() call: the next call already follows it, so the transition is
    // worked out anew each time.
    appearance.reduce = true;
    EXPECT_TRUE(Motion::row().plainOpacity);
}

TEST_F(MotionTest, PresentFadesInFromAbove) {
    // The second argument picks the side the panel comes from, the third whether its content pops.
    // True starts the panel at 200 - 6 = 194, false, as in FromBelowStartsLower, at 200 + 6 = 206.
    motion.present(&panel, true, true);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.windowOpacity(), 0);
    EXPECT_EQ(panel.pos(), QPoint(300, 194));
    EXPECT_TRUE(motion.isPresenting());
    EXPECT_LT(PanelMotion::scaleOf(body), 1) << "the content pops";
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    EXPECT_EQ(panel.pos(), QPoint(300, 200));
    EXPECT_EQ(panel.windowOpacity(), 1);
    ASSERT_TRUE(waitUntil([&] { return PanelMotion::scaleOf(body) == 1; }));
    EXPECT_EQ(body->graphicsEffect(), nullptr);

    const qint64 generation = motion.generation();
    // A present on a shown panel still raises the generation, though it moves nothing. A dismiss
    // with nothing to do leaves it alone, as DismissHidesAndRestoresTheAlpha checks.
    motion.present(&panel, false, true);
    EXPECT_EQ(motion.generation(), generation + 1);
    EXPECT_EQ(panel.pos(), QPoint(300, 200)) << "a shown panel is only brought to the front";
    EXPECT_FALSE(motion.isPresenting());
}

TEST_F(MotionTest, FromBelowStartsLower) {
    motion.present(&panel, false, false);
    EXPECT_EQ(panel.pos(), QPoint(300, 206));
    EXPECT_EQ(PanelMotion::scaleOf(body), 1);
}

TEST_F(MotionTest, ReduceMotionFadesOnly) {
    appearance.reduce = true;
    motion.present(&panel, true, true);
    EXPECT_EQ(panel.pos(), QPoint(300, 200));
    EXPECT_FALSE(motion.isPresenting());
    EXPECT_EQ(PanelMotion::scaleOf(body), 1);
    EXPECT_EQ(panel.windowOpacity(), 0);
    // isPresenting() is false from the start under reduced motion, so settled() would be true at
    // once; the fade's end can only be seen in the opacity.
    ASSERT_TRUE(waitUntil([&] { return panel.windowOpacity() == 1; }));
    motion.dismiss(&panel);
    EXPECT_EQ(PanelMotion::scaleOf(body), 1) << "no shrink";
    ASSERT_TRUE(waitUntil([&] { return !panel.isVisible(); }));
}

TEST_F(MotionTest, DismissHidesAndRestoresTheAlpha) {
    motion.present(&panel, true, false);
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    motion.dismiss(&panel);
    EXPECT_TRUE(motion.isHiding());
    const qint64 generation = motion.generation();
    motion.dismiss(&panel);
    EXPECT_EQ(motion.generation(), generation) << "a second dismiss runs no second fade";
    ASSERT_TRUE(waitUntil([&] { return PanelMotion::scaleOf(body) < 1; }));
    ASSERT_TRUE(waitUntil([&] { return !panel.isVisible(); }));
    EXPECT_FALSE(motion.isHiding());
    // Opacity and scale are put back once the panel is hidden, so its next showing does not begin
    // transparent or shrunken.
    EXPECT_EQ(panel.windowOpacity(), 1);
    EXPECT_EQ(PanelMotion::scaleOf(body), 1);

    motion.dismiss(&panel);
    EXPECT_EQ(motion.generation(), generation) << "dismissing a hidden panel does nothing";
}

TEST_F(MotionTest, PresentingDuringADismissKeepsThePanel) {
    motion.present(&panel, true, false);
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    motion.dismiss(&panel);
    // Waits until the fade has really begun; otherwise the opacity would still be 1 and the check
    // that it carries on from there would prove nothing.
    ASSERT_TRUE(waitUntil([&] { return panel.windowOpacity() < 1; }));
    const qreal alpha = panel.windowOpacity();
    motion.present(&panel, true, true);
    EXPECT_EQ(panel.windowOpacity(), alpha) << "fades back from where it was";
    EXPECT_EQ(panel.pos(), QPoint(300, 194));
    EXPECT_EQ(PanelMotion::scaleOf(body), 1) << "no pop, and the shrink is gone";
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    // Leaves time for the interrupted dismiss to reach its end. If present() had not cancelled it,
    // it would hide the panel here.
    QTest::qWait(200);
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.windowOpacity(), 1);
    EXPECT_EQ(panel.pos(), QPoint(300, 200));
}

TEST_F(MotionTest, StickerWindowFadesBeforeClosing) {
    StickerWindow window;
    window.resize(300, 200);
    window.move(100, 100);
    window.present();
    EXPECT_EQ(window.pos(), QPoint(100, 114)) << "rises from 14 points lower";
    ASSERT_TRUE(waitUntil([&] { return window.pos() == QPoint(100, 100) && window.windowOpacity() == 1; }));

    // close() returns with the window still on screen: it only starts the fade, whose end hides
    // the window, clears isClosing() and restores the opacity.
    window.close();
    EXPECT_TRUE(window.isClosing());
    EXPECT_TRUE(window.isVisible());
    ASSERT_TRUE(waitUntil([&] { return !window.isVisible(); }));
    EXPECT_FALSE(window.isClosing());
    EXPECT_EQ(window.windowOpacity(), 1);
}

TEST_F(MotionTest, StickerWindowReopenedWhileClosingStaysOpen) {
    StickerWindow window;
    window.resize(300, 200);
    window.move(100, 100);
    window.present();
    ASSERT_TRUE(waitUntil([&] { return window.windowOpacity() == 1; }));
    window.close();
    ASSERT_TRUE(waitUntil([&] { return window.windowOpacity() < 1; }));
    window.present();
    EXPECT_FALSE(window.isClosing());
    // Unlike a panel, which starts again from its offset when presented during a dismiss, the
    // window stays where it is.
    EXPECT_EQ(window.pos(), QPoint(100, 100)) << "fades back without moving";
    QTest::qWait(350);  // past the end the close's fade had
    EXPECT_TRUE(window.isVisible());
    // The fade back ends some 280 ms after it began, later when the machine is busy.
    EXPECT_TRUE(waitUntil([&] { return window.windowOpacity() == 1; })) << window.windowOpacity();
    EXPECT_TRUE(window.isVisible());
}

// With nothing on screen there is no fade to run, so isClosing() must not be left true.
TEST_F(MotionTest, ClosingAHiddenStickerWindowClosesAtOnce) {
    StickerWindow window;
    window.close();
    EXPECT_FALSE(window.isClosing());
    EXPECT_FALSE(window.isVisible());
}

// The window manager's close (Alt+F4, the title bar's button) reaches the window's QWindow; the
// window closes at its fade's end whenever it comes.
TEST_F(MotionTest, AWindowManagersCloseAlwaysClosesAStickerWindow) {
    struct Case {
        const char* name;
        bool waitForOpen;      // the close comes after the rise, else during it
        bool presentedAgain;   // shown again while open, before the close
        bool closedTwice;      // a second close during the fade
    };
    const Case cases[] = {
        {"open", true, false, false},
        {"rising", false, false, false},
        {"shown again", true, true, false},
        {"twice", true, false, true},
    };
    // Sends the event to the QWindow instead of calling QWidget::close(). windowHandle() is null
    // until the widget has a native window, so present() has to come first. sendEvent() delivers
    // before it returns, which lets isClosing() be checked straight away.
    const auto closeFromWindowManager = [](StickerWindow& w) {
        QCloseEvent event;
        QCoreApplication::sendEvent(w.windowHandle(), &event);
    };
    for (const Case& c : cases) {
        StickerWindow window;
        window.resize(300, 200);
        window.present();
        if (c.waitForOpen) {
            ASSERT_TRUE(waitUntil([&] { return window.windowOpacity() == 1; })) << c.name;
        }
        if (c.presentedAgain) window.present();
        closeFromWindowManager(window);
        EXPECT_TRUE(window.isClosing()) << c.name;
        if (c.closedTwice) closeFromWindowManager(window);
        EXPECT_TRUE(waitUntil([&] { return !window.isVisible(); })) << c.name;
        EXPECT_FALSE(window.isClosing()) << c.name;
        EXPECT_EQ(window.windowOpacity(), 1) << c.name << ": opaque for its next showing";
    }
}
