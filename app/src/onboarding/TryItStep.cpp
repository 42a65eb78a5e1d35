// The try-it step: its mistakes, its state and its page.
#include "onboarding/TryItStep.h"

#include "learner/NativeNotes.h"
#include "onboarding/Beads.h"
#include "onboarding/SetupParts.h"
#include "platform/Scheduler.h"
#include "preferences/Settings.h"
#include "ui/Controls.h"
#include "ui/DefaultAction.h"
#include "ui/Motion.h"
#include "ui/Painting.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"
#include "widgets/NativeNoteLabel.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace quillmore {

namespace tryit {

// The list is static because each Word keeps a reference to its entry. The order matters too:
// entry i is set between the two halves of line i in the constructor's kLines, so a new mistake
// needs a line there as well.
const QList<Mistake>& mistakes() {
    static const QList<Mistake> all = {
        {"report", "the report", "article", "Use \u201Cthe\u201D when you both know which one you mean."},
        {"has", "have", "agreement", "With \u201CI\u201D, use \u201Chave\u201D: I have, she has."},
    };
    return all;
}

void State::point(int index) {
    if (!fixed.contains(index)) open = index;
}

// Moves on to the first mistake not yet fixed, counting from the start. Fixing 1 first gives fixed
// {1}, glow 1 and open 0; fixing 0 next gives fixed {0, 1}, glow 0 and nothing open.
void State::fix(int index) {
    fixed.insert(index);
    glow = index;
    open.reset();
    for (int i = 0; i < int(mistakes().size()); ++i)
        if (!fixed.contains(i)) {
            open = i;
            break;
        }
}

// The index check guards against an older timer. If word 1 is fixed while word 0 still glows, glow
// is already 1 when the timer of word 0 fires, and the newer light stays on.
void State::endGlow(int index) {
    if (glow == index) glow.reset();
}

// Two words can be lit at once: just after the first fix, the fixed word glows while the next one
// has its card open.
bool State::isLit(int index) const { return (open == index && !fixed.contains(index)) || glow == index; }

// Gives, for example, "Fix both mistakes (1 of 2)". The numbers are counted but "both" is written
// out, so it fits only a list of two.
QString progressTitle(const State& state) {
    return "Fix both mistakes (" + QString::number(state.fixed.size()) + " of " +
           QString::number(mistakes().size()) + ")";
}

}  // namespace tryit

namespace {

// The same size and weight as draftText(), so a marked word matches the text on either side of it.
QFont draftFont() { return Theme::roundedFont(15, Theme::Weight::semibold); }

QLabel* draftText(const QString& text) { return plainLabel(text, 15, Theme::Weight::semibold, Theme::ink, false); }

// A task: its marker and title; one element for assistive tools, valued "done" once done.
QWidget* task(const QString& title, bool done) {
    auto* row = new QWidget;
    row->setObjectName("task");
    row->setAccessibleName(title);
    row->setAccessibleDescription(done ? "done" : "");
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(9);
    // A task is never marked current: it shows either the ring of one ahead or the done disc.
    layout->addWidget(new setupparts::Marker(false, done));
    layout->addWidget(plainLabel(title, 13, done ? Theme::Weight::heavy : Theme::Weight::bold,
                                 done ? Theme::ink : Theme::inkSoft, false));
    return row;
}

}  // namespace

// A marked word of the e-mail: its text (the fix once fixed) on a capsule lit while its card is
// open or just after its fix, with the dotted underline while it still holds the mistake.
class TryItStep::Word : public QAbstractButton {
public:
    // Keeps a reference to `mistake`, which must outlive the word. The closing setState() gives
    // the button its first text, accessible name and underline.
    explicit Word(const tryit::Mistake& mistake) : mistake_(mistake), lit_(0, this), beads_(new Beads(Theme::pink.strong, this)) {
        setObjectName("practiceWord");
        setCursor(Qt::PointingHandCursor);
        setFont(draftFont());
        lit_.onChange = [this] { update(); };
        setState(false, false);
    }

    // Called when the pointer enters a word not yet fixed. Clicks arrive through clicked()
    // instead, so the keyboard can open the card too.
    std::function<void()> onPoint;

    void setState(bool fixed, bool lit) {
        fixed_ = fixed;
        setText(fixed ? mistake_.fix : mistake_.original);
        setAccessibleName(fixed ? mistake_.fix : mistake_.original + ", possible mistake");
        setAccessibleDescription(fixed ? "" : "Shows the fix");
        beads_->setVisible(!fixed);
        const bool reduce = Theme::reduceMotion();
        // Lighting is at once; the light of a fix fades out over 0.6 s.
        lit_.animateTo(lit ? 1 : 0, Curve::timed(QEasingCurve::OutCubic, 0.6), reduce || lit);
        // The fix can differ in width from the mistake ("report" becomes "the report"), so the
        // line must lay itself out again and the beads must be placed anew.
        updateGeometry();
        layoutBeads();
    }
    // Reads the target, not the current value, so a word whose light is still fading out already
    // counts as unlit.
    bool isLit() const { return lit_.target() > 0; }

