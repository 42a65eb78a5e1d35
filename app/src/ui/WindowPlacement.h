// Where a floating window goes: each card, panel and button picks its spot beside its anchor by
// its own rules, and this one rule then keeps it inside the work area of its screen (the desktop
// less its panels, _NET_WORKAREA), on the other side of the anchor where it does not fit.
#pragma once

#include <QList>
#include <QRectF>

#include <optional>

namespace quillmore::WindowPlacement {

// A screen in the checking code's coordinates (y upwards from the primary screen's bottom):
// its whole frame and its visible frame, the work area.
struct Screen {
    QRectF frame;
    QRectF visible;
};

// The screens, the primary one first, with y upwards.
QList<Screen> screensUp();
// The first screen whose frame meets `rect` (or holds it, when it is empty), else the first one.
std::optional<Screen> screenFor(const QRectF& rect, const QList<Screen>& screens);

// Which edge stays inside where the window is taller than the work area.
enum class Keeps { top, bottom };

// Screen coordinates, y downwards. `preferred` where it lies inside the work area from top to
// bottom, else `flipped` (the other side of the anchor) where that does, else whichever of the
// two the area holds more of; then moved `margin` inside the area's edges. Where the window is
// wider than the area its right edge stays inside; where taller, the `keeps` edge.
QRectF fitted(const QRectF& preferred, const std::optional<QRectF>& flipped, const QRectF& workArea, qreal margin,
              Keeps keeps = Keeps::top);
// The same with y upwards: the top edge is the greater y.
QRectF fittedUp(const QRectF& preferred, const std::optional<QRectF>& flipped, const QRectF& workArea, qreal margin,
                Keeps keeps = Keeps::top);

}  // namespace quillmore::WindowPlacement
