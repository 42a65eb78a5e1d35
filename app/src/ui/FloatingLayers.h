// One stacking order for the floating windows: the underlines lowest, the badge and the small
// indicators over them, the floating bars (live subtitles' captions) next, the cards and panels on
// top. A floating window raised through here is followed by every shown window of the layers
// above it, so the underlines, raised again on every layout, never cover a card, and the caption
// bar, raised as it comes, never covers the menu panel.
#pragma once

#include <QList>
#include <QRect>

#include <optional>

class QWidget;

namespace quillmore {

enum class FloatingLayer { underlines, badge, bar, card };

namespace FloatingLayers {

void set(QWidget& window, FloatingLayer layer);
std::optional<FloatingLayer> of(const QWidget& window);
// Raises `window`, then the shown windows of each higher layer, the lower layers first.
void raise(QWidget& window);
// Where the app's own shown windows that float in no layer stand (practice, settings, setup),
// in screen coordinates: what the app draws over other applications stays off them.
QList<QRect> ownWindows();

}  // namespace FloatingLayers
}  // namespace quillmore
