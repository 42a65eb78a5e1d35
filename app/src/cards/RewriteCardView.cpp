/*
 * Draws the rewrite card from its model and builds the whole body anew at each change signal.
 * Header, picker, content and footer each read the model's current style or outcome, so they agree
 * within one build. Clicks on the controls go out through the actions or set a flag on the model,
 * and the card itself changes only when the model signals. The widget pointers kept as members
 * point into the current body and are valid only until the next build. Presses that no control
 * takes are handed to a drag handle lying behind the body.
 */
#include "cards/RewriteCardView.h"

#include "widgets/CardParts.h"
#include "cards/WindowDragHandle.h"
#include "engine/ModelState.h"
#include "ui/Controls.h"
#include "ui/Spinner.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "preferences/Theme.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>
#include <cstdio>

namespace quillmore {

namespace {

// Presses on it reach the drag handle behind the card.
template <typename W>
W* passingPresses(W* widget) {
    widget->setAttribute(Qt::WA_TransparentForMouseEvents);
    return widget;
}

QFont resultFont() { return Theme::roundedFont(14, Theme::Weight::medium); }

// One style of the picker: its label on a capsule, in its hue when it is the current style.
class StyleChip : public PressableButton {
public:
    // The selection is fixed for the chip's lifetime; a new choice shows because rebuild() makes
    // new chips. The text must stay the plain style label, since RewriteCardView::chip() finds a
    // chip by it. Without a focus policy, clicking a chip leaves the keyboard focus where it was.
    StyleChip(RewriteStyle style, bool selected)
        : PressableButton(PressableStyle{0.95, 1}), style_(style), selected_(selected) {
        setText(RewriteCardView::label(style));
        setAccessibleName(text());
        setCheckable(false);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::NoFocus);
    }
    // Adds 11 points at each side of the text, and 5 above and below plus one more. Text measuring
    // 41.3 by 14.2 gives 42 + 22 = 64 by 15 + 11 = 26.
    QSize sizeHint() const override {
        const QFontMetricsF metrics(Theme::roundedFont(12, Theme::Weight::heavy));
        return QSizeF(std::ceil(metrics.horizontalAdvance(text())) + 22, std::ceil(metrics.height()) + 10 + 1)
            .toSize();
    }
    bool isSelected() const { return selected_; }

protected:
    void paintContent(QPainter& painter, const QRectF& rect) override {
        const QRectF face = rect.adjusted(1, 1, -1, -1);
        const PillShape capsule;
        painter.fillPath(capsule.path(face), selected_ ? RewriteCardView::hue(style_).pastel.current()
                                                       : Theme::card.current());
        QColor outline = Theme::ink.current();
        if (!selected_) outline.setAlphaF(0.35);
        // A stroke is centred on its path, so the path is moved in by half the width to keep the
        // outline's outer edge on the face. The selected chip's 2-point line moves in by 1, the
        // other's by 0.5.
        const qreal width = selected_ ? 2 : 1;
        painter.strokePath(capsule.path(face.adjusted(width / 2, width / 2, -width / 2, -width / 2)),
                           QPen(outline, width));
        painter.setFont(Theme::roundedFont(12, Theme::Weight::heavy));
        painter.setPen(Theme::ink.current());
        painter.drawText(face, Qt::AlignCenter, text());
    }

private:
    RewriteStyle style_;
    bool selected_;
};

}  // namespace

// The drag handle and the layout must exist before the first rebuild(), which adds the body to the
// layout and lowers the handle. The bottom margin is larger by kDrop, 14 + 5 = 19, to leave room
// for the drop face that paintEvent() draws.
RewriteCardView::RewriteCardView(std::shared_ptr<RewriteModel> model, RewriteCardActions actions, QWidget* parent)
    : QWidget(parent), model_(std::move(model)), actions_(std::move(actions)) {
    setAttribute(Qt::WA_TranslucentBackground);
    setAccessibleName("Rewrite");
    drag_ = new WindowDragHandle(this);
    drag_->moved = [this] { actions_.moved(); };
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(kPadding, kPadding, kPadding, kPadding + kDrop);
    stack->setSpacing(0);
    connect(model_.get(), &RewriteModel::changed, this, [this] { rebuild(); });
    rebuild();
}

// These names are also lookup keys: chip() compares them with the chips' texts. A value outside
// the four styles gives an empty string.
QString RewriteCardView::label(RewriteStyle style) {
    switch (style) {
        case RewriteStyle::natural: return "Natural";
        case RewriteStyle::formal: return "Formal";
        case RewriteStyle::friendly: return "Friendly";
        case RewriteStyle::shorter: return "Shorter";
    }
    return {};
}

