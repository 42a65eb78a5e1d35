// Who spoke when: a track of 16 kHz mono samples separated into timed segments, each with the
// number of the voice speaking or none, and one centroid embedding per voice. Meetings and the
// live speaker labels share it; embeddings are compared with SpeakerTracker::distance.
#pragma once

#include <QString>

#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace quillmore {

struct DiarizedSegment {
    float start = 0;  // seconds from the first sample
    float end = 0;
    std::optional<int> speaker;  // none when no single voice matches
    bool operator==(const DiarizedSegment&) const = default;
};

struct Diarization {
    std::vector<DiarizedSegment> segments;  // in time order
    std::map<int, std::vector<float>> centroids;
    bool operator==(const Diarization&) const = default;
};

class Diarizer {
public:
    virtual ~Diarizer() = default;
    // Separates the voices of `samples` (16 kHz, mono); the reason when it cannot. Safe to call
    // from any one thread at a time.
    virtual std::variant<Diarization, QString> diarize(const std::vector<float>& samples) = 0;
};

}  // namespace quillmore
