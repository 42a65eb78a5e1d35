// Captures the sound other programs play, for live subtitles and for a meeting's second track:
// every buffer, in the capture's own format, reaches the callback on the capture's thread.
#pragma once

#include "platform/AudioCapture.h"
#include "subtitles/SubtitleSource.h"

#include <QString>

#include <memory>
#include <optional>

namespace quillmore {

// The step of starting a capture that failed, and the sound server's status code.
struct AudioTapError {
    QString step;
    qint32 status = 0;

    // "<step> failed (<status>)", as the log writes it.
    QString description() const;
    // What the user is shown: what to do when no sound server answered, else `lead` and the
    // description.
    QString shown(const QString& lead = {}) const;
    static AudioTapError from(const SoundTap::Failure& failure);
    bool operator==(const AudioTapError&) const = default;
};

class SystemAudioTap {
public:
    explicit SystemAudioTap(AudioCapture& capture);
    ~SystemAudioTap();

    // Stops any capture of its own first, then captures `source`; none when it runs.
    std::optional<AudioTapError> start(const SubtitleSource& source, AudioBufferSink onBuffer);
    // Harmless when nothing runs.
    void stop();
    // The capture's format since its last successful start; stop() keeps it.
    const std::optional<AudioFormat>& format() const { return format_; }

private:
    std::unique_ptr<SoundTap> tap_;
    std::optional<AudioFormat> format_;
};

// A sample rate as the log writes it: a decimal number with a fraction ("48000.0").
QString decimalRate(double rate);

}  // namespace quillmore
