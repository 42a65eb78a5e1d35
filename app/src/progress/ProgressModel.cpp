// The progress data, its reload and the lesson window it owns.
#include "progress/ProgressModel.h"

#include "engine/EngineClient.h"
#include "lessons/LessonWindowController.h"

#include <QPointer>

namespace quillmore {

// Keeps the engine's latest answers and tells the views when they differ. reload() sends two
// separate requests, and each callback stores its reply before it emits, so listeners can read the
// new value from the model. A finished lesson leads back to reload(). The callbacks hold a
// QPointer, because an answer may come after the model is gone.
QString ProgressModel::title(Tab tab) { return tab == Tab::insights ? "Insights" : "History"; }

ProgressModel::ProgressModel(EngineClient& engine, Settings& settings, ModelState& modelState, Clock& clock,
                             Scheduler& scheduler, QObject* parent)
    : QObject(parent), engine_(engine), settings_(settings), modelState_(modelState), clock_(clock),
      scheduler_(scheduler) {}

// Defined here because the header only declares LessonWindowController, and the unique_ptr needs
// the whole type to delete it.
ProgressModel::~ProgressModel() = default;

void ProgressModel::setTab(Tab tab) {
    if (tab == tab_) return;
    tab_ = tab;
    emit tabChanged();
}

LessonWindowController& ProgressModel::lessons() {
    if (!lessons_) {
        lessons_ = std::make_unique<LessonWindowController>(engine_, settings_, modelState_, clock_, scheduler_);
        QPointer<ProgressModel> self(this);
        lessons_->model().onFinished = [self] {
            if (self) self->reload();
        };
    }
    return *lessons_;
}

void ProgressModel::reload() {
    QPointer<ProgressModel> self(this);
    engine_.stats([self](std::optional<Stats> stats) {
        // Two failed replies in a row also count as equal and announce nothing.
        if (!self || self->stats_ == stats) return;
        self->stats_ = std::move(stats);
        emit self->statsChanged();
    });
    engine_.profile([self](std::optional<Profile> profile) {
        if (!self) return;
        if (self->profile_ != profile) {
            self->profile_ = std::move(profile);
            emit self->profileChanged();
        }
        // Sent after profileChanged, so views have rebuilt for the new profile by the time they
        // hear of the answer.
        emit self->profileAnswered();
    });
}

}  // namespace quillmore
