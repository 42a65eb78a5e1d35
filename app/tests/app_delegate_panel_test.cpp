// The delegate's side of the menu panel, against the scripted stand-in engine and fake platform
// services: the tray click opens and closes it, its model is filled from the engine before it
// opens, the model status is polled while the model loads, the pause actions, the reminders the
// launch starts with the due badge they keep, and the meeting recorder's starts and stops.
#include "cards/CorrectionPanelController.h"
#include "engine/NoModel.h"
#include "base/Log.h"
#include "preferences/Settings.h"
#include "preferences/Theme.h"
#include "meetings/MeetingStore.h"
#include "panel/MenuPanelView.h"
#include "panel/PanelBlocks.h"
#include "platform/fake/FakeAccessibility.h"
#include "platform/fake/FakeAccessibilitySettings.h"
#include "platform/fake/FakeFileReveal.h"
#include "platform/fake/FakeAudioCapture.h"
#include "platform/fake/FakeAudioDevices.h"
#include "platform/fake/FakeAudioFiles.h"
#include "platform/fake/FakeKeys.h"
#include "platform/fake/FakeLanguageRecognizer.h"
#include "platform/fake/FakeLiveTranscription.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/FakeAppearance.h"
#include "platform/fake/FakeGlobalHotkeys.h"
#include "platform/fake/FakeInputMonitor.h"
#include "platform/fake/FakeLoginItem.h"
#include "platform/fake/FakeMeetingCommands.h"
#include "platform/fake/FakeNotifications.h"
#include "platform/fake/FakeSessionEvents.h"
#include "platform/fake/FakeStatusItem.h"
#include "platform/fake/FakeTimeChanges.h"
#include "platform/fake/FakeWindowOps.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/fake/FakeSpeechSynthesizer.h"
#include "platform/fake/ManualTime.h"
#include "lessons/LessonWindowController.h"
#include "shell/AppDelegate.h"
#include "support/EngineHarness.h"
#include "support/LogReader.h"
#include "support/MeetingFolders.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace quillmore;
using quillmore::testing::LogReader;
using quillmore::testing::MeetingFolders;
using quillmore::testing::readLines;
using quillmore::testing::waitUntil;

namespace {

// Each test runs a delegate on fake services and a manual clock, but the engine is a separate
// process. Work driven by the clock happens inside time.advance(), while replies arrive in their
// own time and have to be awaited with waitUntil. An exact count read right after an action is
// therefore sound only for things that do not pass through the engine.
class ShellPanel : public ::testing::Test {
protected:
    // The focus tracker's poll and the pointer's, always due within half a second once checking runs.
    static constexpr int kCheckingTimers = 2;

    // The environment has to be set before a delegate is launched, since that is when the engine
    // is started. The requests and replies files lie in this fixture's temporary folder, so tests
    // do not see each other's traffic.
    void SetUp() override {
        qputenv("QUILLMORE_ENGINE", FAKE_ENGINE_PATH);
        qputenv("FAKE_ENGINE_REQUESTS", files.filePath("requests").toUtf8());
        qputenv("FAKE_ENGINE_REPLIES", files.filePath("replies.json").toUtf8());
        settings = std::make_unique<Settings>(files.filePath("settings.json"));
        // Reduced motion is the default here, and the test that needs to catch the panel in
        // mid-fade turns it off again. The theme holds a pointer to this member, which TearDown
        // has to clear.
        appearance.reduce = true;
        Theme::setAppearance(&appearance);
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // The icon is placed near the upper right corner of the real primary screen, as the panel
        // is a real window positioned from this rectangle. Tests for a tray that gives no position
        // reset it before launching.
        tray.rect = QRect(screen.right() - 100, screen.top() + 2, 22, 22);
    }
    // The engine is stopped while the delegate still exists, and the delegate goes before the
    // fakes it refers to. The theme and the environment outlive the fixture, so both are put back;
    // otherwise the next test would meet a dangling pointer or old paths.
    void TearDown() override {
        if (delegate) delegate->engine().stop();
        delegate.reset();
        Theme::setAppearance(nullptr);
        for (const char* name : {"QUILLMORE_ENGINE", "FAKE_ENGINE_REQUESTS", "FAKE_ENGINE_REPLIES"}) qunsetenv(name);
    }

