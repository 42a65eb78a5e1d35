/*
 * Keeps each floating window's layer as a dynamic property on the window itself, so there is no
 * separate list to maintain. set() writes it, of() reads it back, and raise() and ownWindows()
 * sort the application's top-level windows by it. A window without the property floats in no
 * layer: raise() lifts it alone, and ownWindows() can report it.
 */
#include "ui/FloatingLayers.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>

namespace quillmore::FloatingLayers {
namespace {

constexpr const char* kProperty = "quillmoreFloatingLayer";

}  // namespace

void set(QWidget& window, FloatingLayer layer) { window.setProperty(kProperty, int(layer)); }

std::optional<FloatingLayer> of(const QWidget& window) {
    const QVariant layer = window.property(kProperty);
    if (!layer.isValid()) return std::nullopt;
    return FloatingLayer(layer.toInt());
}

void raise(QWidget& window) {
    window.raise();
    const std::optional<FloatingLayer> own = of(window);
    if (!own) return;
    const QWidgetList windows = QApplication::topLevelWidgets();
    // Raising a badge (1) goes on to layers 2 and 3; a card starts past the end, so nothing
    // follows it.
    for (int layer = int(*own) + 1; layer <= int(FloatingLayer::card); ++layer)
        for (QWidget* other : windows)
            if (other != &window && other->isVisible() && of(*other) == FloatingLayer(layer)) other->raise();
}

QList<QRect> ownWindows() {
    QList<QRect> frames;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->isWindow() && !of(*window) && !window->isMinimized())
            frames << window->frameGeometry();
    return frames;
}

}  // namespace quillmore::FloatingLayers
