// A noun phrase: modifiers (adjectives, determiners, progressive verbs), each followed by one
// whitespace token, and a noun or pronoun as its head. The walk never backtracks.
#pragma once

#include "text/patterns/pattern.h"

namespace lexoran_core::patterns {

class NominalPhrase final : public Pattern {
public:
    std::optional<std::size_t> matches(Tokens tokens, std::u32string_view source) const override;
    // Within a driver's unit, through the unit's memo of where long walks ended.
    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override;
};

}  // namespace lexoran_core::patterns