    // Each call replaces the whole script, so a command missing from the new text loses its
    // earlier reply. Tests rewrite it in mid-run and the running engine answers from the new one.
    // A failed ASSERT here leaves only this function, not the test that called it.
    void replies(const char* json) {
        QFile f(files.filePath("replies.json"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(json);
    }
    static inline const RunningApplication kWriter{"org.example.Writer", "Writer", 700};
    static inline const RunningApplication kEditor{"org.example.Editor", "Editor", 701};
    // Writer in front with a field focused, and an editor running beside it.
    void launchWithWriterInFront() {
        // The process number 700 ties the accessible application to kWriter. Activation comes
        // after launch() so that the delegate is already there to hear the change of application.
        const AccessibleElement app = accessibility.addApplication(700, ":1.700");
        FakeField f;
        f.text = "She dont like it.";
        accessibility.focus(app, accessibility.addField(app, f));
        workspace.running = {kWriter, kEditor};
        launch();
        workspace.activate(kWriter);
    }
    // With `recorder`, the sound services are there and so is the meeting recorder.
    AppDelegate& launch(bool recorder = false) {
        // The optional services start out as null, which is how the delegate learns that there is
        // no recorder, no live subtitles and no setup. The one manual clock serves as both time
        // services, so a single advance moves everything.
        ShellServices services{*settings, time, time, tray, notifications, loginItem, session, nullptr, input, timeChanges, meetings, workspace, accessibility, pasteboard, keys, beep, reveal,
                               [] { return std::make_unique<FakeSpeechSynthesizer>(); }, recognizer, &globalHotkeys};
        if (recorder) {
            services.audioDevices = &audioDevices;
            services.audioCapture = &audioCapture;
            services.audioFiles = &audioFiles;
            services.liveTranscription = liveTranscription;
        }
        // This is read once, during the launch, so a test has to set withSetup beforehand. The
        // same goes for liveTranscription above.
        if (withSetup) {
            services.windows = &windows;
            services.accessibilitySettings = &accessibilitySettings;
        }
        delegate = std::make_unique<AppDelegate>(services);
        delegate->applicationDidFinishLaunching();
        // An EXPECT is used because the function returns a value, and a fatal ASSERT only compiles
        // in functions returning void. After a failure here the test goes on with an engine that
        // is not ready.
        EXPECT_TRUE(waitUntil([&] { return delegate->engine().isReady(); })) << "engine never became ready";
        return *delegate;
    }
    // The file is read anew on each call and keeps the order of sending, so last() is the latest
    // request. A line the engine has only half written parses to an empty object, matches no
    // command and is picked up by a later call.
    QList<QJsonObject> requests(const QString& cmd) const {
        QList<QJsonObject> out;
        for (const QString& line : readLines(files.filePath("requests"))) {
            const QJsonObject request = QJsonDocument::fromJson(line.toUtf8()).object();
            if (request.value("cmd").toString() == cmd) out.append(request);
        }
        return out;
    }
    MenuPanelController& panel() { return delegate->menuPanel().controller(); }
    // A panel that is fading out is still a visible window but counts as closed here. Tests that
    // need the window itself gone wait for isVisible() to turn false as well.
    bool panelShown() { return panel().panel()->isVisible() && !panel().motion().isHiding(); }
    MenuPanelModel& model() { return delegate->panelModel(); }

    QTemporaryDir files;
    // The first-run setup's window services are given to the delegate.
    bool withSetup = false;
    FakeWindowOps windows;
    FakeAccessibilitySettings accessibilitySettings;
    // The fixed start at 10:00 decides which reminders are due at launch: the practice reminder's
    // hour has already passed.
    ManualTime time{QDateTime(QDate(2026, 3, 10), QTime(10, 0))};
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
    FakeInputMonitor input;
    FakeGlobalHotkeys globalHotkeys;
    FakeAudioDevices audioDevices;
    FakeAudioCapture audioCapture;
    // Handed to the delegate by a test that wants live subtitles: a fixture's member, so that
    // it outlives the delegate, whose subtitles stop when the fixture tears it down.
    FakeLiveTranscription transcription;
    LiveTranscription* liveTranscription = nullptr;  // with the recorder's sound services
    FakeAudioFiles audioFiles;
    std::unique_ptr<Settings> settings;
    // Declared last, the delegate would be destroyed first even without TearDown, before any of
    // the fakes above that it holds references to.
    std::unique_ptr<AppDelegate> delegate;
};

}  // namespace

TEST_F(ShellPanel, TheTrayIconOpensAndClosesThePanel) {
    launch();
    tray.click();
    ASSERT_TRUE(panelShown());
    // QRect::bottom() is the last row inside the rectangle, so one is added to reach the first row
    // under the icon, then a gap of 2. With the icon's top at row 2 of the screen area and a
    // height of 22, the bottom is row 23 and the card begins at row 26.
    EXPECT_EQ(panel().cardFrame().top(), tray.rect->bottom() + 1 + 2);
    tray.click();
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(waitUntil([&] { return !panel().panel()->isVisible(); }));
    tray.click();
    EXPECT_TRUE(panelShown());
}

TEST_F(ShellPanel, AClickWhileThePanelFadesOutOpensItAgain) {
    launch();
    // Without motion the hide would leave no fading state to click into. It is switched on before
    // hide(), and the ASSERT below confirms that the panel really is on its way out when the click
    // comes.
    appearance.reduce = false;
    tray.click();
    panel().hide();
    ASSERT_TRUE(panel().motion().isHiding());
    tray.click();
    EXPECT_TRUE(panelShown());
}

TEST_F(ShellPanel, WithoutAnIconPositionThePanelOpensAtThePointerAndItsClosingClickDoesNotReopenIt) {
    // With no rectangle from the tray the panel takes the pointer's position, so the x of 300 set
    // below is where the card's left edge must be.
    tray.rect.reset();
    launch();
    input.pointer = QPoint(300, 12);
    tray.click();
    ASSERT_TRUE(panelShown());
    EXPECT_EQ(panel().cardFrame().left(), 300);
    // The press on the icon reaches the desktop-wide watch first, then the tray reports the click.
    input.press(QPoint(300, 12));
    // If the press has closed the panel, a plain toggle would now find it closed and open it
    // again. Press and click have to be treated as one gesture, and only for a short time: the
    // click two seconds later opens the panel as usual.
    tray.click();
    EXPECT_FALSE(panelShown());
    // A later click opens it.
    time.advance(2000);
    tray.click();
    EXPECT_TRUE(panelShown());
}

TEST_F(ShellPanel, OpeningAsksTheEngineForFreshNumbers) {
    replies(R"({
        "profile": {"ok": true, "profile": {"due": 4, "learning": 1, "mastered": 0, "streak_days": 2,
                    "week_mistakes": 3, "prev_week_mistakes": 1, "categories": [], "recurring": [],
                    "rejected": [], "apps": [], "focus": [{"category": "articles", "recent": 2, "trend": "up"}]}},
        "practice_preview": {"ok": true, "mix": {"total": 4, "minutes": 3, "reason": "r",
                             "skills": [{"skill": "articles", "count": 4}]}},
        "status": {"ok": true, "llm": "ready", "due": 4, "streak_days": 2, "practiced_today": false}})");
    // Seven is a value that appears nowhere in the scripted replies, so finding it as the limit of
    // the preview request proves that it came from the setting. It is set before the launch and
    // read when the panel asks.
    settings->setPracticeLength(7);
    launch();
    tray.click();
    // The two waits cover three separate replies: mix, status and profile may arrive in any order,
    // and the checks below need all of them.
    ASSERT_TRUE(waitUntil([&] { return model().mix().has_value() && !model().practicedToday(); }));
    ASSERT_TRUE(waitUntil([&] { return model().profile().has_value(); }));
    EXPECT_EQ(model().profile()->focus.first().category, "articles");
    EXPECT_EQ(delegate->dueCount(), 4);
    EXPECT_EQ(model().mix()->total, 4);
    EXPECT_EQ(model().llmStatus(), "ready");
    EXPECT_TRUE(model().engineReady());
    ASSERT_FALSE(requests("practice_preview").isEmpty());
    EXPECT_EQ(requests("practice_preview").last().value("limit").toInteger(), 7);
    // Two parts of the app send "status" and only the reminders' request carries the offset, so
    // the loop looks for one matching request and does not insist on the last.
    bool askedWithOffset = false;
    for (const QJsonObject& r : requests("status"))
        if (r.value("utc_offset").toInteger() == time.now().offsetFromUtc()) askedWithOffset = true;
    EXPECT_TRUE(askedWithOffset);
}

TEST_F(ShellPanel, AnEngineThatKeepsNothingPutsItsReasonOnThePanel) {
    replies(R"({"status": {"ok": true, "llm": "ready",
                           "store": {"persistent": false, "reason": "the database is read-only"}}})");
    launch();
    tray.click();
    // The reason is absent until a status reply reports a store that is not persistent, so the
    // wait is for the value to appear and not for a change of text.
    ASSERT_TRUE(waitUntil([&] { return model().unsavedBecause().has_value(); }));
    EXPECT_EQ(*model().unsavedBecause(), "the database is read-only");
}

// A history that the engine reset is told on the panel, and the engine hears that it was shown
// only once the panel is open; a status heard while the panel is closed leaves it unsaid.
TEST_F(ShellPanel, AResetHistoryIsToldOnTheOpenPanelAndTheEngineHearsItWasShown) {
    replies(R"({"status": {"ok": true, "llm": "ready",
                           "store": {"persistent": true,
                                     "reset": {"kept_as": "/d/quillmore.sqlite.broken-20261229-101500",
                                               "reason": "file is not a database"}}}})");
    launch();
    // The wait separates hearing of the reset from telling it. Once the model holds the reset, the
    // status reply has been handled, and the check that nothing was reported yet is not just a
    // matter of being early.
    ASSERT_TRUE(waitUntil([&] { return model().storeReset().has_value(); })) << "the status at ready";
    EXPECT_TRUE(requests("store_reset_shown").isEmpty()) << "the panel has not been open";
    tray.click();
    ASSERT_TRUE(waitUntil([&] { return !requests("store_reset_shown").isEmpty(); }));
    EXPECT_EQ(*model().storeReset(), (StoreReset{"/d/quillmore.sqlite.broken-20261229-101500", "file is not a database"}));
}

// Settings restored from their last good copy are told at the panel's first opening only.
TEST_F(ShellPanel, AnUnreadableSettingsFileIsToldOnceOnThePanel) {
    const QString file = files.filePath("settings.json");
    // Changing a setting through the object writes the file and its good copy. The spoiled file
    // has to come after that, or there would be nothing to restore from.
    settings->setDisabledApps({"org.gnome.Evolution"});
    {
        QFile spoiled(file);
        ASSERT_TRUE(spoiled.open(QIODevice::WriteOnly));
        spoiled.write("{\"disabled");
    }
    // The new Settings object reads the cut-off JSON, since the first one already holds its values
    // in memory. The block above has closed the file by then, so the text is on disk.
    settings = std::make_unique<Settings>(file);
    launch();
    tray.click();
    ASSERT_TRUE(panelShown());
    ASSERT_TRUE(model().settingsNote().has_value());
    EXPECT_EQ(*model().settingsNote(), "Your settings file could not be read, so your last good settings were restored. "
                                       "The unreadable file is kept as " + file + ".unreadable.");
    EXPECT_EQ(settings->disabledApps(), QSet<QString>{"org.gnome.Evolution"});
    // The note lasts for one opening. The panel is closed and awaited in full before the third
    // click, so that click is a true new opening and not the reversal of a fade.
    tray.click();
    ASSERT_TRUE(waitUntil([&] { return !panel().panel()->isVisible(); }));
    tray.click();
    ASSERT_TRUE(panelShown());
    EXPECT_FALSE(model().settingsNote().has_value());
}

TEST_F(ShellPanel, WithoutLiveSubtitlesTheirLineIsNeverOffered) {
    launch();
    // The model is given a value by hand so that the opening has something to clear. No value
    // means that subtitles are not offered, which is different from false, where they are offered
    // but off.
    model().setSubtitlesOn(true);
    tray.click();
    EXPECT_EQ(model().subtitlesOn(), std::nullopt);
}