Hue RewriteCardView::hue(RewriteStyle style) {
    switch (style) {
        case RewriteStyle::natural: return Theme::mint;
        case RewriteStyle::formal: return Theme::blue;
        case RewriteStyle::friendly: return Theme::amber;
        case RewriteStyle::shorter: return Theme::lilac;
    }
    return Theme::mint;
}

// A failed outcome shows the bare name. Times up to 999 ms stay in whole milliseconds and longer
// ones become seconds with one decimal, so 12340 ms reads "12.3 s".
QString RewriteCardView::subtitleFor(RewriteStyle style, const RewriteOutcome& outcome) {
    const QString name = label(style);
    if (std::holds_alternative<RewriteLoading>(outcome)) return name + " · writing…";
    if (const auto* done = std::get_if<RewriteDone>(&outcome)) {
        if (done->ms <= 999) return QString("%1 · %2 ms").arg(name).arg(done->ms);
        // C's rounding of the seconds, as the other cards show them.
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%.1f s", double(done->ms) / 1000);
        return name + " · " + seconds;
    }
    return name;
}

QString RewriteCardView::loadingText(const QString& original, RewriteStyle style) {
    return QString("Rewriting %1 characters in %2 style…").arg(RewriteDiff::graphemeCount(original)).arg(label(style).toLower());
}

QString RewriteCardView::unchangedText(RewriteStyle style) {
    switch (style) {
        case RewriteStyle::natural: return "This already sounds natural. Nothing to change.";
        case RewriteStyle::shorter: return "This is already about as short as it gets.";
        case RewriteStyle::formal:
        case RewriteStyle::friendly: return "The model kept your text as it was in this style.";
    }
    return {};
}

// Lays the text out in a separate document with the margin, font and width that content() gives
// the browser, so the height is known before the browser is laid out. Those settings must match in
// both places, or the text is cut off or leaves a gap. The width 348 is the card's 400 less 2 × 14
// of card padding and 2 × 12 of panel margin.
int RewriteCardView::resultHeightFor(const QString& shown) {
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(resultFont());
    document.setPlainText(shown);
    document.setTextWidth(kTextWidth);
    // A document 50.4 high gives 51 + 6 = 57. One 300 high would give 306 and is held to 260, and
    // the browser scrolls the rest.
    return std::min(int(std::ceil(document.size().height())) + 6, kMostResultHeight);
}

void RewriteCardView::rebuild() {
    // Deleting the body also destroys its children, so the raw pointers to them are cleared before
    // new parts are made. The runs are cleared too, as content() fills them only for a changed
    // result.
    delete body_;
    subtitle_ = nullptr;
    note_ = nullptr;
    close_ = nullptr;
    replace_ = nullptr;
    result_ = nullptr;
    content_ = nullptr;
    runs_.clear();
    body_ = new QWidget;
    auto* stack = cardparts::column(body_, 12);
    stack->addWidget(header());
    stack->addWidget(picker());
    content_ = content();
    stack->addWidget(content_);
    stack->addWidget(footer());
    layout()->addWidget(body_);
    // Shown now rather than at the next turn of the event loop, so it is measured at once.
    body_->show();
    // The body was just added above the handle's siblings; lowering the handle again keeps it
    // behind, so the controls get their clicks.
    drag_->lower();
}

// The icon, titles and tag let presses through so the card can be dragged by them, while the close
// button keeps its own.
QWidget* RewriteCardView::header() {
    auto* line = cardparts::row(10);
    line->addWidget(passingPresses(new IconChip("wand", hue(model_->style()).pastel, 32)));
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    titles->addWidget(passingPresses(plainLabel("Rewrite", 16, Theme::Weight::heavy, Theme::ink, false)));
    subtitle_ = passingPresses(plainLabel(subtitleFor(model_->style(), model_->current()), 11, Theme::Weight::bold,
                                    Theme::inkSoft, false));
    titles->addWidget(subtitle_);
    line->addLayout(titles);
    line->addStretch(1);
    auto* tag = passingPresses(new Tag("AI", Theme::lilac.pastel, Theme::ink));
    tag->setAccessibleName("AI");
    line->addWidget(tag);
    close_ = new SymbolButton("x", "Close");
    connect(close_, &QAbstractButton::clicked, this, [this] { actions_.close(); });
    line->addWidget(close_);
    return cardparts::holding(line);
}

// Makes one chip for each entry of kRewriteStyles. Clicking the current style's chip reports a
// pick as well, so whoever handles the action decides what a repeated choice does.
QWidget* RewriteCardView::picker() {
    auto* line = cardparts::row(6);
    for (RewriteStyle style : kRewriteStyles) {
        auto* chip = new StyleChip(style, style == model_->style());
        connect(chip, &QAbstractButton::clicked, this, [this, style] { actions_.pick(style); });
        line->addWidget(chip);
    }
    line->addStretch(1);
    auto* strip = cardparts::holding(line);
    // chip() finds the strip by this name and searches only inside it.
    strip->setObjectName("stylePicker");
    return strip;
}

