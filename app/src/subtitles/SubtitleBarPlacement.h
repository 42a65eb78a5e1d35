// Where the caption bar's panel stands, worked out in y-up screen points: its place at a start,
// its default place, and the moves that make room for the settings panel above the captions.
// Pure geometry; the bar controller applies it.
#pragma once

#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

namespace quillmore::SubtitleBarPlacement {

inline constexpr qreal kWidth = 860;
inline constexpr qreal kHeight = 440;
inline constexpr qreal kLift = 40;       // the default place's height above the visible frame
inline constexpr qreal kTolerance = 40;  // how far outside the visible frame a stored place may be
inline constexpr qreal kGap = 8;
// Stands in for the visible frame when there is no screen.
inline const QRectF kNoScreen{0, 0, 1440, 900};

struct Screen {
    QRectF frame;
    QRectF visible;  // without panels and docks
};

// The origin as stored: "{x, y}".
QString originText(QPointF origin);
// A stored origin; a text in another form reads as (0, 0).
QPointF parseOrigin(const QString& text);

// Centred in `visible`, 40 points above its bottom.
QPointF defaultOrigin(const QRectF& visible);
// The screen a start places the bar on: the first whose frame holds the mouse, else the main
// (first) screen; none without screens.
std::optional<Screen> screenAt(const QList<Screen>& screens, QPointF mouse);
// The bar's origin at a start: the stored one when the point 40 above the middle of its bottom
// edge lies within the visible frame grown by 40 on every side, else the default.
QPointF place(const std::optional<QString>& stored, const QRectF& visible);

// The screen sharing the largest area with `bar`, the earliest on a tie; none without screens.
std::optional<Screen> screenOf(const QList<Screen>& screens, const QRectF& bar);

// Opening the settings panel, `settingsHeight` tall, over a bar whose origin is at `barY` and
// whose drawn captions are `barHeight` tall, within `visible`: the settings go 8 points above the
// captions, which stay where they are unless the settings would then pass the top of `visible`.
struct SettingsMove {
    qreal settingsY;  // the settings panel's bottom edge
    qreal barY;       // the bar panel's new origin
    qreal shift;      // barY minus the old origin
};
SettingsMove openSettings(qreal barY, qreal barHeight, qreal settingsHeight, const QRectF& visible);

}  // namespace quillmore::SubtitleBarPlacement
