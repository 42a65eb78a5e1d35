// The speech transcriber of one subtitles run: captured buffers, converted to the recognizer's
// format, queue up for a thread of its own, which loads the English model, recognizes and sends
// what it hears as events to the main thread. Sound that arrives before the model is ready, or
// that a slow recognizer had to drop, still counts on the clock of the final ranges: seconds of
// captured audio since the first buffer, the clock the speaker labels count on too.
#pragma once

#include "platform/AudioBuffer.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace quillmore {

class LiveTranscription;

// A closed range of seconds.
struct TimeRange {
    double lower = 0;
    double upper = 0;
    bool operator==(const TimeRange&) const = default;
};

namespace SubtitleEvents {
struct Downloading {
    double fraction = 0;
    bool operator==(const Downloading&) const = default;
};
struct Partial {
    QString text;
    bool operator==(const Partial&) const = default;
};
struct Final {
    QString text;
    std::optional<TimeRange> range;
    bool operator==(const Final&) const = default;
};
struct Failed {
    QString message;
    bool operator==(const Failed&) const = default;
};
struct Ready {
    bool operator==(const Ready&) const = default;
};
}  // namespace SubtitleEvents

using SubtitleEvent = std::variant<SubtitleEvents::Downloading, SubtitleEvents::Partial, SubtitleEvents::Final,
                                   SubtitleEvents::Failed, SubtitleEvents::Ready>;

class SubtitleRecognizer {
public:
    // A recognizer that falls behind by more inputs than this loses the oldest.
    static constexpr std::size_t kQueueLimit = 200;

    explicit SubtitleRecognizer(LiveTranscription& transcription);
    // Stops; its thread ends by itself, once a model still loading has loaded.
    ~SubtitleRecognizer();
    SubtitleRecognizer(const SubtitleRecognizer&) = delete;
    SubtitleRecognizer& operator=(const SubtitleRecognizer&) = delete;

    // Starts preparing on its own thread and returns at once; `onEvent` runs on the main thread,
    // never after the recognizer is gone. Once per recognizer.
    void start(std::function<void(SubtitleEvent)> onEvent);
    // One captured buffer, from the capture's thread: queued for recognition, or counted as
    // skipped before the model is ready and after stop().
    void feed(const AudioBuffer& buffer);
    // Ends recognition; a preparation still loading the model ends without starting it. Main
    // thread; harmless twice.
    void stop();

    // Captured seconds not recognized because they came before the model was ready or after stop.
    double skipped() const;
    // Captured seconds the queue dropped because recognition fell behind.
    double dropped() const;

    // Recognizer threads that have not ended yet, of recognizers alive or gone.
    static int runningThreads();

private:
    struct State;
    static void run(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
};

}  // namespace quillmore
