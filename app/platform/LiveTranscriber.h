// Live speech recognition of captured sound: English text of what is being said, a guess that
// grows while someone speaks and a final text with the stretch of audio it covers at each pause.
#pragma once

#include "platform/AudioBuffer.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

namespace quillmore {

class LiveTranscriber {
public:
    struct Result {
        QString text;
        bool isFinal = false;
        // Of a final: the seconds it covers, counted in samples fed since the first; none when
        // the recognizer cannot say.
        std::optional<std::pair<double, double>> range;
        bool operator==(const Result&) const = default;
    };
    using ResultSink = std::function<void(Result)>;

    virtual ~LiveTranscriber() = default;
    // What feed() takes.
    virtual AudioFormat format() const = 0;
    // Recognizes `samples`, which follow those fed before; what it finds on the way reaches
    // `onResult` before it returns. One thread at a time.
    virtual void feed(const std::vector<float>& samples, const ResultSink& onResult) = 0;
};

// Where live transcribers come from: the recognizer and its English model.
class LiveTranscription {
public:
    virtual ~LiveTranscription() = default;
    // Whether the English model is there.
    virtual bool isAvailable() = 0;
    // Loads the model into a new transcriber, or says why it cannot; takes a while, so it is
    // called off the main thread.
    virtual std::variant<std::unique_ptr<LiveTranscriber>, QString> make() = 0;
};

}  // namespace quillmore
