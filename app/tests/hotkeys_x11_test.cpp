// The global shortcuts on a private X server: a grab that a synthetic Ctrl+Alt+G reaches, with
// Num Lock off and on, keys sent while it is held going to the window in front (once its
// modifiers are let go, or around those held on), a combination another client grabbed first
// reported refused (and the shortcut unavailable, with one log line), and the layout's key
// labels.
#include "platform/linux/XTestKeys.h"
#include "platform/linux/XcbGlobalHotkeys.h"
#include "preferences/Settings.h"
#include "shortcuts/HotkeyStore.h"
#include "shortcuts/Hotkeys.h"
#include "support/EngineHarness.h"
#include "support/LogReader.h"
#include "support/Requirements.h"
#include "support/VirtualDisplay.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <thread>

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#include <xcb/xcb.h>

namespace quillmore {
namespace {

using testing::waitUntil;

constexpr quint32 kGrabControlOption = GlobalHotkeys::kControl | GlobalHotkeys::kOption;

// Another client of the display: it types through XTest and can hold grabs of its own.
class OtherClient {
public:
    explicit OtherClient(const QString& display) : display_(XOpenDisplay(display.toLocal8Bit().constData())) {}
    ~OtherClient() {
        if (display_) XCloseDisplay(display_);
    }
    bool ready() const { return display_ != nullptr; }

