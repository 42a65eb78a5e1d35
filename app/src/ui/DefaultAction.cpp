// Return to the default button, Escape to the cancel button.
#include "ui/DefaultAction.h"

#include <QKeyEvent>
#include <QWidget>

namespace quillmore {

DefaultAction::DefaultAction(QWidget* scope) : QObject(scope) { scope->installEventFilter(this); }

// Clears the keypad bit before comparing, so keypad Enter passes while Shift+Return still fails.
bool DefaultAction::isDefaultKey(int key, Qt::KeyboardModifiers modifiers) {
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    return (modifiers & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool DefaultAction::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    // Repeats of a held key are passed on unhandled, so holding Return clicks the button once.
    if (key->isAutoRepeat()) return false;
    QAbstractButton* target = nullptr;
    if (isDefaultKey(key->key(), key->modifiers()))
        target = button_;
    else if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier)
        target = cancel_;
    // A QPointer reads null once its button is destroyed, so after a rebuild a stale target ends
    // here and the key travels on to the watched widget.
    if (!target || !target->isVisible() || !target->isEnabled()) return false;
    target->click();
    return true;
}

}  // namespace quillmore
