// Layout of numbers in equal digit cells.
#include "ui/EqualDigits.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace quillmore::EqualDigits {
namespace {

// ASCII digits only, matching the ten that digitCell() measures; QChar::isDigit() would also
// accept digits of other scripts, which might not fit the cell.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

qreal digitCell(const QFontMetricsF& metrics) {
    qreal widest = 0;
    for (char16_t d = u'0'; d <= u'9'; ++d) widest = std::max(widest, metrics.horizontalAdvance(QChar(d)));
    return widest;
}

// Calls `piece` for each run of non-digits and each digit, with its x offset and width.
void lay(const QFontMetricsF& metrics, const QString& text,
         const std::function<void(const QString&, qreal x, qreal width, bool digit)>& piece) {
    const qreal cell = digitCell(metrics);
    qreal x = 0;
    // Start of the text not yet handed out. With a cell of 8 and a colon 3 wide, "1:05" gives
    // pieces at x 0, 8, 11 and 19 and ends at 27.
    qsizetype start = 0;
    const auto flush = [&](qsizetype end) {
        // Adjacent digits, or a digit at either end of the text, leave an empty run, which is
        // skipped.
        if (end <= start) return;
        const QString run = text.mid(start, end - start);
        // The run is measured as a whole, so kerning between its characters counts.
        const qreal w = metrics.horizontalAdvance(run);
        piece(run, x, w, false);
        x += w;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (!isDigit(text[i])) continue;
        flush(i);
        piece(QString(text[i]), x, cell, true);
        x += cell;
        start = i + 1;
    }
    flush(text.size());
}

}  // namespace

qreal width(const QFont& font, const QString& text) {
    qreal total = 0;
    // Pieces arrive left to right, so the last one's right edge is the total; empty text yields no
    // piece and stays 0.
    lay(QFontMetricsF(font), text, [&](const QString&, qreal x, qreal w, bool) { total = x + w; });
    return total;
}

void draw(QPainter& painter, const QRectF& rect, Qt::Alignment alignment, const QString& text) {
    const QFontMetricsF metrics(painter.font());
    const qreal total = width(painter.font(), text);
    qreal left = rect.left();
    if (alignment & Qt::AlignHCenter) left += (rect.width() - total) / 2;
    if (alignment & Qt::AlignRight) left += rect.width() - total;
    // drawText() at a point takes the baseline, hence the ascent: height 20 and ascent 15 in a
    // rect 30 high put it 5 + 15 = 20 below the top.
    const qreal baseline = rect.top() + (rect.height() - metrics.height()) / 2 + metrics.ascent();
    lay(metrics, text, [&](const QString& piece, qreal x, qreal w, bool digit) {
        // Centres a digit in its cell: one 5 wide in a cell of 8 moves right by 1.5.
        const qreal inset = digit ? (w - metrics.horizontalAdvance(piece)) / 2 : 0;
        painter.drawText(QPointF(left + x + inset, baseline), piece);
    });
}

}  // namespace quillmore::EqualDigits

namespace quillmore {

EqualDigitsLabel::EqualDigitsLabel(const QString& text, qreal size, Theme::Weight weight, DynamicColor color,
                                   Qt::Alignment alignment, QWidget* parent)
    : QLabel(parent), color_(color), alignment_(alignment) {
    setTextFormat(Qt::PlainText);
    setFont(Theme::roundedFont(size, weight));
    setText(text);
}

QSize EqualDigitsLabel::sizeHint() const {
    // Rounded up before toSize(), which rounds to nearest and would cut a width of 27.2 to 27.
    return QSizeF(std::ceil(EqualDigits::width(font(), text())), std::ceil(QFontMetricsF(font()).height())).toSize();
}

void EqualDigitsLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(color_.current());
    EqualDigits::draw(painter, QRectF(rect()), alignment_ | Qt::AlignVCenter, text());
}

}  // namespace quillmore
