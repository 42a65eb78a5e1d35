// Return to the default button.
#include "core/DefaultAction.h"

#include <QKeyEvent>
#include <QWidget>

namespace quillmore {

// Turns a plain Return or Enter pressed in one widget into a click on its button. The filter is a
// child of that widget and goes when it does.
DefaultAction::DefaultAction(QWidget* scope) : QObject(scope) { scope->installEventFilter(this); }

bool DefaultAction::isDefaultKey(int key, Qt::KeyboardModifiers modifiers) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    // Enter on the keypad carries KeypadModifier, so that bit is masked out first; Shift+Return
    // still fails.
    return (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool DefaultAction::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!isDefaultKey(key->key(), key->modifiers()) || key->isAutoRepeat()) return false;
    if (!button_ || !button_->isVisible() || !button_->isEnabled()) return false;
    button_->click();
    return true;
}

}  // namespace quillmore
