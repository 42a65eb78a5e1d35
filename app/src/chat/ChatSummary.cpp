// The summary's bands.
#include "chat/ChatSummary.h"

#include "base/Formatting.h"
#include "chat/ChatModel.h"
#include "ui/Controls.h"
#include "ui/EqualDigits.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "ui/VerticalScroll.h"
#include "widgets/CardParts.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace quillmore {
namespace {

// Builds the closing screen of a chat from the model, all of it anew on every change. refresh()
// drops the previous content widget, fills a new one from top to bottom with header, tiles, a
// scrolling middle part and the actions, and announces the result with rebuilt(). The helpers
// above it make single pieces that get their parent when they are added to a layout. The dash
// stands in a tile that has no value to show.
const QString kDash = QString::fromUtf8("\u2013");

// A sticker of the summary and its column, padded 12 on every side above the drop.
struct Band {
    Sticker* face;
    QVBoxLayout* column;
};

// The face comes back without a parent and owns its column, so a caller fills the column and adds
// only the face. Expanding sideways lets tiles in one row share its width.
Band band(DynamicColor fill, const QString& name, int spacing) {
    auto* face = new Sticker(fill, 16, 3, 2);
    face->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    face->setObjectName(name);
    auto* column = new QVBoxLayout(face);
    column->setContentsMargins(12, 12, 12, 12 + 3);
    column->setSpacing(spacing);
    return {face, column};
}

QWidget* tile(const QString& value, const QString& title, DynamicColor fill, const QString& delta) {
    const auto [face, stack] = band(fill, "tile", 2);
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    auto* shown = new EqualDigitsLabel(value, 26, Theme::Weight::heavy, Theme::ink);
    shown->setObjectName("value");
    // Both labels sit on one baseline, so the 13 high change lines up with the foot of the 26 high
    // value.
    line->addWidget(shown, 0, Qt::AlignBaseline);
    if (!delta.isEmpty()) {
        auto* change = new EqualDigitsLabel(delta, 13, Theme::Weight::heavy, Theme::ink);
        change->setObjectName("delta");
        line->addWidget(change, 0, Qt::AlignBaseline);
    }
    line->addStretch(1);
    stack->addLayout(line);
    QLabel* name = plainLabel(title, 11, Theme::Weight::bold, Theme::ink, false);
    // The fading is set on the title alone, since an effect on the tile would fade the value too.
    // The label takes ownership of the effect.
    auto* faded = new QGraphicsOpacityEffect(name);
    faded->setOpacity(0.75);
    name->setGraphicsEffect(faded);
    stack->addWidget(name);
    return face;
}

QHBoxLayout* tagged(const QString& tag, DynamicColor fill, const QString& text) {
    auto* row = new QHBoxLayout;
    row->setSpacing(8);
    // The tag stays at the first line when the text beside it wraps.
    row->addWidget(new Tag(tag, fill, Theme::ink), 0, Qt::AlignTop);
    row->addWidget(plainLabel(text, 13, Theme::Weight::semibold, Theme::ink), 1);
    return row;
}

QString examples(const ChatModel::CategoryMistakes& group) {
    QStringList out;
    // mid() takes three issues or as many as there are, and value(0) gives an empty text when an
    // issue has no suggestion. Two issues read like: teh → the, recieve → receive.
    for (const Issue& issue : group.examples.mid(0, 3))
        out.append(issue.original + QString::fromUtf8(" \u2192 ") + issue.suggestions.value(0));
    return out.join(", ");
}

// Gives each word in quotes with its count, such as “very” 4×, “just” 3×.
QString leaned(const QList<ChatModel::LeanWord>& words) {
    QStringList out;
    for (const auto& w : words)
        out.append(QString::fromUtf8("\u201C") + w.word + QString::fromUtf8("\u201D ") + Formatting::integer(w.count) +
                   QString::fromUtf8("\u00D7"));
    return out.join(", ");
}

}  // namespace

ChatSummary::ChatSummary(ChatModel& model, std::function<void()> close, QWidget* parent)
    : QWidget(parent), model_(model), close_(std::move(close)) {
    // The layout has to exist before refresh(), which adds the content to it.
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    connect(&model_, &ChatModel::changed, this, &ChatSummary::refresh);
    refresh();
}

QString ChatSummary::delta(std::optional<qint64> best, std::optional<qint64> first) {
    // Equal or missing scores give an empty text, for which tile() leaves out the change label.
    if (!best || !first || *best == *first) return {};
    const qint64 d = *best - *first;
    // Only the plus is added here; a minus comes with the formatted number. A best of 82 after a
    // first of 75 gives +7.
    return (d > 0 ? "+" : "") + Formatting::integer(d);
}

