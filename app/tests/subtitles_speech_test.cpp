// Live subtitles on the real recognizer and sound server: PocketSphinx turning espeak-ng speech
// into a final line inside the clip, and a PulseAudio daemon of the test's own, where paplay's
// stream is offered as a source, tapped off the main thread and captioned.
#include "platform/fake/FakeInputMonitor.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/fake/ManualTime.h"
#include "platform/linux/PocketSphinxTranscriber.h"
#include "platform/linux/PulseAudioCapture.h"
#include "platform/linux/SndfileAudioFiles.h"
#include "preferences/Settings.h"
#include "subtitles/SubtitleConverter.h"
#include "subtitles/SubtitleRecognizer.h"
#include "subtitles/SubtitleSettings.h"
#include "subtitles/SubtitlesController.h"
#include "support/LogReader.h"
#include "support/PulseServer.h"
#include "support/Requirements.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cmath>

using namespace quillmore;
using quillmore::testing::LogReader;
using quillmore::testing::PulseServer;

namespace {

constexpr const char* kSpeech = "Good morning everyone. Today we will talk about the budget for next year.";

// espeak-ng's speech of `text` in a WAVE file; none when it cannot speak.
std::optional<AudioBuffer> spoken(const QString& path, const QString& text = kSpeech) {
    if (QProcess::execute("espeak-ng", {"-v", "en-us", "-s", "150", "-w", path, text}) != 0) return std::nullopt;
    return SndfileAudioFiles().read(path);
}

TEST(PocketSphinxTranscriber, SpeechGivesGuessesThenAFinalLineInsideTheClip) {
    QTemporaryDir folder;
    PocketSphinxTranscription transcription(folder.path());
    QUILLMORE_REQUIRE(transcription.isAvailable(), "PocketSphinx US English model (pocketsphinx-en-us)");
    const auto clip = spoken(folder.filePath("speech.wav"));
    QUILLMORE_REQUIRE(clip, "espeak-ng");
    auto made = transcription.make();
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<LiveTranscriber>>(made)) << std::get<QString>(made).toStdString();
    auto& transcriber = *std::get<std::unique_ptr<LiveTranscriber>>(made);
    EXPECT_EQ(transcriber.format(), (AudioFormat{16000, 1}));

    // The clip, then 1.5 s of quiet, in blocks of 20 ms at 16 kHz.
    SubtitleConverter converter(transcriber.format());
    auto audio = converter.convert(*clip);
    ASSERT_TRUE(audio);
    const double clipSeconds = clip->seconds();
    audio->samples.resize(audio->samples.size() + 24000, 0.0f);
    std::vector<LiveTranscriber::Result> results;
    for (std::size_t at = 0; at < audio->samples.size(); at += 320) {
        const std::vector<float> block(audio->samples.begin() + at,
                                       audio->samples.begin() + std::min(at + 320, audio->samples.size()));
        transcriber.feed(block, [&](LiveTranscriber::Result r) { results.push_back(std::move(r)); });
    }
    const auto final = std::find_if(results.begin(), results.end(), [](const auto& r) { return r.isFinal && !r.text.isEmpty(); });
    ASSERT_NE(final, results.end()) << "no final line";
    EXPECT_TRUE(std::any_of(results.begin(), final, [](const auto& r) { return !r.isFinal && !r.text.isEmpty(); }))
        << "guesses come before the final";
    EXPECT_TRUE(final->text[0].isUpper() && final->text.endsWith('.')) << final->text.toStdString();
    ASSERT_TRUE(final->range);
    EXPECT_GE(final->range->first, 0.0);
    EXPECT_LT(final->range->first, final->range->second);
    EXPECT_LE(final->range->second, clipSeconds + 0.3) << "the words lie inside the clip";
}

// The lines of a stream place their words on the stream's clock however long the quiet before
// them lasted: the speaker labels look their persons up there.
TEST(PocketSphinxTranscriber, LinesAfterLongQuietLieWhereTheirSpeechWasFed) {
    QTemporaryDir folder;
    PocketSphinxTranscription transcription(folder.path());
    QUILLMORE_REQUIRE(transcription.isAvailable(), "PocketSphinx US English model (pocketsphinx-en-us)");
    const auto clip = spoken(folder.filePath("speech.wav"));
    QUILLMORE_REQUIRE(clip, "espeak-ng");
    auto made = transcription.make();
    ASSERT_TRUE(std::holds_alternative<std::unique_ptr<LiveTranscriber>>(made)) << std::get<QString>(made).toStdString();
    auto& transcriber = *std::get<std::unique_ptr<LiveTranscriber>>(made);
    SubtitleConverter converter(transcriber.format());
    const auto audio = converter.convert(*clip);
    ASSERT_TRUE(audio);
    const double clipSeconds = clip->seconds();
    // The clip three times, after 12 s, 9 s and 2 s of quiet, and 1.5 s of quiet at the end.
    std::vector<float> stream;
    std::vector<double> starts;
    for (const int quiet : {12, 9, 2}) {
        stream.resize(stream.size() + std::size_t(quiet) * 16000, 0.0f);
        starts.push_back(double(stream.size()) / 16000);
        stream.insert(stream.end(), audio->samples.begin(), audio->samples.end());
    }
    stream.resize(stream.size() + 24000, 0.0f);
    std::vector<std::pair<double, double>> ranges;
    for (std::size_t at = 0; at < stream.size(); at += 320) {
        const std::vector<float> block(stream.begin() + at, stream.begin() + std::min(at + 320, stream.size()));
        transcriber.feed(block, [&](LiveTranscriber::Result r) {
            if (r.isFinal && !r.text.isEmpty() && r.range) ranges.push_back(*r.range);
        });
    }
    ASSERT_EQ(ranges.size(), starts.size());
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_GE(ranges[i].first, starts[i] - 0.3) << "line " << i << " to " << ranges[i].second;
        EXPECT_LE(ranges[i].second, starts[i] + clipSeconds + 0.3) << "line " << i << " from " << ranges[i].first;
    }
}

