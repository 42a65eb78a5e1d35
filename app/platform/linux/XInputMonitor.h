// Presses anywhere on the X11 desktop from XInput2 raw events on the root window, read on a
// connection of its own. Raw events are copies: the presses still reach their windows. Events
// are asked for only while a monitor is installed.
#pragma once

#include "platform/InputMonitor.h"

#include <QObject>
#include <QSocketNotifier>

#include <map>
#include <memory>

struct xcb_connection_t;
struct _XCBKeySymbols;

namespace quillmore {

class XInputMonitor final : public QObject, public InputMonitor {
    Q_OBJECT

public:
    // Connects to the display `display` names (DISPLAY when empty); without one, or without
    // XInput2 on it, every monitor is refused.
    explicit XInputMonitor(const QString& display = {}, QObject* parent = nullptr);
    ~XInputMonitor() override;

    std::optional<Token> addMouseDownMonitor(std::function<void(const QPoint&)> handler) override;
    std::optional<Token> addMouseMonitor(std::function<void(const MouseEvent&)> handler) override;
    std::optional<Token> addMouseMoveMonitor(std::function<void(const QPoint&)> handler) override;
    std::optional<Token> addKeyDownMonitor(std::function<void(const KeyPress&)> handler) override;
    void remove(Token token) override;
    QPoint pointerPosition() override;

    bool isWorking() const { return opcode_ != 0; }
    // The Qt::Key for an X keysym; Qt::Key_unknown for one without a name here.
    static int qtKey(quint32 keysym);
    // The Qt modifiers held, from an X modifier mask.
    static Qt::KeyboardModifiers qtModifiers(quint16 mask);

    // Presses of the left button count as one click while each follows the last within these.
    static constexpr quint32 kMultiClickMs = 500;
    static constexpr int kMultiClickSlop = 4;
    // The number of the click that a left press at `at` and server time `ms` makes, after one
    // numbered `previous` at `lastAt` and `lastMs`. The server's clock, which wraps after 49 days,
    // is the one the presses were made by: the app may read them much later.
    static int clickCount(int previous, const QPoint& lastAt, quint32 lastMs, const QPoint& at, quint32 ms);
    // The keycode of the key where A is on a US layout (evdev).
    static constexpr quint32 kAKeycode = 38;

private:
    void select();
    void read();
    void button(bool press, quint32 button, quint32 time);
    quint16 modifierMask();

    xcb_connection_t* connection_ = nullptr;
    _XCBKeySymbols* symbols_ = nullptr;
    quint32 root_ = 0;
    quint8 opcode_ = 0;  // of the XInput extension; 0 when it cannot be used
    std::unique_ptr<QSocketNotifier> notifier_;
    Token last_ = 0;
    std::map<Token, std::function<void(const QPoint&)>> mouse_;
    std::map<Token, std::function<void(const MouseEvent&)>> events_;
    std::map<Token, std::function<void(const QPoint&)>> moves_;
    std::map<Token, std::function<void(const KeyPress&)>> keys_;
    int clicks_ = 0;
    QPoint lastPressAt_;
    quint32 lastPressMs_ = 0;
    bool mouseSelected_ = false;
    bool releasesSelected_ = false;
    bool movesSelected_ = false;
    bool keysSelected_ = false;
};

}  // namespace quillmore