// Shows one of four states, tested in order: loading, failed, unchanged and changed. Only the last
// sets result_ and runs_, so resultHeight() is 0 and shownRuns() is empty in the others.
QWidget* RewriteCardView::content() {
    // A local copy, so the references taken from it below stay valid for the whole method.
    const RewriteOutcome outcome = model_->current();
    if (std::holds_alternative<RewriteLoading>(outcome)) {
        auto* line = cardparts::row(10);
        line->setContentsMargins(0, 6, 0, 6);
        line->addWidget(new Spinner);
        line->addWidget(plainLabel(loadingText(model_->original(), model_->style()), 13, Theme::Weight::bold,
                             Theme::inkSoft),
                        1);
        return cardparts::holding(line);
    }
    if (const auto* failed = std::get_if<RewriteFailed>(&outcome)) {
        // A model that is not there yet is a state to set up, not a failure.
        auto* box = new SoftPanel(failed->needsModel ? Theme::amber.pastel : Theme::pink.pastel, 14);
        auto* stack = cardparts::column(box, 8);
        stack->setContentsMargins(12, 12, 12, 12);
        stack->addWidget(plainLabel(failed->message, 13, Theme::Weight::bold, Theme::ink));
        // Captured when the error is drawn, so "Try again" asks for the style that failed.
        const RewriteStyle style = model_->style();
        if (failed->needsModel)
            stack->addWidget(cardparts::link(ModelState::kSetUp, [this] { actions_.setUpModel(); }), 0, Qt::AlignLeft);
        else
            stack->addWidget(cardparts::link("Try again", [this, style] { actions_.pick(style); }), 0, Qt::AlignLeft);
        return box;
    }
    // Only a finished rewrite is left here; std::get would throw for an outcome kind not handled
    // above.
    const auto& done = std::get<RewriteDone>(outcome);
    if (done.unchanged) {
        auto* line = cardparts::row(10);
        line->addWidget(new IconChip("check", Theme::mint.pastel, 26));
        line->addWidget(plainLabel(unchangedText(model_->style()), 13, Theme::Weight::bold, Theme::ink), 1);
        return cardparts::holding(line);
    }
    // Kept as a member so that shownRuns() reports the very runs inserted below.
    runs_ = RewriteDiff::attributed(model_->original(), done.text, model_->showRemoved(),
                                    Theme::amber.pastel.current());
    auto* box = new QWidget;
    auto* stack = cardparts::column(box, 6);
    auto* paper = new SoftPanel(Theme::paper, 14);
    auto* inside = cardparts::column(paper, 0);
    inside->setContentsMargins(12, 12, 12, 12);
    auto* shown = new QTextBrowser;
    shown->setFrameShape(QFrame::NoFrame);
    shown->setAttribute(Qt::WA_TranslucentBackground);
    // Lets the paper panel show through the browser.
    shown->viewport()->setAutoFillBackground(false);
    shown->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    shown->document()->setDocumentMargin(0);
    shown->document()->setDefaultFont(resultFont());
    QPalette palette = shown->palette();
    palette.setColor(QPalette::Text, Theme::ink.current());
    shown->setPalette(palette);
    QTextCursor cursor(shown->document());
    // Gathers the text of the runs for measuring, rather than taking done.text, because the runs
    // can also hold removed words, which take up room on screen.
    QString plain;
    for (const RewriteDiff::Run& run : runs_) {
        cursor.insertText(run.text, run.format);
        plain += run.text;
    }
    shown->setFixedHeight(resultHeightFor(plain));
    shown->setAccessibleName("Rewrite text");
    result_ = shown;
    inside->addWidget(shown);
    stack->addWidget(paper);
    // The link's label and its action use the same captured value, so a link reading "Hide removed
    // words" sets the flag to false even if the flag has changed since.
    const bool removed = model_->showRemoved();
    stack->addWidget(cardparts::link(removed ? "Hide removed words" : "Show removed words",
                          [this, removed] { model_->setShowRemoved(!removed); }),
                     0, Qt::AlignLeft);
    return box;
}

