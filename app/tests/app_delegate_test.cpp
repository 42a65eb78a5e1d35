// The application delegate with fake platform services and a manual clock: the launch and quit
// sequences, pausing with and without an end (the icon's paused symbol and busy animation with
// it), the due badge beside a recording and the one card beside text at a time.
#include "cards/CorrectionPanelController.h"
#include "base/AppVersion.h"
#include "base/Log.h"
#include "preferences/Settings.h"
#include "preferences/Theme.h"
#include "network/NetworkLog.h"
#include "platform/fake/FakeAccessibility.h"
#include "platform/fake/FakeFileReveal.h"
#include "platform/fake/FakeKeys.h"
#include "platform/fake/FakeLanguageRecognizer.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/FakeAppearance.h"
#include "platform/fake/FakeInputMonitor.h"
#include "platform/fake/FakeLoginItem.h"
#include "platform/fake/FakeMeetingCommands.h"
#include "platform/fake/FakeNotifications.h"
#include "platform/fake/FakeSessionEvents.h"
#include "platform/fake/FakeStatusItem.h"
#include "platform/fake/FakeTimeChanges.h"
#include "platform/fake/FakeUpdateFramework.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/fake/FakeSpeechSynthesizer.h"
#include "platform/fake/ManualTime.h"
#include "settings/ModelDownload.h"
#include "shell/AppDelegate.h"
#include "support/EngineHarness.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

using namespace quillmore;
using quillmore::testing::readLines;

namespace {

class Shell : public ::testing::Test {
protected:
    void SetUp() override {
        qputenv("QUILLMORE_ENGINE", FAKE_ENGINE_PATH);
        qputenv("FAKE_ENGINE_LAUNCHES", files.filePath("launches").toUtf8());
        qputenv("FAKE_ENGINE_REQUESTS", files.filePath("requests").toUtf8());
        // A settings file in a fresh folder keeps a pause or a login item flag of one test out of
        // the next.
        settings = std::make_unique<Settings>(files.filePath("settings.json"));
        Theme::setAppearance(&appearance);
    }

    void TearDown() override {
        // The engine is stopped while its delegate still exists. The check covers a test that
        // ended before making one.
        if (delegate) delegate->engine().stop();
        delegate.reset();
        // Theme was given the address of a fixture member, so it has to let go before the fixture
        // is destroyed.
        Theme::setAppearance(nullptr);
        // The environment belongs to the whole process and would otherwise reach later tests.
        for (const char* name : {"QUILLMORE_ENGINE", "FAKE_ENGINE_LAUNCHES", "FAKE_ENGINE_REQUESTS"}) qunsetenv(name);
    }

    AppDelegate& make() {
        // The new delegate is built before the assignment destroys an earlier one, so a test that
        // launches twice stops the first engine itself. The one manual clock fills two of the
        // services, which therefore move together.
        delegate = std::make_unique<AppDelegate>(
            ShellServices{*settings, time, time, tray, notifications, loginItem, session, framework, input, timeChanges, meetings, workspace, accessibility, pasteboard, keys, beep, reveal,
                          [] { return std::make_unique<FakeSpeechSynthesizer>(); }, recognizer});
        return *delegate;
    }

    AppDelegate& launch() {
        make().applicationDidFinishLaunching();
        return *delegate;
    }

    QDateTime now() const { return time.now(); }
    // Valid only after launch: before it the status button is null.
    QString shownDescription() const { return delegate->trayIcon().statusButton()->image()->description(); }
    static QStringList logLines() {
        // Flushed first so that lines logged a moment ago are in the file. The log lies outside
        // the test's folder and keeps the lines of earlier tests, so callers note the count
        // beforehand and look only at what follows.
        Log::flush();
        return readLines(QDir(Log::directory()).filePath("app.log"));
    }
    // The stand-in engine notes its start once it runs.
    bool engineLaunchedOnce() const {
        // The result of the wait is not needed: after a timeout the file still has no line and the
        // comparison with 1 fails.
        quillmore::testing::waitUntil([&] { return !readLines(files.filePath("launches")).isEmpty(); });
        return readLines(files.filePath("launches")).size() == 1;
    }
    // Reads one JSON object per line, in the order the engine received them. A line that does not
    // parse counts as an empty command and so still shows up in a comparison.
    QStringList commandsSent() const {
        QStringList commands;
        for (const QString& line : readLines(files.filePath("requests")))
            commands << QJsonDocument::fromJson(line.toUtf8()).object().value("cmd").toString();
        return commands;
    }

