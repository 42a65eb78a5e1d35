// Preorder character trie with a banded, transposition-aware edit-distance walk.
#include "spell/char_trie.h"

#include <algorithm>
#include <stdexcept>

namespace lexoran_core::spell {

// Flattens sorted, unique keys into one array of nodes in preorder, each with its character, key
// number, depth and the end of its subtree. A node's first child comes right after it and its next
// sibling starts at its `end`, so both walks move by index alone, plus one to go down and `end` to
// go across. The fuzzy walk scans the array once, jumping over hopeless subtrees, while the prefix
// walk follows a single path. Both report positions in the constructor's key list.
CharTrie::CharTrie(std::span<const std::u32string_view> keys) {
    nodes_.push_back({0, 0, NO_KEY, 0});
    std::vector<std::uint32_t> open = {0};  // the current path, root first
    std::u32string_view previous;
    for (std::uint32_t k = 0; k < keys.size(); ++k) {
        const std::u32string_view key = keys[k];
        // Sorted order keeps keys with a common prefix together, so a closed path never has to be
        // reopened; a repeated key would overwrite the first one's number.
        if (k > 0 && !(previous < key)) throw std::invalid_argument("trie keys must be sorted and unique");
        std::size_t shared = 0;
        while (shared < previous.size() && shared < key.size() && previous[shared] == key[shared]) ++shared;
        // After "car", the key "cat" shares 2 characters: the root, c and a stay open, and the
        // node for r gets its end.
        while (open.size() > shared + 1) {
            nodes_[open.back()].end = std::uint32_t(nodes_.size());
            open.pop_back();
        }
        for (std::size_t i = shared; i < key.size(); ++i) {
            open.push_back(std::uint32_t(nodes_.size()));
            nodes_.push_back({key[i], 0, NO_KEY, std::uint32_t(i + 1)});
        }
        nodes_[open.back()].key = k;
        previous = key;
    }
    // The last key's path, root included, is still open and ends with the array.
    for (std::uint32_t index : open) nodes_[index].end = std::uint32_t(nodes_.size());
}

// Appends matches in key order, not by distance, and leaves what `out` already holds.
void CharTrie::fuzzy_walk(std::u32string_view word, std::uint8_t max_distance, std::vector<Match>& out) const {
    // Row i holds the distances between the first i characters of a trie path and the first j
    // characters of the word, for j within max_distance of i only: cells outside that band can
    // never come back under the limit. Cell (i, j) sits at offset j - i + d of row i.
    const int d = max_distance;
    const int m = int(word.size());
    const int width = 2 * d + 1;
    const int too_far = d + 1;
    thread_local std::vector<std::uint16_t> rows;
    thread_local std::vector<char32_t> path;

    auto cell = [&](int i, int offset) -> std::uint16_t& { return rows[std::size_t(i) * width + offset]; };

    // With d = 2 and a word of two or more characters, row 0 reads 3 3 0 1 2.
    rows.assign(std::size_t(width), std::uint16_t(too_far));
    for (int j = 0; j <= std::min(m, d); ++j) cell(0, j + d) = std::uint16_t(j);
    path.assign(1, 0);

    auto report = [&](std::uint32_t node, int depth) {
        const int offset = m - depth + d;
        if (nodes_[node].key != NO_KEY && offset >= 0 && offset < width && cell(depth, offset) <= d) {
            out.push_back({nodes_[node].key, std::uint8_t(cell(depth, offset))});
        }
    };
    report(0, 0);

    std::uint32_t n = 1;
    while (n < nodes_.size()) {
        const Node& node = nodes_[n];
        const int i = int(node.depth);
        // Rows are reused by depth: in preorder, rows i - 1 and i - 2 still belong to this node's
        // own ancestors.
        if (rows.size() < std::size_t(i + 1) * width) rows.resize(std::size_t(i + 1) * width);
        if (path.size() < std::size_t(i + 1)) path.resize(std::size_t(i + 1));
        path[i] = node.label;

        int best = too_far;
        for (int offset = 0; offset < width; ++offset) {
            const int j = i - d + offset;
            int value = too_far;
            if (j == 0) {
                value = i;
            } else if (j > 0 && j <= m) {
                const char32_t t = node.label;
                // Each row's band shifts by one column, so the same offset one row up is column j
                // - 1 and the next offset is column j.
                value = cell(i - 1, offset) + (t == word[j - 1] ? 0 : 1);
                if (offset + 1 < width) value = std::min(value, cell(i - 1, offset + 1) + 1);
                if (offset > 0) value = std::min(value, cell(i, offset - 1) + 1);
                // Swapped neighbours cost one edit: "teh" against "the" takes the 0 of cell (1, 1)
                // and gives 1.
                if (i >= 2 && j >= 2 && t == word[j - 2] && path[i - 1] == word[j - 1]) {
                    value = std::min(value, cell(i - 2, offset) + 1);
                }
            }
            value = std::min(value, too_far);
            cell(i, offset) = std::uint16_t(value);
            best = std::min(best, value);
        }
        // A swap reads two rows up, but a substitution from that same cell would already have
        // brought this row within the limit, so skipping loses no match.
        if (best > d) {
            n = node.end;  // nothing below can come back within the limit
            continue;
        }
        report(n, i);
        ++n;
    }
}

// Appends the keys that begin the word, shortest first: with keys "a" and "an", "and" yields both.
void CharTrie::common_prefixes(std::u32string_view word, std::vector<std::uint32_t>& out) const {
    if (nodes_.empty()) return;
    std::uint32_t node = 0;
    if (nodes_[0].key != NO_KEY) out.push_back(nodes_[0].key);
    for (char32_t c : word) {
        std::uint32_t child = node + 1;
        const std::uint32_t end = nodes_[node].end;
        while (child < end && nodes_[child].label != c) child = nodes_[child].end;
        if (child >= end) return;
        node = child;
        if (nodes_[node].key != NO_KEY) out.push_back(nodes_[node].key);
    }
}

}  // namespace lexoran_core::spell
