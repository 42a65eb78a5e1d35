// The settings window: made at its first showing and kept for the app's life (closing only hides
// it), with one model for its whole life, so the pane, the last status and the recent
// applications survive closing and reopening. Every showing asks the engine again and brings the
// window to the front, activated. Main thread only.
#pragma once

#include "settings/SettingsModel.h"
#include "settings/SettingsPaneContent.h"
#include "ui/Motion.h"

#include <QObject>

#include <memory>
#include <optional>

namespace quillmore {

class SettingsView;

class SettingsWindowController : public QObject {
    Q_OBJECT

public:
    static constexpr const char* kTitle = "Quillmore Settings";

    // `showSetup` is what "Show Setup Again" runs.
    SettingsWindowController(EngineClient& engine, SettingsServices services, std::function<void()> showSetup,
                             QObject* parent = nullptr);
    ~SettingsWindowController() override;

    // Switches to `pane` when one is given (none keeps the pane shown), then shows the window.
    void show(std::optional<SettingsPane> pane = std::nullopt);

    SettingsModel& model() { return model_; }
    // None until the first showing.
    StickerWindow* window() const { return window_.get(); }
    SettingsView* view() const { return view_; }

private:
    SettingsServices services_;
    SettingsModel model_;
    std::unique_ptr<StickerWindow> window_;
    SettingsView* view_ = nullptr;
};

}  // namespace quillmore
