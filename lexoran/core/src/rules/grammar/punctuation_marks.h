// Punctuation marks: spacing around commas and East Asian commas, the serial comma, dashes typed
// as hyphens, ellipses, undotted "ie" and "eg", a wrong mark for the apostrophe of a contraction,
// and "in demand" / "in depth" used as adjectives.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/lru_cache.h"
#include "linting/linter.h"
#include "linting/table_rule.h"
#include "text/expr/expr_ptr.h"

namespace lexoran_core::linting {

class CommaFixes final : public Linter {
public:
    std::vector<Lint> lint(const Document& document) override;
    std::string_view description() const override {
        return "Fix common comma errors such as no space after, erroneous space before, etc., Asian commas instead "
               "of English commas, etc.";
    }
    OwnSentences own_sentences() const override;
};

class OxfordComma final : public Linter {
public:
    OxfordComma();
    std::vector<Lint> lint(const Document& document) override;
    std::string_view description() const override {
        return "The Oxford comma is one of the more controversial rules in common use today. Enabling this lint "
               "checks that there is a comma before `and`, `or`, or `nor` when listing out more than two ideas.";
    }
    OwnSentences own_sentences() const override;

private:
    // What one region (a sentence, or its part from its first comma on) gives, kept so that a
    // text checked again runs the list patterns only in the regions that changed: whether it
    // writes the serial comma and its lints (spans from the region's start), each worked out when
    // first asked for. It applies where the region's characters and tokens are the same.
    struct Region {
        std::u32string chars;
        std::vector<Token> tokens;
        std::optional<bool> serial;
        std::optional<std::vector<Lint>> lints;
    };
    static constexpr std::size_t kRegionCapacity = 2000;

    bool writes_serial_comma(Tokens region, std::u32string_view source) const;
    std::vector<Lint> missing_commas(Tokens region, std::u32string_view source) const;

    expr::BoxedExpr expr_;
    expr::BoxedExpr serial_;  // a list written with the serial comma
    common::LruCache<std::uint64_t, Region> regions_{kRegionCapacity};
};

class NoOxfordComma final : public Linter {
public:
    NoOxfordComma();
    std::vector<Lint> lint(const Document& document) override;
    bool reads_one_paragraph() const override { return true; }
    std::string_view description() const override {
        return "The Oxford comma is one of the more controversial rules in common use today. Enabling this lint "
               "checks that there is no comma before `and`, `or` or `nor` when listing out more than two ideas.";
    }
    OwnSentences own_sentences() const override;

private:
    expr::BoxedExpr expr_;
};

class EllipsisLength final : public Linter {
public:
    std::vector<Lint> lint(const Document& document) override;
    std::string_view description() const override {
        return "Make sure you have the correct number of dots in your ellipsis.";
    }
    OwnSentences own_sentences() const override;
};

class UseEllipsisCharacter final : public Linter {
public:
    std::vector<Lint> lint(const Document& document) override;
    std::string_view description() const override {
        return "Replaces three-period ellipses with the single Unicode ellipsis character.";
    }
    OwnSentences own_sentences() const override;
};

namespace punctuation_marks {
extern const kit::RuleRow kDashes;
extern const kit::RuleRow kDotInitialisms;
// Matched sentence by sentence: a semicolon does not end a sentence.
extern const kit::RuleRow kWrongApostrophe;
extern const kit::RuleRow kInDemandInDepth;
}  // namespace punctuation_marks

}  // namespace lexoran_core::linting