    // Declared first and so destroyed last, after everything that has a path in it.
    QTemporaryDir files;
    ManualTime time;
    FakeAppearance appearance;
    FakeStatusItem tray;
    FakeNotifications notifications;
    FakeLoginItem loginItem;
    FakeSessionEvents session;
    FakeTimeChanges timeChanges;
    FakeMeetingCommands meetings;
    FakeWorkspace workspace;
    FakeAccessibility accessibility;
    FakePasteboard pasteboard;
    FakeKeys keys;
    FakeBeep beep;
    FakeFileReveal reveal;
    FakeLanguageRecognizer recognizer;
    // Null stands for a build without an updater. make() reads the pointer, so a test sets it
    // before launching.
    UpdateFramework* framework = nullptr;
    FakeInputMonitor input;
    std::unique_ptr<Settings> settings;
    // Declared after the settings and the fakes, so that it is destroyed before them.
    std::unique_ptr<AppDelegate> delegate;
};

constexpr qint64 kMinuteMs = 60'000;

}  // namespace

TEST_F(Shell, ConstructionStartsNothing) {
    // Stops short of applicationDidFinishLaunching, so whatever shows up below would come from the
    // constructor alone.
    make();
    EXPECT_EQ(delegate->trayIcon().statusButton(), nullptr);
    EXPECT_FALSE(QFile::exists(files.filePath("launches")));
    EXPECT_EQ(loginItem.registers, 0);
    EXPECT_EQ(tray.shows, 0);
}

TEST_F(Shell, LaunchLogsShowsTheMarkStartsTheEngineAndSwitchesTheLoginItemOn) {
    // Taken before the launch so that lines.first() below is the launch line and not one from an
    // earlier test.
    const qsizetype before = logLines().size();
    launch();
    const QStringList lines = logLines().mid(before);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.first().endsWith(" Quillmore " + AppVersion::full() + " launched (" +
                                       QCoreApplication::applicationFilePath() + ")"))
        << lines.first().toStdString();
    EXPECT_EQ(tray.toolTip, "Quillmore");
    EXPECT_EQ(delegate->trayIcon().statusButton()->image(), TrayIcon::idleIcon());
    EXPECT_FALSE(delegate->isPauseTimerSet());
    EXPECT_TRUE(engineLaunchedOnce()) << "the engine is started once";
    EXPECT_EQ(loginItem.registers, 1);
    EXPECT_TRUE(settings->launchAtLoginDefaulted());
    EXPECT_FALSE(lines.join('\n').contains("no system tray"));
}

TEST_F(Shell, TheUpdaterStartsOnlyWhenTheBuildNamesAFeed) {
    launch();
    EXPECT_FALSE(delegate->updater().isConfigured());
    EXPECT_FALSE(delegate->updater().canCheck());
    // The second launch replaces this delegate, so its engine is stopped while it can still be
    // reached.
    delegate->engine().stop();

    FakeUpdateFramework updates;
    framework = &updates;
    launch();
    EXPECT_TRUE(updates.started);
    // Waited for, as the updater may become ready only after the launch has returned.
    EXPECT_TRUE(quillmore::testing::waitUntil([&] { return delegate->updater().canCheck(); }));
}

TEST_F(Shell, WithoutATrayTheAppStillStarts) {
    // Set before launching, because the launch decides whether to log the missing tray.
    tray.trayAvailable = false;
    const qsizetype before = logLines().size();
    launch();
    EXPECT_TRUE(logLines().mid(before).join('\n').contains("no system tray is running; the icon appears when one starts"));
    EXPECT_TRUE(engineLaunchedOnce());
    EXPECT_EQ(tray.toolTip, "Quillmore") << "the icon is ready for a tray that starts later";
}

TEST_F(Shell, QuitRunsTheStepsBeforeTheEngineStopsThenStopsIt) {
    launch();
    QStringList order;
    delegate->addQuitStepBeforeEngineStops([&] { order << "card"; });
    delegate->addQuitStepBeforeEngineStops([&] {
        order << "feedback";
        delegate->engine().send("feedback", {{"feedback", QJsonObject{}}}, [](const QJsonObject&) {});
    });
    // The expected commands begin with the two that follow the ready line, so quitting waits until
    // the engine has got that far.
    ASSERT_TRUE(quillmore::testing::waitUntil([&] { return delegate->engine().isReady(); }));
    // Runs the steps in the order they were added. The requests file is read as soon as this
    // returns, so the shutdown command must have reached the engine by then.
    delegate->applicationWillTerminate();
    EXPECT_EQ(order, (QStringList{"card", "feedback"}));
    // The ready line has the model status and the due count asked for first.
    EXPECT_EQ(commandsSent(), (QStringList{"status", "status", "feedback", "shutdown"})) << "pending feedback reaches the engine first";
}