TEST_F(ShellPanel, ThePanelSaysSubtitlesAreOnOnlyWhileTheBarCanHear) {
    // The pointer is set before the launch, which copies it into the services. The failure is also
    // in place before the first toggle, since the tap is tried when the bar starts.
    liveTranscription = &transcription;
    audioCapture.tapFailure = SoundTap::Failure{SoundTap::Failure::Step::createTap, -3};
    launch(true);
    model().toggleSubtitles();
    ASSERT_TRUE(delegate->subtitles());
    EXPECT_EQ(delegate->subtitles()->model().status().kind, SubtitlesModel::Status::Kind::failed);
    EXPECT_EQ(model().subtitlesOn(), true) << "the bar is up, with Turn off";
    EXPECT_TRUE(model().subtitlesFailed());
    // Removing the failure does not revive the bar that is already up. The next toggle turns that
    // bar off, and only the one after it starts a tap again, which now succeeds.
    audioCapture.tapFailure.reset();
    model().toggleSubtitles();
    EXPECT_EQ(model().subtitlesOn(), false);
    EXPECT_FALSE(model().subtitlesFailed());
    model().toggleSubtitles();
    EXPECT_EQ(model().subtitlesOn(), true);
    EXPECT_FALSE(model().subtitlesFailed()) << "a tap that starts can hear";
    model().toggleSubtitles();
}

// The bar's status changes several times a second while it listens; the open panel keeps its
// widgets through them, so a press held as a hand holds it is still a click on Start.
TEST_F(ShellPanel, WhileSubtitlesRunThePanelKeepsItsStartButtonAndEveryHeldClickOpensPractice) {
    replies(R"({
        "practice_preview": {"ok": true, "mix": {"total": 4, "minutes": 3, "reason": "r",
                             "skills": [{"skill": "articles", "count": 4}]}},
        "status": {"ok": true, "llm": "ready", "due": 4, "streak_days": 2, "practiced_today": false}})");
    liveTranscription = &transcription;
    launch(true);
    model().toggleSubtitles();
    ASSERT_TRUE(delegate->subtitles());
    ASSERT_EQ(model().subtitlesOn(), true);
    SubtitlesModel& bar = delegate->subtitles()->model();
    // This is a real Qt timer, not one on the manual clock, so it fires only while the event loop
    // runs: in waitUntil and in the qWait calls below.
    QTimer status;
    status.setInterval(150);
    int tick = 0;
    QObject::connect(&status, &QTimer::timeout, [&] {
        ++tick;
        // Level and status follow different rhythms: the level flips at each tick, while the
        // status reads listening for two ticks and starting for the third. Both kinds of change
        // therefore reach the panel during the test.
        bar.setLevel(tick % 2 ? 0.4f : 0.1f);
        bar.setStatus(tick % 3 ? SubtitlesModel::Status::listening() : SubtitlesModel::Status::starting());
    });
    status.start();
    // A rebuilt panel may still hold older, hidden buttons of the same name, so the first visible
    // one is taken. The result can be null for a moment and has to be checked.
    const auto start = [&]() -> QWidget* {
        for (QWidget* w : panel().panel()->findChildren<QWidget*>("startButton"))
            if (w->isVisible()) return w;
        return nullptr;
    };
    const auto open = [&] {
        delegate->menuPanel().show();
        return waitUntil([&] { return panelShown() && start(); });
    };

    ASSERT_TRUE(open());
    // Buttons are told apart by address. A panel that rebuilt itself on a status change would add
    // a second address to the set, or leave a moment without a button that the counter catches.
    QSet<QWidget*> seen;
    int missing = 0;
    for (int i = 0; i < 50; ++i) {
        if (QWidget* w = start())
            seen.insert(w);
        else
            ++missing;
        QTest::qWait(100);
    }
    EXPECT_EQ(seen.size(), 1) << "Start buttons over five seconds";
    EXPECT_EQ(missing, 0) << "times there was none";
    // Five seconds at 150 ms a tick make about 33 ticks. The limit of 25 leaves room for a slow
    // machine and still proves that the status kept changing while the button was watched.
    EXPECT_GT(tick, 25) << "the status changed all along";

    // The original action is kept and called from the wrapper, so the clicks are counted and
    // Practice still opens as it would without the test.
    const auto practice = model().practice;
    int opened = 0;
    model().practice = [&] {
        ++opened;
        practice();
    };
    for (int click = 0; click < 10; ++click) {
        // A successful click hides the panel, so each round opens it again and waits for the
        // button before pressing.
        ASSERT_TRUE(open());
        // The event loop runs during the hold, and a rebuild could delete the button in that time.
        // QPointer then turns null, where a plain pointer would be left dangling for the release.
        QPointer<QWidget> pressed = start();
        QTest::mousePress(pressed, Qt::LeftButton);
        QTest::qWait(120);
        // A release reaches the pressed button only while it is still on screen.
        if (pressed && pressed->isVisible()) QTest::mouseRelease(pressed, Qt::LeftButton);
    }
    EXPECT_EQ(opened, 10) << "held clicks that opened Practice";
    ASSERT_TRUE(delegate->practice().window());
    EXPECT_TRUE(delegate->practice().window()->isVisible());
    // The timer's function writes to the bar's model through a reference, so it is stopped before
    // the subtitles are turned off.
    status.stop();
    model().toggleSubtitles();
}

TEST_F(ShellPanel, FailedRequestsKeepTheProfileAndTheDayButClearTheMix) {
    replies(R"({
        "profile": {"ok": true, "profile": {"due": 2, "learning": 0, "mastered": 0, "streak_days": 0,
                    "week_mistakes": 0, "prev_week_mistakes": 0, "categories": [], "recurring": [],
                    "rejected": [], "apps": [], "focus": []}},
        "practice_preview": {"ok": true, "mix": {"total": 2, "minutes": 1, "reason": "", "skills": []}},
        "status": {"ok": true, "llm": "ready", "practiced_today": false}})");
    launch();
    tray.click();
    // All three replies have to be in before the script changes. Otherwise a late success from the
    // first opening could be mistaken for something kept through the failure.
    ASSERT_TRUE(waitUntil([&] { return model().mix() && model().profile() && !model().practicedToday(); }));
    // This click closes the panel, so the one after the new script is an opening, which is what
    // sends the requests again.
    tray.click();
    replies(R"({"profile": {"ok": false, "error": "x"}, "practice_preview": {"ok": false, "error": "x"},
               "status": {"ok": false, "error": "x"}})");
    tray.click();
    // The mix goes when its request fails, as a stale practice offer would promise exercises that
    // may no longer be there. Profile, due count and the day's practice state stay at their last
    // known values.
    ASSERT_TRUE(waitUntil([&] { return !model().mix().has_value(); }));
    EXPECT_TRUE(model().profile().has_value());
    EXPECT_EQ(delegate->dueCount(), 2);
    EXPECT_FALSE(model().practicedToday());
    EXPECT_TRUE(waitUntil([&] { return model().llmStatus() == "unknown"; }));
}

TEST_F(ShellPanel, TheStatusIsPolledEveryTwoSecondsWhileTheModelLoads) {
    replies(R"({"status": {"ok": true, "llm": "loading"}})");
    launch();
    // The ready line already started one chain.
    ASSERT_TRUE(waitUntil([&] { return model().llmStatus() == "loading"; }));
    // Model status polls carry no time-zone offset, unlike the reminders' practice status.
    const auto polls = [&] {
        // Reminder requests add 0 and model polls add 1, so the count stays exact even when the
        // reminders ask in between.
        qsizetype n = 0;
        for (const QJsonObject& r : requests("status")) n += r.contains("utc_offset") ? 0 : 1;
        return n;
    };
    // Each reply schedules the next poll, the only work due within 2 seconds besides checking's.
    ASSERT_TRUE(waitUntil([&] { return time.pendingWithin(2000) == kCheckingTimers + 1; }));
    // At this point three things are due within two seconds: checking's two timers and the next
    // poll. Since a poll is scheduled only once the previous reply is in, the pending count also
    // tells that no request is under way.
    const qsizetype first = polls();
    time.advance(2000);
    // Both conditions are needed: the request count shows that the poll was sent, and the pending
    // count shows that its reply came and scheduled the next one. Advancing earlier would move the
    // clock with no poll queued.
    EXPECT_TRUE(waitUntil([&] { return polls() == first + 1 && time.pendingWithin(2000) == kCheckingTimers + 1; }));
    replies(R"({"status": {"ok": true, "llm": "ready"}})");
    time.advance(2000);
    EXPECT_TRUE(waitUntil([&] { return model().llmStatus() == "ready"; }));
    const qsizetype last = polls();
    // Back at two pending timers, the chain has ended with the ready reply. Ten more seconds would
    // have been enough for five polls, and the unchanged count confirms that none was sent.
    EXPECT_EQ(time.pendingWithin(2000), kCheckingTimers);
    time.advance(10000);
    QCoreApplication::processEvents();
    EXPECT_EQ(polls(), last);
    EXPECT_EQ(delegate->menuPanel().llmStatus(), "ready");
}

