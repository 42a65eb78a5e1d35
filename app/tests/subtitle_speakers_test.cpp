// The speaker-label runner on a diarizer the test holds and scripts, with a manual clock: when a
// pass runs (only with the tracker, only after 3 s in all, never over silence, back to back when
// a pass is slow), which window it diarizes, what it reports, and that a stop mid-pass or a
// failure ends it without harm. Then the app's own diarizer on live windows of espeak-ng voices.
#include "platform/fake/ManualTime.h"
#include "platform/linux/diarizer/MfccDiarizer.h"
#include "subtitles/SubtitleSpeakers.h"
#include "support/LogReader.h"
#include "support/Requirements.h"
#include "support/Settle.h"

#include "SpokenVoices.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <condition_variable>
#include <deque>
#include <limits>
#include <mutex>

using namespace quillmore;
using namespace quillmore::testing;
using quillmore::testing::LogReader;

namespace {

// `seconds` of 16 kHz mono in 20-ms buffers at one level.
std::vector<AudioBuffer> sound(double seconds, float level = 0.1f) {
    return std::vector<AudioBuffer>(std::size_t(std::lround(seconds * 50)),
                                    AudioBuffer{{16000, 1}, std::vector<float>(320, level)});
}

// What the test sees of the diarizer, which the tracker owns and frees when the loop ends.
struct Script {
    std::mutex lock;
    std::condition_variable changed;
    std::deque<std::variant<Diarization, QString>> answers;
    std::vector<std::size_t> heard;  // the window length of each call
    std::vector<int> napsAtCall;
    bool holding = false;  // a call waits until released
    bool gone = false;
    std::function<void()> during;  // runs inside each call, on the loop's thread
    int naps = 0;  // checks that found too little new sound

    template <class Predicate>
    bool waitFor(Predicate ready) {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(10), ready);
    }
    void release() {
        std::lock_guard guard(lock);
        holding = false;
        changed.notify_all();
    }
};

class ScriptedDiarizer final : public Diarizer {
public:
    explicit ScriptedDiarizer(std::shared_ptr<Script> script) : script_(std::move(script)) {}
    ~ScriptedDiarizer() override {
        std::lock_guard guard(script_->lock);
        script_->gone = true;
        script_->changed.notify_all();
    }
    std::variant<Diarization, QString> diarize(const std::vector<float>& samples) override {
        std::function<void()> during;
        std::variant<Diarization, QString> answer = Diarization{};
        {
            std::unique_lock guard(script_->lock);
            script_->heard.push_back(samples.size());
            script_->napsAtCall.push_back(script_->naps);
            script_->changed.notify_all();
            script_->changed.wait(guard, [&] { return !script_->holding; });
            during = script_->during;
            if (!script_->answers.empty()) {
                answer = std::move(script_->answers.front());
                script_->answers.pop_front();
            }
        }
        if (during) during();
        return answer;
    }

private:
    std::shared_ptr<Script> script_;
};

// One speaker talking from `start` to `end` of the window.
Diarization oneVoice(float start, float end) { return Diarization{{{start, end, 0}}, {{0, {1, 0, 0}}}}; }

struct SpeakersRig {
    QTemporaryDir home;
    ManualTime time;
    std::shared_ptr<Script> script = std::make_shared<Script>();
    std::mutex gateLock;
    std::condition_variable gateChanged;
    bool gateOpen = true;  // the diarizer loads only once open
    // Loading takes 1.5 s on the manual clock.
    std::function<SubtitleSpeakers::Loaded()> made = [this]() -> SubtitleSpeakers::Loaded {
        std::unique_lock guard(gateLock);
        gateChanged.wait(guard, [&] { return gateOpen; });
        time.advance(1500);
        return std::make_unique<ScriptedDiarizer>(script);
    };
    QString speechFolder = home.filePath("Quillmore/speech");
    std::unique_ptr<SubtitleSpeakers> speakers;
    int updates = 0;
    QStringList failures;

    void start() {
        speakers = std::make_unique<SubtitleSpeakers>(SubtitleSpeakers::Services{
            time, speechFolder, [this] { return made(); }, [script = script](std::stop_token stop) {
                {
                    std::lock_guard guard(script->lock);
                    ++script->naps;
                    script->changed.notify_all();
                }
                std::mutex m;
                std::condition_variable_any wake;
                std::unique_lock guard(m);
                wake.wait_for(guard, stop, std::chrono::milliseconds(2), [] { return false; });
            }});
        speakers->start([this] { ++updates; }, [this](const QString& message) { failures << message; });
    }
    void setGate(bool open) {
        std::lock_guard guard(gateLock);
        gateOpen = open;
        gateChanged.notify_all();
    }
    void feed(const std::vector<AudioBuffer>& buffers) {
        for (const AudioBuffer& b : buffers) speakers->feed(b);
    }
    int naps() {
        std::lock_guard guard(script->lock);
        return script->naps;
    }
    // The loop has looked at everything fed so far, run any pass it called for, and found what
    // is left not enough for another.
    bool checkedAgain(int seconds = 10) {
        const int seen = naps();
        return settle([&] { return naps() >= seen + 2; }, seconds);
    }
    std::size_t calls() {
        std::lock_guard guard(script->lock);
        return script->heard.size();
    }
    // Stops, then waits for the loop to end, which it does on its own.
    ~SpeakersRig() {
        speakers.reset();
        setGate(true);
        script->release();
        EXPECT_TRUE(settle([] { return SubtitleSpeakers::runningLoops() == 0; }));
    }
};

}  // namespace

