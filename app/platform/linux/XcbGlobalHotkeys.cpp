// Passive key grabs on the root window and the layout's key labels.
#include "platform/linux/XcbGlobalHotkeys.h"

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>
#include <xkbcommon/xkbcommon-keysyms.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace quillmore {
namespace {

// The app's key codes (positions on a US keyboard) and the keysym each stands for here.
const struct {
    // Rows are in no numeric order and 0 is a real code (the A row), so keysym() has to compare
    // row by row and cannot use 0 to mean "no key".
    quint32 keyCode;
    quint32 keysym;
} kKeysyms[] = {
    {0, XKB_KEY_a}, {11, XKB_KEY_b}, {8, XKB_KEY_c}, {2, XKB_KEY_d}, {14, XKB_KEY_e}, {3, XKB_KEY_f},
    {5, XKB_KEY_g}, {4, XKB_KEY_h}, {34, XKB_KEY_i}, {38, XKB_KEY_j}, {40, XKB_KEY_k}, {37, XKB_KEY_l},
    {46, XKB_KEY_m}, {45, XKB_KEY_n}, {31, XKB_KEY_o}, {35, XKB_KEY_p}, {12, XKB_KEY_q}, {15, XKB_KEY_r},
    {1, XKB_KEY_s}, {17, XKB_KEY_t}, {32, XKB_KEY_u}, {9, XKB_KEY_v}, {13, XKB_KEY_w}, {7, XKB_KEY_x},
    {16, XKB_KEY_y}, {6, XKB_KEY_z}, {29, XKB_KEY_0}, {18, XKB_KEY_1}, {19, XKB_KEY_2}, {20, XKB_KEY_3},
    {21, XKB_KEY_4}, {23, XKB_KEY_5}, {22, XKB_KEY_6}, {26, XKB_KEY_7}, {28, XKB_KEY_8}, {25, XKB_KEY_9},
    {27, XKB_KEY_minus}, {24, XKB_KEY_equal}, {33, XKB_KEY_bracketleft}, {30, XKB_KEY_bracketright},
    {41, XKB_KEY_semicolon}, {39, XKB_KEY_apostrophe}, {43, XKB_KEY_comma}, {47, XKB_KEY_period},
    {44, XKB_KEY_slash}, {42, XKB_KEY_backslash}, {50, XKB_KEY_grave},
    {49, XKB_KEY_space}, {36, XKB_KEY_Return}, {76, XKB_KEY_KP_Enter}, {48, XKB_KEY_Tab},
    {51, XKB_KEY_BackSpace}, {117, XKB_KEY_Delete}, {53, XKB_KEY_Escape}, {123, XKB_KEY_Left},
    {124, XKB_KEY_Right}, {126, XKB_KEY_Up}, {125, XKB_KEY_Down}, {115, XKB_KEY_Home}, {119, XKB_KEY_End},
    {116, XKB_KEY_Prior}, {121, XKB_KEY_Next}, {114, XKB_KEY_Help},
    {122, XKB_KEY_F1}, {120, XKB_KEY_F2}, {99, XKB_KEY_F3}, {118, XKB_KEY_F4}, {96, XKB_KEY_F5},
    {97, XKB_KEY_F6}, {98, XKB_KEY_F7}, {100, XKB_KEY_F8}, {101, XKB_KEY_F9}, {109, XKB_KEY_F10},
    {103, XKB_KEY_F11}, {111, XKB_KEY_F12}, {105, XKB_KEY_F13}, {107, XKB_KEY_F14}, {113, XKB_KEY_F15},
    {106, XKB_KEY_F16}, {64, XKB_KEY_F17}, {79, XKB_KEY_F18}, {80, XKB_KEY_F19}, {90, XKB_KEY_F20},
};

}  // namespace

XcbGlobalHotkeys::XcbGlobalHotkeys(const QString& display, QObject* parent) : QObject(parent) {
    // The byte array from toLocal8Bit() lives until the end of this statement, long enough for
    // xcb_connect to read the name.
    xcb_connection_t* connection = xcb_connect(display.isEmpty() ? nullptr : display.toLocal8Bit().constData(), nullptr);
    // xcb_connect hands back an object even when it fails, so failure is read from its error
    // state, and the object still has to be released. connection_ then stays null, which grab(),
    // ungrabAll() and keycode() (through symbols_) turn into a refusal or a no-op.
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    connection_ = connection;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    symbols_ = xcb_key_symbols_alloc(connection_);
    context_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
    // XKB has to be set up on this connection before the keyboard device can be asked for. If that
    // fails, device_ stays -1 and no keymap is built: layoutCharacter() then gives nothing, while
    // grabs still work, since they need only symbols_ and the modifier masks.
    if (xkb_x11_setup_xkb_extension(connection_, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
                                    XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr))
        device_ = xkb_x11_get_core_keyboard_device_id(connection_);
    // Needs symbols_, context_ and device_ from above, and must come before any grab because
    // mask() and lockVariants() use the bits it sets.
    loadLayout();
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection_), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &XcbGlobalHotkeys::read);
}