TEST_F(ShellPanel, EachOpeningWhileTheModelLoadsStartsAPollChainOfItsOwn) {
    replies(R"({"status": {"ok": true, "llm": "loading"}})");
    launch();
    ASSERT_TRUE(waitUntil([&] { return time.pendingWithin(2000) == kCheckingTimers + 1; }));  // the ready line's chain
    tray.click();
    // Four pending timers are checking's two plus one poll for each chain. Opening the panel does
    // not look for a chain that is already running.
    ASSERT_TRUE(waitUntil([&] { return time.pendingWithin(2000) == kCheckingTimers + 2; }));
    const auto polls = [&] {
        qsizetype n = 0;
        for (const QJsonObject& r : requests("status")) n += r.contains("utc_offset") ? 0 : 1;
        return n;
    };
    const qsizetype before = polls();
    replies(R"({"status": {"ok": true, "llm": "ready"}})");
    time.advance(2000);
    // Both chains come due in the same advance, so exactly two polls are sent. Each receives the
    // ready reply and schedules nothing more, which leaves checking's timers alone.
    EXPECT_TRUE(waitUntil([&] { return polls() == before + 2 && model().llmStatus() == "ready"; }));
    EXPECT_TRUE(waitUntil([&] { return time.pendingWithin(2000) == kCheckingTimers; }));
}

TEST_F(ShellPanel, PauseActionsPauseFoldTheOptionsAndResume) {
    launch();
    // The options are unfolded first so that pausing has something to fold; with them closed from
    // the start the later check would prove nothing.
    model().setShowPauseOptions(true);
    model().pause(time.now().addSecs(3600));
    EXPECT_TRUE(settings->paused());
    EXPECT_EQ(settings->pausedUntil(), time.now().addSecs(3600));
    EXPECT_FALSE(model().showPauseOptions());
    EXPECT_TRUE(delegate->isPauseTimerSet());
    model().resume();
    // Resuming has to clear the timer along with the setting. A timer left over from this pause
    // could otherwise fire during a later one.
    EXPECT_FALSE(settings->paused());
    EXPECT_FALSE(delegate->isPauseTimerSet());
}

TEST_F(ShellPanel, AnExpiredPauseIsLiftedBeforeThePanelOpens) {
    launch();
    delegate->pause(time.now().addSecs(60));
    // The machine slept through the end: no timer fired.
    time.advance(0);
    // The end is moved into the past directly in the settings, with the manual clock standing
    // still. The pause's timer therefore cannot be what lifts it, and only the check made at
    // opening is left.
    settings->setPausedUntil(time.now().addSecs(-5));
    tray.click();
    EXPECT_FALSE(settings->paused());
    // The view's own inputs are checked as well, because the pause has to be lifted before they
    // are gathered; in the other order the panel would open still saying paused.
    EXPECT_EQ(panel().view().statusInputs().paused, false);
}

TEST_F(ShellPanel, RemindersStartWithTheLaunchAndShowTheDueCountOnTheIcon) {
    replies(R"({"status": {"ok": true, "llm": "ready", "due": 3, "streak_days": 0, "practiced_today": false}})");
    launch();  // 10:00, the practice reminder is set for 09:00
    // The reminders first look eight seconds after the launch. The advance sends the request, and
    // the notification follows once the engine has answered, hence the wait.
    time.advance(8000);
    ASSERT_TRUE(waitUntil([&] { return !notifications.delivered.isEmpty(); }));
    EXPECT_EQ(notifications.delivered.last().identifier, "quillmore.reminder.practice");
    EXPECT_EQ(notifications.delivered.last().body, "3 mistakes are ready for review.");
    EXPECT_EQ(delegate->dueCount(), 3);
    EXPECT_TRUE(delegate->trayIcon().statusButton()->badgeVisible());
    // This is the button's own tip. The tray shows it after the image's description, which
    // composedToolTip() adds, so the short text alone is expected here.
    EXPECT_EQ(delegate->trayIcon().statusButton()->toolTip(), QString("3 due for practice"));
}

TEST_F(ShellPanel, WakeAndClockChangesAskForThePracticeStatus) {
    replies(R"({"status": {"ok": true, "llm": "ready", "due": 0}})");
    launch();
    // This counts the opposite of the polling tests: only requests that carry the offset, which
    // are the reminders' own, so polls of the model status do not disturb the exact numbers.
    const auto asked = [&] {
        qsizetype n = 0;
        for (const QJsonObject& r : requests("status")) n += r.contains("utc_offset") ? 1 : 0;
        return n;
    };
    time.advance(8000);
    ASSERT_TRUE(waitUntil([&] { return asked() == 1; }));
    session.wake();
    // After a wake the question is held back for five seconds: at 4999 ms nothing has been sent
    // and the next millisecond sends it. The events are processed in between so that a request
    // sent too early would have a chance to show up.
    time.advance(4999);
    QCoreApplication::processEvents();
    EXPECT_EQ(asked(), 1);
    time.advance(1);
    EXPECT_TRUE(waitUntil([&] { return asked() == 2; }));
    // Clock and time zone changes are asked about at once, without any advance of the manual
    // clock, unlike the wake before them.
    timeChanges.clockChanged();
    EXPECT_TRUE(waitUntil([&] { return asked() == 3; }));
    timeChanges.timeZoneChanged();
    EXPECT_TRUE(waitUntil([&] { return asked() == 4; }));
}

TEST_F(ShellPanel, TheProfileAtOpeningMovesTheBadge) {
    replies(R"({
        "profile": {"ok": true, "profile": {"due": 2, "learning": 0, "mastered": 0, "streak_days": 0,
                    "week_mistakes": 0, "prev_week_mistakes": 0, "categories": [], "recurring": [],
                    "rejected": [], "apps": [], "focus": []}},
        "status": {"ok": true, "llm": "ready"}})");
    launch();
    // The scripted status has no due count, so the badge is still off after the launch. The 2 that
    // switches it on can only come from the profile requested at opening.
    EXPECT_FALSE(delegate->trayIcon().statusButton()->badgeVisible());
    tray.click();
    EXPECT_TRUE(waitUntil([&] { return delegate->trayIcon().statusButton()->badgeVisible(); }));
    EXPECT_EQ(delegate->dueCount(), 2);
}

TEST_F(ShellPanel, ActionsHideThePanelAndOpenWhatTheyName) {
    // Set up before the launch, so that the meetings feature works with this test's own folder,
    // which has no report in it yet.
    MeetingFolders folders;
    launch();
    // Without live speech recognition the panel offers no subtitles, and its toggle does nothing.
    delegate->menuPanel().show();
    EXPECT_EQ(model().subtitlesOn(), std::nullopt);
    // Notices are compared with the number already there, not with zero, as the launch itself may
    // post some.
    const qsizetype before = notifications.delivered.size();
    model().toggleSubtitles();
    EXPECT_EQ(notifications.delivered.size(), before);
    EXPECT_EQ(delegate->subtitles(), nullptr);
    // The panel's report link opens the meetings window at the newest report; without one, nothing.
    delegate->menuPanel().show();
    model().openReport();
    // The panel hides even when there is no report to open, and no empty window is made. The
    // report added below is found without a restart, so the folder is looked at when the link is
    // used.
    EXPECT_FALSE(panelShown());
    EXPECT_FALSE(delegate->meetings().reports().window());
    folders.meeting("2025-03-04T09-15-02Z", {{"report.json", MeetingFolders::report("ready")}});
    delegate->menuPanel().show();
    model().openReport();
    EXPECT_FALSE(panelShown());
    ASSERT_TRUE(delegate->meetings().reports().window());
    EXPECT_TRUE(delegate->meetings().reports().window()->isVisible());
    // Review hides the panel and opens the field's issue list (nothing to list here).
    qsizetype posted = notifications.delivered.size();
    delegate->menuPanel().show();
    model().reviewIssues();
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(notifications.delivered.size(), posted);
    // A meeting toggle without a recorder changes nothing and keeps the panel open.
    posted = notifications.delivered.size();
    // Unlike the other actions, this one leaves the panel open. A meeting is controlled from the
    // panel, and hiding it would look as if something had started.
    delegate->menuPanel().show();
    model().toggleMeeting();
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(notifications.delivered.size(), posted);
}

