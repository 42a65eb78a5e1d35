// Verb constructions, place names and regional phrasing: each rule's cases, with the texts it
// must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/verb_constructions.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

namespace {

// "visit" is a verb whose gerund the dictionary lacks; "make" has "making" but not "makeing".
const Lexicon& worth_words() {
    // Built on the first call and kept for the rest of the run. The table below stores the address
    // of this lexicon and passes on its dictionary, so it must not be a temporary.
    static const Lexicon lexicon = Lexicon::fixture({
        {"worth", adjective()},
        {"to", DictWordMetadata{.preposition = true}},
        {"visit", verb()},
        {"make", verb()},
        {"making", verb({.verb_form = VerbFormFlags::PROGRESSIVE})},
    });
    return lexicon;
}

// The dialect together with the full dictionary, for the gerund rule: its row with real words
// expects "visiting", "making" and "running" as suggestions.
const linting::kit::RuleArgs kRealDictionary{Dialect::American, spell::FstDictionary::DICT()};

}  // namespace

// Each row holds a rule, the message, kind and number its lints share, and its cases; a lexicon
// and rule arguments may follow. The marks ⟦ and ⟧ enclose the text to be flagged, the lints are
// listed in the order of the marks, and an empty list means that the rule must stay silent. The
// function stands between the two unnamed namespaces, so it has external linkage and other test
// sources can call it.
std::span<const RuleTable> verb_constructions_tables() {
    // Static because the returned span points into this vector. Two rules appear twice, since
    // their result depends on the arguments: "till date" is flagged by default but accepted for
    // the Indian dialect, and "worth to visit" gets "visiting" from the real dictionary but no
    // suggestion from the small one. Where a row's shared message is empty, as for place names,
    // each lint states its own. For a doubled "to", two repairs are expected: "to never to"
    // becomes "to never" or "never to".
    static const std::vector<RuleTable> tables = {
        {kTillDate,
         {"Outside Indian English, prefer `to date`.", LintKind::Regionalism, 127},
         {
             {"It has been done ⟦till⟧ date.", {lint(replace("to"))}},
             {"⟦Till⟧ date, nothing.", {lint(replace("To"))}},
             {"valid till date", {}},
             {"good till date", {}},
             {"valid 'til date", {}},
         }},
        {kTillDate,
         {"Outside Indian English, prefer `to date`.", LintKind::Regionalism, 127},
         {
             {"It has been done till date.", {}},
         },
         &Lexicon::real(),
         {Dialect::Indian}},
        {kToAdverb,
         {"Remove the repeated `to` in this infinitive.", LintKind::Miscellaneous, 40},
         {
             {"I want ⟦to never to⟧ go.", {lint(replace("to never"), replace("never to"))}},
             {"I came ⟦to just to⟧ see.", {lint(replace("to just"), replace("just to"))}},
             {"⟦To not to⟧ be.", {lint(replace("To not"), replace("not to"))}},
             {"I want to never go.", {}},
         }},
        {kUpdatePlaceNames,
         {"", LintKind::WordChoice, 31},
         {
             {"I flew to ⟦Bombay⟧.",
              {lint(replace("Mumbai")).message("This place has been officially known as 'Mumbai' since 1995")}},
             {"We sailed to ⟦Canton⟧ in May.",
              {lint(replace("Guangzhou")).message("This place is now officially known as 'Guangzhou'")}},
             {"From ⟦Leningrad⟧ to ⟦Petrograd⟧.",
              {lint(replace("Saint Petersburg"))
                   .message("This place has been officially known as 'Saint Petersburg' since 1991"),
               lint(replace("Saint Petersburg"))
                   .message("This place has been officially known as 'Saint Petersburg' since 1991")}},
             {"They live in ⟦Ivory Coast⟧.",
              {lint(replace("Côte d'Ivoire"))
                   .message("This place has been officially known as 'Côte d'Ivoire' since 1985")}},
             {"It was ⟦Danzig⟧ then.",
              {lint(replace("Gdańsk")).message("This place has been officially known as 'Gdańsk' since 1945")}},
             {"We flew to ⟦Turkey⟧.",
              {lint(replace("Türkiye")).message("This place has been officially known as 'Türkiye' since 2022")}},
             {"In Mexico ⟦DF⟧ it rains.",
              {lint(replace("CDMX")).message("This place has been officially known as 'CDMX' since 2013")}},
             {"In México ⟦DF⟧ it rains.",
              {lint(replace("CDMX")).message("This place has been officially known as 'CDMX' since 2013")}},
             {"BOMBAY is loud.", {}},
             {"The ivory coast is far.", {}},
             {"Turkey is a big bird.", {}},
             {"We ate. Turkey was served.", {}},
             {"In May, Turkey was served.", {}},
             {"Set the DF flag.", {}},
             {"The timezone is Europe/Kiev.", {}},
             {"They moved to Canton, Ohio.", {}},
         }},
        {kWishCould,
         {"Use 'could' instead of 'can' after 'wish'.", LintKind::Grammar, 127},
         {
             {"I wish I ⟦can⟧ go.", {lint(replace("could"))}},
             {"She wishes everybody ⟦can⟧ come.", {lint(replace("could"))}},
             {"I wish you could.", {}},
             {"You have three wishes you can make.", {}},
             {"My only wish I can share.", {}},
         }},
        {kWorthToDo,
         {"Use the `gerund` of the verb, the form that ends in `-ing`", LintKind::Grammar, 127},
         {
             {"It is worth ⟦to visit⟧.", {lint(replace("visiting"))}},
             {"It is worth ⟦to make⟧.", {lint(replace("making"))}},
             {"It is worth ⟦to run⟧.", {lint(replace("running"))}},
             {"WORTH ⟦TO SEE⟧", {lint(replace("SEEING"))}},
             {"It is worth visiting.", {}},
             {"It is worth to me.", {}},
         },
         &Lexicon::real(),
         kRealDictionary},
        {kWorthToDo,
         {"Use the `gerund` of the verb, the form that ends in `-ing`", LintKind::Grammar, 127},
         {
             // No candidate is known: the lint carries no suggestion.
             {"worth ⟦to visit⟧", {lint()}},
             // "makeing" is unknown and dropped.
             {"worth ⟦to make⟧", {lint(replace("making"))}},
         },
         &worth_words(),
         {Dialect::American, worth_words().dictionary()}},
    };
    return tables;
}

