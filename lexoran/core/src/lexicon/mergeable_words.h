// Two words, separated by one whitespace token or a hyphen, that a rule's merge test says may
// be written as one closed compound ("note book" -> "notebook").
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "text/dict_word_metadata.h"
#include "text/dictionary.h"
#include "text/expr/sequence_expr.h"

namespace lexoran_core::expr {

class MergeableWords final : public Expr {
public:
    // Takes the metadata of the closed form, then of the open form; null when the dictionary
    // does not hold that form.
    using MergeTest = std::function<bool(const DictWordMetadata* closed, const DictWordMetadata* open)>;

    // Over the curated dictionary, built now if this is its first use.
    explicit MergeableWords(MergeTest test);
    MergeableWords(std::shared_ptr<const spell::Dictionary> dictionary, MergeTest test);

    // Exactly three tokens: a word, one whitespace token or a hyphen, a word; and the merge test
    // must accept the closed form.
    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override;

    // The two words joined, when the merge test accepts them.
    std::optional<std::u32string> get_merged_word(const Token& first, const Token& second,
                                                  std::u32string_view source) const;

private:
    // Whether the test accepts the closed form of the two words.
    bool accepts(std::u32string_view first, std::u32string_view second) const;

    SequenceExpr pair_;
    std::shared_ptr<const spell::Dictionary> dictionary_;
    MergeTest test_;
};

}  // namespace lexoran_core::expr
