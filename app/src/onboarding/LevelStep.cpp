// The level cards page and the level check.
#include "onboarding/LevelStep.h"

#include "learner/EnglishLevel.h"
#include "onboarding/SetupParts.h"
#include "ui/DefaultAction.h"
#include "ui/Painting.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmore {

using setupparts::SurfaceButton;

namespace {

// A code in a rounded box: the level's chip.
class CodeChip : public QWidget {
public:
    // Size, colours and border are all given by the caller, and nothing changes them afterwards,
    // so a chip with another look means a new chip.
    CodeChip(QString code, DynamicColor fill, QSize size, qreal fontSize, qreal radius, qreal border)
        : code_(std::move(code)), fill_(fill), fontSize_(fontSize), radius_(radius), border_(border) {
        setFixedSize(size);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF box(rect());
        // The fill goes down first so that the outline drawn next lies on top of it.
        p.fillPath(Painting::rounded(box, radius_), fill_.current());
        p.setPen(QPen(Theme::ink.current(), border_));
        // A pen straddles its path, so the corner radius shrinks by half the border to keep the
        // line parallel to the fill's edge: radius 8 with a 1.5 border gives 7.25.
        p.drawPath(Painting::rounded(Painting::inside(box, border_), radius_ - border_ / 2));
        p.setFont(Theme::roundedFont(fontSize_, Theme::Weight::heavy));
        p.drawText(box, Qt::AlignCenter, code_);
    }

private:
    QString code_;
    DynamicColor fill_;
    qreal fontSize_;
    qreal radius_;
    qreal border_;
};

// The column has no parent until the caller hands it to addLayout(), which takes ownership of it
// and puts its labels under the row's widget.
QVBoxLayout* nameAndDetail(const QString& name, qreal nameSize, const QString& detail, DynamicColor ink,
                           DynamicColor soft, int gap) {
    auto* column = new QVBoxLayout;
    column->setSpacing(gap);
    column->addWidget(plainLabel(name, nameSize, Theme::Weight::heavy, ink, false));
    column->addWidget(plainLabel(detail, 12, Theme::Weight::semibold, soft));
    return column;
}

// Fill, border, text colour and check mark are all chosen here from `selected`, so a change of
// level shows through newly built cards.
SurfaceButton* levelCard(const EnglishLevel& level, bool selected) {
    auto* card = new SurfaceButton({0.98, 1}, setupparts::stickerSurface(selected ? Theme::butter : Theme::card, 12,
                                                                           selected ? 3 : 2, 2));
    card->setObjectName("levelCard");
    card->setText(level.code);
    // The chip paints its code and has no text of its own, so the card's accessible name carries
    // the code together with the level's name.
    card->setAccessibleName(level.code + " " + level.name);
    card->setSelected(selected);
    auto* row = new QHBoxLayout(card);
    // The bottom margin includes the same 3 or 2 the surface was given, which makes 9 on the
    // selected card and 8 on the others. The two places must change together.
    row->setContentsMargins(10, 6 + 1, 10, 6 + (selected ? 3 : 2));
    row->setSpacing(10);
    row->addWidget(new CodeChip(level.code, selected ? Theme::card : level.hue.pastel, {34, 24}, 11, 8, 1.5));
    const DynamicColor ink = selected ? Theme::onButter : Theme::ink;
    // The stretch of 1 gives the text all the spare width, which pushes the check mark of a
    // selected card to the right edge.
    row->addLayout(nameAndDetail(level.name, 14, level.detail, ink, selected ? Theme::onButter : Theme::inkSoft, 1), 1);
    if (selected) row->addWidget(symbolLabel("check", ink, 13));
    return card;
}

// The pill marks of the check's progress.
class ProgressMarks : public QWidget {
public:
    ProgressMarks(int current, int count) : current_(current), count_(count) {
        // Marks are 22 wide with gaps of 5 between them: six take 6 * 22 + 5 * 5 = 157.
        // paintEvent() steps by 27, which is 22 + 5, so the sixth starts at 135 and ends exactly
        // at 157. Change these numbers together.
        setFixedSize(count * 22 + (count - 1) * 5, 8);
        setAccessibleName({});
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < count_; ++i) {
            const QRectF mark(i * 27, 0, 22, 8);
            // With `current_` at 2 of 6, marks 0 and 1 are mint without an outline, mark 2 is
            // butter and marks 3 to 5 have the plain card colour.
            if (i < current_) {
                p.fillPath(Painting::rounded(mark, 4), Theme::mint.strong.current());
                continue;
            }
            p.fillPath(Painting::rounded(mark, 4), (i == current_ ? Theme::butter : Theme::card).current());
            p.setPen(QPen(Theme::ink.current(), 1.5));
            // As in CodeChip, the radius is the fill's less half the pen: 4 - 0.75 = 3.25.
            p.drawPath(Painting::rounded(Painting::inside(mark, 1.5), 3.25));
        }
    }

private:
    int current_;
    int count_;
};