TEST(SubtitleSpeakers, PassesWaitForTheTrackerAndThreeSecondsOfSoundInAll) {
    LogReader log;
    SpeakersRig rig;
    rig.setGate(false);
    rig.start();
    rig.feed(sound(2.98));
    EXPECT_EQ(rig.speakers->status(), QStringList{"speaker labels loading…"});
    EXPECT_EQ(rig.speakers->number({0, 3}), std::nullopt);
    EXPECT_TRUE(rig.speakers->explain({0, 3}).isEmpty());

    rig.setGate(true);
    ASSERT_TRUE(rig.checkedAgain());
    EXPECT_EQ(rig.calls(), 0u) << "2.98 s is not enough";
    EXPECT_TRUE(QFileInfo(rig.speechFolder).isDir()) << "the speech folder is made";

    rig.script->answers.push_back(oneVoice(0, 3));
    rig.feed(sound(0.02));
    ASSERT_TRUE(settle([&] { return rig.updates == 1; }));
    EXPECT_EQ(rig.script->heard, std::vector<std::size_t>{48000});
    EXPECT_EQ(log.count("subtitles: speaker labels ready in 1.5s (from disk)"), 1);
    EXPECT_EQ(log.count("subtitles: speakers read 3s in 0 ms: voice 0 (new)"), 1);
    EXPECT_EQ(rig.speakers->status(),
              (QStringList{"last pass: voice 0 (new)", "…·v0 3s/1p",
                           "match < 0.35 · merge < 0.25 · same < 0.15 · new needs 2s · confirm 4s/2 passes"}));
    EXPECT_EQ(rig.speakers->explain({0, 3}).size(), 1);
    EXPECT_TRUE(rig.failures.isEmpty());
}

TEST(SubtitleSpeakers, SilenceGivesNoPassAndTheNextCheckWaitsForThreeNewSeconds) {
    const struct {
        const char* name;
        float level;
    } quiet[] = {{"root mean square 0.002", 0.002f}, {"samples that are not numbers", std::numeric_limits<float>::quiet_NaN()}};
    for (const auto& q : quiet) {
        SCOPED_TRACE(q.name);
        SpeakersRig rig;
        rig.start();
        rig.feed(sound(3, q.level));
        ASSERT_TRUE(rig.checkedAgain());
        EXPECT_EQ(rig.calls(), 0u);
        rig.feed(sound(2.98));
        ASSERT_TRUE(rig.checkedAgain());
        EXPECT_EQ(rig.calls(), 0u) << "3 new seconds count from the silence";
        rig.feed(sound(0.02));
        ASSERT_TRUE(settle([&] { return rig.updates == 1; }));
        EXPECT_EQ(rig.script->heard, std::vector<std::size_t>{96000});
    }
}

TEST(SubtitleSpeakers, TheWindowKeepsTheLastThirtySecondsOnTheStreamClock) {
    SpeakersRig rig;
    rig.setGate(false);
    rig.start();
    rig.feed(sound(40));
    rig.script->answers.push_back(oneVoice(29, 30));
    rig.setGate(true);
    ASSERT_TRUE(settle([&] { return rig.updates == 1; }));
    EXPECT_EQ(rig.script->heard, std::vector<std::size_t>{480000}) << "160,000 samples dropped";
    EXPECT_TRUE(rig.speakers->explain({29, 30}).isEmpty());
    EXPECT_EQ(rig.speakers->explain({39, 40}).size(), 1) << "the window starts at 10.0 s";
}

TEST(SubtitleSpeakers, APassSlowerThanThreeSecondsIsFollowedAtOnce) {
    LogReader log;
    SpeakersRig rig;
    // The first pass takes 4 s, while 4 s of sound come in.
    rig.script->during = [&rig] {
        rig.script->during = nullptr;
        rig.feed(sound(4));
        rig.time.advance(4000);
    };
    rig.start();
    rig.feed(sound(3));
    ASSERT_TRUE(settle([&] { return rig.updates == 2; }));
    EXPECT_EQ(rig.script->heard, (std::vector<std::size_t>{48000, 112000}));
    EXPECT_EQ(rig.script->napsAtCall[1], rig.script->napsAtCall[0]) << "no check waits between the passes";
    EXPECT_EQ(log.count("subtitles: speakers read 3s in 4000 ms: "), 1);
    EXPECT_EQ(log.count("subtitles: speakers read 7s in 0 ms: "), 1);
}

