// Spacing and quotation marks: runs of spaces, French spaces, a space one character out of
// place between two unknown words, a quotation mark glued to words on both sides, and a
// quotation mark left without its partner.
#pragma once

#include <string_view>
#include <vector>

#include "linting/linter.h"
#include "linting/table_rule.h"
#include "text/expr/expr_ptr.h"

namespace lexoran_core::linting {

class Spaces final : public Linter {
public:
    std::vector<Lint> lint(const Document& document) override;
    bool reads_one_paragraph() const override { return true; }
    std::string_view description() const override { return "Words should be separated by at most one space."; }
    OwnSentences own_sentences() const override;
};

class NoFrenchSpaces final : public Linter {
public:
    std::vector<Lint> lint(const Document& document) override;
    bool reads_one_paragraph() const override { return true; }
    std::string_view description() const override { return "Stops users from accidentally inserting French spaces."; }
    OwnSentences own_sentences() const override;
};

class QuoteSpacing final : public Linter {
public:
    QuoteSpacing();
    std::vector<Lint> lint(const Document& document) override;
    bool reads_one_paragraph() const override { return true; }
    std::string_view description() const override {
        return "Checks that quotation marks are preceded or succeeded by whitespace.";
    }
    OwnSentences own_sentences() const override;

private:
    expr::BoxedExpr expr_;
};

class UnclosedQuotes final : public Linter {
public:
    std::vector<Lint> lint(const Document& document) override;
    std::string_view description() const override {
        return "Quotation marks should always be closed. Unpaired quotation marks are a hallmark of sloppy work.";
    }
    OwnSentences own_sentences() const override;
};

namespace spacing {
// Reads the dictionary of its rule arguments.
extern const kit::RuleRow kTransposedSpace;
}  // namespace spacing

}  // namespace lexoran_core::linting
