// Global shortcuts on X11: each combination is a passive key grab on the root window, made on a
// connection of its own, in four forms so that it works with Num Lock and Caps Lock on. A grab
// another client holds is refused by the server (BadAccess). The keyboard is let go as soon as
// a combination is pressed, so that keys sent while it is held reach the application in front. Key names come from the keyboard
// layout the server has (xkbcommon), read again when the layout changes.
#pragma once

#include "platform/GlobalHotkeys.h"

#include <QObject>
#include <QSocketNotifier>

#include <memory>
#include <vector>

struct xcb_connection_t;
struct _XCBKeySymbols;
struct xkb_context;
struct xkb_keymap;

namespace quillmore {

class XcbGlobalHotkeys final : public QObject, public GlobalHotkeys {
    Q_OBJECT

public:
    // On the display `display` names (DISPLAY when empty); without one every grab is refused.
    explicit XcbGlobalHotkeys(const QString& display = {}, QObject* parent = nullptr);
    ~XcbGlobalHotkeys() override;

    bool isConnected() const { return connection_ != nullptr; }

    int grab(quint32 id, quint32 keyCode, quint32 modifiers) override;
    void ungrabAll() override;
    std::optional<QString> layoutCharacter(quint32 keyCode) override;

    // The X keysym of one of the app's key codes; none for a code without a key here.
    static std::optional<quint32> keysym(quint32 keyCode);

private:
    struct Grabbed {
        quint32 id;
        quint8 keycode;
        quint16 mask;
    };
    void read();
    void loadLayout();
    std::optional<quint8> keycode(quint32 keyCode);
    quint16 mask(quint32 modifiers) const;
    std::vector<quint16> lockVariants() const;

    xcb_connection_t* connection_ = nullptr;
    quint32 root_ = 0;
    _XCBKeySymbols* symbols_ = nullptr;
    xkb_context* context_ = nullptr;
    xkb_keymap* keymap_ = nullptr;
    qint32 device_ = -1;
    // Which of Mod1…Mod5 the Alt, Super and Num Lock keys are.
    quint16 alt_ = 0;
    quint16 super_ = 0;
    quint16 numLock_ = 0;
    std::unique_ptr<QSocketNotifier> notifier_;
    std::vector<Grabbed> grabs_;
};

}  // namespace quillmore
