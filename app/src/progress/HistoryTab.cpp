// The history tab's cards and rows.
#include "progress/HistoryTab.h"

#include "base/Formatting.h"
#include "progress/ProgressCards.h"
#include "ui/Controls.h"
#include "ui/EqualDigits.h"
#include "ui/Painting.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "widgets/CardParts.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace quillmore::HistoryTab {
namespace {

// Also the shortest bar that barWidth gives, at which the capsule is as wide as it is high.
constexpr qreal kBarHeight = 12;

// A capsule of the hue's pastel across the row, and over it one of its strong colour as long as
// the category's share.
class CategoryBar : public QWidget {
public:
    CategoryBar(Hue hue, qint64 count, qint64 largest) : hue_(hue), count_(count), largest_(largest) {
        setFixedHeight(static_cast<int>(kBarHeight));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(hue_.pastel.current());
        p.drawPath(PillShape{}.path(QRectF(0, 0, width(), kBarHeight)));
        p.setBrush(hue_.strong.current());
        // The length is worked out at each paint from the current width, so the bar follows a
        // resize without any further code.
        p.drawPath(PillShape{}.path(QRectF(0, 0, barWidth(count_, largest_, width()), kBarHeight)));
    }

private:
    Hue hue_;
    qint64 count_;
    qint64 largest_;
};

// Builds a line of labels with the bar under it. The largest count must be the same for all rows
// of a list, or their bars could not be compared.
QWidget* categoryRow(const CategoryStat& row, qint64 largest) {
    auto* lines = new QWidget;
    QVBoxLayout* column = cardparts::column(lines, 5);
    auto* first = new QHBoxLayout;
    first->addWidget(plainLabel(categoryTitle(row.category), 14, Theme::Weight::bold, Theme::ink, false), 0,
                     Qt::AlignVCenter);
    first->addStretch(1);
    first->addWidget(plainLabel(Formatting::integer(row.last7days) + " this week", 12, Theme::Weight::semibold,
                                Theme::inkSoft, false),
                     0, Qt::AlignVCenter);
    auto* count = new EqualDigitsLabel(Formatting::integer(row.count), 14, Theme::Weight::heavy, Theme::ink,
                                       Qt::AlignRight);
    // A common minimum width with right alignment keeps short counts in one column; a longer
    // number may still widen its label.
    count->setMinimumWidth(30);
    first->addWidget(count, 0, Qt::AlignVCenter);
    column->addLayout(first);
    column->addWidget(new CategoryBar(Theme::hueForCategory(row.category), row.count, largest));
    return lines;
}

}  // namespace

QString categoryTitle(const QString& category) {
    // Works on a copy, since replace() changes the string in place. "tense_drift" is split into
    // "tense" and "drift" and comes back as "Tense Drift"; empty words between doubled underscores
    // are kept, which leaves doubled spaces.
    QStringList words = QString(category).replace('_', ' ').split(' ');
    for (QString& word : words)
        if (!word.isEmpty()) word = word.left(1).toUpper() + word.mid(1).toLower();
    return words.join(' ');
}

// Raising the divisor to at least 1 avoids a division by zero when nothing was counted. In a row
// 200 wide, 5 of 20 gives 50, while 1 of 100 gives 2 and is raised to 12, so a rare category still
// shows.
qreal barWidth(qint64 count, qint64 largest, qreal width) {
    // Never past the row, whatever the counts say.
    const qreal share = std::clamp(double(count) / double(std::max<qint64>(largest, 1)), 0.0, 1.0);
    return std::max(width * share, kBarHeight);
}

// Builds a new tab from one snapshot of the statistics; nothing in it updates later, so new
// figures need a new call. The widget has no parent, and the caller takes charge of it.
QWidget* make(const std::optional<Stats>& stats, std::function<void()> refresh) {
    auto* tab = new QWidget;
    QVBoxLayout* stack = cardparts::column(tab, 16);
    stack->setContentsMargins(0, 0, 0, 8);
    // The categories alone decide: without any, the recent corrections and the Refresh button are
    // left out as well, and the passed function is dropped.
    if (!stats || stats->byCategory.isEmpty()) {
        stack->addWidget(ProgressCards::emptyNote(emptyText));
        stack->addStretch(1);
        return tab;
    }
    qint64 largest = 1;
    // The maximum is searched for, so the bars do not depend on the order of the list.
    for (const CategoryStat& row : stats->byCategory) largest = std::max(largest, row.count);
    QList<QWidget*> categories;
    for (const CategoryStat& row : stats->byCategory) categories.append(categoryRow(row, largest));
    auto* refreshButton = new StickerButton("Refresh", StickerButtonStyle{.compact = true});
    // The function moves into the connection and lives as long as the button. It must not be
    // empty, since calling an empty std::function throws.
    QObject::connect(refreshButton, &QAbstractButton::clicked, refreshButton, [refresh = std::move(refresh)] { refresh(); });
    stack->addWidget(ProgressCards::section("Your most frequent mistakes", refreshButton, categories));

    QList<QWidget*> recent;
    // An empty replacement means that the fix deleted the text, so a word stands in for it.
    for (const RecentCorrection& row : stats->recent)
        recent.append(ProgressCards::correctionRow(
            row.original, row.replacement.isEmpty() ? QString("(removed)") : row.replacement, row.category, row.message,
            plainLabel(categoryTitle(row.category), 12, Theme::Weight::bold, Theme::inkSoft, false)));
    stack->addWidget(ProgressCards::section("Recent corrections", nullptr, recent));
    stack->addStretch(1);
    return tab;
}

}  // namespace quillmore::HistoryTab
