// Live subtitles over a scripted sound tap and recognizer on a manual clock: the transcriber's
// clock (skipped and dropped sound), its stop while the model loads, and the controller's runs,
// restarts, stops, failures, level watch, speaker labels and source menu.
#include "platform/fake/FakeAudioCapture.h"
#include "platform/fake/FakeDiarizer.h"
#include "platform/fake/FakeInputMonitor.h"
#include "platform/fake/FakeLiveTranscription.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"
#include "subtitles/SubtitleBarController.h"
#include "subtitles/SubtitleRecognizer.h"
#include "subtitles/SubtitleSettings.h"
#include "subtitles/SubtitleSpeakers.h"
#include "subtitles/SubtitlesController.h"
#include "support/LogReader.h"
#include "support/Settle.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmore;
using namespace quillmore::testing;
using quillmore::testing::LogReader;
namespace E = SubtitleEvents;

namespace {

// 20 ms of 48 kHz stereo at one level.
AudioBuffer buffer20ms(float level = 0.0f) { return AudioBuffer{{48000, 2}, std::vector<float>(960 * 2, level)}; }

// Every recognizer thread of a test has ended before its fakes go.
bool threadsEnded() { return settle([] { return SubtitleRecognizer::runningThreads() == 0; }); }

// The recognizer's thread can outlive the recognizer, and it uses the transcription, so the
// destructor must wait for the thread before the members go. The recognizer is dropped first, then
// the gate and the feeding are released, since a thread held at either could not end. Dropping it
// must not wait for its thread, or a test that leaves the gate closed would hang here.
struct Recognizing {
    ~Recognizing() {
        recognizer.reset();
        transcription.openGate();
        transcription.releaseFeeding();
        EXPECT_TRUE(threadsEnded());
    }
    FakeLiveTranscription transcription;
    std::vector<SubtitleEvent> events;
    std::unique_ptr<SubtitleRecognizer> recognizer = std::make_unique<SubtitleRecognizer>(transcription);
    // Events are kept in the order they arrive. The tests index into the list, with Ready at 0
    // once a model has loaded.
    void start() {
        recognizer->start([this](SubtitleEvent e) { events.push_back(std::move(e)); });
    }
    bool heard(const SubtitleEvent& e) const { return std::find(events.begin(), events.end(), e) != events.end(); }
};

// The recognizer's ranges count from the first sound it was given, while captions need the clock
// of all sound fed. Here 50 buffers of 20 ms, 1.0 s, pass before the model is ready, so a range of
// 0.5 to 1.5 must come out as 1.5 to 2.5.
TEST(SubtitleRecognizer, SoundBeforeTheModelIsReadyStillCountsOnTheClockOfFinalRanges) {
    Recognizing r;
    r.transcription.closeGate();
    r.start();
    // Makes sure the thread is held in loading, so all 50 buffers count as skipped.
    r.transcription.waitUntilLoading();
    for (int i = 0; i < 50; ++i) r.recognizer->feed(buffer20ms());
    EXPECT_DOUBLE_EQ(r.recognizer->skipped(), 1.0);
    // Each inner list answers one block of sound: a partial, a good final, and a final whose range
    // runs backwards. The last keeps its text and loses only its range.
    r.transcription.script({{{"hello", false, {}}}, {{"Hello there.", true, std::pair{0.5, 1.5}}},
                            {{"Odd.", true, std::pair{2.0, 1.0}}}});
    r.transcription.openGate();
    ASSERT_TRUE(settle([&] { return r.heard(E::Ready{}); }));
    for (int i = 0; i < 10; ++i) r.recognizer->feed(buffer20ms());
    // Ready, the partial and the two finals.
    ASSERT_TRUE(settle([&] { return r.events.size() == 4; }));
    EXPECT_EQ(r.events[1], SubtitleEvent(E::Partial{"hello"}));
    const auto& first = std::get<E::Final>(r.events[2]);
    EXPECT_EQ(first.text, "Hello there.");
    ASSERT_TRUE(first.range);
    EXPECT_NEAR(first.range->lower, 1.5, 1e-9) << "after the second skipped";
    EXPECT_NEAR(first.range->upper, 2.5, 1e-9);
    EXPECT_EQ(r.events[3], SubtitleEvent(E::Final{"Odd.", std::nullopt})) << "a range that ends before it starts";
}

// The model is ready before sound is fed, so nothing is skipped and the shift of the range comes
// from dropped sound alone.
TEST(SubtitleRecognizer, RangesAfterAFullQueueCountTheSoundItDropped) {
    Recognizing r;
    r.start();
    ASSERT_TRUE(settle([&] { return r.heard(E::Ready{}); }));
    r.transcription.holdFeeding();
    // The resampler holds back its first few milliseconds: a few buffers give the first block.
    for (int i = 0; i < 5; ++i) r.recognizer->feed(buffer20ms());
    // One block must have left the queue before it fills. The script's length below counts on
    // exactly one block taken and the rest queued.
    r.transcription.waitUntilFeedingWaits();
    // The recognizer is busy with that block; 200 more fit the queue, later ones push out the
    // oldest (the resampler hands out blocks of its own size, so buffers are counted until then).
    for (int i = 0; i < 5000 && r.recognizer->dropped() < 1.0; ++i) r.recognizer->feed(buffer20ms());
    // Nothing is fed after this, so the amount stays the same until the ranges are checked.
    const double dropped = r.recognizer->dropped();
    EXPECT_GE(dropped, 1.0);
    // One entry for the block being held and one for each place in the full queue. Only the last
    // entry has words, so the final belongs to the newest block, after the gap that the dropped
    // sound left. If 1.0 s was dropped, 3.0 to 4.0 becomes 4.0 to 5.0.
    std::vector<std::vector<LiveTranscriber::Result>> script(SubtitleRecognizer::kQueueLimit + 1);
    script.back() = {{"Late words.", true, std::pair{3.0, 4.0}}};
    r.transcription.script(std::move(script));  // the block taken, then the full queue
    r.transcription.releaseFeeding();
    // Ready and the one final; the empty entries give no events.
    ASSERT_TRUE(settle([&] { return r.events.size() == 2; }));
    const auto& final = std::get<E::Final>(r.events[1]);
    ASSERT_TRUE(final.range);
    EXPECT_NEAR(final.range->lower, 3.0 + dropped, 1e-6) << "the dropped sound lies before these words";
    EXPECT_NEAR(final.range->upper, 4.0 + dropped, 1e-6);
}

// The stop comes while the thread is held in loading, so it can only take effect once the load
// returns. The thread must then end without making a recognizer, sending an event or logging a
// start.
TEST(SubtitleRecognizer, AStopWhileTheModelLoadsStartsNoRecognizerAndLeavesNoThread) {
    LogReader log;
    Recognizing r;
    r.transcription.closeGate();
    r.start();
    r.transcription.waitUntilLoading();
    r.recognizer->stop();
    r.transcription.openGate();
    r.recognizer.reset();  // returns at once
    ASSERT_TRUE(threadsEnded());
    EXPECT_EQ(r.transcription.alive(), 0);
    // An event still queued for this thread would arrive here, so the check for no events comes
    // after it.
    QCoreApplication::processEvents();
    EXPECT_TRUE(r.events.empty());
    EXPECT_EQ(log.count("subtitles: recognizer started (en-US, 16000.0 Hz)"), 0);

    // The gate is open now, so each stop falls at whatever point the loading has reached. A second
    // stop and a feed after a stop must do nothing, and each recognizer is destroyed without
    // waiting for its thread.
    for (int i = 0; i < 20; ++i) {
        SubtitleRecognizer quick(r.transcription);
        quick.start([](SubtitleEvent) {});
        quick.feed(buffer20ms());
        quick.stop();
        quick.stop();
        quick.feed(buffer20ms());
    }
    ASSERT_TRUE(threadsEnded());
    EXPECT_EQ(r.transcription.alive(), 0);
}

// The failure must be the first event, with no Ready before it, and the same reason goes to the
// log.
TEST(SubtitleRecognizer, AModelThatCannotLoadFailsWithItsReason) {
    LogReader log;
    Recognizing r;
    r.transcription.makeFailure = "The English speech model could not be loaded.";
    r.start();
    ASSERT_TRUE(settle([&] { return !r.events.empty(); }));
    EXPECT_EQ(r.events[0], SubtitleEvent(E::Failed{"The English speech model could not be loaded."}));
    EXPECT_EQ(log.count("subtitles: recognizer failed: The English speech model could not be loaded."), 1);
}

// A labeller that answers from a table and counts what it is asked.
class ScriptedLabeller final : public SubtitleLabeller {
public:
    // The callbacks given to start are kept, so a test can report new labels or a failure at the
    // moment it chooses.
    std::function<void()> update;
    std::function<void(const QString&)> fail;
    int feeds = 0, stops = 0, statusCalls = 0;
    // What number answers for every range. Voice 0 is shown as Person 1, and no value means no
    // person yet.
    std::optional<int> person = 0;
    void start(std::function<void()> onUpdate, std::function<void(const QString&)> onFail) override {
        update = std::move(onUpdate);
        fail = std::move(onFail);
    }
    void feed(const AudioBuffer&) override { ++feeds; }
    void stop() override { ++stops; }
    std::optional<int> number(TimeRange) override { return person; }
    QStringList explain(TimeRange) override { return {"fingerprint 0.21 < 0.35"}; }
    QStringList status() override {
        ++statusCalls;
        return {"voice 0"};
    }
};

struct ControllerRig {
    // Without a labeller or a factory of the test's own, the factory stays empty and the runs have
    // no speaker labels. It is settled before the controller is made, because it goes into the
    // controller's services.
    explicit ControllerRig(bool withLabeller = false, std::function<std::shared_ptr<SubtitleLabeller>()> labellers = {})
        : labellerFactory(std::move(labellers)) {
        if (withLabeller)
            labellerFactory = [this] {
                // The rig shares ownership with the controller, so a test can still read the
                // counts after the controller has dropped its labeller.
                labeller = std::make_shared<ScriptedLabeller>();
                ++labellersMade;
                return labeller;
            };
        controller = std::make_unique<SubtitlesController>(SubtitlesServices{
            subtitleSettings, time, time, capture, transcription, workspace, input,
            [] { return QList<SubtitleBarPlacement::Screen>{{{0, 0, 1440, 900}, {0, 0, 1440, 875}}}; },
            [] { return QPointF(700, 500); }, labellerFactory, true});
        controller->onChange = [this](bool on) { changes.push_back(on); };
    }
    // Buffers of a sound, as the tap delivers them.
    bool feedTap(int n) {
        // deliverTap stands before the &&, so every buffer is delivered even after one was
        // refused; the other way round, the first refusal would skip the rest.
        bool delivered = true;
        for (int i = 0; i < n; ++i) delivered = capture.deliverTap(buffer20ms(0.1f)) && delivered;
        return delivered;
    }
    // Lets the recognizer's events arrive.
    bool ready() {
        // Sound fed before the model is ready is skipped, so tests that expect words wait for this
        // first.
        return settle([&] { return controller->model().status() == SubtitlesModel::Status::listening(); });
    }

