// Average linkage never merges below an earlier merge, so every merge of the full tree that lies
// under the cut can be applied in any order.
#include "platform/linux/diarizer/Clustering.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

namespace quillmore::diarizer {
namespace {

// Numbers the clusters by building the whole merge tree and recording in a union-find only the
// merges whose average distance is under the cut. Items are scaled to unit length, compared
// pairwise in a symmetric matrix, and a chain of nearest neighbours is walked until one active
// cluster is left. A merge keeps one partner's row and retires the other, so distance, size and
// active have to change together.
struct Merges {
    std::vector<int> parent;
    int root(int i) {
        while (parent[i] != i) i = parent[i] = parent[parent[i]];
        return i;
    }
};

}  // namespace

std::vector<int> clusters(const std::vector<std::vector<float>>& items, float cut) {
    const std::size_t n = items.size();
    // Unit vectors, so each cosine distance is one dot product.
    std::vector<std::vector<float>> unit = items;
    for (std::vector<float>& item : unit) {
        double norm = 0;
        for (float x : item) norm += double(x) * x;
        // An all-zero item stays zero instead of dividing by zero; its distance to every other
        // item is then 1.
        const float scale = norm > 0 ? float(1 / std::sqrt(norm)) : 0.0f;
        for (float& x : item) x *= scale;
    }
    std::vector<float> distance(n * n, 0);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const std::size_t length = std::min(unit[i].size(), unit[j].size());
            float dot = 0;
            for (std::size_t k = 0; k < length; ++k) dot += unit[i][k] * unit[j][k];
            distance[i * n + j] = distance[j * n + i] = 1 - dot;
        }
    auto at = [&](std::size_t i, std::size_t j) -> float& { return distance[i * n + j]; };

    std::vector<std::size_t> size(n, 1);
    std::vector<bool> active(n, true);
    Merges merges{std::vector<int>(n)};
    std::iota(merges.parent.begin(), merges.parent.end(), 0);
    std::vector<std::size_t> chain;
    std::size_t left = n;
    while (left > 1) {
        if (chain.empty())
            for (std::size_t i = 0; i < n; ++i)
                if (active[i]) {
                    chain.push_back(i);
                    break;
                }
        const std::size_t top = chain.back();
        const std::size_t previous = chain.size() > 1 ? chain[chain.size() - 2] : n;
        // Starting from the previous cluster and replacing it only on a strictly smaller distance
        // lets ties go to it, so equal distances end in a merge and the chain cannot circle.
        std::size_t nearest = previous;
        float best = previous < n ? at(top, previous) : std::numeric_limits<float>::infinity();
        for (std::size_t j = 0; j < n; ++j)
            if (active[j] && j != top && at(top, j) < best) {
                best = at(top, j);
                nearest = j;
            }
        if (nearest != previous) {
            chain.push_back(nearest);
            continue;
        }
        // top and previous are each other's nearest: merge previous into top.
        chain.resize(chain.size() - 2);
        // A merge at or above the cut still shrinks the matrix so the walk can finish, but its two
        // sides keep separate roots.
        if (best < cut) merges.parent[merges.root(int(previous))] = merges.root(int(top));
        // The average is weighted by the sizes before the merge, so this must precede the size
        // update: sizes 3 and 1 at distances 0.4 and 0.8 give 0.5.
        for (std::size_t k = 0; k < n; ++k)
            if (active[k] && k != top && k != previous)
                at(top, k) = at(k, top) = (size[top] * at(top, k) + size[previous] * at(previous, k)) / float(size[top] + size[previous]);
        size[top] += size[previous];
        active[previous] = false;
        --left;
    }

    std::vector<int> number(n, -1), out(n);
    int next = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int root = merges.root(int(i));
        if (number[root] < 0) number[root] = next++;
        out[i] = number[root];
    }
    return out;
}

}  // namespace quillmore::diarizer
