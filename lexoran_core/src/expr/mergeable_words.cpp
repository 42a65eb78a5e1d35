// Mergeable words. The open form is always looked up with a space between the words, also when
// the text joins them with a hyphen.
#include "expr/mergeable_words.h"

#include "spell/fst_dictionary.h"

namespace lexoran_core::expr {

// Uses the shared dictionary from FstDictionary::DICT(); the other constructor takes one from the
// caller.
MergeableWords::MergeableWords(MergeTest test) : MergeableWords(spell::FstDictionary::DICT(), std::move(test)) {}

MergeableWords::MergeableWords(std::shared_ptr<const spell::Dictionary> dictionary, MergeTest test)
    : pair_(SequenceExpr().then_any_word().then_whitespace_or_hyphen().then_any_word()),
      dictionary_(std::move(dictionary)),
      test_(std::move(test)) {}

// Joins the two words both ways and lets the rule's test decide from the metadata of each form.
// For "note" and "book" the lookups are "notebook" and "note book", and "notebook" is returned if
// the test passes. The test gets the closed form first and the open form second.
std::optional<std::u32string> MergeableWords::get_merged_word(const Token& first, const Token& second,
                                                              std::u32string_view source) const {
    auto a = first.get_ch(source);
    auto b = second.get_ch(source);
    std::u32string open;
    open.reserve(a.size() + 1 + b.size());
    open.append(a).push_back(U' ');
    open.append(b);
    std::u32string closed;
    closed.reserve(a.size() + b.size());
    closed.append(a).append(b);
    if (!test_(dictionary_->get_word_metadata(closed), dictionary_->get_word_metadata(open))) return std::nullopt;
    return closed;
}

// Returns the span of the pair as written, without the merged spelling; a caller that needs the
// spelling asks get_merged_word for it.
std::optional<Span> MergeableWords::run(std::size_t cursor, Tokens tokens, std::u32string_view source) const {
    auto found = pair_.run(cursor, tokens, source);
    // Three tokens are word, separator, word, which is what makes tokens[cursor + 2] below the
    // second word.
    if (!found || found->len() != 3) return std::nullopt;
    if (!get_merged_word(tokens[cursor], tokens[cursor + 2], source)) return std::nullopt;
    return found;
}

}  // namespace lexoran_core::expr
