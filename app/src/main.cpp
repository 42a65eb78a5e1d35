// The app's entry: a tray application without a window of its own at rest. It ignores broken
// pipes, makes the platform services and the one application delegate, runs the launch sequence
// once the event loop runs, and the quit sequence when the app quits (also on SIGTERM and SIGINT,
// as at the end of a desktop session or Ctrl-C in a terminal).
#include "base/AppInfo.h"
#include "base/AppVersion.h"
#include "preferences/KnownApps.h"
#include "base/Log.h"
#include "preferences/Settings.h"
#include "preferences/SettingsAppearance.h"
#include "preferences/Theme.h"
#include "ui/VerticalScroll.h"
#include "ui/WindowShape.h"
#include "network/NetworkLog.h"
#include "platform/linux/AtspiAccessibility.h"
#include "platform/linux/DBusAppInstance.h"
#include "platform/linux/DesktopAccessibilitySettings.h"
#include "platform/linux/DBusFileReveal.h"
#include "platform/linux/ProcConnectionSampler.h"
#include "platform/linux/DBusMeetingCommands.h"
#include "platform/linux/DBusNotifications.h"
#include "platform/linux/DBusSessionEvents.h"
#include "platform/linux/Cld2Recognizer.h"
#include "platform/linux/EspeakSynthesizer.h"
#include "platform/linux/PortalAppearance.h"
#include "platform/linux/PulseAudioCapture.h"
#include "platform/linux/PulseAudioDevices.h"
#include "meetings/MeetingStore.h"
#include "meetings/SpeechModels.h"
#include "platform/linux/PocketSphinxTranscriber.h"
#include "platform/linux/diarizer/MfccDiarizer.h"
#include "platform/linux/QtWindowOps.h"
#include "platform/linux/SinkAudioPlayer.h"
#include "platform/linux/SndfileAudioFiles.h"
#include "platform/linux/QtPasteboard.h"
#include "platform/linux/SystemBeep.h"
#include "platform/linux/SystemTime.h"
#include "platform/linux/SystemTimeChanges.h"
#include "platform/linux/TrayStatusItem.h"
#include "platform/linux/X11Session.h"
#include "platform/linux/X11Workspace.h"
#include "platform/linux/XcbCompositing.h"
#include "platform/linux/XcbGlobalHotkeys.h"
#include "platform/linux/XInputMonitor.h"
#include "platform/linux/XTestKeys.h"
#include "platform/linux/XdgAutostart.h"
#include "settings/ModelDownload.h"
#include "shell/AppDelegate.h"
#include "updates/ArchiveInstaller.h"
#include "updates/UpdateSignature.h"
#include "updates/UpdateWindow.h"

#include <QApplication>
#include <QDir>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <csignal>
#include <cstdio>

#include <sys/socket.h>
#include <unistd.h>

namespace {

int quitSignalPipe[2] = {-1, -1};

void onQuitSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(quitSignalPipe[0], &byte, 1);
}

