// Raw presses from the X server, turned into the seam's calls on the main thread.
#include "platform/linux/XInputMonitor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xcb/xinput.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdlib>

namespace quillmore {
namespace {

// Buttons 4 to 7 are the wheel and its tilt, which X reports as presses.
bool isWheel(quint32 button) { return button >= 4 && button <= 7; }

// Events over the app's own windows are the app's own; windows that let input through (the
// underlines over a field) do not count.
bool overOwnWindow(const QPoint& at) {
    for (QWindow* window : QGuiApplication::topLevelWindows())
        if (window->isVisible() && !(window->flags() & Qt::WindowTransparentForInput) &&
            window->geometry().contains(at))
            return true;
    return false;
}

}  // namespace

XInputMonitor::XInputMonitor(const QString& display, QObject* parent) : QObject(parent) {
    connection_ = xcb_connect(display.isEmpty() ? nullptr : display.toLocal8Bit().constData(), nullptr);
    if (xcb_connection_has_error(connection_)) return;
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection_, &xcb_input_id);
    if (!extension || !extension->present) return;
    // 2.2: raw events then come during grabs too, so the release that ends a click in another
    // window (which holds an implicit grab from its press) is seen.
    xcb_input_xi_query_version_reply_t* version =
        xcb_input_xi_query_version_reply(connection_, xcb_input_xi_query_version(connection_, 2, 2), nullptr);
    const bool hasTwo = version && version->major_version >= 2;
    std::free(version);
    if (!hasTwo) return;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    symbols_ = xcb_key_symbols_alloc(connection_);
    opcode_ = extension->major_opcode;
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &XInputMonitor::read);
}

XInputMonitor::~XInputMonitor() {
    notifier_.reset();
    if (symbols_) xcb_key_symbols_free(symbols_);
    if (connection_) xcb_disconnect(connection_);
}

std::optional<InputMonitor::Token> XInputMonitor::addMouseDownMonitor(std::function<void(const QPoint&)> handler) {
    if (!isWorking()) return std::nullopt;
    mouse_[++last_] = std::move(handler);
    select();
    return last_;
}

std::optional<InputMonitor::Token> XInputMonitor::addMouseMonitor(std::function<void(const MouseEvent&)> handler) {
    if (!isWorking()) return std::nullopt;
    events_[++last_] = std::move(handler);
    select();
    return last_;
}

std::optional<InputMonitor::Token> XInputMonitor::addMouseMoveMonitor(std::function<void(const QPoint&)> handler) {
    if (!isWorking()) return std::nullopt;
    moves_[++last_] = std::move(handler);
    select();
    return last_;
}

int XInputMonitor::clickCount(int previous, const QPoint& lastAt, quint32 lastMs, const QPoint& at, quint32 ms) {
    const bool follows = previous > 0 && quint32(ms - lastMs) <= kMultiClickMs &&
                         (at - lastAt).manhattanLength() <= kMultiClickSlop;
    return follows ? previous + 1 : 1;
}

std::optional<InputMonitor::Token> XInputMonitor::addKeyDownMonitor(std::function<void(const KeyPress&)> handler) {
    if (!isWorking()) return std::nullopt;
    keys_[++last_] = std::move(handler);
    select();
    return last_;
}

void XInputMonitor::remove(Token token) {
    mouse_.erase(token);
    events_.erase(token);
    moves_.erase(token);
    keys_.erase(token);
    select();
}

QPoint XInputMonitor::pointerPosition() { return QCursor::pos(); }

// Asks the server for exactly the raw events some monitor wants.
void XInputMonitor::select() {
    const bool mouse = !mouse_.empty() || !events_.empty();
    const bool releases = !events_.empty();
    const bool moves = !moves_.empty();
    const bool keys = !keys_.empty();
    if (mouse == mouseSelected_ && releases == releasesSelected_ && moves == movesSelected_ && keys == keysSelected_)
        return;
    mouseSelected_ = mouse;
    releasesSelected_ = releases;
    movesSelected_ = moves;
    keysSelected_ = keys;
    struct {
        xcb_input_event_mask_t head;
        uint32_t bits;
    } mask{};
    mask.head.deviceid = XCB_INPUT_DEVICE_ALL_MASTER;
    mask.head.mask_len = 1;
    mask.bits = (mouse ? XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_PRESS : 0) |
                (releases ? XCB_INPUT_XI_EVENT_MASK_RAW_BUTTON_RELEASE : 0) |
                (moves ? XCB_INPUT_XI_EVENT_MASK_RAW_MOTION : 0) | (keys ? XCB_INPUT_XI_EVENT_MASK_RAW_KEY_PRESS : 0);
    xcb_input_xi_select_events(connection_, root_, 1, &mask.head);
    xcb_flush(connection_);
}

