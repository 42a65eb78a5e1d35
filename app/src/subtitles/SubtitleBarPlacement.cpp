#include "subtitles/SubtitleBarPlacement.h"

#include <QRegularExpression>

#include <algorithm>

namespace quillmore::SubtitleBarPlacement {

QString originText(QPointF origin) { return "{" + QString::number(origin.x()) + ", " + QString::number(origin.y()) + "}"; }

QPointF parseOrigin(const QString& text) {
    static const QRegularExpression form(
        R"(^\s*\{\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)\s*,\s*([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)\s*\}\s*$)");
    const auto match = form.match(text);
    if (!match.hasMatch()) return {0, 0};
    return {match.captured(1).toDouble(), match.captured(2).toDouble()};
}

QPointF defaultOrigin(const QRectF& visible) {
    return {visible.center().x() - kWidth / 2, visible.top() + kLift};
}

std::optional<Screen> screenAt(const QList<Screen>& screens, QPointF mouse) {
    for (const Screen& s : screens)
        if (s.frame.contains(mouse)) return s;
    if (screens.isEmpty()) return std::nullopt;
    return screens.first();
}

QPointF place(const std::optional<QString>& stored, const QRectF& visible) {
    if (!stored) return defaultOrigin(visible);
    const QPointF p = parseOrigin(*stored);
    const QRectF tolerated = visible.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance);
    const QPointF probe(p.x() + kWidth / 2, p.y() + kLift);
    // Edges count as inside, as a closed rectangle's do.
    const bool within = probe.x() >= tolerated.left() && probe.x() <= tolerated.right() &&
                        probe.y() >= tolerated.top() && probe.y() <= tolerated.bottom();
    return within ? p : defaultOrigin(visible);
}

std::optional<Screen> screenOf(const QList<Screen>& screens, const QRectF& bar) {
    std::optional<Screen> best;
    qreal bestArea = -1;
    for (const Screen& s : screens) {
        const QRectF shared = s.frame.intersected(bar);
        const qreal area = shared.isValid() ? shared.width() * shared.height() : 0;
        if (area > bestArea) {
            best = s;
            bestArea = area;
        }
    }
    return best;
}

SettingsMove openSettings(qreal barY, qreal barHeight, qreal settingsHeight, const QRectF& visible) {
    // In y-up terms a QRectF's top() is its lowest edge and bottom() its highest.
    // Open, the captions are drawn against the panel's top edge: the panel moves so that the
    // drawn top stays where it was, and only a bar too high for the settings above it goes down.
    // Below the captions the panel is transparent and takes no input, so it may reach off screen.
    const qreal wanted = barY + barHeight + kGap;
    const qreal settingsY = std::min(visible.bottom() - settingsHeight, wanted);
    const qreal newBarY = settingsY - kGap - kHeight;
    return {settingsY, newBarY, newBarY - barY};
}

}  // namespace quillmore::SubtitleBarPlacement
