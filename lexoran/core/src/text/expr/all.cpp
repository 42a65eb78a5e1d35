// All: a later part replaces the result only when strictly longer.
#include "text/expr/all.h"

namespace lexoran_core::expr {

std::optional<Span> All::run(std::size_t cursor, Tokens tokens, std::u32string_view source) const {
    std::optional<Span> result;
    for (const auto& part : parts_) {
        auto found = part->run(cursor, tokens, source);
        if (!found) return std::nullopt;
        // The first part's span is kept even when empty; with lengths 2, 3 and 3 the second part's
        // span is returned.
        if (!result || found->len() > result->len()) result = found;
    }
    return result;
}

std::optional<FirstWords> All::first_words() const {
    // An empty list, unlike nullopt, files this under no word in AlternativesByWord, which suits
    // an expression that cannot match.
    if (parts_.empty()) return FirstWords{};
    std::optional<FirstWords> out;
    for (const auto& part : parts_) out = both_first_words(std::move(out), part->first_words());
    return out;
}

KeyTests All::key_tests() const {
    KeyTests out;
    // Tests from every part can be pooled because a single failing part already rules out the
    // match.
    for (const auto& part : parts_) add_key_tests(out, part->key_tests());
    return out;
}

std::optional<FirstWords> All::key_words() const {
    if (parts_.empty()) return FirstWords{};
    std::optional<FirstWords> out;
    for (const auto& part : parts_) out = both_key_words(std::move(out), part->key_words());
    return out;
}

}  // namespace lexoran_core::expr
