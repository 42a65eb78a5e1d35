// A stream whose queue ran dry starts again at the moment its next samples arrive, so a pause in
// one program never shifts its later sound; a stream whose device clock runs faster than ours
// loses its oldest samples once they lag the clock by more than the slack allows.
#include "platform/linux/SoundMixer.h"

#include <algorithm>

namespace quillmore {

SoundMixer::SoundMixer(AudioFormat format, int blockFrames, int slackFrames)
    : format_(format), blockFrames_(blockFrames), slackFrames_(slackFrames) {}

void SoundMixer::add(std::uint32_t stream, const float* samples, std::size_t frames, std::int64_t now) {
    Queue& queue = queues_[stream];
    const std::size_t channels = static_cast<std::size_t>(format_.channels);
    if (queue.samples.empty()) queue.at = std::max(emitted_, now - static_cast<std::int64_t>(frames));
    queue.samples.insert(queue.samples.end(), samples, samples + frames * channels);
    // Nothing queued past a block and the slack from now: the oldest frames go, so the newest
    // stay in step with the clock. Moving the queue's start instead would leave its end where
    // it was, and the next delivery would find more to drop than is queued.
    const std::int64_t queued = static_cast<std::int64_t>(queue.samples.size() / channels);
    const std::int64_t excess = queue.at + queued - (now + blockFrames_ + slackFrames_);
    if (excess > 0)
        queue.samples.erase(queue.samples.begin(), queue.samples.begin() + excess * static_cast<std::int64_t>(channels));
}

void SoundMixer::remove(std::uint32_t stream) { queues_.erase(stream); }

std::optional<AudioBuffer> SoundMixer::take(std::int64_t now) {
    if (now < emitted_ + blockFrames_ + slackFrames_) return std::nullopt;
    const std::size_t channels = static_cast<std::size_t>(format_.channels);
    AudioBuffer block{format_, std::vector<float>(static_cast<std::size_t>(blockFrames_) * channels, 0.0f)};
    const std::int64_t end = emitted_ + blockFrames_;
    for (auto& [stream, queue] : queues_) {
        auto& samples = queue.samples;
        // Samples for time already handed out are too late to play.
        if (queue.at < emitted_) {
            const std::int64_t late = std::min<std::int64_t>(emitted_ - queue.at, std::int64_t(samples.size() / channels));
            samples.erase(samples.begin(), samples.begin() + late * static_cast<std::int64_t>(channels));
            queue.at = emitted_;
        }
        if (samples.empty() || queue.at >= end) continue;
        const std::size_t offset = static_cast<std::size_t>(queue.at - emitted_) * channels;
        const std::size_t count = std::min(samples.size(), static_cast<std::size_t>(end - queue.at) * channels);
        std::transform(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(count),
                       block.samples.begin() + static_cast<std::ptrdiff_t>(offset),
                       block.samples.begin() + static_cast<std::ptrdiff_t>(offset), std::plus<float>());
        samples.erase(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(count));
        queue.at += static_cast<std::int64_t>(count / channels);
    }
    emitted_ = end;
    return block;
}

}  // namespace quillmore
