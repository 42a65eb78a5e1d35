// Regular plural and singular forms of nouns: guesses by English suffix rules, and the guesses
// the dictionary knows as the right kind of noun.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/dictionary.h"

namespace lexoran_core {

// city: cities, citys, cityes; knife: knives, knifes, knifees. Letters are tested ignoring ASCII
// case; the added suffixes are lower case. Candidates need not be words.
std::vector<std::u32string> get_plural_candidates(std::u32string_view word);
// cities: city, citi, citie; wolves: wolfe, wolf, wolv, wolve.
std::vector<std::u32string> get_singular_candidates(std::u32string_view word);

// The candidates the dictionary holds as plural nouns, in candidate order.
std::vector<std::u32string> get_plurals(const spell::Dictionary& dictionary, std::u32string_view word);
// The candidates the dictionary holds as nouns that are not plural only, in candidate order.
std::vector<std::u32string> get_singulars(const spell::Dictionary& dictionary, std::u32string_view word);

}  // namespace lexoran_core
