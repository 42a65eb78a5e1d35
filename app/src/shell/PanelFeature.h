// The menu panel: opened and closed from the tray icon, its model brought up to date with the
// engine's numbers just before it opens, the model status polled while the model loads, and the
// section of an application that quits while it is open dropped.
#pragma once

#include "panel/MenuPanelController.h"
#include "platform/Workspace.h"
#include "shell/FeatureServices.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace quillmore {

class CheckingFeature;
class MeetingsFeature;
class SubtitlesFeature;
class Updater;

class PanelFeature : public QObject {
    Q_OBJECT

public:
    // What the panel asks of the shell when it opens: a pause that has ended ends, and the
    // number of practice items due is shown on the badge.
    struct Shell {
        std::function<void()> endExpiredPause;
        std::function<void(qint64)> showDue;
    };

    PanelFeature(FeatureServices services, Updater& updater, CheckingFeature& checking, MeetingsFeature& meetings,
                 SubtitlesFeature& subtitles, Shell shell, QObject* parent = nullptr);
    ~PanelFeature() override;

    // Made on first use.
    MenuPanelController& controller();
    // The tray icon's click opens or closes the panel.
    void toggle();
    // Opens the panel, or leaves it open (a later launch of the app asks for it).
    void show();
    // Closes the panel when it is open, for a window opened from it.
    void hide();
    void refresh();
    // The meeting block's microphones, once the recorder is set up, on a panel made before.
    void showMicrophones();
    // Asks the engine for its model status, again every 2 seconds while the model loads.
    void pollStatus();
    // The engine's model status as last reported ("starting" until then).
    const QString& llmStatus() const { return llmStatus_; }

private:
    // The running application with this identity; none for an empty one.
    std::optional<RunningApplication> runningApplication(const QString& identifier) const;
    // The open panel drops the section of an application that has quit.
    void dropQuitApplication();

    FeatureServices services_;
    Updater& updater_;
    CheckingFeature& checking_;
    MeetingsFeature& meetings_;
    SubtitlesFeature& subtitles_;
    Shell shell_;
    std::unique_ptr<MenuPanelController> panel_;
    QString llmStatus_ = "starting";
};

}  // namespace quillmore
