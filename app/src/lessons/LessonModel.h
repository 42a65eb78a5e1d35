// One focus lesson: the request for it, the lesson the engine wrote or kept, and the phase the
// lesson window shows (loading, failed, intro, exercises, summary). The lesson's exercises run in
// a practice session of its own. Requests are numbered; a reply is applied only while its number
// is the latest, so a reply overtaken by a newer load or by the window's closing is dropped.
// Main thread only.
#pragma once

#include "engine/Models.h"
#include "practice/PracticeModel.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace quillmore {

class Clock;
class EngineClient;
class Settings;

class LessonModel : public QObject {
    Q_OBJECT

public:
    enum class Phase { loading, failed, intro, exercises, summary };

    LessonModel(EngineClient& engine, Settings& settings, Clock& clock, QObject* parent = nullptr);

    Phase phase() const { return phase_; }
    // The category of the lesson shown or being loaded.
    const QString& category() const { return category_; }
    // The last lesson received; kept when a later request fails.
    const std::optional<FocusLesson>& lesson() const { return lesson_; }
    // The failure shown in the failed phase, as it came.
    const QString& error() const { return error_; }
    // When the current request was sent; the loading screen counts from it.
    const QDateTime& startedAt() const { return startedAt_; }
    // The number of the latest request.
    qint64 request() const { return request_; }
    PracticeModel& practice() { return practice_; }
    const PracticeModel& practice() const { return practice_; }

    // Runs each time the lesson's exercises end, once the summary is shown.
    std::function<void()> onFinished;

    // Asks the engine for a lesson on `category` (`fresh`: a newly written one); with
    // `startExercises` the exercises start as soon as it arrives, without the intro.
    void load(const QString& category, bool fresh, bool startExercises);
    // Starts the exercises of the lesson held; nothing without one.
    void start();
    // The window closed: the reply still on its way is dropped. Nothing else changes.
    void windowClosed();

signals:
    void changed();

private:
    void setPhase(Phase phase);

    EngineClient& engine_;
    Clock& clock_;
    PracticeModel practice_;
    Phase phase_ = Phase::loading;
    QString category_;
    std::optional<FocusLesson> lesson_;
    QString error_;
    QDateTime startedAt_;
    qint64 request_ = 0;
};

}  // namespace quillmore
