// The edit distances (a swap of neighbouring characters counting as one edit) between the
// growing prefix of a trie path and every prefix of a word of up to 64 characters, a whole row
// of them in a few word-wide operations (after Myers and Hyyrö), and where the word's
// characters stand, which those operations read.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

namespace lexoran_core::spell {

// The row of a path of i characters: the distance to the word's first j characters is i plus
// the rises less the falls among bits 0 to j - 1 (bit j - 1 compares j characters with j - 1).
struct OsaRow {
    std::uint64_t rises = 0, falls = 0;
    std::uint64_t same_as_diagonal = 0;  // bit j - 1: the distance to j characters is that of the row above to j - 1
    std::uint64_t matches = 0;           // bit j: the path's last character is the word's character j

    // The row of the empty path against a word of `length` characters: 0, 1, 2, ...
    static OsaRow empty(int length) { return {.rises = length >= 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << length) - 1}; }

    // The row after one more character, which the word has at the places `places` holds (bit j:
    // character j). Swapped with the path's last character it matches the word's characters
    // j - 1 and j where bit j - 1 of `places` and bit j of the last row's matches are set: the
    // cell after them is then the one two rows up the diagonal plus one, which equals the
    // diagonal's when that cell was one more than its own diagonal neighbour.
    OsaRow next(std::uint64_t places) const {
        const std::uint64_t swaps = ((~same_as_diagonal & places) << 1) & matches;
        const std::uint64_t diagonal = (((places & rises) + rises) ^ rises) | places | falls | swaps;
        const std::uint64_t across_rises = falls | ~(diagonal | rises);
        const std::uint64_t across_falls = rises & diagonal;
        const std::uint64_t shifted = (across_rises << 1) | 1;  // the first cell is one more than the last row's
        return {.rises = (across_falls << 1) | ~(shifted | diagonal),
                .falls = shifted & diagonal,
                .same_as_diagonal = diagonal,
                .matches = places};
    }
};

// Where each character stands in a word of up to 64 characters, one bit a place, of either of
// two readings of the word of the same length.
class CharPlaces {
public:
    void index(std::u32string_view word, std::u32string_view other) {
        ascii_.fill(0);
        others_.clear();
        for (std::size_t j = 0; j < word.size(); ++j) {
            for (const char32_t c : {word[j], other[j]}) {
                if (c < ascii_.size()) {
                    ascii_[c] |= std::uint64_t(1) << j;
                    continue;
                }
                auto it = std::find_if(others_.begin(), others_.end(), [c](const auto& p) { return p.first == c; });
                if (it == others_.end()) it = others_.insert(others_.end(), {c, 0});
                it->second |= std::uint64_t(1) << j;
            }
        }
    }

    std::uint64_t of(char32_t c) const {
        if (c < ascii_.size()) return ascii_[c];
        for (const auto& [k, bits] : others_) {
            if (k == c) return bits;
        }
        return 0;
    }

private:
    std::array<std::uint64_t, 128> ascii_{};
    std::vector<std::pair<char32_t, std::uint64_t>> others_;  // the few characters past ASCII
};

}  // namespace lexoran_core::spell