    // Room for the text plus the capsule's 4 points at each side and 2 above and below, and 3 more
    // for the beads. A text 40.3 wide and 18 high gives 49 by 25. The offsets in textRect() and
    // the capsule in paintEvent() must agree with these numbers.
    QSize sizeHint() const override {
        const QFontMetricsF metrics(font());
        return {int(std::ceil(metrics.horizontalAdvance(text()) + 8)), int(std::ceil(metrics.height() + 4 + 3))};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF text = textRect();
        if (lit_.value() > 0) {
            // Pink while the word holds the mistake, mint for the glow after its fix. The opacity
            // follows the animated value and reaches 0.16 at most.
            const QColor hue = (fixed_ ? Theme::mint.strong : Theme::pink.strong).current();
            const QRectF capsule = text.adjusted(-4, -2, 4, 2);
            p.fillPath(Painting::rounded(capsule, capsule.height() / 2), Painting::withAlpha(hue, 0.16 * lit_.value()));
        }
        p.setFont(font());
        p.setPen(Theme::ink.current());
        p.drawText(text, Qt::AlignCenter, this->text());
    }
    void enterEvent(QEnterEvent* event) override {
        if (!fixed_ && onPoint) onPoint();
        QAbstractButton::enterEvent(event);
    }
    void resizeEvent(QResizeEvent*) override { layoutBeads(); }

private:
    QRectF textRect() const {
        const QFontMetricsF metrics(font());
        return QRectF(4, 2, metrics.horizontalAdvance(text()), metrics.height());
    }
    void layoutBeads() {
        const QRectF text = textRect();
        beads_->setGeometry(QRectF(text.left(), text.bottom() + 3 - Beads::kDot, text.width(), 3).toRect());
    }

    const tryit::Mistake& mistake_;
    bool fixed_ = false;
    AnimatedValue lit_;
    Beads* beads_;
};

// The words are made once and kept; refresh() only changes their state, so a fade can run on while
// the card, tasks and buttons around them are replaced. `open` names a mistake whose card shows
// from the start.
TryItStep::TryItStep(SetupModel& model, Scheduler& scheduler, DefaultAction& defaultAction, std::optional<int> open,
                     QWidget* parent)
    : QWidget(parent), model_(model), scheduler_(scheduler), defaultAction_(defaultAction) {
    state_.open = open;
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(setupparts::title("Try it yourself"));
    page->addSpacing(6);
    page->addWidget(setupparts::explanation("Point at a word with dots, then pick the fix."));
    page->addSpacing(14);

    auto* draft = new Sticker(Theme::card, 14, 3, 2);
    draft->setObjectName("draft");
    draft->setMinimumHeight(210 + 3);
    auto* lines = new QVBoxLayout(draft);
    lines->setContentsMargins(14, 14, 14, 14 + 3);
    lines->setSpacing(6);
    lines->addWidget(draftText("Hi Sam,"));
    for (int i = 0; i < int(tryit::mistakes().size()); ++i) {
        auto* word = new Word(tryit::mistakes()[i]);
        word->onPoint = [this, i] { point(i); };
        connect(word, &QAbstractButton::clicked, this, [this, i] { point(i); });
        words_.append(word);
    }
    const std::pair<const char*, const char*> kLines[] = {{"I sent you ", " yesterday."},
                                                          {"I ", " a question about the plan."}};
    for (int i = 0; i < int(std::size(kLines)); ++i) {
        auto* line = new QHBoxLayout;
        line->setSpacing(0);
        line->addWidget(draftText(kLines[i].first));
        line->addWidget(words_[i]);
        line->addWidget(draftText(kLines[i].second));
        line->addStretch(1);
        lines->addLayout(line);
    }
    below_ = new QVBoxLayout;
    below_->setSpacing(0);
    lines->addLayout(below_);
    lines->addStretch(1);
    page->addWidget(draft);
    page->addSpacing(14);
    tasks_ = new QHBoxLayout;
    tasks_->setSpacing(20);
    page->addLayout(tasks_);
    page->addStretch(1);
    page->addSpacing(12);
    buttons_ = setupparts::buttonRow();
    page->addLayout(buttons_);
    Theme::watchAppearance(this, [this] { refresh(); });
    refresh();
}

