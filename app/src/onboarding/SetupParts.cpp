// The shared pieces of the setup's steps.
#include "onboarding/SetupParts.h"

#include "ui/Painting.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"

#include <QPainter>

namespace quillmore::setupparts {

QLabel* title(const QString& text) { return plainLabel(text, 20, Theme::Weight::heavy, Theme::ink); }

QLabel* explanation(const QString& text) { return plainLabel(text, 13, Theme::Weight::medium, Theme::inkSoft); }

QHBoxLayout* buttonRow() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    return row;
}

StickerButton* button(const QString& text, bool primary) {
    auto* made = new StickerButton(text, StickerButtonStyle{primary});
    if (primary) made->setObjectName("primary");
    return made;
}

// The stretch after the link takes the spare width, so buttons added later stand at the right end.
// The click handler holds the model by reference, so the model must outlive the row.
void addBack(QBoxLayout* row, SetupModel& model) {
    auto* back = new LinkAction("Back");
    QObject::connect(back, &QAbstractButton::clicked, back, [&model] { model.back(); });
    row->addWidget(back);
    row->addStretch(1);
}

// Empties nested layouts too, by calling itself. Spacers have neither a widget nor a layout and
// are simply deleted.
void clear(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Out of the tree at once, so nothing finds it; deleted once its own click is over.
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        } else if (QLayout* inner = item->layout()) {
            clear(inner);
        }
        // For a nested layout the item is the layout itself, so this comes after the recursive
        // call. For a widget it frees only the layout's wrapper.
        delete item;
    }
}

void paintMarker(QPainter& p, const QRectF& rect, bool current, bool done) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    if (done) {
        p.setPen(Qt::NoPen);
        p.setBrush(Theme::mint.strong.current());
        p.drawEllipse(rect);
        const qreal size = 9 * 1.3;
        p.drawPixmap(QPointF(rect.center().x() - size / 2, rect.center().y() - size / 2),
                     Theme::symbol("check", Theme::card.current(), size, true, p.device()->devicePixelRatioF()));
    } else {
        p.setBrush(current ? QBrush(Theme::butter.current()) : QBrush(Qt::NoBrush));
        p.setPen(QPen(current ? Theme::ink.current() : Theme::inkSoft.current(), 2));
        p.drawEllipse(Painting::inside(rect, 2));
    }
    p.restore();
}

Marker::Marker(bool current, bool done, QWidget* parent) : QWidget(parent), current_(current), done_(done) {
    setFixedSize(18, 18);
}

void Marker::paintEvent(QPaintEvent*) {
    QPainter p(this);
    paintMarker(p, QRectF(rect()), current_, done_);
}

SurfaceButton::SurfaceButton(PressableStyle style, Surface surface, QWidget* parent)
    : PressableButton(style, parent), surface_(std::move(surface)) {
    // The labels inside draw in their own text colour: on a button's background role they would
    // take the button-text colour instead.
    setBackgroundRole(QPalette::Window);
    // Checkable only so that selection can be reported. The empty nextCheckState() keeps a click
    // from toggling it, which leaves setSelected() to decide.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void SurfaceButton::setSelected(bool selected) { setChecked(selected); }

void SurfaceButton::paintContent(QPainter& painter, const QRectF& rect) {
    if (surface_) surface_(painter, rect);
}

// The first build is left to the subclass, because build() is pure virtual and can't run while
// this base is being constructed.
RebuiltPage::RebuiltPage(SetupModel& model, QWidget* parent)
    : QWidget(parent), model_(model), page_(new QVBoxLayout(this)) {
    page_->setContentsMargins(0, 0, 0, 0);
    page_->setSpacing(0);
    connect(&model_, &SetupModel::changed, this, &RebuiltPage::refresh);
    Theme::watchAppearance(this, [this] { refresh(); });
}

void RebuiltPage::refresh() {
    clear(page_);
    build();
}

// Takes `drop` off the bottom of the face to leave room for the plate: with a drop of 2, a
// 40-point rect gets a 38-point face. The colour is looked up at each paint, so it follows the
// appearance.
SurfaceButton::Surface stickerSurface(DynamicColor fill, qreal radius, qreal drop, qreal border) {
    return [=](QPainter& p, const QRectF& rect) {
        Sticker::paint(p, rect.adjusted(0, 0, 0, -drop), fill.current(), radius, drop, border);
    };
}

}  // namespace quillmore::setupparts
