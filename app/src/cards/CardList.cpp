/*
 * Shows card items as row widgets and keeps those widgets across updates. setRows() matches items
 * to existing units by id, then reuses, remakes or discards them and puts them in order; units_
 * finds a unit by id and order_ holds the sequence on screen. Changes to the rows or to the height
 * limit end in fit(), which sets the scroll area's height. Mouse events that reach the card itself
 * are turned into calls of drag.
 */
#include "cards/CardList.h"

#include "cards/CardRow.h"
#include "cards/FixedCardRow.h"
#include "preferences/Theme.h"
#include "ui/Painting.h"

#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <utility>

namespace quillmore {
namespace {

constexpr qreal kRadius = 22;

// One row with the thin rule above it (hidden on the first row).
class Unit : public QWidget {
public:
    explicit Unit(QWidget* parent) : QWidget(parent) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        rule_ = new QWidget(this);
        rule_->setFixedHeight(2);
        rule_->installEventFilter(this);
        column->addWidget(rule_);
    }
    void setRow(QWidget* row) {
        row_ = row;
        static_cast<QVBoxLayout*>(layout())->addWidget(row);
    }
    QWidget* row() const { return row_; }
    void setRuled(bool ruled) { rule_->setVisible(ruled); }
    // Asks for the explicit hidden flag, since isVisible() would also be false while the card
    // itself is not shown.
    bool isRuled() const { return !rule_->isHidden(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == rule_ && event->type() == QEvent::Paint) {
            QPainter painter(rule_);
            // Inset by 14 at both ends: in a rule 340 wide the line runs from 14 to 326.
            painter.fillRect(QRectF(14, 0, rule_->width() - 28, 1.5), Theme::hairline.current());
            return true;
        }
        return QWidget::eventFilter(watched, event);
    }

private:
    QWidget* rule_;
    QWidget* row_ = nullptr;
};

// Rows that go are deleted later: a click on one of their buttons may be what removed them.
void discard(QWidget* unit, QVBoxLayout* rows) {
    // Hidden and out of the layout at once, so it no longer counts in the height while it waits
    // for deletion.
    unit->hide();
    rows->removeWidget(unit);
    unit->deleteLater();
}

}  // namespace

CardList::CardList(CardActions actions, const Settings& settings, ExplainStore& store, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)), settings_(settings), store_(store) {
    auto* outer = new QVBoxLayout(this);
    // The bottom margin keeps the rows off the strip where paintEvent() draws the lift plate.
    outer->setContentsMargins(0, 0, 0, kPlate);
    outer->setSpacing(0);
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
    stack_ = new QWidget;
    rows_ = new QVBoxLayout(stack_);
    rows_->setContentsMargins(0, 2, 0, 2);
    rows_->setSpacing(0);
    // The rows stand at the top with the room left below them. A layout aligned to the top would
    // be given only its size hint's height, where every wrapped text counts as one line: a wrapped
    // suggestion was drawn over the row's links.
    rows_->addStretch();
    // The scroll area takes ownership of stack_, which was made without a parent.
    scroll_->setWidget(stack_);
    outer->addWidget(scroll_);
    setFixedWidth(kWidth);
    fit();
}

QWidget* CardList::makeUnit(const CardItem& item) {
    auto* unit = new Unit(stack_);
    if (item.issue) {
        unit->setRow(new CardRow(*item.issue, actions_, settings_, store_, unit));
    } else {
        // An item without an issue must carry a fixed row, as CardItem::build() ensures; nothing
        // checks it here.
        const FixedRow row = *item.fixed;
        unit->setRow(new FixedCardRow(row, [undo = actions_.undo, row] { undo(row); }, unit));
    }
    return unit;
}