void ChatSummary::refresh() {
    if (content_) {
        // The old content is hidden at once and deleted later, because the change may come from a
        // click on one of its own buttons.
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    QVBoxLayout* stack = cardparts::column(content_, 14);

    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    // There may be no scenario; the chip is then left out and the title in the line of answers is
    // empty.
    const auto& scenario = model_.scenario();
    if (scenario) {
        const ScenarioLook look = ScenarioLook::of(scenario->id);
        header->addWidget(new IconChip(look.symbol, look.hue.pastel, 32));
    }
    header->addWidget(plainLabel("Session insights", 24, Theme::Weight::heavy, Theme::ink, false));
    header->addStretch(1);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(2);
    const QString answers = (scenario ? scenario->title : QString()) + QString::fromUtf8(" \u00B7 ") +
                            Formatting::integer(model_.turns().size()) + " answers";
    lines->addWidget(plainLabel(answers, 12, Theme::Weight::bold, Theme::inkSoft, false), 0, Qt::AlignRight);
    if (!model_.counted())
        lines->addWidget(plainLabel("3+ answers set a best score", 12, Theme::Weight::bold, Theme::inkSoft, false), 0,
                         Qt::AlignRight);
    header->addLayout(lines);
    stack->addLayout(header);

    auto* tiles = new QHBoxLayout;
    tiles->setSpacing(10);
    const auto best = model_.bestScore();
    const qsizetype mistakes = model_.mistakes().size();
    const qsizetype retried = model_.retriedTurns().size();
    // Without a best score the tile shows the dash, and delta() returns nothing, so no change
    // stands beside it.
    tiles->addWidget(tile(best ? Formatting::integer(*best) : kDash, "answer score", Theme::mint.pastel,
                          delta(best, model_.firstScore())),
                     1);
    tiles->addWidget(tile(Formatting::integer(mistakes), Formatting::plural(mistakes, "mistake", "mistakes"),
                          Theme::pink.pastel, {}),
                     1);
    // Two improved out of three retried turns read 2/3. With no retries the dash avoids a 0/0.
    tiles->addWidget(tile(retried > 0 ? Formatting::integer(model_.improvedRetries()) + "/" + Formatting::integer(retried)
                                      : kDash,
                          "retries that improved", Theme::lilac.pastel, {}),
                     1);
    stack->addLayout(tiles);

    // Only this part scrolls. The header, the tiles and the actions are added to the outer column
    // and stay in view.
    auto* inside = new QWidget;
    QVBoxLayout* scrolled = cardparts::column(inside, 12);
    scrolled->setContentsMargins(0, 0, 0, 4);
    const auto [work, workStack] = band(Theme::card, "work", 9);
    workStack->addWidget(plainLabel("What to work on", 14, Theme::Weight::heavy, Theme::ink, false));
    const QList<ChatModel::CategoryMistakes> categories = model_.categories();
    // The line about no mistakes appears only when there are neither categories nor leaned-on
    // words. A strength can still follow it.
    if (categories.isEmpty() && model_.leanWords().isEmpty())
        workStack->addWidget(plainLabel(model_.noMistakesLine(), 13, Theme::Weight::semibold, Theme::inkSoft));
    // At most four categories are listed, in the order the model gives them.
    for (const auto& group : categories.mid(0, 4))
        workStack->addLayout(tagged(Issue::title(group.category), Theme::hueForCategory(group.category).pastel,
                                    examples(group)));
    if (!model_.leanWords().isEmpty())
        workStack->addLayout(tagged("Words you lean on", Theme::blue.pastel, leaned(model_.leanWords())));
    if (const auto strength = model_.strength()) workStack->addLayout(tagged("Strength", Theme::mint.pastel, *strength));
    scrolled->addWidget(work);
    // The panel is left out entirely when the model has no polished answer.
    if (const auto polished = model_.bestPolished()) {
        const auto [panel, panelStack] = band(Theme::amber.pastel, "polished", 5);
        auto* title = new QHBoxLayout;
        title->setSpacing(6);
        title->addWidget(symbolLabel("sparkles", Theme::ink, 13));
        title->addWidget(plainLabel("Your best answer, polished", 13, Theme::Weight::heavy, Theme::ink, false));
        title->addStretch(1);
        panelStack->addLayout(title);
        panelStack->addWidget(selectableLabel(*polished, 14, Theme::Weight::semibold, Theme::ink));
        scrolled->addWidget(panel);
    }
    scrolled->addStretch(1);
    // The stretch gives this part the height the fixed rows leave over, which keeps the actions at
    // the bottom.
    stack->addWidget(verticalScroll(inside, Qt::ScrollBarAlwaysOn), 1);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(10);
    auto* again = new StickerButton("New chat", StickerButtonStyle{false});
    connect(again, &QAbstractButton::clicked, &model_, [this] { model_.backToPicker(); });
    actions->addWidget(again);
    actions->addStretch(1);
    // Makes a new Done button on each call, since its look and its place depend on the case below.
    // close_ must hold a function, as calling an empty one throws.
    const auto done = [this](bool primary) {
        auto* button = new StickerButton("Done", StickerButtonStyle{primary});
        connect(button, &QAbstractButton::clicked, this, [this] { close_(); });
        return button;
    };
    const qsizetype toAdd = model_.mistakesToAdd();
    // This case comes first, so once the mistakes are added the button to add them does not
    // return, whatever the count says. Each of the three cases sets default_, which would
    // otherwise point into the content that was just dropped.
    if (model_.addedToPractice()) {
        actions->addWidget(symbolLabel("check", Theme::mint.strong, 13));
        actions->addWidget(plainLabel("Added to practice", 13, Theme::Weight::heavy, Theme::mint.strong, false));
        default_ = done(true);
        actions->addWidget(default_);
    } else if (toAdd > 0) {
        // While there are mistakes to add, Done steps back to the plain look and the add button is
        // the one Return presses. A count of 4 reads Add 4 to practice.
        actions->addWidget(done(false));
        auto* add = new StickerButton("Add " + Formatting::integer(toAdd) + " to practice", StickerButtonStyle{true});
        add->setToolTip("Your mistakes from this chat come back in Practice, like mistakes you fix while writing");
        connect(add, &QAbstractButton::clicked, &model_, [this] { model_.addMistakesToPractice(); });
        actions->addWidget(add);
        default_ = add;
    } else {
        default_ = done(true);
        actions->addWidget(default_);
    }
    stack->addLayout(actions);
    layout()->addWidget(content_);
    // Sent last, so that a listener finds the new defaultButton(). The first one is sent from the
    // constructor, before anyone outside can be connected, so the owner has to read the button
    // itself after making the screen.
    emit rebuilt();
}

}  // namespace quillmore
