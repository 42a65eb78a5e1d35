// The platform services the shell is made with: the real ones in the app, fakes in tests.
#pragma once

#include "meetings/reports/MeetingReportModel.h"
#include "platform/Diarizer.h"
#include "platform/SpeechSynthesizer.h"

#include <functional>
#include <memory>

namespace quillmore {

class Accessibility;
class AccessibilitySettings;
class AudioCapture;
class AudioPlayer;
class AudioDevices;
class AudioFiles;
class Beep;
class Clock;
class ConnectionSampler;
class FileReveal;
class GlobalHotkeys;
class InputMonitor;
class LanguageRecognizer;
class LiveTranscription;
class LoginItemService;
class MeetingCommands;
class NetworkLog;
class ModelDownload;
class Notifications;
class Pasteboard;
class Scheduler;
class SessionEvents;
class Settings;
class StatusItem;
class SyntheticKeys;
class TimeChanges;
class UpdateFramework;
class WindowOps;
class Workspace;

struct ShellServices {
    Settings& settings;
    Clock& clock;
    Scheduler& scheduler;
    StatusItem& statusItem;
    Notifications& notifications;
    LoginItemService& loginItem;
    SessionEvents& sessionEvents;
    UpdateFramework* updateFramework;  // none when the build names no update feed
    InputMonitor& input;
    TimeChanges& timeChanges;
    MeetingCommands& meetingCommands;
    Workspace& workspace;
    Accessibility& accessibility;
    Pasteboard& pasteboard;
    SyntheticKeys& keys;
    Beep& beep;
    FileReveal& fileReveal;
    // Makes a speech synthesizer for read-aloud, when it is first needed.
    std::function<std::unique_ptr<SpeechSynthesizer>()> speechSynthesizer;
    LanguageRecognizer& languageRecognizer;
    // The desktop's global shortcuts; none: the shortcuts are not grabbed.
    GlobalHotkeys* globalHotkeys = nullptr;
    // The language model's download; none: no model is downloaded and the panel shows no card.
    ModelDownload* modelDownload = nullptr;
    // Where the app's network requests are recorded; none: they are not.
    NetworkLog* networkLog = nullptr;
    // The sound server's devices, recording and sound files; without all three there is no
    // meeting recorder.
    AudioDevices* audioDevices = nullptr;
    AudioCapture* audioCapture = nullptr;
    AudioFiles* audioFiles = nullptr;
    // Reads the app's open connections for the "Network activity" window; with the log, the
    // privacy pane opens that window.
    ConnectionSampler* connectionSampler = nullptr;
    // Live speech recognition; none: no live subtitles.
    LiveTranscription* liveTranscription = nullptr;
    // The setup window's window operations and the desktop's accessibility settings; without
    // both there is no first-run setup.
    WindowOps* windows = nullptr;
    AccessibilitySettings* accessibilitySettings = nullptr;
    // Separates the voices of live subtitles; none: captions get no speaker labels.
    std::function<std::unique_ptr<Diarizer>()> diarizer;
    // Turns a finished meeting's recordings into its transcript; none: a report fails at once, as
    // without a speech model.
    MeetingReportModel::Transcribe transcribeMeeting;
    // Plays a transcript line back from its recording; none: no line plays.
    AudioPlayer* audioPlayer = nullptr;
};

}  // namespace quillmore
