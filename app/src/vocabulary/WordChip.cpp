#include "vocabulary/WordChip.h"

#include "core/Controls.h"
#include "core/TextLabels.h"

#include <QHBoxLayout>
#include <QPainter>

namespace quillmore {
namespace {

// The chip's "xmark": hit-testable over its whole 16-point square.
class RemoveButton final : public PressableButton {
public:
    explicit RemoveButton(QWidget* parent) : PressableButton(PressableStyle{0.8, 0}, parent) { setFixedSize(16, 16); }

protected:
    void paintContent(QPainter& painter, const QRectF& rect) override {
        const QPixmap icon = Theme::symbol("xmark", Theme::ink.current(), 9, true, devicePixelRatioF());
        const QSizeF size = icon.deviceIndependentSize();
        painter.drawPixmap(QPointF(rect.center().x() - size.width() / 2, rect.center().y() - size.height() / 2), icon);
    }
};

}  // namespace

WordChip::WordChip(const QString& word, std::function<void()> remove, QWidget* parent)
    : QWidget(parent), word_(word) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 3, 5, 3);
    row->setSpacing(4);
    label_ = new ElidedLabel(word, 13, Theme::Weight::bold, Theme::ink, Qt::ElideMiddle, this);
    row->addWidget(label_, 1, Qt::AlignVCenter);
    removeButton_ = new RemoveButton(this);
    removeButton_->setToolTip(QString("Remove \u201C%1\u201D from the dictionary").arg(word));
    removeButton_->setAccessibleName(removeButton_->toolTip());
    row->addWidget(removeButton_, 0, Qt::AlignVCenter);
    connect(removeButton_, &QAbstractButton::clicked, this, [remove = std::move(remove)] { remove(); });
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
}

void WordChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Theme::mint.pastel.current());
    painter.drawPath(PillShape{}.path(QRectF(rect())));
}

}  // namespace quillmore
