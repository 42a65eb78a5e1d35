// A plain radix-2 transform is plenty here: 512 points, 100 frames a second.
#include "platform/linux/diarizer/VoiceFeatures.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

namespace quillmore::diarizer {
namespace {

// Computes what the clustering compares: samples become overlapping frames with an energy and
// cepstra, energies become runs of speech, and runs become windows with averaged cepstra. The
// three public functions are meant to be chained in that order, since runs and windows hold
// indices into the frames. The window, mel filters, cosine transform and Fourier tables are made
// once and shared read-only by every call.
constexpr int fftSize = 512;
constexpr int melBands = 40;
constexpr double lowHz = 100, highHz = 7600;
constexpr float preEmphasis = 0.97f;

struct Tables {
    std::array<float, frameLength> window{};
    // Triangular mel filters over the fftSize / 2 + 1 power bins: first bin and weights.
    std::array<int, melBands> firstBin{};
    std::array<std::vector<float>, melBands> weights;
    std::array<std::array<float, melBands>, cepstra> dct{};
    std::array<std::complex<double>, fftSize / 2> twiddle{};
    std::array<int, fftSize> reversed{};
};

double toMel(double hz) { return 2595 * std::log10(1 + hz / 700); }
double fromMel(double mel) { return 700 * (std::pow(10, mel / 2595) - 1); }

const Tables& tables() {
    // A function-local static is built on the first call, so later calls only hand out the
    // reference.
    static const Tables made = [] {
        Tables t;
        for (int i = 0; i < frameLength; ++i) t.window[i] = float(0.54 - 0.46 * std::cos(2 * std::numbers::pi * i / (frameLength - 1)));
        std::array<double, melBands + 2> edges{};
        for (int i = 0; i < melBands + 2; ++i) {
            const double mel = toMel(lowHz) + (toMel(highHz) - toMel(lowHz)) * i / (melBands + 1);
            // Edges are kept as fractional bin positions, 31.25 Hz to a bin: 100 Hz lies at 3.2
            // and 7600 Hz at 243.2, inside the bins up to 256.
            edges[i] = fromMel(mel) * fftSize / sampleRate;
        }
        for (int band = 0; band < melBands; ++band) {
            // Only whole bins between the outer edges are stored, so a filter starting at 3.2 has
            // bin 4 as its first; weights[band][j] belongs to bin firstBin[band] + j.
            const int first = int(std::ceil(edges[band]));
            const int last = int(std::floor(edges[band + 2]));
            t.firstBin[band] = first;
            for (int bin = first; bin <= last; ++bin) {
                const double rise = (bin - edges[band]) / (edges[band + 1] - edges[band]);
                const double fall = (edges[band + 2] - bin) / (edges[band + 2] - edges[band + 1]);
                t.weights[band].push_back(float(std::max(0.0, std::min(rise, fall))));
            }
        }
        for (int k = 0; k < cepstra; ++k)
            for (int band = 0; band < melBands; ++band)
                t.dct[k][band] = float(std::sqrt(2.0 / melBands) * std::cos(std::numbers::pi * (k + 1) * (band + 0.5) / melBands));
        for (int i = 0; i < fftSize / 2; ++i) t.twiddle[i] = std::polar(1.0, -2 * std::numbers::pi * i / fftSize);
        for (int i = 0, bits = int(std::log2(fftSize)); i < fftSize; ++i) {
            int r = 0;
            // Mirrors the nine bits of the index, so 1 becomes 256 and 3 becomes 384.
            for (int b = 0; b < bits; ++b) r |= ((i >> b) & 1) << (bits - 1 - b);
            t.reversed[i] = r;
        }
        return t;
    }();
    return made;
}

void transform(std::array<std::complex<double>, fftSize>& data, const Tables& t) {
    // Swapping only when i is the smaller index moves each pair once; without the test the second
    // visit would undo the first.
    for (int i = 0; i < fftSize; ++i)
        if (i < t.reversed[i]) std::swap(data[i], data[t.reversed[i]]);
    for (int size = 2; size <= fftSize; size *= 2) {
        const int step = fftSize / size;
        for (int start = 0; start < fftSize; start += size)
            for (int k = 0; k < size / 2; ++k) {
                // The product is taken before either half is overwritten, and the upper half is
                // written first because it still needs the old lower value.
                const std::complex<double> odd = t.twiddle[k * step] * data[start + k + size / 2];
                data[start + k + size / 2] = data[start + k] - odd;
                data[start + k] += odd;
            }
    }
}

}  // namespace

Frames frames(const std::vector<float>& samples) {
    const Tables& t = tables();
    Frames out;
    // Needed before the unsigned subtraction below, which would wrap for a short input. From there
    // 400 samples give one frame, 560 give two, and a tail too short for a frame is left out.
    if (samples.size() < std::size_t(frameLength)) return out;
    const std::size_t count = (samples.size() - frameLength) / frameHop + 1;
    out.cepstra.resize(count);
    out.energy.resize(count);
    std::array<std::complex<double>, fftSize> spectrum;
    for (std::size_t f = 0; f < count; ++f) {
        const float* x = samples.data() + f * frameHop;
        double power = 0;
        spectrum.fill(0);
        for (int i = 0; i < frameLength; ++i) {
            // A NaN or infinite sample counts as silence; otherwise it would spread through the
            // transform into every band of the frame.
            const float sample = std::isfinite(x[i]) ? x[i] : 0.0f;
            const float previous = i > 0 && std::isfinite(x[i - 1]) ? x[i - 1] : 0.0f;
            power += double(sample) * sample;
            spectrum[i] = (sample - preEmphasis * previous) * t.window[i];
        }
        // The small addend keeps the logarithm finite: pure silence comes out at −120 dB.
        out.energy[f] = float(10 * std::log10(power / frameLength + 1e-12));
        transform(spectrum, t);
        std::array<float, melBands> bands{};
        for (int band = 0; band < melBands; ++band) {
            double sum = 0;
            for (std::size_t j = 0; j < t.weights[band].size(); ++j) sum += t.weights[band][j] * std::norm(spectrum[t.firstBin[band] + j]);
            bands[band] = float(std::log(sum + 1e-10));
        }
        for (int k = 0; k < cepstra; ++k) {
            float c = 0;
            for (int band = 0; band < melBands; ++band) c += t.dct[k][band] * bands[band];
            out.cepstra[f][k] = c;
        }
    }
    return out;
}

std::vector<SpeechRun> speech(const std::vector<float>& energy) {
    std::vector<SpeechRun> runs;
    if (energy.empty()) return runs;
    std::vector<float> sorted = energy;
    std::sort(sorted.begin(), sorted.end());
    // The 10th percentile stands for the floor and the 95th for the peak, so a few extreme frames
    // move neither. With a floor of −60 and a peak of −20 the threshold is the largest of −55, −48
    // and −50, thus −48.
    const float floor = sorted[sorted.size() / 10];
    const float peak = sorted[sorted.size() * 95 / 100];
    // Quieter than −55 dBFS is no speech; a steady noise never rises 12 dB above its own floor.
    const float threshold = std::max({-55.0f, floor + 12.0f, peak - 30.0f});
    constexpr std::size_t bridged = 30, shortest = 20;
    for (std::size_t f = 0; f < energy.size(); ++f) {
        if (energy[f] < threshold) continue;
        // The difference is the number of quiet frames since the run: 29 are bridged, 30 start a
        // new run.
        if (!runs.empty() && f - runs.back().end < bridged) runs.back().end = f + 1;
        else runs.push_back({f, f + 1});
    }
    // Dropping comes after bridging, so two bursts of 15 frames with 10 quiet ones between survive
    // as one run of 40.
    std::erase_if(runs, [](const SpeechRun& run) { return run.end - run.first < shortest; });
    return runs;
}

std::vector<VoiceWindow> windows(const Frames& frames, const std::vector<SpeechRun>& runs) {
    constexpr std::size_t rest = 50;
    std::vector<VoiceWindow> out;
    for (const SpeechRun& run : runs) {
        const std::size_t before = out.size();
        for (std::size_t first = run.first; first < run.end; first += windowFrames) {
            const std::size_t end = std::min(first + windowFrames, run.end);
            // A run of 340 frames gives windows of 150 and 190. The comparison with before keeps a
            // rest from joining another run's window, so a run of 30 frames gets its own.
            if (end - first < rest && out.size() > before) out.back().end = end;
            else out.push_back({first, end, {}});
        }
    }
    // Features wait until all windows are cut, because a rest may still move a window's end.
    for (VoiceWindow& window : out) {
        std::array<double, cepstra> sum{}, squares{};
        for (std::size_t f = window.first; f < window.end; ++f)
            for (int k = 0; k < cepstra; ++k) {
                sum[k] += frames.cepstra[f][k];
                squares[k] += double(frames.cepstra[f][k]) * frames.cepstra[f][k];
            }
        const double n = double(window.end - window.first);
        for (int k = 0; k < cepstra; ++k) {
            const double mean = sum[k] / n;
            window.features[k] = float(mean);
            // Rounding can leave the variance of near-constant values slightly below zero, which
            // would make the root NaN.
            window.features[cepstra + k] = float(std::sqrt(std::max(0.0, squares[k] / n - mean * mean)));
        }
    }
    return out;
}

}  // namespace quillmore::diarizer
