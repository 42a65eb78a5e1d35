// The one measure between two voice embeddings, shared by live speaker labels and meetings.
#pragma once

#include <vector>

namespace quillmore {

struct SpeakerTracker {
    // The cosine distance over the shorter length: 0 for the same direction, up to 2 for
    // opposite ones, 1 when either is empty.
    static float distance(const std::vector<float>& a, const std::vector<float>& b);
};

}  // namespace quillmore
