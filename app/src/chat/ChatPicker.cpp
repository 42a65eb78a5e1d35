// The picker's heading, error line, card grid and footer.
#include "chat/ChatPicker.h"

#include "base/Formatting.h"
#include "chat/ChatModel.h"
#include "chat/ScoreBar.h"
#include "engine/ModelState.h"
#include "ui/Controls.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "widgets/CardParts.h"
#include "widgets/ModelNotice.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

namespace quillmore {
namespace {

// Builds the picker as a widget tree that is thrown away and rebuilt. The constructor connects the
// change signals of the chat model and the model state to refresh(), which drops the old tree and
// builds a new one from what both report at that moment. While the model state isn't ready, the
// tree ends after the notice; otherwise it holds the error, if there is one, and a two-column grid
// filled by card(). A click on a card goes straight to the chat model's start(), so the picker
// keeps no choice of its own.
constexpr const char* kIntro =
    "Answer like in a real conversation. Every answer gets fixes and a stronger version, and you can try it again "
    "until it sounds right. Only your scores are kept, and your mistakes if you add them to practice.";

QFont hintFont() { return Theme::roundedFont(12, Theme::Weight::medium); }

// The hint, elided after two lines at its own width.
class HintLabel : public QWidget {
public:
    explicit HintLabel(QString text) : text_(std::move(text)) {
        // The height is fixed at two lines whatever the width, so a short and a long hint take the
        // same room in the card. It is rounded up because line spacing can be fractional and a
        // cut-off pixel row would show.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(static_cast<int>(std::ceil(QFontMetricsF(hintFont()).lineSpacing() * 2)));
        // Carries the whole hint, also when the painted text is cut.
        setAccessibleName(text_);
    }
    // Worked out again at each paint, so a resized card cuts its hint at the new width.
    QString shown() const { return ChatPicker::twoLines(text_, width()); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // Must be the font twoLines() measures with, or the cut would not fit the painted lines.
        p.setFont(hintFont());
        p.setPen(Theme::inkSoft.current());
        p.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown());
    }

private:
    QString text_;
};

// The card is one button; what it holds lets the clicks through to it.
class ScenarioCard : public PressableButton {
public:
    ScenarioCard() : PressableButton(PressableStyle{0.97, 2}) {
        setFixedHeight(120);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // An explicit minimum replaces the one the content asks for, so a long title cannot force
        // its grid column wider.
        setMinimumWidth(10);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintContent(QPainter& painter, const QRectF& rect) override {
        Sticker::paint(painter, rect.adjusted(0, 0, 0, -3), Theme::card.current(), 18, 3, 2);
    }
};

// The card's content lets the clicks through to the card, and its labels keep their own text
// colour (a widget inside a button would take the button's text role).
void holdContent(QWidget* card) {
    // The search is recursive, but it finds only widgets that already have the card as an
    // ancestor.
    for (QWidget* child : card->findChildren<QWidget*>()) {
        child->setAttribute(Qt::WA_TransparentForMouseEvents);
        child->setForegroundRole(QPalette::WindowText);
    }
}

}  // namespace

ChatPicker::ChatPicker(ChatModel& model, ModelState& modelState, QWidget* parent)
    : QWidget(parent), model_(model), modelState_(modelState) {
    auto* stack = new QVBoxLayout(this);
    // This layout has to exist before the first refresh(), which adds the content to it.
    stack->setContentsMargins(0, 0, 0, 0);
    connect(&model_, &ChatModel::changed, this, &ChatPicker::refresh);
    connect(&modelState_, &ModelState::changed, this, &ChatPicker::refresh);
    refresh();
}

// Only white space starts a new word and the other letters stay as they are: "very semi-formal"
// becomes "Very Semi-formal".
QString ChatPicker::capitalised(const QString& text) {
    QString out = text;
    bool start = true;
    for (QChar& c : out) {
        if (c.isSpace()) {
            start = true;
            continue;
        }
        if (start) c = c.toUpper();
        start = false;
    }
    return out;
}

// Lays out at most two lines and notes where the second ends. If that is the end of the hint, the
// hint comes back unchanged; otherwise the first line is kept and everything from the start of the
// second is elided to one line. With 60 characters and two lines of 25, `cut` is 50 and the elided
// part starts at 50 - 25 = 25.
QString ChatPicker::twoLines(const QString& hint, qreal width) {
    QTextLayout layout(hint, hintFont());
    layout.beginLayout();
    QStringList lines;
    qsizetype cut = hint.size();
    for (int n = 0; n < 2; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // A widget can be asked before it has a width; the line still gets a positive one.
        line.setLineWidth(std::max<qreal>(width, 1));
        lines.append(hint.mid(line.textStart(), line.textLength()));
        cut = line.textStart() + line.textLength();
    }
    layout.endLayout();
    if (cut >= hint.size()) return hint;
    const QFontMetricsF metrics(hintFont());
    return lines.value(0) + metrics.elidedText(hint.mid(cut - lines.value(1).size()), Qt::ElideRight, width);
}

void ChatPicker::refresh() {
    // deleteLater() waits for the event loop, so a card whose click led here isn't destroyed while
    // it is still emitting. Until then the old content is hidden, as it would otherwise show
    // beside the new one.
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    content_ = new QWidget(this);
    QVBoxLayout* stack = cardparts::column(content_, 14);
    auto* top = new QHBoxLayout;
    top->addWidget(new Tag("Practice chat", Theme::butter, Theme::onButter));
    top->addStretch(1);
    stack->addLayout(top);
    stack->addWidget(plainLabel("Who do you want to talk to?", 26, Theme::Weight::heavy, Theme::ink));
    stack->addWidget(plainLabel(kIntro, 14, Theme::Weight::medium, Theme::inkSoft));
    if (!modelState_.ready()) {
        stack->addWidget(new ModelNotice(modelState_, "Practice chat"));
        stack->addStretch(1);
        layout()->addWidget(content_);
        return;
    }
    if (model_.error()) {
        QLabel* error = plainLabel(*model_.error(), 13, Theme::Weight::bold, Theme::pink.strong);
        error->setObjectName("error");
        stack->addWidget(error);
    }
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(14);
    grid->setContentsMargins(0, 0, 0, 4);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    // Fills row by row: the fourth scenario, i = 3, lands in row 1, column 1.
    for (qsizetype i = 0; i < model_.scenarios().size(); ++i)
        grid->addWidget(card(model_.scenarios()[i]), static_cast<int>(i / 2), static_cast<int>(i % 2));
    stack->addLayout(grid);
    stack->addStretch(1);
    stack->addWidget(plainLabel(Formatting::integer(ChatModel::kTurns) +
                                    QString::fromUtf8(" answers per chat \u00B7 about 5 minutes \u00B7 needs the local model"),
                                12, Theme::Weight::bold, Theme::inkSoft, false));
    layout()->addWidget(content_);
}

QAbstractButton* ChatPicker::card(const ChatScenario& scenario) {
    const ScenarioLook look = ScenarioLook::of(scenario.id);
    auto* button = new ScenarioCard;
    button->setObjectName(scenario.id);
    button->setAccessibleName(scenario.title);
    auto* column = new QVBoxLayout(button);
    // The sticker is painted 3 pixels short of the card's bottom edge, so the extra 3 keep the
    // content 12 away from it.
    column->setContentsMargins(12, 12, 12, 12 + 3);
    column->setSpacing(10);
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(new IconChip(look.symbol, look.hue.pastel, 40), 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(4);
    auto* first = new QHBoxLayout;
    first->setSpacing(6);
    first->addWidget(plainLabel(scenario.title, 16, Theme::Weight::heavy, Theme::ink, false));
    first->addWidget(new Tag(capitalised(scenario.tone), look.hue.pastel, Theme::ink));
    first->addStretch(1);
    lines->addLayout(first);
    lines->addWidget(new HintLabel(scenario.hint));
    row->addLayout(lines, 1);
    column->addLayout(row);
    column->addStretch(1);
    // A scenario without a record passes nullopt, not a record of zeros.
    const auto record = model_.records().constFind(scenario.id);
    column->addWidget(new ScoreBar(record == model_.records().cend() ? std::nullopt : std::optional(*record),
                                   look.hue.strong));
    // Has to come after the last widget and layout are added: widgets in a nested layout get the
    // card as their ancestor only once that layout is attached to it.
    holdContent(button);
    // A copy, because the reference points into the model's list, which may change while the card
    // exists.
    const ChatScenario chosen = scenario;
    connect(button, &QAbstractButton::clicked, &model_, [this, chosen] { model_.start(chosen); });
    return button;
}

}  // namespace quillmore
