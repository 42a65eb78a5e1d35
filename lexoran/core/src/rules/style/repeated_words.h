// A word written twice in a row ("the the"), and "throw" with a word for rubbish but without
// "away" or a like particle ("throw the trash").
#pragma once

#include <string>
#include <vector>

#include "linting/linter.h"

namespace lexoran_core::linting::repeated_words {

class RepeatedWords final : public Linter {
public:
    // Words examined even when they belong to several word classes (the curated group: "this").
    explicit RepeatedWords(std::vector<std::string> special_cases);
    std::vector<Lint> lint(const Document& document) override;
    bool reads_one_paragraph() const override { return true; }
    std::string_view description() const override;
    OwnSentences own_sentences() const override;

private:
    std::vector<std::string> special_cases_;  // lower case
};

class ThrowRubbish final : public Linter {
public:
    std::vector<Lint> lint(const Document& document) override;
    bool reads_one_paragraph() const override { return true; }
    std::string_view description() const override;
    OwnSentences own_sentences() const override;
};

}  // namespace lexoran_core::linting::repeated_words
