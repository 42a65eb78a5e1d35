// The cards, tiles, badges and rows of the progress window.
#include "progress/ProgressCards.h"

#include "base/Formatting.h"
#include "practice/SummaryView.h"
#include "ui/Controls.h"
#include "ui/EqualDigits.h"
#include "ui/FlowLayout.h"
#include "ui/Painting.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "widgets/CardParts.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace quillmore::ProgressCards {
namespace {

// Builds the widgets of the progress window from the profile's values and the caller's texts. The
// functions keep no state: each call makes new widgets, which belong to nobody until the caller
// places them. section() is the common frame, and the Clarity card is one such section filled with
// rows made here. A trend word goes through trend() to a TrendBadge, which paints itself, while
// the other pieces are put together from ready widgets in layouts.
constexpr qreal kBadgeWidth = 80;

// Keeps its own copy of the look, so the badge of a changed trend is a new badge. The size is
// fixed once in the constructor, but the colours are asked for at each paint and so follow the
// current theme.
class TrendBadge : public QWidget {
public:
    explicit TrendBadge(Trend look) : look_(std::move(look)) {
        // Rounded up, because a widget's height is whole: a capsule 19.4 high gets a frame of 20
        // and loses nothing at its lower edge.
        setFixedSize(static_cast<int>(kBadgeWidth), static_cast<int>(std::ceil(capsuleHeight())));
        setObjectName("trendBadge");
        // The word is painted, not held by a label, so this name is what a screen reader gets.
        setAccessibleName(look_.word);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QFont font = Theme::roundedFont(11, Theme::Weight::heavy);
        const qreal wordWidth = QFontMetricsF(font).horizontalAdvance(look_.word);
        // Padding, arrow, gap, word, padding: 32 points besides the word. A word 40 wide makes a
        // capsule of 72 that starts at x = 8. A word wider than 48 would start left of the frame
        // and be cut off there.
        const qreal width = 9 + 10 + 4 + wordWidth + 9;
        const QRectF capsule(kBadgeWidth - width, 0, width, capsuleHeight());
        p.setPen(Qt::NoPen);
        p.setBrush(look_.hue.pastel.current());
        p.drawPath(PillShape{}.path(capsule));
        const QColor ink = Theme::ink.current();
        p.drawPixmap(QPointF(capsule.left() + 9, (capsule.height() - 10) / 2),
                     Theme::symbol(look_.symbol, ink, 10, true, devicePixelRatioF()));
        p.setFont(font);
        p.setPen(ink);
        // Starts after the same 9 + 10 + 4 that the width counts, so the two must change together.
        // The rectangle is one point wider than the measured word.
        p.drawText(QRectF(capsule.left() + 9 + 10 + 4, 0, wordWidth + 1, capsule.height()), Qt::AlignVCenter,
                   look_.word);
    }

private:
    // Serves both the fixed size and the painted capsule, which keeps them in step. The font must
    // stay the one paintEvent() draws the word with.
    static qreal capsuleHeight() { return QFontMetricsF(Theme::roundedFont(11, Theme::Weight::heavy)).height() + 6; }
    Trend look_;
};

// The button is also the context of the connection, so the stored callback goes when the button
// does. `openLesson` is called without a check and must hold a function.
StickerButton* lessonButton(std::function<void()> openLesson) {
    auto* button = new StickerButton("5-min lesson", StickerButtonStyle{.compact = true});
    QObject::connect(button, &QAbstractButton::clicked, button, [openLesson = std::move(openLesson)] { openLesson(); });
    return button;
}

}  // namespace

// The layouts make `trailing` and the rows children of the card, which then deletes them with
// itself; a widget passed here must not be placed elsewhere as well. An empty list leaves a card
// with its title line alone.
Sticker* section(const QString& title, QWidget* trailing, const QList<QWidget*>& rows) {
    auto* card = new Sticker(Theme::card, 20, 4, 2);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto* titleLine = new QHBoxLayout;
    titleLine->addWidget(plainLabel(title, 17, Theme::Weight::heavy, Theme::ink, false), 0, Qt::AlignVCenter);
    // Takes up the spare width, which pushes `trailing` to the right end and keeps the title at
    // the left.
    titleLine->addStretch(1);
    if (trailing) titleLine->addWidget(trailing, 0, Qt::AlignVCenter);
    column->addLayout(titleLine);
    for (QWidget* row : rows) column->addWidget(row);
    return card;
}

Sticker* tile(const QString& value, const QString& label, DynamicColor fill, DynamicColor text) {
    auto* card = new Sticker(fill, 18, 4, 2);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(0);
    column->addWidget(new EqualDigitsLabel(value, 30, Theme::Weight::heavy, text));
    column->addWidget(plainLabel(label, 12, Theme::Weight::heavy, text, false));
    return card;
}

// The arrow follows the number of mistakes, not the learner's skill: "improving" points down
// because there are fewer. An empty or unknown word ends as steady.
Trend trend(const QString& word) {
    if (word == "improving") return {"arrow-down-right", Theme::mint, "fewer"};
    if (word == "worse") return {"arrow-up-right", Theme::amber, "more"};
    return {"arrow-right", Theme::blue, "steady"};
}

