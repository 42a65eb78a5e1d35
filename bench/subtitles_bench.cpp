// Live subtitles: the per-buffer work on the tap's thread and the recognizer's speed.
//   BM_BufferHandler         one 20 ms buffer of 48 kHz stereo through the controller's own share
//                            of the handler: the level meter and the weak looks at this run's
//                            consumers (goal 20 µs, no allocation; reported as allocs/buffer)
//   BM_RecognizerFeed        the same buffer queued for recognition: converted to 16 kHz mono
//   BM_PocketSphinxRealTime  espeak-ng speech recognized in 20 ms blocks on one core; the
//                            counter rtf is the time over the sound's length (goal under 0.5)
#include "alloc_counter.h"

#include "platform/fake/FakeLiveTranscription.h"
#include "platform/linux/PocketSphinxTranscriber.h"
#include "platform/linux/SndfileAudioFiles.h"
#include "subtitles/SubtitleConverter.h"
#include "subtitles/SubtitleRecognizer.h"
#include "subtitles/SubtitlesController.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cmath>

using namespace quillmore;

namespace {

AudioBuffer buffer20ms() {
    AudioBuffer b{{48000, 2}, std::vector<float>(960 * 2)};
    for (std::size_t i = 0; i < b.samples.size(); ++i) b.samples[i] = float(0.3 * std::sin(double(i) * 0.01));
    return b;
}

void BM_BufferHandler(benchmark::State& state) {
    auto peak = std::make_shared<PeakMeter>();
    std::weak_ptr<SubtitleRecognizer> recognizer;
    std::weak_ptr<SubtitleLabeller> speakers;
    const AudioBuffer buffer = buffer20ms();
    const auto before = alloc_counter::allocations.load();
    for (auto _ : state) {
        peak->record(buffer);
        if (const auto r = recognizer.lock()) r->feed(buffer);
        if (const auto s = speakers.lock()) s->feed(buffer);
        benchmark::DoNotOptimize(peak->take());
    }
    state.counters["allocs/buffer"] =
        benchmark::Counter(double(alloc_counter::allocations.load() - before) / double(state.iterations()));
}
BENCHMARK(BM_BufferHandler)->Unit(benchmark::kMicrosecond);

void BM_RecognizerFeed(benchmark::State& state) {
    static int argc = 0;
    static QCoreApplication app(argc, nullptr);  // where the recognizer's events go
    FakeLiveTranscription transcription;
    SubtitleRecognizer recognizer(transcription);
    bool ready = false;
    recognizer.start([&](SubtitleEvent e) { ready = ready || std::holds_alternative<SubtitleEvents::Ready>(e); });
    while (!ready) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const AudioBuffer buffer = buffer20ms();
    for (auto _ : state) recognizer.feed(buffer);
    recognizer.stop();
}
BENCHMARK(BM_RecognizerFeed)->Unit(benchmark::kMicrosecond);

void BM_PocketSphinxRealTime(benchmark::State& state) {
    QTemporaryDir folder;
    const QString wav = folder.filePath("speech.wav");
    QProcess::execute("espeak-ng", {"-v", "en-us", "-s", "150", "-w", wav,
                                    "Good morning everyone. Today we will talk about the budget for next year, the trip "
                                    "we plan in the spring and the new people who join the team in May."});
    const auto clip = SndfileAudioFiles().read(wav);
    PocketSphinxTranscription transcription(folder.path());
    auto made = transcription.make();
    if (!clip || !std::holds_alternative<std::unique_ptr<LiveTranscriber>>(made)) {
        state.SkipWithError("no espeak-ng speech or no PocketSphinx model");
        return;
    }
    auto& transcriber = *std::get<std::unique_ptr<LiveTranscriber>>(made);
    SubtitleConverter converter(transcriber.format());
    auto audio = converter.convert(*clip);
    audio->samples.resize(audio->samples.size() + 16000, 0.0f);
    const double seconds = double(audio->samples.size()) / 16000;
    double spent = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t at = 0; at < audio->samples.size(); at += 320) {
            const std::vector<float> block(audio->samples.begin() + at,
                                           audio->samples.begin() + std::min(at + 320, audio->samples.size()));
            transcriber.feed(block, [](LiveTranscriber::Result r) { benchmark::DoNotOptimize(r.text); });
        }
        spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["rtf"] = benchmark::Counter(spent / (seconds * double(state.iterations())));
}
BENCHMARK(BM_PocketSphinxRealTime)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
