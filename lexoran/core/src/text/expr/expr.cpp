// The match drivers.
#include "text/expr/expr.h"

#include <algorithm>
#include <iterator>

#include "text/char_ext.h"
#include "text/char_string.h"
#include "text/document.h"
#include "text/expr/expr_ptr.h"

namespace lexoran_core::expr {

// Picks up at the cursor after the last one tried and stops at the next match to report. When the
// cursors run out, current_ stays empty, which is what compares equal to the end sentinel.
void Matches::iterator::advance() {
    current_.reset();
    const auto& m = *owner_;
    // Held for this call so that AnchorEnd, run below, can find the memo through UnitMemo::of
    // instead of searching the unit's tail at every cursor.
    UnitMemo::Active remembering(memo_);
    while (next_cursor_ < m.tokens_.size()) {
        ++steps;
        auto found = m.expr_->run(next_cursor_++, m.tokens_, m.source_);
        // The span's start is tested, not the cursor, because a Filter may return a span that
        // begins later. After a match of 2 to 5 (end exclusive), matches starting at 3 or 4 are
        // dropped and one starting at 5 is kept.
        if (!found || found->start < last_end_) continue;
        last_end_ = found->end;
        current_ = found;
        return;
    }
}

void fold_word_into(std::u32string_view chars, std::u32string& out) {
    out.clear();
    for (char32_t c : chars) out.push_back(ascii_lower(normalized_char(c)));
}

std::u32string fold_word(std::u32string_view chars) {
    std::u32string out;
    fold_word_into(chars, out);
    return out;
}

FirstWords settled(FirstWords words) {
    std::sort(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end()), words.end());
    return words;
}

std::optional<FirstWords> either_first_words(std::optional<FirstWords> a, const std::optional<FirstWords>& b) {
    if (!a || !b) return std::nullopt;
    a->insert(a->end(), b->begin(), b->end());
    return settled(std::move(*a));
}

std::optional<FirstWords> both_first_words(std::optional<FirstWords> a, const std::optional<FirstWords>& b) {
    if (!a) return b;
    if (!b) return a;
    FirstWords common;
    // Needs both lists sorted, as settled leaves them. An empty result is not the same as none: it
    // says that no word can start a match.
    std::set_intersection(a->begin(), a->end(), b->begin(), b->end(), std::back_inserter(common));
    return common;
}

std::optional<FirstWords> both_key_words(std::optional<FirstWords> a, std::optional<FirstWords> b) {
    if (!a) return b;
    if (!b || a->size() <= b->size()) return a;
    return b;
}

std::optional<FirstWords> key_words_of_any(const std::vector<BoxedExpr>& parts) {
    // Starts from the empty set, since starting from none would make either_first_words return
    // none for every list.
    std::optional<FirstWords> out = FirstWords{};
    for (const auto& part : parts) {
        out = either_first_words(std::move(out), part->key_words());
        if (!out) break;
    }
    return out;
}

std::optional<FirstWords> first_words_of_any(const std::vector<BoxedExpr>& parts) {
    std::optional<FirstWords> out = FirstWords{};
    for (const auto& part : parts) {
        out = either_first_words(std::move(out), part->first_words());
        if (!out) break;
    }
    return out;
}

namespace {
// Enough to pass over most units a rule cannot match in; each clause costs a walk of the unit.
constexpr std::size_t kMostKeyClauses = 3;
}  // namespace

void add_key_tests(KeyTests& out, const KeyTests& part) {
    for (const KeyClause& clause : part) {
        // Dropping further clauses cannot lose a match: each clause is only a necessary condition,
        // so fewer of them just let more units through.
        if (out.size() == kMostKeyClauses) return;
        out.push_back(clause);
    }
}

bool key_tests_hold(const KeyTests& tests, Tokens tokens, std::u32string_view source) {
    for (const KeyClause& clause : tests) {
        bool holds = false;
        for (std::size_t i = 0; i < tokens.size() && !holds; ++i) {
            for (const Expr* test : clause) {
                if (test->run(i, tokens, source)) {
                    holds = true;
                    break;
                }
            }
        }
        if (!holds) return false;
    }
    return true;
}

Matches iter_matches_in_doc(const Expr& expr, const Document& document) {
    return Matches(expr, document.tokens(), document.source());
}

}  // namespace lexoran_core::expr
