/*
 * Builds the small parts that panel sections are made of and keeps label colours and row
 * visibility right after they are made. A label from the kit is recorded with its colour, so that
 * a later retint can write its palette again from the theme. A row remembers the state last asked
 * of it in a property on the widget itself, which lets repeated refreshes ask for the same state
 * at no cost. Rows change at once until setBuilt is called or while motion is reduced; after that
 * a fade owned by the row does it.
 */
#include "panel/sections/SectionParts.h"

#include "ui/Controls.h"
#include "ui/Motion.h"
#include "ui/Painting.h"

#include <QGraphicsOpacityEffect>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

#include <cmath>

namespace quillmore {

namespace SectionParts {

QLabel* symbolLabel(QWidget* parent, const QString& name, const QColor& color, qreal size) {
    auto* label = new QLabel(parent);
    label->setPixmap(Theme::symbol(name, color, size, true, parent ? parent->devicePixelRatioF() : 1.0));
    label->setFixedSize(qCeil(size), qCeil(size));
    return label;
}

void setSymbol(QLabel* label, const QString& name, const QColor& color, qreal size) {
    label->setPixmap(Theme::symbol(name, color, size, true, label->devicePixelRatioF()));
}

LinkAction* link(QWidget* parent, const QString& text, const QString& help, std::function<void()> action) {
    auto* button = new LinkAction(text, parent);
    button->setFocusPolicy(Qt::NoFocus);
    if (!help.isEmpty()) button->setToolTip(help);
    QObject::connect(button, &QAbstractButton::clicked, button, [action = std::move(action)] { action(); });
    return button;
}

}  // namespace SectionParts

OutlinedPlate::OutlinedPlate(qreal radius, std::function<QColor()> fill, std::function<QColor()> outline,
                             QWidget* parent)
    : QWidget(parent), radius_(radius), fill_(std::move(fill)), outline_(std::move(outline)) {}

void OutlinedPlate::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill_());
    // An infinite radius becomes half the height: a plate 30 high gets corners of 15.
    const qreal r = std::isinf(radius_) ? height() / 2.0 : radius_;
    p.drawPath(Painting::rounded(rect(), r));
    if (outline_) {
        p.setPen(QPen(outline_(), 1));
        p.setBrush(Qt::NoBrush);
        p.drawPath(Painting::rounded(Painting::inside(rect(), 1), r - 0.5));
    }
}

QLabel* SectionKit::label(QWidget* parent, qreal size, Theme::Weight weight, DynamicColor color) {
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(Theme::roundedFont(size, weight));
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, color.current());
    l->setPalette(palette);
    tint(l, color);
    return l;
}

// Only records the pair; the colour reaches the label at the next retint, which is why label()
// sets the palette itself first.
void SectionKit::tint(QLabel* label, DynamicColor color) { coloured_.append({label, color}); }

void SectionKit::retint() {
    // A deleted label leaves a null pointer behind. Dropping those entries keeps the list from
    // growing as rows are remade, and lets the loop below dereference without a test.
    coloured_.removeIf([](const auto& entry) { return entry.first.isNull(); });
    for (auto& [l, color] : coloured_) {
        QPalette palette = l->palette();
        palette.setColor(QPalette::WindowText, color.current());
        l->setPalette(palette);
    }
}

void SectionKit::reveal(QWidget* row, bool shown) const {
    const char* const target = "quillmore.revealed";
    const QVariant was = row->property(target);
    // The property is unset on a row's first call, so that call goes through whichever state is
    // asked for.
    if (was.isValid() && was.toBool() == shown) return;
    row->setProperty(target, shown);
    // A deleted animation never emits finished, so a hide cut short by a show can't hide the row
    // afterwards. It also has to go before the effect it drives.
    delete row->findChild<QAbstractAnimation*>("quillmore.reveal", Qt::FindDirectChildrenOnly);
    if (!built_ || Theme::reduceMotion()) {
        row->setGraphicsEffect(nullptr);
        row->setVisible(shown);
        return;
    }
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(row->graphicsEffect());
    if (!effect) {
        effect = new QGraphicsOpacityEffect(row);
        // Only a hidden row being shown starts transparent. An effect left by an interrupted fade
        // is reused at the opacity it had reached.
        effect->setOpacity(shown && !row->isVisible() ? 0 : 1);
        row->setGraphicsEffect(effect);
    }
    const RowTransition transition = Motion::row();
    auto* fade = new QPropertyAnimation(effect, "opacity");
    // With no start value set, the fade begins at the effect's current opacity, so a reversal
    // doesn't jump.
    fade->setEndValue(shown ? 1.0 : 0.0);
    const Curve& curve = shown ? transition.insert : transition.remove;
    fade->setDuration(qRound(curve.seconds() * 1000));
    fade->setEasingCurve(curve.easing);
    auto* group = new QSequentialAnimationGroup(row);
    group->setObjectName("quillmore.reveal");
    if (shown) group->addPause(qRound(transition.insertDelay * 1000));
    group->addAnimation(fade);
    QPointer<QWidget> guarded(row);
    // A row being removed stays visible, and keeps its space, until the fade ends.
    QObject::connect(group, &QAbstractAnimation::finished, row, [guarded, shown] {
        if (!guarded) return;
        if (!shown) guarded->hide();
        guarded->setGraphicsEffect(nullptr);
    });
    if (shown) row->show();
    group->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace quillmore