// How an option looks once the question is answered (or not yet).
struct OptionLook {
    // The defaults are the look of an unanswered question: plain fill, full opacity and no tag.
    DynamicColor fill = Theme::card;
    qreal opacity = 1;
    QString tag;
};

// Works out one option's look from the check alone. With answer 1 and pick 0, option 0 is pink and
// tagged "Not quite", option 1 is mint and tagged "Right", and option 2 is dimmed to 0.6.
OptionLook optionLook(const LevelCheck& check, int option) {
    if (!check.picked) return {};
    const bool right = option == check.question().answer;
    const bool picked = option == *check.picked;
    // Tested before the pick, because a correct pick matches both conditions and has to read
    // "Right".
    if (right) return {Theme::mint.pastel, 1, "Right"};
    if (picked) return {Theme::pink.pastel, 1, "Not quite"};
    return {Theme::card, 0.6, {}};
}

}  // namespace

LevelStep::LevelStep(SetupModel& model, DefaultAction& defaultAction, QWidget* parent)
    : RebuiltPage(model, parent), defaultAction_(defaultAction) {
    // The first build waits for this constructor: during the base one, build() would not yet
    // resolve to this class and defaultAction_ would not be bound.
    refresh();
}

void LevelStep::build() {
    // A held check, even one on its result page, replaces the cards; clearing it in the model is
    // what brings them back.
    if (model_.levelCheck()) {
        page()->addWidget(new LevelCheckView(model_, defaultAction_));
        return;
    }
    showCards();
}

void LevelStep::showCards() {
    page()->addWidget(setupparts::title("How do you write in English?"));
    page()->addSpacing(6);
    page()->addWidget(
        setupparts::explanation("Pick the closest. It sets how simple explanations, rewrites and lessons are."));
    page()->addSpacing(14);
    auto* cards = new QVBoxLayout;
    cards->setSpacing(8);
    for (const EnglishLevel& level : EnglishLevel::all()) {
        // At most the card with the model's code is selected; a level that matches none of the
        // codes leaves all of them plain.
        SurfaceButton* card = levelCard(level, model_.level() == level.code);
        // The code is captured by value because the handler outlives the loop's reference to the
        // level.
        connect(card, &QAbstractButton::clicked, this, [this, code = level.code] { model_.setLevel(code); });
        cards->addWidget(card);
    }
    page()->addLayout(cards);
    page()->addStretch(1);
    page()->addSpacing(12);
    QHBoxLayout* buttons = setupparts::buttonRow();
    setupparts::addBack(buttons, model_);
    StickerButton* check = setupparts::button("Not sure? 1-minute check", false);
    // A default LevelCheck starts at question 0 with no pick and no right answers. The model's
    // level is left alone, so skipping the check returns to the card chosen before.
    connect(check, &QAbstractButton::clicked, this, [this] { model_.setLevelCheck(LevelCheck{}); });
    buttons->addWidget(check);
    StickerButton* next = setupparts::button("Continue", true);
    // A click on a card changes just the model; the setting is written here.
    connect(next, &QAbstractButton::clicked, this, [this] { model_.saveLevel(); });
    buttons->addWidget(next);
    page()->addLayout(buttons);
    // The buttons are made anew with each build, so the default action has to be pointed at the
    // current one.
    defaultAction_.setButton(next);
}

