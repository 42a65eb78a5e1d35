// Sound files: WAVE files of 32-bit float samples, written as sound arrives and read whole.
#pragma once

#include "platform/AudioBuffer.h"

#include <QString>

#include <cstdint>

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
    // The file as float samples, at most `maxFrames` of them (`cut`, when given, tells whether
    // there were more); none when it cannot be read.
    virtual std::optional<AudioBuffer> read(const QString& path, std::size_t maxFrames = SIZE_MAX, bool* cut = nullptr) = 0;
};

}  // namespace quillmore
