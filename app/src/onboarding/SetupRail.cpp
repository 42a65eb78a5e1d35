// The rail's sections and rows.
#include "onboarding/SetupRail.h"

#include "learner/EnglishLevel.h"
#include "onboarding/SetupParts.h"
#include "settings/ModelDownloadCard.h"
#include "ui/Painting.h"
#include "ui/Sticker.h"
#include "ui/TextLabels.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

namespace quillmore {
namespace {

using Step = SetupModel::Step;

// Builds one row from the model as it is now. Nothing in the row updates itself; refresh()
// replaces it when the model changes.
setupparts::SurfaceButton* row(SetupModel& model, Step step) {
    const bool current = model.step() == step;
    const bool skipped = SetupRail::skipped(model, step);
    // A skipped step is done in the model but must not get the tick, so the row treats it as not
    // done.
    const bool done = model.isDone(step) && !skipped;
    // Only the current row has a painted face; for the others the surface draws nothing and the
    // rail shows through.
    auto* button = new setupparts::SurfaceButton({0.98, 0}, [current](QPainter& p, const QRectF& rect) {
        if (current) Sticker::paint(p, rect.adjusted(0, 0, 0, -2), Theme::card.current(), 11, 2, 2);
    });
    button->setObjectName("railRow");
    // The surface doesn't draw this text; the visible title is the label added below.
    button->setText(SetupRail::title(step));
    button->setAccessibleName(SetupRail::title(step));
    button->setAccessibleDescription(skipped ? "skipped" : done ? "done" : "");
    button->setSelected(current);
    button->setEnabled(model.canVisit(step));
    auto* layout = new QHBoxLayout(button);
    // The extra 2 at the bottom matches the sticker's drop, so the content is centred on the face
    // and not on face plus plate.
    layout->setContentsMargins(8, 8, 8, 8 + 2);
    layout->setSpacing(9);
    layout->addWidget(new setupparts::Marker(current, done), 0, Qt::AlignVCenter);
    auto* text = new QVBoxLayout;
    text->setSpacing(1);
    const DynamicColor ink = current || done ? Theme::ink : Theme::inkSoft;
    QLabel* title = plainLabel(SetupRail::title(step), 13, current ? Theme::Weight::heavy : Theme::Weight::bold, ink);
    // Lets the mouse through to the button, so a press on the words counts as a press on the row.
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    text->addWidget(title);
    // answer() can return a value for a step not yet done: the level starts as "B1", and the
    // access step always gives "On". The check for done or skipped keeps these from showing early.
    if (const auto answer = skipped ? std::optional<QString>("Skipped") : SetupRail::answer(model, step);
        answer && (done || skipped)) {
        QLabel* line = plainLabel(*answer, 11.5, Theme::Weight::semibold, Theme::inkSoft, false);
        line->setObjectName("railAnswer");
        line->setAttribute(Qt::WA_TransparentForMouseEvents);
        text->addWidget(line);
    }
    layout->addLayout(text, 1);
    // The click may change the model and so rebuild the rail, this row included. That works
    // because clear() deletes widgets later, after the click has been handled.
    QObject::connect(button, &QAbstractButton::clicked, button, [&model, step] { model.go(step); });
    return button;
}

}  // namespace

// Returns the same static list at each call; refresh() relies on this when it compares addresses.
const QList<SetupRail::Section>& SetupRail::sections() {
    static const QList<Section> all = {
        {"ABOUT YOU", {Step::language, Step::level}},
        {"GET CHECKING", {Step::access, Step::tryIt, Step::shortcuts}},
    };
    return all;
}

QString SetupRail::title(Step step) {
    switch (step) {
        case Step::language: return "Native language";
        case Step::level: return "English level";
        case Step::access: return "Allow Accessibility";
        case Step::tryIt: return "Try a fix";
        case Step::shortcuts: return "Shortcuts and tray";
    }
    return {};
}

// Doesn't check whether the step is done, so callers must. "On" is fixed text, not read from the
// model's access state.
std::optional<QString> SetupRail::answer(const SetupModel& model, Step step) {
    switch (step) {
        case Step::language:
            if (model.languageChosen()) return model.languageName();
            return std::nullopt;
        case Step::level: return EnglishLevel::label(model.level());
        case Step::access: return QString("On");
        case Step::tryIt:
        case Step::shortcuts: return std::nullopt;
    }
    return std::nullopt;
}

bool SetupRail::skipped(const SetupModel& model, Step step) {
    return step == Step::language && model.isDone(step) && !model.languageChosen();
}

SetupRail::SetupRail(SetupModel& model, ModelDownload* download, QWidget* parent)
    : QWidget(parent), model_(model), rows_(new QVBoxLayout) {
    // The setup view draws its rule at x = kWidth, so the rail must keep exactly this width.
    setFixedWidth(kWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 18);
    column->setSpacing(4);
    // The rows have a layout of their own, so refresh() can empty it without touching the download
    // card or the note below.
    rows_->setSpacing(4);
    column->addLayout(rows_);
    column->addStretch(1);
    if (download) {
        auto* card = new ModelDownloadCard(*download, true, true);
        card->setObjectName("modelDownload");
        auto* holder = new QVBoxLayout;
        holder->setContentsMargins(0, 0, 0, 10);
        holder->addWidget(card);
        column->addLayout(holder);
    }
    QLabel* note = plainLabel("About 2 minutes. You can change all of this later in Settings.", 11.5,
                              Theme::Weight::semibold, Theme::inkSoft);
    note->setContentsMargins(8, 0, 8, 0);
    column->addWidget(note);
    connect(&model_, &SetupModel::changed, this, &SetupRail::refresh);
    Theme::watchAppearance(this, [this] { refresh(); });
    refresh();
}

// Keeps the order of the sections table, not that of the model's steps, and leaves out a section
// with none of its steps in this run.
void SetupRail::refresh() {
    setupparts::clear(rows_);
    for (const Section& section : sections()) {
        QList<Step> kept;
        for (Step step : section.steps)
            if (model_.steps().contains(step)) kept.append(step);
        if (kept.isEmpty()) continue;
        QLabel* title = plainLabel(section.title, 11, Theme::Weight::heavy, Theme::inkSoft, false);
        title->setObjectName("railSection");
        // The table's first section is recognised by its address and gets no space above; the
        // other gets 12 points.
        title->setContentsMargins(8, &section == &sections().first() ? 0 : 12, 8, 4);
        rows_->addWidget(title);
        for (Step step : kept) rows_->addWidget(row(model_, step));
    }
}

void SetupRail::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Partly transparent, so the paper colour painted by the setup view shows through.
    p.fillRect(rect(), Painting::withAlpha(Theme::card.current(), 0.45));
}

}  // namespace quillmore
