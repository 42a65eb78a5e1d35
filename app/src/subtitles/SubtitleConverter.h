// Converts captured sound to one fixed format (rate and channels), keeping the resampler's state
// from one buffer to the next so that consecutive buffers join without a seam. One capture path
// uses an instance at a time.
#pragma once

#include "platform/AudioBuffer.h"

#include <memory>
#include <optional>

namespace quillmore {

class SubtitleConverter {
public:
    explicit SubtitleConverter(AudioFormat target);
    ~SubtitleConverter();

    // `buffer` in the target format; none when it cannot be converted or gives no frames yet.
    std::optional<AudioBuffer> convert(const AudioBuffer& buffer);
    const AudioFormat& target() const { return target_; }

private:
    struct Resampler;
    std::unique_ptr<Resampler> converter_;  // for the last input format seen
    AudioFormat input_;
    AudioFormat target_;
};

}  // namespace quillmore
