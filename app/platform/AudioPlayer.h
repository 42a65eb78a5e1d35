// Plays a recorded track from a given moment, for listening back to one line of a meeting.
#pragma once

#include <QString>

namespace quillmore {

class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;
    // Starts playing `file` from `seconds` into it, stopping anything playing before; false when
    // the file cannot be opened or played.
    virtual bool play(const QString& file, double seconds) = 0;
    virtual void stop() = 0;
};

}  // namespace quillmore
