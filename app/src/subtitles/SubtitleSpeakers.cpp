// The loop's thread and the main thread share the state, which lives as long as either needs it.
// The tracker sits behind a lock of its own as a shared pointer: the loop keeps its own reference
// for every pass, so a stop on the main thread mid-pass drops only the state's reference and
// nothing is freed under the pass. The other lock guards the window and the last notes; the loop
// copies the window under it and diarizes outside it, so feeding never waits for a pass. Every
// wait of the loop (the nap, the main thread's relabel) ends on a stop request, and stop() never
// joins, so a loop waiting for the main thread cannot hold it up.
#include "subtitles/SubtitleSpeakers.h"

#include "base/Log.h"

#include <QCoreApplication>
#include <QDir>
#include <QMetaObject>

#include <fmt/printf.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace quillmore {
namespace {

std::atomic<int> loopsRunning = 0;

}  // namespace

struct SubtitleSpeakers::State {
    explicit State(Services s) : services(std::move(s)) {}
    Services services;
    const SpeakerTracker::Settings settings;
    std::function<void()> onUpdate;
    std::function<void(const QString&)> onFail;
    std::stop_source stopping;

    std::mutex trackerLock;
    std::shared_ptr<SpeakerTracker> tracker;  // none until loaded, and after stop

    std::mutex lock;  // guards the three below
    // The newest samples: the window's whole seconds of them, and up to a quarter more before the
    // front is trimmed, so that a buffer moves no more than its own samples on average.
    std::vector<float> audio;
    std::int64_t dropped = 0;  // samples removed from the front: audio[0] is sample number `dropped`
    QStringList lastNotes;

    std::size_t windowSamples() const { return std::size_t(settings.window) * std::size_t(kRate); }

    // Runs `work` on the main thread unless a stop has been requested by then.
    static void onMain(const std::shared_ptr<State>& state, std::function<void()> work) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [state, work = std::move(work)] {
                if (!state->stopping.stop_requested()) work();
            },
            Qt::QueuedConnection);
    }
};

SubtitleSpeakers::SubtitleSpeakers(Services services)
    : state_(std::make_shared<State>(std::move(services))), converter_(AudioFormat{kRate, 1}) {}

SubtitleSpeakers::~SubtitleSpeakers() { stop(); }

int SubtitleSpeakers::runningLoops() { return loopsRunning; }

void SubtitleSpeakers::napBetweenChecks(std::stop_token stop) {
    std::mutex m;
    std::condition_variable_any wake;
    std::unique_lock guard(m);
    wake.wait_for(guard, stop, std::chrono::milliseconds(200), [] { return false; });
}

void SubtitleSpeakers::start(std::function<void()> onUpdate, std::function<void(const QString&)> onFail) {
    if (state_->onUpdate) return;
    state_->onUpdate = std::move(onUpdate);
    state_->onFail = std::move(onFail);
    // The loop holds the state only weakly until it begins, so a labeller dropped at once is gone.
    ++loopsRunning;
    std::jthread loop([weak = std::weak_ptr<State>(state_)](std::stop_token stop) {
        // Labels are a nicety beside the captions: the loop yields to every other thread.
        setpriority(PRIO_PROCESS, gettid(), 10);
        if (auto state = weak.lock()) {
            run(state, stop);
            state.reset();
        }
        --loopsRunning;
    });
    state_->stopping = loop.get_stop_source();
    loop.detach();
}

void SubtitleSpeakers::run(const std::shared_ptr<State>& state, std::stop_token stop) {
    std::optional<QString> failure = load(*state, stop);
    if (!failure) failure = passes(state, stop);
    if (!failure || stop.stop_requested()) return;
    Log::info("subtitles: speakers failed: " + *failure);
    State::onMain(state, [state, message = "Speaker labels: " + *failure] { state->onFail(message); });
}

std::optional<QString> SubtitleSpeakers::load(State& state, std::stop_token stop) {
    // The diarizer's parameters are built into the app, so the model is always on disk.
    const QString& folder = state.services.speechFolder;
    if (!QDir().mkpath(folder)) return "Can't create the speech folder " + QDir::toNativeSeparators(folder) + ".";
    const qint64 started = state.services.clock.steadyMs();
    Loaded made = state.services.diarizer();
    if (auto* error = std::get_if<QString>(&made)) return *error;
    auto tracker = std::make_shared<SpeakerTracker>(std::move(std::get<std::unique_ptr<Diarizer>>(made)), state.settings);
    {
        std::lock_guard guard(state.trackerLock);
        if (stop.stop_requested()) return std::nullopt;
        state.tracker = tracker;
    }
    const double seconds = double(state.services.clock.steadyMs() - started) / 1000;
    Log::info(QString::fromStdString(fmt::sprintf("subtitles: speaker labels ready in %.1fs (from disk)", seconds)));
    return std::nullopt;
}

