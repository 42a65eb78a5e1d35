// Meetings on a real sound server (a PulseAudio daemon of the test's own): the microphones it
// lists and their changes, and a recording whose two tracks keep each voice where it was played:
// the microphone's first channel alone, other programs' sound but neither this program's nor
// what is played into the microphone line, and both on time.
#include "meetings/MeetingRecorder.h"
#include "meetings/Microphones.h"
#include "platform/linux/PulseAudioCapture.h"
#include "platform/linux/PulseAudioDevices.h"
#include "platform/linux/SndfileAudioFiles.h"
#include "platform/linux/SystemTime.h"
#include "preferences/Settings.h"
#include "support/MeetingFolders.h"
#include "support/PulseServer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>
#include <pulse/simple.h>

#include <cmath>
#include <functional>
#include <optional>
#include <thread>

using namespace quillmore;
using namespace quillmore::testing;

namespace {

class PulseAudio : public ::testing::Test {
protected:
    void SetUp() override { QUILLMORE_REQUIRE(server.ready(), "PulseAudio daemon (pulseaudio, pulseaudio-utils)"); }

    QTemporaryDir files;
    PulseServer server;
};

QStringList names(const std::vector<AudioInputDevice>& devices) {
    QStringList out;
    for (const auto& d : devices) out << d.name;
    return out;
}

// With no sound server the microphone and the tap say what the user can do, not the library's
// words for a refused connection.
TEST(PulseAudioWithoutAServer, TheMicrophoneAndTheTapSayToStartOne) {
    QTemporaryDir folder;
    const QByteArray saved = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", ("unix:" + folder.filePath("nobody-listens")).toUtf8());
    PulseAudioCapture capture;
    const auto micFailure = capture.microphoneInput()->start(1024, [](AudioBuffer) {});
    EXPECT_EQ(micFailure, QString(kNoSoundServer));
    const auto tapped = capture.soundTap()->start({}, [](AudioBuffer) {});
    ASSERT_TRUE(std::holds_alternative<SoundTap::Failure>(tapped));
    EXPECT_EQ(std::get<SoundTap::Failure>(tapped).step, SoundTap::Failure::Step::connect);
    if (saved.isNull()) qunsetenv("PULSE_SERVER");
    else qputenv("PULSE_SERVER", saved);
}

TEST_F(PulseAudio, ListsTheMicrophonesAndFollowsTheServersChanges) {
    PulseAudioDevices devices;
    const auto inputs = devices.inputs();
    ASSERT_EQ(names(inputs), QStringList({"TestMic", "BT Headset"})) << "the outputs' monitors are no microphones";
    EXPECT_TRUE(inputs[0].builtIn);
    EXPECT_FALSE(inputs[0].bluetooth);
    EXPECT_EQ(inputs[0].uid, "testmic");
    EXPECT_TRUE(inputs[1].bluetooth);
    EXPECT_FALSE(inputs[1].builtIn);
    EXPECT_EQ(devices.defaultInput(), inputs[1].id);
    EXPECT_EQ(devices.defaultDeviceName(true), "BT Headset");
    EXPECT_EQ(devices.defaultDeviceName(false), "Speaker");

    Settings settings(files.filePath("settings.json"));
    Microphones mics(devices, settings);
    EXPECT_EQ(mics.current(), (Microphones::Current{inputs[0], true})) << "Automatic takes TestMic over the headset";
    mics.choose("testmic");
    ASSERT_TRUE(server.unloadTestMic());
    ASSERT_TRUE(waitUntil([&] { return mics.chosenIsMissing(); })) << "the removal reaches the list by itself";
    EXPECT_EQ(mics.current()->mic.name, "BT Headset");
    EXPECT_TRUE(mics.current()->automatic);
    ASSERT_TRUE(server.loadTestMic());
    ASSERT_TRUE(waitUntil([&] { return !mics.chosenIsMissing(); }));
    EXPECT_EQ(mics.current()->mic.name, "TestMic");
    EXPECT_FALSE(mics.current()->automatic);
}

// Speech spoken by espeak-ng into a WAVE file; empty when it cannot speak.
std::optional<AudioBuffer> speech(const QString& voice, const QString& text, const QString& path) {
    if (QProcess::execute("espeak-ng", {"-v", voice, "-w", path, text}) != 0) return std::nullopt;
    return SndfileAudioFiles().read(path);
}

bool save(const QString& path, const AudioBuffer& buffer) {
    auto created = SndfileAudioFiles().create(path, buffer.format);
    auto* writer = std::get_if<std::unique_ptr<AudioFileWriter>>(&created);
    return writer && (*writer)->write(buffer);
}

AudioBuffer sine(double rate, double seconds, double hz, float level) {
    AudioBuffer b{{rate, 1}, std::vector<float>(std::size_t(rate * seconds))};
    for (std::size_t i = 0; i < b.samples.size(); ++i) b.samples[i] = level * float(std::sin(2 * M_PI * hz * double(i) / rate));
    return b;
}

// The level of `hz` in samples [from, to) of a mono track: the amplitude of a sine of that
// frequency that would give the same Goertzel power.
double levelAt(const AudioBuffer& track, double hz, double from, double to) {
    const auto begin = std::size_t(from * track.format.sampleRate);
    const auto end = std::min(track.samples.size(), std::size_t(to * track.format.sampleRate));
    if (end <= begin) return 0;
    const double w = 2 * M_PI * hz / track.format.sampleRate;
    double s1 = 0, s2 = 0;
    for (std::size_t i = begin; i < end; ++i) {
        const double s = track.samples[i] + 2 * std::cos(w) * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    const double power = s1 * s1 + s2 * s2 - 2 * std::cos(w) * s1 * s2;
    return 2 * std::sqrt(power) / double(end - begin);
}

// The time of the first sample from `from` on whose level reaches `level`; the track's end when none does.
double onset(const AudioBuffer& track, double from, float level) {
    std::size_t at = std::size_t(std::max(0.0, from) * track.format.sampleRate);
    while (at < track.frames() && std::abs(track.samples[at * std::size_t(track.format.channels)]) < level) ++at;
    return double(at) / track.format.sampleRate;
}

double rms(const AudioBuffer& track, double from, double to) {
    const auto begin = std::size_t(from * track.format.sampleRate);
    const auto end = std::min(track.samples.size(), std::size_t(to * track.format.sampleRate));
    double sum = 0;
    for (std::size_t i = begin; i < end; ++i) sum += double(track.samples[i]) * track.samples[i];
    return end > begin ? std::sqrt(sum / double(end - begin)) : 0;
}

// Plays a tone from this very process on the default output, as the app's own sound would be.
void playOwnTone(double seconds) {
    const pa_sample_spec spec{PA_SAMPLE_FLOAT32NE, 48000, 1};
    pa_simple* out = pa_simple_new(nullptr, "meeting test", PA_STREAM_PLAYBACK, "speaker", "own tone", &spec, nullptr,
                                   nullptr, nullptr);
    if (!out) return;
    const AudioBuffer tone = sine(48000, seconds, 3000, 0.5f);
    pa_simple_write(out, tone.samples.data(), tone.samples.size() * sizeof(float), nullptr);
    pa_simple_drain(out, nullptr);
    pa_simple_free(out);
}

// A paplay that tells when the server began to play its stream. On a loaded machine paplay may
// take a good part of a second to start, so a sound's time on a track lies between when it was
// asked for and when its stream began; `began` is when this thread heard of the start, a little
// after the fact.
class TimedPlayer {
public:
    using Seconds = std::function<double()>;

    void play(const PulseServer& server, const QString& file, const QString& sink, Seconds now) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("LC_ALL", "C");  // its messages untranslated
        process_.setProcessEnvironment(env);
        QObject::connect(&process_, &QProcess::readyReadStandardError, [this, now] {
            said_ += process_.readAllStandardError();
            if (!began_ && said_.contains("Stream started.")) began_ = now();
        });
        asked_ = now();
        server.play(process_, file, sink, {"--verbose"});
    }
    bool finished() const { return process_.state() == QProcess::NotRunning; }
    double asked() const { return asked_; }
    const std::optional<double>& began() const { return began_; }

private:
    QProcess process_;
    QByteArray said_;
    double asked_ = 0;
    std::optional<double> began_;
};

// `at` lies from `earliest` to `latest`, give or take `tolerance`.
::testing::AssertionResult within(double at, double earliest, double latest, double tolerance) {
    if (at >= earliest - tolerance && at <= latest + tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << at << " s is not within " << earliest << " to " << latest << " s, give or take " << tolerance;
}

TEST_F(PulseAudio, ARecordingKeepsEachVoiceOnItsTrackAndOnTime) {
    const auto learner = speech("en-us+f2", "I think we should ship the release on Friday after the tests pass.",
                                files.filePath("learner.wav"));
    const auto other = speech("en-us+edward", "Sounds good to me.", files.filePath("other.wav"));
    ASSERT_TRUE(learner && other) << "espeak-ng speaks the test's voices";
    // The learner on the left channel of the microphone, a 1 kHz tone on the right.
    AudioBuffer micLine{{learner->format.sampleRate, 2}, std::vector<float>(learner->samples.size() * 2)};
    const AudioBuffer hum = sine(learner->format.sampleRate, learner->seconds(), 1000, 0.5f);
    for (std::size_t i = 0; i < learner->samples.size(); ++i) {
        micLine.samples[2 * i] = learner->samples[i];
        micLine.samples[2 * i + 1] = hum.samples[i];
    }
    ASSERT_TRUE(save(files.filePath("micline.wav"), micLine));
    ASSERT_TRUE(save(files.filePath("beep.wav"), sine(16000, 0.4, 500, 0.6f)));

    MeetingFolders meetings;
    Settings settings(files.filePath("settings.json"));
    PulseAudioDevices devices;
    PulseAudioCapture capture;
    SndfileAudioFiles audioFiles;
    SystemClock clock;
    Microphones mics(devices, settings);
    MeetingRecorder recorder(capture, audioFiles, devices, mics, clock);

    const quint64 origin = clock.hostTicks();
    std::optional<QString> started = QString("not yet");
    recorder.start([&](std::optional<QString> message) { started = message; });
    ASSERT_TRUE(waitUntil([&] { return started != QString("not yet"); }));
    ASSERT_EQ(started, std::nullopt);
    const auto sinceOrigin = [&] { return Clock::hostSeconds(clock.hostTicks() - origin); };

    QProcess micPlayer;
    TimedPlayer otherPlayer, beepPlayer;
    server.play(micPlayer, files.filePath("micline.wav"), "mic");
    otherPlayer.play(server, files.filePath("other.wav"), "speaker", sinceOrigin);
    std::thread own([] { playOwnTone(2.0); });
    ASSERT_TRUE(waitUntil([&] { return micPlayer.state() == QProcess::NotRunning && otherPlayer.finished(); }, 15000));
    own.join();
    // A voice started ten seconds in lies ten seconds into system.wav.
    ASSERT_TRUE(waitUntil([&] { return sinceOrigin() >= 10.0; }, 15000));
    beepPlayer.play(server, files.filePath("beep.wav"), "speaker", sinceOrigin);
    ASSERT_TRUE(waitUntil([&] { return beepPlayer.finished(); }, 10000));
    const double beepAt = beepPlayer.asked(), beepEnd = sinceOrigin();
    ASSERT_TRUE(otherPlayer.began() && beepPlayer.began()) << "paplay tells when its streams began";
    ASSERT_TRUE(waitUntil([&] { return sinceOrigin() >= beepEnd + 0.5; }, 5000));
    const auto folder = recorder.stop();
    ASSERT_TRUE(folder);

    const auto mic = audioFiles.read(*folder + "/mic.wav");
    const auto system = audioFiles.read(*folder + "/system.wav");
    ASSERT_TRUE(mic && system);
    for (const auto* track : {&*mic, &*system}) EXPECT_EQ(track->format, (AudioFormat{16000, 1}));
    const double spoken = learner->seconds();
    EXPECT_GT(rms(*mic, 0.2, spoken), 0.01) << "the learner's speech is on mic.wav";
    EXPECT_LT(levelAt(*mic, 1000, 0.2, spoken), 0.05) << "the tone of the second channel is not";
    EXPECT_LT(levelAt(*system, 1000, 0.2, spoken), 0.02) << "what is played into the microphone line is not on system.wav";
    const double voiceAt = onset(*other, 0, 0.1);
    EXPECT_TRUE(within(onset(*system, 0, 0.1), otherPlayer.asked() + voiceAt, *otherPlayer.began() + voiceAt, 0.1))
        << "the other program's voice is on system.wav, on time";
    EXPECT_LT(levelAt(*system, 3000, 0.2, 2.0), 0.02) << "this program's own tone is not";
    EXPECT_LT(rms(*system, beepAt - 1.5, beepAt - 0.5), 1e-3) << "silence while nothing plays";
    EXPECT_TRUE(within(onset(*system, beepAt - 1.0, 0.1), beepAt, *beepPlayer.began(), 0.1)) << "system.wav runs with the clock";

    QFile metaFile(*folder + "/meta.json");
    ASSERT_TRUE(metaFile.open(QIODevice::ReadOnly));
    const auto meta = nlohmann::json::parse(metaFile.readAll().toStdString());
    EXPECT_EQ(meta["input"], "TestMic");
    EXPECT_GT(meta["micStart"].get<double>(), 0);
    EXPECT_GT(meta["systemStart"].get<double>(), 0);
    EXPECT_LT(std::abs(meta["systemStart"].get<double>() - meta["micStart"].get<double>()), 0.5) << "both tracks begin together";
}

}  // namespace
