// Recording through the sound server. The microphone is a float record stream on the chosen
// source at its own rate and channels. The sound of other programs is each one's playback stream
// (sink input) recorded through its own monitor stream and mixed on the clock, with silence while
// nothing plays. Each recording has a connection, and so a thread, of its own.
#pragma once

#include "platform/AudioCapture.h"

namespace quillmore {

class PulseAudioCapture final : public AudioCapture {
public:
    // Access is granted unless the server refuses this program.
    void requestMicrophoneAccess(std::function<void(bool granted)> answer) override;
    std::unique_ptr<MicrophoneInput> microphoneInput() override;
    std::unique_ptr<SoundTap> soundTap() override;
};

}  // namespace quillmore