LevelCheckView::LevelCheckView(SetupModel& model, DefaultAction& defaultAction, QWidget* parent)
    : QWidget(parent), model_(model), defaultAction_(defaultAction) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    // Without a check the view stays empty.
    if (!model_.levelCheck()) return;
    // This refers to the model's own value and is meant for building the page. The handlers
    // connected below don't capture it: they go through change() or carry copies.
    const LevelCheck& check = *model_.levelCheck();
    if (check.isDone())
        showResult(check);
    else
        showQuestion(check);
}

QString LevelCheckView::header(const LevelCheck& check) {
    const int count = int(LevelCheck::questions().size());
    // `index` counts from 0 and equals the count on the result page, hence the cap: with six
    // questions, 2 gives "3 OF 6", and both 5 and 6 give "6 OF 6".
    return "1-MINUTE CHECK \u00B7 " + QString::number(std::min(check.index, count - 1) + 1) + " OF " +
           QString::number(count);
}

QString LevelCheckView::score(const LevelCheck& check) {
    return "You got " + QString::number(check.right) + " of " + QString::number(LevelCheck::questions().size()) +
           " right";
}

// The path for picks and moves to the next question: copy the check, edit the copy, hand it back
// to the model.
void LevelCheckView::change(const std::function<void(LevelCheck&)>& edit) {
    // A click that comes after the check was ended has nothing to edit and is dropped.
    if (!model_.levelCheck()) return;
    // Editing a copy lets setLevelCheck() compare it with the held value. An edit that changes
    // nothing, such as a second pick, leaves them equal and emits no signal.
    LevelCheck check = *model_.levelCheck();
    edit(check);
    model_.setLevelCheck(check);
}

void LevelCheckView::showQuestion(const LevelCheck& check) {
    // The cast holds because the constructor installs a QVBoxLayout before it calls this.
    auto* page = static_cast<QVBoxLayout*>(layout());
    const int count = int(LevelCheck::questions().size());
    auto* head = new QHBoxLayout;
    QLabel* position = plainLabel(header(check), 11, Theme::Weight::heavy, Theme::inkSoft, false);
    position->setObjectName("checkHeader");
    head->addWidget(position);
    head->addStretch(1);
    head->addWidget(new ProgressMarks(check.index, count));
    page->addLayout(head);
    page->addSpacing(8);
    page->addWidget(setupparts::title(LevelCheck::prompt));
    page->addSpacing(6);
    page->addWidget(setupparts::explanation("Questions get harder as you go. Nothing you pick is saved."));
    page->addSpacing(16);
    const LevelCheck::Question& question = check.question();
    // Decides the press style and top margin of the options; optionLook() reads the same pick for
    // their colours.
    const bool open = !check.picked;
    auto* options = new QVBoxLayout;
    options->setSpacing(9);
    static const char* kLetters[] = {"A", "B", "C"};
    for (int i = 0; i < int(question.options.size()); ++i) {
        const OptionLook look = optionLook(check, i);
        auto* option = new SurfaceButton(open ? PressableStyle{0.98, 1} : PressableStyle{1, 0},
                                         setupparts::stickerSurface(look.fill, 12, 2, 2));
        option->setObjectName("checkOption");
        option->setText(question.options[i]);
        option->setAccessibleName(question.options[i]);
        auto* row = new QHBoxLayout(option);
        // The top margin follows the second value of the press style: 10 + 1 while open, 10 + 0
        // once answered. The bottom adds the surface's 2.
        row->setContentsMargins(12, 10 + (open ? 1 : 0), 12, 10 + 2);
        row->setSpacing(10);
        // The remainder keeps the index inside the three letters; a fourth option would be marked
        // A again.
        row->addWidget(new CodeChip(kLetters[i % 3], Theme::lilac.pastel, {22, 22}, 11, 7, 1.5));
        row->addWidget(plainLabel(question.options[i], 14, Theme::Weight::bold, Theme::ink), 1);
        if (!look.tag.isEmpty()) {
            auto* tag = new Tag(look.tag, Theme::card, Theme::ink);
            tag->setObjectName("optionTag");
            row->addWidget(tag);
        }
        // The effect is installed just on options that are dimmed. It covers the whole option with
        // its chip and label, and the option takes ownership of it.
        if (look.opacity < 1) {
            auto* dim = new QGraphicsOpacityEffect(option);
            dim->setOpacity(look.opacity);
            option->setGraphicsEffect(dim);
        }
        // Options stay connected after the answer; LevelCheck::pick() is relied on to ignore the
        // later clicks.
        connect(option, &QAbstractButton::clicked, this, [this, i] { change([i](LevelCheck& c) { c.pick(i); }); });
        options->addWidget(option);
    }
    page->addLayout(options);
    // The rule would give the answer away, so it is added once a pick is made.
    if (check.picked) {
        page->addSpacing(12);
        QLabel* rule = plainLabel(question.rule, 12, Theme::Weight::semibold, Theme::inkSoft);
        rule->setObjectName("checkRule");
        page->addWidget(rule);
    }
    page->addStretch(1);
    page->addSpacing(12);
    QHBoxLayout* buttons = setupparts::buttonRow();
    auto* skip = new LinkAction("Skip, I\u2019ll pick my level");
    // Ends the check without touching the level, so its score has no effect on the choice.
    connect(skip, &QAbstractButton::clicked, this, [this] { model_.setLevelCheck(std::nullopt); });
    buttons->addWidget(skip);
    buttons->addStretch(1);
    // `index` is 0-based: with six questions, index 5 is the last and its button leads to the
    // result.
    StickerButton* next = setupparts::button(check.index + 1 == count ? "See my level" : "Next question", true);
    // Without this a question could be passed unanswered. The state is set at build time, from the
    // pick held then.
    next->setEnabled(check.picked.has_value());
    connect(next, &QAbstractButton::clicked, this, [this] { change([](LevelCheck& c) { c.next(); }); });
    buttons->addWidget(next);
    page->addLayout(buttons);
    defaultAction_.setButton(next);
}

