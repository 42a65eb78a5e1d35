// Owns the lesson window, made on the first show and kept for the run, and its lesson model.
// Showing it on the category it already shows only brings it forward; any other show loads the
// category's lesson. Closing the window only hides it, and drops the reply still on its way.
#pragma once

#include "lessons/LessonModel.h"
#include "lessons/LessonView.h"
#include "ui/Motion.h"

#include <QObject>
#include <QString>

#include <memory>

namespace quillmore {

class Clock;
class EngineClient;
class ModelState;
class Scheduler;
class Settings;

class LessonWindowController : public QObject {
    Q_OBJECT

public:
    LessonWindowController(EngineClient& engine, Settings& settings, ModelState& modelState, Clock& clock,
                           Scheduler& scheduler, QObject* parent = nullptr);
    ~LessonWindowController() override;

    void show(const QString& category);
    LessonModel& model() { return model_; }
    // None until the first show.
    StickerWindow* window() { return window_.get(); }
    LessonView* view() { return view_; }

private:
    void makeWindow();

    ModelState& modelState_;
    Clock& clock_;
    Scheduler& scheduler_;
    LessonModel model_;
    std::unique_ptr<StickerWindow> window_;
    LessonView* view_ = nullptr;
};

}  // namespace quillmore