TEST_F(ShellPanel, PracticeHidesThePanelAndOpensThePracticeWindowForItsSkill) {
    replies(R"({"practice_session": {"ok": true, "exercises": [{"id": "x1", "pattern": "p", "type": "fix",
        "category": "verb_tense", "before": "I ", "after": " home.", "wrong": "goed", "options": [],
        "explanation": "", "source": "own", "seen": 2}]},
        "practice_answer": {"ok": true, "grade": {"correct": true, "note": "", "expected": "I went home.",
        "explanation": ""}}})");
    launch();
    const qsizetype posted = notifications.delivered.size();
    // The two actions differ only in the skill they send. An empty optional in the table stands
    // for practice over all skills.
    const struct {
        const char* action;
        std::function<void(MenuPanelModel&)> run;
        std::optional<QString> skill;
    } cases[] = {
        {"practice", [](MenuPanelModel& m) { m.practice(); }, std::nullopt},
        {"practiceSkill", [](MenuPanelModel& m) { m.practiceSkill("articles"); }, QString("articles")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        delegate->menuPanel().show();
        ASSERT_TRUE(panelShown());
        // The count is taken before the action and the wait is for exactly one more. The second
        // round would otherwise be satisfied by the request that the first one left in the file.
        const qsizetype sessions = requests("practice_session").size();
        c.run(model());
        EXPECT_FALSE(panelShown()) << "the panel hides first";
        ASSERT_TRUE(delegate->practice().window());
        EXPECT_TRUE(delegate->practice().window()->isVisible());
        ASSERT_TRUE(waitUntil([&] { return requests("practice_session").size() == sessions + 1; }));
        const QJsonObject sent = requests("practice_session").last();
        // For all skills the key must be missing altogether; an empty skill in the request would
        // pass a check of its text but not this one.
        EXPECT_EQ(sent.contains("skill"), c.skill.has_value());
        if (c.skill) {
            EXPECT_EQ(sent.value("skill").toString(), *c.skill);
        }
    }
    EXPECT_EQ(notifications.delivered.size(), posted) << "no notice that practice is missing";

    // A graded answer and the window's closing each ask for the due count again.
    PracticeModel& session = delegate->practice().model();
    ASSERT_TRUE(waitUntil([&] { return session.phase() == PracticeModel::Phase::question; }));
    // The count is taken once a question is showing, so that the two later requests can be told
    // apart: one more after the graded answer, a second after the window closes.
    const qsizetype statuses = requests("status").size();
    session.submit("I went home.");
    ASSERT_TRUE(waitUntil([&] { return requests("status").size() == statuses + 1; }));
    delegate->practice().window()->close();
    ASSERT_TRUE(waitUntil([&] { return requests("status").size() == statuses + 2; }));

    // A click on the practice reminder opens it again, for all skills.
    ASSERT_TRUE(waitUntil([&] { return !delegate->practice().window()->isVisible(); }));
    const qsizetype sessions = requests("practice_session").size();
    // The reminder's callback is called directly, which is the point a click on the notification
    // leads to, so no notification has to be delivered first.
    delegate->reminders().onOpenPractice();
    EXPECT_TRUE(delegate->practice().window()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return requests("practice_session").size() == sessions + 1; }));
    EXPECT_FALSE(requests("practice_session").last().contains("skill"));
}

// The gear opens the pane last chosen; the coordinator's settings request (the explain card's
// Settings link) opens "About you". One window for the run.
TEST_F(ShellPanel, TheGearHidesThePanelAndOpensTheSettingsWindow) {
    // The pane is stored before the launch, as if chosen in an earlier run, and is not the one the
    // explain card asks for below, so the two ways in can be told apart.
    settings->setSettingsPane("model");
    launch();
    const qsizetype posted = notifications.delivered.size();
    delegate->menuPanel().show();
    ASSERT_TRUE(panelShown());
    const qsizetype statuses = requests("status").size();
    model().settings();
    EXPECT_FALSE(panelShown()) << "the panel hides first";
    StickerWindow* window = delegate->settingsWindow().window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "Quillmore Settings");
    EXPECT_EQ(delegate->settingsWindow().model().pane(), SettingsPane::model);
    ASSERT_TRUE(waitUntil([&] { return requests("status").size() > statuses && !requests("profile").isEmpty(); }));

    delegate->cards().explainer().openSettings();
    // The second request reuses the window and changes its pane. It also overwrites the stored
    // choice, so the gear would open "you" from now on.
    EXPECT_EQ(delegate->settingsWindow().window(), window);
    EXPECT_EQ(delegate->settingsWindow().model().pane(), SettingsPane::you);
    EXPECT_EQ(settings->settingsPane(), "you");
    EXPECT_EQ(notifications.delivered.size(), posted) << "no notice that the settings are missing";
}

TEST_F(ShellPanel, ProgressAndLessonsHideThePanelAndOpenTheirWindows) {
    replies(R"({"lesson": {"ok": false, "error": "local model unavailable: no model configured"},
        "practice_session": {"ok": true, "exercises": []}})");
    launch();
    const qsizetype posted = notifications.delivered.size();

    // The focus area's lesson, before the progress window was ever shown.
    delegate->menuPanel().show();
    model().lesson("article");
    EXPECT_FALSE(panelShown()) << "the panel hides first";
    // The lesson window belongs to the progress model, which exists from the launch on, while the
    // progress window is made only when shown. A lesson can therefore open without it.
    LessonWindowController& lessons = delegate->progress().model().lessons();
    ASSERT_TRUE(lessons.window());
    EXPECT_TRUE(lessons.window()->isVisible());
    EXPECT_FALSE(delegate->progress().window()) << "the progress window is made only when shown";
    ASSERT_TRUE(waitUntil([&] { return lessons.model().phase() == LessonModel::Phase::failed; }));
    // The engine's own error text is not shown to the user. An error that says the model is
    // unavailable is replaced by the app's message for that case.
    EXPECT_EQ(lessons.model().error(), nomodel::kMessage);
    EXPECT_EQ(requests("lesson").last().value("category").toString(), "article");

    // "Your progress": the window on the insights tab, with the numbers asked for.
    delegate->menuPanel().show();
    // Lessons and the launch may have asked for the profile already, so the wait is for more than
    // the number at this point. The stats are not asked for before this window, so one request is
    // enough there.
    const qsizetype profiles = requests("profile").size();
    model().progress();
    EXPECT_FALSE(panelShown());
    ASSERT_TRUE(delegate->progress().window());
    EXPECT_TRUE(delegate->progress().window()->isVisible());
    EXPECT_EQ(delegate->progress().model().tab(), ProgressTab::insights);
    ASSERT_TRUE(waitUntil([&] { return requests("profile").size() > profiles && !requests("stats").isEmpty(); }));

    // Its practice button opens the practice window for all skills.
    const qsizetype sessions = requests("practice_session").size();
    delegate->progress().model().openPractice();
    EXPECT_TRUE(delegate->practice().window()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return requests("practice_session").size() == sessions + 1; }));
    EXPECT_FALSE(requests("practice_session").last().contains("skill"));
    EXPECT_EQ(notifications.delivered.size(), posted) << "no notice that a part is missing";
}

TEST_F(ShellPanel, TheExplainTileHidesThePanelAndExplainsTheSelection) {
    launch();
    const qsizetype posted = notifications.delivered.size();
    delegate->menuPanel().show();
    model().explainSelection();
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(notifications.delivered.size(), posted);
    // No field is focused: nothing to explain, so no card.
    EXPECT_EQ(delegate->cards().explainer().model(), nullptr);
}

TEST_F(ShellPanel, TheCheckTileHidesThePanelAndChecksTheSelection) {
    launch();
    const qsizetype posted = notifications.delivered.size();
    delegate->menuPanel().show();
    model().checkSelection();
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(notifications.delivered.size(), posted);
    // Nothing is selected anywhere: the copy brings nothing, so a beep and a card saying why.
    time.advance(SelectionReader::kCopyWait.count());
    // The beep comes only when the copy's waiting time has run out on the manual clock; until then
    // a slow application could still deliver its selection.
    EXPECT_EQ(beep.beeps, 1);
}

