// Grammar around troublesome words: each rule's cases, with the texts it must leave alone, and
// the merged and word-by-word rules through their own runs.
#include <gtest/gtest.h>

#include "linting/lint_group.h"
#include "misc_rule_cases.h"
#include "rules/style/lets_and_number.h"

namespace lexoran_core::testing {

using namespace linting::lets_and_number;
using linting::kit::RuleArgs;

// Keeps the cases for two sorts of rule in two lists and runs them through the shared harness. A
// RuleTable pairs a rule table with its default message, kind and priority and its cases, while a
// LinterCases entry names a linter and gives a function that makes it. Both lists are
// function-local statics handed out as spans, and the first test walks through both. The second
// test calls one merged linter directly, to see which lint remains when two overlap.
std::span<const RuleTable> lets_and_number_tables() {
    // Being local to the function, the list is built on the first call, which matters because its
    // last entry already asks the real lexicon for a dictionary. That entry checks three words for
    // number, and in its cases the one that disagrees with the other two is flagged: "These kind
    // of things" has two plurals, so "kind" becomes "kinds", while "Those type of thing" has two
    // singulars, so "Those" becomes "That". In the `despite` entry the pronoun decides how many
    // suggestions there are: three for "it is", two for "he was", one for "she is".
    static const std::vector<RuleTable> tables = {
        {kAddicting,
         {"When used as an adjective, `addictive` is the traditional and more common form.", LintKind::Style, 127},
         {
             {"This game is ⟦addicting⟧.", {lint(replace("addictive"))}},
             {"It is an ⟦addicting⟧ game.", {lint(replace("addictive"))}},
             {"⟦Addicting⟧ games sell.", {lint(replace("Addictive"))}},
             {"It is ⟦addicting⟧; stop.", {lint(replace("addictive"))}},
             {"The drug is addicting them.", {}},
             {"He is addicting himself.", {}},
         }},
        {kCant,
         {"`Cant` is secret language or jargon. If that's not what you mean you should use `can't` here.",
          LintKind::Enhancement, 127},
         {
             {"I ⟦cant⟧ go.", {lint(replace("can't"))}},
             {"⟦Cant⟧ you see it?", {lint(replace("Can't"))}},
             {"The political cant of the day.", {}},
         }},
        {kDidnt,
         {"Consider using `didn't` here.", LintKind::Typo, 63},
         {
             {"She ⟦dint⟧ know.", {lint(replace("didn't"))}},
             {"She ⟦DINT⟧.", {lint(replace("DIDN'T"))}},
             {"By dint of work, she won.", {}},
         }},
        {kDespiteItIs,
         {"Use the gerund form of the verb after `despite`.", LintKind::Grammar, 127},
         {
             {"Despite ⟦it is⟧ late, we left.", {lint(replace("being"), replace("it being"), replace("its being"))}},
             // Before a gerund, no "being".
             {"Despite ⟦it is⟧ raining, we left.", {lint(replace("it"), replace("its"))}},
             {"Despite ⟦I am⟧ tired, I went.", {lint(replace("me being"), replace("my being"))}},
             {"Despite ⟦we are⟧ going, it rains.", {lint(replace("us"), replace("our"))}},
             {"Despite ⟦you were⟧ late, we waited.", {lint(replace("you being"), replace("your being"))}},
             {"Despite ⟦he was⟧ ill, he came.", {lint(replace("him being"), replace("his being"))}},
             // "her" is both forms: offered once.
             {"Despite ⟦she is⟧ ill, she came.", {lint(replace("her being"))}},
             {"Despite ⟦they were⟧ late, we waited.",
              {lint(replace("being"), replace("them being"), replace("their being"))}},
             {"DESPITE ⟦IT IS⟧ LATE.", {lint(replace("BEING"), replace("IT BEING"), replace("ITS BEING"))}},
             {"Despite its being late, we left.", {}},
         }},
        {kNotOnlyInversion,
         {"After `not only` the subject and verb should be inverted.", LintKind::Grammar, 127},
         {
             {"Not only ⟦it is⟧ cheap, it is fast.", {lint(replace("is it"))}},
             {"Not only ⟦they were⟧ late, they were rude.", {lint(replace("were they"))}},
             {"Not only the cat is here.", {}},
             {"Not only is it cheap, it is fast.", {}},
         }},
        {kThisTypeOfThing,
         {"The grammatical number of the determiner and the two nouns must agree.", LintKind::Agreement, 127},
         {
             {"These ⟦kind⟧ of things happen.", {lint(replace("kinds"))}},
             {"This ⟦kinds⟧ of thing happens.", {lint(replace("kind"))}},
             {"These kinds of ⟦thing⟧ happen.", {lint(replace("things"))}},
             {"This kind of ⟦things⟧ happens.", {lint(replace("thing"))}},
             {"⟦Those⟧ type of thing is rare.", {lint(replace("That"))}},
             {"⟦These⟧ sort of thing is rare.", {lint(replace("This"))}},
             {"These ⟦kind⟧ of cars are fast.", {lint(replace("kinds"))}},
             // The noun keeps its meaning: "car", not "thing".
             {"This kind of ⟦cars⟧ is fast.", {lint(replace("car"))}},
             {"THESE ⟦KIND⟧ OF THINGS.", {lint(replace("KINDS"))}},
             {"This kind of thing happens.", {}},
             {"These kinds of things happen.", {}},
             {"Those sorts of cars are fast.", {}},
         },
         &Lexicon::real(),
         RuleArgs{.dictionary = Lexicon::real().dictionary()}},
    };
    // The span owns nothing and points into the vector, so the vector has to stay static; a plain
    // local would be destroyed on return.
    return tables;
}

// These rules are given as functions that make a linter, not as tables. AnA takes a dialect in its
// constructor, so a lambda supplies it.
std::span<const LinterCases> lets_and_number_linters() {
    // LetsConfusion merges sub-rules that report different kinds, so its "Let's us" cases override
    // both kind and message. In CriteriaPhenomena the default message belongs to a plural used as
    // a singular, and the opposite mistake sets its own. Its plural word may stand some way before
    // the noun: two words between them still match ("These new evaluation criterion"), five do
    // not, and a comma breaks the link where brackets do not. AnA goes by sound and not by the
    // first letter, which is why "an hour" passes while "an hard disk" is flagged.
    static const std::vector<LinterCases> rules = {
        {"LetsConfusion",
         lets_confusion,
         {"To suggest an action, use 'let's' or 'let us'.", LintKind::WordChoice, 31},
         {
             {"⟦Lets⟧ eat.", {lint(replace("Let's"), replace("Let us"))}},
             // "go" is a noun too: only at the start of a clause is it the suggested action.
             {"⟦Lets⟧ go home.", {lint(replace("Let's"), replace("Let us"))}},
             {"Then it lets go.", {}},
             {"⟦Let's us⟧ try.",
              {lint(replace("Let us"), replace("Let's"))
                   .kind(LintKind::Repetition)
                   .message("`let's` stands for `let us`, so including another pronoun is redundant.")}},
             // One lint from each sub-rule.
             {"⟦Let's us⟧ try. ⟦Lets⟧ eat.",
              {lint(replace("Let us"), replace("Let's"))
                   .kind(LintKind::Repetition)
                   .message("`let's` stands for `let us`, so including another pronoun is redundant."),
               lint(replace("Let's"), replace("Let us"))}},
             {"let go the rope.", {}},
             {"Let go the rope.", {}},
             {"She lets go of it.", {}},
             {"The tool lets users work.", {}},
             {"Let's try.", {}},
         }},
        {"CriteriaPhenomena",
         criteria_phenomena,
         {"You used a plural noun as singular.", LintKind::Repetition, 63},
         {
             {"This ⟦criteria⟧ is wrong.", {lint(replace("criterion"))}},
             {"This ⟦Criteria⟧ is wrong.", {lint(replace("criterion"))}},
             {"One ⟦phenomena⟧ is rare.", {lint(replace("phenomenon"))}},
             {"We saw that ⟦criteria⟧ is wrong.", {lint(replace("criterion"))}},
             {"Two ⟦criterion⟧ apply.", {lint(replace("criteria")).message("Use the plural form after a plural modifier.")}},
             {"These new evaluation ⟦criterion⟧ apply.",
              {lint(replace("criteria")).message("Use the plural form after a plural modifier.")}},
             {"Several (new) ⟦criterion⟧ apply.",
              {lint(replace("criteria")).message("Use the plural form after a plural modifier.")}},
             // A clause after "that", a singular before the noun, a plural word in another chunk.
             {"Ensure that criteria are met.", {}},
             {"A criterion applies.", {}},
             {"Each criterion applies.", {}},
             {"1 criterion applies.", {}},
             {"The 1st criterion applies.", {}},
             {"Many, criterion.", {}},
             {"These big new red old evaluation criterion apply.", {}},
         }},
        {"AnA",
         [] { return std::make_unique<AnA>(Dialect::American); },
         {"Incorrect indefinite article.", LintKind::Miscellaneous, 31},
         {
             {"This is ⟦an⟧ mule.", {lint(replace("a"))}},
             {"This is ⟦a⟧ apple.", {lint(replace("an"))}},
             {"⟦A⟧ apple fell.", {lint(replace("An"))}},
             {"AN apple fell.", {}},
             {"She got an A grade.", {}},
             {"We use A-B testing.", {}},
             {"A, apple.", {}},
             // A letter, a variable or a list label, not an article.
             {"Type A individuals work hard.", {}},
             {"Check if a is zero.", {}},
             {"Items: (a) item one.", {}},
             {"It is an hour, and ⟦a⟧ egg.", {lint(replace("an"))}},
             {"It is a 😀 emoji.", {}},
             // Words read letter by letter, or whose reading the spelling does not show.
             {"Start an ssh session.", {}},
             {"It is an FAI install.", {}},
             {"Build an md1 array.", {}},
             {"Use an SELinux user.", {}},
             {"Use the -a option.", {}},
             {"It is ⟦an⟧ specific locale.", {lint(replace("a"))}},
             {"It is ⟦an⟧ hard disk.", {lint(replace("a"))}},
         }},
    };
    return rules;
}

namespace {

TEST(LetsAndNumber, EachRuleFlagsItsCasesAndNothingElse) {
    // Both loops run whatever the lists hold, so a new entry is tested without a change here.
    for (const RuleTable& table : lets_and_number_tables()) expect_table(table);
    for (const LinterCases& rule : lets_and_number_linters()) expect_linter_cases(rule);
}

// Where two lints of LetsConfusion overlap, the lower priority number survives.
TEST(LetsAndNumber, LetsConfusionKeepsTheLowerPriorityNumber) {
    // The linter is run without the harness so that the number of lints and their fields can be
    // read directly.
    auto rule = lets_confusion();
    Document document = Lexicon::real().parse("Let's us go.");
    auto lints = rule->lint(document);
    // This has to be an ASSERT, because the lines below index the first lint and an empty result
    // would be read out of bounds.
    ASSERT_EQ(lints.size(), 1u);
    EXPECT_EQ(lints[0].priority, 31);
    // The cases listed for both sub-rules expect priority 31, so it is the kind that shows which
    // of them this lint came from: Repetition belongs to the doubled pronoun, WordChoice to
    // "Lets".
    EXPECT_EQ(lints[0].lint_kind, LintKind::Repetition);
}

}  // namespace
}  // namespace lexoran_core::testing