// Gives no note when the learner has switched native notes off or is a native English speaker.
std::optional<QString> TryItStep::note(int index) const {
    if (!model_.settings().showNativeNotes() || model_.nativeEnglish()) return std::nullopt;
    const tryit::Mistake& mistake = tryit::mistakes()[index];
    return NativeNotes::note(mistake.category, model_.language(), mistake.original, mistake.fix);
}

void TryItStep::point(int index) {
    // A click usually follows the pointer's entry, which has already opened the card. Returning
    // here saves rebuilding the same card, and leaves fixed words alone.
    if (state_.fixed.contains(index) || state_.open == index) return;
    state_.point(index);
    refresh();
}

// Runs from the click of the Fix button, which sits in the card that refresh() removes. The button
// survives its own click because clear() deletes it later.
void TryItStep::fix(int index) {
    state_.fix(index);
    // The step owns the callback: once the step is gone, so is the light it would put out.
    scheduler_.after(std::chrono::milliseconds(kGlowMs), this, [this, index] {
        state_.endGlow(index);
        refresh();
    });
    refresh();
}

// Brings the whole page in line with state_, so each change of state must be followed by a call.
// The words are updated in place; the card, the tasks and the buttons are emptied and made again.
void TryItStep::refresh() {
    for (int i = 0; i < int(words_.size()); ++i) words_[i]->setState(state_.fixed.contains(i), state_.isLit(i));

    setupparts::clear(below_);
    // Three cases: the closing message once all is fixed, the card of the open mistake, or nothing
    // below the draft. As fix() opens the next mistake itself, its card takes the place of the old
    // one at once.
    if (state_.allFixed()) {
        below_->addSpacing(8);
        auto* done = new SoftPanel(Theme::mint.pastel, 12);
        done->setObjectName("completion");
        auto* row = new QHBoxLayout(done);
        row->setContentsMargins(12, 9, 12, 9);
        row->setSpacing(8);
        row->addWidget(symbolLabel("circle-check", Theme::mint.strong, 15));
        row->addWidget(plainLabel("That\u2019s it. In your e-mail, chat or text editor it works the same way.",
                                  13, Theme::Weight::bold, Theme::ink),
                       1);
        below_->addWidget(done);
    } else if (state_.open && !state_.fixed.contains(*state_.open)) {
        // Copied out of the state, because the Fix handler needs the index this card was made for,
        // even after `open` has changed.
        const int index = *state_.open;
        const tryit::Mistake& mistake = tryit::mistakes()[index];
        below_->addSpacing(8);
        auto* card = new Sticker(Theme::card, 12, 2, 2);
        card->setObjectName("fixCard");
        card->setFixedWidth(340);
        auto* column = new QVBoxLayout(card);
        column->setContentsMargins(12, 9, 12, 9 + 2);
        column->setSpacing(6);
        auto* head = new QHBoxLayout;
        head->setSpacing(8);
        head->addWidget(new Tag("Grammar", Theme::pink.pastel, Theme::ink));
        head->addWidget(correctionLine(mistake.original, mistake.fix));
        head->addStretch(1);
        head->addSpacing(6);
        auto* fixButton = new StickerButton("Fix", StickerButtonStyle{true, true});
        fixButton->setObjectName("fix");
        connect(fixButton, &QAbstractButton::clicked, this, [this, index] { fix(index); });
        head->addWidget(fixButton);
        column->addLayout(head);
        column->addWidget(plainLabel(mistake.rule, 12, Theme::Weight::medium, Theme::inkSoft));
        if (const auto text = note(index)) column->addWidget(new NativeNoteLabel(*text));
        below_->addWidget(card, 0, Qt::AlignLeft);
    }

    setupparts::clear(tasks_);
    tasks_->addWidget(task("Point at a word with dots", state_.pointed()));
    tasks_->addWidget(task(tryit::progressTitle(state_), state_.allFixed()));
    tasks_->addStretch(1);

    setupparts::clear(buttons_);
    setupparts::addBack(buttons_, model_);
    const bool finished = state_.allFixed();
    // Skip and Continue both call completeStep(), so the step counts as done either way; only the
    // label and the look differ.
    StickerButton* next = setupparts::button(finished ? "Continue" : "Skip", finished);
    connect(next, &QAbstractButton::clicked, this, [this] { model_.completeStep(); });
    buttons_->addWidget(next);
    // No default button until all is fixed, so Return can't skip the exercise by accident. It is
    // set at each refresh because the button made last time has just been removed.
    defaultAction_.setButton(finished ? next : nullptr);
}

}  // namespace quillmore
