// Recording through the sound server. The microphone is a float record stream on the chosen
// source at its own rate and channels. The sound of other programs is each one's playback stream
// (sink input) recorded through its own monitor stream and mixed on the clock, with silence while
// nothing plays; a stream played into a microphone line is not. Each recording has a connection,
// and so a thread, of its own.
#pragma once

#include "platform/AudioCapture.h"

#include <string>
#include <vector>

namespace quillmore {

class PulseAudioCapture final : public AudioCapture {
public:
    // Access is granted unless the server refuses this program.
    void requestMicrophoneAccess(std::function<void(bool granted)> answer) override;
    std::vector<PlayingStream> playing() override;
    std::unique_ptr<MicrophoneInput> microphoneInput() override;
    std::unique_ptr<SoundTap> soundTap() override;

    // Whether the output whose monitor is `monitor` is a microphone line: one of the microphones
    // (the sources that are no monitor; `masters` holds the source each is made from, empty for
    // a device of its own) is made over that monitor, as a virtual microphone over a null output
    // is. What is played into such an output is heard by no one but that microphone, so it
    // belongs to the microphone's track.
    static bool feedsMicrophone(const std::string& monitor, const std::vector<std::string>& masters);
};

}  // namespace quillmore
