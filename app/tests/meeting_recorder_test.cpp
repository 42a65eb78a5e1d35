// The meeting recorder over scripted capture, devices and files, on a manual clock: what a start
// makes, what each failure leaves, the two converted tracks and the meta.json a stop writes.
#include "meetings/MeetingRecorder.h"
#include "meetings/MeetingStore.h"
#include "meetings/Microphones.h"
#include "platform/fake/FakeAudioCapture.h"
#include "platform/fake/FakeAudioDevices.h"
#include "platform/fake/FakeAudioFiles.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"
#include "support/LogReader.h"
#include "support/MeetingFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <nlohmann/json.hpp>

#include <cmath>

using namespace quillmore;
using quillmore::testing::LogReader;
using quillmore::testing::MeetingFolders;
using Json = nlohmann::json;

namespace {

// The id 7 is what the capture must be told to select, and the name turns up in the log lines and
// as the input in meta.json, so a change here has to be matched in the expected texts below.
const AudioInputDevice kTestMic{7, "testmic", "TestMic", false, true};

// Stereo frames whose left channel is a 440 Hz tone and whose right is silent.
AudioBuffer stereo(std::size_t frames, double rate = 48000) {
    // Samples are interleaved and start at zero: frame f owns indices 2f and 2f + 1, and the right
    // channel needs no writing.
    AudioBuffer b{{rate, 2}, std::vector<float>(frames * 2)};
    // A peak of 0.5 gives an rms near 0.354, which clears the limit of 0.3 used for the mic track.
    for (std::size_t f = 0; f < frames; ++f) b.samples[2 * f] = float(0.5 * std::sin(2 * M_PI * 440 * double(f) / rate));
    return b;
}

// Root mean square over the whole vector, summed in double so that long tracks keep their
// precision. An empty vector gives 0 just as silence does, so a zero alone doesn't show that
// samples arrived.
double rms(const std::vector<float>& samples) {
    double sum = 0;
    for (float s : samples) sum += double(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
}

// The recorder with its scripted services.
struct Rig {
    // The devices are scripted before the microphones and the recorder are built on them, so both
    // find TestMic as the default from the outset.
    Rig() {
        devices.devices = {kTestMic};
        devices.defaultID = kTestMic.id;
        devices.inputName = "Default Input";
        devices.outputName = "Speaker";
        mics = std::make_unique<Microphones>(devices, settings);
        recorder = std::make_unique<MeetingRecorder>(capture, files, devices, *mics, time);
    }
    std::optional<QString> start() {
        // The placeholder tells a callback that never ran from one that reported success with
        // nullopt. The lambda writes to this local, so the recorder must call back before start()
        // returns; a later call would write to a dead variable.
        std::optional<QString> heard = QString("not called");
        recorder->start([&](std::optional<QString> message) { heard = message; });
        return heard;
    }
    Json meta(const QString& folder) {
        QFile file(folder + "/meta.json");
        // A file that can't be opened becomes JSON null, which fails the is_object() checks
        // instead of ending the test with a parse exception.
        if (!file.open(QIODevice::ReadOnly)) return nullptr;
        return Json::parse(file.readAll().toStdString());
    }
    // Looks in the recorder's current folder, so it still works after a stop but moves to the new
    // folder with the next start. Before a first successful start there is no folder to
    // dereference.
    const FakeAudioFiles::File& track(const QString& name) { return files.files[*recorder->folder() + '/' + name]; }

    // Declared first, so it is set up before the recorder and removed after it. Members are
    // destroyed in reverse order, which also ends the recorder while the microphones, files and
    // devices it was given still exist.
    MeetingFolders meetings;
    QTemporaryDir settingsFolder;
    Settings settings{settingsFolder.filePath("settings.json")};
    // This instant is where the folder name 2025-03-04T09-15-02Z comes from; it stands still until
    // a test calls advance().
    ManualTime time{QDateTime(QDate(2025, 3, 4), QTime(9, 15, 2), QTimeZone::utc())};
    FakeAudioDevices devices;
    FakeAudioCapture capture;
    FakeAudioFiles files;
    std::unique_ptr<Microphones> mics;
    std::unique_ptr<MeetingRecorder> recorder;
};

// GoogleTest builds a new fixture for each test, so the clock, files and folders are not carried
// over. The test bodies are subclasses, which is why protected inheritance is enough to reach the
// rig.
class Recorder : public ::testing::Test, protected Rig {};

TEST_F(Recorder, ARecordingWritesTwoTracksAndItsMetadata) {
    LogReader log;
    EXPECT_EQ(start(), std::nullopt);
    ASSERT_TRUE(recorder->isRecording());
    EXPECT_EQ(recorder->startedAt(), time.now());
    const QString folder = *recorder->folder();
    EXPECT_EQ(QDir(folder).dirName(), "2025-03-04T09-15-02Z");
    EXPECT_EQ(capture.selectedDevice, kTestMic.id);
    // 4096 frames are about 85 ms at 48 kHz.
    EXPECT_EQ(capture.framesPerBuffer, 4096);
    EXPECT_TRUE(capture.tappedProcesses.empty()) << "all sound but this app's";
    EXPECT_EQ(log.lines(), QStringList({"subtitles: tapping All sound (48000.0 Hz, 2 ch)",
                                        "meeting: recording to 2025-03-04T09-15-02Z (TestMic, 48000.0 Hz 2 ch)"}));

    // advance() counts milliseconds. The first mic buffer arrives at 1.5 s and the first tap
    // buffer at 1.5 + 0.5 = 2.0 s, which become micStart and systemStart; the last step brings the
    // length to 2.0 + 57.9 = 59.9 s. The log line cuts that to 59s and doesn't round it up.
    time.advance(1500);
    for (int i = 0; i < 3; ++i) capture.deliverMic(stereo(4096));
    time.advance(500);
    capture.deliverTap(stereo(4800));
    time.advance(57900);

    // A second reader, so that the lines of the start don't count among those of the stop.
    LogReader stopLog;
    EXPECT_EQ(recorder->stop(), folder);
    EXPECT_FALSE(recorder->isRecording());
    EXPECT_FALSE(capture.micRunning());
    EXPECT_FALSE(capture.tapRunning());
    EXPECT_EQ(stopLog.lines(), QStringList{"meeting: saved 59s to 2025-03-04T09-15-02Z"});
    for (const char* name : {"mic.wav", "system.wav"}) {
        EXPECT_EQ(track(name).format, MeetingRecorder::format) << name;
        EXPECT_FALSE(track(name).open) << name << " is closed";
    }
    const Json m = meta(folder);
    ASSERT_TRUE(m.is_object());
    // The size is pinned, so a key added to meta.json has to be added here too.
    EXPECT_EQ(m.size(), 6u);
    EXPECT_EQ(m["started"], "2025-03-04T09:15:02Z");
    EXPECT_DOUBLE_EQ(m["seconds"].get<double>(), 59.9) << "the fraction is kept";
    EXPECT_DOUBLE_EQ(m["micStart"].get<double>(), 1.5);
    EXPECT_DOUBLE_EQ(m["systemStart"].get<double>(), 2.0);
    EXPECT_EQ(m["input"], "TestMic");
    EXPECT_EQ(m["output"], "Speaker");
    EXPECT_EQ(recorder->folder(), folder) << "kept after the stop";
}

TEST_F(Recorder, TheMicTrackHoldsTheFirstChannelOnlyAtSixteenKilohertz) {
    ASSERT_EQ(start(), std::nullopt);
    AudioBuffer rightOnly = stereo(4096);
    // Swapping the two samples of a frame moves the tone to channel 1 and leaves channel 0 silent.
    // If the recorder averaged the channels, the track's rms would be about 0.177, far above the
    // limit.
    for (std::size_t f = 0; f < 4096; ++f) std::swap(rightOnly.samples[2 * f], rightOnly.samples[2 * f + 1]);
    for (int i = 0; i < 20; ++i) capture.deliverMic(rightOnly);  // the tone is on channel 1
    EXPECT_LT(rms(track("mic.wav").samples), 1e-4) << "channel 1 is dropped, not mixed in";
    recorder->stop();

    ASSERT_EQ(start(), std::nullopt);
    // 60 * 48000 / 4096 is 703 in whole numbers, which makes 2,879,488 frames and about 959,829
    // samples at a third of the rate. One buffer gives 1365.33 samples, so a converter that
    // rounded up at each buffer would overshoot by some 469 over the minute and break the upper
    // bound.
    const int buffers = 60 * 48000 / 4096;
    for (int i = 0; i < buffers; ++i) capture.deliverMic(stereo(4096));
    const auto written = static_cast<double>(track("mic.wav").samples.size());
    EXPECT_LE(written, buffers * 4096 / 3.0 + 1) << "48 kHz becomes 16 kHz";
    EXPECT_GE(written, buffers * 4096 / 3.0 - 0.05 * 16000) << "all but the 50 ms at most the converter holds back";
    EXPECT_GT(rms(track("mic.wav").samples), 0.3);
}

TEST_F(Recorder, ANewRecordingHoldsNothingOfTheLastOne) {
    ASSERT_EQ(start(), std::nullopt);
    for (int i = 0; i < 10; ++i) {
        capture.deliverMic(stereo(4096));
        capture.deliverTap(stereo(1024));
    }
    recorder->stop();
    ASSERT_EQ(start(), std::nullopt);
    // Zeros in must give exact zeros out: a tail of the loud recording still held in a converter
    // would show up as a non-zero rms.
    const AudioBuffer silence{{48000, 2}, std::vector<float>(2 * 4096)};
    for (int i = 0; i < 10; ++i) {
        capture.deliverMic(silence);
        capture.deliverTap(AudioBuffer{{48000, 2}, std::vector<float>(2 * 1024)});
    }
    for (const char* name : {"mic.wav", "system.wav"}) {
        EXPECT_FALSE(track(name).samples.empty()) << name;
        EXPECT_EQ(rms(track(name).samples), 0) << name << ": the end of the last recording";
    }
}

TEST_F(Recorder, StoppingWhenNothingRunsDoesNothing) {
    LogReader log;
    EXPECT_EQ(recorder->stop(), std::nullopt);
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_TRUE(MeetingStore::folders(meetings.root()).isEmpty());
}

TEST_F(Recorder, FailedStartsSayWhyAndLeaveNoMeetingBehind) {
    const struct {
        const char* name;
        // Runs on a fresh rig before the start and makes one of its services fail.
        std::function<void(Rig&)> script;
        QString message;
    } cases[] = {
        {"access refused", [](Rig& r) { r.capture.accessGranted = false; },
         "Microphone access is off for Quillmore. Turn it on in your desktop's settings, under Privacy \u2192 Microphone."},
        {"system.wav", [](Rig& r) { r.files.uncreatable = {"system.wav"}; }, "The file couldn't be created."},
        {"the microphone", [](Rig& r) { r.capture.micStartFailure = "Starting the microphone failed (Timeout)"; },
         "Starting the microphone failed (Timeout)"},
        {"the sound tap",
         [](Rig& r) { r.capture.tapFailure = SoundTap::Failure{SoundTap::Failure::Step::createTap, -3}; },
         "Creating the audio tap failed (-3)"},
        {"no sound server",
         [](Rig& r) { r.capture.tapFailure = SoundTap::Failure{SoundTap::Failure::Step::connect, 6}; },
         "No sound server is running: start PulseAudio or PipeWire's pulse service, then try again."},
    };
    for (const auto& c : cases) {
        // A rig of its own keeps one failure from leaking into the next case. It also means that
        // there is no earlier recording for folder() to fall back on, hence the nullopt below.
        Rig r;
        c.script(r);
        EXPECT_EQ(r.start(), c.message) << c.name;
        EXPECT_FALSE(r.recorder->isRecording()) << c.name;
        EXPECT_FALSE(r.capture.micRunning()) << c.name << ": what started is stopped";
        EXPECT_EQ(MeetingStore::folders(r.meetings.root()), QStringList{}) << c.name;
        EXPECT_EQ(r.recorder->folder(), std::nullopt) << c.name;
    }
    // A start that fails after a recording keeps that recording and its folder.
    Rig r;
    ASSERT_EQ(r.start(), std::nullopt);
    const QString first = *r.recorder->stop();
    r.capture.micStartFailure = "Starting the microphone failed (Timeout)";
    // Two seconds on, the failed start would have been named 2025-03-04T09-15-04Z, so a leftover
    // folder would show as a second entry in the list.
    r.time.advance(2000);
    EXPECT_EQ(r.start(), "Starting the microphone failed (Timeout)");
    EXPECT_EQ(MeetingStore::folders(r.meetings.root()), QStringList{first});
    EXPECT_EQ(r.recorder->folder(), first);
}

TEST_F(Recorder, AMicThatCannotBeSelectedFallsBackToTheDefault) {
    // A refused selection isn't fatal: its status goes into the log and the start still succeeds.
    capture.selectStatus = -25;
    LogReader log;
    ASSERT_EQ(start(), std::nullopt);
    EXPECT_EQ(log.lines().first(), "meeting: couldn't use TestMic (-25), using the default mic");
    EXPECT_EQ(log.lines().last(), "meeting: recording to 2025-03-04T09-15-02Z (default mic, 48000.0 Hz 2 ch)");
    const QString folder = *recorder->stop();
    // The log says default mic, but meta.json takes the name the devices report for the default
    // input.
    EXPECT_EQ(meta(folder)["input"], "Default Input");
    EXPECT_EQ(meta(folder)["micStart"], 0.0) << "no buffer came";
    // The names are optional, and without them meta.json gets a question mark instead of a missing
    // key.
    devices.inputName.reset();
    devices.outputName.reset();
    ASSERT_EQ(start(), std::nullopt);
    const Json unnamed = meta(*recorder->stop());
    EXPECT_EQ(unnamed["input"], "?");
    EXPECT_EQ(unnamed["output"], "?");
}

TEST_F(Recorder, AStartInTheSameSecondGetsItsOwnFolderAndFinishesTheFirst) {
    ASSERT_EQ(start(), std::nullopt);
    const QString first = *recorder->folder();
    capture.deliverMic(stereo(4096));
    // No stop comes between the two starts, so the second has to end the running recording itself,
    // and with the clock standing still the plain folder name is already taken.
    ASSERT_EQ(start(), std::nullopt);
    EXPECT_NE(*recorder->folder(), first);
    EXPECT_TRUE(meta(first).is_object()) << "the first recording was finished";
    // Read by its full path, because track() now looks in the second folder.
    EXPECT_FALSE(files.files[first + "/mic.wav"].samples.empty()) << "and its track was not emptied";
}

TEST_F(Recorder, AFailedWriteLosesThatBufferOnly) {
    ASSERT_EQ(start(), std::nullopt);
    capture.deliverMic(stereo(4096));
    // Taken after the first buffer: if the recorder gave up its file at the failed write, the
    // third buffer would leave the size unchanged and the comparison below would fail.
    const auto before = track("mic.wav").samples.size();
    files.failWrites = true;
    capture.deliverMic(stereo(4096));
    files.failWrites = false;
    capture.deliverMic(stereo(4096));
    EXPECT_EQ(files.failedWrites, 1);
    EXPECT_GT(track("mic.wav").samples.size(), before);
    EXPECT_TRUE(recorder->isRecording());
}

TEST_F(Recorder, BuffersAfterTheRecorderIsGoneAreIgnored) {
    ASSERT_EQ(start(), std::nullopt);
    // Destroyed without a stop() while the mic runs. A false from deliverMic() then shows that the
    // mic stream no longer calls into the dead recorder.
    recorder.reset();
    EXPECT_FALSE(capture.deliverMic(stereo(4096))) << "the recorder stopped its streams";
}

}  // namespace
