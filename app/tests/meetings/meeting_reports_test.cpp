// The reports coordinator over a scripted engine, a transcriber the test answers, notifications
// in memory and the manual clock: a meeting processed to its ready report with the menu's line and
// the notification, the two model slots as meetings follow one another, cancelled work that
// writes and notifies nothing more, the status line that opening takes away, and the folder
// checks of processing, opening, deleting and pruning.
#include "AnalysisFixture.h"

#include "meetings/MeetingList.h"
#include "meetings/reports/MeetingReports.h"
#include "platform/fake/FakeAudioPlayer.h"
#include "platform/fake/FakeNotifications.h"
#include "platform/fake/FakePasteboard.h"
#include "base/NotificationAccess.h"
#include "../support/EngineHarness.h"
#include "../support/MeetingFolders.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <nlohmann/json.hpp>

using namespace quillmore;
using namespace quillmore::testing;
using Stage = MeetingReport::Stage;

namespace {

// Runs the reports coordinator with each thing around it under the test's control. process() or
// open() gives a meeting a model; its transcription request waits in `transcribing` until
// transcribed() answers it, and settle() then moves the manual clock until the analysis ends. What
// came of it is read in three places: report.json through saved(), the menu's line in `statuses`,
// and the notifications delivered. A test that holds back an answer or sets replyAfterMs can
// therefore stop a meeting midway and act on it there.
class Reports : public AnalysisFixture {
protected:
    void SetUp() override {
        AnalysisFixture::SetUp();
        // make() dereferences `engine` and `settings`, which come from the base fixture, so the
        // base SetUp has to run first.
        make();
        // A mistake in "I has went", the phrases of the other side; nothing else from the model.
        respond = [this](const QJsonObject& request) -> std::optional<QJsonObject> {
            // Checks and generations share this one handler: `text` holds the words to check,
            // `system` tells the generating prompts apart.
            const QString system = request.value("system").toString(), text = request.value("text").toString();
            if (request.value("cmd") == "check_fast" && text.contains("I has went"))
                return issues({issue(2, 5, "has", "have")});
            if (request.value("cmd") != "generate") return std::nullopt;
            // The prompt for phrases is recognised by how its system text ends; other generations
            // get an empty answer. `phrases` is read when the request comes, so a test may change
            // it after SetUp.
            if (system.endsWith("\nIf there are none, write: none")) return answer(phrases);
            return answer("");
        };
    }
    // The coordinator, with notifications as they stand.
    void make() {
        // The old coordinator was built over *access, so it has to go before the next line
        // replaces that object.
        reports.reset();
        access = std::make_unique<NotificationAccess>(notifications);
        reports = std::make_unique<MeetingReports>(MeetingReports::Services{
            [this](const QString& folder, MeetingTranscriber::Progress, std::function<void(MeetingTranscriber::Result)> done) {
                // Nothing is transcribed here. The folder and its callback are kept, so a test
                // decides when an answer comes, in which order, or whether it comes at all;
                // progress is not reported.
                transcribing.append({folder, done});
            },
            *engine, *settings, player, time, time, *access, {}, pasteboard});
        // A line taken away is recorded as "none", so that it shows up in the list as a change of
        // its own.
        reports->onStatus = [this](std::optional<MeetingStatus> status) {
            statuses.append(status ? status->text : QString("none"));
        };
    }
    void TearDown() override {
        // The coordinator works on the engine and settings of the base fixture and is let go
        // before the base takes them down.
        reports.reset();
        AnalysisFixture::TearDown();
    }

