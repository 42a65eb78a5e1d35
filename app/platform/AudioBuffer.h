// Blocks of sound as the audio seams hand them on: 32-bit float samples, frames interleaved, with
// the rate and channel count they were captured at.
#pragma once

#include <cstddef>
#include <vector>

namespace quillmore {

struct AudioFormat {
    double sampleRate = 0;
    int channels = 0;
    bool operator==(const AudioFormat&) const = default;
};

struct AudioBuffer {
    AudioFormat format;
    std::vector<float> samples;  // frame after frame, each frame one sample per channel

    std::size_t frames() const { return format.channels > 0 ? samples.size() / format.channels : 0; }
    double seconds() const { return format.sampleRate > 0 ? double(frames()) / format.sampleRate : 0; }
};

}  // namespace quillmore