XcbGlobalHotkeys::~XcbGlobalHotkeys() {
    // The notifier watches the connection's descriptor, so it goes before the connection is
    // closed. Closing the connection also ends the grabs, as the server drops those of a client
    // that leaves.
    notifier_.reset();
    if (keymap_) xkb_keymap_unref(keymap_);
    if (context_) xkb_context_unref(context_);
    if (symbols_) xcb_key_symbols_free(symbols_);
    if (connection_) xcb_disconnect(connection_);
}

std::optional<quint32> XcbGlobalHotkeys::keysym(quint32 keyCode) {
    for (const auto& row : kKeysyms)
        if (row.keyCode == keyCode) return row.keysym;
    return std::nullopt;
}

// Runs at construction and again on each mapping change, so it first releases the previous keymap
// and puts the default modifier bits back before looking for better ones.
void XcbGlobalHotkeys::loadLayout() {
    if (keymap_) xkb_keymap_unref(keymap_);
    keymap_ = device_ >= 0 && context_
                  ? xkb_x11_keymap_new_from_device(context_, connection_, device_, XKB_KEYMAP_COMPILE_NO_FLAGS)
                  : nullptr;
    // The modifier keys decide which ModN bit Alt, Super and Num Lock set; the usual ones otherwise.
    alt_ = XCB_MOD_MASK_1;
    super_ = XCB_MOD_MASK_4;
    numLock_ = XCB_MOD_MASK_2;
    xcb_get_modifier_mapping_reply_t* map =
        xcb_get_modifier_mapping_reply(connection_, xcb_get_modifier_mapping(connection_), nullptr);
    // Without a reply the usual Mod1, Mod4 and Mod2 set above stay in use.
    if (!map) return;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(map);
    const int perModifier = map->keycodes_per_modifier;
    bool altSeen = false, superSeen = false, numSeen = false;
    for (int modifier = 3; modifier < 8; ++modifier)  // Mod1 to Mod5
        for (int i = 0; i < perModifier; ++i) {
            // The reply is one flat array of eight rows, perModifier codes each, in the order
            // Shift, Lock, Control, Mod1 to Mod5. With 4 codes per row, Mod4 (row 6) is entries 24
            // to 27, and its bit is 1 << 6 = 64, equal to XCB_MOD_MASK_4.
            const xcb_keycode_t code = codes[modifier * perModifier + i];
            // Unused places in a row are filled with 0.
            if (!code) continue;
            const xcb_keysym_t sym = xcb_key_symbols_get_keysym(symbols_, code, 0);
            const quint16 bit = quint16(1 << modifier);
            // The first ModN that carries the key wins; a later row with the same keysym does not
            // replace it.
            if ((sym == XKB_KEY_Alt_L || sym == XKB_KEY_Alt_R) && !altSeen) alt_ = bit, altSeen = true;
            if ((sym == XKB_KEY_Super_L || sym == XKB_KEY_Super_R) && !superSeen) super_ = bit, superSeen = true;
            if (sym == XKB_KEY_Num_Lock && !numSeen) numLock_ = bit, numSeen = true;
        }
    // codes points into this reply, so it is freed only after the loops.
    std::free(map);
}

// Goes from app code to keysym to the keycode that has this keysym on the current layout, so a
// shortcut follows the letter and not the physical position. When several keys carry the keysym,
// the first listed is used.
std::optional<quint8> XcbGlobalHotkeys::keycode(quint32 keyCode) {
    const auto sym = keysym(keyCode);
    if (!sym || !symbols_) return std::nullopt;
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(symbols_, *sym);
    if (!codes) return std::nullopt;
    const xcb_keycode_t first = codes[0];
    std::free(codes);
    // The list ends with XCB_NO_SYMBOL, so finding it first means no key has the keysym.
    if (first == XCB_NO_SYMBOL) return std::nullopt;
    return first;
}

// Bits other than these four are ignored. With the default masks, kCommand with kShift gives 64 |
// 1 = 65.
quint16 XcbGlobalHotkeys::mask(quint32 modifiers) const {
    quint16 out = 0;
    if (modifiers & kControl) out |= XCB_MOD_MASK_CONTROL;
    if (modifiers & kOption) out |= alt_;
    if (modifiers & kShift) out |= XCB_MOD_MASK_SHIFT;
    if (modifiers & kCommand) out |= super_;
    return out;
}

