// Records one meeting at a time into a new meeting folder as two 16 kHz mono tracks: mic.wav
// from the chosen microphone and system.wav from everything other programs play. Both are
// converted as they arrive; at stop, meta.json records when each track began on the host clock,
// so that the two can be lined up. start, stop and the state are used on the main thread; the
// tracks are written on the two capture threads, under one lock.
#pragma once

#include "platform/AudioBuffer.h"
#include "subtitles/SystemAudioTap.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace quillmore {

class AudioCapture;
class AudioDevices;
class AudioFiles;
class Clock;
class MicrophoneInput;
class Microphones;

class MeetingRecorder : public QObject {
    Q_OBJECT

public:
    // Both tracks: 32-bit float, 16,000 Hz, one channel.
    static constexpr AudioFormat format{16000, 1};
    static constexpr int micFramesPerBuffer = 4096;

    MeetingRecorder(AudioCapture& capture, AudioFiles& files, AudioDevices& devices, Microphones& microphones,
                    Clock& clock, QObject* parent = nullptr);
    ~MeetingRecorder() override;

    // Asks for microphone access, then begins recording; `done` gets none when the recording
    // runs, else the message for the user. `done` runs on the main thread.
    void start(std::function<void(std::optional<QString> message)> done);
    // Finishes the recording and writes meta.json; the meeting folder, none when nothing ran.
    std::optional<QString> stop();

    bool isRecording() const { return startedAt_.has_value(); }
    const std::optional<QDateTime>& startedAt() const { return startedAt_; }
    // The folder of the running recording, or of the last one.
    const std::optional<QString>& folder() const { return folder_; }

    // A buffer's first channel alone; a one-channel buffer as it is.
    static AudioBuffer firstChannel(AudioBuffer buffer);

private:
    struct Tracks;

    // The steps of starting; the reason when one fails (what it made so far stays).
    std::optional<QString> begin();

    AudioCapture& capture_;
    AudioFiles& files_;
    AudioDevices& devices_;
    Microphones& microphones_;
    Clock& clock_;
    std::unique_ptr<MicrophoneInput> engine_;
    SystemAudioTap tap_;
    // The current recording's files, converters and start times, which the capture threads share
    // and hold weakly; each recording has its own.
    std::shared_ptr<Tracks> tracks_;
    std::optional<QString> folder_;
    std::optional<QDateTime> startedAt_;
    std::optional<QString> micName_;
};

}  // namespace quillmore
