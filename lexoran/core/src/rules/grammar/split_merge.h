// Words run together ("thecat") or split apart ("to gether", "isn t"), "open the light",
// "My sister and me went", and "double click".
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "text/dictionary.h"
#include "linting/linter.h"
#include "linting/table_rule.h"

namespace lexoran_core::linting {

class MergeWords final : public Linter {
public:
    explicit MergeWords(std::shared_ptr<const spell::Dictionary> dictionary) : dictionary_(std::move(dictionary)) {}
    std::vector<Lint> lint(const Document& document) override;
    bool reads_one_paragraph() const override { return true; }
    std::string_view description() const override {
        return "Accidentally inserting a space inside a word is common. This rule looks for valid words that are "
               "split by whitespace.";
    }
    OwnSentences own_sentences() const override;

private:
    std::shared_ptr<const spell::Dictionary> dictionary_;
};

namespace split_merge {

// Splits words against the dictionary the rule is given (the curated word trie).
extern const kit::RuleRow kSplitWords;
extern const kit::RuleRow kOpenTheLight;
extern const kit::RuleRow kCompoundSubjectI;
extern const kit::RuleRow kDoubleClick;

}  // namespace split_merge

}  // namespace lexoran_core::linting
