// Look-alike words and mixed-up idioms: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/look_alikes.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

// The vector is a function-local static, built on the first call and kept until the program ends.
// That is what keeps the returned span valid; over an ordinary local it would dangle. An entry
// joins a rule with its default message, kind and priority and with its cases.
std::span<const RuleTable> look_alikes_tables() {
    // Brackets ⟦ ⟧ mark the text a lint must cover, and an empty list means the sentence must give
    // no lint. An expected lint states what differs from the table's defaults: "bird" sets its own
    // kind and message, while "foul" needs just the replacement. The default message for
    // kFleshOutVsFullFledged is empty because its flagged cases all set one. Replacements follow
    // the case of the flagged word, so "FOUL" gives "FOWL". Hyphens matter too: "fully fleshed"
    // offers "fleshed out", but "fully-fleshed" offers "fleshed-out". The unflagged sentences are
    // near misses, such as "fee-based" beside "is fee", and guard against a pattern that is too
    // wide.
    static const std::vector<RuleTable> tables = {
        {kFeelFell,
         {"It looks like this is a typo, did you mean `feel`?", LintKind::Typo, 127},
         {
             {"I didn't ⟦fell⟧ well.", {lint(replace("feel"))}},
             {"I ⟦fell⟧ good today.", {lint(replace("feel"))}},
             {"⟦Fell⟧ good.", {lint(replace("Feel"))}},
             {"The tree fell.", {}},
             // "fell" after a word that is no personal subject: the verb "fall".
             {"Prices fell that year.", {}},
             {"The rain fell like a curtain.", {}},
             {"As night fell we went home.", {}},
             {"We ⟦fell⟧ like strangers here.", {lint(replace("feel"))}},
             {"He fell down.", {}},
         }},
        {kFirstAidKit,
         {"Did you mean `kit` (a set of items) instead of “kid”?", LintKind::WordChoice, 31},
         {
             {"Bring the first aid ⟦kid⟧.", {lint(replace("kit"))}},
             {"A Tool ⟦Kid⟧.", {lint(replace("Kit"))}},
             {"Two aid kids.", {}},
         }},
        {kFishNorFowl,
         {"The correct spelling is `fowl`, meaning `bird`. `Foul` is an adjective meaning `dirty` or `offensive`.",
          LintKind::Spelling, 127},
         {
             {"It is neither fish nor ⟦foul⟧.", {lint(replace("fowl"))}},
             {"It is niether fish nor ⟦FOUL⟧.", {lint(replace("FOWL"))}},
             {"It is neither fish nor ⟦bird⟧.",
              {lint(replace("fowl"))
                   .kind(LintKind::Nonstandard)
                   .message("The standard idiom is `neither fish nor fowl`.")}},
             {"It is neither fish nor fowl.", {}},
         }},
        {kFleshOutVsFullFledged,
         {"", LintKind::Usage, 127},
         {
             {"It is a ⟦full fledge⟧ product.",
              {lint(replace("full fledged")).message("This idiom uses the word `fledged`.")}},
             {"It is ⟦fully-pledged⟧.", {lint(replace("fully-fledged")).message("This idiom uses the word `fledged`.")}},
             {"We need to ⟦fledge⟧ out the plan.", {lint(replace("flesh")).message("This idiom uses the word `flesh`.")}},
             {"We are ⟦pledging⟧ out the plan.",
              {lint(replace("fleshing")).message("This idiom uses the word `flesh`.")}},
             {"A fully ⟦fledged out⟧ plan.",
              {lint(replace("fledged"), replace("fleshed out"))
                   .message("Perhaps you're confusing `fully fledged` and `fleshed out`?")}},
             {"It is fully ⟦fleshed⟧.",
              {lint(replace("fledged"), replace("fleshed out"))
                   .message("Perhaps you're confusing `fully fledged` and `fleshed out`?")}},
             {"It is fully-⟦fleshed⟧.",
              {lint(replace("fledged"), replace("fleshed-out"))
                   .message("Perhaps you're confusing `fully fledged` and `fleshed out`?")}},
             {"A full fledged product.", {}},
             {"A fully fleshed out plan.", {}},
             {"Flesh out the plan.", {}},
             {"A full-fledged out-of-the-box setup.", {}},
             {"A full fledge-out.", {}},
             {"The young birds fledged out of the nest.", {}},
         }},
        {kFreePredicate,
         {"Use `free` here to show that something costs nothing.", LintKind::WordChoice, 38},
         {
             {"The entry is ⟦fee⟧ for members.", {lint(replace("free"))}},
             {"The entry was always ⟦fee⟧, of course.", {lint(replace("free"))}},
             {"The fee is high.", {}},
             {"It is fee-based.", {}},
         }},
        {kHelloGreeting,
         {"Prefer `hello` as a greeting; `halo` refers to the optical effect.", LintKind::WordChoice, 31},
         {
             {"⟦Halo⟧, how are you?", {lint(replace("Hello"))}},
             {"He said: \"⟦halo⟧ there\".", {lint(replace("hello"))}},
             {"We saw the halo around the moon.", {}},
             {"Halo effects shape first impressions.", {}},
             {"Halo 3 came out in 2007.", {}},
         }},
    };
    return tables;
}

