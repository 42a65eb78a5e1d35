#include "platform/linux/XTestKeys.h"

#include <X11/Xlib.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <thread>
#include <vector>

namespace quillmore {

XTestKeys::XTestKeys(std::chrono::milliseconds letGoWait) : letGoWait_(letGoWait) {
    display_ = XOpenDisplay(nullptr);
    if (!display_) return;
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display_, &event, &error, &major, &minor)) {
        XCloseDisplay(display_);
        display_ = nullptr;
    }
}

XTestKeys::~XTestKeys() {
    if (display_) XCloseDisplay(display_);
}

std::optional<unsigned long> XTestKeys::keysym(quint16 keyCode) {
    switch (keyCode) {
        case kKeyC: return XK_c;
        case kKeyV: return XK_v;
        case kKeyDelete: return XK_BackSpace;
    }
    return std::nullopt;
}

std::vector<unsigned char> XTestKeys::heldModifiers() {
    char keys[32];
    XQueryKeymap(display_, keys);
    std::vector<unsigned char> held;
    XModifierKeymap* modifiers = XGetModifierMapping(display_);
    if (!modifiers) return held;
    for (int i = 0; i < 8 * modifiers->max_keypermod; ++i) {
        const KeyCode code = modifiers->modifiermap[i];
        if (code && (keys[code / 8] & (1 << (code % 8)))) held.push_back(code);
    }
    XFreeModifiermap(modifiers);
    return held;
}

void XTestKeys::press(quint16 keyCode, quint64 flags) {
    if (!display_) return;
    const auto sym = keysym(keyCode);
    if (!sym) return;
    const KeyCode key = XKeysymToKeycode(display_, *sym);
    if (!key) return;

    // The keys usually follow a shortcut whose modifiers the user is still letting go of. Keys
    // sent under them would make another combination, and a modifier released and pressed again
    // around them can reach the application alone: an Alt pressed alone then released opens a Qt
    // window's menu bar, and one pressed again after the user let go stays down. So the user is
    // given a moment to let go first; only modifiers held past it are released and pressed again.
    std::vector<unsigned char> held = heldModifiers();
    for (auto waited = std::chrono::milliseconds(0); !held.empty() && waited < letGoWait_; waited += kLetGoPoll) {
        std::this_thread::sleep_for(kLetGoPoll);
        held = heldModifiers();
    }
    for (KeyCode code : held) XTestFakeKeyEvent(display_, code, False, CurrentTime);

    const KeyCode control = XKeysymToKeycode(display_, XK_Control_L);
    const bool command = (flags & kCommandFlag) != 0 && control;
    if (command) XTestFakeKeyEvent(display_, control, True, CurrentTime);
    XTestFakeKeyEvent(display_, key, True, CurrentTime);
    XTestFakeKeyEvent(display_, key, False, CurrentTime);
    if (command) XTestFakeKeyEvent(display_, control, False, CurrentTime);

    for (KeyCode code : held) XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XFlush(display_);
}

}  // namespace quillmore
