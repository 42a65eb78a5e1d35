// Wrong words inside idioms: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/idiom_words.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

namespace {

// "running" is no noun and no adjective: only its place inside the noun phrase makes it part of
// "the oldest running joke".
Lexicon oldest_words(bool running_in_phrase) {
    // Entries are filled by position. The std::nullopt for "running" skips the third field so that
    // the flag can land in the fourth, and that flag is the only thing that differs between the
    // two lexicons made here.
    return Lexicon::fixture({
        {"oldest", adjective({.degree = Degree::Superlative})},
        {"running", verb({.verb_form = VerbFormFlags::PROGRESSIVE}), std::nullopt, running_in_phrase},
        {"joke", noun()},
        {"in", DictWordMetadata{.preposition = true}},
        {"the", determiner()},
        {"books", noun({.is_plural = true})},
    });
}

// The lexicon is built on the first call and lives until the program ends, so the reference can be
// handed out freely.
const Lexicon& phrase_marked() {
    static const Lexicon lexicon = oldest_words(true);
    return lexicon;
}

// The counterpart of phrase_marked(), with the same words but "running" outside the noun phrase.
const Lexicon& phrase_unmarked() {
    static const Lexicon lexicon = oldest_words(false);
    return lexicon;
}

// The compiler joins the adjacent literals into one string, so the space before the first closing
// quote is needed to keep "plural" and `books` apart. The "oldest excuse" case in the table below
// spells out the same message and has to change together with this one.
constexpr const char* kOldestPlay =
    "If this is a play on the idiom `oldest trick in the book`, it should use singular `book` instead of plural "
    "`books`.";

}  // namespace

