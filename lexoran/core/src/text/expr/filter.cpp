// Filter: each narrowing runs over the sub-list the current match covers, with relative cursors,
// and its span is translated back to the outer list.
#include "text/expr/filter.h"

namespace lexoran_core::expr {

std::optional<Span> Filter::run(std::size_t cursor, Tokens tokens, std::u32string_view source) const {
    if (parts_.empty()) return std::nullopt;
    auto current = parts_.front()->run(cursor, tokens, source);
    if (!current) return std::nullopt;
    for (std::size_t p = 1; p < parts_.size(); ++p) {
        if (current->is_empty()) return std::nullopt;
        Tokens inner = current->get_content(tokens);
        std::optional<Span> narrowed;
        for (std::size_t relative = 0; relative < inner.size() && !narrowed; ++relative) {
            ++steps;
            narrowed = parts_[p]->run(relative, inner, source);
        }
        if (!narrowed) return std::nullopt;
        current = Span(narrowed->start + current->start, narrowed->end + current->start);
    }
    return current;
}

KeyTests Filter::key_tests() const {
    KeyTests out;
    for (const auto& part : parts_) add_key_tests(out, part->key_tests());
    return out;
}

std::optional<FirstWords> Filter::key_words() const {
    if (parts_.empty()) return FirstWords{};
    std::optional<FirstWords> out;
    for (const auto& part : parts_) out = both_key_words(std::move(out), part->key_words());
    return out;
}

}  // namespace lexoran_core::expr
