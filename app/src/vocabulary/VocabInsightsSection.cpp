// The card is drawn again whenever the model's profile changes: hidden without one, a line of
// text without groups, or up to five rows in the order the engine sent them.
#include "vocabulary/VocabInsightsSection.h"

#include "ui/Controls.h"
#include "ui/EqualDigits.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmore {
namespace {

// The rate beside a group's label, its digits of equal width.
class RateLabel final : public QWidget {
public:
    // The label is painted by hand, so the accessible name is what gives screen readers, and
    // texts(), its content.
    RateLabel(QString text, QWidget* parent) : QWidget(parent), text_(std::move(text)) {
        setFont(Theme::roundedFont(12, Theme::Weight::semibold));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        setAccessibleName(text_);
    }
    QSize sizeHint() const override {
        // Rounded up, since a fractional text width cut to an integer would leave too little room
        // for the last digit.
        return {int(std::ceil(EqualDigits::width(font(), text_))), fontMetrics().height()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(Theme::inkSoft.current());
        EqualDigits::draw(painter, QRectF(rect()), Qt::AlignRight, text_);
    }

private:
    QString text_;
};

// The trend's arrow and word on a capsule, right-aligned in a box 80 points wide so the badges
// of all rows line up.
class TrendBadge final : public QWidget {
public:
    static constexpr int kBox = 80;

    // The engine's trend string is turned into symbol, word and hue once, here; painting and the
    // accessible name both use the result.
    TrendBadge(const QString& trend, QWidget* parent) : QWidget(parent), trend_(VocabInsightsSection::trend(trend)) {
        setFixedWidth(kBox);
        setAccessibleName(trend_.word);
    }
    // The width is that of the box, not of the capsule, which is narrower for short words; only
    // the height follows the font.
    QSize sizeHint() const override { return {kBox, int(std::ceil(pill().height()))}; }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QSizeF size = pill();
        // Places the capsule against the right edge and centres it vertically. A capsule 62 wide
        // in the 80-point box starts at x = 18.
        const QRectF body(width() - size.width(), (height() - size.height()) / 2, size.width(), size.height());
        painter.setPen(Qt::NoPen);
        painter.setBrush(trend_.hue.pastel.current());
        painter.drawPath(PillShape{}.path(body));
        const QPixmap icon = Theme::symbol(trend_.symbol, Theme::ink.current(), 10, true, devicePixelRatioF());
        const QSizeF iconSize = icon.deviceIndependentSize();
        painter.drawPixmap(QPointF(body.left() + 9, body.center().y() - iconSize.height() / 2), icon);
        painter.setFont(wordFont());
        painter.setPen(Theme::ink.current());
        // The text starts after the left padding of 9, the icon and a gap of 4. The rectangle
        // reaches past the capsule on the right, which does no harm with left-aligned text because
        // pill() has already made room for the word.
        painter.drawText(QRectF(body.left() + 9 + iconSize.width() + 4, body.top(), body.width(), body.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, trend_.word);
    }

private:
    static QFont wordFont() { return Theme::roundedFont(11, Theme::Weight::heavy); }
    QSizeF pill() const {
        const QFontMetricsF metrics(wordFont());
        // Left padding, icon, gap, word and right padding: a word 30 wide gives 9 + 10 + 4 + 30 +
        // 9 = 62. These numbers must agree with the offsets and the icon size used in
        // paintEvent(). The height never falls below 16, so the icon keeps 3 points above and
        // below it.
        return {9 + 10 + 4 + metrics.horizontalAdvance(trend_.word) + 9, std::max(10.0, metrics.height()) + 6};
    }

    VocabInsightsSection::Trend trend_;
};

// One group: its label, practice tag, rate and trend, and the words to use instead, on a soft
// panel of the row's hue.
class GroupRow final : public QWidget {
public:
    // The hue depends on `overused` alone, so a row can be blue while its trend badge is amber.
    GroupRow(const VocabGroup& group, QWidget* parent)
        : QWidget(parent), hue_(group.overused ? Theme::amber : Theme::blue) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(10, 10, 10, 10);
        column->setSpacing(4);
        // Placed first, so its widgets are the row's children in the order they are read.
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        column->addLayout(line);
        line->addWidget(plainLabel("\u201C" + group.label + "\u201D", 14, Theme::Weight::heavy, Theme::ink, false), 0,
                        Qt::AlignVCenter);
        // `practicing` is optional, and a missing value counts as not practising.
        if (group.practicing.value_or(false))
            line->addWidget(new Tag("in practice", Theme::mint.pastel, Theme::ink, this), 0, Qt::AlignVCenter);
        // The stretch pushes rate and trend to the right edge, which is what lets the fixed-width
        // badges line up from row to row.
        line->addStretch(1);
        line->addWidget(new RateLabel(VocabInsightsSection::rateText(group), this), 0, Qt::AlignVCenter);
        line->addWidget(new TrendBadge(group.trend, this), 0, Qt::AlignVCenter);
        column->addWidget(plainLabel(VocabInsightsSection::swapsText(group), 12, Theme::Weight::semibold, Theme::ink));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        // The alpha is changed on a local copy of the colour, so the shared hue keeps its full
        // strength.
        QColor fill = hue_.pastel.current();
        fill.setAlphaF(0.5);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(rect()), 14, 14);
    }

private:
    Hue hue_;
};

}  // namespace