// The note, Copy and Replace depend on a single test: whether changedResult() finds a changed
// rewrite. While loading, after a failure or with unchanged text, both buttons are disabled and
// the note is invisible.
QWidget* RewriteCardView::footer() {
    const RewriteOutcome outcome = model_->current();
    const RewriteDone* changed = changedResult(outcome);
    auto* line = cardparts::row(10);
    // Kept in its place when hidden, so the buttons do not move.
    note_ = plainLabel("Highlighted words are new.", 11, Theme::Weight::bold, Theme::inkSoft, false);
    if (!changed) {
        QPalette palette = note_->palette();
        // noteShown() reads this transparency to tell whether the note can be seen.
        palette.setColor(QPalette::WindowText, Qt::transparent);
        note_->setPalette(palette);
    }
    line->addWidget(note_);
    line->addStretch(1);
    // Once copied, the button's text is "Copied", so button("Copy") no longer finds it.
    auto* copy = new StickerButton(model_->copied() ? "Copied" : "Copy", StickerButtonStyle{false, true, false, {}});
    copy->setEnabled(changed != nullptr);
    connect(copy, &QAbstractButton::clicked, this, [this] {
        // The outcome may have changed since the button was drawn.
        const RewriteOutcome outcome = model_->current();
        const RewriteDone* now = changedResult(outcome);
        if (!now) return;
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear(QClipboard::Clipboard);
        clipboard->setText(now->text, QClipboard::Clipboard);
        // Comes last, after the text is on the clipboard: a change signal from the model rebuilds
        // the card, and this button with it.
        model_->setCopied(true);
    });
    line->addWidget(copy);
    replace_ = new StickerButton("Replace", StickerButtonStyle{true, true, false, {}});
    replace_->setEnabled(changed != nullptr);
    connect(replace_, &QAbstractButton::clicked, this, [this] {
        // Read again at the click, as for Copy. The local copy also keeps the text alive during
        // the action, even if the model changes meanwhile.
        const RewriteOutcome outcome = model_->current();
        if (const RewriteDone* now = changedResult(outcome)) actions_.replace(now->text);
    });
    line->addWidget(replace_);
    return cardparts::holding(line);
}

// Wrapped labels make the height depend on the width, so the layout is asked for its height at 400
// points. The sum includes the margins, 14 above and 19 below.
QSize RewriteCardView::fittingSize() const {
    QLayout* stack = layout();
    return {kWidth, stack->hasHeightForWidth() ? stack->heightForWidth(kWidth) : stack->sizeHint().height()};
}

QStringList RewriteCardView::contentTexts() const {
    QStringList out;
    if (!content_) return out;
    for (QWidget* widget : content_->findChildren<QWidget*>()) {
        // Asks whether the widget itself was hidden, so the texts are also found while the card is
        // not on screen; a test for visibility would then drop them all.
        if (widget->isHidden()) continue;
        if (auto* shown = qobject_cast<QLabel*>(widget)) out << shown->text();
        else if (auto* browser = qobject_cast<QTextBrowser*>(widget)) out << browser->toPlainText();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget)) out << button->text();
    }
    return out;
}

QString RewriteCardView::subtitle() const { return subtitle_ ? subtitle_->text() : QString(); }

// Searches the whole body for an exact text and returns the first match, chips included. The
// pointer is good only until the next rebuild().
QAbstractButton* RewriteCardView::button(const QString& label) const {
    if (!body_) return nullptr;
    for (auto* candidate : body_->findChildren<QAbstractButton*>())
        if (candidate->text() == label) return candidate;
    return nullptr;
}

QAbstractButton* RewriteCardView::chip(RewriteStyle style) const {
    const QWidget* strip = body_ ? body_->findChild<QWidget*>("stylePicker") : nullptr;
    if (!strip) return nullptr;
    for (auto* candidate : strip->findChildren<QAbstractButton*>())
        if (candidate->text() == label(style)) return candidate;
    return nullptr;
}

bool RewriteCardView::noteShown() const {
    return note_ && note_->palette().color(QPalette::WindowText).alpha() > 0;
}

int RewriteCardView::resultHeight() const { return result_ ? result_->height() : 0; }

void RewriteCardView::paintEvent(QPaintEvent*) {
    cardparts::paintCardFace(*this, kDrop);
}

void RewriteCardView::resizeEvent(QResizeEvent* event) {
    // The handle is not in the layout, so its size is set by hand to cover the whole card.
    drag_->setGeometry(rect());
    drag_->lower();
    QWidget::resizeEvent(event);
}

// Presses that no control takes (empty areas, the header's title, chip and tag) drag the card.
void RewriteCardView::mousePressEvent(QMouseEvent* event) { QCoreApplication::sendEvent(drag_, event); }
// The body lies over the handle, so presses that its widgets ignore travel up to the card and must
// be passed on from here. The positions need no conversion, because resizeEvent() gives the handle
// the card's own rectangle.
void RewriteCardView::mouseMoveEvent(QMouseEvent* event) { QCoreApplication::sendEvent(drag_, event); }
void RewriteCardView::mouseReleaseEvent(QMouseEvent* event) { QCoreApplication::sendEvent(drag_, event); }

void RewriteCardView::keyPressEvent(QKeyEvent* event) {
    // Return is the default button's key.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && replace_ && replace_->isEnabled()) {
        // Runs the same handler as a mouse click. With Replace disabled, the key goes to the base
        // class instead.
        replace_->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace quillmore
