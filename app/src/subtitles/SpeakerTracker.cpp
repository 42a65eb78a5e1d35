// Sums in single precision, as embeddings are; a zero vector counts as the floor 1e-9.
#include "subtitles/SpeakerTracker.h"

#include <algorithm>
#include <cmath>

namespace quillmore {

float SpeakerTracker::distance(const std::vector<float>& a, const std::vector<float>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    if (n == 0) return 1.0f;
    float dot = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        dot += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    return 1.0f - dot / std::max(std::sqrt(aa * bb), 1e-9f);
}

}  // namespace quillmore
