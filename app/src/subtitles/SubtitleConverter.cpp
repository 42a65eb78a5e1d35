// Channels are mixed down (or copied up) to the target's count before the rate changes; a new
// input format starts a new resampler. The resampler (libsoxr, high quality) keeps the sound
// where it was, so a track's first sample is the first one captured; it hands its output out in
// blocks, holding back up to about 30 ms, so a call may give none.
#include "subtitles/SubtitleConverter.h"

#include <soxr.h>

#include <cmath>

namespace quillmore {

struct SubtitleConverter::Resampler {
    soxr_t state = nullptr;
    ~Resampler() {
        if (state) soxr_delete(state);
    }
};

SubtitleConverter::SubtitleConverter(AudioFormat target) : target_(target) {}

SubtitleConverter::~SubtitleConverter() = default;

namespace {

// The frames of `buffer` with `channels` channels: each target channel the mean of the input
// channels it stands for.
std::vector<float> remix(const AudioBuffer& buffer, int channels) {
    const int from = buffer.format.channels;
    if (from == channels) return buffer.samples;
    const std::size_t frames = buffer.frames();
    std::vector<float> out(frames * static_cast<std::size_t>(channels));
    for (std::size_t f = 0; f < frames; ++f) {
        const float* in = buffer.samples.data() + f * static_cast<std::size_t>(from);
        float* to = out.data() + f * static_cast<std::size_t>(channels);
        if (channels == 1) {
            float sum = 0;
            for (int c = 0; c < from; ++c) sum += in[c];
            to[0] = sum / static_cast<float>(from);
        } else {
            for (int c = 0; c < channels; ++c) to[c] = in[c % from];
        }
    }
    return out;
}

}  // namespace

std::optional<AudioBuffer> SubtitleConverter::convert(const AudioBuffer& buffer) {
    if (buffer.format.channels <= 0 || buffer.format.sampleRate <= 0 || target_.channels <= 0) return std::nullopt;
    if (!converter_ || input_ != buffer.format) {
        converter_.reset();
        soxr_error_t error = nullptr;
        soxr_t state = soxr_create(buffer.format.sampleRate, target_.sampleRate, static_cast<unsigned>(target_.channels),
                                   &error, nullptr, nullptr, nullptr);
        if (error || !state) return std::nullopt;
        converter_ = std::make_unique<Resampler>();
        converter_->state = state;
        input_ = buffer.format;
    }
    const std::vector<float> mixed = remix(buffer, target_.channels);
    const double ratio = target_.sampleRate / buffer.format.sampleRate;
    // Room for this buffer's share and for what the resampler held back from earlier ones.
    const auto capacity =
        static_cast<std::size_t>(std::ceil(ratio * double(buffer.frames()) + soxr_delay(converter_->state))) + 64;
    AudioBuffer out{target_, std::vector<float>(capacity * static_cast<std::size_t>(target_.channels))};
    std::size_t used = 0;
    std::size_t made = 0;
    if (soxr_process(converter_->state, mixed.data(), buffer.frames(), &used, out.samples.data(), capacity, &made) ||
        made == 0)
        return std::nullopt;
    out.samples.resize(made * static_cast<std::size_t>(target_.channels));
    return out;
}

}  // namespace quillmore
