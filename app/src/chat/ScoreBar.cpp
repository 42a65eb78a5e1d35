// Drawing the score bar.
#include "chat/ScoreBar.h"

#include "base/Formatting.h"
#include "ui/Controls.h"
#include "ui/EqualDigits.h"
#include "ui/Painting.h"

#include <QPainter>

#include <algorithm>

namespace quillmore {
namespace {

// Paints a scenario's last and best scores as a bar with a row of text under it. Static helpers
// turn a score and a width into lengths, and a record into its two texts. The accessible name and
// the painted labels come from the same two text helpers, so they agree. The heights here are
// shared by sizeHint(), which fixes the widget's height, and paintEvent(), which divides it up.
constexpr qreal kBarHeight = 10;
constexpr qreal kLabelGap = 5;
constexpr qreal kMarkHeight = 16;

QFont labelFont() { return Theme::roundedFont(11, Theme::Weight::heavy); }

}  // namespace

ScoreBar::ScoreBar(std::optional<ChatRecord> record, DynamicColor fill, QWidget* parent)
    : QWidget(parent), record_(record), fill_(fill) {
    // Without a record the second text is empty, and trimming removes the space that would be left
    // at the end.
    setAccessibleName((leading(record) + " " + trailing(record)).trimmed());
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
}

// In a bar 200 wide a score of 75 fills 150, 3 gives 6 and is raised to 10, and 120 gives 240 and
// is cut to 200. The inner max keeps the upper bound from dropping under 10 in a very narrow bar,
// as std::clamp needs its bounds in order.
qreal ScoreBar::fillWidth(qreal width, qint64 last) {
    // A score out of range (a hand-edited record) still fills no more than the bar.
    return std::clamp<qreal>(width * last / 100.0, 10, std::max<qreal>(width, 10));
}

// Half the mark's width of 3 is taken off to centre it on its score: 90 in a bar 200 wide gives
// 178.5. A score of 100 gives 198.5, cut to 197 so that the whole mark stays inside.
qreal ScoreBar::markOffset(qreal width, qint64 best) {
    return std::clamp<qreal>(width * best / 100.0 - 1.5, 0, std::max<qreal>(width - 3, 0));
}

QString ScoreBar::leading(const std::optional<ChatRecord>& record) {
    return record ? "Last " + Formatting::integer(record->last) : "Set your first score";
}

QString ScoreBar::trailing(const std::optional<ChatRecord>& record) {
    if (!record) return {};
    // A tie counts as the record: last 80 and best 80 read "your record", last 70 and best 80 read
    // "beat it".
    return "Best " + Formatting::integer(record->best) +
           QString::fromUtf8(record->last < record->best ? " \u00B7 beat it" : " \u00B7 your record");
}

QSize ScoreBar::sizeHint() const {
    // The best mark stands 3 points over and under the bar.
    return QSizeF(160, kMarkHeight + kLabelGap + QFontMetricsF(labelFont()).height()).toSize();
}

void ScoreBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal width = this->width();
    const qreal top = (kMarkHeight - kBarHeight) / 2;
    const QRectF bar(0, top, width, kBarHeight);
    const PillShape capsule;
    if (!record_) {
        QPen dashed(Painting::withAlpha(Theme::inkSoft.current(), 0.7), 1.5, Qt::CustomDashLine);
        // Dash lengths are multiples of the pen's width, so the division by 1.5 gives 4 on and 3
        // off.
        dashed.setDashPattern({4 / 1.5, 3 / 1.5});
        p.setPen(dashed);
        p.setBrush(Qt::NoBrush);
        p.drawPath(capsule.path(Painting::inside(bar, 1.5)));
    } else {
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::card.current());
        p.drawPath(capsule.path(bar));
        p.setBrush(fill_.current());
        p.drawPath(capsule.path(QRectF(0, top, fillWidth(width, record_->last), kBarHeight)));
        // The outline follows the fill, which would otherwise cover its left part, and the best
        // mark comes last, over both.
        p.setPen(QPen(Theme::ink.current(), 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawPath(capsule.path(Painting::inside(bar, 1.5)));
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::ink.current());
        p.drawPath(Painting::rounded(QRectF(markOffset(width, record_->best), 0, 3, kMarkHeight), 1.5));
    }
    const QRectF labels(0, kMarkHeight + kLabelGap, width, height() - kMarkHeight - kLabelGap);
    p.setFont(labelFont());
    p.setPen(Theme::inkSoft.current());
    EqualDigits::draw(p, labels, Qt::AlignLeft | Qt::AlignVCenter, leading(record_));
    p.setPen(Theme::ink.current());
    EqualDigits::draw(p, labels, Qt::AlignRight | Qt::AlignVCenter, trailing(record_));
}

}  // namespace quillmore
