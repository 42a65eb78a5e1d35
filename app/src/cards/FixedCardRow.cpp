/*
 * Builds the whole row in its constructor, and whether the row carries a failure decides the icon,
 * the title and the last element. The original and its replacement sit side by side in labels that
 * shorten themselves to the width the layout gives them.
 */
#include "cards/FixedCardRow.h"

#include "preferences/Theme.h"
#include "ui/Controls.h"
#include "ui/TextLabels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quillmore {
namespace {

// One line, cut with an ellipsis when too long, never wrapped.
class OneLineLabel : public QLabel {
public:
    OneLineLabel(const QString& text, bool struck, DynamicColor color, QWidget* parent)
        : QLabel(parent), full_(text) {
        QFont font = Theme::roundedFont(13, Theme::Weight::bold);
        font.setStrikeOut(struck);
        setFont(font);
        QPalette palette = this->palette();
        palette.setColor(QPalette::WindowText, color.current());
        setPalette(palette);
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        setMinimumWidth(12);
        QLabel::setText(full_);
    }
    // Measured from the full text, not from the shortened text QLabel holds. Otherwise a label
    // that was once cut would ask for only its cut width and not grow back when the row widens.
    QSize sizeHint() const override { return {fontMetrics().horizontalAdvance(full_) + 2, QLabel::sizeHint().height()}; }
    // The small minimum lets the layout squeeze the label, where QLabel's own hint would hold it
    // at the width of its text.
    QSize minimumSizeHint() const override { return {12, QLabel::sizeHint().height()}; }

protected:
    void resizeEvent(QResizeEvent* event) override {
        // Cuts from full_ each time, so widening the label brings back the hidden characters.
        QLabel::setText(fontMetrics().elidedText(full_, Qt::ElideRight, width()));
        QLabel::resizeEvent(event);
    }

private:
    QString full_;
};

}  // namespace

QString FixedCardRow::shownReplacement(const QString& replacement) {
    return replacement.isEmpty() ? QString("removed") : replacement;
}

FixedCardRow::FixedCardRow(const FixedRow& row, std::function<void()> undo, QWidget* parent) : QWidget(parent) {
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(14, 14, 14, 14);
    line->setSpacing(10);
    const bool failed = row.failure.has_value();
    line->addWidget(new IconChip(failed ? "x" : "check", failed ? Theme::pink.pastel : Theme::mint.pastel, 32,
                                 this),
                    0, Qt::AlignVCenter);

    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    auto* title = new QLabel(failed ? "Not fixed" : "Fixed", this);
    title->setFont(Theme::roundedFont(16, Theme::Weight::heavy));
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, Theme::ink.current());
    title->setPalette(palette);
    column->addWidget(title);

    auto* change = new QHBoxLayout;
    change->setSpacing(6);
    change->addWidget(new OneLineLabel(row.issue.original, true, Theme::inkSoft, this));
    auto* arrow = new QLabel(this);
    arrow->setPixmap(Theme::symbol("arrow-right", Theme::inkSoft.current(), 10, true));
    change->addWidget(arrow);
    change->addWidget(new OneLineLabel(shownReplacement(row.replacement), false, Theme::ink, this));
    change->addStretch();
    column->addLayout(change);
    line->addLayout(column, 1);
    if (failed) {
        // The label is given no parent here; column is already part of this row's layout, so
        // adding the label makes it a child of the row.
        column->addWidget(plainLabel(*row.failure, 12, Theme::Weight::medium, Theme::inkSoft));
        // Leaves undo_ null, since there is no written change to take back.
        return;
    }

    undo_ = new LinkAction("Undo", this);
    // The callback is called without a check for an empty function, so a row without a failure has
    // to be given a real one.
    connect(undo_, &QAbstractButton::clicked, this, [undo = std::move(undo)] { undo(); });
    line->addWidget(undo_, 0, Qt::AlignVCenter);
}

}  // namespace quillmore
