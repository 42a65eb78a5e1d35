// The shape of the app's floating windows. They are drawn translucent, which only a compositing
// manager blends with what lies under them; without one, the X server shows every transparent
// pixel black. So while none runs, each floating window is shaped (X Shape, through
// QWidget::setMask) to the pixels it draws, again before every repaint, and again for every
// shown window when a manager starts or stops. Every window that floats over other applications
// calls `follow` once, after its flags are set.
#pragma once

#include <QImage>
#include <QRegion>

#include <functional>

class QWidget;

namespace quillmore {

class Compositing;

namespace WindowShape {

// A pixel at least this opaque is drawn; fainter ones (soft edges, tints) are left out of the
// shape, since without blending they would show as dark specks.
inline constexpr int kDrawnAlpha = 128;

// The compositing the floating windows follow; none (tests, tools) counts as composited.
void setCompositing(Compositing* compositing);
bool composited();
// The opacity a floating window draws with where it would draw `wanted` over the desktop: as
// wanted while a compositing manager blends it; without one, whole from half up and nothing
// below, since a half-transparent pixel would only show darker. A fade becomes a cut.
qreal opacity(qreal wanted);

// How a window is shaped, beyond what it draws.
struct Shaping {
    // While a compositing manager runs: the window's mask, so that presses elsewhere go through;
    // none: no mask.
    std::function<QRegion()> compositedMask;
    // Where the window can draw (window coordinates), when it knows: only there is it drawn and
    // looked at when it is shaped. None: anywhere in it.
    std::function<QRegion()> drawsWithin;
};

// Keeps `window`, a top-level widget, shaped to what it draws while no compositing manager runs.
void follow(QWidget& window, Shaping shaping = {});

// What `window` is shaped to: the logical pixels within `within` (window coordinates) that it
// and its children draw, each of whose device pixels, `ratio` to a point, is at least
// kDrawnAlpha opaque.
QRegion shapeOf(QWidget& window, qreal ratio, const QRegion& within);
// `window` and its children drawn as they are now into a transparent image, `ratio` device
// pixels to a point.
QImage drawn(QWidget& window, qreal ratio);
// The logical pixels of `image`, drawn at its device pixel ratio, each of whose device pixels is
// at least kDrawnAlpha opaque.
QRegion drawnRegion(const QImage& image);

}  // namespace WindowShape
}  // namespace quillmore