    void press(const std::vector<KeySym>& keys) {
        hold(keys);
        for (auto k = keys.rbegin(); k != keys.rend(); ++k)
            XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, *k), False, CurrentTime);
        XSync(display_, False);
    }
    // Presses the keys and keeps them down.
    void hold(const std::vector<KeySym>& keys) {
        for (KeySym k : keys) XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, k), True, CurrentTime);
        XSync(display_, False);
    }
    // A window of this client shown with the keyboard focus, as the application in front.
    void focusWindow() {
        window_ = XCreateSimpleWindow(display_, DefaultRootWindow(display_), 0, 0, 100, 100, 0, 0, 0);
        XSelectInput(display_, window_, KeyPressMask | StructureNotifyMask);
        XMapWindow(display_, window_);
        XEvent event;
        XWindowEvent(display_, window_, StructureNotifyMask, &event);
        while (event.type != MapNotify) XWindowEvent(display_, window_, StructureNotifyMask, &event);
        XSetInputFocus(display_, window_, RevertToParent, CurrentTime);
        XSync(display_, False);
    }
    void release(const std::vector<KeySym>& keys) {
        for (KeySym k : keys) XTestFakeKeyEvent(display_, XKeysymToKeycode(display_, k), False, CurrentTime);
        XSync(display_, False);
    }
    // The keys the focused window was pressed since last asked, with the modifiers held.
    QList<std::pair<KeySym, unsigned>> windowKeys() {
        QList<std::pair<KeySym, unsigned>> keys;
        XEvent event;
        while (XCheckWindowEvent(display_, window_, KeyPressMask, &event))
            keys.append({XkbKeycodeToKeysym(display_, static_cast<KeyCode>(event.xkey.keycode), 0, 0), event.xkey.state});
        return keys;
    }
    bool windowGotKey(KeySym key) {
        return std::ranges::any_of(windowKeys(), [&](const auto& press) { return press.first == key; });
    }
    bool held(KeySym key) {
        char keys[32];
        XQueryKeymap(display_, keys);
        const KeyCode code = XKeysymToKeycode(display_, key);
        return keys[code / 8] & (1 << (code % 8));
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
    Window window_ = 0;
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
    ASSERT_EQ(desktop.grab(3, 5, kGrabControlOption), GlobalHotkeys::kGrabbed);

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

// The app sends keys of its own while the user still holds the combination (a paste for a fix,
// a copy of the selection): they reach the application in front, not the grab.
TEST_F(X11Hotkeys, KeysSentWhileTheCombinationIsHeldReachTheApplicationInFront) {
    other->focusWindow();
    XcbGlobalHotkeys desktop(display.name());
    bool pressed = false;
    desktop.onPress = [&](quint32) { pressed = true; };
    ASSERT_EQ(desktop.grab(3, 5, kGrabControlOption), GlobalHotkeys::kGrabbed);

    other->hold({XK_Control_L, XK_Alt_L, XK_g});
    ASSERT_TRUE(waitUntil([&] { return pressed; }, 5000));
    other->press({XK_v});
    EXPECT_TRUE(waitUntil([&] { return other->windowGotKey(XK_v); }, 5000));
}

// The paste of a fix goes out as the user lets go of the shortcut's Alt: it waits for that, so
// that Alt never reaches the application alone afterwards (a Qt window's menu bar would take the
// focus); an Alt held on past the wait is released around the paste and pressed again.
TEST_F(X11Hotkeys, SyntheticKeysWaitForTheShortcutsModifiersToBeLetGo) {
    other->focusWindow();
    qputenv("DISPLAY", display.name().toLocal8Bit());
    const struct {
        const char* name;
        bool letGo;
        // The user's hand lets go a quarter of the usual wait in; a loaded machine can bring that
        // release later than the whole wait, so where it must fall within the wait, the wait is long.
        std::chrono::milliseconds wait;
    } cases[] = {{"let go during the wait", true, std::chrono::seconds(20)}, {"held on", false, XTestKeys::kLetGoWait}};
    for (const auto& c : cases) {
        XTestKeys keys(c.wait);
        ASSERT_TRUE(keys.isWorking()) << c.name;
        other->hold({XK_Alt_L});
        other->windowKeys();
        std::thread user;
        if (c.letGo)
            user = std::thread([&] {
                OtherClient hand(display.name());
                std::this_thread::sleep_for(XTestKeys::kLetGoWait / 4);
                hand.release({XK_Alt_L});
            });
        keys.press(SyntheticKeys::kKeyV, SyntheticKeys::kCommandFlag);
        if (user.joinable()) user.join();
        ASSERT_TRUE(waitUntil([&] { return other->held(XK_Alt_L) != c.letGo; }, 5000)) << c.name;
        QList<std::pair<KeySym, unsigned>> pressed;
        ASSERT_TRUE(waitUntil([&] {
            pressed += other->windowKeys();
            return std::ranges::any_of(pressed, [](const auto& press) { return press.first == XK_v; });
        }, 5000)) << c.name;
        const auto v = std::ranges::find_if(pressed, [](const auto& press) { return press.first == XK_v; });
        EXPECT_EQ(v->second & (ControlMask | Mod1Mask), unsigned(ControlMask)) << c.name << ": Ctrl+V, not Ctrl+Alt+V";
        const bool altAfter = std::any_of(v + 1, pressed.end(), [](const auto& press) { return press.first == XK_Alt_L; });
        EXPECT_EQ(altAfter, !c.letGo) << c.name;
        other->release({XK_Alt_L});
    }
}

TEST_F(X11Hotkeys, ACombinationAnotherClientGrabbedFirstIsRefused) {
    other->grabControlAlt(XK_r);
    XcbGlobalHotkeys desktop(display.name());
    EXPECT_EQ(desktop.grab(4, 15, kGrabControlOption), 10) << "BadAccess";
    EXPECT_EQ(desktop.grab(4, 200, kGrabControlOption), GlobalHotkeys::kNoSuchKey);
    EXPECT_EQ(desktop.grab(4, 15, GlobalHotkeys::kControl), GlobalHotkeys::kGrabbed) << "Ctrl+R is free";
    EXPECT_EQ(desktop.layoutCharacter(5), "g");
    EXPECT_EQ(desktop.layoutCharacter(50), "`");
    EXPECT_EQ(desktop.layoutCharacter(200), std::nullopt);

    XcbGlobalHotkeys none(":99999");
    EXPECT_FALSE(none.isConnected());
    EXPECT_EQ(none.grab(3, 5, kGrabControlOption), GlobalHotkeys::kNoDesktop);
}

TEST_F(X11Hotkeys, TheStoresShortcutsWorkExceptTheTakenOne) {
    other->grabControlAlt(XK_r);
    QTemporaryDir dir;
    Settings settings(dir.filePath("settings.json"));
    HotkeyStore store(settings);
    XcbGlobalHotkeys desktop(display.name());
    Hotkeys hotkeys(store, desktop);
    QList<Hotkeys::Action> pressed;
    hotkeys.handler = [&](Hotkeys::Action a) {
        pressed << a;
        return QString();
    };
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