TEST_F(ShellPanel, TheRewriteTileHidesThePanelAndRewritesTheSelection) {
    launch();
    const qsizetype posted = notifications.delivered.size();
    delegate->menuPanel().show();
    // Beeps and key presses are cleared here so that the exact counts below belong to the rewrite
    // alone and not to the launch or the panel's opening.
    beep.beeps = 0;
    keys.presses.clear();
    // An application is in front (one that cannot be told is never sent a copy).
    workspace.frontmost = RunningApplication{"org.example.Writer", "Writer", 700};
    model().rewriteSelection();
    EXPECT_FALSE(panelShown());
    EXPECT_EQ(notifications.delivered.size(), posted);
    // No field is focused: the selection is copied instead, and nothing came of it.
    EXPECT_EQ(keys.presses.size(), 1);
    // One key press has been sent and the clipboard stays unchanged for the full wait, which is
    // how the rewriter learns that there was no selection. It then beeps and makes no model.
    time.advance(RewriteController::kCopyWait.count());
    EXPECT_EQ(delegate->cards().rewriter().model(), nullptr);
    EXPECT_EQ(beep.beeps, 1);
}

TEST_F(ShellPanel, TheGlobalShortcutsAreGrabbedOnceCheckingStartsAndThePanelNamesThem) {
    // Access is withheld so that the launch ends before checking starts. The grabs come with the
    // start of checking: a shortcut taken earlier would be kept from other applications while it
    // could do nothing here.
    accessibility.enabled = false;
    launch();
    EXPECT_TRUE(globalHotkeys.grabs.isEmpty()) << "nothing before checking starts";
    accessibility.enabled = true;
    time.advance(1500);
    ASSERT_TRUE(delegate->checking().isStarted());
    EXPECT_EQ(globalHotkeys.grabs.size(), 5);

    // The keys are read from the tiles themselves, so the check covers the whole way from the
    // shortcut store to what the panel shows, in the order check, rewrite, explain.
    const auto tileKeys = [&] {
        QList<std::optional<QString>> keys;
        for (const char* name : {"checkAction", "rewriteAction", "explainAction"})
            keys.append(panel().view().findChild<QuickAction*>(name)->keys());
        return keys;
    };
    delegate->menuPanel().show();
    panel().view().refresh();
    EXPECT_EQ(tileKeys(), (QList<std::optional<QString>>{"Ctrl+Alt+G", "Ctrl+Alt+R", "Ctrl+Alt+E"}));
    // No value removes the shortcut. The tile then shows none, and its grab is given back to the
    // desktop, which takes the number from five to four, while the other shortcuts stay as they
    // were.
    delegate->hotkeyStore().set(std::nullopt, Hotkeys::Action::checkSelection);
    panel().view().refresh();
    EXPECT_EQ(tileKeys(), (QList<std::optional<QString>>{std::nullopt, "Ctrl+Alt+R", "Ctrl+Alt+E"}));
    EXPECT_EQ(globalHotkeys.grabs.size(), 4);
    panel().hide();

    // Rewrite with nothing selected copies, finds nothing and beeps; explain opens no card.
    const qsizetype posted = notifications.delivered.size();
    beep.beeps = 0;
    // The ASSERT makes sure the fake had a grab for this combination; without one the checks that
    // no card opened would pass for the wrong reason. The events are processed before the clock
    // moves, so that the action is already waiting for its copy when the time runs out.
    ASSERT_TRUE(globalHotkeys.press(15, Shortcut::kControl | Shortcut::kOption));
    QCoreApplication::processEvents();
    time.advance(RewriteController::kCopyWait.count());
    EXPECT_EQ(delegate->cards().rewriter().model(), nullptr);
    EXPECT_EQ(beep.beeps, 1);
    EXPECT_EQ(notifications.delivered.size(), posted);
    ASSERT_TRUE(globalHotkeys.press(14, Shortcut::kControl | Shortcut::kOption));
    QCoreApplication::processEvents();
    EXPECT_EQ(notifications.delivered.size(), posted);
    EXPECT_EQ(delegate->cards().explainer().model(), nullptr);
}

// A selection the field cannot report is copied through the clipboard, which is then put back.
TEST_F(ShellPanel, TheExplainTileCopiesASelectionItCannotReadAndBeepsWhenThereIsNone) {
    const AccessibleElement app = accessibility.addApplication(700, ":1.700");
    FakeField f;
    f.text = "A letter came.";
    const AccessibleElement field = accessibility.addField(app, f);
    accessibility.focus(app, field);
    const RunningApplication writer{"org.example.Writer", "Writer", 700};
    workspace.running = {writer};
    launch();
    workspace.activate(writer);
    pasteboard.content = {{"text/plain", "mine"}};
    const auto mine = pasteboard.content;
    std::optional<QString> copies;
    // This plays the application in front: on the Copy keys it puts the text in `copies` on the
    // clipboard. With `copies` empty it does nothing, as an application without a selection would,
    // so the clipboard does not change.
    keys.onPress = [&](const FakeKeys::Press& press) {
        if (press.key == SyntheticKeys::kKeyC && press.flags == SyntheticKeys::kCommandFlag && copies)
            pasteboard.copyBy(*copies);
    };
    // Counters are cleared for each round so that the exact numbers belong to one attempt. The
    // advance at the end covers the longest wait for a copy, after which the outcome is settled
    // either way.
    const auto explain = [&] {
        keys.presses.clear();
        beep.beeps = 0;
        delegate->menuPanel().show();
        model().explainSelection();
        time.advance(SelectionReader::kCopyWait.count());
    };

    copies = " letter\n";
    explain();
    ASSERT_NE(delegate->cards().explainer().model(), nullptr) << "the copied selection is explained";
    // The copied text " letter\n" reaches the card as "letter": the white space around a selection
    // is trimmed before it is explained.
    EXPECT_EQ(delegate->cards().explainer().model()->text(), "letter");
    EXPECT_EQ(keys.presses.size(), 1);
    // The whole content is compared, not just its text, to show that the user's clipboard is put
    // back after the copied selection has been read.
    EXPECT_EQ(pasteboard.content, mine);
    EXPECT_EQ(beep.beeps, 0);
    delegate->cards().explainer().hide();

    copies.reset();  // nothing selected: the copy changes nothing
    explain();
    EXPECT_EQ(delegate->cards().explainer().model(), nullptr);
    EXPECT_EQ(beep.beeps, 1);
    EXPECT_EQ(pasteboard.content, mine);

    // A terminal is never read, not even by a copy.
    copies = "ls -l";
    // The process number is still 700 and `copies` is set, so a copy would succeed if it were
    // tried. The application's identifier alone is what stops it, before any key is sent.
    workspace.activate(RunningApplication{"xterm", "xterm", 700});
    explain();
    EXPECT_EQ(delegate->cards().explainer().model(), nullptr);
    EXPECT_TRUE(keys.presses.isEmpty());
    EXPECT_EQ(beep.beeps, 1);
}

TEST_F(ShellPanel, CheckingWaitsForAccessibilityAndSetUpSwitchesItOn) {
    quillmore::testing::LogReader log;
    accessibility.enabled = false;
    launch();
    EXPECT_FALSE(delegate->checking().isStarted());
    // Not started and waiting are two separate states: the delegate goes on looking for access,
    // which is why checking can start later without a new launch.
    EXPECT_TRUE(delegate->checking().isWaitingForAccess());
    delegate->menuPanel().show();
    EXPECT_FALSE(model().axTrusted());
    QCoreApplication::processEvents();
    EXPECT_EQ(panel().view().findChild<QLabel*>("bannerText")->text(), "Allow Accessibility to start checking");

    model().setUpAccess();
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(accessibility.enabled);
    // Switching access on does not start checking by itself. The delegate notices at its next
    // look, which falls within these 1.5 seconds.
    time.advance(1500);
    EXPECT_TRUE(delegate->checking().isStarted());
    EXPECT_FALSE(delegate->checking().isWaitingForAccess());
    // A second call after the start must change nothing. The log shows it: both the waiting line
    // and the starting line still occur exactly once.
    delegate->startCoordinator();
    EXPECT_EQ(log.count("waiting for Accessibility permission"), 1);
    EXPECT_EQ(log.count("Accessibility permission granted; starting"), 1);
}

