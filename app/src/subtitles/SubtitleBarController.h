// The floating panel the captions appear in: transparent, frameless, above other windows and on
// every desktop, moved by dragging the bar. It stands where the user last left it, goes back to
// its default place on request, and opens the settings panel right above the captions, moving
// the bar out of the way and back. Its input region is the drawn bar, so clicks on its
// transparent parts reach the window below. Geometry is y-up screen points. Main thread only.
#pragma once

#include "platform/InputMonitor.h"
#include "subtitles/SubtitleBarPlacement.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace quillmore {

class SubtitleBarView;
class SubtitleSettings;
class SubtitleSettingsView;
class SubtitlesModel;

class SubtitleBarController {
public:
    SubtitleBarController(SubtitlesModel& model, SubtitleSettings& settings, InputMonitor& input,
                          std::function<QList<SubtitleBarPlacement::Screen>()> screens, bool offersSpeakerLabels);
    ~SubtitleBarController();

    // Made on first use.
    QWidget& panel();
    SubtitleBarView& view();
    // To the stored place, or the default one on the screen under the mouse.
    void place(QPointF mouse);
    void place();
    void resetPosition();
    void openSettings();
    void closeSettings();
    bool isSettingsOpen() const { return settingsPanel_ != nullptr; }
    // Shows the panel above other windows without activating the app; hides it.
    void show();
    void hide();
    bool isVisible() const;

    // The panel's origin (bottom-left corner), y-up.
    QPointF origin() const;
    void moveTo(QPointF origin);
    qreal barShift() const { return barShift_; }
    QWidget* settingsPanel() const { return settingsPanel_.get(); }
    SubtitleSettingsView* settingsView() const { return settingsView_; }

    std::function<QPointF()> mouse;

private:
    // The height of the main screen, which turns y-up into the desktop's y-down.
    qreal flipHeight() const;
    QRectF frameUp(const QWidget& window) const;
    void moveWindow(QWidget& window, QPointF originUp);
    void moved();

    SubtitlesModel& model_;
    SubtitleSettings& settings_;
    InputMonitor& input_;
    std::function<QList<SubtitleBarPlacement::Screen>()> screens_;
    bool offersSpeakerLabels_;
    std::unique_ptr<QWidget> panel_;
    SubtitleBarView* view_ = nullptr;
    std::unique_ptr<QWidget> settingsPanel_;
    SubtitleSettingsView* settingsView_ = nullptr;
    std::optional<InputMonitor::Token> clickMonitor_;
    qreal barShift_ = 0;
};

}  // namespace quillmore
