// Character trie numbered level by level, with a banded, transposition-aware edit-distance walk.
#include "lexicon/char_trie.h"
#include "lexicon/osa_rows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <deque>
#include <limits>
#include <stdexcept>

namespace lexoran_core::spell {
namespace {

// A letter's bit, the same for both cases; other characters share six bits. Two characters of
// one bit are told apart by the walk itself: the bits only bound it.
std::uint32_t letter_bit(char32_t c) {
    if (c >= U'a' && c <= U'z') return 1u << (c - U'a');
    if (c >= U'A' && c <= U'Z') return 1u << (c - U'A');
    return 1u << (26 + c % 6);
}

// The bits set, counted without the instruction the build may not target: a small set (a
// band's steps) from a table, a larger one in a few steps.
constexpr std::array<std::uint8_t, 256> kBitsInByte = [] {
    std::array<std::uint8_t, 256> bits{};
    for (std::size_t x = 1; x < bits.size(); ++x) bits[x] = std::uint8_t(bits[x >> 1] + (x & 1));
    return bits;
}();

int count_bits(std::uint64_t x) {
    if (x < kBitsInByte.size()) return kBitsInByte[x];
    x -= (x >> 1) & 0x5555555555555555u;
    x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
    x = (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0fu;
    return int((x * 0x0101010101010101u) >> 56);
}

}  // namespace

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
    measure_keys_below();
}

void CharTrie::measure_keys_below() {
    const std::size_t n = labels_.size();
    std::vector<std::uint8_t> depth(n, 0);
    for (std::size_t k = 0; k < n; ++k) {
        for (std::uint32_t c = first_child_[k]; c < child_end_[k]; ++c) depth[c] = std::uint8_t(std::min(255, depth[k] + 1));
    }
    // Children are numbered after their parent, so a backward pass sees them first.
    shortest_key_.assign(n, 255);
    longest_key_.assign(n, 0);
    letters_below_.assign(n, 0);
    for (std::size_t k = n; k-- > 0;) {
        if (keys_[k] != NO_KEY) {
            shortest_key_[k] = depth[k];
            longest_key_[k] = depth[k];
        }
        for (std::uint32_t c = first_child_[k]; c < child_end_[k]; ++c) {
            shortest_key_[k] = std::min(shortest_key_[k], shortest_key_[c]);
            letters_below_[k] |= letters_below_[c] | letter_bit(labels_[c]);
            longest_key_[k] = std::max(longest_key_[k], longest_key_[c]);
        }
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
    trie.measure_keys_below();
    return trie;
}

void CharTrie::fuzzy_walk(std::u32string_view word, std::uint8_t max_distance, std::vector<Match>& out,
                          std::u32string_view also, std::size_t enough) const {
    // At depth i only the cells (i, j) with j within max_distance of i matter: the others are
    // further than that. A word of up to 64 characters, searched within fewer than 32 edits (as
    // every search is), has its rows as bit vectors, one per depth (OsaRow); a longer one a
    // table of the band alone, where cell (i, j) sits at column j - i + d + 1 of row i and the
    // first and last columns stay past the limit, so that the recurrence needs no edge tests.
    const int d = max_distance;
    const int m = int(word.size());
    const bool by_bits = m <= 64 && 2 * d < 64;
    const int stride = 2 * d + 3;
    const std::uint16_t too_far = std::uint16_t(d + 1);
    struct Frame {
        std::uint32_t next, end;  // the children still to visit
        // The row of a child whose character the word lacks, the same for all of them.
        bool has_row_past_word = false;
        OsaRow row_past_word;
    };
    thread_local std::vector<Frame> stack;
    stack.clear();
    const char32_t* const query = word.data();
    const char32_t* const other = also.size() == word.size() ? also.data() : query;
    auto fits = [&](char32_t t, int j) { return t == query[j] || t == other[j]; };
    // For each letter bit, where the word has it (of its first 64 characters, those whose two
    // readings share one bit), and the bits of its characters from each place on.
    std::uint64_t places_of[32] = {};
    thread_local std::vector<std::uint32_t> letters_from;
    letters_from.assign(word.size() + 1, 0);
    for (int j = m; j-- > 0;) {
        const std::uint32_t bits = letter_bit(query[j]) | letter_bit(other[j]);
        letters_from[std::size_t(j)] = letters_from[std::size_t(j) + 1] | bits;
        if (j < 64 && std::has_single_bit(bits)) places_of[std::countr_zero(bits)] |= std::uint64_t(1) << j;
    }
    // The places of any set of letter bits, a byte of the set at a time.
    thread_local std::array<std::array<std::uint64_t, 256>, 4> places_by_byte;
    for (std::size_t b = 0; b < places_by_byte.size(); ++b) {
        places_by_byte[b][0] = 0;
        for (std::uint32_t x = 1; x < 256; ++x) {
            places_by_byte[b][x] = places_by_byte[b][x & (x - 1)] | places_of[8 * b + std::size_t(std::countr_zero(x))];
        }
    }

    // The bit rows by depth, with the distance at each one's first cell in the band.
    thread_local std::vector<OsaRow> bit_rows;
    thread_local std::vector<int> first_cells;
    thread_local CharPlaces places;
    // The band table and the path's characters, for longer words.
    thread_local std::vector<std::uint16_t> row_storage;
    thread_local std::vector<char32_t> path_storage;
    if (by_bits) {
        bit_rows.assign(std::size_t(max_depth_ + 1), OsaRow::empty(m));
        first_cells.assign(std::size_t(max_depth_ + 1), 0);
        places.index(word, {other, word.size()});
    } else {
        row_storage.assign(std::size_t(max_depth_ + 1) * std::size_t(stride), too_far);
        path_storage.assign(std::size_t(max_depth_ + 1), 0);
        for (int j = 0; j <= std::min(m, d); ++j) row_storage[std::size_t(j + d + 1)] = std::uint16_t(j);
    }

    // Keys are met in key order: once `enough` lie within `limit` edits, only nearer ones count.
    int limit = d;
    std::size_t found[256] = {};
    auto report = [&](std::uint32_t node, int distance) {
        if (keys_[node] == NO_KEY || distance > limit) return;
        out.push_back({keys_[node], std::uint8_t(distance)});
        if (distance == 0) return;
        ++found[distance];
        std::size_t within = 0;
        for (int k = 1; k <= limit; ++k) within += found[k];
        while (limit > 0 && within >= enough) within -= found[limit--];
    };
    report(0, m);
    stack.push_back({.next = first_child_[0], .end = child_end_[0]});

    while (!stack.empty()) {
        Frame& frame = stack.back();
        if (frame.next == frame.end) {
            stack.pop_back();
            continue;
        }
        const std::uint32_t n = frame.next++;
        const int i = int(stack.size());
        const char32_t t = labels_[n];
        const int first = std::max(0, i - d), last = std::min(m, i + d);
        if (first > last) continue;  // the word is shorter than the path by more than the limit

        // The keys below are `shortest` to `longest` characters long: from cell (i, j) the m - j
        // characters left of the word cost at least the gap to the i's left of those, the larger
        // of shortest_gap + j and longest_gap - j when positive.
        const int shortest_gap = shortest_key_[n] - i - m;
        const int longest_gap = longest_key_[n] == 255 ? std::numeric_limits<int>::min() / 2 : m - (longest_key_[n] - i);
        // And each of the word's characters after the next one that no key below has costs an
        // edit (the next one may still be swapped with this node's character); only the first 64
        // characters are counted. From the band's first cell on, the count drops as cells pass.
        std::uint32_t lacking = letters_from[std::size_t(std::min(first + 1, m))] & ~letters_below_[n];
        std::uint64_t unmatched = lacking == 0 ? 0
                                               : places_by_byte[0][lacking & 0xff] | places_by_byte[1][(lacking >> 8) & 0xff] |
                                                     places_by_byte[2][(lacking >> 16) & 0xff] | places_by_byte[3][lacking >> 24];
        // Now bit k: the word's character first + 1 + k is no letter below.
        unmatched = first + 1 < 64 ? unmatched >> (first + 1) : 0;
        int missing = 0;
        // What the keys below cost at least, through cell (i, j) at `cell`.
        auto reach = [&](int j, int cell) { return cell + std::max(std::max(0, missing), std::max(shortest_gap + j, longest_gap - j)); };
        int best_reach = int(too_far);
        int distance = int(too_far);  // to the whole word

        if (by_bits) {
            const OsaRow& above = bit_rows[std::size_t(i) - 1];
            const std::uint64_t at = places.of(t);
            if (at == 0 && !frame.has_row_past_word) {
                frame.row_past_word = above.next(0);
                frame.has_row_past_word = true;
            }
            const OsaRow& row = bit_rows[std::size_t(i)] = at == 0 ? frame.row_past_word : above.next(at);
            // The first cell of the band is the first cell of the row, or a step down the
            // diagonal from the row above's first.
            int cell = first == 0 ? i : first_cells[std::size_t(i) - 1] + 1 - int((row.same_as_diagonal >> (first - 1)) & 1);
            first_cells[std::size_t(i)] = cell;
            // The steps from the band's first cell to each next one, and the word's characters
            // those cells pass.
            const int width = last - first;
            const std::uint64_t band = (std::uint64_t(1) << width) - 1;  // at most 2 * d bits
            std::uint64_t rises = (first < 64 ? row.rises >> first : 0) & band;
            std::uint64_t falls = (first < 64 ? row.falls >> first : 0) & band;
            // No cell is below the first less its falls, no count of the characters lacking
            // below is below the last cell's, and no length gap below the smaller of its ends':
            // most branches are left on those alone.
            const int lowest = cell - count_bits(falls);
            const int least_missing = count_bits(unmatched & ~band);
            const int least_gap = std::max(shortest_gap + first, longest_gap - last);
            if (lowest + std::max(std::max(least_missing, least_gap), 0) > limit) continue;
            if (last == m && keys_[n] != NO_KEY) distance = cell + count_bits(rises) - count_bits(falls);
            // Otherwise a cell that can come back within the limit is looked for, among those
            // whose length gap and count of lacking characters are within what the lowest cell
            // leaves: the cells from `from` to `to`.
            const int slack = limit - lowest;
            int from = std::max(first, longest_gap - slack);
            const int to = std::min(last, slack - shortest_gap);
            missing = least_missing + count_bits(unmatched & band);
            for (std::uint64_t lacked = unmatched, over = std::uint64_t(std::max(0, missing - slack)); over > 0; --over) {
                from = std::max(from, first + 1 + std::countr_zero(lacked));  // past the lacking ones too many
                lacked &= lacked - 1;
            }
            if (from > to) continue;
            const int skipped = from - first;  // at most 2 * d
            const std::uint64_t passed = (std::uint64_t(1) << skipped) - 1;
            cell += count_bits(rises & passed) - count_bits(falls & passed);
            missing -= count_bits(unmatched & passed);
            rises >>= skipped;
            falls >>= skipped;
            unmatched >>= skipped;
            best_reach = reach(from, cell);
            for (int j = from + 1; j <= to && best_reach > limit; ++j) {
                cell += int(rises & 1) - int(falls & 1);
                rises >>= 1;
                falls >>= 1;
                missing -= int(unmatched & 1);
                unmatched >>= 1;
                best_reach = reach(j, cell);
            }
        } else {
            char32_t* const path = path_storage.data();
            path[i] = t;
            std::uint16_t* const row = row_storage.data() + std::size_t(i) * stride + (d + 1 - i);  // row[j] is cell (i, j)
            const std::uint16_t* const above = row - stride + 1;                                 // above[j] is (i - 1, j)
            const std::uint16_t* const two_above = i >= 2 ? above - stride + 1 : above;          // (i - 2, j)
            const char32_t previous = path[i - 1];
            missing = count_bits(unmatched);
            if (i <= d) {
                row[0] = std::uint16_t(i);
                best_reach = reach(0, i);
            }
            for (int j = std::max(1, first); j <= last; ++j) {
                int value = above[j - 1] + (fits(t, j - 1) ? 0 : 1);
                value = std::min(value, above[j] + 1);
                value = std::min(value, row[j - 1] + 1);
                if (i >= 2 && j >= 2 && fits(t, j - 2) && fits(previous, j - 1)) value = std::min(value, two_above[j - 2] + 1);
                const std::uint16_t cell = std::uint16_t(std::min(value, int(too_far)));
                row[j] = cell;
                if (j > first) {
                    missing -= int(unmatched & 1);
                    unmatched >>= 1;
                }
                best_reach = std::min(best_reach, reach(j, cell));
            }
            if (last == m) distance = row[m];
        }
        if (best_reach > limit) continue;  // nothing below can come back within the limit
        report(n, distance);
        if (first_child_[n] < child_end_[n]) stack.push_back({.next = first_child_[n], .end = child_end_[n]});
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
