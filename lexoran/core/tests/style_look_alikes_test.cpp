// Look-alike words and the vicious-circle choice: each rule's cases, with the texts it must
// leave alone.
#include <gtest/gtest.h>

#include "misc_rule_cases.h"
#include "rules/style/look_alikes.h"

namespace lexoran_core::testing {

using namespace linting::look_alikes;

namespace {
// Serves both as the message of one case under `kViciousCircle` and as the default message of
// `kViciousCircleOrCycle`. The two cases where both words are wrong repeat this sentence inside a
// longer literal, because a pointer can't be joined to a string literal at compile time. A change
// of wording therefore has to be made in three places.
const char* const kViscous = "The idiom uses the word `vicious`, not `viscous`, which describes thick liquids.";
}

std::span<const RuleTable> style_look_alikes_tables() {
    static const std::vector<RuleTable> tables = {
        {kTheHowWhy,
         {"Remove `the` before `how`. In most contexts, `how` alone is clearer.", LintKind::Miscellaneous, 31},
         {
             {"I know ⟦the ⟧how.", {lint(remove())}},
             {"⟦The ⟧How.", {lint(remove()).message("Remove `the` before `How`. In most contexts, `How` alone is clearer.")}},
             {"Ask ⟦the ⟧why", {lint(remove()).message("Remove `the` before `why`. In most contexts, `why` alone is clearer.")}},
             {"Learn the how to fix it.", {}},
             {"Learn the how", {}},
             {"I read the how-to guide.", {}},
             {"We saw The Who live.", {}},
             {"Compare it with the who or w commands.", {}},
             {"We know the why and how of it.", {}},
             {"The WHEN argument is optional.", {}},
         }},
        {kThesesThese,
         {"Did you mean `these`?", LintKind::Spelling, 1},
         {
             {"I like ⟦theses⟧ books.", {lint(replace("these"))}},
             {"She wrote two theses on it.", {}},
         }},
        {kThingThink,
         {"Did you mean `think`?", LintKind::Typo, 31},
         {
             {"I ⟦thing⟧ so.", {lint(replace("think"))}},
             {"We want to ⟦thing⟧.", {lint(replace("think"))}},
             {"I ⟦THING⟧", {lint(replace("THINK"))}},
             {"Every body ⟦thing⟧ so.", {lint(replace("think"))}},
             {"It is a good thing.", {}},
         }},
        {kThoughThought,
         {"Is this a typo for `thought`?", LintKind::Typo, 127},
         {
             {"She ⟦though⟧ he left.", {lint(replace("thought"))}},
             {"I ⟦though⟧ that was it.", {lint(replace("thought"))}},
             // "you" is a subject and an object pronoun.
             {"You though he left.", {}},
             {"Even though he left, she stayed.", {}},
         }},
        {kWhereas,
         {"`Whereas` is commonly mistaken for `where as`.", LintKind::WordChoice, 127},
         {
             {"He likes tea, ⟦where as⟧ she likes coffee.", {lint(replace("whereas"))}},
             {"⟦Where as⟧ she likes coffee, he does not.", {lint(replace("Whereas"))}},
             {"This is the town where as a child I lived.", {}},
             {"It is a place where as many as ten people sleep.", {}},
         }},
        {kViciousCircle,
         {"This idiom originally used `circle`, not `cycle`", LintKind::Usage, 127},
         {
             {"It is a vicious ⟦cycles⟧.", {lint(replace("circles"))}},
             {"It is a ⟦viscous⟧ circle.", {lint(replace("vicious")).message(kViscous)}},
             {"⟦Viscous cycle⟧.",
              {lint(replace("Vicious circle"))
                   .message("The idiom uses the word `vicious`, not `viscous`, which describes thick liquids. And we "
                            "prefer `circle` over `cycle`.")}},
             {"It is a vicious circle.", {}},
             {"Virtuous circles help.", {}},
         }},
        {kViciousCycle,
         {"Though this idiom originally used `circle`, `cycle` is preferred.", LintKind::Usage, 127},
         {
             {"It is a vicious ⟦circle⟧.", {lint(replace("cycle"))}},
             {"⟦VISCOUS CIRCLES⟧.",
              {lint(replace("VICIOUS CYCLES"))
                   .message("The idiom uses the word `vicious`, not `viscous`, which describes thick liquids. And we "
                            "prefer `cycle` over `circle`.")}},
             {"It is a vicious cycle.", {}},
         }},
        {kViciousCircleOrCycle,
         {kViscous, LintKind::Usage, 127},
         {
             {"It is a ⟦viscous⟧ cycle.", {lint(replace("vicious"))}},
             {"It is a vicious cycle.", {}},
             {"It is a virtuous circle.", {}},
         }},
    };
    // The returned span only points into the vector, so the vector has to be static: a plain local
    // would be gone before the caller read it.
    return tables;
}

namespace {

// The tables can't be merged into one run of all the rules, since the last three disagree on
// purpose. "It is a vicious circle." is correct under `kViciousCircle`, while `kViciousCycle`
// changes its noun to "cycle", and `kViciousCircleOrCycle` accepts either noun and corrects only
// "viscous".
TEST(StyleLookAlikes, EachRuleFlagsItsCasesAndNothingElse) {
    for (const RuleTable& table : style_look_alikes_tables()) expect_table(table);
}

}  // namespace
}  // namespace lexoran_core::testing