// The fault this pins: a stop on the main thread in the middle of a pass dropped the tracker
// the pass was working on. Run in the sanitizer build.
TEST(SubtitleSpeakers, AStopMidPassEndsTheLoopQuietlyAndFreesNothingUnderThePass) {
    LogReader log;
    SpeakersRig rig;
    rig.script->holding = true;
    rig.script->answers.push_back(oneVoice(0, 3));
    rig.start();
    rig.feed(sound(3));
    ASSERT_TRUE(rig.script->waitFor([&] { return rig.script->heard.size() == 1; }));
    rig.speakers->stop();
    EXPECT_EQ(rig.speakers->status(), QStringList{"speaker labels loading…"}) << "the tracker is dropped at once";
    rig.speakers.reset();
    rig.script->release();
    ASSERT_TRUE(rig.script->waitFor([&] { return rig.script->gone; })) << "the pass's own tracker goes with the loop";
    ASSERT_TRUE(settle([] { return SubtitleSpeakers::runningLoops() == 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(rig.updates, 0);
    EXPECT_TRUE(rig.failures.isEmpty());
    for (const QString& line : log.lines()) EXPECT_FALSE(line.startsWith("subtitles: speakers")) << line.toStdString();
}

TEST(SubtitleSpeakers, AFailureEndsTheLabelsWithItsReason) {
    const struct {
        const char* name;
        std::function<void(SpeakersRig&)> arrange;
        QString reason;
    } cases[] = {
        {"the diarizer cannot be made",
         [](SpeakersRig& rig) { rig.made = [] { return SubtitleSpeakers::Loaded(QString("the diarizer has no parameters")); }; },
         "the diarizer has no parameters"},
        {"a pass fails", [](SpeakersRig& rig) { rig.script->answers.push_back(QString("the diarizer is out of memory")); },
         "the diarizer is out of memory"},
        {"a file stands where the speech folder should be",
         [](SpeakersRig& rig) {
             QFile file(rig.home.filePath("Quillmore"));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogReader log;
        SpeakersRig rig;
        c.arrange(rig);
        const QString reason =
            c.reason.isEmpty() ? "Can't create the speech folder " + rig.speechFolder + "." : c.reason;
        rig.start();
        rig.feed(sound(3));
        ASSERT_TRUE(settle([&] { return !rig.failures.isEmpty(); }));
        EXPECT_EQ(rig.failures, QStringList{"Speaker labels: " + reason});
        EXPECT_EQ(log.count("subtitles: speakers failed: " + reason), 1);
        EXPECT_EQ(rig.updates, 0);
    }
}

// Sentences in `speakers` by turns, each followed by a pause, until `seconds` are spoken.
std::vector<float> conversation(const std::vector<std::string>& speakers, double seconds) {
    std::vector<float> track = voices::silence(0.5);
    for (std::size_t i = 0; double(track.size()) < seconds * 16000; ++i) {
        voices::append(track, voices::speak(speakers[i % speakers.size()], voices::sentences()[i % voices::sentences().size()]));
        voices::append(track, voices::silence(0.6));
    }
    return track;
}

TEST(SubtitleSpeakers, OnLiveWindowsTheDiarizerKeepsTwoVoicesApartAndOneVoiceOne) {
    QUILLMORE_REQUIRE(!voices::speak("en+m3", "test").empty(), "espeak-ng");
    const struct {
        const char* name;
        std::vector<std::string> speakers;
        int voices;
    } cases[] = {{"two voices taking turns", {"en+m3", "en+f4"}, 2}, {"one voice alone", {"en+m3"}, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SpeakersRig rig;
        rig.made = [] { return SubtitleSpeakers::Loaded(std::make_unique<MfccDiarizer>()); };
        rig.start();
        const std::vector<float> track = conversation(c.speakers, 20);
        // 3 s at a time in 20-ms buffers, each time letting the loop catch up, as a tap would.
        for (std::size_t at = 0; at < track.size();) {
            for (const std::size_t end = std::min(track.size(), at + 48000); at < end; at += 320) {
                AudioBuffer buffer{{16000, 1}, std::vector<float>(track.begin() + std::ptrdiff_t(at),
                                                                  track.begin() + std::ptrdiff_t(std::min(end, at + 320)))};
                rig.speakers->feed(buffer);
            }
            ASSERT_TRUE(rig.checkedAgain(120));
        }
        const QStringList status = rig.speakers->status();
        const std::string shown = status.join('\n').toStdString();
        ASSERT_GE(status.size(), 3) << "the last pass, the voices, the settings: " << shown;
        EXPECT_EQ(status[1].split("  ").size(), c.voices) << shown;
        EXPECT_TRUE(status[1].contains("P1·")) << "someone is a person: " << shown;
        // A pair is listed as close under 0.50, with its distance.
        for (const QString& line : status)
            if (line.startsWith("close: ")) {
                EXPECT_GT(line.section(' ', 2, 2).toDouble(), 0.35) << shown;
            }
    }
}
