// Channels are mixed down (or copied up) to the target's count before the rate changes; a new
// input format starts a new resampler.
#include "subtitles/SubtitleConverter.h"

#include <samplerate.h>

#include <cmath>

namespace quillmore {

struct SubtitleConverter::Resampler {
    SRC_STATE* state = nullptr;
    ~Resampler() {
        if (state) src_delete(state);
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
        int error = 0;
        SRC_STATE* state = src_new(SRC_SINC_FASTEST, target_.channels, &error);
        if (!state) return std::nullopt;
        converter_ = std::make_unique<Resampler>();
        converter_->state = state;
        input_ = buffer.format;
    }
    const std::vector<float> mixed = remix(buffer, target_.channels);
    const double ratio = target_.sampleRate / buffer.format.sampleRate;
    const auto capacity = static_cast<long>(static_cast<std::uint32_t>(ratio * double(buffer.frames()))) + 64;
    AudioBuffer out{target_, std::vector<float>(static_cast<std::size_t>(capacity) * static_cast<std::size_t>(target_.channels))};
    SRC_DATA data{};
    data.data_in = mixed.data();
    data.input_frames = static_cast<long>(buffer.frames());
    data.data_out = out.samples.data();
    data.output_frames = capacity;
    data.src_ratio = ratio;
    data.end_of_input = 0;
    if (src_process(converter_->state, &data) != 0 || data.output_frames_gen == 0) return std::nullopt;
    out.samples.resize(static_cast<std::size_t>(data.output_frames_gen) * static_cast<std::size_t>(target_.channels));
    return out;
}

}  // namespace quillmore
