// Character trie numbered level by level, with a banded, transposition-aware edit-distance walk.
#include "lexicon/char_trie.h"

#include <algorithm>
#include <deque>
#include <stdexcept>

namespace lexoran_core::spell {

CharTrie::CharTrie(std::span<const std::u32string_view> keys) {
    for (std::size_t k = 1; k < keys.size(); ++k) {
        if (!(keys[k - 1] < keys[k])) throw std::invalid_argument("trie keys must be sorted and unique");
    }
    // A node stands for the keys [lo, hi) that share their first `depth` characters.
    struct Pending {
        std::uint32_t node, lo, hi, depth;
    };
    std::deque<Pending> queue;
    labels_.push_back(0);
    first_child_.push_back(0);
    child_end_.push_back(0);
    keys_.push_back(NO_KEY);
    queue.push_back({0, 0, std::uint32_t(keys.size()), 0});
    while (!queue.empty()) {
        const Pending p = queue.front();
        queue.pop_front();
        max_depth_ = std::max(max_depth_, p.depth);
        std::uint32_t i = p.lo;
        if (i < p.hi && keys[i].size() == p.depth) keys_[p.node] = i++;  // the shortest sorts first
        first_child_[p.node] = std::uint32_t(labels_.size());
        while (i < p.hi) {
            const char32_t c = keys[i][p.depth];
            std::uint32_t j = i + 1;
            while (j < p.hi && keys[j][p.depth] == c) ++j;
            const std::uint32_t child = std::uint32_t(labels_.size());
            labels_.push_back(c);
            first_child_.push_back(0);
            child_end_.push_back(0);
            keys_.push_back(NO_KEY);
            queue.push_back({child, i, j, p.depth + 1});
            i = j;
        }
        child_end_[p.node] = std::uint32_t(labels_.size());
    }
}

std::optional<CharTrie> CharTrie::from_arrays(Arrays arrays, std::size_t key_count) {
    const std::size_t n = arrays.labels.size();
    if (n == 0 || arrays.first_child.size() != n || arrays.child_end.size() != n || arrays.keys.size() != n) {
        return std::nullopt;
    }
    // Level by level: the children of node k follow those of node k - 1, the first ones node 1,
    // so every node but the root has one parent, numbered before it.
    std::uint32_t next_child = 1;
    for (std::size_t k = 0; k < n; ++k) {
        const std::uint32_t first = arrays.first_child[k], end = arrays.child_end[k];
        if (first != next_child || end < first || end > n || (first < end && first <= k)) return std::nullopt;
        if (arrays.keys[k] != NO_KEY && arrays.keys[k] >= key_count) return std::nullopt;
        next_child = end;
    }
    if (next_child != n) return std::nullopt;
    CharTrie trie;
    // The children of a level's nodes [lo, hi) are the next level.
    for (std::uint32_t lo = 0, hi = 1; arrays.first_child[lo] < arrays.child_end[hi - 1]; ++trie.max_depth_) {
        const std::uint32_t next_lo = arrays.first_child[lo];
        hi = arrays.child_end[hi - 1];
        lo = next_lo;
    }
    trie.labels_ = std::move(arrays.labels);
    trie.first_child_ = std::move(arrays.first_child);
    trie.child_end_ = std::move(arrays.child_end);
    trie.keys_ = std::move(arrays.keys);
    return trie;
}

void CharTrie::fuzzy_walk(std::u32string_view word, std::uint8_t max_distance, std::vector<Match>& out) const {
    // Row i holds the distances between the first i characters of a trie path and the first j
    // characters of the word, for j within max_distance of i only: cells outside that band can
    // never come back under the limit. Cell (i, j) sits at column j - i + d + 1 of row i; the
    // first and last columns stay at the limit, so the recurrence needs no edge tests.
    const int d = max_distance;
    const int m = int(word.size());
    const int stride = 2 * d + 3;
    const std::uint16_t too_far = std::uint16_t(d + 1);
    struct Frame {
        std::uint32_t next, end;  // the children still to visit
    };
    thread_local std::vector<std::uint16_t> row_storage;
    thread_local std::vector<char32_t> path_storage;
    thread_local std::vector<Frame> stack;
    row_storage.assign(std::size_t(max_depth_ + 1) * std::size_t(stride), too_far);
    path_storage.assign(std::size_t(max_depth_ + 1), 0);
    stack.clear();
    std::uint16_t* const rows = row_storage.data();
    char32_t* const path = path_storage.data();
    const char32_t* const query = word.data();

    for (int j = 0; j <= std::min(m, d); ++j) rows[j + d + 1] = std::uint16_t(j);
    auto report = [&](std::uint32_t node, int depth) {
        const int column = m - depth + d + 1;
        if (keys_[node] != NO_KEY && column >= 1 && column < stride - 1) {
            const std::uint16_t distance = rows[std::size_t(depth) * stride + std::size_t(column)];
            if (distance <= d) out.push_back({keys_[node], std::uint8_t(distance)});
        }
    };
    report(0, 0);
    stack.push_back({first_child_[0], child_end_[0]});

    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.end) {
            stack.pop_back();
            continue;
        }
        const std::uint32_t n = frame.next++;
        const int i = int(stack.size());
        const char32_t t = labels_[n];
        path[i] = t;
        std::uint16_t* const row = rows + std::size_t(i) * stride + (d + 1 - i);  // row[j] is cell (i, j)
        const std::uint16_t* const above = row - stride + 1;                     // above[j] is (i - 1, j)
        const std::uint16_t* const two_above = i >= 2 ? above - stride + 1 : above;  // (i - 2, j)
        const char32_t previous = path[i - 1];

        std::uint16_t best = too_far;
        const int first = std::max(1, i - d), last = std::min(m, i + d);
        if (i <= d) {
            row[0] = std::uint16_t(i);
            best = std::uint16_t(i);
        }
        for (int j = first; j <= last; ++j) {
            const char32_t q = query[j - 1];
            int value = above[j - 1] + (t == q ? 0 : 1);
            value = std::min(value, above[j] + 1);
            value = std::min(value, row[j - 1] + 1);
            if (i >= 2 && j >= 2 && t == query[j - 2] && previous == q) value = std::min(value, two_above[j - 2] + 1);
            const std::uint16_t cell = std::uint16_t(std::min(value, int(too_far)));
            row[j] = cell;
            best = std::min(best, cell);
        }
        if (best > d) continue;  // nothing below can come back within the limit
        report(n, i);
        if (first_child_[n] < child_end_[n]) stack.push_back({first_child_[n], child_end_[n]});
    }
}

void CharTrie::common_prefixes(std::u32string_view word, std::vector<std::uint32_t>& out) const {
    if (labels_.empty()) return;
    std::uint32_t node = 0;
    if (keys_[0] != NO_KEY) out.push_back(keys_[0]);
    for (char32_t c : word) {
        const auto begin = labels_.begin() + first_child_[node];
        const auto end = labels_.begin() + child_end_[node];
        const auto child = std::lower_bound(begin, end, c);  // siblings are in code-point order
        if (child == end || *child != c) return;
        node = std::uint32_t(child - labels_.begin());
        if (keys_[node] != NO_KEY) out.push_back(keys_[node]);
    }
}

}  // namespace lexoran_core::spell
