// Owns the practice window and decides, each time it is asked to show it, whether a new session
// starts: on a new skill, when the window was not on screen, and after a session ended or came
// back empty. The window is made once and kept; the session survives its closing.
#pragma once

#include "practice/PracticeModel.h"
#include "practice/PracticeView.h"
#include "ui/Motion.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quillmore {

class EngineClient;
class Settings;

class PracticeWindowController : public QObject {
    Q_OBJECT

public:
    PracticeWindowController(EngineClient& engine, Settings& settings, QObject* parent = nullptr);
    ~PracticeWindowController() override;

    // `skill`: one skill of the practice preview, or none for all.
    void show(const std::optional<QString>& skill);
    PracticeModel& model() { return model_; }
    // None until the first show.
    StickerWindow* window() { return window_.get(); }
    PracticeView* view() { return view_; }

    // Runs each time the window closes.
    std::function<void()> onClose;

private:
    void makeWindow();
    void windowWillClose();

    PracticeModel model_;
    std::unique_ptr<StickerWindow> window_;
    PracticeView* view_ = nullptr;
};

}  // namespace quillmore