std::optional<QString> SubtitleSpeakers::passes(const std::shared_ptr<State>& shared, std::stop_token stop) {
    State& state = *shared;
    std::shared_ptr<SpeakerTracker> tracker;
    {
        std::lock_guard guard(state.trackerLock);
        tracker = state.tracker;
    }
    if (!tracker) return std::nullopt;
    const SpeakerTracker::Settings& settings = state.settings;
    const auto stepSamples = std::size_t(settings.step) * std::size_t(kRate);
    std::int64_t mark = 0;
    while (!stop.stop_requested()) {
        std::vector<float> window;
        std::int64_t dropped = 0;
        {
            std::lock_guard guard(state.lock);
            const std::size_t kept = std::min(state.audio.size(), state.windowSamples());
            window.assign(state.audio.end() - std::ptrdiff_t(kept), state.audio.end());
            dropped = state.dropped + std::int64_t(state.audio.size() - kept);
        }
        const std::int64_t total = dropped + std::int64_t(window.size());
        if (double(total - mark) / kRate < settings.step) {
            state.services.nap(stop);
            continue;
        }
        // Silence, or sound that is not a number, gives no pass.
        const std::size_t n = std::min(window.size(), stepSamples);
        float squares = 0;
        for (std::size_t i = window.size() - n; i < window.size(); ++i) squares += window[i] * window[i];
        if (n == 0 || !(std::sqrt(squares / float(n)) > 0.002f)) {
            mark = total;
            continue;
        }

        const qint64 started = state.services.clock.steadyMs();
        auto result = tracker->update(window, double(dropped) / kRate);
        if (stop.stop_requested()) return std::nullopt;
        if (auto* error = std::get_if<QString>(&result)) return *error;
        const QStringList notes = std::get<QStringList>(result);
        Log::info(QString::fromStdString(fmt::sprintf("subtitles: speakers read %ds in %d ms: ", int(window.size() / std::size_t(kRate)),
                                                      int(state.services.clock.steadyMs() - started))) +
                  notes.join(", "));
        {
            std::lock_guard guard(state.lock);
            state.lastNotes = notes;
        }

        // The next pass waits until the lines have their persons from this one.
        struct Relabelled {
            std::mutex lock;
            std::condition_variable_any done;
            bool ran = false;
        };
        auto relabelled = std::make_shared<Relabelled>();
        State::onMain(shared, [shared, relabelled] {
            shared->onUpdate();
            std::lock_guard guard(relabelled->lock);
            relabelled->ran = true;
            relabelled->done.notify_all();
        });
        std::unique_lock guard(relabelled->lock);
        if (!relabelled->done.wait(guard, stop, [&] { return relabelled->ran; })) return std::nullopt;
        mark = total;
    }
    return std::nullopt;
}

void SubtitleSpeakers::feed(const AudioBuffer& buffer) {
    const auto converted = converter_.convert(buffer);
    if (!converted || converted->samples.empty()) return;
    const std::size_t limit = state_->windowSamples();
    std::lock_guard guard(state_->lock);
    std::vector<float>& audio = state_->audio;
    audio.insert(audio.end(), converted->samples.begin(), converted->samples.end());
    if (audio.size() > limit + limit / 4) {
        const std::size_t surplus = audio.size() - limit;
        audio.erase(audio.begin(), audio.begin() + std::ptrdiff_t(surplus));
        state_->dropped += std::int64_t(surplus);
    }
}

void SubtitleSpeakers::stop() {
    state_->stopping.request_stop();
    std::lock_guard guard(state_->trackerLock);
    state_->tracker.reset();
}

std::shared_ptr<SpeakerTracker> SubtitleSpeakers::tracker() const {
    std::lock_guard guard(state_->trackerLock);
    return state_->tracker;
}

std::optional<int> SubtitleSpeakers::number(TimeRange range) {
    const auto current = tracker();
    return current ? current->number(range.lower, range.upper) : std::nullopt;
}

QStringList SubtitleSpeakers::explain(TimeRange range) {
    const auto current = tracker();
    return current ? current->explain(range.lower, range.upper) : QStringList();
}

QStringList SubtitleSpeakers::status() {
    const auto current = tracker();
    if (!current) return {"speaker labels loading…"};
    QStringList lines;
    {
        std::lock_guard guard(state_->lock);
        if (!state_->lastNotes.isEmpty()) lines << "last pass: " + state_->lastNotes.join(", ");
    }
    return lines + current->status();
}

}  // namespace quillmore
