// Sound files: WAVE files of 32-bit float samples, written as sound arrives and read whole.
#pragma once

#include "platform/AudioBuffer.h"

#include <QString>

#include <memory>
#include <optional>
#include <variant>

namespace quillmore {

// One file open for writing. Its header is brought up to date with every write, so a file cut
// off by a crash still reads up to its last write. Closed when destroyed.
class AudioFileWriter {
public:
    virtual ~AudioFileWriter() = default;
    // Appends `buffer` (in the file's format); false when the write failed.
    virtual bool write(const AudioBuffer& buffer) = 0;
};

class AudioFiles {
public:
    virtual ~AudioFiles() = default;
    // Creates (or empties) the WAVE file at `path` for samples in `format`; the reason when it
    // cannot.
    virtual std::variant<std::unique_ptr<AudioFileWriter>, QString> create(const QString& path, AudioFormat format) = 0;
    // The whole file as float samples; none when it cannot be read.
    virtual std::optional<AudioBuffer> read(const QString& path) = 0;
};

}  // namespace quillmore
