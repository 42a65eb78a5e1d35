// Watching the user's presses anywhere on the desktop without taking them: mouse buttons and keys
// go on to whichever window they were meant for. Used to close floating panels when the user
// clicks elsewhere or presses Escape, and to count letters typed into fields that do not report
// their text, and to open the issue card when the pointer rests on an underline. Only the fact of a press is reported, with the pointer's position or the key; no
// key is ever recorded or logged.
#pragma once

#include <QPoint>
#include <QString>

#include <functional>
#include <optional>

namespace quillmore {

// One key press.
struct KeyPress {
    int key = 0;                        // a Qt::Key; Qt::Key_unknown for a key without a name here
    QString text;                       // what the key types without modifiers ("a" for A)
    Qt::KeyboardModifiers modifiers;    // held while it was pressed
    bool isAKey = false;                // the key where A is on a US layout, whatever it types
};

// A mouse event that ends or starts a selection, or moves the view away from it.
struct MouseEvent {
    enum class Kind { leftDown, leftUp, rightDown, wheel };
    Kind kind = Kind::leftDown;
    QPoint at;           // screen coordinates
    int clickCount = 1;  // of a left press or release: 2 in a double click, 3 in a triple
};

class InputMonitor {
public:
    using Token = quint64;
    virtual ~InputMonitor() = default;

    // `handler` runs on the main thread at every press of a mouse button (not the wheel),
    // anywhere on screen, with the pointer's position in screen coordinates; none when the
    // desktop refuses to report presses.
    virtual std::optional<Token> addMouseDownMonitor(std::function<void(const QPoint&)> handler) = 0;
    // `handler` runs on the main thread at every left press and release, right press and wheel
    // turn over another application's window (never over this app's own); none when refused.
    virtual std::optional<Token> addMouseMonitor(std::function<void(const MouseEvent&)> handler) = 0;
    // `handler` runs on the main thread whenever the pointer moves, with its new position; none
    // when refused.
    virtual std::optional<Token> addMouseMoveMonitor(std::function<void(const QPoint&)> handler) = 0;
    // `handler` runs on the main thread at every key press; none when refused.
    virtual std::optional<Token> addKeyDownMonitor(std::function<void(const KeyPress&)> handler) = 0;
    virtual void remove(Token token) = 0;
    // Where the pointer is now, in screen coordinates.
    virtual QPoint pointerPosition() = 0;
};

}  // namespace quillmore
