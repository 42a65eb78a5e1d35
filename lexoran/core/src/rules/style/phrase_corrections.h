// Short fixed constructions written wrongly ("a part from", "for awhile", "after two days
// later", "fed up of", "it is find", "apart form") and sentences of more than 40 words.
#pragma once

#include "linting/linter.h"
#include "linting/table_rule.h"

namespace lexoran_core::linting::phrase_corrections {

extern const kit::RuleRow kAPart;
extern const kit::RuleRow kAWhile;
extern const kit::RuleRow kAfterLater;
// Reads the dialect of its `RuleArgs`.
extern const kit::RuleRow kFedUpWith;
extern const kit::RuleRow kFindFine;
extern const kit::RuleRow kApartFrom;

// A sentence of more than 40 words.
class LongSentences final : public Linter {
public:
    std::vector<Lint> lint(const Document& document) override;
    std::string_view description() const override {
        return "This rule looks for run-on sentences, which can make your work harder to grok.";
    }
    OwnSentences own_sentences() const override;
};

}  // namespace lexoran_core::linting::phrase_corrections
