// The lesson's request, its reply and the end of its exercises.
#include "lessons/LessonModel.h"

#include "engine/EngineClient.h"
#include "platform/Clock.h"

#include <QPointer>

namespace quillmore {

// The session's end is hooked up once here, so each later run of exercises ends through the same
// callback, which moves to the summary before calling the model's own onFinished.
LessonModel::LessonModel(EngineClient& engine, Settings& settings, Clock& clock, QObject* parent)
    : QObject(parent), engine_(engine), clock_(clock), practice_(engine, settings), startedAt_(clock.now()) {
    QPointer<LessonModel> self(this);
    practice_.onFinished = [self] {
        if (!self) return;
        self->setPhase(Phase::summary);
        if (self->onFinished) self->onFinished();
    };
}

void LessonModel::setPhase(Phase phase) {
    phase_ = phase;
    emit changed();
}

void LessonModel::load(const QString& category, bool fresh, bool startExercises) {
    // The category and start time are set before the loading phase is announced, because the
    // lesson view reads both while it handles changed().
    category_ = category;
    const qint64 request = ++request_;
    error_.clear();
    startedAt_ = clock_.now();
    // The loading phase comes first: the engine client answers at once when it cannot send.
    setPhase(Phase::loading);
    QPointer<LessonModel> self(this);
    engine_.lesson(category, fresh,
                   [self, request, startExercises](std::optional<FocusLesson> lesson, std::optional<QString> error) {
                       // With two quick loads numbered 1 and 2, reply 1 finds request_ at 2 and
                       // returns before touching the lesson, error or phase.
                       if (!self || self->request_ != request) return;
                       if (!lesson) {
                           self->error_ = error.value_or(QString());
                           return self->setPhase(Phase::failed);
                       }
                       self->lesson_ = std::move(lesson);
                       if (startExercises) return self->start();
                       self->setPhase(Phase::intro);
                   });
}

void LessonModel::start() {
    if (!lesson_) return;
    // The session gets its exercises first, so a view reacting to the phase change finds them in
    // place.
    practice_.startWith(lesson_->exercises);
    setPhase(Phase::exercises);
}

void LessonModel::windowClosed() { ++request_; }

}  // namespace quillmore
