// The practice records the store keeps: a practicable mistake (an item) and its example
// sentences, the key an item is kept under and the comparison forms that key is made of, which
// mistakes can be practised, and the categories the clarity skill groups.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillmore_engine::practice {

// One practicable mistake, a row of the store's items table.
struct Item {
    std::string pattern;  // the item key, pattern_key of the three texts below
    std::string category;
    std::string original;
    std::string replacement;
    std::string message;
    std::int64_t wild_count = 0;  // sightings in the learner's own writing
    std::int64_t last_seen = 0;   // Unix seconds
    std::int64_t box = 0;         // spaced-repetition box
    std::int64_t practiced = 0;   // practice attempts so far
};

// One sentence that practises an item: join(before, answer, after) is the correct sentence.
struct Example {
    std::string before;
    std::string wrong;
    std::string answer;
    std::string after;
    std::string source;  // "own", "generated", "phrase" or "builtin"
};

// White-space runs collapsed to one blank, ends trimmed, lower-cased.
std::string norm_phrase(std::string_view text);
// As norm_phrase, but "capitalization" keeps the letter case.
std::string norm_for(std::string_view category, std::string_view text);
// Each part of an item key keeps this many characters: far more than any real fix has, so only
// pasted walls of text are cut, and a key stays small whatever the request carried.
inline constexpr std::size_t kKeyPartChars = 200;
// "category|original=>replacement" over the normalised texts, each cut to kKeyPartChars.
std::string pattern_key(std::string_view category, std::string_view original, std::string_view replacement);

bool is_practicable(std::string_view category, std::string_view original, std::string_view replacement);

}  // namespace quillmore_engine::practice

namespace quillmore_engine::clarity {

inline constexpr std::array<std::string_view, 7> CLARITY_CATEGORIES = {
    "connector", "tense_drift", "vague_pronoun", "contradiction", "logic", "redundancy", "long_sentence",
};

bool is_clarity(std::string_view category);

// "'connector', 'tense_drift', ...": the categories quoted for an SQL IN list.
std::string sql_list();

}  // namespace quillmore_engine::clarity
