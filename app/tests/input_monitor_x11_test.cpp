// Presses anywhere on a private X server, as the app hears them: two left presses are one double
// click when the server saw them close together, however late the app reads them.
#include "platform/linux/XInputMonitor.h"
#include "support/EngineHarness.h"
#include "support/Requirements.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QThread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

namespace quillmore {
namespace {

using testing::waitUntil;

// Another client of the display, clicking through XTest as a user's mouse does.
class Mouse {
public:
    explicit Mouse(const QString& display) : display_(XOpenDisplay(display.toLocal8Bit().constData())) {}
    ~Mouse() {
        if (display_) XCloseDisplay(display_);
    }
    bool ready() const { return display_ != nullptr; }
    void click(unsigned button) {
        XTestFakeButtonEvent(display_, button, True, CurrentTime);
        XTestFakeButtonEvent(display_, button, False, CurrentTime);
        XSync(display_, False);
    }

private:
    Display* display_;
};

struct ClickCase {
    const char* name;
    int gapMs;         // between the two presses, as the server makes them
    int busyMs;        // the app's work on the first press before it reads the second
    int secondCount;   // the click count of the second press
};

void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }

class X11InputClicks : public ::testing::TestWithParam<ClickCase> {};

TEST_P(X11InputClicks, TheClickCountFollowsTheServersTimeOfThePresses) {
    const ClickCase& c = GetParam();
    testing::VirtualDisplay display{"640x480x24"};
    QUILLMORE_REQUIRE(!display.name().isEmpty(), "Xvfb");
    Mouse mouse(display.name());
    ASSERT_TRUE(mouse.ready());
    XInputMonitor monitor(display.name());
    ASSERT_TRUE(monitor.isWorking());

    QList<MouseEvent> left;
    bool wheel = false;
    ASSERT_TRUE(monitor.addMouseMonitor([&](const MouseEvent& event) {
        if (event.kind == MouseEvent::Kind::wheel) {
            wheel = true;
            return;
        }
        if (event.kind != MouseEvent::Kind::leftDown && event.kind != MouseEvent::Kind::leftUp) return;
        left << event;
        // A busy app: the first press's own work (a synchronous accessibility call) takes a while.
        if (left.size() == 1) QThread::msleep(c.busyMs);
    }));
    // The server reports to the monitor once a wheel turn comes back through it.
    ASSERT_TRUE(waitUntil([&] {
        if (!wheel) mouse.click(4);
        return wheel;
    }));

    // Both clicks are made before the app reads either.
    mouse.click(1);
    QThread::msleep(c.gapMs);
    mouse.click(1);
    ASSERT_TRUE(waitUntil([&] { return left.size() >= 4; })) << left.size() << " left events";
    ASSERT_EQ(left.size(), 4);
    EXPECT_EQ(left[0].clickCount, 1);
    EXPECT_EQ(left[1].clickCount, 1);
    EXPECT_EQ(left[2].clickCount, c.secondCount);
    EXPECT_EQ(left[3].clickCount, c.secondCount);
}

INSTANTIATE_TEST_SUITE_P(Cases, X11InputClicks,
                         ::testing::Values(ClickCase{"QuickClicksReadLateByABusyApp", 80, 700, 2},
                                           ClickCase{"SlowClicksReadTogether", 700, 0, 1}),
                         [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quillmore
