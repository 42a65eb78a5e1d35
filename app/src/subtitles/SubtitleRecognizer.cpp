// The state lives as long as the recognizer or its thread, whichever is last, so a recognizer
// dropped while its model loads returns at once. Its lock guards the converter, the queue, the
// stop flag and the two counts. The thread loads the model outside it, then checks the flag
// under it before it takes inputs, so a stop during loading leaves no recognizer running; it
// recognizes outside it, so feeding never waits for recognition.
#include "subtitles/SubtitleRecognizer.h"

#include "base/Log.h"
#include "platform/LiveTranscriber.h"
#include "subtitles/SubtitleConverter.h"
#include "subtitles/SystemAudioTap.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace quillmore {
namespace {

std::atomic<int> threadsRunning = 0;

}  // namespace

struct SubtitleRecognizer::State {
    explicit State(LiveTranscription& t) : transcription(t) {}
    LiveTranscription& transcription;
    std::function<void(SubtitleEvent)> onEvent;
    bool delivering = true;  // main thread only: cleared when the recognizer goes

    std::mutex lock;
    std::condition_variable wake;
    bool stopped = false;
    std::unique_ptr<SubtitleConverter> converter;  // present while inputs are taken
    std::deque<std::vector<float>> input;
    double skipped = 0;
    double dropped = 0;

    static void send(const std::shared_ptr<State>& state, SubtitleEvent event) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [state, event = std::move(event)] {
                if (state->delivering) state->onEvent(event);
            },
            Qt::QueuedConnection);
    }
};

SubtitleRecognizer::SubtitleRecognizer(LiveTranscription& transcription)
    : state_(std::make_shared<State>(transcription)) {}

SubtitleRecognizer::~SubtitleRecognizer() {
    stop();
    state_->delivering = false;
}

int SubtitleRecognizer::runningThreads() { return threadsRunning; }

void SubtitleRecognizer::start(std::function<void(SubtitleEvent)> onEvent) {
    if (state_->onEvent) return;
    state_->onEvent = std::move(onEvent);
    ++threadsRunning;
    std::thread([state = state_] {
        run(state);
        --threadsRunning;
    }).detach();
}

void SubtitleRecognizer::run(const std::shared_ptr<State>& state) {
    auto made = state->transcription.make();
    if (auto* error = std::get_if<QString>(&made)) {
        Log::info("subtitles: recognizer failed: " + *error);
        return State::send(state, SubtitleEvents::Failed{*error});
    }
    std::unique_ptr<LiveTranscriber> transcriber = std::move(std::get<std::unique_ptr<LiveTranscriber>>(made));
    const AudioFormat format = transcriber->format();
    {
        std::lock_guard guard(state->lock);
        if (state->stopped) return;
        state->converter = std::make_unique<SubtitleConverter>(format);
    }
    Log::info("subtitles: recognizer started (en-US, " + decimalRate(format.sampleRate) + " Hz)");
    State::send(state, SubtitleEvents::Ready{});

    double offset = 0;
    const LiveTranscriber::ResultSink deliver = [&](LiveTranscriber::Result result) {
        if (!result.isFinal) return State::send(state, SubtitleEvents::Partial{result.text.trimmed()});
        std::optional<TimeRange> range;
        if (result.range && std::isfinite(result.range->first) && std::isfinite(result.range->second) &&
            result.range->first <= result.range->second)
            range = TimeRange{offset + result.range->first, offset + result.range->second};
        State::send(state, SubtitleEvents::Final{result.text.trimmed(), range});
    };
    for (;;) {
        std::vector<float> next;
        {
            std::unique_lock guard(state->lock);
            state->wake.wait(guard, [&] { return state->stopped || !state->input.empty(); });
            if (state->stopped) return;
            next = std::move(state->input.front());
            state->input.pop_front();
            // Whatever was dropped came before this input.
            offset = state->skipped + state->dropped;
        }
        transcriber->feed(next, deliver);
    }
}

void SubtitleRecognizer::feed(const AudioBuffer& buffer) {
    State& s = *state_;
    std::lock_guard guard(s.lock);
    if (!s.converter) {
        s.skipped += buffer.seconds();
        return;
    }
    auto converted = s.converter->convert(buffer);
    if (!converted) return;
    if (s.input.size() >= kQueueLimit) {
        const AudioFormat& target = s.converter->target();
        s.dropped += double(s.input.front().size()) / (target.sampleRate * target.channels);
        s.input.pop_front();
    }
    s.input.push_back(std::move(converted->samples));
    s.wake.notify_one();
}

void SubtitleRecognizer::stop() {
    {
        std::lock_guard guard(state_->lock);
        state_->stopped = true;
        state_->converter.reset();
        state_->input.clear();
    }
    state_->wake.notify_all();
}

double SubtitleRecognizer::skipped() const {
    std::lock_guard guard(state_->lock);
    return state_->skipped;
}

double SubtitleRecognizer::dropped() const {
    std::lock_guard guard(state_->lock);
    return state_->dropped;
}

}  // namespace quillmore
