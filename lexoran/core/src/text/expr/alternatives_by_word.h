// Which alternatives of a choice can match at a cursor: those that can start anywhere and those
// whose first words (`Expr::first_words`) hold the folded word there. A choice between many
// phrases then runs, at a word, only the few that start with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "text/expr/expr_ptr.h"

namespace lexoran_core::expr {

class AlternativesByWord {
public:
    // Files the alternative added as number `ordinal` (one more than the last) by its first words.
    void add(const Expr& alternative, std::uint32_t ordinal);

    // Calls `visit(ordinal)` for each alternative that can match at the cursor, in the order they
    // were added, until it returns false; `count` is the number of alternatives.
    template <class Visit>
    void for_each_at(std::size_t cursor, Tokens tokens, std::u32string_view source, std::size_t count,
                     Visit visit) const;

private:
    struct CharsHash {
        using is_transparent = void;
        std::size_t operator()(std::u32string_view chars) const { return std::hash<std::u32string_view>{}(chars); }
    };

    // The alternatives filed by word; empty unless enough of them are for a look-up to pay.
    const std::vector<std::uint32_t>* filed_at(std::size_t cursor, Tokens tokens, std::u32string_view source) const;

    std::vector<std::uint32_t> anywhere_;
    std::unordered_map<std::u32string, std::vector<std::uint32_t>, CharsHash, std::equal_to<>> by_word_;
    std::size_t filed_ = 0;
    // The size of the longest filed word, and of those folded without an allocation.
    std::size_t longest_ = 0;
    static constexpr std::size_t kFoldedOnStack = 64;
};

template <class Visit>
void AlternativesByWord::for_each_at(std::size_t cursor, Tokens tokens, std::u32string_view source,
                                     std::size_t count, Visit visit) const {
    // Below a few filed alternatives folding and looking up the word costs more than it spares.
    constexpr std::size_t kWorthLookingUp = 4;
    if (filed_ < kWorthLookingUp) {
        for (std::uint32_t ordinal = 0; ordinal < count; ++ordinal) {
            if (!visit(ordinal)) return;
        }
        return;
    }
    static const std::vector<std::uint32_t> kNone;
    const std::vector<std::uint32_t>* filed = filed_at(cursor, tokens, source);
    if (!filed) filed = &kNone;
    // Both lists ascend; walk them as one.
    auto a = anywhere_.begin();
    auto f = filed->begin();
    while (a != anywhere_.end() || f != filed->end()) {
        const bool from_anywhere = f == filed->end() || (a != anywhere_.end() && *a < *f);
        if (!visit(from_anywhere ? *a++ : *f++)) return;
    }
}

}  // namespace lexoran_core::expr