// Turns SIGTERM and SIGINT into an orderly quit on the main thread.
void quitOnSignals(QApplication& app) {
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, quitSignalPipe) != 0) return;
    auto* notifier = new QSocketNotifier(quitSignalPipe[1], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [notifier] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = read(quitSignalPipe[1], &byte, 1);
        notifier->setEnabled(false);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    std::signal(SIGPIPE, SIG_IGN);
    using namespace quillmore;

    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        if (const auto problem = x11DisplayProblem()) {
            std::fprintf(stderr, "%s\n", qPrintable(*problem));
            return 1;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName("Quillmore");
    QApplication::setDesktopFileName(appIdentifier);
    QApplication::setQuitOnLastWindowClosed(false);

    // A second copy hands over to the first and ends before it reads or writes anything.
    DBusAppInstance instance;
    if (instance.claim() == AppInstance::Claim::runningElsewhere) {
        if (instance.showRunning()) {
            std::fprintf(stderr, "Quillmore is already running; its menu panel is shown.\n");
            return 0;
        }
        std::fprintf(stderr, "Quillmore is already running but does not answer.\n");
        return 1;
    }
    quitOnSignals(app);

    SystemClock clock;
    TimerScheduler scheduler;
    // The engine loads the installed model that the catalog and the user's choice select.
    ModelDownload& modelDownload = ModelDownload::shared(clock);
    Settings::setInstalledModelLookup([&modelDownload] { return modelDownload.installedPath(); });
    SettingsAppearance ownAppearance(Settings::shared());
    PortalAppearance appearance(ownAppearance);
    Theme::setAppearance(&appearance);
    Theme::useRoundedFontForStandardControls();
    installScrollAreaAccessibility();
    XcbCompositing compositing;
    WindowShape::setCompositing(&compositing);
    TrayStatusItem tray;
    DBusNotifications notifications;
    XdgAutostart loginItem(XdgAutostart::autostartFolder(QProcessEnvironment::systemEnvironment()),
                           QCoreApplication::applicationFilePath());
    DBusSessionEvents sessionEvents;
    XInputMonitor input;
    SystemTimeChanges timeChanges;
    DBusMeetingCommands meetingCommands;
    X11Workspace workspace(DesktopEntries(DesktopEntries::applicationFolders(QProcessEnvironment::systemEnvironment())));
    AtspiAccessibility accessibility;
    DesktopAccessibilitySettings accessibilitySettings;
    QtWindowOps windowOps;
    QtPasteboard pasteboard;
    XTestKeys keys;
    SystemBeep beep;
    DBusFileReveal fileReveal;
    ProcConnectionSampler connectionSampler;
    XcbGlobalHotkeys globalHotkeys;
    Cld2Recognizer languageRecognizer;
    PulseAudioDevices audioDevices;
    PulseAudioCapture audioCapture;
    SndfileAudioFiles audioFiles;
    PocketSphinxTranscription liveTranscription(MeetingStore::speechFolder());
    SinkAudioPlayer audioPlayer;
    MeetingTranscriber meetingTranscriber(audioFiles, speechModels(MeetingStore::speechFolder()),
                                          MeetingStore::speechFolder());

    // The updater's framework exists only when the build names an update feed.
    QString relaunch;  // the new version to start once this one has quit
    std::unique_ptr<UpdateWindow> updateWindow;
    std::unique_ptr<ArchiveInstaller> installer;
    std::unique_ptr<FeedUpdater> updates;
    if (Updater::isConfigured(AppInfo::info())) {
        updateWindow = std::make_unique<UpdateWindow>();
        installer = std::make_unique<ArchiveInstaller>(QCoreApplication::applicationDirPath());
        FeedUpdater::Options options{
            QUrl(AppInfo::text(AppInfo::info(), AppInfo::updateFeedKey).value_or(QString())),
            UpdateSignature::publicKey(AppInfo::text(AppInfo::info(), AppInfo::updatePublicKeyKey).value_or(QString()))
                .value_or(QByteArray()),
            AppVersion::build(), QDir(Settings::supportDir()).filePath("updates"), AppVersion::shortVersion()};
        updates = std::make_unique<FeedUpdater>(
            options, Settings::shared(), clock, scheduler, *updateWindow, *installer,
            [&relaunch](const QString& executable) {
                relaunch = executable;
                QCoreApplication::quit();
            },
            [] { return QGuiApplication::applicationState() == Qt::ApplicationActive; });
    }

    // Kept for the whole run and never destroyed: once the event loop has ended, nothing of it runs.
    static AppDelegate* delegate = new AppDelegate(
        {Settings::shared(), clock, scheduler, tray, notifications, loginItem, sessionEvents, updates.get(), input,
         timeChanges, meetingCommands, workspace, accessibility, pasteboard, keys, beep, fileReveal,
         [] { return std::make_unique<EspeakSynthesizer>(); }, languageRecognizer, &globalHotkeys,
         &modelDownload, &NetworkLog::shared(), &audioDevices, &audioCapture, &audioFiles,
         &connectionSampler, &liveTranscription, &windowOps, &accessibilitySettings,
         [] { return std::make_unique<MfccDiarizer>(); },
         [&meetingTranscriber](const QString& folder, MeetingTranscriber::Progress progress,
                               std::function<void(MeetingTranscriber::Result)> done) {
             meetingTranscriber.transcribe(folder, std::move(progress), std::move(done));
         },
         &audioPlayer});
    instance.onShowPanel = [] { delegate->menuPanel().show(); };
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { delegate->applicationWillTerminate(); });
    QTimer::singleShot(0, [] { delegate->applicationDidFinishLaunching(); });

    const int code = QApplication::exec();
    if (!relaunch.isEmpty()) {
        Log::info("update: starting " + relaunch);
        QProcess::startDetached(relaunch, {});
    }
    Log::flush();
    return code;
}
