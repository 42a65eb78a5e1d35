/*
 * Lays out and paints a chip by hand from a few fixed distances, with a real child button for
 * removal. The word's width is measured once in the constructor; size hints, the text area and the
 * decision to shorten the word all build on it. Each resize moves the button to the right edge and
 * updates the tooltip, while a click runs the callback the chip was given.
 */
#include "vocabulary/WordChip.h"

#include "preferences/Theme.h"
#include "ui/Controls.h"

#include <QPainter>

namespace quillmore {
namespace {

constexpr int kLeading = 10;
constexpr int kTrailing = 5;
constexpr int kVertical = 3;
constexpr int kSpacing = 4;
constexpr int kButton = 16;

// The chip's "x": hit-testable over its whole 16-point square.
class RemoveButton final : public PressableButton {
public:
    explicit RemoveButton(QWidget* parent) : PressableButton(PressableStyle{0.8, 0}, parent) {
        setFixedSize(kButton, kButton);
    }

protected:
    void paintContent(QPainter& painter, const QRectF& rect) override {
        const QPixmap icon = Theme::symbol("x", Theme::ink.current(), 9, true, devicePixelRatioF());
        const QSizeF size = icon.deviceIndependentSize();
        painter.drawPixmap(QPointF(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2), icon);
    }
};

}  // namespace

WordChip::WordChip(const QString& word, std::function<void()> remove, QWidget* parent)
    : QWidget(parent), word_(word) {
    setFont(Theme::roundedFont(13, Theme::Weight::bold));
    // The font must be set before this, since the width is never measured again.
    textWidth_ = fontMetrics().horizontalAdvance(word_) + 1;
    setAccessibleName(word);
    removeButton_ = new RemoveButton(this);
    removeButton_->setToolTip(QString("Remove \u201C%1\u201D from the dictionary").arg(word));
    removeButton_->setAccessibleName(removeButton_->toolTip());
    // The callback is called without a check, so it must not be empty.
    connect(removeButton_, &QAbstractButton::clicked, this, [remove = std::move(remove)] { remove(); });
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

QSize WordChip::sizeHint() const {
    // A word with a `textWidth_` of 51 asks for 10 + 51 + 4 + 16 + 5 = 86, which leaves textRect()
    // exactly 51, so the word is shown whole.
    return {kLeading + textWidth_ + kSpacing + kButton + kTrailing, std::max(fontMetrics().height(), kButton) + 2 * kVertical};
}

QSize WordChip::minimumSizeHint() const {
    // Room for three ellipses lets a long word shrink instead of forcing its container wider.
    const int text = fontMetrics().horizontalAdvance(QStringLiteral("\u2026")) * 3;
    return {kLeading + text + kSpacing + kButton + kTrailing, sizeHint().height()};
}

QRect WordChip::textRect() const {
    // Clamped at 0, as a chip narrower than its fixed parts would give a negative width.
    return QRect(kLeading, 0, std::max(0, width() - kLeading - kSpacing - kButton - kTrailing), height());
}

QString WordChip::shownText() const {
    const int room = textRect().width();
    return textWidth_ <= room ? word_ : fontMetrics().elidedText(word_, Qt::ElideMiddle, room);
}

void WordChip::resizeEvent(QResizeEvent*) {
    removeButton_->move(width() - kTrailing - kButton, (height() - kButton) / 2);
    // The full word is offered as a tooltip only while the drawn one is cut.
    setToolTip(shownText() == word_ ? QString() : word_);
}

void WordChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::mint.pastel.current());
    painter.drawPath(PillShape{}.path(QRectF(rect())));
    painter.setPen(Theme::ink.current());
    painter.drawText(textRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shownText());
}

}  // namespace quillmore
