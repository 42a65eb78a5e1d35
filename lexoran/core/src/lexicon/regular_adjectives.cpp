// Regular adjective degrees.
#include "lexicon/regular_adjectives.h"

#include "text/char_ext.h"

namespace lexoran_core {

// Works out adjective degrees from spelling alone, either turning a comparative into its
// superlative and back or building the forms a plain adjective may take; no dictionary is
// consulted, so "car" turns into "cast".
std::optional<std::u32string> other_degree_of(std::u32string_view adjective) {
    // These four come before the ending rules, which would turn "best" into "ber" and give nothing
    // for "worse".
    if (adjective == U"best") return U"better";
    if (adjective == U"better") return U"best";
    if (adjective == U"worse") return U"worst";
    if (adjective == U"worst") return U"worse";
    if (adjective.ends_with(U"r")) return std::u32string(adjective.substr(0, adjective.size() - 1)) + U"st";
    if (adjective.ends_with(U"st")) return std::u32string(adjective.substr(0, adjective.size() - 2)) + U"r";
    return std::nullopt;
}

std::vector<std::u32string> get_degree_candidates(std::u32string_view adjective, std::u32string_view suffix) {
    std::vector<std::u32string> out;
    if (adjective.empty()) return out;
    out.push_back(std::u32string(adjective) + std::u32string(suffix));
    const char32_t last = adjective.back();
    // A final consonant after a vowel is doubled as one more guess, in its own letter case:
    // "clean" gives "cleaner", then "cleanner".
    if (adjective.size() >= 2 && is_vowel(ascii_lower(adjective[adjective.size() - 2])) && !is_vowel(ascii_lower(last))) {
        out.push_back(std::u32string(adjective) + last + std::u32string(suffix));
    }
    if (last == U'e') {
        out.push_back(std::u32string(adjective.substr(0, adjective.size() - 1)) + std::u32string(suffix));
    } else if (last == U'y') {
        out.push_back(std::u32string(adjective.substr(0, adjective.size() - 1)) + U"i" + std::u32string(suffix));
    }
    return out;
}

}  // namespace lexoran_core