    // A meeting folder with meta.json and, when given, a report at `stage`.
    QString meeting(const QString& name, std::optional<Stage> stage = std::nullopt) {
        const QString folder = m.meeting(name, {{"meta.json", MeetingFolders::meta("2025-03-04T09:15:02Z", 60)},
                                                {"mic.wav", "RIFF"}});
        // Without a stage the folder has no report.json, as for a recording that was never
        // processed.
        if (stage) {
            MeetingReport r = MeetingReport::fresh(time.now());
            r.stage = *stage;
            // The saved report has to fit its stage: transcribing and failed have no transcript,
            // needsYou has one whose voice is not confirmed, and the other stages have a confirmed
            // one.
            if (*stage != Stage::transcribing && *stage != Stage::failed) r.transcript = call(*stage != Stage::needsYou);
            MeetingFolders::write(folder + "/report.json", QByteArray::fromStdString(r.toJson()->dump()));
        }
        return folder;
    }
    // You (0) said one line; Person 1 (1) said the other.
    static MeetingTranscript call(bool confirmed, const QString& yours = "I think we should go with the second option.") {
        MeetingTranscript t;
        t.mode = "call";
        t.speakers = {{0, "You", 30, 40, std::nullopt}, {1, "Person 1", 20, 30, std::nullopt}};
        // Both lines start out clear, at confidence 0.9. The second holds "pin down" and "touch
        // base", the phrases one test lets the model explain.
        t.lines = {{0, 0, 0.1, 2.0, yours, 0.9f},
                   {1, 1, 2.5, 4.0, "Let's pin down the date and touch base next week.", 0.9f}};
        t.setYou({0});
        // This decides where the work goes after transcription: confirmed goes on to analysis,
        // unconfirmed stops to ask which voice is the user's.
        t.youConfirmed = confirmed;
        return t;
    }
    // Answers the oldest transcription still waiting.
    void transcribed(MeetingTranscriber::Result result) {
        // Guards takeFirst(), which must not be called on an empty list. A failed ASSERT leaves
        // this helper but not the test that called it.
        ASSERT_FALSE(transcribing.isEmpty());
        // The entry leaves the list before its callback runs, so a callback that asks for another
        // transcription can append to it.
        transcribing.takeFirst().second(std::move(result));
        QCoreApplication::processEvents();
    }
    // Moves the clock on until neither model of the coordinator is analysing any more.
    void settle() {
        // At most 10,000 steps of 100 ms, which is 1,000 seconds of manual time; work that hangs
        // fails the test instead of blocking it.
        for (int i = 0; i < 10'000; ++i) {
            QCoreApplication::processEvents();
            // A missing model counts as idle, and so does one that is transcribing: that ends when
            // the test answers, not when the clock moves, so waiting for it here would never
            // finish.
            const auto busy = [](MeetingReportModel* model) {
                return model && model->hasTask() && model->report().stage == Stage::analyzing;
            };
            if (!busy(reports->model()) && !busy(reports->background())) return;
            time.advance(100);
        }
        ADD_FAILURE() << "the work never ended";
    }
    std::optional<MeetingReport> saved(const QString& folder) const {
        // Reads from disk and not from the model in memory, so the tests see what a later start
        // would find. Anything but a readable report gives nullopt, so callers that dereference
        // the result rely on the report having been written.
        auto read = MeetingReport::read(folder);
        if (auto* report = std::get_if<MeetingReport>(&read)) return *report;
        return std::nullopt;
    }
    QStringList titles() const {
        QStringList out;
        for (const auto& n : notifications.delivered) out.append(n.title);
        return out;
    }

