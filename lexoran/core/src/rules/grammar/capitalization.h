// Capitalization: a sentence that starts in lower case, a lower-case "i", a heading not in title
// case, an ordinal suffix in capitals, "the" before a possessive name, and "Tamsen Orlick".
#pragma once

#include <memory>
#include <string_view>

#include "text/dictionary.h"
#include "linting/linter.h"
#include "linting/table_rule.h"

namespace lexoran_core::linting {

class SentenceCapitalization final : public Linter {
public:
    explicit SentenceCapitalization(std::shared_ptr<const spell::Dictionary> dictionary)
        : dictionary_(std::move(dictionary)) {}
    std::vector<Lint> lint(const Document& document) override;
    std::string_view description() const override {
        return "The opening word of a sentence should almost always be capitalized.";
    }
    OwnSentences own_sentences() const override;

private:
    std::shared_ptr<const spell::Dictionary> dictionary_;
};

class CapitalizePersonalPronouns final : public Linter {
public:
    std::vector<Lint> lint(const Document& document) override;
    std::string_view description() const override {
        return "Forgetting to capitalize personal pronouns, like \"I\" or \"I'm\" is one of the most common errors. "
               "This rule helps with that.";
    }
    OwnSentences own_sentences() const override;
};

// Reads the heading-start tokens of a heading-aware parser; the plain-English lexer makes none.
class UseTitleCase final : public Linter {
public:
    explicit UseTitleCase(std::shared_ptr<const spell::Dictionary> dictionary) : dictionary_(std::move(dictionary)) {}
    std::vector<Lint> lint(const Document& document) override;
    std::string_view description() const override { return "Prompts you to use title case in relevant headings."; }
    OwnSentences own_sentences() const override;

private:
    std::shared_ptr<const spell::Dictionary> dictionary_;
};

class NumberSuffixCapitalization final : public Linter {
public:
    std::vector<Lint> lint(const Document& document) override;
    std::string_view description() const override { return "You should never capitalize number suffixes."; }
    OwnSentences own_sentences() const override;
};

namespace capitalization {
extern const kit::RuleRow kTheProperNounPossessive;
extern const kit::RuleRow kTamsensOrlick;
}  // namespace capitalization

}  // namespace lexoran_core::linting
