// The phrase, number and time expressions, each built once when constructed.
#include "text/expr/phrase_exprs.h"

#include "text/expr/sequence_expr.h"
#include "text/patterns/fixed_word_sets.h"
#include "text/patterns/small_patterns.h"
#include "text/patterns/word.h"
#include "text/patterns/word_set.h"

namespace lexoran_core::expr {

namespace {

using patterns::Word;
using patterns::WordSet;

SequenceExpr hyphen_step() { return SequenceExpr().then_hyphen(); }

}  // namespace

SpaceOrHyphen::SpaceOrHyphen() { inner_ = boxed(FirstMatchOf(exprs(patterns::WhitespacePattern(), hyphen_step()))); }

ReflexivePronoun::ReflexivePronoun(bool accept_common_forms) {
    FirstMatchOf alternatives;
    // Tokens whose kind carries no metadata give null here and do not match.
    alternatives.add(boxed([](const Token& token, std::u32string_view) {
        const auto* metadata = token.kind.metadata();
        return metadata && metadata->is_reflexive_pronoun();
    }));
    // These forms are matched by spelling, so they are accepted whatever the metadata says about
    // them.
    if (accept_common_forms) alternatives.add(boxed(WordSet{"hisself", "oneselves", "theirself", "theirselves"}));
    inner_ = boxed(std::move(alternatives));
}

// For "twenty-one", the plain set matches just "twenty" while the compound covers the tens word,
// the hyphen and the unit, so the longest match takes the whole number. "Twenty-zero" yields only
// "twenty", because zero is not among the units.
SpelledNumberExpr::SpelledNumberExpr() {
    WordSet numbers{"one",     "two",     "three",   "four",     "five",    "six",      "seven",
                    "eight",   "nine",    "ten",     "eleven",   "twelve",  "thirteen", "fourteen",
                    "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty", "thirty",
                    "forty",   "fifty",   "sixty",   "seventy",  "eighty",  "ninety",   "zero"};
    WordSet tens{"twenty", "thirty", "forty", "fifty", "sixty", "seventy", "eighty", "ninety"};
    WordSet units{"one", "two", "three", "four", "five", "six", "seven", "eight", "nine"};
    auto compound = SequenceExpr()
                        .then(std::move(tens))
                        .then_any_of(hyphen_step(), patterns::WhitespacePattern())
                        .then(std::move(units));
    inner_ = boxed(LongestMatchOf(exprs(std::move(numbers), std::move(compound))));
}

TimeUnitExpr::TimeUnitExpr(bool plural_only) {
    WordSet plural{"microseconds", "milliseconds", "seconds", "minutes", "hours",
                   "days",         "weeks",        "months",  "years",   "decades"};
    WordSet other_plural{"moments", "nights", "weekends"};
    // Returns before the singular, abbreviated and possessive sets are built, so with plural_only
    // set "minute", "ms" and "minute's" do not match.
    if (plural_only) {
        inner_ = boxed(LongestMatchOf(exprs(std::move(plural), std::move(other_plural))));
        return;
    }
    WordSet singular{"microsecond", "millisecond", "second", "minute", "hour",
                     "day",         "week",        "month",  "year",   "decade"};
    WordSet other_singular{"moment", "night", "weekend"};
    WordSet abbreviation{"ms"};
    WordSet possessive{"microsecond's", "millisecond's", "second's", "minute's", "hour's",
                       "day's",         "week's",        "month's",  "year's",   "decade's"};
    WordSet other_possessive{"moment's", "night's", "weekend's"};
    inner_ = boxed(LongestMatchOf(exprs(std::move(singular), std::move(plural), std::move(other_singular),
                                        std::move(other_plural), std::move(abbreviation), std::move(possessive),
                                        std::move(other_possessive))));
}

// Matches a quantity, whitespace and a unit, as in "three weeks" or "a few days". The number of
// the unit is not checked against the quantity, so "two day" matches as well.
DurationExpr::DurationExpr() {
    auto word = [](std::string_view w) { return Word(w, patterns::WordCase::CaseInsensitive); };
    // The space before "of" sits inside the optional group. In "a couple days" the group fails as
    // a whole and matches empty, which leaves that space for the whitespace step ahead of the
    // unit.
    auto a_couple = SequenceExpr()
                        .then(word("a"))
                        .then_whitespace()
                        .then(word("couple"))
                        .then_optional(SequenceExpr().then_whitespace().then(word("of")));
    auto few = SequenceExpr().then_optional(SequenceExpr().then(word("a")).then_whitespace()).then(word("few"));
    // The longest match matters because several quantities begin with "a". In "a couple of days"
    // the article alone would be followed by "couple", which is not a unit, and the whole
    // expression would fail; the longer "a couple of" leaves "days" to be read as the unit.
    auto quantity = LongestMatchOf(exprs(SpelledNumberExpr(), SequenceExpr().then_number(),
                                         patterns::IndefiniteArticle(), std::move(a_couple), std::move(few),
                                         SequenceExpr().then_quantifier()));
    // A narrower list than that of TimeUnitExpr: decades, units below a second, "ms", possessives
    // and loose words such as "moments" are left out, so "two decades" is not matched here.
    WordSet units{"second", "seconds", "minute", "minutes", "hour", "hours", "day",
                  "days",   "week",    "weeks",  "month",   "months", "year", "years"};
    inner_ = boxed(SequenceExpr().then(std::move(quantity)).then_whitespace().then(std::move(units)));
}

}  // namespace lexoran_core::expr