namespace {

TEST(VerbConstructions, EachRuleFlagsItsCasesAndNothingElse) {
    // A new rule needs only a row in the table; this loop picks it up.
    for (const RuleTable& table : verb_constructions_tables()) expect_table(table);
}

// Every outdated name of the table is found as written, and only as written.
TEST(VerbConstructions, EveryOutdatedPlaceNameIsFoundWrittenExactly) {
    // One rule object serves every name, so a result must not depend on the texts linted before
    // it.
    linting::kit::TableRule rule(kUpdatePlaceNames);
    // Counted by hand and compared at the end, because the loops would pass without a single check
    // if the table were empty.
    std::size_t names = 0;
    for (const PlaceName& row : place_names()) {
        for (std::string_view outdated : row.outdated) {
            ++names;
            // After a word, so that "Turkey" does not start the sentence; "DF" wants "Mexico".
            std::string text = std::string(outdated == "DF" ? "in Mexico " : "near ") + std::string(outdated) + " now";
            // Puts the generated sentence into the failure message; without it, a failure would
            // not tell which name was at fault.
            SCOPED_TRACE(text);
            auto lints = lints_of(rule, Lexicon::real(), text);
            // An ASSERT and not an EXPECT, because the next line reads lints[0]. It also ends the
            // test at the first name that fails, so later names and the totals below are then not
            // checked.
            ASSERT_EQ(lints.size(), 1u);
            // Comparing whole vectors demands exactly one suggestion, the row's current name. The
            // message is not compared here; the table above does that for some of the names.
            EXPECT_EQ(lints[0].suggestions, std::vector<Suggestion>{replace(row.current)});
        }
    }
    // Rows and names are counted apart because a row can list several outdated names: 47 rows hold
    // 48. Adding a row with one name raises both numbers, adding a further name to an existing row
    // only the second.
    EXPECT_EQ(place_names().size(), 47u);
    EXPECT_EQ(names, 48u);
}

}  // namespace
}  // namespace lexoran_core::testing
