// The practice session's operations and the three engine requests behind them.
#include "practice/PracticeModel.h"

#include "engine/EngineClient.h"
#include "preferences/Settings.h"

#include <QPointer>

namespace quillmore {

// Runs a session as a small state machine: start() or startWith() loads the list, submit() sends
// one answer, applyGrade() stores the result and next() moves on until the list ends. Each step
// updates the fields first and emits changed() after, because views read the whole state when they
// hear it. Engine replies arrive by callback and carry the session number they were asked under; a
// reply whose number is no longer current is dropped.
PracticeModel::PracticeModel(EngineClient& engine, Settings& settings, QObject* parent)
    : QObject(parent), engine_(engine), settings_(settings) {}

const Exercise* PracticeModel::current() const {
    // After the last exercise index_ equals the size: with 5 exercises next() leaves it at 5, and
    // this gives null.
    if (index_ < 0 || index_ >= exercises_.size()) return nullptr;
    return &exercises_[index_];
}

void PracticeModel::setInput(const QString& input) {
    if (input == input_) return;
    input_ = input;
    emit inputChanged();
}

void PracticeModel::start() {
    const quint64 session = ++session_;
    phase_ = Phase::loading;
    index_ = 0;
    correctCount_ = 0;
    missed_.clear();
    // The grade awaited for the previous session will be dropped, so nothing else would clear it.
    checking_ = false;
    emit changed();
    QPointer<PracticeModel> self(this);
    engine_.practiceSession(settings_.practiceLength(), skill,
                            [self, session](std::optional<QList<Exercise>> exercises) {
                                // The model may be destroyed while the reply is under way, so self
                                // is tested before anything is read through it.
                                if (!self || self->session_ != session) return;
                                // A failed request becomes an empty list and ends in Phase::empty,
                                // just as a reply without exercises does.
                                self->applyExercises(exercises.value_or(QList<Exercise>{}));
                            });
}

void PracticeModel::applyExercises(QList<Exercise> exercises) {
    exercises_ = std::move(exercises);
    if (!exercises_.isEmpty()) {
        prepare();
        phase_ = Phase::question;
        emit changed();
        return;
    }
    phase_ = Phase::empty;
    emit changed();
    const quint64 session = session_;
    QPointer<PracticeModel> self(this);
    // The empty state is already announced by now; the profile comes later and causes a second
    // changed().
    engine_.profile([self, session](std::optional<Profile> profile) {
        if (!self || self->session_ != session) return;
        self->profile_ = std::move(profile);
        emit self->changed();
    });
}

// Raising the session number also cuts off any reply still awaited from a session begun by
// start().
void PracticeModel::startWith(QList<Exercise> exercises) {
    ++session_;
    index_ = 0;
    correctCount_ = 0;
    missed_.clear();
    exercises_ = std::move(exercises);
    prepare();
    phase_ = exercises_.isEmpty() ? Phase::empty : Phase::question;
    emit changed();
}

void PracticeModel::prepare() {
    grade_.reset();
    wasGraded_ = false;
    chosen_.reset();
    checking_ = false;
    const Exercise* exercise = current();
    // A fix exercise starts from the full wrong sentence: "She ", "go" and " home." give "She go
    // home." The others start blank.
    setInput(exercise && exercise->type == "fix" ? exercise->before + exercise->wrong + exercise->after : QString());
}

void PracticeModel::submit(const QString& answer) {
    const Exercise* exercise = current();
    if (phase_ != Phase::question || checking_ || !exercise) return;
    // Set before changed(), so views rebuilt by it see that a grade is awaited, and a second
    // submit() is turned away until applyGrade() clears it.
    checking_ = true;
    chosen_ = answer;
    emit changed();
    const quint64 session = session_;
    QPointer<PracticeModel> self(this);
    // The exercise is captured by copy, so the miss recorded later doesn't depend on the list or
    // index_ at that time.
    engine_.practiceAnswer(*exercise, answer, [self, session, asked = *exercise](std::optional<Grade> grade) {
        if (!self || self->session_ != session) return;
        self->applyGrade(asked, std::move(grade));
    });
}

void PracticeModel::applyGrade(const Exercise& exercise, std::optional<Grade> grade) {
    wasGraded_ = grade.has_value();
    grade_ = grade ? *grade : Grade{false, uncheckedNote, QString(), exercise.explanation};
    if (grade_->correct)
        ++correctCount_;
    else
        missed_.append({exercise, *grade_});
    checking_ = false;
    phase_ = Phase::answered;
    emit changed();
    if (onAnswered) onAnswered();
}

// Doesn't look at the phase, so callers must wait for the grade; the practice view shows its
// button only in Phase::answered.
void PracticeModel::next() {
    ++index_;
    if (index_ < exercises_.size()) {
        prepare();
        phase_ = Phase::question;
        emit changed();
        return;
    }
    phase_ = Phase::done;
    emit changed();
    if (onFinished) onFinished();
}

}  // namespace quillmore