// Nothing is drawn yet: the first card appears when the model reports a change. The engine is kept
// by reference and must outlive the section.
VocabInsightsSection::VocabInsightsSection(EngineClient& engine, QWidget* parent)
    : QWidget(parent), engine_(engine) {
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    connect(&vocab_, &VocabInsightsModel::changed, this, [this] { rebuild(); });
}

QString VocabInsightsSection::rateText(const VocabGroup& group) {
    return QString::asprintf("%.1f per 1k \u00B7 usual %.1f", group.rate, group.baseline);
}

// mid() copes with shorter lists: two alternatives give both, and none gives an empty string.
QString VocabInsightsSection::swapsText(const VocabGroup& group) { return group.swaps.mid(0, 3).join("   \u00B7   "); }

QString VocabInsightsSection::emptyText(const VocabProfile& profile) {
    // Tells too little text apart from a good result. With a minimum of 500, 499 words still ask
    // for more writing, while exactly 500 get the praise.
    if (profile.words < profile.minWords)
        return QString("Keep writing: this appears after %1 words (%2 so far in the last 2 weeks).")
            .arg(profile.minWords)
            .arg(profile.words);
    return "No filler words above the usual rate in the last 2 weeks. Nice variety!";
}

// The arrow follows the number of uses, so improving points down. Any string other than the two
// known ones, an empty one included, is shown as steady.
VocabInsightsSection::Trend VocabInsightsSection::trend(const QString& trend) {
    if (trend == "improving") return {"arrow-down-right", "less", Theme::mint};
    if (trend == "worse") return {"arrow-up-right", "more", Theme::amber};
    return {"arrow-right", "steady", Theme::blue};
}

void VocabInsightsSection::reload() { vocab_.reload(engine_); }

void VocabInsightsSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (loaded_) return;
    // Set before the answer is in, so hiding and showing the section meanwhile sends no second
    // request. A failed first load is not repeated by showing it again either; that takes a call
    // to reload().
    loaded_ = true;
    reload();
}

QStringList VocabInsightsSection::texts() const {
    QStringList out;
    if (!card_) return out;
    // findChildren() lists a widget before its own children and siblings in the order they were
    // added, which is why the rows take care in what order they adopt their widgets. Labels give
    // their text, and hand-painted widgets their accessible name.
    for (QWidget* w : card_->findChildren<QWidget*>()) {
        if (auto* label = qobject_cast<QLabel*>(w)) out << label->text();
        else if (!w->accessibleName().isEmpty() && !qobject_cast<Tag*>(w)) out << w->accessibleName();
    }
    return out;
}

void VocabInsightsSection::rebuild() {
    // Deleting the card takes its rows with it and removes it from the layout. The pointer is
    // cleared at once because the early return below would otherwise leave it dangling for texts()
    // and the next rebuild.
    delete card_;
    card_ = nullptr;
    const std::optional<VocabProfile>& profile = vocab_.profile();
    if (!profile) return;
    card_ = new Sticker(Theme::card, 20, 4, 2, this);
    auto* stack = new QVBoxLayout(card_);
    stack->setContentsMargins(16, 16, 16, 16 + 4);
    stack->setSpacing(10);
    stack->addWidget(plainLabel("Words you lean on", 17, Theme::Weight::heavy, Theme::ink, false));
    if (profile->groups.isEmpty()) {
        stack->addWidget(plainLabel(emptyText(*profile), 12, Theme::Weight::medium, Theme::inkSoft));
    } else {
        stack->addWidget(plainLabel(QString("Uses per 1,000 words in the last 2 weeks (%1 words). Only counts are kept, "
                                            "never your text.")
                                        .arg(profile->words),
                                    12, Theme::Weight::medium, Theme::inkSoft));
        // The engine's order is kept, and no limit is applied here.
        for (const VocabGroup& group : profile->groups) stack->addWidget(new GroupRow(group, card_));
    }
    // Adding it to the layout also gets the card shown when the section is already visible; a
    // child created after its parent was shown stays hidden by itself.
    layout_->addWidget(card_);
}

}  // namespace quillmore
