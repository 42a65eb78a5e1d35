// What each pane of the settings window shows, top to bottom: the sections of this window and
// of the other parts of the app, each made with the shared object it works on, and the few rows
// that belong to the pane itself (practice length, the setup checklist, AI diagnostics).
#pragma once

#include "preferences/SettingsPane.h"

#include <functional>
#include <memory>

class QWidget;

namespace quillmore {

class Beep;
class FileReveal;
class HotkeyStore;
class LaunchAtLogin;
class Microphones;
class ModelDownload;
class ModelState;
class NetworkLog;
class NotificationAccess;
class Settings;
class SettingsModel;
class Speaker;
class Updater;
class Workspace;

// The app's shared objects the sections are made with.
struct SettingsServices {
    Settings& settings;
    Workspace& workspace;
    HotkeyStore& hotkeys;
    NotificationAccess& notificationAccess;
    LaunchAtLogin& launchAtLogin;
    Updater& updater;
    FileReveal& fileReveal;
    Beep& beep;
    // Makes the read-aloud section's sample speaker.
    std::function<std::unique_ptr<Speaker>()> sampleSpeaker;
    // What the checking pane says of the AI checks while the model is not ready.
    ModelState& model;
    // None: the AI model pane has no section (the app always has one).
    ModelDownload* modelDownload = nullptr;
    // None: the meeting reports section has no microphone picker (the app always has one).
    Microphones* microphones = nullptr;
    // The request log the privacy pane sums up, and what opens the "Network activity" window;
    // without a log the pane has no such section.
    NetworkLog* networkLog = nullptr;
    std::function<void()> showNetworkActivity;
};

namespace SettingsPaneContent {

// A new form for `pane`; its sections follow `model` while they live.
QWidget* make(SettingsPane pane, SettingsModel& model, const SettingsServices& services);

}  // namespace SettingsPaneContent
}  // namespace quillmore
