// The diarizer of this app: speech found by its energy, windows of 1.5 s described by the mean
// and spread of their mel cepstra, standardised against fixed background statistics of many
// voices, then grouped by average-linkage clustering on cosine distance. A voice's centroid is
// the mean of its windows, so centroids of one voice lie close whatever was said.
#pragma once

#include "platform/Diarizer.h"
#include "platform/linux/diarizer/VoiceFeatures.h"

namespace quillmore {

class MfccDiarizer final : public Diarizer {
public:
    // Windows nearer than this on average are one voice.
    static constexpr float clusterCut = 0.8f;
    // How much the spread of the cepstra counts beside their means: it follows what is said
    // more than who says it.
    static constexpr float spreadWeight = 0.3f;

    std::variant<Diarization, QString> diarize(const std::vector<float>& samples) override;

    // A window's features as distances are measured between them.
    static std::vector<float> standardised(const diarizer::Features& features);
};

}  // namespace quillmore
