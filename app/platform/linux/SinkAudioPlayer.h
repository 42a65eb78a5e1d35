// Plays a recorded WAVE track through the sound server from an exact sample: libsndfile reads
// the file as it plays, and a Qt audio output pulls from it.
#pragma once

#include "platform/AudioPlayer.h"

#include <memory>

class QAudioSink;

namespace quillmore {

class SinkAudioPlayer final : public AudioPlayer {
public:
    SinkAudioPlayer();
    ~SinkAudioPlayer() override;

    // False, with nothing playing, for a file that cannot be read, holds no samples, or ends
    // before `seconds`.
    bool play(const QString& file, double seconds) override;
    void stop() override;

    // Whether a track is playing now; false once it has played to its end.
    bool isPlaying() const;

private:
    class Track;
    std::unique_ptr<Track> track_;
    std::unique_ptr<QAudioSink> sink_;
};

}  // namespace quillmore
