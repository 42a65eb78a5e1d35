// Grammar around a few troublesome words: "addicting" as an adjective, "cant" and "dint" for
// "can't" and "didn't", "despite it is", "not only it is", "let's us" and "lets go", "a
// criteria", "an mule" and "these kind of things".
#pragma once

#include <memory>

#include "text/dict_word_metadata.h"
#include "linting/linter.h"
#include "linting/table_rule.h"

namespace lexoran_core::linting::lets_and_number {

extern const kit::RuleRow kAddicting;
extern const kit::RuleRow kCant;
extern const kit::RuleRow kDidnt;
extern const kit::RuleRow kDespiteItIs;
extern const kit::RuleRow kNotOnlyInversion;
extern const kit::RuleRow kThisTypeOfThing;

// The sub-rules of LetsConfusion and CriteriaPhenomena, in the order those run them.
extern const kit::RuleRow kLetUsRedundancy;
extern const kit::RuleRow kNoContractionWithVerb;
extern const kit::RuleRow kSingularCriteriaPhenomena;

std::unique_ptr<Linter> lets_confusion();
std::unique_ptr<Linter> criteria_phenomena();

// A wrong indefinite article: "an" before a consonant sound, "a" before a vowel sound.
class AnA final : public Linter {
public:
    explicit AnA(Dialect dialect) : dialect_(dialect) {}
    std::vector<Lint> lint(const Document& document) override;
    bool reads_one_paragraph() const override { return true; }
    std::string_view description() const override {
        return "A rule that looks for incorrect indefinite articles. For example, `this is an mule` would be flagged "
               "as incorrect.";
    }
    OwnSentences own_sentences() const override;

private:
    Dialect dialect_;
};

}  // namespace lexoran_core::linting::lets_and_number