namespace {

TEST(LookAlikes, EachRuleFlagsItsCasesAndNothingElse) {
    // A table added to the list above is picked up here without further changes, while a rule that
    // needs more than one table entry can express gets a test of its own, as below.
    for (const RuleTable& table : look_alikes_tables()) expect_table(table);
}

// Both sub-rules run, and their lints are reduced together.
TEST(LookAlikes, HopHopeRunsBothSubRulesAndReducesOverlaps) {
    // This rule comes from a factory function and is used through a pointer, unlike the table
    // rules, so its cases are passed to expect_lints directly.
    auto rule = hop_hope();
    // The form of the word isn't always carried over: "hoping" becomes "hopping", but "Hopped"
    // becomes "Hope" and not "Hoped", keeping just the capital. The message may also name a form
    // other than the flagged one, so each lint spells its message out in full. The last two
    // sentences use the words correctly and must stay unflagged by both sub-rules.
    const RuleCase cases[] = {
        {"I'm ⟦hoping⟧ on a plane tomorrow.",
         {lint(replace("hopping")).message("Did you mean to use hopping instead of hoping in this context?")}},
        {"We ⟦hop⟧ you are well.",
         {lint(replace("hope")).message("Did you mean to use 'hope' instead of 'hop' in this context?")}},
        {"They ⟦Hopped⟧ it works.",
         {lint(replace("Hope")).message("Did you mean to use 'hope' instead of 'hop' in this context?")}},
        // The sub-rules flag different words, so their lints never overlap; the reduction puts
        // them in text order, ToHope's first here though ToHop runs first.
        {"We ⟦hop⟧ you are well. I ⟦hope⟧ on a bus.",
         {lint(replace("hope")).message("Did you mean to use 'hope' instead of 'hop' in this context?"),
          lint(replace("hop")).message("Did you mean to use hop instead of hope in this context?")}},
        {"We hope you are well.", {}},
        {"They hop on a bus.", {}},
    };
    // The default message is empty since every flagged case sets its own. Kind WordChoice and
    // priority 127 are shared by the lints of both sub-rules.
    expect_lints(*rule, Lexicon::real(), cases, {"", LintKind::WordChoice, 127});
    // The first 50 characters are the opening sentence with its trailing space, so the rest of the
    // description may change freely. A shorter description fails the comparison without throwing,
    // because substr from position 0 simply stops at the end.
    EXPECT_EQ(rule->description().substr(0, 50), "Handles common errors involving `hop` and `hope`. ");
}

}  // namespace
}  // namespace lexoran_core::testing