// The rows need no lexicon of their own. The one case that depends on a noun phrase mark is
// therefore kept out of this table and tested separately at the end.
std::span<const RuleTable> idiom_words_tables() {
    // For kLeadRiseTo the suggestions follow the tense. "Led" can be a past tense or a participle
    // and offers "gave" and "given", "lead" also offers "give", and "leading" has the single
    // answer "giving". In kNoHarmNoFoul the row's message is empty, as each flagged text brings
    // its own, depending on whether "nor", "fowl" or both are wrong. The whole idiom is replaced
    // there, and its comma is kept only where the text had one.
    static const std::vector<RuleTable> tables = {
        {kLeadRiseTo,
         {"The correct idiom is `give rise to`.", LintKind::Usage, 127},
         {
             {"This ⟦led⟧ rise to problems.", {lint(replace("gave"), replace("given"))}},
             {"Such faults ⟦lead⟧ rise to problems.", {lint(replace("give"), replace("gave"), replace("given"))}},
             {"It is ⟦leading⟧ rise to problems.", {lint(replace("giving"))}},
             // Only the forms as written in lower case.
             {"Leads rise to problems.", {}},
             {"LEADS RISE TO PROBLEMS.", {}},
             {"It gave rise to problems.", {}},
         }},
        {kLeavingInDroves,
         {"`Drones` is an eggcorn. The correct word is `droves`.", LintKind::Eggcorn, 127},
         {
             {"They are leaving in ⟦DRONES⟧.", {lint(replace("DROVES"))}},
             {"They left in ⟦drones⟧.", {lint(replace("droves"))}},
             {"They are leaving in droves.", {}},
         }},
        {kMixedBag,
         {"Corrects the eggcorn `mixed bad` to `mixed bag`.", LintKind::Eggcorn, 127},
         {
             {"It was a mixed ⟦bad⟧.", {lint(replace("bag"))}},
             {"It was quite a mixed ⟦Bad⟧.", {lint(replace("Bag"))}},
             {"It was really mixed ⟦bad⟧.", {lint(replace("bag"))}},
             {"It was bad mixed bad.", {}},
             {"It was a mixed bag.", {}},
         }},
        {kNoHarmNoFoul,
         {"", LintKind::Nonstandard, 127},
         {
             // The idiom's comma ends a chunk but not the sentence.
             {"⟦No harm, no fowl⟧.",
              {lint(replace("No harm, no foul")).message("`Fowl` means a bird. This idiom uses `foul`, as in baseball.")}},
             {"Well, ⟦nor harm nor foul⟧.",
              {lint(replace("no harm no foul")).message("This idiom uses the word `no` rather than `not`.")}},
             {"⟦Nor harm, no fowl⟧.",
              {lint(replace("No harm, no foul")).message("Use the words `no` and `foul` in this idiom.")}},
             {"No harm, no foul.", {}},
             {"No harm no foul.", {}},
         }},
        {kOfCourse,
         {"Did you mean `of course`?", LintKind::WordChoice, 31},
         {
             {"⟦Of curse⟧, I will.", {lint(replace("Of course"))}},
             {"⟦Off course⟧, yes.", {lint(replace("Of course"))}},
             {"Yes, (⟦off course⟧).", {lint(replace("of course"))}},
             {"I will, ⟦ofcourse⟧.", {lint(replace("of course"))}},
             {"I will, ⟦o course⟧.", {lint(replace("of course"))}},
             {"I will, ⟦of  curse⟧.", {lint(replace("of course"))}},
             {"That is some kind of curse.", {}},
             {"It is a sort of corse.", {}},
             {"The ship went off course.", {}},
             {"The ship is 20 miles off course.", {}},
         }},
        {kOldestInTheBook,
         {"This idiom should use singular `book` instead of plural `books`.", LintKind::Usage, 127},
         {
             {"It is the oldest trick in the ⟦books⟧.", {lint(replace("book"))}},
             {"It is the oldest dirty tricks in the ⟦BOOKS⟧.", {lint(replace("BOOK"))}},
             {"It is the oldest excuse in the ⟦books⟧.",
              {lint(replace("book"))
                   .message("If this is a play on the idiom `oldest trick in the book`, it should use singular "
                            "`book` instead of plural `books`.")}},
             {"It is the oldest trick in the book.", {}},
         }},
        {kOnceOrTwice,
         {"Did you mean “or”?", LintKind::WordChoice, 31},
         {
             {"I went once ⟦a⟧ twice.", {lint(replace("or"))}},
             {"ONCE ⟦A⟧ TWICE.", {lint(replace("OR"))}},
             {"I went once or twice.", {}},
         }},
    };
    // For kOfCourse the neighbours matter: "off course" is flagged at the start of a sentence or
    // after an opening parenthesis, but "went off course" and "20 miles off course" are correct as
    // they stand.
    return tables;
}

namespace {

// Runs the rows above through the shared checker, so that a failure in this test can come from any
// rule in the table.
TEST(IdiomWords, EachRuleFlagsItsCasesAndNothingElse) {
    for (const RuleTable& table : idiom_words_tables()) expect_table(table);
}

// A word that is no noun and no adjective counts before the head only inside the noun phrase.
TEST(IdiomWords, OldestInTheBookReadsTheNounPhraseMark) {
    // One rule object serves both lexicons, so a difference in the outcome can only come from the
    // mark on "running".
    linting::kit::TableRule rule(kOldestInTheBook);
    // The head here is "joke" and not "trick", so the expected message is the one about a play on
    // the idiom.
    const RuleCase marked[] = {{"It is the oldest running joke in the ⟦books⟧.", {lint(replace("book"))}}};
    // The same sentence without marks and with an empty list: "running" is now a plain verb
    // between "oldest" and "joke", which breaks the match.
    const RuleCase unmarked[] = {{"It is the oldest running joke in the books.", {}}};
    expect_lints(rule, phrase_marked(), marked, {kOldestPlay, LintKind::Usage, 127});
    expect_lints(rule, phrase_unmarked(), unmarked, {kOldestPlay, LintKind::Usage, 127});
}

}  // namespace
}  // namespace lexoran_core::testing