TEST_F(Shell, QuitBeforeLaunchCompletes) {
    make();
    bool ran = false;
    delegate->addQuitStepBeforeEngineStops([&] { ran = true; });
    // With no engine started the steps still run, and quitting must not start an engine just to
    // stop it.
    delegate->applicationWillTerminate();
    EXPECT_TRUE(ran);
    EXPECT_FALSE(QFile::exists(files.filePath("launches")));
}

TEST_F(Shell, LaunchResumesAPauseThatEndedMeanwhileAndKeepsOneStillRunning) {
    // An end equal to now counts as reached: offset 0 resumes like -60,000 ms does, and only
    // +60,000 ms stays paused with a timer.
    const struct {
        qint64 endFromNowMs;
        bool paused;
        bool timer;
    } cases[] = {
        {-kMinuteMs, false, false},  // ended while the app was not running
        {0, false, false},         // ends right now
        {kMinuteMs, true, true},
    };
    for (const auto& c : cases) {
        // Both values are written before the launch, as an earlier run would have left them in the
        // settings.
        settings->setPausedUntil(now().addMSecs(c.endFromNowMs));
        settings->setPaused(true);
        launch();
        EXPECT_EQ(settings->paused(), c.paused) << c.endFromNowMs;
        EXPECT_EQ(delegate->isPauseTimerSet(), c.timer) << c.endFromNowMs;
        EXPECT_EQ(delegate->trayIcon().statusButton()->image(), c.paused ? TrayIcon::pausedIcon() : TrayIcon::idleIcon());
        if (!c.paused) {
            EXPECT_FALSE(settings->pausedUntil()) << "resuming clears the end";
        }
        // The rows share one settings object and one requests folder, so each row stops its engine
        // and clears its pause before the next.
        delegate->engine().stop();
        settings->setPaused(false);
    }
}

TEST_F(Shell, APauseWithAnEndResumesAtThatTime) {
    launch();
    delegate->pause(now().addMSecs(kMinuteMs));
    EXPECT_TRUE(settings->paused());
    EXPECT_EQ(tray.toolTip, "Quillmore (paused)");
    EXPECT_TRUE(delegate->isPauseTimerSet());
    // Goes to 59,999 ms, one short of the end, and then takes the last millisecond, so a pause
    // that ends early or late is noticed.
    time.advance(kMinuteMs - 1);
    EXPECT_TRUE(settings->paused());
    time.advance(1);
    EXPECT_FALSE(settings->paused());
    EXPECT_FALSE(settings->pausedUntil());
    EXPECT_FALSE(delegate->isPauseTimerSet());
    EXPECT_EQ(tray.toolTip, "Quillmore");
}

