// Plain lower-case words of an ordinary paragraph, and the allocations-per-call counter, for the
// benchmarks of helpers that run on every word; made-up words in lists, for those of the checks
// of words no dictionary holds.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

inline const std::vector<std::u32string>& plain_words() {
    static const std::vector<std::u32string> words = {
        U"the", U"library", U"opened", U"its", U"doors", U"on", U"monday", U"and", U"by", U"half",
        U"past", U"ten", U"reading", U"room", U"was", U"already", U"full", U"council", U"budget",
        U"workshops", U"knitting", U"chess", U"letters", U"editor", U"machines", U"librarians"};
    return words;
}

inline void report_allocations(benchmark::State& state, std::int64_t allocations, std::int64_t calls) {
    state.counters["allocs_per_call"] = calls ? double(allocations) / double(calls) : 0.0;
}

// `count` words of two to four syllables no dictionary holds ("brovatine", "quelmor"), the same
// ones for the same seed; capitalised, they read as names.
inline std::vector<std::string> made_up_words(std::size_t count, bool capitalised, std::uint32_t seed) {
    static constexpr std::string_view kOnsets[] = {"b", "br", "d", "dr", "f", "g", "gl", "k", "l", "m", "n",
                                                   "p", "pl", "qu", "r", "s", "st", "t", "tr", "v", "z"};
    static constexpr std::string_view kVowels[] = {"a", "e", "i", "o", "u", "ai", "ou"};
    static constexpr std::string_view kCodas[] = {"", "", "n", "r", "l", "s", "m", "x"};
    auto next = [&seed](std::size_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    std::vector<std::string> words;
    while (words.size() < count) {
        std::string word;
        const std::size_t syllables = 2 + next(3);
        for (std::size_t k = 0; k < syllables; ++k) {
            word += kOnsets[next(std::size(kOnsets))];
            word += kVowels[next(std::size(kVowels))];
            word += kCodas[next(std::size(kCodas))];
        }
        if (capitalised) word[0] = char(word[0] - 'a' + 'A');
        words.push_back(std::move(word));
    }
    return words;
}

// The words in lists of ten: "Brovatine, Quelmor, ... and Stoumer."
inline std::string word_lists(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t k = 0; k < words.size(); ++k) {
        text += words[k];
        text += k + 1 == words.size() || k % 10 == 9 ? ". " : k % 10 == 8 ? " and " : ", ";
    }
    return text;
}
