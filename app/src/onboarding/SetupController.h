// Owns the first-run setup window: decides at launch whether and how the setup runs, places the
// window on the screen under the pointer, floats it above other windows after the
// Accessibility step, moves on when the accessibility service comes on, and opens the menu
// panel once at the end of a first run. One for the life of the app; main thread only.
#pragma once

#include "onboarding/SetupModel.h"
#include "onboarding/SetupView.h"
#include "platform/WindowOps.h"
#include "ui/Motion.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>

namespace quillmore {

class Accessibility;
class AccessibilitySettings;
class Settings;

struct SetupControllerServices {
    Settings& settings;
    Accessibility& accessibility;
    AccessibilitySettings& accessibilitySettings;
    WindowOps& windows;
    Scheduler& scheduler;
    HotkeyStore& hotkeys;
    LaunchAtLogin& login;
    ModelState& model;
    ModelDownload* download = nullptr;
    QStringList preferredLanguages;
};

class SetupController : public QObject {
    Q_OBJECT

public:
    static constexpr int kMoveOnMs = 1400;
    explicit SetupController(SetupControllerServices services, QObject* parent = nullptr);
    ~SetupController() override;

    // At start-up, with whether the accessibility service is on.
    void launch(bool trusted);
    // The accessibility service has come on.
    void granted();
    // Opens the setup at its Accessibility step.
    void showAccess();
    // Shows the whole setup again.
    void restart();
    // Shows the window where the setup stands, on the screen under the pointer.
    void present();

    // Opens the menu panel; set by the owner.
    std::function<void()> onShowMenu = [] {};

    SetupModel& model() { return model_; }
    bool isFirstRun() const { return firstRun_; }
    // None until the first present().
    StickerWindow* window() const { return window_.get(); }
    SetupView* view() const { return view_; }

    // Whether the window floats on `step`: the Accessibility step is in the run and behind it.
    static bool floats(const QList<SetupModel::Step>& steps, SetupModel::Step step);
    // Where a window with `frame` goes on the screen under `pointer`: centred across that
    // screen's available area and raised by a tenth of its height; none when it stays (shown
    // and on that area already, or no screen).
    static std::optional<QPoint> placement(const QList<ScreenArea>& screens, QPoint pointer, QRect frame, bool visible);

private:
    void requestAccess();
    bool finish();
    void closed();
    void updateLevel(SetupModel::Step step);
    void moveToPointerScreen();

    SetupControllerServices services_;
    SetupModel model_;
    std::unique_ptr<StickerWindow> window_;
    SetupView* view_ = nullptr;
    bool firstRun_ = false;
};

}  // namespace quillmore