QWidget* trendBadge(const QString& word) { return new TrendBadge(trend(word)); }

// Asks whether there is a rate, not whether it is above zero, so a rate of 0 is still shown as a
// rate. Without one, a recent count of 7 reads "7 in the last 2 weeks".
QString clarityHeadline(const ClarityProfile& clarity) {
    if (!clarity.per1k) return Formatting::integer(clarity.recent) + " in the last 2 weeks";
    return Formatting::oneDecimal(*clarity.per1k) + " per 1,000 words";
}

// Collects the rows from top to bottom (headline, kinds, tip, explanation) and hands them to
// section() with the lesson button as the trailing widget.
Sticker* claritySection(const ClarityProfile& clarity, std::function<void()> openLesson) {
    QList<QWidget*> rows;
    QHBoxLayout* line = cardparts::row(8);
    line->addWidget(new EqualDigitsLabel(clarityHeadline(clarity), 14, Theme::Weight::heavy, Theme::ink), 0,
                    Qt::AlignVCenter);
    // Without a practice result the tag is left out, so that it does not read as 0%.
    if (clarity.practiceAccuracy)
        line->addWidget(new Tag("practice " + Formatting::integer(Formatting::percent(*clarity.practiceAccuracy)) + "%",
                                Theme::mint.pastel, Theme::ink),
                        0, Qt::AlignVCenter);
    line->addStretch(1);
    line->addWidget(trendBadge(clarity.trend), 0, Qt::AlignVCenter);
    // section() takes widgets only, so the line's layout is wrapped in one.
    rows.append(cardparts::holding(line));
    // An empty row would still cost the card its 10 points of spacing, so without kinds there is
    // none.
    if (!clarity.types.isEmpty()) {
        auto* tags = new QWidget;
        auto* flow = new FlowLayout(6, tags);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const ClarityProfile::Kind& kind : clarity.types)
            flow->addWidget(new Tag(Issue::title(kind.category) + ' ' + Formatting::integer(kind.count),
                                    Theme::hueForCategory(kind.category).pastel, Theme::ink));
        rows.append(tags);
    }
    rows.append(plainLabel(clarity.tip, 13, Theme::Weight::semibold, Theme::ink));
    rows.append(plainLabel("Connectors, tense switches, unclear references, wordiness and long sentences. Long "
                           "sentences are counted, never underlined.",
                           12, Theme::Weight::medium, Theme::inkSoft));
    return section("Clarity", lessonButton(std::move(openLesson)), rows);
}

Sticker* emptyNote(const QString& text) {
    auto* card = new Sticker(Theme::card, 20, 4, 2);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(12);
    row->addWidget(new IconChip("sparkles", Theme::mint.pastel, 40), 0, Qt::AlignVCenter);
    row->addWidget(plainLabel(text, 14, Theme::Weight::semibold, Theme::inkSoft), 1, Qt::AlignVCenter);
    return card;
}

// The category gives one hue for both parts: its pastel for the panel, its strong colour for the
// capsule. Capsule and `trailing` are aligned to the top, so they stay beside the correction when
// the message makes the row taller. An empty message or a null `trailing` adds nothing.
QWidget* correctionRow(const QString& original, const QString& replacement, const QString& category,
                       const QString& message, QWidget* trailing) {
    const Hue hue = Theme::hueForCategory(category);
    auto* panel = new SoftPanel(hue.pastel, 14);
    panel->setOpacity(0.5);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(10, 10, 10, 10);
    row->setSpacing(10);
    QWidget* capsule = SummaryView::categoryCapsule(hue.strong);
    capsule->setFixedHeight(30);
    row->addWidget(capsule, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    lines->addWidget(correctionLine(original, replacement));
    if (!message.isEmpty()) lines->addWidget(plainLabel(message, 12, Theme::Weight::medium, Theme::inkSoft));
    row->addLayout(lines, 1);
    if (trailing) row->addWidget(trailing, 0, Qt::AlignTop);
    return panel;
}

QString weekLine(const Profile& profile) {
    const qint64 cur = profile.weekMistakes;
    const qint64 prev = profile.prevWeekMistakes;
    // Nothing last week leaves no base for a percentage, and the division below needs a `prev`
    // other than zero.
    if (prev == 0) return Formatting::counted(cur, "mistake", "mistakes") + " fixed this week";
    // Divided as doubles, since whole numbers would drop the fraction: 6 against 8 is -2 / 8 =
    // -0.25, so -25, where integer division would give 0.
    const qint64 pct = Formatting::rounded(double(cur - prev) / double(prev) * 100);
    // Only a rise needs its sign added, as a negative number brings its own: 10 against 8 gives
    // "+25%". A change that rounds to 0, such as 1001 against 1000, has no sign.
    return Formatting::integer(cur) + " this week vs " + Formatting::integer(prev) + " last week (" +
           (pct >= 1 ? "+" : "") + Formatting::integer(pct) + "%)";
}

}  // namespace quillmore::ProgressCards
