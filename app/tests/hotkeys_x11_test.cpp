// The global shortcuts on a private X server: a grab that a synthetic Ctrl+Alt+G reaches, with
// Num Lock off and on, a combination another client grabbed first reported refused (and the
// shortcut unavailable, with one log line), and the layout's key labels.
#include "checking/HotkeyStore.h"
#include "checking/Hotkeys.h"
#include "core/Settings.h"
#include "platform/linux/XcbGlobalHotkeys.h"
#include "support/EngineHarness.h"
#include "support/LogReader.h"
#include "support/Requirements.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace quillmore {
namespace {

using testing::waitUntil;

constexpr quint32 kControlOption = GlobalHotkeys::kControl | GlobalHotkeys::kOption;

// Another client of the display: it types through XTest and can hold grabs of its own.
class OtherClient {
public:
    explicit OtherClient(const QString& display) : display_(XOpenDisplay(display.toLocal8Bit().constData())) {}
    ~OtherClient() {
        if (display_) XCloseDisplay(display_);
    }
    bool ready() const { return display_ != nullptr; }

    void press(const std::vector<KeySym>& keys) {
        for (KeySym k : keys) XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, k), True, CurrentTime);
        for (auto k = keys.rbegin(); k != keys.rend(); ++k)
            XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, *k), False, CurrentTime);
        XSync(display_, False);
    }
    bool numLockOn() {
        XkbStateRec state;
        XkbGetState(display_, XkbUseCoreKbd, &state);
        return (state.locked_mods & Mod2Mask) != 0;
    }
    void grabControlAlt(KeySym key) {
        XGrabKey(display_, XKeysymToKeycode(display_, key), ControlMask | Mod1Mask, DefaultRootWindow(display_), True,
                 GrabModeAsync, GrabModeAsync);
        XSync(display_, False);
    }

private:
    Display* display_;
};

class X11Hotkeys : public ::testing::Test {
protected:
    void SetUp() override {
        QUILLMORE_REQUIRE(!display.name().isEmpty(), "Xvfb");
        other = std::make_unique<OtherClient>(display.name());
        ASSERT_TRUE(other->ready());
    }
    testing::VirtualDisplay display{"640x480x24"};
    std::unique_ptr<OtherClient> other;
};

TEST_F(X11Hotkeys, AGrabbedCombinationReachesItsOwnerWithNumLockOffAndOn) {
    XcbGlobalHotkeys desktop(display.name());
    ASSERT_TRUE(desktop.isConnected());
    QList<quint32> presses;
    desktop.onPress = [&](quint32 id) { presses << id; };
    ASSERT_EQ(desktop.grab(3, 5, kControlOption), GlobalHotkeys::kGrabbed);

    other->press({XK_Control_L, XK_Alt_L, XK_g});
    ASSERT_TRUE(waitUntil([&] { return presses.size() == 1; }, 5000));
    EXPECT_EQ(presses, QList<quint32>{3});

    other->press({XK_Num_Lock});
    ASSERT_TRUE(other->numLockOn());
    other->press({XK_Control_L, XK_Alt_L, XK_g});
    EXPECT_TRUE(waitUntil([&] { return presses.size() == 2; }, 5000)) << "Num Lock on";

    // Without Alt it is typing, not the shortcut.
    other->press({XK_Control_L, XK_g});
    other->press({XK_Control_L, XK_Alt_L, XK_h});
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(presses.size(), 2);

    desktop.ungrabAll();
    other->press({XK_Control_L, XK_Alt_L, XK_g});
    QCoreApplication::processEvents(QEventLoop::AllEvents, 200);
    EXPECT_EQ(presses.size(), 2) << "released";
}

TEST_F(X11Hotkeys, ACombinationAnotherClientGrabbedFirstIsRefused) {
    other->grabControlAlt(XK_r);
    XcbGlobalHotkeys desktop(display.name());
    EXPECT_EQ(desktop.grab(4, 15, kControlOption), 10) << "BadAccess";
    EXPECT_EQ(desktop.grab(4, 200, kControlOption), GlobalHotkeys::kNoSuchKey);
    EXPECT_EQ(desktop.grab(4, 15, GlobalHotkeys::kControl), GlobalHotkeys::kGrabbed) << "Ctrl+R is free";
    EXPECT_EQ(desktop.layoutCharacter(5), "g");
    EXPECT_EQ(desktop.layoutCharacter(50), "`");
    EXPECT_EQ(desktop.layoutCharacter(200), std::nullopt);

    XcbGlobalHotkeys none(":99999");
    EXPECT_FALSE(none.isConnected());
    EXPECT_EQ(none.grab(3, 5, kControlOption), GlobalHotkeys::kNoDesktop);
}

TEST_F(X11Hotkeys, TheStoresShortcutsWorkExceptTheTakenOne) {
    other->grabControlAlt(XK_r);
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    HotkeyStore store(settings);
    XcbGlobalHotkeys desktop(display.name());
    Hotkeys hotkeys(store, desktop);
    QList<Hotkeys::Action> pressed;
    hotkeys.handler = [&](Hotkeys::Action a) { pressed << a; };
    testing::LogReader log;
    hotkeys.registerShortcuts();

    EXPECT_EQ(store.unavailable(), std::set<Hotkeys::Action>{Hotkeys::Action::rewriteSelection});
    EXPECT_EQ(log.lines(), QStringList{"hotkey rewriteSelection \u2303\u2325R registration failed: 10"});
    other->press({XK_Control_L, XK_Alt_L, XK_Return});
    other->press({XK_Control_L, XK_Alt_L, XK_g});
    EXPECT_TRUE(waitUntil([&] { return pressed.size() == 2; }, 5000));
    EXPECT_EQ(pressed, (QList<Hotkeys::Action>{Hotkeys::Action::acceptAtCaret, Hotkeys::Action::checkSelection}));
}

}  // namespace
}  // namespace quillmore
