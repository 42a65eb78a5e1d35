// What live subtitles need of a speaker labeller: it hears every captured buffer, tells who spoke
// in a stretch of the stream, and why. The controller makes one per run through its factory.
#pragma once

#include "platform/AudioBuffer.h"
#include "subtitles/SubtitleRecognizer.h"

#include <QStringList>

#include <functional>
#include <optional>

namespace quillmore {

class SubtitleLabeller {
public:
    virtual ~SubtitleLabeller() = default;
    // `onUpdate` after each pass over the voices, `onFail` with a message when labelling stops;
    // both on the main thread.
    virtual void start(std::function<void()> onUpdate, std::function<void(const QString&)> onFail) = 0;
    // From the capture's thread.
    virtual void feed(const AudioBuffer& buffer) = 0;
    virtual void stop() = 0;
    // The 0-based person heard in `range`; none while that is not known.
    virtual std::optional<int> number(TimeRange range) = 0;
    // Why `range` got its person.
    virtual QStringList explain(TimeRange range) = 0;
    // The labeller's own state, for speaker debugging.
    virtual QStringList status() = 0;
};

}  // namespace quillmore
