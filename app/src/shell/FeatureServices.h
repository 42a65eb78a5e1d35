// What the shell gives each feature it installs, filled once: the platform's services, the
// shell's long-lived parts, and those it makes on first use as functions.
#pragma once

#include "preferences/SettingsPane.h"
#include "shell/ShellServices.h"

#include <functional>

namespace quillmore {

class Coordinator;
class EngineClient;
class HotkeyStore;
class LanguageGate;
class MenuPanelModel;
class ModelState;
class NotificationAccess;
class OpenCard;
class TrayIcon;

struct FeatureServices {
    ShellServices& platform;
    EngineClient& engine;
    ModelState& modelState;
    MenuPanelModel& panelModel;
    TrayIcon& trayIcon;
    LanguageGate& languageGate;
    OpenCard& openCard;
    NotificationAccess& notificationAccess;
    std::function<Coordinator&()> coordinator;
    std::function<HotkeyStore&()> hotkeyStore;
    // Closes the menu panel, when it is open, for a window opened from it.
    std::function<void()> hidePanel;
    // Shows the settings window at that pane.
    std::function<void(SettingsPane)> showSettings;
};

}  // namespace quillmore
