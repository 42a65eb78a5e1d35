// The tap itself is the audio seam's; this adds the errors' texts and the log line.
#include "subtitles/SystemAudioTap.h"

#include "base/Log.h"

#include <charconv>

namespace quillmore {
namespace {

// from() stores this text as the step and shown() recognises the case by comparing with it, so
// both have to use this one constant: a reworded copy in either place would lose the advice about
// the sound server.
const char* const kConnecting = "Connecting to the sound server";

}  // namespace

QString AudioTapError::description() const { return step + " failed (" + QString::number(status) + ")"; }

QString AudioTapError::shown(const QString& lead) const {
    return step == kConnecting ? QString(kNoSoundServer) : lead + description();
}

AudioTapError AudioTapError::from(const SoundTap::Failure& failure) {
    using Step = SoundTap::Failure::Step;
    // Stands in when the step matches none of the cases, so the error still carries a text.
    const char* step = "Starting capture";
    switch (failure.step) {
        case Step::connect: step = kConnecting; break;
        case Step::createTap: step = "Creating the audio tap"; break;
        case Step::readFormat: step = "Reading the tap format"; break;
        case Step::createDevice: step = "Creating the capture device"; break;
        case Step::readAudio: step = "Reading audio"; break;
        case Step::startCapture: step = "Starting capture"; break;
    }
    return {step, failure.status};
}

QString decimalRate(double rate) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, rate);
    // to_chars writes no terminating zero, so the length comes from the end pointer. The shortest
    // form of a double takes at most 24 characters and fits the buffer.
    QString out = QString::fromLatin1(text, written.ptr - text);
    // The shortest form of a whole number has no point: 48000 gives "48000" and becomes "48000.0",
    // while 44100.5 stays as it is. Exponents, infinities and NaN are left alone.
    if (!out.contains('.') && !out.contains('e') && !out.contains("inf") && !out.contains("nan")) out += ".0";
    return out;
}

SystemAudioTap::SystemAudioTap(AudioCapture& capture) : tap_(capture.soundTap()) {}

SystemAudioTap::~SystemAudioTap() { stop(); }

std::optional<AudioTapError> SystemAudioTap::start(const SubtitleSource& source, AudioBufferSink onBuffer) {
    stop();
    auto started = tap_->start(source.processes, [onBuffer = std::move(onBuffer)](AudioBuffer buffer) {
        // Buffers without frames are dropped here, so the callback can count on at least one
        // frame.
        if (buffer.frames() > 0) onBuffer(std::move(buffer));
    });
    // Returns before format_ is touched: after a failed start, format() still gives the format of
    // the last successful one.
    if (const auto* failure = std::get_if<SoundTap::Failure>(&started)) return AudioTapError::from(*failure);
    format_ = std::get<AudioFormat>(started);
    Log::info("subtitles: tapping " + source.title + " (" + decimalRate(format_->sampleRate) + " Hz, " +
              QString::number(format_->channels) + " ch)");
    return std::nullopt;
}

void SystemAudioTap::stop() { tap_->stop(); }

}  // namespace quillmore
