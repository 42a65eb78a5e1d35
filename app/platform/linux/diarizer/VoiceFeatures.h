// From 16 kHz samples to the voice windows the diarizer clusters: mel-cepstral frames, the frames
// that carry speech by their energy, and windows of about 1.5 s of speech, each described by
// the mean and spread of its cepstra.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace quillmore::diarizer {

inline constexpr int sampleRate = 16000;
inline constexpr int frameHop = 160;     // 10 ms
inline constexpr int frameLength = 400;  // 25 ms
inline constexpr int cepstra = 20;       // c1 … c20; c0 is loudness, not voice
inline constexpr int featureSize = 2 * cepstra;
inline constexpr int windowFrames = 150;  // 1.5 s

using Cepstra = std::array<float, cepstra>;
using Features = std::array<float, featureSize>;

struct Frames {
    std::vector<Cepstra> cepstra;
    std::vector<float> energy;  // dB relative to full scale
};

struct SpeechRun {
    std::size_t first = 0;  // frame index
    std::size_t end = 0;    // one past the last frame
};

struct VoiceWindow {
    std::size_t first = 0;
    std::size_t end = 0;
    Features features{};  // cepstral means, then standard deviations
};

// One frame every 10 ms that fits whole in the samples.
Frames frames(const std::vector<float>& samples);
// Stretches of speech: frames louder than the track's own floor and peak allow, pauses under
// 0.3 s bridged, bursts under 0.2 s dropped.
std::vector<SpeechRun> speech(const std::vector<float>& energy);
// Each run cut into windows of 1.5 s; a rest under 0.5 s joins the window before it.
std::vector<VoiceWindow> windows(const Frames& frames, const std::vector<SpeechRun>& runs);

inline double frameSeconds(std::size_t frame) { return double(frame) * frameHop / sampleRate; }

}  // namespace quillmore::diarizer