void LevelCheckView::showResult(const LevelCheck& check) {
    auto* page = static_cast<QVBoxLayout*>(layout());
    const QString code = LevelCheck::suggestedCode(check.right);
    // There may be no level for the code; the card below is then left out, while the buttons still
    // work with the code itself.
    const std::optional<EnglishLevel> level = EnglishLevel::of(code);
    page->addWidget(plainLabel("1-MINUTE CHECK \u00B7 DONE", 11, Theme::Weight::heavy, Theme::inkSoft, false));
    page->addSpacing(8);
    QLabel* result = setupparts::title(score(check));
    result->setObjectName("checkScore");
    page->addWidget(result);
    page->addSpacing(6);
    page->addWidget(setupparts::explanation(
        "That suggests this level. Writing is more than six sentences, so change it if it feels wrong."));
    page->addSpacing(18);
    if (level) {
        auto* card = new Sticker(Theme::card, 14, 3, 2);
        card->setObjectName("suggestedLevel");
        auto* row = new QHBoxLayout(card);
        row->setContentsMargins(14, 14, 14, 14 + 3);
        row->setSpacing(12);
        row->addWidget(new CodeChip(level->code, level->hue.pastel, {48, 36}, 16, 10, 2));
        row->addLayout(nameAndDetail(level->name, 16, level->detail, Theme::ink, Theme::inkSoft, 2), 1);
        page->addWidget(card);
    }
    page->addStretch(1);
    page->addSpacing(12);
    QHBoxLayout* buttons = setupparts::buttonRow();
    auto* mine = new LinkAction("Pick it myself");
    // The suggestion becomes the selected card on the page that returns, but it is not saved until
    // Continue is pressed there.
    connect(mine, &QAbstractButton::clicked, this, [this, code] {
        model_.setLevel(code);
        model_.setLevelCheck(std::nullopt);
    });
    buttons->addWidget(mine);
    buttons->addStretch(1);
    StickerButton* use = setupparts::button("Use " + code, true);
    // The level has to be set first, because saveLevel() writes whatever the model holds, then
    // ends the check and completes the step.
    connect(use, &QAbstractButton::clicked, this, [this, code] {
        model_.setLevel(code);
        model_.saveLevel();
    });
    buttons->addWidget(use);
    page->addLayout(buttons);
    defaultAction_.setButton(use);
}

}  // namespace quillmore
