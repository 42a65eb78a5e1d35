// Determiner and quantifier rules: a quantifier before a number and its exceptions, "a couple"
// and "a lot" without "of", "a some time", "the some", and "big of a" after a degree word.
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/determiners.h"

namespace lexoran_core {
namespace {

using linting::AdjectiveOfA;
using linting::LintKind;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::RuleCase;
namespace determiners_rows = linting::determiners;

// The function-local static is built on the first call and lives until the program ends, so the
// returned reference stays valid for the tests that share it. A changed entry affects them all,
// not just the test it was changed for.
const Lexicon& determiners_lexicon() {
    // Some entries are here to make a clean row mean something. "much", "part" and "kind" are
    // listed as adjectives, so AdjectiveOfA has to pass over them for another reason than their
    // word class. "boring" is both adjective and verb, in contrast to "amazing", which is an
    // adjective alone.
    static const Lexicon lexicon = Lexicon::fixture({
        {"each", testing::determiner({.is_quantifier = true})},
        {"many", testing::determiner({.is_quantifier = true})},
        {"most", testing::determiner({.is_quantifier = true})},
        {"least", testing::determiner({.is_quantifier = true})},
        {"both", testing::determiner({.is_quantifier = true})},
        {"every", testing::determiner({.is_quantifier = true})},
        {"all", testing::determiner({.is_quantifier = true})},
        {"no", testing::determiner({.is_quantifier = true})},
        {"either", testing::determiner({.is_quantifier = true})},
        {"another", testing::determiner({.is_quantifier = true})},
        {"some", testing::determiner({.is_quantifier = true})},
        {"cats", testing::noun({.is_plural = true})}, {"dogs", testing::noun({.is_plural = true})},
        {"big", testing::adjective()}, {"and", DictWordMetadata{.conjunction = ConjunctionData{}}},
        {"days", testing::noun({.is_plural = true})}, {"people", testing::noun({.is_plural = true})},
        {"good", testing::adjective()}, {"long", testing::adjective()}, {"important", testing::adjective()},
        {"much", testing::adjective()}, {"part", testing::adjective()}, {"kind", testing::adjective()},
        {"bigger", testing::adjective()}, {"biggest", testing::adjective()}, {"the", testing::determiner()},
        {"his", testing::determiner({.is_possessive = true})}, {"amazing", testing::adjective()},
        {"boring", testing::adjective().or_(testing::verb())},
    });
    return lexicon;
}

// Two outcomes are checked. "each" before a number has a fix, so the quantifier alone is marked
// and replaced. The other flagged quantifiers have none, so the span covers quantifier and number
// and the lint carries no suggestion.
TEST(QuantifierNumeralConflict, QuantifierBeforeANumber) {
    TableRule rule(determiners_rows::kQuantifierNumeralConflict);
    // Quotes the quantifier as it stands in the text: "Both 2" is expected with 'Both', not
    // 'both', in the message.
    const auto before_number = [](std::string_view word) {
        return "The word '" + std::string(word) + "' should not be used before a number.";
    };
    // "both 2 cats" is flagged when the sentence ends there, but accepted once "and" brings in a
    // second item, as in "both 2 cats and 3 dogs". "least" and "most" pass after "at", though
    // "most 3" alone is flagged. A number inside a hyphenated word, as in "Many 5-year plans",
    // does not count.
    const RuleCase cases[] = {
        {"Take it ⟦each⟧ 5 minutes.",
         {lint(testing::replace("every")).message("Use 'every' instead of 'each' before a number.").kind(LintKind::Usage)}},
        {"⟦Each⟧ 5 minutes.",
         {lint(testing::replace("Every")).message("Use 'every' instead of 'each' before a number.").kind(LintKind::Usage)}},
        {"I saw ⟦many 3⟧ people.", {lint().message(before_number("many"))}},
        {"I saw ⟦many three⟧ people.", {lint().message(before_number("many"))}},
        {"I saw ⟦most 3⟧ people.", {lint().message(before_number("most"))}},
        {"I saw ⟦both 2⟧ cats.", {lint().message(before_number("both"))}},
        {"I saw ⟦Both 2⟧", {lint().message(before_number("Both"))}},
        {"I saw at least 3 people and at most 3 cats.", {}},
        {"I saw both 2 cats and 3 dogs.", {}},
        {"I saw both 2 big cats and dogs.", {}},
        {"Every 5 minutes, all 3 cats and no 2 days.", {}},
        {"Many 5-year plans.", {}},
        // A number after "another" or "some" is standard English.
        {"Wait another 10 minutes with some 20 people.", {}},
        // "each one" is a pronoun; "both 32 and 64" joins two numbers.
        {"Take each one, for both 32 and 64 bits, either 0 or 1.", {}},
    };
    // Grammar is the kind for the rows that name none. The two "each" rows override it with Usage.
    testing::expect_lints(rule, determiners_lexicon(), cases, {"", LintKind::Grammar, 127});
}

TEST(Determiners, CoupleOfSomeTimeAndTheSome) {
    TableRule needs_of(determiners_rows::kQuantifierNeedsOf);
    // The inserted text starts with a blank and goes right behind the marked word. "a couple days"
    // becomes "a couple of days", with the blank that was already there now standing before
    // "days".
    const RuleCase of_cases[] = {
        {"I waited a ⟦couple⟧ days.", {lint(testing::insert_after(" of"))}},
        {"There were a ⟦lot⟧ people.", {lint(testing::insert_after(" of"))}},
        {"I waited a couple of days.", {}},
    };
    testing::expect_lints(needs_of, determiners_lexicon(), of_cases,
                          {"Add `of` in this quantity phrase.", LintKind::Miscellaneous, 32});

    TableRule some_time(determiners_rows::kASomeTime);
    // Article and quantifier are replaced together, which lets the capital of a removed "A" move
    // to "Some". The noun behind matters: "time" and the plural "minutes" are flagged, the
    // singular "minute" is not.
    const RuleCase some_time_cases[] = {
        {"It took ⟦a some⟧ time.", {lint(testing::replace("some"))}},
        {"⟦A some⟧ minutes passed.", {lint(testing::replace("Some"))}},
        {"It took a some minute.", {}},
    };
    testing::expect_lints(some_time, determiners_lexicon(), some_time_cases,
                          {"Remove the indefinite article `a` before `some`.", LintKind::Usage, 127});

    TableRule the_some(determiners_rows::kSomeWithoutArticle);
    // Both readings are offered, in this order: drop the article, or take "some" as a slip for
    // "same". The case is carried over word by word, so "The Some" gives "Some" or "The Same".
    const RuleCase the_some_cases[] = {
        {"I read ⟦the some⟧ books.", {lint(testing::replace("some"), testing::replace("the same"))}},
        {"I read ⟦The Some⟧ books.", {lint(testing::replace("Some"), testing::replace("The Same"))}},
    };
    testing::expect_lints(the_some, determiners_lexicon(), the_some_cases,
                          {"Use `some` on its own here, or switch to `the same` if that was the intention.",
                           LintKind::WordChoice, 127});
}

TEST(AdjectiveOfA, OfAfterAnAdjective) {
    AdjectiveOfA rule;
    // The rule needs a degree word before the adjective: "that", "too", "how", "so" and "this"
    // trigger it here, "very" does not. With two blanks before "of" there are two suggestions, one
    // keeping the wide gap and one closing it to a single blank. Comparatives and superlatives are
    // left alone even after "too", and so is "boring", which could be a verb.
    const RuleCase cases[] = {
        {"It's not that ⟦big of a⟧ deal.", {lint(testing::replace("big a"))}},
        {"It is too ⟦long of an⟧ answer.", {lint(testing::replace("long an"))}},
        {"It is how ⟦important of a⟧ question.", {lint(testing::replace("important a"))}},
        {"It is so ⟦big  of a⟧ deal.", {lint(testing::replace("big  a"), testing::replace("big a"))}},
        {"It is this ⟦amazing of a⟧ thing.", {lint(testing::replace("amazing a"))}},
        {"It is very important of a question.", {}},
        {"It is as part of a team, that much of a problem and that kind of a thing.", {}},
        {"It is too bigger of a deal, too biggest of a kind.", {}},
        {"It is too boring of a film.", {}},
        // A determiner or a possessive before the adjective makes it a noun.
        {"It is for the good of a team, for his good of a kind.", {}},
    };
    testing::expect_lints(rule, determiners_lexicon(), cases,
                          {"The word `of` is not needed here.", LintKind::Style, 63});
}

// Repeats key rows with the real dictionary, where a word can have more readings than the fixture
// gives it. A rule that passes on the fixture can still trip over such an extra reading.
TEST(Determiners, OnTheRealLexicon) {
    TableRule quantifier(determiners_rows::kQuantifierNumeralConflict);
    TableRule needs_of(determiners_rows::kQuantifierNeedsOf);
    AdjectiveOfA adjective_of_a;
    const Lexicon& real = Lexicon::real();
    const RuleCase quantifiers[] = {
        {"Take it ⟦each⟧ 5 minutes.",
         {lint(testing::replace("every")).message("Use 'every' instead of 'each' before a number.").kind(LintKind::Usage)}},
        {"Wait another 10 minutes, at least 3 people came, and some 20 people left.", {}},
    };
    testing::expect_lints(quantifier, real, quantifiers, {"", LintKind::Grammar, 127});
    const RuleCase couples[] = {
        {"I waited a ⟦couple⟧ days.", {lint(testing::insert_after(" of"))}},
        {"I waited a couple of days.", {}},
        {"There were a ⟦lot⟧ people.", {lint(testing::insert_after(" of"))}},
        // A plural that is also a verb in -s is the verb of "a lot".
        {"A lot has changed, and a lot needs to be done.", {}},
    };
    testing::expect_lints(needs_of, real, couples, {"Add `of` in this quantity phrase.", LintKind::Miscellaneous, 32});
    const RuleCase adjectives[] = {
        {"It's not that ⟦big of a⟧ deal.", {lint(testing::replace("big a"))}},
        {"He worked for the good of a team, and that kind of a thing helps.", {}},
    };
    testing::expect_lints(adjective_of_a, real, adjectives, {"The word `of` is not needed here.", LintKind::Style, 63});
}

TEST(Determiners, BadInput) {
    // Table rules and the hand-written rule are held through their common base, so one loop drives
    // them all and the vector owns them.
    std::vector<std::unique_ptr<linting::Linter>> rules;
    for (const auto* row : {&determiners_rows::kQuantifierNumeralConflict, &determiners_rows::kQuantifierNeedsOf, &determiners_rows::kASomeTime,
                            &determiners_rows::kSomeWithoutArticle}) {
        rules.push_back(std::make_unique<TableRule>(*row));
    }
    rules.push_back(std::make_unique<AdjectiveOfA>());
    const std::string long_word(5000, 'a');
    // The inputs aim at the edges of matching: no text at all, phrases cut off at the end of the
    // text, a paragraph break in the middle of a phrase, multi-byte characters on either side of a
    // match, and a word of 5000 letters.
    for (const std::string& text : {std::string(), std::string("both 2"), std::string("big of"),
                                    std::string("a couple \n\n days"), std::string("😀 each 5 中文 big of a 中"),
                                    "each 5 " + long_word, "big of a " + long_word}) {
        SCOPED_TRACE(text);
        // Each text is parsed once and the same document goes through the rules one after another.
        Document document = Lexicon::real().parse(text);
        for (auto& rule : rules) {
            for (const auto& found : rule->lint(document)) {
                // Together the two checks keep each span non-empty and inside the source: start is
                // below end, and end may equal the size because it is exclusive. Finding nothing
                // also passes, since this test is about valid spans and not about which lints
                // appear.
                EXPECT_LE(found.span.end, document.source().size());
                EXPECT_LT(found.span.start, found.span.end);
            }
        }
    }
}

}  // namespace
}  // namespace lexoran_core
