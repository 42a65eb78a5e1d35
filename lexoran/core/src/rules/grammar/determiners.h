// Articles, quantifiers and "of" around a noun phrase: a quantifier before a number ("each 5
// minutes"), "a couple" without "of", "a some time", "the some", and "big of a".
#pragma once

#include "linting/linter.h"
#include "linting/table_rule.h"

namespace lexoran_core::linting {

namespace determiners {
extern const kit::RuleRow kQuantifierNumeralConflict;
extern const kit::RuleRow kQuantifierNeedsOf;
extern const kit::RuleRow kASomeTime;
extern const kit::RuleRow kSomeWithoutArticle;
}  // namespace determiners

// An adjective, "of" and an article after a degree word ("too big of a deal").
class AdjectiveOfA final : public Linter {
public:
    std::vector<Lint> lint(const Document& document) override;
    bool reads_one_paragraph() const override { return true; }
    std::string_view description() const override {
        return "This rule looks for sequences of words of the form `adjective of a`.";
    }
    OwnSentences own_sentences() const override;
};

}  // namespace lexoran_core::linting
