// One practice session: the exercises the engine built from the learner's recurring mistakes (or
// a lesson's own), the current one, the answer sent for grading and its grade, and the score.
// The practice window and the lesson window each run one; their views read it and drive it only
// through its operations and `input`. Main thread only.
#pragma once

#include "engine/Models.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>
#include <utility>

namespace quillmore {

class EngineClient;
class Settings;

class PracticeModel : public QObject {
    Q_OBJECT

public:
    enum class Phase { loading, empty, question, answered, done };
    using Miss = std::pair<Exercise, Grade>;

    // The note of the grade stored when an answer could not be graded.
    static constexpr const char* uncheckedNote = "Couldn't check this answer.";

    PracticeModel(EngineClient& engine, Settings& settings, QObject* parent = nullptr);

    Settings& settings() const { return settings_; }
    Phase phase() const { return phase_; }
    const QList<Exercise>& exercises() const { return exercises_; }
    qsizetype index() const { return index_; }
    const QString& input() const { return input_; }
    // What the learner types; announces inputChanged() only.
    void setInput(const QString& input);
    const std::optional<QString>& chosen() const { return chosen_; }
    const std::optional<Grade>& grade() const { return grade_; }
    // False while the current grade is the one stored when the engine gave none.
    bool wasGraded() const { return wasGraded_; }
    const QList<Miss>& missed() const { return missed_; }
    qsizetype correctCount() const { return correctCount_; }
    const std::optional<Profile>& profile() const { return profile_; }
    bool checking() const { return checking_; }
    const Exercise* current() const;
    // Raised by every start: replies sent for an earlier session are dropped.
    quint64 session() const { return session_; }

    // The skill sent with practice_session; none: all skills. The window controller sets it.
    std::optional<QString> skill;
    // Called when next() moves past the last exercise.
    std::function<void()> onFinished;
    // Called after every grade, the fallback one included.
    std::function<void()> onAnswered;

    // A new session from the engine.
    void start();
    // A new session over these exercises; nothing is asked of the engine.
    void startWith(QList<Exercise> exercises);
    // Sends `answer` for the current exercise; ignored unless a question is open and no grade is
    // awaited.
    void submit(const QString& answer);
    void next();

signals:
    // Any published state but the input changed.
    void changed();
    void inputChanged();

private:
    void prepare();
    void applyExercises(QList<Exercise> exercises);
    void applyGrade(const Exercise& exercise, std::optional<Grade> grade);

    EngineClient& engine_;
    Settings& settings_;
    Phase phase_ = Phase::loading;
    QList<Exercise> exercises_;
    qsizetype index_ = 0;
    QString input_;
    std::optional<QString> chosen_;
    std::optional<Grade> grade_;
    bool wasGraded_ = false;
    QList<Miss> missed_;
    qsizetype correctCount_ = 0;
    std::optional<Profile> profile_;
    bool checking_ = false;
    quint64 session_ = 0;
};

}  // namespace quillmore
