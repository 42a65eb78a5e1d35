// Average-linkage clustering of embeddings on their cosine distance, cut where the closest two
// clusters are `cut` or more apart. Nearest-neighbour chains keep an hour of windows to
// quadratic time.
#pragma once

#include <vector>

namespace quillmore::diarizer {

// A cluster number per item, numbered from 0 in the order of each cluster's first item.
std::vector<int> clusters(const std::vector<std::vector<float>>& items, float cut);

}  // namespace quillmore::diarizer
