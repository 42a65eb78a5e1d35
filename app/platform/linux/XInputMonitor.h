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
    // Connects to the display named by DISPLAY; without one, or without XInput2 on it, every
    // monitor is refused.
    explicit XInputMonitor(QObject* parent = nullptr);
    ~XInputMonitor() override;

    std::optional<Token> addMouseDownMonitor(std::function<void(const QPoint&)> handler) override;
    std::optional<Token> addMouseMoveMonitor(std::function<void(const QPoint&)> handler) override;
    std::optional<Token> addKeyDownMonitor(std::function<void(const KeyPress&)> handler) override;
    void remove(Token token) override;
    QPoint pointerPosition() override;

    bool isWorking() const { return opcode_ != 0; }
    // The Qt::Key for an X keysym; Qt::Key_unknown for one without a name here.
    static int qtKey(quint32 keysym);
    // The Qt modifiers held, from an X modifier mask.
    static Qt::KeyboardModifiers qtModifiers(quint16 mask);

private:
    void select();
    void read();
    quint16 modifierMask();

    xcb_connection_t* connection_ = nullptr;
    _XCBKeySymbols* symbols_ = nullptr;
    quint32 root_ = 0;
    quint8 opcode_ = 0;  // of the XInput extension; 0 when it cannot be used
    std::unique_ptr<QSocketNotifier> notifier_;
    Token last_ = 0;
    std::map<Token, std::function<void(const QPoint&)>> mouse_;
    std::map<Token, std::function<void(const QPoint&)>> moves_;
    std::map<Token, std::function<void(const KeyPress&)>> keys_;
    bool mouseSelected_ = false;
    bool movesSelected_ = false;
    bool keysSelected_ = false;
};

}  // namespace quillmore
