// Owns the progress window, made on the first show and kept for the run, and its model. Every
// show brings the window forward on the tab asked for and asks the engine for the numbers again;
// so do the window coming back from the task bar and, while it is open, every change of the
// learner's data. Closing it only hides it.
#pragma once

#include "progress/ProgressModel.h"
#include "progress/YourProgressView.h"
#include "ui/Motion.h"

#include <QObject>

#include <memory>

namespace quillmore {

class Clock;
class EngineClient;
class ModelState;
class Scheduler;
class Settings;
class Workspace;

class ProgressWindowController : public QObject {
    Q_OBJECT

public:
    ProgressWindowController(EngineClient& engine, Settings& settings, ModelState& modelState, Clock& clock,
                             Scheduler& scheduler, Workspace& workspace, QObject* parent = nullptr);
    ~ProgressWindowController() override;

    void show(ProgressTab tab);
    ProgressModel& model() { return model_; }
    // None until the first show.
    StickerWindow* window() { return window_.get(); }
    YourProgressView* view() { return view_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void makeWindow();

    Settings& settings_;
    Workspace& workspace_;
    ProgressModel model_;
    std::unique_ptr<StickerWindow> window_;
    YourProgressView* view_ = nullptr;
    bool showing_ = false;
};

}  // namespace quillmore