void CardList::setRows(const QList<CardItem>& items) {
    QHash<QString, QWidget*> kept;
    QStringList order;
    for (const CardItem& item : items) {
        // One id can hold only one widget, so the first item wins and later duplicates are
        // skipped.
        if (kept.contains(item.id)) continue;
        // Taken out of units_, so whatever is left there after the loop has no item any more and
        // is discarded. A kept fixed row needs no update call: a failed write changes its id and
        // so brings a new widget.
        QWidget* unit = units_.take(item.id);
        // A kept issue row takes the issue where it stands now, or is made anew when it would
        // draw it differently.
        if (unit && item.issue) {
            auto* row = static_cast<CardRow*>(static_cast<Unit*>(unit)->row());
            if (!row->update(*item.issue)) {
                discard(unit, rows_);
                unit = nullptr;
            }
        }
        if (!unit) unit = makeUnit(item);
        kept.insert(item.id, unit);
        order << item.id;
    }
    for (QWidget* gone : std::as_const(units_)) discard(gone, rows_);
    units_ = kept;
    order_ = order;
    for (int i = 0; i < order_.size(); ++i) {
        auto* unit = static_cast<Unit*>(units_.value(order_[i]));
        // Reinserting each unit at its index also moves kept ones: from a, b to b, a, the first
        // step puts b at 0 and pushes a down. The stretch is pushed along and stays last.
        rows_->removeWidget(unit);
        rows_->insertWidget(i, unit);
        unit->setRuled(i > 0);
        // A child made after its parent was shown stays hidden until it is shown itself.
        unit->show();
    }
    fit();
}

void CardList::restart() {
    // A drag cut off here gets no closing drag(true).
    pressedAt_.reset();
    dragging_ = false;
    scroll_->verticalScrollBar()->setValue(0);
}

bool CardList::hasRule(const QString& id) const {
    const auto* unit = static_cast<const Unit*>(units_.value(id));
    return unit && unit->isRuled();
}

void CardList::setMaxHeight(std::optional<int> height) {
    if (maxHeight_ == height) return;
    maxHeight_ = height;
    fit();
}

int CardList::naturalHeight() const {
    // Applies pending layout changes first, so the height is right straight after rows were added
    // or removed.
    rows_->activate();
    // A layout without wrapping text has no height for a width, only its size hint.
    return rows_->hasHeightForWidth() ? rows_->totalHeightForWidth(kWidth) : rows_->totalSizeHint().height();
}

// With a limit of 300 the scroll area is 300 high and sizeHint() gives 305 with the plate; without
// one, rows of 120 give 120 and 125.
void CardList::fit() {
    const int natural = naturalHeight();
    scroll_->setVerticalScrollBarPolicy(maxHeight_ ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    scroll_->setFixedHeight(maxHeight_ ? *maxHeight_ : natural);
    updateGeometry();
}

QSize CardList::sizeHint() const {
    return {kWidth, (maxHeight_ ? *maxHeight_ : naturalHeight()) + kPlate};
}

void CardList::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by 1 because the outline is 2 wide and centred on the path: its outer half would
    // otherwise be cut off at the widget's edge.
    const QRectF face = QRectF(rect()).adjusted(1, 1, -1, -1 - kPlate);
    const QPainterPath shape = Painting::rounded(face, kRadius);
    Painting::paintLift(painter, shape, kPlate);
    painter.fillPath(shape, Theme::card.current());
    painter.setPen(QPen(Theme::ink.current(), 2));
    painter.drawPath(shape);
    // Follows the outline's outer side, hence 1 further out with a radius 1 larger.
    Painting::paintFlatEdge(painter, face.adjusted(-1, -1, 1, 1), kRadius + 1);
}

void CardList::mousePressEvent(QMouseEvent* event) {
    // Global coordinates, so the distance stays true when the drag moves the card under the
    // pointer.
    if (event->button() == Qt::LeftButton) pressedAt_ = event->globalPosition();
    event->accept();
}

void CardList::mouseMoveEvent(QMouseEvent* event) {
    if (!pressedAt_) return;
    // The threshold applies only until the drag begins: a move by (2, 2) is about 2.8 and ignored,
    // one by (3, 0) starts it, and after that even a step back towards the press is reported.
    if (!dragging_ && QLineF(*pressedAt_, event->globalPosition()).length() < kDragDistance) return;
    dragging_ = true;
    drag(false);
}

void CardList::mouseReleaseEvent(QMouseEvent*) {
    pressedAt_.reset();
    // A plain click on the card never calls drag.
    if (!dragging_) return;
    dragging_ = false;
    drag(true);
}

}  // namespace quillmore