TEST_F(ShellPanel, TheSetupOpensForMissingAccessAndTheShellReachesIt) {
    using Step = SetupModel::Step;
    withSetup = true;
    // Setup is marked as done, so the missing access is the only reason for it to open, and it
    // opens at that step and not at the beginning.
    settings->setSetupDone(true);
    accessibility.enabled = false;
    launch();
    ASSERT_TRUE(delegate->setup());
    SetupController& setup = *delegate->setup();
    ASSERT_TRUE(setup.window());
    EXPECT_TRUE(setup.window()->isOnScreen());
    EXPECT_EQ(setup.model().step(), Step::access);

    // The shell's check of the service reports it to the setup, which then moves on by itself.
    accessibility.enabled = true;
    // Within this time the delegate's own look finds the access and passes it on. The setup does
    // not have to look for itself, and checking is already running when its step turns to granted.
    time.advance(1500);
    EXPECT_TRUE(delegate->checking().isStarted());
    EXPECT_EQ(setup.model().access(), SetupModel::Access::granted);
    // The setup leaves the granted step on screen for a moment before it moves on. With no step
    // left to do, moving on means closing the window.
    time.advance(1400);
    EXPECT_FALSE(setup.window()->isOnScreen()) << "every other step was done: the setup ends";
    EXPECT_FALSE(panelShown()) << "a later run opens no panel by itself";

    // "Show Setup Again" runs the whole setup; the panel's set-up-access action brings it forward.
    delegate->settingsWindow().model().showSetup();
    EXPECT_TRUE(setup.window()->isOnScreen());
    EXPECT_EQ(setup.model().step(), Step::language);
    EXPECT_TRUE(setup.model().isDone(Step::access));
    // The number of raises is compared because the window is already on screen: only a raise shows
    // that the action reached it. The step must stay at language, so bringing the setup forward
    // does not restart it or jump to access.
    const int raised = windows.raises;
    model().setUpAccess();
    EXPECT_EQ(windows.raises, raised + 1);
    EXPECT_EQ(setup.model().step(), Step::language);
}

TEST_F(ShellPanel, AFirstRunEndsWithTheMenuPanelOpen) {
    withSetup = true;
    accessibility.enabled = true;
    launch();
    ASSERT_TRUE(delegate->setup());
    // The settings file of this fixture is new, so nothing says that a setup was ever completed.
    // That makes it a first run even though access is already granted and checking can start.
    EXPECT_TRUE(delegate->setup()->isFirstRun());
    EXPECT_FALSE(panelShown());
    // Finishing opens the panel and records two facts, that the setup is done and that the menu
    // has been introduced, so that a later run does neither again.
    delegate->setup()->model().finish();
    EXPECT_TRUE(panelShown());
    EXPECT_TRUE(settings->setupDone());
    EXPECT_TRUE(settings->menuIntroduced());
}

TEST_F(ShellPanel, ThePanelShowsTheFollowedApplicationAndItsSwitch) {
    const AccessibleElement app = accessibility.addApplication(700, ":1.700");
    FakeField f;
    f.text = "Some words to check here.";
    const AccessibleElement field = accessibility.addField(app, f);
    accessibility.focus(app, field);
    const RunningApplication writer{"org.example.Writer", "Writer", 700};
    workspace.running = {writer};
    launch();
    ASSERT_TRUE(delegate->checking().isStarted());
    delegate->menuPanel().show();
    // Writer is running with a focused field, but it has not been activated since the launch. The
    // panel therefore names no application: a focused field alone is not enough to be followed.
    EXPECT_EQ(model().appID(), "");
    EXPECT_EQ(model().appName(), "") << "no field followed";
    EXPECT_FALSE(model().hasField());
    panel().hide();

    workspace.activate(writer);
    delegate->menuPanel().show();
    EXPECT_EQ(model().appID(), "org.example.Writer");
    EXPECT_EQ(model().appName(), "Writer");
    EXPECT_TRUE(model().hasField());
    EXPECT_EQ(model().access(), TextAccess::full);

    settings->setDisabledApps({"org.example.Writer"});
    // The settings are changed behind the model's back, so this call is what carries the change to
    // checking. It is the same call the panel's own switch ends in, and the field is dropped and
    // found again at once.
    model().settingsChanged();
    EXPECT_FALSE(model().hasField());
    settings->setDisabledApps({});
    model().settingsChanged();
    EXPECT_TRUE(model().hasField());

    // A pause without an end time lasts until it is resumed. The coordinator stops while paused
    // and finds the same field again on resuming, without a new activation.
    model().pause(std::nullopt);
    EXPECT_FALSE(delegate->checking().coordinator().isActive());
    model().resume();
    EXPECT_TRUE(model().hasField());

    // Writer quits: the panel opened next keeps no section of it.
    panel().hide();
    // The fake's list is emptied without any event, so nothing tells the panel while it is closed.
    // The next opening has to compare the followed application with those still running.
    workspace.running = {};
    delegate->menuPanel().show();
    EXPECT_EQ(model().appID(), "");
    EXPECT_EQ(model().appName(), "");
    EXPECT_FALSE(model().hasField());
}

// The panel never takes the keyboard, so Ctrl+Q reaches the application under it: the open panel
// drops the section of the application that quit, and keeps it while another one's window closes.
TEST_F(ShellPanel, AnApplicationThatQuitsWhileThePanelIsOpenLeavesIt) {
    launchWithWriterInFront();
    delegate->menuPanel().show();
    // Visibility is asked relative to the view, so the result speaks of the section itself and
    // does not depend on whether the panel's window is on screen. Hidden leftovers of earlier
    // layouts do not count.
    const auto section = [&] {
        QWidget* view = &panel().view();
        for (QWidget* w : view->findChildren<QWidget*>("appSection"))
            if (w->isVisibleTo(view)) return true;
        return false;
    };
    ASSERT_TRUE(waitUntil(section)) << "Writer's section";

    // The list names the applications that still have windows. First the editor drops out, which
    // must not touch Writer's section; then Writer does.
    workspace.changeWindows({kWriter});
    QCoreApplication::processEvents();
    EXPECT_EQ(model().appID(), "org.example.Writer") << "another application's window closed";
    EXPECT_TRUE(section());

    workspace.changeWindows({kEditor});
    EXPECT_EQ(model().appID(), "");
    EXPECT_EQ(model().appName(), "");
    EXPECT_FALSE(model().hasField());
    // The model is cleared at once but the view catches up later through the event loop, so the
    // widget is awaited while the model is checked directly above.
    EXPECT_TRUE(waitUntil([&] { return !section(); })) << "the open panel still shows Writer";
    EXPECT_TRUE(panelShown());
}

// The selection check's result card goes with the application its passage came from, as the
// panel's section does, and stays while another one's window closes.
TEST_F(ShellPanel, TheSelectionChecksCardClosesWhenItsApplicationQuits) {
    launchWithWriterInFront();
    ASSERT_TRUE(delegate->checking().isStarted());
    // The card is a window of its own and is found by its title among all top-level windows, so
    // the check needs no access to the controller that made it.
    const auto cardShown = [] {
        for (const QWidget* window : QApplication::topLevelWidgets())
            if (window->isVisible() && window->windowTitle() == CorrectionPanelController::kTitle) return true;
        return false;
    };
    // Not Latin letters: the card says at once that the passage was not checked.
    delegate->checking().coordinator().selectionCheck().run("Письмо пришло сегодня утром.", {.app = kWriter});
    ASSERT_TRUE(waitUntil(cardShown));

    workspace.changeWindows({kWriter});
    QCoreApplication::processEvents();
    EXPECT_TRUE(cardShown()) << "another application's window closed";
    // Now Writer is missing from the list. The card is tied to the application given with the
    // passage, so it closes even though the text has no connection to a field.
    workspace.changeWindows({kEditor});
    EXPECT_TRUE(waitUntil([&] { return !cardShown(); })) << "the card of Writer's passage stayed open";
}

TEST_F(ShellPanel, AShowRequestOpensThePanelAndLeavesAnOpenOneOpen) {
    launch();
    delegate->menuPanel().show();
    ASSERT_TRUE(panelShown());
    delegate->menuPanel().show();
    EXPECT_TRUE(panelShown()) << "a show is no toggle";
}

// Past meetings' reports open without the sound services; only recording needs them.
TEST_F(ShellPanel, WithoutARecorderThePanelOffersNoRecordingAndTheReportsStillOpen) {
    launch();
    // The meetings feature listens for commands without a recorder. Its answer to "open" is the
    // ordinary one for an empty folder, not a refusal for lack of sound services.
    ASSERT_TRUE(meetings.listening);
    EXPECT_EQ(meetings.send("open"), QString(MeetingsFeature::noReportToOpen));
    EXPECT_FALSE(model().meetingAvailable());
}