TEST(LiveSubtitlesOnPulseAudio, PaplaysStreamIsASourceTappedOffTheMainThreadAndCaptioned) {
    QTemporaryDir folder;
    PocketSphinxTranscription transcription(folder.path());
    QUILLMORE_REQUIRE(transcription.isAvailable(), "PocketSphinx US English model (pocketsphinx-en-us)");
    const auto clip = spoken(folder.filePath("speech.wav"), QString(kSpeech) + " " + kSpeech);
    QUILLMORE_REQUIRE(clip, "espeak-ng");
    PulseServer server;
    QUILLMORE_REQUIRE(server.ready(), "PulseAudio daemon (pulseaudio, pulseaudio-utils)");

    PulseAudioCapture capture;
    QProcess player;
    server.play(player, folder.filePath("speech.wav"), "speaker");
    ASSERT_TRUE(player.waitForStarted());
    std::vector<SubtitleSource> sources;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            sources = SubtitleSource::playing(capture.playing(), {}, SubtitleSource::parentProcess, getpid());
            return !sources.empty();
        },
        10000));
    ASSERT_EQ(sources.size(), 1u);
    EXPECT_EQ(sources[0].processes, std::vector<qint64>{player.processId()});
    EXPECT_EQ(sources[0].title, "paplay");

    // The tap's own thread hands on loud buffers.
    std::atomic<bool> offMain = false;
    std::atomic<float> loudest = 0;
    QThread* const mainThread = QThread::currentThread();
    auto tap = capture.soundTap();
    ASSERT_TRUE(std::holds_alternative<AudioFormat>(tap->start({}, [&](AudioBuffer b) {
        offMain = QThread::currentThread() != mainThread;
        for (float s : b.samples) loudest = std::max(loudest.load(), std::fabs(s));
    })));
    ASSERT_TRUE(QTest::qWaitFor([&] { return loudest > 0.05f; }, 10000)) << "no sound reached the tap";
    tap->stop();
    EXPECT_TRUE(offMain);

    QTemporaryDir settingsFolder;
    Settings settings(settingsFolder.filePath("settings.json"));
    SubtitleSettings subtitleSettings(settings, true);
    ManualTime time;
    FakeWorkspace workspace;
    FakeInputMonitor input;
    LogReader log;
    {
        SubtitlesController controller(SubtitlesServices{
            subtitleSettings, time, time, capture, transcription, workspace, input,
            [] { return QList<SubtitleBarPlacement::Screen>{{{0, 0, 1440, 900}, {0, 0, 1440, 900}}}; },
            [] { return QPointF(); }, {}, true});
        QElapsedTimer sinceStart;
        std::optional<double> playerEnded;  // seconds after the start
        // The watch ends with this block: a player that plays on past it (a stalled machine) must
        // not write its end into the block's variables once they are gone.
        QObject watch;
        QObject::connect(&player, &QProcess::finished, &watch,
                         [&] { playerEnded = double(sinceStart.elapsed()) / 1000; });
        sinceStart.start();
        controller.start(sources[0]);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !controller.model().lines().empty(); }, 30000))
            << "no caption line; status: " << controller.model().status().message.toStdString();
        const auto& line = controller.model().lines().front();
        EXPECT_FALSE(line.text.isEmpty());
        ASSERT_TRUE(line.range);
        // The words lie within what was heard: before the player ended (on a loaded machine a
        // clip plays for longer than it lasts) or, while it still plays, before now. The sound
        // server may take the clip up to two seconds ahead of the clock: an output whose
        // low-latency recording is held up (a stalled machine) renders ahead in blocks that long.
        EXPECT_LE(line.range->upper, playerEnded.value_or(double(sinceStart.elapsed()) / 1000) + 2.5);
        controller.stop(true);
    }
    EXPECT_TRUE(QTest::qWaitFor([] { return SubtitleRecognizer::runningThreads() == 0; }, 10000));
    const QStringList lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QString& l) {
        return l.startsWith("subtitles: tapping paplay (") && l.endsWith(" Hz, 2 ch)");
    })) << lines.join("\n").toStdString();
    EXPECT_TRUE(lines.contains("subtitles: recognizer started (en-US, 16000.0 Hz)"));
    player.kill();
    player.waitForFinished();
}

}  // namespace
