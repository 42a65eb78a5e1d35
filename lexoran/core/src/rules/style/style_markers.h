// Comments on style rather than correctness: filler words, hedging, overused words, a missing
// comma after a discourse marker that opens a sentence, and contractions written out.
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "linting/expr_linter.h"
#include "linting/table_rule.h"

namespace lexoran_core::linting::style_markers {

extern const kit::RuleRow kFillerWords;
extern const kit::RuleRow kHedging;
extern const kit::RuleRow kAvoidContractions;

// "very", "interesting", "several", "most" and "many", with up to five synonyms each.
class BoringWords final : public ExprLinter {
public:
    // The synonyms of a word as suggestions in the word's case, most common first.
    using Synonyms = std::function<std::vector<Suggestion>(std::u32string_view word, const TokenKind& kind)>;

    // The shared thesaurus, read on first use.
    BoringWords();
    explicit BoringWords(Synonyms synonyms);

    const expr::Expr& expr() const override { return *expr_; }
    std::optional<Lint> match_to_lint(Tokens matched, std::u32string_view source) const override;
    std::string_view description() const override;
    OwnSentences own_sentences() const override;

private:
    expr::BoxedExpr expr_;
    Synonyms synonyms_;
};

// A sentence that opens with a discourse marker ("However", "On the other hand") and no comma.
class DiscourseMarkers final : public Linter {
public:
    DiscourseMarkers();
    std::vector<Lint> lint(const Document& document) override;
    std::string_view description() const override;
    OwnSentences own_sentences() const override;

private:
    expr::BoxedExpr expr_;
};

}  // namespace lexoran_core::linting::style_markers
