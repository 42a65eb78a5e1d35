// Windows of one voice that touch make one segment; a pause always ends a segment.
#include "platform/linux/diarizer/MfccDiarizer.h"

#include "platform/linux/diarizer/BackgroundStatistics.h"
#include "platform/linux/diarizer/Clustering.h"

namespace quillmore {

using namespace diarizer;

// Turns samples into voice-labelled segments and one centroid per voice. The samples pass through
// frames, speech and windows, each window is standardised, and clustering gives it a voice number;
// found, items and voice share one index throughout. Without speech all three are empty and so is
// the result.
std::vector<float> MfccDiarizer::standardised(const Features& features) {
    std::vector<float> out(featureSize);
    for (int k = 0; k < featureSize; ++k)
        out[k] = (k < cepstra ? 1.0f : spreadWeight) * (features[k] - backgroundMean[k]) / backgroundSpread[k];
    return out;
}

std::variant<Diarization, QString> MfccDiarizer::diarize(const std::vector<float>& samples) {
    const Frames frames = diarizer::frames(samples);
    const std::vector<VoiceWindow> found = windows(frames, speech(frames.energy));
    std::vector<std::vector<float>> items;
    items.reserve(found.size());
    for (const VoiceWindow& window : found) items.push_back(standardised(window.features));
    const std::vector<int> voice = clusters(items, clusterCut);

    Diarization out;
    std::map<int, double> weight;
    for (std::size_t i = 0; i < found.size(); ++i) {
        const double frames = double(found[i].end - found[i].first);
        std::vector<float>& centroid = out.centroids[voice[i]];
        centroid.resize(featureSize, 0.0f);
        // Windows count by their length, so one of 150 frames weighs three times one of 50; the
        // division by the total weight follows once all are summed.
        for (int k = 0; k < featureSize; ++k) centroid[k] += float(items[i][k] * frames);
        weight[voice[i]] += frames;
        const float start = float(frameSeconds(found[i].first));
        // The last frame reaches a full frame length past its start: frames 0 to 149 end at 1.49 +
        // 0.025 = 1.515 s.
        const float end = float(frameSeconds(found[i].end - 1) + double(frameLength) / sampleRate);
        const bool continues = i > 0 && voice[i - 1] == voice[i] && found[i - 1].end == found[i].first;
        if (continues) out.segments.back().end = end;
        else out.segments.push_back({start, end, voice[i]});
    }
    for (auto& [id, centroid] : out.centroids)
        for (float& x : centroid) x = float(x / weight[id]);
    return out;
}

}  // namespace quillmore
