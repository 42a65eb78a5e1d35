// The default and cancel actions of a window: Return (or Enter) presses its default button and
// Escape its cancel button, while that button is shown and enabled. Only keys that nothing inside
// the window took reach them, so a text field that handles Return itself keeps it; the buttons
// may change as the window's content is rebuilt.
#pragma once

#include <QAbstractButton>
#include <QObject>
#include <QPointer>

namespace quillmore {

class DefaultAction : public QObject {
    Q_OBJECT

public:
    // Watches the keys that reach `scope` (the window, or the top view of its content).
    explicit DefaultAction(QWidget* scope);
    // None: Return does nothing.
    void setButton(QAbstractButton* button) { button_ = button; }
    QAbstractButton* button() const { return button_; }
    // None: Escape does nothing.
    void setCancelButton(QAbstractButton* button) { cancel_ = button; }
    QAbstractButton* cancelButton() const { return cancel_; }
    // Whether `key` with `modifiers` is the default-action key: Return or Enter, without Shift,
    // Control, Alt or Meta (the keypad's Enter carries the keypad modifier).
    static bool isDefaultKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QAbstractButton> button_;
    QPointer<QAbstractButton> cancel_;
};

}  // namespace quillmore
