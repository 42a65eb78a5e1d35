/*
 * Chooses where a floating window goes, all in plain rectangles. screensUp() turns Qt's screen
 * rectangles, y downwards, into ones with y upwards, screenFor() picks one of them for a
 * rectangle, and fitted() chooses a side of the anchor and clamps the result. fittedUp() has no
 * rules of its own: it mirrors its input, calls fitted() and mirrors the answer back.
 */
#include "ui/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace quillmore::WindowPlacement {
namespace {

bool holdsVertically(const QRectF& area, const QRectF& frame) {
    return frame.top() >= area.top() && frame.bottom() <= area.bottom();
}

qreal heldHeight(const QRectF& area, const QRectF& frame) {
    return std::max(0.0, std::min(area.bottom(), frame.bottom()) - std::max(area.top(), frame.top()));
}

// Between y upwards and y downwards: mirrored about y = 0, which keeps every distance and swaps
// top and bottom, so no screen height is needed.
QRectF mirrored(const QRectF& r) { return {r.x(), -r.y() - r.height(), r.width(), r.height()}; }

}  // namespace

QList<Screen> screensUp() {
    QList<Screen> out;
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) return out;
    const qreal height = screens.first()->geometry().height();
    // On a primary screen 1080 high, a work area at y 0 and 1040 high comes out at y 40, above a
    // 40 high panel at the bottom.
    const auto up = [height](const QRect& r) { return QRectF(r.x(), height - r.y() - r.height(), r.width(), r.height()); };
    for (QScreen* screen : screens) out.append({up(screen->geometry()), up(screen->availableGeometry())});
    return out;
}

std::optional<Screen> screenFor(const QRectF& rect, const QList<Screen>& screens) {
    // An empty rectangle intersects nothing in Qt, so its corner is looked up as a point instead.
    for (const Screen& screen : screens)
        if (screen.frame.intersects(rect) || (rect.isEmpty() && screen.frame.contains(rect.topLeft()))) return screen;
    if (screens.isEmpty()) return std::nullopt;
    return screens.first();
}

QRectF fitted(const QRectF& preferred, const std::optional<QRectF>& flipped, const QRectF& workArea, qreal margin,
              Keeps keeps) {
    QRectF frame = preferred;
    // Only the vertical fit decides, and a tie in held height keeps `preferred`.
    if (flipped && !holdsVertically(workArea, preferred) &&
        (holdsVertically(workArea, *flipped) || heldHeight(workArea, *flipped) > heldHeight(workArea, preferred)))
        frame = *flipped;
    const qreal left = workArea.left() + margin, right = workArea.right() - frame.width() - margin;
    const qreal top = workArea.top() + margin, bottom = workArea.bottom() - frame.height() - margin;
    // The outer min lets the right edge win: a frame 1200 wide in an area from 0 to 1000 with
    // margin 10 gets left 10, right -210, and so x -210. std::clamp would be undefined with such
    // crossed limits.
    const qreal x = std::min(std::max(frame.x(), left), right);
    const qreal y = keeps == Keeps::top ? std::max(std::min(frame.y(), bottom), top)
                                        : std::min(std::max(frame.y(), top), bottom);
    frame.moveTo(x, y);
    return frame;
}

QRectF fittedUp(const QRectF& preferred, const std::optional<QRectF>& flipped, const QRectF& workArea, qreal margin,
                Keeps keeps) {
    return mirrored(fitted(mirrored(preferred), flipped ? std::optional(mirrored(*flipped)) : std::nullopt,
                           mirrored(workArea), margin, keeps));
}

}  // namespace quillmore::WindowPlacement
