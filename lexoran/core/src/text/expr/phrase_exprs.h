// Ready-made expressions for recurring material: a space or hyphen, a reflexive pronoun, a
// number from zero to ninety-nine written in words, a unit of time, and a duration ("a couple
// of days", "5 years").
#pragma once

#include "text/expr/expr_ptr.h"

namespace lexoran_core::expr {

// An expression its constructor assembles once from others; running it runs the assembly.
class AssembledExpr : public Expr {
public:
    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override {
        return inner_->run(cursor, tokens, source);
    }
    std::optional<FirstWords> first_words() const override { return inner_->first_words(); }
    std::optional<FirstWords> key_words() const override { return inner_->key_words(); }
    KeyTests key_tests() const override { return inner_->key_tests(); }

protected:
    BoxedExpr inner_;
};

// A whitespace run, else one hyphen token.
class SpaceOrHyphen final : public AssembledExpr {
public:
    SpaceOrHyphen();
};

// A word the dictionary marks as a reflexive pronoun; with `accept_common_forms`, also
// "hisself", "oneselves", "theirself" and "theirselves".
class ReflexivePronoun final : public AssembledExpr {
public:
    explicit ReflexivePronoun(bool accept_common_forms);
};

// "zero" to "ninety-nine": one number word, or a tens word and a unit word joined by a hyphen
// or whitespace; the compound always wins over its first word.
class SpelledNumberExpr final : public AssembledExpr {
public:
    SpelledNumberExpr();
};

// One word naming a unit of time; with `plural_only`, only the plural names.
class TimeUnitExpr final : public AssembledExpr {
public:
    explicit TimeUnitExpr(bool plural_only);
};

// A quantity, whitespace, and a unit from seconds to years.
class DurationExpr final : public AssembledExpr {
public:
    DurationExpr();
};

}  // namespace lexoran_core::expr