TEST_F(ShellPanel, TheRecorderStartsAndStopsFromThePanelCommandsSleepAndTheLock) {
    MeetingFolders folders;
    // One microphone is offered and the default points at it by its number, 7. Both have to agree
    // for the recorder to find a device to start with.
    audioDevices.devices = {{7, "testmic", "TestMic", false, true}};
    audioDevices.defaultID = 7;
    launch(true);
    ASSERT_TRUE(model().meetingAvailable());
    delegate->menuPanel().show();
    EXPECT_TRUE(waitUntil([&] { return panel().view().findChild<QWidget*>("meetingMicMenu") != nullptr; }))
        << "the panel offers the microphones";

    // The panel's button starts the recorder and stops it with its metadata written.
    model().toggleMeeting();
    // A meeting is recorded from two sources, the microphone and the tap on the computer's sound,
    // and both must be running. After the stop neither may be.
    ASSERT_TRUE(audioCapture.micRunning() && audioCapture.tapRunning());
    EXPECT_EQ(model().meetingStarted(), time.now());
    EXPECT_TRUE(tray.toolTip.startsWith("Quillmore, recording a meeting for 0:00"));
    ASSERT_TRUE(delegate->meetings().recorder()->folder());
    // The path is copied while the recording runs, since it is needed after the stop to look for
    // the metadata written there.
    const QString folder = *delegate->meetings().recorder()->folder();
    time.advance(65'000);
    model().toggleMeeting();
    EXPECT_FALSE(audioCapture.micRunning() || audioCapture.tapRunning());
    EXPECT_EQ(model().meetingStarted(), std::nullopt);
    EXPECT_TRUE(QFileInfo::exists(folder + "/meta.json"));
    EXPECT_FALSE(tray.toolTip.contains("recording"));

    // Each way a recording ends, after a start by command; a start clears the note an earlier
    // stop left.
    const struct {
        const char* how;
        std::function<void()> stop;
        QString note;
        QString logged;
    } ends[] = {
        {"command", [&] { EXPECT_EQ(meetings.send("stop"), std::nullopt); }, "", ""},
        {"sleep", [&] { session.sleep(); }, "Recording stopped when your computer went to sleep.",
         "meeting: the computer is going to sleep, stopping the recording"},
        {"lock", [&] { session.lock(); }, "Recording stopped when you locked your screen.",
         "meeting: the screen was locked, stopping the recording"},
        {"sleep command", [&] { EXPECT_EQ(meetings.send("sleep"), std::nullopt); },
         "Recording stopped when your computer went to sleep.", "meeting: the computer is going to sleep, stopping the recording"},
    };
    for (const auto& end : ends) {
        SCOPED_TRACE(end.how);
        // Moving the clock gives each recording a starting time of its own. The count at the end
        // expects a separate folder for each of them.
        time.advance(1000);
        EXPECT_EQ(meetings.send("start"), std::nullopt);
        ASSERT_TRUE(audioCapture.micRunning());
        // The note of the previous round must be gone by now. This is checked before the stop,
        // because two of the ways leave the same text and an old note could pass for a new one.
        EXPECT_EQ(model().meetingNote(), "");
        // A new reader for each round counts only lines written after it was made. Sleep and the
        // sleep command log the same sentence, and both expect it exactly once.
        const LogReader log;
        end.stop();
        EXPECT_FALSE(audioCapture.micRunning());
        EXPECT_EQ(model().meetingStarted(), std::nullopt);
        EXPECT_EQ(model().meetingNote(), end.note);
        if (!end.logged.isEmpty()) {
            EXPECT_EQ(log.count(end.logged), 1);
        }
    }

    // Sleep and the lock while nothing records change nothing.
    const LogReader log;
    // The last recording ended through the sleep command, so its note is still up. A lock that
    // wrongly acted without a recording would replace that text with its own.
    session.lock();
    session.sleep();
    EXPECT_EQ(model().meetingNote(), "Recording stopped when your computer went to sleep.");
    EXPECT_TRUE(log.lines().filter("meeting:").isEmpty());
    // One recording came from the panel's button and four from the table, which makes five
    // folders.
    EXPECT_EQ(MeetingStore::folders(folders.root()).size(), 5) << "a folder for each recording";
}

TEST_F(ShellPanel, MeetingReportsFollowTheCommandsAndNotificationClicks) {
    MeetingFolders folders;
    audioDevices.devices = {{7, "testmic", "TestMic", false, true}};
    audioDevices.defaultID = 7;
    launch(true);
    // With no report to show, "open" says so and opens nothing.
    EXPECT_EQ(meetings.send("open"), QString(MeetingsFeature::noReportToOpen));
    EXPECT_FALSE(delegate->meetings().reports().window());
    const QString folder =
        folders.meeting("2025-03-04T09-15-02Z", {{"meta.json", MeetingFolders::meta("2025-03-04T09:15:02Z", 60)}});
    // "process:" makes the report; without a speech model it fails, and the panel's line says so.
    EXPECT_EQ(meetings.send("process:" + folder), std::nullopt);
    EXPECT_TRUE(waitUntil([&] {
        return model().meetingStatus() == MeetingStatus{"The report couldn't be made.", false};
    }));
    // A failed attempt also writes a report file. That is why the meetings window can show the
    // failure, and why "open" has something to show at the end although no report was ever
    // completed.
    EXPECT_TRUE(QFileInfo::exists(folder + "/report.json"));
    // The path comes from outside the app, so the command only takes folders within the meetings
    // folder and refuses even the folder that encloses it.
    EXPECT_NE(meetings.send("process:" + folders.home()), std::nullopt) << "outside the meetings folder";
    // A click on the meeting's notification opens the meetings window at it; the failed report
    // is seen, so the line goes.
    const QString id = "quillmore.meeting.2025-03-04T09-15-02Z";
    // The folder travels with the notification, and the click is traced back to the meeting
    // through it. The notification is put in place by hand, since the failed report did not post
    // this one.
    notifications.delivered.append({id, "Your meeting report is ready", "", true, {{"folder", folder}}});
    notifications.click(id);
    ASSERT_TRUE(waitUntil([&] {
        return delegate->meetings().reports().window() && delegate->meetings().reports().window()->isVisible();
    }));
    EXPECT_EQ(delegate->meetings().reports().list()->current(), folder);
    EXPECT_FALSE(model().meetingStatus());
    EXPECT_EQ(meetings.send("open"), std::nullopt) << "a report to show";
}

TEST_F(ShellPanel, AnEngineThatGaveUpIsShownAndTriedAgainFromTheBanner) {
    // An executable file that is no program: every launch fails at once.
    const QString broken = files.filePath("broken-engine");
    {
        // The block closes the file before the launch: Linux refuses to run a file that is still
        // open for writing, and the test would then fail the launch for a different reason.
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The literal is split because E is also a hexadecimal digit: written as one string, the
        // escape would take it in as part of the number.
        file.write("\x7f" "ELF not really");
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    qputenv("QUILLMORE_ENGINE", broken.toUtf8());
    // The delegate is built here and not through launch(), which waits for a ready engine and
    // would report a failure. The services it leaves out are the optional ones.
    delegate = std::make_unique<AppDelegate>(
        ShellServices{*settings, time, time, tray, notifications, loginItem, session, nullptr, input, timeChanges, meetings, workspace, accessibility, pasteboard, keys, beep, reveal,
                          [] { return std::make_unique<FakeSpeechSynthesizer>(); }, recognizer});
    delegate->applicationDidFinishLaunching();
    // There is no wait before this check: a file that cannot be executed exhausts the attempts
    // while the launch is still being carried out.
    ASSERT_TRUE(delegate->engine().hasGivenUp());
    delegate->menuPanel().show();
    MenuPanelView& view = panel().view();
    EXPECT_TRUE(model().engineGaveUp());
    EXPECT_EQ(view.findChild<QLabel*>("statusLine")->text(), "Engine could not start");
    EXPECT_TRUE(view.findChild<QLabel*>("bannerText")->text().startsWith("The engine could not start. Its log is in "));
    auto* tryAgain = view.findChild<QAbstractButton*>("bannerAction");
    ASSERT_TRUE(tryAgain);
    EXPECT_EQ(tryAgain->text(), "Try again");

    // With a working engine the banner's button launches it anew.
    qputenv("QUILLMORE_ENGINE", FAKE_ENGINE_PATH);
    // The engine's path is read from the environment at each launch, so the retry picks up the
    // working program without a new delegate.
    tryAgain->click();
    // The failure is cleared as soon as the retry begins, before the engine is ready, so the
    // banner does not go on reporting an attempt that is already over.
    EXPECT_FALSE(model().engineGaveUp());
    EXPECT_TRUE(waitUntil([&] { return delegate->engine().isReady(); }));
    EXPECT_TRUE(panelShown()) << "the panel stays open";
}
