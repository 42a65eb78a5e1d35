// Dialect-dependent phrases: which form each dialect flags, and the case of the other form.
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/style/dialect_phrases.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::RuleArgs;
using linting::kit::TableRule;
using testing::insert_after;
using testing::Lexicon;
using testing::lint;
using testing::remove;
using testing::replace;
using testing::RuleCase;

// The same table row serves both dialects, and the dialect handed over at construction decides the
// direction. American flags "on" and British flags "in", so a form that is marked under one is
// clean under the other.
TEST(InOnTheCards, EachDialectFlagsTheOtherPreposition) {
    TableRule american(linting::dialect_phrases::kInOnTheCards, RuleArgs{Dialect::American});
    // A form of "to be" has to come before the phrase, with or without a negation, and even "isnt"
    // without its apostrophe counts. After "seems" the rule stays silent. For "ON" the replacement
    // is "IN", and the message quotes both words in capitals too.
    const RuleCase us[] = {
        {"It is ⟦on⟧ the cards.", {lint(replace("in"))}},
        {"It was ⟦ON⟧ the cards.", {lint(replace("IN")).message("Use `IN the cards` instead of `ON the cards` in American English.")}},
        {"It is not ⟦on⟧ the cards.", {lint(replace("in"))}},
        {"It isnt ⟦on⟧ the cards.", {lint(replace("in"))}},
        {"It is in the cards.", {}},
        {"It seems on the cards.", {}},
    };
    testing::expect_lints(american, Lexicon::real(), us,
                          {"Use `in the cards` instead of `on the cards` in American English.", LintKind::Regionalism,
                           63});
    TableRule british(linting::dialect_phrases::kInOnTheCards, RuleArgs{Dialect::British});
    // The contraction "It's" counts as the verb, and the phrase may end the text without a full
    // stop.
    const RuleCase uk[] = {
        {"It's ⟦in⟧ the cards", {lint(replace("on"))}},
        {"It is on the cards.", {}},
    };
    testing::expect_lints(british, Lexicon::real(), uk,
                          {"Use `on the cards` instead of `in the cards` in British English.", LintKind::Regionalism,
                           63});
}

TEST(OutOfTheWindow, OfAddedOrRemovedByDialect) {
    constexpr const char* kRemove =
        "If this is the idiom about abandoning a plan, it's more usual to leave out `of` in American English";
    TableRule american(linting::dialect_phrases::kOutOfTheWindow, RuleArgs{Dialect::American});
    // The marked span includes the blank before "of". Removing both turns "out of the" into "out
    // the" with one blank left; marking the word alone would leave two.
    const RuleCase us[] = {
        {"They threw it out⟦ of⟧ the window.", {lint(remove())}},
        {"They threw it out the window.", {}},
    };
    testing::expect_lints(american, Lexicon::real(), us, {kRemove, LintKind::Regionalism, 127});
    TableRule british(linting::dialect_phrases::kOutOfTheWindow, RuleArgs{Dialect::British});
    // Here the fix adds a word, so "out" is marked and " of" goes in behind it, giving "out of the
    // window".
    const RuleCase uk[] = {
        {"They threw it ⟦out⟧ the window.", {lint(insert_after(" of"))}},
        {"They threw it out of the window.", {}},
    };
    testing::expect_lints(british, Lexicon::real(), uk,
                          {"If this is the idiom about abandoning a plan, consider using `of` in British English",
                           LintKind::Regionalism, 127});
    // Neither form is flagged for this dialect, so both rows are clean and no message or kind has
    // to be passed.
    TableRule indian(linting::dialect_phrases::kOutOfTheWindow, RuleArgs{Dialect::Indian});
    const RuleCase in[] = {{"out the window", {}}, {"out of the window", {}}};
    testing::expect_lints(indian, Lexicon::real(), in);
}

TEST(HaveTakeALook, EachFormItsCounterparts) {
    TableRule american(linting::dialect_phrases::kHaveTakeALook, RuleArgs{Dialect::American});
    // "had" is both the past tense and the participle of "have", while "take" has two forms for
    // these. The lint therefore offers "took" and "taken", and its message names both. A comma
    // inside the phrase, as in "have, a look", breaks the match.
    const RuleCase us[] = {
        {"⟦Have⟧ a look.", {lint(replace("Take"))}},
        {"We ⟦had⟧ a look.",
         {lint(replace("took"), replace("taken"))
              .message("American English prefers `took a look` or `taken a look` over `had a look`.")}},
        {"Take a look.", {}},
        {"have, a look", {}},
    };
    testing::expect_lints(american, Lexicon::real(), us,
                          {"American English prefers `take a look` over `have a look`.", LintKind::Regionalism, 63});
    TableRule british(linting::dialect_phrases::kHaveTakeALook, RuleArgs{Dialect::British});
    // "taking" has a single counterpart, so one suggestion is enough. "have a look", flagged under
    // American, is clean here.
    const RuleCase uk[] = {
        {"We are ⟦taking⟧ a look.", {lint(replace("having"))}},
        {"have a look", {}},
    };
    testing::expect_lints(british, Lexicon::real(), uk,
                          {"British English prefers `having a look` over `taking a look`.", LintKind::Regionalism,
                           63});
}

TEST(ExpandFavourite, SpelledByDialectInTheWordsCase) {
    TableRule american(linting::dialect_phrases::kExpandFavourite, RuleArgs{Dialect::American});
    // Number and case follow the short form: "Faves" gives "Favorites" and "FAVS" gives
    // "FAVORITES", while the message quotes both words in lower case. Mixed case such as "fAv" is
    // skipped, and full words that merely begin with the same letters are left alone.
    const RuleCase us[] = {
        {"my ⟦fav⟧ song", {lint(replace("favorite"))}},
        {"my ⟦Faves⟧", {lint(replace("Favorites")).message("Use `favorites` instead of `faves`.")}},
        {"my ⟦FAVS⟧", {lint(replace("FAVORITES")).message("Use `favorites` instead of `favs`.")}},
        {"my fAv song", {}},
        {"in favour of my favorite", {}},
    };
    testing::expect_lints(american, Lexicon::real(), us, {"Use `favorite` instead of `fav`.", LintKind::Style, 127});
    TableRule british(linting::dialect_phrases::kExpandFavourite, RuleArgs{Dialect::British});
    // The same short forms expand to the spelling with "u" here, in singular and plural.
    const RuleCase uk[] = {
        {"my ⟦fave⟧", {lint(replace("favourite")).message("Use `favourite` instead of `fave`.")}},
        {"my ⟦favs⟧", {lint(replace("favourites")).message("Use `favourites` instead of `favs`.")}},
    };
    testing::expect_lints(british, Lexicon::real(), uk, {"", LintKind::Style, 127});
}

}  // namespace
}  // namespace lexoran_core
