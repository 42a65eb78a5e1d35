// Mixes the sound of several playing streams onto one timeline that runs with the clock: each
// stream's samples are placed at the moment they arrived, blocks are handed out as their time
// comes, and time in which nothing plays is silence. Times are frames since the capture began.
// Not thread-safe: one capture thread feeds and drains it.
#pragma once

#include "platform/AudioBuffer.h"

#include <cstdint>
#include <deque>
#include <map>
#include <optional>

namespace quillmore {

class SoundMixer {
public:
    // Blocks of `blockFrames` frames, handed out `slackFrames` after their end so that samples
    // delivered a little late still land in them.
    SoundMixer(AudioFormat format, int blockFrames, int slackFrames);

    // `frames` frames of stream `stream` (interleaved in the mixer's format) arrived at `now`.
    void add(std::uint32_t stream, const float* samples, std::size_t frames, std::int64_t now);
    // The stream ended; what it has queued is dropped.
    void remove(std::uint32_t stream);
    // The next block when its time has come by `now`, else none.
    std::optional<AudioBuffer> take(std::int64_t now);

    std::int64_t emitted() const { return emitted_; }
    std::size_t streams() const { return queues_.size(); }

private:
    struct Queue {
        std::int64_t at = 0;      // the output frame of the first queued frame
        std::deque<float> samples;
    };

    AudioFormat format_;
    int blockFrames_;
    int slackFrames_;
    std::int64_t emitted_ = 0;  // output frames handed out so far
    std::map<std::uint32_t, Queue> queues_;
};

}  // namespace quillmore
