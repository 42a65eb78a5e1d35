// An ordered set of spellings as a character trie laid out in preorder, with the two walks the
// dictionaries need: the stored keys within a few edits of a word (a swap of neighbouring
// characters counting as one edit), and the stored keys that are prefixes of a word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace lexoran_core::spell {

class CharTrie {
public:
    struct Match {
        std::uint32_t key;  // index into the keys the trie was built from
        std::uint8_t distance;
    };

    CharTrie() = default;
    // `keys` must be sorted by code point and free of repeats.
    explicit CharTrie(std::span<const std::u32string_view> keys);

    // Every key within `max_distance` edits of `word` (insertions, deletions, substitutions and
    // swaps of two neighbouring characters, each costing one), in key order, with its distance.
    // The work is bounded by the trie's size times the width of the distance band, however long
    // the word is; a branch is left as soon as none of its keys' lengths can come within reach.
    // A branch is also left once more of the word's characters still to come are letters that no
    // key below it has than the edits left allow.
    // `also`, when given, is another spelling of the word of the same length that differs from it
    // in one place at most ("Jonh" and "jonh"): a character matches either one's there, so each
    // key comes with the smaller of its distances to the two, in one walk instead of two.
    // `enough`: only the first that many keys in the order of (distance, key) are wanted, keys at
    // distance 0 aside. Once that many are found within k edits, a key met later at k or more
    // ranks after them all, so the walk looks only for nearer keys from there on (and reports
    // some keys that rank later, which the caller's cut drops).
    void fuzzy_walk(std::u32string_view word, std::uint8_t max_distance, std::vector<Match>& out,
                    std::u32string_view also = {}, std::size_t enough = SIZE_MAX) const;

    // Every key that equals the first characters of `word`, exactly, shortest first.
    void common_prefixes(std::u32string_view word, std::vector<std::uint32_t>& out) const;

    std::size_t node_count() const { return labels_.size(); }

    // The trie's nodes as flat arrays, so that a trie can be stored and read back without being
    // built again.
    struct Arrays {
        std::vector<char32_t> labels;
        std::vector<std::uint32_t> first_child, child_end, keys;
    };
    Arrays arrays() const { return {labels_, first_child_, child_end_, keys_}; }
    // The trie the arrays of a trie over `key_count` keys describe, or nullopt when they do not
    // describe one (node 0 the root, each node's children after it and after those of the nodes
    // before it, keys in range), so that no walk reads outside them.
    static std::optional<CharTrie> from_arrays(Arrays arrays, std::size_t key_count);

private:
    static constexpr std::uint32_t NO_KEY = 0xFFFFFFFF;

    // Nodes are numbered level by level, so the children of a node are consecutive and a walk
    // that rejects most of them reads their labels from one stretch of memory. Node 0 is the root.
    std::vector<char32_t> labels_;             // the character leading to each node
    std::vector<std::uint32_t> first_child_;   // children of n: first_child_[n] .. child_end_[n]
    std::vector<std::uint32_t> child_end_;
    std::vector<std::uint32_t> keys_;          // the key ending at each node, or NO_KEY
    // The shortest and longest key at or below each node (at most 255), for leaving branches
    // whose keys are all too short or too long for the word.
    std::vector<std::uint8_t> shortest_key_, longest_key_;
    // The letters of the keys below each node past it, one bit a letter (A to Z with a to z, the
    // other characters shared among six bits), for leaving branches that lack the word's letters.
    std::vector<std::uint32_t> letters_below_;
    std::uint32_t max_depth_ = 0;

    void measure_keys_below();
};

}  // namespace lexoran_core::spell
