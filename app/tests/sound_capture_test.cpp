// The pieces between captured sound and a track: the converter to one fixed format, the sound
// tap's errors and log line, the mixer that lays playing streams on the clock, the outputs whose
// sound goes into a microphone, and the distance between voice embeddings.
#include "platform/fake/FakeAudioCapture.h"
#include "platform/linux/PulseAudioCapture.h"
#include "platform/linux/SoundMixer.h"
#include "subtitles/SpeakerTracker.h"
#include "subtitles/SubtitleConverter.h"
#include "subtitles/SystemAudioTap.h"
#include "support/LogReader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace quillmore;
using quillmore::testing::LogReader;

namespace {

AudioBuffer tone(double rate, int channels, std::size_t frames, double hz = 440, std::size_t from = 0) {
    AudioBuffer b{{rate, channels}, std::vector<float>(frames * std::size_t(channels))};
    for (std::size_t f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            b.samples[f * std::size_t(channels) + std::size_t(c)] = float(0.5 * std::sin(2 * M_PI * hz * double(f + from) / rate));
    return b;
}

// A tone cut into buffers comes out as the same tone at the new rate: no seam between buffers,
// no shift of its start, nothing lost but the little the resampler holds back.
TEST(SubtitleConverter, BuffersOfAToneBecomeTheSameToneAtTheTargetRate) {
    for (const auto& [rate, frames] : {std::pair{48000.0, std::size_t(4096)}, {48000.0, std::size_t(1024)}, {44100.0, std::size_t(4096)}}) {
        SCOPED_TRACE(rate);
        SubtitleConverter converter({16000, 1});
        std::vector<float> track;
        const int buffers = 50;
        for (int i = 0; i < buffers; ++i) {
            const auto out = converter.convert(tone(rate, 2, frames, 440, std::size_t(i) * frames));
            if (!out) continue;  // the resampler gave nothing yet
            EXPECT_EQ(out->format, (AudioFormat{16000, 1}));
            track.insert(track.end(), out->samples.begin(), out->samples.end());
        }
        const double expected = buffers * double(frames) * 16000 / rate;
        EXPECT_LE(double(track.size()), expected + 1);
        EXPECT_GE(double(track.size()), expected - 0.05 * 16000) << "at most 50 ms held back";
        double worst = 0;
        for (std::size_t n = 160; n < track.size(); ++n)  // past the first 10 ms, where the filter begins
            worst = std::max(worst, std::abs(track[n] - 0.5 * std::sin(2 * M_PI * 440 * double(n) / 16000)));
        EXPECT_LT(worst, 1e-3) << "the tone, in place";
    }
}

TEST(SubtitleConverter, ChannelsAreMixedDownAndANewFormatStartsAfresh) {
    SubtitleConverter converter({16000, 1});
    AudioBuffer leftOnly = tone(16000, 2, 1600);
    for (std::size_t f = 0; f < 1600; ++f) leftOnly.samples[2 * f + 1] = 0;
    const auto mixed = converter.convert(leftOnly);
    ASSERT_TRUE(mixed);
    float peak = 0;
    for (float s : mixed->samples) peak = std::max(peak, std::abs(s));
    EXPECT_NEAR(peak, 0.25, 0.02) << "a voice on one side is kept, at half its level";
    EXPECT_TRUE(converter.convert(tone(44100, 1, 4410)));
    EXPECT_FALSE(converter.convert(AudioBuffer{{0, 1}, {}})) << "no format: nothing";
}

TEST(SpeakerTracker, DistanceIsTheCosineDistanceOverTheShorterLength) {
    const struct {
        std::vector<float> a, b;
        float distance;
    } cases[] = {
        {{1, 0}, {2, 0}, 0},     {{1, 0}, {0, 1}, 1},      {{1, 0}, {-1, 0}, 2},
        {{}, {1, 2}, 1},         {{1, 0, 5}, {1, 0}, 0},   {{0, 0}, {0, 0}, 1},     {{0, 0}, {1, 1}, 1},
    };
    for (const auto& c : cases) EXPECT_NEAR(SpeakerTracker::distance(c.a, c.b), c.distance, 1e-6);
}

TEST(SystemAudioTap, StartsLogTheFormatAndFailuresNameTheirStep) {
    FakeAudioCapture capture;
    capture.tapFormat = {44100, 2};
    SystemAudioTap tap(capture);
    LogReader log;
    std::vector<std::size_t> delivered;
    ASSERT_FALSE(tap.start(SubtitleSource::all(), [&](AudioBuffer b) { delivered.push_back(b.frames()); }));
    EXPECT_EQ(log.lines(), QStringList{"subtitles: tapping All sound (44100.0 Hz, 2 ch)"});
    capture.deliverTap(AudioBuffer{{44100, 2}, {}});
    capture.deliverTap(tone(44100, 2, 10));
    EXPECT_EQ(delivered, std::vector<std::size_t>{10}) << "empty buffers are not handed on";
    tap.stop();
    tap.stop();
    EXPECT_EQ(tap.format(), (AudioFormat{44100, 2})) << "kept after a stop";

    using Step = SoundTap::Failure::Step;
    const struct {
        Step step;
        const char* text;
    } steps[] = {{Step::connect, "Connecting to the sound server failed (-7)"},
                 {Step::createTap, "Creating the audio tap failed (-7)"},
                 {Step::readFormat, "Reading the tap format failed (-7)"},
                 {Step::createDevice, "Creating the capture device failed (-7)"},
                 {Step::readAudio, "Reading audio failed (-7)"},
                 {Step::startCapture, "Starting capture failed (-7)"}};
    for (const auto& s : steps) {
        capture.tapFailure = SoundTap::Failure{s.step, -7};
        const auto error = tap.start(SubtitleSource::all(), [](AudioBuffer) {});
        ASSERT_TRUE(error);
        EXPECT_EQ(error->description(), s.text);
    }
    EXPECT_EQ(decimalRate(48000), "48000.0");
    EXPECT_EQ(decimalRate(22050.5), "22050.5");
}

// Frames of one constant value per stream, so the mix shows whose samples lie where.
std::vector<float> constant(std::size_t frames, float value) { return std::vector<float>(frames * 2, value); }

TEST(SoundMixer, StreamsLieWhereTheyArrivedOnTheClockAndSilenceFillsTheRest) {
    SoundMixer mixer({100, 2}, 10, 5);  // 100 frames a second: one frame is 10 ms
    EXPECT_FALSE(mixer.take(14)) << "a block is handed out only once its slack has passed";
    const auto first = mixer.take(15);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->samples, std::vector<float>(20, 0.0f)) << "nothing plays: silence";

    // Stream 1 delivers 10 frames that arrived at frame 30 (so began at 20); stream 2 at 25.
    mixer.add(1, constant(10, 1).data(), 10, 30);
    mixer.add(2, constant(5, 2).data(), 5, 30);
    const auto second = mixer.take(25);  // frames 10..19: neither has begun
    ASSERT_TRUE(second);
    EXPECT_EQ(second->samples, std::vector<float>(20, 0.0f));
    const auto third = mixer.take(35);  // frames 20..29
    ASSERT_TRUE(third);
    for (std::size_t f = 0; f < 10; ++f) EXPECT_EQ(third->samples[2 * f], f >= 5 ? 3.0f : 1.0f) << f;
    EXPECT_EQ(mixer.emitted(), 30);
    mixer.remove(2);
    EXPECT_EQ(mixer.streams(), 1u);
}

TEST(SoundMixer, APauseRestartsAStreamAtItsNextSoundAndLateSamplesAreDropped) {
    SoundMixer mixer({100, 2}, 10, 5);
    mixer.add(1, constant(10, 1).data(), 10, 10);  // frames 0..9
    ASSERT_TRUE(mixer.take(15));
    ASSERT_TRUE(mixer.take(25));  // frames 10..19: the stream ran dry
    // Its next sound arrives at frame 45 and is 5 frames long: it lies at 40..44, not at 20.
    mixer.add(1, constant(5, 1).data(), 5, 45);
    for (std::int64_t now : {35, 45}) EXPECT_EQ(mixer.take(now)->samples, std::vector<float>(20, 0.0f)) << now;
    const auto back = mixer.take(55);
    for (std::size_t f = 0; f < 10; ++f) EXPECT_EQ(back->samples[2 * f], f < 5 ? 1.0f : 0.0f) << f;

    // A stream whose clock runs ahead of ours keeps no more than a block and its slack queued.
    SoundMixer fast({100, 2}, 10, 5);
    fast.add(1, constant(100, 1).data(), 100, 10);
    float played = 0;
    for (std::int64_t now = 15; now <= 115; now += 10) {
        const auto block = fast.take(now);
        for (float sample : block->samples) played += sample;
    }
    EXPECT_EQ(played, 2 * 25.0f) << "the 25 newest frames, both channels";

    // A burst of more than the slack, as a stream's sound comes after its thread was held up,
    // and then more of it: each time the oldest frames go and the newest end a block and the
    // slack after their arrival, so the queue never holds more to drop than it has.
    SoundMixer burst({100, 2}, 10, 5);
    burst.add(1, constant(100, 1).data(), 100, 10);  // the 25 newest stay: frames 0..24
    burst.add(1, constant(10, 2).data(), 10, 12);    // these end at 27; 8 more of the oldest go
    std::vector<float> track;
    for (std::int64_t now = 15; now <= 45; now += 10) {
        const auto block = burst.take(now);
        ASSERT_TRUE(block) << now;
        for (std::size_t f = 0; f < 10; ++f) track.push_back(block->samples[2 * f]);
    }
    std::vector<float> expected(40, 0.0f);
    std::fill(expected.begin(), expected.begin() + 17, 1.0f);
    std::fill(expected.begin() + 17, expected.begin() + 27, 2.0f);
    EXPECT_EQ(track, expected);
}

TEST(SoundTap, AnOutputIsAMicrophoneLineWhenAMicrophoneIsMadeOverItsMonitor) {
    // The microphones' masters: a virtual microphone over the monitor of "line", a filter over
    // that microphone, a sound card's microphone (no master) and an echo canceller over it.
    const std::vector<std::string> masters = {"line.monitor", "virtual_mic", "", "alsa_input"};
    const struct {
        const char* monitor;
        bool line;
    } cases[] = {
        {"line.monitor", true},
        {"speaker.monitor", false},  // nothing records it as a microphone
        {"", false},                 // an output whose monitor is unknown
    };
    for (const auto& c : cases) EXPECT_EQ(PulseAudioCapture::feedsMicrophone(c.monitor, masters), c.line) << c.monitor;
    EXPECT_FALSE(PulseAudioCapture::feedsMicrophone("line.monitor", {})) << "no microphones";
}

}  // namespace