TEST_F(Shell, ALongPauseEndsOnTimeThroughItsHourlyChecks) {
    launch();
    // 10,830 seconds: after three full hours 30 seconds remain, and the pause has to end with
    // them, not at the next full hour.
    const QDateTime end = now().addSecs(3 * 3600 + 30);
    delegate->pause(end);
    time.advance(3 * 3600'000);
    EXPECT_TRUE(settings->paused());
    time.advance(30'000);
    EXPECT_FALSE(settings->paused());
}

TEST_F(Shell, AnOpenEndedPauseLastsUntilResumed) {
    launch();
    delegate->pause(std::nullopt);
    EXPECT_FALSE(delegate->isPauseTimerSet());
    // Two days pass without effect, since a pause without an end sets no timer that could resume
    // it.
    time.advance(48 * 3600'000);
    EXPECT_TRUE(settings->paused());
    EXPECT_EQ(delegate->trayIcon().statusButton()->image(), TrayIcon::pausedIcon());
    delegate->resume();
    EXPECT_FALSE(settings->paused());
    EXPECT_EQ(delegate->trayIcon().statusButton()->image(), TrayIcon::idleIcon());
}

TEST_F(Shell, ResumingEarlyCancelsThePauseTimer) {
    launch();
    delegate->pause(now().addMSecs(kMinuteMs));
    delegate->resume();
    delegate->pause(std::nullopt);
    // 120 seconds, well past the 60 at which the cancelled timer would have fired.
    time.advance(2 * kMinuteMs);
    EXPECT_TRUE(settings->paused()) << "the first pause's timer must not end the second pause";
}

TEST_F(Shell, APauseThatEndedDuringSleepEndsAtWake) {
    launch();
    delegate->pause(now().addMSecs(10 * kMinuteMs));
    // Asleep, the timers stood still while the wall clock passed the end.
    settings->setPausedUntil(now().addMSecs(-1));
    // Changing the stored end does not resume by itself, and the clock has not moved, so the timer
    // is still ten minutes away. Only the wake can end this pause, by comparing the stored end
    // with the time.
    EXPECT_TRUE(settings->paused());
    session.wake();
    EXPECT_FALSE(settings->paused());
    EXPECT_EQ(delegate->trayIcon().statusButton()->image(), TrayIcon::idleIcon());
}

TEST_F(Shell, PausingWhileBusyKeepsTheAnimationUntilItEnds) {
    launch();
    delegate->trayIcon().setBusy(true);
    delegate->pause(std::nullopt);
    // The pause is already in force, but the busy frames keep the icon until the work ends.
    EXPECT_EQ(shownDescription(), "Quillmore is checking");
    // One interval moves the animation from frame 0 to frame 1, which shows that pausing did not
    // stop it.
    time.advance(TrayIcon::busyFrameInterval.count());
    EXPECT_EQ(delegate->trayIcon().statusButton()->image(), AppMark::hopFrames()[1]);
    delegate->trayIcon().setBusy(false);
    // The icon must come from the current pause state, not from the idle icon shown before the
    // animation began.
    EXPECT_EQ(delegate->trayIcon().statusButton()->image(), TrayIcon::pausedIcon());
}

TEST_F(Shell, TheDueBadgeStepsAsideWhileAMeetingIsRecorded) {
    launch();
    delegate->reminders().showDue(2);
    ASSERT_TRUE(delegate->trayIcon().statusButton()->badgeVisible());
    delegate->trayIcon().setRecordingSince(now());
    EXPECT_FALSE(delegate->trayIcon().statusButton()->badgeVisible());
    // The tooltip belongs to the badge and goes with it.
    EXPECT_EQ(delegate->trayIcon().statusButton()->toolTip(), std::nullopt);
    delegate->trayIcon().setRecordingSince(std::nullopt);
    // The count of 2 is kept during the recording and returns without another showDue.
    EXPECT_TRUE(delegate->trayIcon().statusButton()->badgeVisible());
    EXPECT_EQ(delegate->trayIcon().statusButton()->toolTip(), QString("2 due for practice"));
}

// After a model is installed the engine is restarted only when the model file it would be
// started with now differs from the one it runs (none on one side counts as different).
TEST_F(Shell, AnInstalledModelRestartsTheEngineOnlyWhenItsFileChanged) {
    NetworkLog log(std::nullopt);
    ModelDownload download({*settings, log, time, files.path(), files.filePath("models"), 16,
                            [] { return Settings::modelPath(); }});
    // Built here and not by make(), because the download and the network log go in as further
    // services.
    delegate = std::make_unique<AppDelegate>(
        ShellServices{*settings, time, time, tray, notifications, loginItem, session, framework, input, timeChanges,
                      meetings, workspace, accessibility, pasteboard, keys, beep, reveal,
                      [] { return std::make_unique<FakeSpeechSynthesizer>(); }, recognizer, nullptr, &download, &log});
    const QString launches = files.filePath("launches");
    // Waits for an exact total, since the launches file only grows.
    const auto launched = [&](qsizetype count) {
        return quillmore::testing::waitUntil([&] { return readLines(launches).size() == count; }, 10000);
    };
    // Unset before the launch, which starts a download at once: without an address it fails with a
    // known message and nothing is fetched.
    qunsetenv("QUILLMORE_DOWNLOAD_BASE");
    delegate->applicationDidFinishLaunching();
    ASSERT_TRUE(launched(1));
    EXPECT_EQ(download.state(), ModelDownload::State::failure("No download address in this build"))
        << "with no model file the launch starts the download";
    // The launches are running totals: 1 from the start, 2 after the first model, still 2 for the
    // same file, 3 for another.
    const struct {
        const char* why;
        std::optional<QString> model;
        qsizetype launches;
    } steps[] = {
        {"no model before and after", std::nullopt, 1},
        {"a model where there was none", files.filePath("first.gguf"), 2},
        {"the same model", files.filePath("first.gguf"), 2},
        {"another model", files.filePath("second.gguf"), 3},
    };
    for (const auto& step : steps) {
        // The variable stays set for the following steps. Neither model file is created, so only
        // the path tells the models apart.
        if (step.model) qputenv("QUILLMORE_MODEL", step.model->toUtf8());
        ASSERT_TRUE(download.onInstalled) << "the launch sets it";
        // Called directly, this plays the end of an installation without a download.
        download.onInstalled();
        EXPECT_TRUE(launched(step.launches)) << step.why << ": " << readLines(launches).join(" | ").toStdString();
        // In a step without a restart the wait above succeeds at once, so pending events are
        // handled and the total is checked again to catch a restart that comes late.
        QCoreApplication::processEvents();
        EXPECT_EQ(readLines(launches).size(), step.launches) << step.why;
        if (step.model) {
            // The last line holds the arguments of the engine now running, also when this step
            // left it alone.
            EXPECT_TRUE(readLines(launches).last().contains("--model " + *step.model)) << step.why;
        }
    }
    // TearDown does not clear this variable.
    qunsetenv("QUILLMORE_MODEL");
}

// The cards beside text never lie over one another: whichever opens, the one open before closes,
// so none covers the other's text or catches a click meant for it.
TEST_F(Shell, EachCardBesideTextClosesTheOneOpenBefore) {
    // The number 700 also stands in the running application below and ties the two together.
    const AccessibleElement app = accessibility.addApplication(700, ":1.700");
    FakeField f;
    f.text = "A letter came.";
    f.selection = {2, 6};
    accessibility.focus(app, accessibility.addField(app, f));
    const RunningApplication writer{"org.example.Writer", "Writer", 700};
    workspace.running = {writer};
    launch();
    workspace.activate(writer);
    // The cards below are reached through checking, so nothing after this makes sense if it has
    // not started.
    ASSERT_TRUE(delegate->checking().isStarted());

    Issue issue;
    // Counted from 0, "letter" begins at 2 and its six letters end before 8, so the end is
    // exclusive.
    issue.start = 2;
    issue.end = 8;
    issue.original = "letter";
    issue.suggestions = {"later"};
    issue.kind = "spelling";
    // Each card is opened through its own controller, so the closing has to work between
    // controllers and not just within one.
    const struct {
        QString name;
        std::function<void()> open;
    } cards[] = {
        {"Quillmore issue card", [&] { delegate->checking().coordinator().hover().showCard(issue); }},
        // Not Latin letters: the panel says at once that the passage was not checked.
        {CorrectionPanelController::kTitle,
         [&] { delegate->checking().coordinator().selectionCheck().run("Письмо пришло сегодня утром.", {}); }},
        {"Explain card", [&] { delegate->cards().explainer().show("letter", "A letter came.", QRectF(100, 500, 40, 16)); }},
        {"Rewrite card", [&] { delegate->cards().rewriter().start(); }},
    };
    // Looks through the visible top-level windows and accepts a card by its title or its
    // accessible name.
    const auto shownCards = [&] {
        QStringList shown;
        for (const QWidget* window : QApplication::topLevelWidgets())
            for (const auto& card : cards)
                if (window->isVisible() && (window->windowTitle() == card.name || window->accessibleName() == card.name))
                    shown << card.name;
        return shown;
    };
    const auto opened = [&](const auto& card) {
        card.open();
        // Moves the clock by nothing, so only work that is already due can run.
        time.advance(0);
        // The one closed fades out.
        return quillmore::testing::waitUntil([&] { return shownCards() == QStringList{card.name}; });
    };
    // Order matters, so both directions are tried: 4 × 4 pairs less the 4 of a card with itself
    // make 12.
    for (const auto& before : cards)
        for (const auto& after : cards) {
            if (&before == &after) continue;
            SCOPED_TRACE((before.name + " then " + after.name).toStdString());
            // Opening the first card also has to close the one left by the pair before. Only on
            // moving to the last row is that the same card.
            ASSERT_TRUE(opened(before)) << shownCards().join(", ").toStdString();
            EXPECT_TRUE(opened(after)) << shownCards().join(", ").toStdString();
        }
}
