// WAVE files through libsndfile: 32-bit float samples, the header rewritten after every write.
#pragma once

#include "platform/AudioFiles.h"

namespace quillmore {

class SndfileAudioFiles final : public AudioFiles {
public:
    std::variant<std::unique_ptr<AudioFileWriter>, QString> create(const QString& path, AudioFormat format) override;
    std::optional<AudioBuffer> read(const QString& path, std::size_t maxFrames = SIZE_MAX, bool* cut = nullptr) override;
};

}  // namespace quillmore
