// Word-keyed groups of alternatives.
#include "text/expr/word_expr_group.h"

#include "text/expr/sequence_expr.h"
#include "text/patterns/word.h"
#include "text/utf8_text.h"

namespace lexoran_core::expr {

// Files expressions under the decoded characters of a word, and at run time tries only the group
// whose key equals the token at the cursor. Both ways of adding end in add_boxed, which creates a
// group on first use and otherwise extends the existing one.
void WordExprGroup::add_word(std::string_view word) {
    add_boxed(word, boxed(SequenceExpr().then(patterns::Word(word, patterns::WordCase::CaseSensitive))));
}

void WordExprGroup::add_boxed(std::string_view word, BoxedExpr expr) {
    auto chars = decode_utf8_lossy(word);
    auto found = groups_.find(chars);
    if (found == groups_.end()) found = groups_.emplace(std::move(chars), FirstMatchOf()).first;
    found->second.add(std::move(expr));
}

std::optional<FirstWords> WordExprGroup::first_words() const {
    FirstWords out;
    for (const auto& [word, group] : groups_) out.push_back(fold_word(word));
    return settled(std::move(out));
}

std::optional<Span> WordExprGroup::run(std::size_t cursor, Tokens tokens, std::u32string_view source) const {
    if (cursor >= tokens.size() || !tokens[cursor].kind.is_word()) return std::nullopt;
    // The transparent hash and comparison let the map be searched with a view, so no string is
    // built for each token.
    auto found = groups_.find(tokens[cursor].get_ch(source));
    if (found == groups_.end()) return std::nullopt;
    return found->second.run(cursor, tokens, source);
}

}  // namespace lexoran_core::expr
