// Infinitives: a missing "to" after a verb or adjective that takes one ("I need go"), "to" after
// "let" and its object, "how" before a bare verb, and an adverb before a gerund noun.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "linting/table_rule.h"

namespace lexoran_core::linting::infinitives {

extern const kit::RuleRow kMissingTo;
extern const kit::RuleRow kLetToDo;
extern const kit::RuleRow kHowTo;
extern const kit::RuleRow kVerbToAdjective;

// MissingTo's scans of the source characters. The word ending before `position` (after any
// whitespace), ASCII lowered, and its start; none at the start or when no word character is there.
std::optional<std::pair<std::u32string, std::size_t>> previous_word_with_span(std::u32string_view source,
                                                                              std::size_t position);
// One of the up to three words before `position` is an article or a demonstrative.
bool determiner_within_three(std::u32string_view source, std::size_t position);
// The first character at or after `position` that is not whitespace.
std::optional<char32_t> next_non_whitespace_char(std::u32string_view source, std::size_t position);

}  // namespace lexoran_core::linting::infinitives
