// Recording sound: the microphone, and what other programs play. Buffers arrive on a capture
// thread of each stream, one at a time; everything else is called on the main thread.
#pragma once

#include "platform/AudioBuffer.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

namespace quillmore {

using AudioBufferSink = std::function<void(AudioBuffer)>;

// One microphone recording, like the input of an audio engine: pick the device, read its format,
// start and stop.
class MicrophoneInput {
public:
    virtual ~MicrophoneInput() = default;
    // Records from device `id` instead of the default input: 0 when it can, else the failure's
    // status code.
    virtual int selectDevice(quint32 id) = 0;
    // The format buffers come in: the device's own rate and channels.
    virtual AudioFormat format() = 0;
    // Starts delivering buffers of exactly `framesPerBuffer` frames to `onBuffer`; none when it
    // runs, else why it cannot.
    virtual std::optional<QString> start(int framesPerBuffer, AudioBufferSink onBuffer) = 0;
    // Stops delivering; returns once no buffer is being delivered. Harmless when not started.
    virtual void stop() = 0;
};

// What the user can do when no sound server answers, for the microphone and the tap alike.
inline constexpr const char* kNoSoundServer =
    "No sound server is running: start PulseAudio or PipeWire's pulse service, then try again.";

// What other programs play, mixed: every program but this one, or only the given processes.
// While nothing plays it delivers silence, so its timeline runs with the wall clock.
class SoundTap {
public:
    // The step of setting up a capture that failed, with the server's status code.
    struct Failure {
        // `connect`: no sound server answered.
        enum class Step { connect, createTap, readFormat, createDevice, readAudio, startCapture };
        Step step;
        int status;
        bool operator==(const Failure&) const = default;
    };

    virtual ~SoundTap() = default;
    // Starts capturing the sound of `processes` (process ids; empty: every process but this
    // one) and delivering it to `onBuffer`, in the returned format.
    virtual std::variant<AudioFormat, Failure> start(const std::vector<qint64>& processes,
                                                     AudioBufferSink onBuffer) = 0;
    // Stops capturing; returns once no buffer is being delivered. Harmless when not started.
    virtual void stop() = 0;
};

// A program's playback stream that is playing now.
struct PlayingStream {
    qint64 pid = 0;  // the playing process
    QString name;    // the name the program gave its sound
    bool operator==(const PlayingStream&) const = default;
};

class AudioCapture {
public:
    virtual ~AudioCapture() = default;
    // The playback streams that are not paused, in the server's order; empty when the server
    // cannot be read within half a second.
    virtual std::vector<PlayingStream> playing() = 0;
    // Whether this program may record the microphone, answered on the main thread.
    virtual void requestMicrophoneAccess(std::function<void(bool granted)> answer) = 0;
    virtual std::unique_ptr<MicrophoneInput> microphoneInput() = 0;
    virtual std::unique_ptr<SoundTap> soundTap() = 0;
};

}  // namespace quillmore