    MeetingFolders m;
    FakeNotifications notifications;
    std::unique_ptr<NotificationAccess> access;
    FakeAudioPlayer player;
    FakePasteboard pasteboard;
    // Its callbacks append to `transcribing` and `statuses`, which are declared later and so
    // destroyed earlier; TearDown resets it while both still exist.
    std::unique_ptr<MeetingReports> reports;
    QList<std::pair<QString, std::function<void(MeetingTranscriber::Result)>>> transcribing;
    QStringList statuses;
    QString phrases = "none";
};

TEST_F(Reports, AProcessedMeetingBecomesAReadyReportWithItsLineAndNotification) {
    const QString folder = meeting("2025-03-04T09-15-02Z");
    reports->process(folder, false);
    ASSERT_EQ(transcribing.size(), 1);
    EXPECT_EQ(transcribing[0].first, folder);
    // Both lines are there before the transcriber has answered anything.
    EXPECT_EQ(statuses, (QStringList{"Preparing your report\u2026", "Getting ready\u2026"}));
    // The stage is on disk while the transcription still runs, so the work can be taken up again
    // from there.
    EXPECT_EQ(saved(folder)->stage, Stage::transcribing);
    ASSERT_TRUE(reports->list());
    EXPECT_EQ(reports->list()->entries().size(), 1);
    EXPECT_FALSE(reports->window()) << "processing shows no window";

    // The voice is confirmed, so the report goes straight on to analysis, and the text is the one
    // the scripted check finds a single mistake in.
    transcribed(call(true, "I has went there."));
    settle();
    EXPECT_EQ(saved(folder)->stage, Stage::ready);
    EXPECT_EQ(statuses.last(), "Report ready \u00B7 1 thing to fix");
    ASSERT_EQ(notifications.delivered.size(), 1) << "transcribing to analyzing notifies nothing";
    const NotificationRequest& ready = notifications.delivered[0];
    // The identifier ends in the folder's name. Deleting a meeting removes its notification by the
    // same identifier.
    EXPECT_EQ(ready.identifier, "quillmore.meeting.2025-03-04T09-15-02Z");
    EXPECT_EQ(ready.title, "Your meeting report is ready");
    EXPECT_EQ(ready.body, "1 thing to fix");
    EXPECT_TRUE(ready.sound);
    EXPECT_EQ(ready.userInfo.value("folder").toString(), folder);
    EXPECT_EQ(logged("meeting: notified: "), QStringList{"meeting: notified: Your meeting report is ready"});
    EXPECT_EQ(reports->list()->entries()[0].stage, MeetingReportFields::Stage::ready) << "the list follows the stage";

    // Opening the finished report takes the line away.
    reports->open();
    EXPECT_EQ(statuses.last(), "none");
    ASSERT_TRUE(reports->window());
    EXPECT_EQ(reports->window()->windowTitle(), "Meeting report");
    EXPECT_EQ(reports->list()->current(), folder);
}

TEST_F(Reports, AReportOfWhatCouldNotBeCheckedSaysSoInItsLineAndNotification) {
    // The deep check succeeds without issues but says that no model was there, which must not read
    // as a line found to be correct.
    const QJsonObject noModel{{"ok", true}, {"issues", QJsonArray{}}, {"llm", "no model configured"}};
    const struct {
        const char* name;
        float confidence;
        bool model;
        QString status, body;
    } cases[] = {
        {"every line unclear", 0.2f, true, "Report ready \u00B7 nothing could be checked", "Nothing could be checked"},
        {"no model", 0.9f, false, "Report ready \u00B7 nothing found in what was checked",
         "Nothing found in what was checked \u00B7 checked by the grammar rules only"},
    };
    for (const auto& c : cases) {
        // A standing answer stays until it is replaced, so both cases set it.
        standing["check_deep"] = c.model ? issues({}) : noModel;
        // The count of one below is per case, so what the case before delivered has to go.
        notifications.delivered.clear();
        // The day comes from the case's place in the table: the first gets 2025-03-01, the second
        // 2025-03-02, so neither meets the other's report.
        const QString folder = meeting(QString("2025-03-0%1T09-15-02Z").arg(1 + (&c - cases)));
        reports->process(folder, false);
        MeetingTranscript said = call(true);
        // The user's line alone becomes unclear. Person 1's stays at 0.9 and the report still says
        // nothing could be checked, so the other side's lines do not count.
        said.lines[0].confidence = c.confidence;
        transcribed(said);
        settle();
        ASSERT_EQ(saved(folder)->stage, Stage::ready) << c.name;
        EXPECT_EQ(statuses.last(), c.status) << c.name;
        ASSERT_EQ(notifications.delivered.size(), 1) << c.name;
        EXPECT_EQ(notifications.delivered[0].body, c.body) << c.name;
    }
}

TEST_F(Reports, TheWindowFitsTheWorkAreaAndOpensOnlyWithAMeetingToShow) {
    EXPECT_FALSE(reports->open()) << "no meeting has a report";
    EXPECT_FALSE(reports->window());
    // The height is 760, or the area's less 48 if that is smaller, and the top lies 16 above the
    // centred place: for 1080 that is (1080 - 760) / 2 - 16 = 144, and for the area starting at 24
    // it is 24 + 24 - 16 = 32. The last area is smaller than 800 by 480; the frame keeps that size
    // and starts at the area's corner.
    const struct {
        QRect area, frame;
    } cases[] = {
        {{0, 0, 1920, 1080}, {480, 144, 960, 760}},
        {{0, 0, 1280, 800}, {160, 8, 960, 752}},
        {{0, 24, 1366, 744}, {203, 32, 960, 696}},
        {{0, 0, 800, 600}, {0, 8, 800, 552}},
        {{0, 0, 640, 400}, {0, 0, 800, 480}},
    };
    for (const auto& c : cases) EXPECT_EQ(MeetingReports::fitted(c.area), c.frame) << c.area.height();
    const QString folder = meeting("2025-03-04T09-15-02Z", Stage::ready);
    // No folder is named, so the coordinator has to find the meeting that has a report by itself.
    ASSERT_TRUE(reports->open());
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The offscreen platform draws a frame of its own around the window, as a window manager does.
    const QRect frame = reports->window()->frameGeometry();
    // Compares the top and bottom edges and leaves the sides out; the rest prints both rectangles
    // should it fail.
    EXPECT_TRUE(frame.top() >= area.top() && frame.bottom() <= area.bottom())
        << reports->window()->frameGeometry().x() << "," << reports->window()->frameGeometry().y() << " "
        << reports->window()->frameGeometry().width() << "x" << reports->window()->frameGeometry().height() << " in "
        << area.width() << "x" << area.height();
    EXPECT_EQ(reports->list()->current(), folder);
}

TEST_F(Reports, AReadyReportWithPhrasesNotifiesTheirCount) {
    // The model answers with one phrase a line, its meaning after the bar. Both phrases stand in
    // Person 1's line of call().
    phrases = "pin down | decide exactly\ntouch base | talk again\n";
    // Saved as analyzing with its transcript, so processing goes on from there and the transcriber
    // has nothing to answer.
    const QString folder = meeting("2025-03-04T09-15-02Z", Stage::analyzing);
    reports->process(folder, false);
    settle();
    ASSERT_EQ(saved(folder)->phrases.size(), 2);
    // The menu's line counts mistakes and leaves phrases out; the notification's body names both.
    EXPECT_EQ(statuses.last(), "Report ready \u00B7 nothing to fix");
    ASSERT_EQ(notifications.delivered.size(), 1);
    EXPECT_EQ(notifications.delivered[0].body, "0 things to fix \u00B7 2 phrases to borrow");
}

TEST_F(Reports, TheUserIsAskedForTheirVoiceOnceAndNotWhileLookingAtTheWindow) {
    const QString a = meeting("2025-03-04T09-15-02Z"), b = meeting("2025-03-05T09-15-02Z");
    reports->process(a, false);
    // An unconfirmed voice stops the report before analysis, so there is nothing to settle.
    transcribed(call(false));
    EXPECT_EQ(titles(), QStringList{"Which voice is yours?"});
    EXPECT_EQ(statuses.last(), "Your report needs you: which voice is yours?");

    // The window is the active one: no notification, but the line still changes.
    reports->open(a);
    reports->window()->activateWindow();
    // Activation takes effect some time after it is asked for. Going on too early would let B
    // notify, since an inactive window does not hold notifications back.
    ASSERT_TRUE(waitUntil([&] { return reports->window()->isActiveWindow(); }));
    reports->process(b, false);
    transcribed(call(true));
    settle();
    EXPECT_EQ(statuses.last(), "Report ready \u00B7 nothing to fix");
    // Still the one title from before: B finished without a notification, and A did not ask a
    // second time.
    EXPECT_EQ(titles(), QStringList{"Which voice is yours?"});
}

TEST_F(Reports, NotificationsThatCannotBeShownAreLogged) {
    // The three ways a notification can fail to appear. Without a service nothing is logged; a
    // refused permission and an error from the service each leave one line.
    const struct {
        const char* why;
        bool available, grants;
        std::optional<QString> addError;
        QStringList logged;
    } cases[] = {
        {"no notification service", false, true, std::nullopt, {}},
        {"not allowed", true, false, std::nullopt, {"meeting: report notification skipped (not allowed)"}},
        {"refused by the service", true, true, "no room", {"meeting: notification failed: no room"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        notifications.available = c.available;
        notifications.grants = c.grants;
        // Back to undecided, so that each case asks for permission anew and gets the answer in
        // `grants`.
        notifications.authorization = NotificationAuthorization::notDetermined;
        notifications.addError = c.addError;
        // The permission is looked up through NotificationAccess, so a new one is made after the
        // fake has been set up for the case.
        make();
        // Starts reading the log after the lines written so far, so one case does not see those of
        // another.
        logStart = logLines().size();
        const QString folder = meeting(QString("2025-03-0%1T09-15-02Z").arg(int(&c - cases) + 1));
        reports->process(folder, false);
        transcribed(call(false));
        EXPECT_TRUE(notifications.delivered.isEmpty());
        // The two messages begin differently, so both beginnings are looked up and joined; an
        // unexpected line of either kind fails the comparison too.
        QStringList lines = logged("meeting: report notification");
        lines += logged("meeting: notification");
        EXPECT_EQ(lines, c.logged);
    }
}

TEST_F(Reports, ABusyMeetingWorksOnBehindTheNextAndStillNotifies) {
    // Replies now take a second of manual time, so A stays in analysis until the clock is moved.
    replyAfterMs = 1'000;
    const QString a = meeting("2025-03-04T09-15-02Z"), b = meeting("2025-03-05T09-15-02Z");
    reports->process(a, false);
    transcribed(call(true));
    ASSERT_TRUE(reports->model()->isBusy());
    // A is still working, so it moves from model() to background() instead of being stopped, and B
    // takes the current place.
    reports->process(b, false);
    EXPECT_EQ(reports->background()->folder(), a);
    EXPECT_EQ(reports->model()->folder(), b);
    // From here a recorded line could come from A's progress alone, as B waits for its transcript.
    statuses.clear();
    // Returns when A is done although B is still transcribing, because settle() waits for analysis
    // and nothing else.
    settle();
    EXPECT_EQ(saved(a)->stage, Stage::ready) << "A finished behind B";
    EXPECT_FALSE(reports->background()) << "and left the background once ready";
    EXPECT_EQ(titles(), QStringList{"Your meeting report is ready"});
    EXPECT_TRUE(statuses.isEmpty()) << "the line follows B only";
    transcribed(call(true));
    settle();
    EXPECT_EQ(statuses.last(), "Report ready \u00B7 nothing to fix");
}

TEST_F(Reports, ADroppedModelIsCancelledLosesItsWatchAndTheNextResumesItsStage) {
    replyAfterMs = 1'000;
    const QString a = meeting("2025-03-04T09-15-02Z"), b = meeting("2025-03-05T09-15-02Z"),
                  c = meeting("2025-03-06T09-15-02Z");
    reports->process(a, false);
    transcribed(call(true));  // A analyses
    reports->process(b, false);
    transcribed(call(true));  // B analyses, A behind it
    // Taken before B is dropped, to compare with what is on disk long after its replies would have
    // come.
    const auto bSaved = saved(b);
    reports->process(c, false);  // both slots work: B is dropped
    EXPECT_EQ(reports->background()->folder(), a);
    EXPECT_FALSE(reports->isWatching(b));
    // Ten minutes, far beyond the replies of one second. A has time to finish in the background,
    // and anything still running for B would show.
    time.advance(600'000);
    QCoreApplication::processEvents();
    EXPECT_EQ(saved(b), bSaved) << "B's cancelled analysis saves nothing more";
    EXPECT_EQ(titles(), QStringList{"Your meeting report is ready"}) << "A only: the dropped B notifies nothing";

    // Opened again, B starts its saved stage over.
    const qsizetype asked = requests.size();
    reports->open(b);
    EXPECT_EQ(reports->model()->report().stage, Stage::analyzing);
    EXPECT_TRUE(reports->model()->hasTask());
    settle();
    EXPECT_GT(requests.size(), asked);
    EXPECT_EQ(saved(b)->stage, Stage::ready);
}

TEST_F(Reports, OpeningTheBackgroundMeetingAgainCancelsTheCurrentOne) {
    replyAfterMs = 1'000;
    const QString a = meeting("2025-03-04T09-15-02Z"), b = meeting("2025-03-05T09-15-02Z");
    reports->process(a, false);
    transcribed(call(true));
    reports->process(b, false);  // B transcribes, A analyses behind it
    // Takes B's callback out of the queue without calling it, to answer once B's model is gone.
    const auto late = transcribing.takeFirst().second;
    MeetingReportModel* behind = reports->background();
    reports->open(a);
    EXPECT_EQ(reports->model(), behind) << "the same model, not restarted";
    EXPECT_FALSE(reports->background());
    EXPECT_FALSE(reports->isWatching(b));
    late(call(true));  // B's transcript arrives after its model was dropped
    QCoreApplication::processEvents();
    // The late answer changed nothing on disk: B is still at the stage it was dropped in, so it
    // can be started again.
    EXPECT_EQ(saved(b)->stage, Stage::transcribing);
    EXPECT_FALSE(saved(b)->transcript);
}

TEST_F(Reports, FreshWorkRestartsFromTheSavedStage) {
    replyAfterMs = 1'000;
    const QString a = meeting("2025-03-04T09-15-02Z");
    reports->process(a, false);
    transcribed(call(true));
    // A QPointer turns null when its object is deleted, which is how the test sees that the first
    // model is really gone.
    QPointer<MeetingReportModel> first = reports->model();
    reports->process(a, false);
    EXPECT_EQ(reports->model(), first) << "not fresh: the model in memory goes on";
    // With `fresh` set the model is replaced even in the middle of its work, and the new one
    // starts from what was saved.
    reports->process(a, true);
    EXPECT_FALSE(first) << "the working model was let go";
    EXPECT_EQ(reports->model()->report().stage, Stage::analyzing) << "read again from report.json";
    EXPECT_TRUE(reports->model()->hasTask());
    // The transcript was already in report.json, so starting over repeats the analysis and not the
    // transcription.
    EXPECT_TRUE(transcribing.isEmpty());
    settle();
    EXPECT_EQ(saved(a)->stage, Stage::ready);
    EXPECT_EQ(titles(), QStringList{"Your meeting report is ready"}) << "one notification, from the newer model";
}

TEST_F(Reports, AFailedReportStartsOverWhenANewModelIsMadeForIt) {
    const QString failed = meeting("2025-03-04T09-15-02Z", Stage::failed);
    reports->open(failed);
    EXPECT_EQ(transcribing.size(), 1) << "no model in memory: made again from the start";
    // A text in place of a transcript is the transcriber's way of failing.
    transcribed(QString("The recording has no sound."));
    EXPECT_EQ(reports->model()->report().stage, Stage::failed);
    // The failed model is still the current one, so opening does not start the work over as it did
    // above.
    reports->open(failed);
    EXPECT_EQ(transcribing.size(), 0) << "the current failed model is only shown";
}

TEST_F(Reports, OnlyAReportBusyAgainBringsTheLineBack) {
    const QString a = meeting("2025-03-04T09-15-02Z");
    reports->process(a, false);
    transcribed(call(true, "I has went there."));
    settle();
    reports->open();
    EXPECT_EQ(statuses.last(), "none");
    // Emptied after the line went away, so that a line brought back shows as the first entry.
    statuses.clear();
    reports->model()->addToPractice(reports->model()->report().mistakes[0]);  // a change, not busy
    reports->model()->play(0);
    EXPECT_TRUE(statuses.isEmpty());
    // Both speakers become the user, so Person 1's line is checked as well. The script finds
    // nothing in it, and the count below stays at one.
    reports->model()->chooseYou({0, 1});  // analysed anew
    ASSERT_FALSE(statuses.isEmpty());
    EXPECT_EQ(statuses.first(), "Preparing your report\u2026");
    settle();
    EXPECT_EQ(statuses.last(), "Report ready \u00B7 1 thing to fix");
}

TEST_F(Reports, OnlyFoldersDirectlyInsideTheMeetingsFolderAreProcessedOrOpened) {
    const QString inside = meeting("2025-03-04T09-15-02Z");
    QTemporaryDir outside;
    QDir().mkpath(outside.filePath("2025-03-04T09-15-02Z"));
    // A link inside the meetings folder that leads out of it: its own path looks right, its target
    // does not.
    QFile::link(outside.path(), m.root() + "/away");
    QDir().mkpath(inside + "/deeper");
    // In turn: a meeting's name in another place, the meetings folder itself, the link, a folder
    // one level too deep, one that does not exist, a relative name, and the link again by way of
    // "..".
    const QString cases[] = {outside.filePath("2025-03-04T09-15-02Z"), m.root(), m.root() + "/away",
                             inside + "/deeper", m.root() + "/missing", "2025-03-04T09-15-02Z",
                             m.root() + "/../" + QFileInfo(m.root()).fileName() + "/away"};
    for (const QString& folder : cases) {
        SCOPED_TRACE(folder.toStdString());
        reports->process(folder, true);
        reports->open(folder);
        EXPECT_FALSE(reports->model());
        EXPECT_TRUE(transcribing.isEmpty());
        EXPECT_TRUE(statuses.isEmpty());
        EXPECT_FALSE(reports->window());
        // Refusing has to come before any writing, so no report may have appeared in the outside
        // folder.
        EXPECT_FALSE(QFileInfo::exists(outside.filePath("2025-03-04T09-15-02Z/report.json")));
    }
    reports->reloadList();
    EXPECT_FALSE(reports->list()) << "reloading makes no list";
    // The same meeting named through "..": one model.
    reports->process(m.root() + "/../meetings/2025-03-04T09-15-02Z", false);
    EXPECT_EQ(reports->model()->folder(), inside);
}

TEST_F(Reports, DeletingAMeetingLetsGoOfAllThatIsHeldForIt) {
    const QString older = meeting("2025-03-04T09-15-02Z", Stage::ready), newer = meeting("2025-03-05T09-15-02Z");
    // Leaves the transcription unanswered, so the meeting is deleted in the middle of its work.
    reports->process(newer, false);
    reports->open(newer);
    reports->deleteMeeting(newer);
    EXPECT_FALSE(QFileInfo::exists(newer));
    EXPECT_FALSE(reports->isWatching(newer));
    EXPECT_EQ(statuses.last(), "none");
    EXPECT_EQ(notifications.removed, QStringList{"quillmore.meeting.2025-03-05T09-15-02Z"});
    EXPECT_EQ(reports->list()->current(), older) << "the newest left is shown";
    EXPECT_EQ(reports->model()->folder(), older);
    QTemporaryDir outside;
    reports->open(outside.path());  // no meeting: the one shown stays
    EXPECT_EQ(reports->list()->current(), older);
    // The test still holds the callback. Calling it must not bring the deleted folder back through
    // a saved report.
    transcribed(call(true));  // the deleted meeting's transcript comes back to nobody
    EXPECT_FALSE(QFileInfo::exists(newer));

    reports->deleteMeeting(older);
    EXPECT_FALSE(reports->list()->current()) << "no meeting left";
    EXPECT_FALSE(reports->model());

    // Behind a closed window the next meeting waits for the next open.
    meeting("2025-03-06T09-15-02Z", Stage::ready);
    // Of the two meetings one remains after the deletion, so there is something that could be
    // shown and the checks below mean that it was not.
    const QString shown = meeting("2025-03-07T09-15-02Z", Stage::ready);
    reports->open(shown);
    reports->window()->close();
    ASSERT_TRUE(waitUntil([&] { return !reports->window()->isVisible(); }));
    reports->deleteMeeting(shown);
    EXPECT_FALSE(reports->window()->isVisible());
    EXPECT_FALSE(reports->list()->current());
}

TEST_F(Reports, PruningKeepsTheNewestTwentyMeetingsAndTouchesNothingElse) {
    QTemporaryDir outside;
    const QString elsewhere = outside.filePath("2025-01-01T09-00-00Z");
    QDir().mkpath(elsewhere);
    // Twenty is the most that stays whole; at twenty-one a single meeting has to go.
    for (int count : {20, 21}) {
        SCOPED_TRACE(count);
        // Removing a link by its path takes away the link and leaves its target, so the outside
        // folder survives to the next round.
        QFile::remove(m.root() + "/2025-01-02T09-00-00Z");
        QDir(m.root()).removeRecursively();
        // The day is padded to two digits, so the names sort by date: 2025-03-01 is the oldest.
        for (int day = 1; day <= count; ++day) meeting(QString("2025-03-%1T09-00-00Z").arg(day, 2, 10, QChar('0')));
        m.meeting("notes");                                           // no meeting: kept
        QFile::link(elsewhere, m.root() + "/2025-01-02T09-00-00Z");  // a link: never followed
        reports->removeOldMeetings();
        // With System, links whose target is gone are listed too, so the link is counted whatever
        // happened to the folder behind it.
        QStringList left = QDir(m.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
        // Twenty meetings, "notes" and the link, in both rounds. The link bears the oldest date of
        // all and would be the first to go if it were taken for a meeting.
        EXPECT_EQ(left.size(), 22);
        EXPECT_EQ(left.contains("2025-03-01T09-00-00Z"), count == 20) << "the oldest goes past twenty";
        EXPECT_TRUE(left.contains("notes"));
        EXPECT_TRUE(left.contains("2025-01-02T09-00-00Z"));
        EXPECT_TRUE(QFileInfo::exists(elsewhere));
    }
    // Deleting refuses the same.
    reports->deleteMeeting(m.root() + "/notes");
    reports->deleteMeeting(m.root() + "/2025-01-02T09-00-00Z");
    reports->deleteMeeting(outside.path());
    EXPECT_TRUE(QFileInfo::exists(m.root() + "/notes"));
    EXPECT_TRUE(QFileInfo::exists(elsewhere));
}

TEST_F(Reports, ClosingTheWindowStopsPlaybackOnly) {
    const QString a = meeting("2025-03-04T09-15-02Z", Stage::ready);
    reports->open(a);
    reports->model()->play(0);
    // Makes sure that something plays; otherwise the check after closing would pass without
    // closing having stopped anything.
    ASSERT_TRUE(player.current);
    reports->window()->close();
    ASSERT_TRUE(waitUntil([&] { return !reports->window()->isVisible(); }));
    EXPECT_FALSE(player.current);
    // The model outlives the closed window, so opening again goes on with the same meeting.
    EXPECT_EQ(reports->model()->folder(), a);
    reports->open();
    EXPECT_TRUE(reports->window()->isVisible()) << "the same window again";
}

}  // namespace
