// Live subtitles: the per-buffer work on the tap's thread and the recognizer's speed.
//   BM_BufferHandler         one 20 ms buffer of 48 kHz stereo through the controller's own share
//                            of the handler: the level meter and the weak looks at this run's
//                            consumers (goal 20 µs, no allocation; reported as allocs/buffer)
//   BM_RecognizerFeed        the same buffer queued for recognition: converted to 16 kHz mono
//   BM_PocketSphinxRealTime  espeak-ng speech recognized in 20 ms blocks on one core; the
//                            counter rtf is the time over the sound's length (goal under 0.5)
//   BM_SpeakerPass           one speaker pass: 30 s of two espeak-ng voices diarized by the app's
//                            diarizer and the tracker updated (goal under 1.5 s on one core)
//   BM_TrackerUpdate         the tracker's update alone, 8 window speakers against 20 live voices
//                            (goal under 2 ms)
//   BM_TrackerReadings       number, explain and status over a full 120-s timeline (goal under
//                            100 µs for the three)
//   BM_SpeakersFeed          one 20 ms buffer of 48 kHz stereo into the speaker labeller's window,
//                            kept full at 30 s (goal under 30 µs)
#include "alloc_counter.h"

#include "platform/fake/FakeDiarizer.h"
#include "platform/fake/FakeLiveTranscription.h"
#include "platform/fake/ManualTime.h"
#include "platform/linux/diarizer/MfccDiarizer.h"
#include "platform/linux/PocketSphinxTranscriber.h"
#include "platform/linux/SndfileAudioFiles.h"
#include "subtitles/SubtitleConverter.h"
#include "subtitles/SpeakerTracker.h"
#include "subtitles/SubtitleRecognizer.h"
#include "subtitles/SubtitleSpeakers.h"
#include "subtitles/SubtitlesController.h"

#include "SpokenVoices.h"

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

void BM_SpeakerPass(benchmark::State& state) {
    std::vector<float> window = voices::silence(0.3);
    for (std::size_t i = 0; window.size() < 30 * 16000; ++i) {
        voices::append(window, voices::speak(i % 2 ? "en+f4" : "en+m3", voices::sentences()[i % voices::sentences().size()]));
        voices::append(window, voices::silence(0.6));
    }
    window.resize(30 * 16000);
    if (window.size() < 30 * 16000 || voices::speak("en+m3", "test").empty()) {
        state.SkipWithError("no espeak-ng speech");
        return;
    }
    SpeakerTracker tracker(std::make_unique<MfccDiarizer>(), SpeakerTracker::Settings{});
    double start = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tracker.update(window, start));
        start += 3;
    }
}
BENCHMARK(BM_SpeakerPass)->Unit(benchmark::kMillisecond)->Iterations(5);

// A direction of its own for voice `v`, in 32 dimensions as the diarizer's embeddings, turned a
// little by `spread`.
std::vector<float> direction(int v, float spread = 0) {
    std::vector<float> e(32, 0.05f);
    e[std::size_t(v) % 32] = 1;
    e[std::size_t(v + 1) % 32] += spread;
    return e;
}

// A tracker with 20 live voices and a timeline filled over 120 s by 3-s passes of 8 speakers
// each, as a long meeting leaves it.
struct BusyTracker {
    FakeDiarizer* script;
    std::unique_ptr<SpeakerTracker> tracker;
    const std::vector<float> samples = std::vector<float>(30 * 16000);
    double start = 0;
    int passes = 0;
    BusyTracker() {
        auto kit = std::make_unique<FakeDiarizer>();
        script = kit.get();
        tracker = std::make_unique<SpeakerTracker>(std::move(kit), SpeakerTracker::Settings{});
        Diarization everyone;
        for (int v = 0; v < 20; ++v) {
            everyone.segments.push_back({float(v) * 1.5f, float(v) * 1.5f + 1.4f, v});
            everyone.centroids[v] = direction(v);
        }
        script->answers.push_back(everyone);
        tracker->update(samples, start);
        for (int p = 0; p < 40; ++p) pass();
    }
    // The next window: 8 of the voices, in turns.
    Diarization next() {
        Diarization d;
        for (int i = 0; i < 8; ++i) {
            d.segments.push_back({float(i) * 3.7f, float(i) * 3.7f + 3.5f, i});
            d.centroids[i] = direction((passes + i * 2) % 20, 0.1f);
        }
        ++passes;
        return d;
    }
    void pass() {
        script->answers.push_back(next());
        start += 3;
        tracker->update(samples, start);
    }
};

void BM_TrackerUpdate(benchmark::State& state) {
    BusyTracker busy;
    for (auto _ : state) {
        state.PauseTiming();
        busy.script->answers.push_back(busy.next());
        busy.start += 3;
        state.ResumeTiming();
        benchmark::DoNotOptimize(busy.tracker->update(busy.samples, busy.start));
    }
}
BENCHMARK(BM_TrackerUpdate)->Unit(benchmark::kMicrosecond);

void BM_TrackerReadings(benchmark::State& state) {
    BusyTracker busy;
    const double end = busy.start + 30;
    for (auto _ : state) {
        benchmark::DoNotOptimize(busy.tracker->number(end - 120, end));
        benchmark::DoNotOptimize(busy.tracker->explain(end - 120, end));
        benchmark::DoNotOptimize(busy.tracker->status());
    }
}
BENCHMARK(BM_TrackerReadings)->Unit(benchmark::kMicrosecond);

void BM_SpeakersFeed(benchmark::State& state) {
    ManualTime time;
    QTemporaryDir folder;
    SubtitleSpeakers speakers({time, folder.path(), [] { return SubtitleSpeakers::Loaded(QString("not loaded")); }});
    const AudioBuffer buffer = buffer20ms();
    for (int i = 0; i < 1600; ++i) speakers.feed(buffer);  // a full window
    for (auto _ : state) speakers.feed(buffer);
}
BENCHMARK(BM_SpeakersFeed)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
