// The rail is painted by its rows; the rows read only their pane and whether it is selected.
#include "settings/SettingsRail.h"

#include "settings/SettingsModel.h"
#include "ui/Sticker.h"
#include "widgets/SettingsCaption.h"

#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace quillmore {
namespace {

// Stacks group captions and pane rows in a column and paints each row by hand. A click only calls
// setPane() on the model; when that changes the pane, paneChanged runs select(), which sets the
// checked state of the rows, and paintContent() draws from that state. A pane chosen elsewhere
// therefore moves the selection along the same path.
constexpr qreal kRailChip = 24;
constexpr qreal kInsetX = 8;
constexpr qreal kInsetY = 6;
constexpr qreal kChipTitleGap = 9;

QFont titleFont(bool selected) { return Theme::roundedFont(13, selected ? Theme::Weight::heavy : Theme::Weight::bold); }

}  // namespace

SettingsRail::Row::Row(SettingsPane pane, QWidget* parent) : PressableButton({0.98, 0}, parent), pane_(pane) {
    const auto& info = SettingsPanes::info(pane);
    setText(info.title);
    setAccessibleName(info.title);
    // The selected row reads as checked to assistive tools.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize SettingsRail::Row::sizeHint() const {
    // Measured in the heavier font whether selected or not, so a row keeps its height when the
    // selection moves.
    const qreal text = QFontMetricsF(titleFont(true)).height();
    // The 24 taken off the width is the column's two side margins of 12, giving 222 - 24 = 198.
    // The height is at least 24 + 2 * 6 = 36, and more if the font is taller than the chip.
    return QSize(kWidth - 24, int(std::ceil(std::max(kRailChip, text) + 2 * kInsetY)));
}

void SettingsRail::Row::paintContent(QPainter& painter, const QRectF& rect) {
    const auto& info = SettingsPanes::info(pane_);
    if (isSelected()) Sticker::paint(painter, rect.adjusted(0, 0, 0, -2), Theme::card.current(), 11, 2, 2);
    const QRectF chip(rect.left() + kInsetX, rect.center().y() - kRailChip / 2, kRailChip, kRailChip);
    painter.setPen(Qt::NoPen);
    painter.setBrush(info.hue.pastel.current());
    painter.drawRoundedRect(chip, 8, 8);
    const qreal iconSize = 11 * 1.35;
    const QPixmap icon = Theme::symbol(info.icon, Theme::ink.current(), iconSize, true, devicePixelRatioF());
    painter.drawPixmap(QPointF(chip.center().x() - iconSize / 2, chip.center().y() - iconSize / 2), icon);
    // The title starts 8 + 24 + 9 = 41 from the left and stops 8 short of the right edge, which
    // leaves 149 in a row 198 wide; longer text is elided.
    const QRectF title(chip.right() + kChipTitleGap, rect.top(), rect.right() - kInsetX - chip.right() - kChipTitleGap,
                       rect.height());
    painter.setFont(titleFont(isSelected()));
    painter.setPen(Theme::ink.current());
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(painter.font()).elidedText(text(), Qt::ElideRight, title.width()));
}

SettingsRail::SettingsRail(SettingsModel& model, QWidget* parent) : QWidget(parent), model_(model) {
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 16);
    column->setSpacing(2);
    for (const SettingsPanes::Group& group : SettingsPanes::groups()) {
        auto* title = new SettingsCaption(group.title, Theme::inkSoft, this);
        title->setWordWrap(false);
        title->setFont(Theme::roundedFont(11, Theme::Weight::heavy));
        title->setContentsMargins(8, 10, 8, 3);
        column->addWidget(title);
        for (SettingsPane pane : group.panes) {
            auto* row = new Row(pane, this);
            // The pane is captured by value because the loop variable is gone by the time of a
            // click.
            connect(row, &QAbstractButton::clicked, this, [this, pane] { model_.setPane(pane); });
            column->addWidget(row);
            rows_.append(row);
        }
    }
    column->addStretch(1);
    connect(&model_, &SettingsModel::paneChanged, this, &SettingsRail::select);
    // The model already has a pane and sends no signal for it, so the first selection is made by
    // hand.
    select();
}

// Gives null for a pane that no group lists, so callers have to check.
SettingsRail::Row* SettingsRail::row(SettingsPane pane) const {
    for (Row* row : rows_)
        if (row->pane() == pane) return row;
    return nullptr;
}

void SettingsRail::select() {
    for (Row* row : rows_) {
        // Every row is set, which also clears the one selected before. setChecked() works although
        // nextCheckState() is empty, since that hook serves only clicks.
        row->setChecked(row->pane() == model_.pane());
        row->update();
    }
}

void SettingsRail::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QColor fill = Theme::card.current();
    // At 45 percent the card colour only tints the rail, and what the parent painted shows
    // through.
    fill.setAlphaF(0.45);
    painter.fillRect(rect(), fill);
}

}  // namespace quillmore
