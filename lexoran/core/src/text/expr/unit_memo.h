// What the expressions that one driver runs over one unit remember of it, so that no expression
// walks the same stretch again from every cursor: where the last token that is not whitespace
// stands, where a long walk from a position ended (a whitespace run, a noun-phrase walk), and
// how far a long repetition followed from a position reached. Expressions are pure, so what was
// found for a position once holds for the rest of the driver's run. An expression makes a table
// only at its second walk longer than kLongWalk in one unit (one long walk, as a repetition
// over a sentence's words makes, costs nothing more), so matching ordinary text allocates
// nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "text/word_id.h"
#include "text/span.h"
#include "text/token_string_ext.h"

namespace lexoran_core::expr {

class UnitMemo {
public:
    // Walks of more steps than this are remembered; shorter ones cost less to walk again.
    static constexpr std::size_t kLongWalk = 16;
    // The result of a walk that ended without a match.
    static constexpr std::size_t kNoEnd = static_cast<std::size_t>(-1);

    // One step of a walk: where it goes on, or, when it ends there, its result (an end, or kNoEnd).
    struct WalkStep {
        bool ends;
        std::size_t value;
    };

    // What the repetitions of one expression from a position on add up to: the span they cover
    // (meaningless when none matched), how many there were, and whether an empty match ended them.
    struct Repetitions {
        Span covered{0, 0};
        std::size_t count = 0;
        bool ended_empty = false;
    };

    // One repeating expression's table: what its repetitions from each position add up to, when
    // known, and the positions of the walk under way with their matches.
    struct RepetitionTable {
        std::vector<std::optional<Repetitions>> from;
        std::vector<std::pair<std::size_t, Span>> walk;
    };

    UnitMemo(Tokens tokens, std::u32string_view source) : tokens_(tokens), source_(source) {}

    // The memo of the driver running now, when `tokens` and `source` are its unit; none over a
    // sub-list and outside a driver.
    static UnitMemo* of(Tokens tokens, std::u32string_view source);

    // While it lives, the memo is the one `of` finds; the one before it comes back afterwards, so
    // drivers may nest.
    class Active {
    public:
        explicit Active(UnitMemo& memo);
        ~Active();
        Active(const Active&) = delete;
        Active& operator=(const Active&) = delete;

    private:
        UnitMemo* previous_;
    };

    // The identity of the token's text. A token of the active memo's unit (among its first
    // kWordIds) has it worked out once, however many tests of word forms ask for it.
    static spell::WordId word_id_of(const Token& token, std::u32string_view source);
    static constexpr std::size_t kWordIds = 64;

    // The index of the last token that is neither a space nor a newline; none when there is none.
    std::optional<std::size_t> last_not_whitespace();

    // The result of the walk of the expression `owner` from `from`, taking `step(position)` until
    // a step ends it. A long walk, and every later walk of `owner`, goes through its table of
    // results by position, and leaves its result at every position it passed.
    template <class Step>
    std::size_t walk(const void* owner, std::size_t from, Step step);

    // The table of the repeating expression `owner`: none until made.
    RepetitionTable* find_repetitions(const void* owner);
    RepetitionTable& make_repetitions(const void* owner);

    // Notes a walk longer than kLongWalk by `owner`; true when it had one before in this unit,
    // and so should make its table.
    bool walks_long_again(const void* owner);

private:
    // In a table of walk results: not walked yet.
    static constexpr std::size_t kUnknown = static_cast<std::size_t>(-2);

    // The table of walk results of `owner`; made with every position unknown.
    std::vector<std::size_t>* find_walk_results(const void* owner);
    std::vector<std::size_t>& make_walk_results(const void* owner);

    Tokens tokens_;
    std::u32string_view source_;
    // The expressions that walked long once; more of them than there is room for make their
    // tables at once.
    std::array<const void*, 8> walked_long_{};
    std::size_t walked_long_count_ = 0;
    std::optional<std::optional<std::size_t>> last_not_whitespace_;
    // The word identities worked out so far: bit i of the mask says whether the i-th is. The
    // hashes are left unset until then, so that a memo costs nothing more to make.
    std::uint64_t word_ids_known_ = 0;
    std::array<std::uint64_t, kWordIds> word_ids_;
    // Lists, so that a table stays where it is while a nested expression adds its own, and so
    // that a memo without tables has allocated nothing.
    std::list<std::pair<const void*, std::vector<std::size_t>>> walk_results_;
    std::list<std::pair<const void*, RepetitionTable>> repetitions_;
};

template <class Step>
std::size_t UnitMemo::walk(const void* owner, std::size_t from, Step step) {
    std::vector<std::size_t>* results = find_walk_results(owner);
    std::size_t at = from;
    std::size_t result = kNoEnd;
    for (std::size_t walked = 0;; ++walked) {
        if (results && (*results)[at] != kUnknown) {
            result = (*results)[at];
            break;
        }
        if (!results && walked == kLongWalk && walks_long_again(owner)) results = &make_walk_results(owner);
        const WalkStep next = step(at);
        if (next.ends) {
            result = next.value;
            if (results) (*results)[at] = result;
            break;
        }
        at = next.value;
    }
    if (results) {
        for (std::size_t passed = from; passed != at; passed = step(passed).value) (*results)[passed] = result;
    }
    return result;
}

}  // namespace lexoran_core::expr