std::vector<quint16> XcbGlobalHotkeys::lockVariants() const {
    // A grab matches only the exact modifier state, so each lock combination needs its own. With
    // Num Lock on Mod2 these are 0, 2, 16 and 18.
    return {0, XCB_MOD_MASK_LOCK, numLock_, quint16(XCB_MOD_MASK_LOCK | numLock_)};
}

int XcbGlobalHotkeys::grab(quint32 id, quint32 keyCode, quint32 modifiers) {
    if (!connection_) return kNoDesktop;
    const auto code = keycode(keyCode);
    if (!code) return kNoSuchKey;
    const quint16 base = mask(modifiers);
    std::vector<xcb_void_cookie_t> cookies;
    // All four requests are sent before the first answer is awaited, which saves waiting for the
    // server once per grab.
    for (quint16 lock : lockVariants())
        cookies.push_back(xcb_grab_key_checked(connection_, 1, root_, base | lock, *code, XCB_GRAB_MODE_ASYNC,
                                               XCB_GRAB_MODE_ASYNC));
    int status = kGrabbed;
    for (const xcb_void_cookie_t& cookie : cookies)
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            // The first X error code becomes the result, but the loop goes on, since each error
            // has to be collected and freed.
            if (status == kGrabbed) status = error->error_code;
            std::free(error);
        }
    if (status != kGrabbed) {
        // Half a combination would work only with some lock keys on: release what was taken.
        for (quint16 lock : lockVariants()) xcb_ungrab_key(connection_, *code, root_, base | lock);
        xcb_flush(connection_);
        return status;
    }
    // Only a combination with all four grabs is recorded. The mask is kept without lock bits, the
    // form read() compares with.
    grabs_.push_back({id, *code, base});
    return kGrabbed;
}

void XcbGlobalHotkeys::ungrabAll() {
    if (!connection_) return;
    for (const Grabbed& g : grabs_)
        for (quint16 lock : lockVariants()) xcb_ungrab_key(connection_, g.keycode, root_, g.mask | lock);
    grabs_.clear();
    // A round trip: once this returns the combinations are free for other clients.
    std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
}

// Looks at the unshifted level of each layout in turn. With a Russian layout before a US one, the
// C key gives U+0441 first, which is out of range, then "c" (0x63), which is returned.
std::optional<QString> XcbGlobalHotkeys::layoutCharacter(quint32 keyCode) {
    const auto code = keycode(keyCode);
    if (!code || !keymap_) return std::nullopt;
    // The first layout that prints a Latin character on the key, as the key's own label.
    const xkb_layout_index_t layouts = xkb_keymap_num_layouts_for_key(keymap_, *code);
    for (xkb_layout_index_t layout = 0; layout < layouts; ++layout) {
        const xkb_keysym_t* syms = nullptr;
        if (xkb_keymap_key_get_syms_by_level(keymap_, *code, layout, 0, &syms) < 1) continue;
        const char32_t c = xkb_keysym_to_utf32(syms[0]);
        // Leaves out space, control characters, delete and keysyms without a character (0), so
        // keys such as Return or the arrows give no label here.
        if (c > 0x20 && c < 0x250 && c != 0x7F) return QString::fromUcs4(&c, 1);
    }
    return std::nullopt;
}

void XcbGlobalHotkeys::read() {
    // Drains the queue, because events already read in, for instance along with the reply to the
    // round trip below, no longer wake the notifier.
    while (xcb_generic_event_t* event = xcb_poll_for_event(connection_)) {
        const quint8 type = event->response_type & 0x7F;
        if (type == XCB_KEY_PRESS) {
            const auto* press = reinterpret_cast<xcb_key_press_event_t*>(event);
            // Drops the lock bits and others such as mouse buttons. Super with Num Lock and Caps
            // Lock arrives as 64 + 16 + 2 = 82 and becomes 64, the mask stored by grab().
            const quint16 held = press->state & ~(XCB_MOD_MASK_LOCK | numLock_) &
                                 (XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | alt_ | super_);
            const auto found = std::find_if(grabs_.begin(), grabs_.end(), [&](const Grabbed& g) {
                return g.keycode == press->detail && g.mask == held;
            });
            if (found != grabs_.end()) {
                // The press made the grab an active one, which would take every key up to the
                // release, the keys the app then sends (a copy, a paste) as well: it is let go at
                // once, and the round trip sees it done before the press is handled.
                xcb_ungrab_keyboard(connection_, XCB_CURRENT_TIME);
                std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr));
                onPress(found->id);
            }
        } else if (type == XCB_MAPPING_NOTIFY) {
            // The symbol table is refreshed first, since loadLayout() looks up the modifier keys
            // in it.
            xcb_refresh_keyboard_mapping(symbols_, reinterpret_cast<xcb_mapping_notify_event_t*>(event));
            loadLayout();
        }
        std::free(event);
    }
}

}  // namespace quillmore
