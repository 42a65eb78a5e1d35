// Corner radius 36 % of the side, a 2-point border drawn inside the edge over the mark.
#include "widgets/AppChip.h"

#include "preferences/Theme.h"
#include "widgets/AppMark.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace quillmore {
namespace {

// The chip is decoration beside a window's title: screen readers pass over it.
class HiddenFromAccessibility : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // Only this flag is added; the rest of the state stays as Qt reports it.
        state.invisible = true;
        return state;
    }
};

// Qt consults the factory for other objects too, and a null result leaves those to the remaining
// factories.
QAccessibleInterface* chipAccessibility(const QString& className, QObject* object) {
    if (className != QLatin1String(AppChip::staticMetaObject.className()) || !object->isWidgetType()) return nullptr;
    return new HiddenFromAccessibility(static_cast<QWidget*>(object));
}

}  // namespace

AppChip::AppChip(qreal size, QWidget* parent) : QWidget(parent), size_(size) {
    // Factories apply to the whole process, so the static makes the first chip install this one
    // and later chips skip it.
    static const bool installed = (QAccessible::installFactory(chipAccessibility), true);
    (void)installed;
    setFixedSize(sizeHint());
}

// Rounded up so that a fractional side is not clipped: 22.5 gives a widget of 23.
QSize AppChip::sizeHint() const { return QSize(qCeil(size_), qCeil(size_)); }

void AppChip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal border = 2;
    const qreal radius = size_ * 0.36;
    QPainterPath face;
    face.addRoundedRect(QRectF(0, 0, size_, size_), radius, radius);
    painter.fillPath(face, Theme::butter.current());
    AppMark::chipImage(size_)->draw(painter);
    QPainterPath edge;
    // A stroke is centred on its path, so the path is inset by half the border. For a side of 50
    // it runs from 1 to 49 with radius 17, and the ink covers 0 to 2, flush with the face's radius
    // of 18.
    edge.addRoundedRect(QRectF(0, 0, size_, size_).adjusted(border / 2, border / 2, -border / 2, -border / 2),
                        radius - border / 2, radius - border / 2);
    painter.strokePath(edge, QPen(Theme::ink.current(), border));
}

}  // namespace quillmore
