// A plain-text label in the rounded face, 12 points, medium weight.
#include "widgets/SettingsCaption.h"

namespace quillmore {

SettingsCaption::SettingsCaption(const QString& text, DynamicColor color, QWidget* parent)
    : QLabel(parent), color_(color) {
    setTextFormat(Qt::PlainText);
    setText(text);
    setWordWrap(true);
    setFont(Theme::roundedFont(12, Theme::Weight::medium));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
}

void SettingsCaption::paintEvent(QPaintEvent* event) {
    const QColor wanted = color_.current();
    // Changing the palette during a paint asks for another paint, so it is written only when the
    // colour differs; the next round finds them equal and stops. It happens before QLabel draws,
    // which uses this palette.
    if (palette().color(QPalette::WindowText) != wanted) {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, wanted);
        setPalette(p);
    }
    QLabel::paintEvent(event);
}

}  // namespace quillmore