void XInputMonitor::read() {
    bool moved = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const auto* generic = reinterpret_cast<xcb_ge_generic_event_t*>(event);
        if ((event->response_type & 0x7f) == XCB_GE_GENERIC && generic->extension == opcode_) {
            if (generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS ||
                generic->event_type == XCB_INPUT_RAW_BUTTON_RELEASE) {
                const auto* raw = reinterpret_cast<xcb_input_raw_button_press_event_t*>(event);
                button(generic->event_type == XCB_INPUT_RAW_BUTTON_PRESS, raw->detail, raw->time);
            } else if (generic->event_type == XCB_INPUT_RAW_MOTION) {
                moved = true;
            } else if (generic->event_type == XCB_INPUT_RAW_KEY_PRESS) {
                const auto* raw = reinterpret_cast<xcb_input_raw_key_press_event_t*>(event);
                // Column 0: the key as it types without modifiers.
                const xcb_keysym_t keysym = xcb_key_symbols_get_keysym(symbols_, static_cast<xcb_keycode_t>(raw->detail), 0);
                const char32_t scalar = xkb_keysym_to_utf32(keysym);
                const KeyPress press{qtKey(keysym), scalar >= 0x20 ? QString::fromUcs4(&scalar, 1) : QString(),
                                     qtModifiers(modifierMask()), raw->detail == kAKeycode};
                auto handlers = keys_;
                for (auto& [token, handler] : handlers)
                    if (keys_.count(token)) handler(press);
            }
        } else if ((event->response_type & 0x7f) == XCB_MAPPING_NOTIFY) {
            xcb_refresh_keyboard_mapping(symbols_, reinterpret_cast<xcb_mapping_notify_event_t*>(event));
        }
        std::free(event);
    }
    // A burst of motion is one move to where the pointer is now.
    if (moved) {
        const QPoint at = pointerPosition();
        auto handlers = moves_;
        for (auto& [token, handler] : handlers)
            if (moves_.count(token)) handler(at);
    }
    if (xcb_connection_has_error(connection_)) notifier_->setEnabled(false);
}

void XInputMonitor::button(bool press, quint32 button, quint32 time) {
    const QPoint at = pointerPosition();
    if (press && !isWheel(button)) {
        auto handlers = mouse_;
        for (auto& [token, handler] : handlers)
            if (mouse_.count(token)) handler(at);
    }
    std::optional<MouseEvent::Kind> kind;
    if (button == 1) {
        kind = press ? MouseEvent::Kind::leftDown : MouseEvent::Kind::leftUp;
        if (press) {
            clicks_ = clickCount(clicks_, lastPressAt_, lastPressMs_, at, time);
            lastPressAt_ = at;
            lastPressMs_ = time;
        }
    } else if (button == 3 && press) {
        kind = MouseEvent::Kind::rightDown;
    } else if (isWheel(button) && press) {
        kind = MouseEvent::Kind::wheel;
    }
    if (!kind || overOwnWindow(at)) return;
    const MouseEvent reported{*kind, at, std::max(clicks_, 1)};
    auto handlers = events_;
    for (auto& [token, handler] : handlers)
        if (events_.count(token)) handler(reported);
}

quint16 XInputMonitor::modifierMask() {
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(connection_, xcb_query_pointer(connection_, root_), nullptr);
    const quint16 mask = reply ? reply->mask : 0;
    std::free(reply);
    return mask;
}

Qt::KeyboardModifiers XInputMonitor::qtModifiers(quint16 mask) {
    Qt::KeyboardModifiers modifiers;
    if (mask & XCB_MOD_MASK_SHIFT) modifiers |= Qt::ShiftModifier;
    if (mask & XCB_MOD_MASK_CONTROL) modifiers |= Qt::ControlModifier;
    if (mask & XCB_MOD_MASK_1) modifiers |= Qt::AltModifier;
    if (mask & XCB_MOD_MASK_4) modifiers |= Qt::MetaModifier;
    return modifiers;
}

int XInputMonitor::qtKey(quint32 keysym) {
    struct Named {
        quint32 keysym;
        int key;
    };
    static const Named named[] = {
        {0xff1b, Qt::Key_Escape},   {0xff0d, Qt::Key_Return}, {0xff8d, Qt::Key_Enter},
        {0xff09, Qt::Key_Tab},      {0xff08, Qt::Key_Backspace}, {0xffff, Qt::Key_Delete},
        {0xff50, Qt::Key_Home},     {0xff57, Qt::Key_End},    {0xff55, Qt::Key_PageUp},
        {0xff56, Qt::Key_PageDown}, {0xff51, Qt::Key_Left},   {0xff52, Qt::Key_Up},
        {0xff53, Qt::Key_Right},    {0xff54, Qt::Key_Down},
    };
    for (const Named& n : named)
        if (n.keysym == keysym) return n.key;
    if (keysym >= 0xffbe && keysym <= 0xffc9) return Qt::Key_F1 + static_cast<int>(keysym - 0xffbe);
    // Printable ASCII keysyms are their characters; Qt names letters by their capitals.
    if (keysym >= 0x20 && keysym <= 0x7e) {
        const char c = static_cast<char>(keysym);
        return (c >= 'a' && c <= 'z') ? c - 'a' + 'A' : c;
    }
    return Qt::Key_unknown;
}

}  // namespace quillmore
