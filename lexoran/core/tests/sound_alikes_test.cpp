// Sound-alike words in set phrases: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/sound_alikes.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

// Returns a view of tables built on the first call and kept for the whole run. The function is
// outside the unnamed namespace and so has external linkage.
std::span<const RuleTable> sound_alikes_tables() {
    // What is marked differs by rule. `kCatch22` reports just the wrong word, "⟦cash⟧ 22", while
    // `kChockFull` reports the whole "⟦choke full⟧", since the hyphen has to be put in too. That
    // is also why the spaced form has a longer message and "chalk-full", already hyphenated, has
    // the shared one. Inflection is carried over: "seized" gives "ceased" and "SEIZING" gives
    // "CEASING". Capitals usually are as well, as with "Cache" and "Catch", but "Confidant" is
    // expected to give a lower-case "confident".
    static const std::vector<RuleTable> tables = {
        {kCatch22,
         {"This idiom uses 'catch' instead of 'cache' or 'cash'.", LintKind::Malapropism, 127},
         {
             {"It is a ⟦cash⟧ 22 situation.", {lint(replace("catch"))}},
             {"⟦Cache⟧-22 again.", {lint(replace("Catch"))}},
             {"A ⟦cache⟧ twenty-two.", {lint(replace("catch"))}},
             {"A ⟦cache⟧ twenty two.", {lint(replace("catch"))}},
             {"A cache 022 entry.", {}},
             {"It is a catch 22.", {}},
         }},
        {kCautionaryTale,
         {"Did you mean `tale` (story)?", LintKind::Miscellaneous, 31},
         {
             {"It is an inspirational ⟦tail⟧.", {lint(replace("tale"))}},
             {"A CAUTIONARY ⟦TAIL⟧.", {lint(replace("TALE"))}},
             {"It is a cautionary tale.", {}},
         }},
        {kCeaseTo,
         {"Did you mean `cease to` (stop)? If you meant `seize to` (e.g., assets seized to cover a debt), you can "
          "ignore this.",
          LintKind::Usage, 127},
         {
             {"Things ⟦seized⟧ to work.", {lint(replace("ceased"))}},
             {"⟦SEIZING⟧ to exist.", {lint(replace("CEASING"))}},
             {"It will ⟦sieze⟧ to exist.", {lint(replace("cease"))}},
             {"They seize to the east.", {}},
             {"It ceased to work.", {}},
         }},
        {kChangeTack,
         {"A change in direction or approach is a change of `tack`. Not `tact` (or `tacks` or `tacts`).",
          LintKind::Eggcorn, 32},
         {
             {"She changed her ⟦tact⟧.", {lint(replace("tack"))}},
             {"A change of ⟦tacts⟧ helped.", {lint(replace("tack"))}},
             {"They took a different ⟦tact⟧.", {lint(replace("tack"))}},
             {"He keeps changing it's ⟦tact⟧.", {lint(replace("tack"))}},
             {"He changed of tact.", {}},
             {"She changed her tack.", {}},
         }},
        {kChockFull,
         {"The standard term is \"chock-full\"", LintKind::WordChoice, 126},
         {
             {"The box is ⟦choke full⟧.",
              {lint(replace("chock-full")).message("The standard term is \"chock-full\", and it should be hyphenated")}},
             {"The box is ⟦chalk-full⟧.", {lint(replace("chock-full"))}},
             {"⟦Choke full⟧ of sweets.",
              {lint(replace("Chock-full")).message("The standard term is \"chock-full\", and it should be hyphenated")}},
             {"The box is chock-full.", {}},
         }},
        {kConfident,
         {"Use the adjective.", LintKind::WordChoice, 127},
         {
             {"He is ⟦Confidant⟧.", {lint(replace("confident"))}},
             {"I am very ⟦confidant⟧ about it.", {lint(replace("confident"))}},
             {"She gave a ⟦confidant⟧ smile.", {lint(replace("confident"))}},
             // A determiner with no noun after: the trusted person.
             {"She was my confidant.", {}},
             {"He became a confidant of the king.", {}},
             {"Zorp confidant.", {}},
         }},
    };
    // Converts to a span over the static vector, with no copy made.
    return tables;
}

namespace {

// The silent cases hold the near misses: "cache 022" is not "cache 22", "changed of tact" lacks
// the pattern of "change of tacts", and "seize to the east" has no verb after "to".
TEST(SoundAlikes, EachRuleFlagsItsCasesAndNothingElse) {
    // Every row goes through the same check, so a new rule is covered as soon as it has a row.
    for (const RuleTable& table : sound_alikes_tables()) expect_table(table);
}

}  // namespace
}  // namespace lexoran_core::testing