    // Each service is declared before the controller that is built from it, and the settings
    // file's folder before the settings.
    QTemporaryDir folder;
    Settings settings{folder.filePath("settings.json")};
    SubtitleSettings subtitleSettings{settings, true};
    ManualTime time;
    FakeAudioCapture capture;
    FakeLiveTranscription transcription;
    FakeWorkspace workspace;
    FakeInputMonitor input;
    std::shared_ptr<ScriptedLabeller> labeller;
    int labellersMade = 0;
    std::function<std::shared_ptr<SubtitleLabeller>()> labellerFactory;
    std::unique_ptr<SubtitlesController> controller;
    std::vector<bool> changes;

    // The controller is dropped here, not left to the members' own destruction, because changes is
    // declared after it and would go first, while onChange writes to it. The wait then keeps the
    // fakes alive until the recognizer threads are done.
    ~ControllerRig() {
        transcription.openGate();
        transcription.releaseFeeding();
        controller.reset();
        EXPECT_TRUE(threadsEnded());
    }
};

// The refusal is silent: no bar, no change reported and no log line.
TEST(SubtitlesController, WithoutTheEnglishModelStartDoesNothing) {
    LogReader log;
    ControllerRig rig;
    rig.transcription.available = false;
    rig.controller->start(SubtitleSource::all());
    EXPECT_FALSE(rig.controller->model().isOn());
    EXPECT_FALSE(rig.controller->hasBar());
    EXPECT_TRUE(rig.changes.empty());
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(SubtitlesController, ARunCaptionsTheTapAndAnotherSourceRestartsItInPlace) {
    LogReader log;
    ControllerRig rig;
    rig.controller->start(SubtitleSource::all());
    EXPECT_TRUE(rig.controller->model().isOn());
    EXPECT_EQ(rig.controller->model().status(), SubtitlesModel::Status::starting());
    ASSERT_TRUE(rig.controller->bar().isVisible());
    EXPECT_EQ(rig.controller->bar().origin(), QPointF(290, 40));
    ASSERT_TRUE(rig.ready());

    // The resampler holds back its first few milliseconds, so five buffers are fed to be sure that
    // a block reaches the recognizer.
    rig.transcription.script({{{"Good morning everyone.", true, std::pair{0.0, 0.02}}}});
    ASSERT_TRUE(rig.feedTap(5));
    ASSERT_TRUE(settle([&] { return rig.controller->model().lines().size() == 1; }));
    EXPECT_EQ(rig.controller->model().lines()[0].text, "Good morning everyone.");

    rig.controller->bar().moveTo({400, 200});
    const SubtitleSource player{"mpv", "mpv", {4242}};
    rig.controller->start(player);
    // The restart happens within start: the lines are gone and the new source's process is tapped
    // by the time it returns.
    EXPECT_TRUE(rig.controller->model().lines().empty());
    EXPECT_EQ(rig.controller->model().source(), player);
    EXPECT_EQ(rig.capture.tappedProcesses, std::vector<qint64>{4242});
    EXPECT_EQ(rig.controller->bar().origin(), QPointF(400, 200)) << "a visible bar keeps its place";
    // The restart reports on a second time with no off between, so a listener must accept the same
    // value twice in a row.
    EXPECT_EQ(rig.changes, (std::vector<bool>{true, true}));
    EXPECT_EQ(log.count("subtitles: starting"), 2);
    EXPECT_EQ(log.count("subtitles: tapping mpv (48000.0 Hz, 2 ch)"), 1);

    rig.controller->stop(true);
    rig.controller->stop(true);
    EXPECT_EQ(rig.changes, (std::vector<bool>{true, true, false})) << "a second stop does nothing";
    EXPECT_FALSE(rig.controller->bar().isVisible());
    EXPECT_FALSE(rig.capture.tapRunning());
    EXPECT_EQ(rig.settings.value("subtitleBarOrigin")->toString(), "{400, 200}");
}

// The tap fails inside start, so the status is checked without waiting. The text names the step
// and ends with the code, here 6, except for a failed connection, which tells the user what to
// start instead. The run stays on with its level watch, so the bar can keep showing the reason.
TEST(SubtitlesController, ATapThatCannotStartShowsWhyAndTheRunStaysOn) {
    using Step = SoundTap::Failure::Step;
    const struct {
        Step step;
        const char* text;
    } cases[] = {
        {Step::connect, "No sound server is running: start PulseAudio or PipeWire's pulse service, then try again."},
        {Step::createTap, "Can't listen to sound: Creating the audio tap failed (6)"},
        {Step::readFormat, "Can't listen to sound: Reading the tap format failed (6)"},
        {Step::createDevice, "Can't listen to sound: Creating the capture device failed (6)"},
        {Step::readAudio, "Can't listen to sound: Reading audio failed (6)"},
        {Step::startCapture, "Can't listen to sound: Starting capture failed (6)"},
    };
    for (const auto& c : cases) {
        ControllerRig rig;
        rig.capture.tapFailure = SoundTap::Failure{c.step, 6};
        rig.controller->start(SubtitleSource::all());
        EXPECT_EQ(rig.controller->model().status(), SubtitlesModel::Status::failed(c.text));
        EXPECT_TRUE(rig.controller->model().isOn());
        EXPECT_TRUE(rig.controller->isLevelWatchRunning());
        EXPECT_EQ(rig.changes, std::vector<bool>{true});
    }
}

// One 20-ms buffer stands for each half second. Forty ticks make 20 s, far beyond the 12 quiet
// ticks that report silence, so the two rows with sound in their first two ticks show that a
// source once heard is not reported. Even a level of 0.001 counts as heard, while the next test's
// 0.0004 does not.
TEST(SubtitlesController, OnlyASourceNeverHeardSinceTheStartIsReportedSilent) {
    const struct {
        const char* name;
        float first;  // the level of the first second's buffers; then digital silence
        bool silent;
    } cases[] = {
        {"nothing but silence", 0.0f, true},
        {"speech, then a long pause", 0.3f, false},
        {"a faint sound, then silence", 0.001f, false},
    };
    for (const auto& c : cases) {
        ControllerRig rig;
        rig.controller->start(SubtitleSource::all());
        for (int tick = 1; tick <= 40; ++tick) {
            rig.capture.deliverTap(buffer20ms(tick <= 2 ? c.first : 0.0f));
            rig.time.advance(500);
        }
        EXPECT_EQ(rig.controller->model().hearsNothing(), c.silent) << c.name;
        // A new source starts afresh: its own silence is reported.
        rig.controller->start(SubtitleSource::all());
        for (int tick = 1; tick <= 12; ++tick) {
            rig.capture.deliverTap(buffer20ms(0.0f));
            rig.time.advance(500);
        }
        EXPECT_TRUE(rig.controller->model().hearsNothing()) << c.name << ", after the source changed";
        rig.controller->stop(true);
    }
}

// The report comes at tick 12, after 6 s, and not yet at tick 11, after 5.5 s. The level is faint
// rather than zero, so silence means below a threshold, not exactly nothing.
TEST(SubtitlesController, SilenceIsReportedFromTheTwelfthQuietTickAndOneLoudBufferEndsIt) {
    ControllerRig rig;
    rig.controller->start(SubtitleSource::all());
    for (int tick = 1; tick <= 12; ++tick) {
        rig.capture.deliverTap(buffer20ms(0.0004f));
        rig.time.advance(500);
        EXPECT_EQ(rig.controller->model().hearsNothing(), tick >= 12) << tick;
    }
    // The buffer alone changes nothing in the model; the next tick reads it.
    rig.capture.deliverTap(buffer20ms(0.3f));
    rig.time.advance(500);
    EXPECT_FALSE(rig.controller->model().hearsNothing());
    EXPECT_FLOAT_EQ(rig.controller->model().level(), 0.3f);
    // No buffer came since the last tick, so the peak that was read then must have been cleared.
    rig.time.advance(500);
    EXPECT_FLOAT_EQ(rig.controller->model().level(), 0.0f) << "each tick reads the peak afresh";
}

TEST(SubtitlesController, PersonsComeFromTheLabellerAfterEveryFinalAndLabelsOffRestartsWithoutThem) {
    LogReader log;
    ControllerRig rig(true);
    rig.subtitleSettings.setDebugSpeakers(true);
    // Lets anything queued by the settings change run before the start, so it can't disturb the
    // run.
    QCoreApplication::processEvents();
    rig.controller->start(SubtitleSource::all());
    ASSERT_TRUE(rig.labeller);
    EXPECT_TRUE(rig.controller->model().labelsSpeakers());
    EXPECT_EQ(log.count("subtitles: starting, speaker labels"), 1);
    ASSERT_TRUE(rig.ready());

    // The first final has no text and so adds no line, yet it still asks the labeller for its
    // state, which makes two status calls for one line.
    rig.transcription.script({{{"", true, std::pair{0.0, 0.01}}}, {{"We can start now.", true, std::pair{12.0, 15.5}}}});
    rig.feedTap(5);
    ASSERT_TRUE(settle([&] { return rig.controller->model().lines().size() == 1; }));
    EXPECT_EQ(rig.labeller->statusCalls, 2) << "an empty final relabels too";
    const auto& line = rig.controller->model().lines()[0];
    EXPECT_EQ(line.voice, 0);
    EXPECT_EQ(line.why, QStringList{"fingerprint 0.21 < 0.35"});
    EXPECT_EQ(rig.controller->model().speakerDebug(), QStringList{"voice 0"});
    EXPECT_EQ(log.count("subtitles: [Person 1] 12.0-15.5s We can start now."), 1);
    // The labeller gets the tap's own buffers, five of five, not the blocks the resampler makes of
    // them.
    EXPECT_EQ(rig.labeller->feeds, 5);

    // The labeller has changed its mind about a range already shown. Its update must ask again for
    // existing lines and log the new person: voice 1 is Person 2.
    rig.labeller->person = 1;
    rig.labeller->update();
    EXPECT_EQ(log.count("subtitles: relabelled [Person 2] 12.0-15.5s We can start now."), 1);

    // Held apart from the rig's pointer, which would move on if the new run made a labeller of its
    // own. The count below shows that it made none.
    auto first = rig.labeller;
    rig.subtitleSettings.setSpeakers(false);
    ASSERT_TRUE(settle([&] { return !rig.controller->model().labelsSpeakers(); }));
    EXPECT_EQ(first->stops, 1);
    EXPECT_EQ(rig.labellersMade, 1);
    EXPECT_TRUE(rig.controller->model().lines().empty()) << "the run starts again from scratch";
    EXPECT_EQ(rig.changes, (std::vector<bool>{true, true}));
}

// Only the labels end: the run stays on and the message is logged as the labeller worded it.
TEST(SubtitlesController, ALabellerThatFailsLeavesCaptionsWithoutPersons) {
    LogReader log;
    ControllerRig rig(true);
    rig.controller->start(SubtitleSource::all());
    rig.labeller->fail("Speaker labels: the model is missing");
    EXPECT_FALSE(rig.controller->model().labelsSpeakers());
    EXPECT_TRUE(rig.controller->model().isOn());
    EXPECT_EQ(log.count("subtitles: Speaker labels: the model is missing"), 1);
}

// The real runner and tracker over a diarizer that hears one voice: two passes make it Person 1.
TEST(SubtitlesController, TheSpeakerTrackerGivesLinesTheirPersonsAndWithDebugTheirReasons) {
    LogReader log;
    // The folder, the clock and the pointer are declared before the rig because the factory refers
    // to them, so they outlast the controller.
    QTemporaryDir speech;
    ManualTime loadTime;
    std::shared_ptr<SubtitleSpeakers> made;
    ControllerRig rig(false, [&] {
        made = std::make_shared<SubtitleSpeakers>(SubtitleSpeakers::Services{
            loadTime, speech.path(), []() -> SubtitleSpeakers::Loaded {
                auto diarizer = std::make_unique<FakeDiarizer>();
                // One answer for each pass. Both have the same voice, and the second covers 0 to 6
                // s, so it shares 3 s with the first pass's labels and is matched by that overlap.
                // That brings the voice to 6 s in 2 passes, enough for the 4 s and 2 passes that
                // confirm a person; 3 s in one pass was not.
                diarizer->answers = {Diarization{{{0, 3, 0}}, {{0, {1, 0, 0}}}},
                                     Diarization{{{0, 6, 0}}, {{0, {1, 0, 0}}}}};
                return diarizer;
            }});
        return made;
    });
    rig.subtitleSettings.setDebugSpeakers(true);
    QCoreApplication::processEvents();
    rig.controller->start(SubtitleSource::all());
    ASSERT_TRUE(rig.ready());
    EXPECT_TRUE(rig.controller->offersSpeakerLabels());

    // The range lies 2.0 s long inside the voice's 0 to 3 s, which is the 2.0s in the reason
    // checked below.
    rig.transcription.script({{{"We can start now.", true, std::pair{0.5, 2.5}}}});
    // A little over 3 s each time, so the resampler's holding back leaves exactly two passes.
    rig.feedTap(155);
    ASSERT_TRUE(settle([&] { return rig.controller->model().lines().size() == 1; }));
    // The first pass must be over before more sound is fed. Otherwise one pass could take all 6 s,
    // and the voice would stay at a single pass.
    ASSERT_TRUE(settle([&] { return made->status().first().startsWith("last pass: "); }));
    EXPECT_EQ(rig.controller->model().lines()[0].voice, std::nullopt) << "a voice of one pass is provisional";
    rig.feedTap(155);
    ASSERT_TRUE(settle([&] { return rig.controller->model().lines()[0].voice == 0; }));
    // The reference is used again after the restart below, so the controller has to keep the same
    // model from run to run.
    const SubtitlesModel& model = rig.controller->model();
    EXPECT_EQ(model.lines()[0].why, QStringList{"P1·v0 2.0s: overlap 3s with earlier labels"});
    EXPECT_EQ(model.speakerDebug(),
              (QStringList{"last pass: voice 0 (overlap 3s), voice 0 is now Person 1", "P1·v0 6s/2p",
                           "match < 0.35 · merge < 0.25 · same < 0.15 · new needs 2s · confirm 4s/2 passes"}));
    // The line had no person when it came, so its first one is logged in the plain form; a change
    // from one person to another is logged as relabelled.
    EXPECT_EQ(log.count("subtitles: [Person 1] 0.5-2.5s We can start now."), 1);

    rig.subtitleSettings.setSpeakers(false);
    ASSERT_TRUE(settle([&] { return !model.labelsSpeakers(); }));
    EXPECT_EQ(rig.controller->speakers(), nullptr);
    EXPECT_TRUE(model.lines().empty()) << "the run starts again without persons";
    // The test's own pointer would keep the runner and its loop alive, so it is dropped before the
    // loops are counted.
    made.reset();
    EXPECT_TRUE(settle([] { return SubtitleSpeakers::runningLoops() == 0; }));
}

TEST(SubtitlesController, TheSourceMenuOffersAllSoundAndTheApplicationsPlaying) {
    // Turns a menu into comparable text: a dash for a separator, a tick for a checked entry and
    // (off) for a disabled one.
    const auto titles = [](QMenu& menu) {
        QStringList out;
        for (QAction* a : menu.actions())
            out << (a->isSeparator() ? QString("—") : a->text() + (a->isChecked() ? " ✓" : "") + (a->isEnabled() ? "" : " (off)"));
        return out;
    };
    ControllerRig rig;
    EXPECT_EQ(titles(*rig.controller->sourceMenu()), (QStringList{"All sound ✓", "—", "No app is playing sound (off)"}));

    // The streams are listed with mpv first but the menu shows Chromium first, so the order is the
    // menu's own.
    rig.capture.streams = {{5001, "mpv"}, {5002, "Chromium"}};
    rig.controller->start({"mpv", "mpv", {5001}});
    auto menu = rig.controller->sourceMenu();
    EXPECT_EQ(titles(*menu), (QStringList{"All sound", "—", "Playing now (off)", "Chromium", "mpv ✓"}));
    // Entry 3 is Chromium, after All sound, the separator and the heading. Choosing it makes a
    // source from the application's name and its process, 5002.
    menu->actions()[3]->trigger();
    EXPECT_EQ(rig.controller->model().source(), (SubtitleSource{"Chromium", "Chromium", {5002}}));
}

// The first run is stopped while its thread is held in loading, and the gate opens only
// afterwards. The ten runs that follow may overlap in loading, because a stop does not wait for
// its thread.
TEST(SubtitlesController, RapidStartsAndStopsLeaveNoRecognizerRunning) {
    ControllerRig rig;
    rig.transcription.closeGate();
    rig.controller->start(SubtitleSource::all());
    rig.transcription.waitUntilLoading();
    rig.controller->stop(true);
    rig.transcription.openGate();
    for (int i = 0; i < 10; ++i) {
        rig.controller->start(SubtitleSource::all());
        // Alternates both values of the argument, so each way of stopping is followed by a new
        // start, and the tap must be gone after the last.
        rig.controller->stop(i % 2 == 0);
    }
    ASSERT_TRUE(threadsEnded());
    EXPECT_EQ(rig.transcription.alive(), 0);
    EXPECT_FALSE(rig.capture.tapRunning());
}

}  // namespace
