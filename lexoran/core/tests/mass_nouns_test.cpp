// Mass nouns counted: a plural of a mass noun (candidates the dictionary confirms, the fixed
// phrases), a mass noun after an article or a counting word (the noun's own alternatives, then
// the determiner's), what may follow, and the merge of the two.
#include <gtest/gtest.h>

#include "rule_harness.h"
#include "rules/grammar/mass_nouns.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;

DictWordMetadata mass() { return testing::noun({.is_mass = true}); }

const Lexicon& mass_nouns_lexicon() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"information", mass()}, {"furniture", mass()}, {"advice", mass()}, {"software", mass()},
        {"traffic", mass()}, {"luggage", mass()}, {"clothing", mass()}, {"punctuation", mass()},
        {"research", mass()}, {"storage", mass()},
        {"training", mass().or_(testing::verb({.verb_form = VerbFormFlags::PROGRESSIVE}))},
        {"meeting", mass().or_(testing::verb({.verb_form = VerbFormFlags::PROGRESSIVE}))},
        {"stating", mass().or_(testing::verb({.verb_form = VerbFormFlags::PROGRESSIVE}))},
        {"coffee", testing::noun({.is_countable = true, .is_mass = true})},
        {"system", testing::noun()}, {"project", testing::noun()}, {"data", testing::noun()},
        {"set", testing::noun()}, {"rendered", testing::verb({.verb_form = VerbFormFlags::PAST_PARTICIPLE})},
        {"image", testing::noun()}, {"new", testing::adjective()}, {"of", DictWordMetadata{.preposition = true}},
        {"need", testing::verb()}, {"more", testing::adjective()}, {"cats", testing::noun({.is_plural = true})},
    });
    return lexicon;
}

std::vector<testing::Suggestion> replacements(std::initializer_list<const char*> texts) {
    std::vector<testing::Suggestion> out;
    for (const char* text : texts) out.push_back(replace(text));
    return out;
}

testing::Expect counted(std::string_view noun, std::initializer_list<const char*> fixes) {
    return testing::Expect{replacements(fixes), "`" + std::string(noun) + "` is a mass noun.", std::nullopt, std::nullopt};
}

TEST(MassNouns, PluralsOfMassNouns) {
    auto rule = linting::mass_nouns::mass_nouns(mass_nouns_lexicon().dictionary());
    const auto word = [](std::string_view candidates) {
        return "The word `" + std::string(candidates) + "` is a mass noun and should not be pluralized.";
    };
    const RuleCase cases[] = {
        {"We need more ⟦informations⟧.", {lint(replace("information")).message(word("information"))}},
        {"We need more ⟦Furnitures⟧.", {lint(replace("Furniture")).message(word("Furniture"))}},
        {"Check the ⟦source codes⟧.",
         {lint(replace("source code")).message("The term `source code` is a mass noun and should not be pluralized.")}},
        // A capital final letter, a plural the dictionary knows, a singular that is also countable.
        {"We need more INFORMATIONS.", {}},
        {"We need more cats.", {}},
        {"We need more coffees.", {}},
    };
    testing::expect_lints(*rule, mass_nouns_lexicon(), cases, {"", LintKind::Grammar, 30});
}

TEST(MassNouns, MassNounsCounted) {
    auto rule = linting::mass_nouns::mass_nouns(mass_nouns_lexicon().dictionary());
    const RuleCase cases[] = {
        {"They gave ⟦many advice⟧.",
         {counted("advice", {"many tips", "many suggestions", "many recommendations", "much advice", "a lot of advice",
                             "many pieces of advice"})}},
        {"It is ⟦a software⟧.",
         {counted("software", {"a program", "a software package", "a software tool", "software", "some software",
                               "a piece of software"})}},
        // After "an", only the alternatives that take "an".
        {"It is ⟦an software⟧.",
         {counted("software", {"an app", "an application", "software", "some software", "a piece of software"})}},
        {"Give me ⟦an advice⟧.", {counted("advice", {"advice", "some advice", "a piece of advice"})}},
        {"It has ⟦one software⟧.",
         {counted("software", {"one app", "one application", "one program", "one software package",
                               "one software tool", "one piece of software"})}},
        {"⟦Few furniture⟧.", {counted("furniture", {"Little furniture", "Few pieces of furniture"})}},
        {"There is ⟦one traffic⟧.", {counted("traffic", {})}},
        {"It has ⟦a punctuation⟧.", {counted("punctuation", {"a punctuation mark", "punctuation", "some punctuation"})}},
        // A noun or an unknown word after the mass noun: it modifies that noun.
        {"It is an information system.", {}},
        {"It is a research project.", {}},
        {"It is a research zorp.", {}},
        {"It is a software-defined radio.", {}},
        {"It is a software rendered image.", {}},
        {"It is a training data set.", {}},
        {"It is a training new data set.", {}},
        {"It is ⟦a training⟧ of cats.", {counted("training", {"training", "some training", "a piece of training"})}},
        // Other "-ing" forms of verbs are gerunds and participles, counted as nouns are.
        {"We had a meeting, and one stating the rules.", {}},
        // A noun joined by "or" follows.
        {"It is on a storage or distribution medium.", {}},
    };
    testing::expect_lints(*rule, mass_nouns_lexicon(), cases, {"", LintKind::Agreement, 31});
}

TEST(MassNouns, OverlappingLintsOfTheTwoSubRules) {
    // The two never cover the same span (a counted noun has metadata, a flagged plural has
    // none), but a counted noun can begin a fixed plural: the lint that starts first is kept.
    const Lexicon lexicon = Lexicon::fixture({
        {"source", testing::noun({.is_mass = true})},
        {"codes", testing::verb()},
    });
    auto rule = linting::mass_nouns::mass_nouns(lexicon.dictionary());
    const RuleCase cases[] = {
        {"Check ⟦many source⟧ codes.", {counted("source", {"much source", "a lot of source", "many pieces of source"})}},
        {"Check the ⟦source codes⟧.",
         {lint(replace("source code"))
              .message("The term `source code` is a mass noun and should not be pluralized.")
              .kind(LintKind::Grammar)
              .priority(30)}},
    };
    testing::expect_lints(*rule, lexicon, cases, {"", LintKind::Agreement, 31});
}

TEST(MassNouns, OnTheRealLexicon) {
    auto rule = linting::mass_nouns::mass_nouns(Lexicon::real().dictionary());
    const RuleCase cases[] = {
        {"We need more ⟦informations⟧.",
         {lint(replace("information"))
              .message("The word `information` is a mass noun and should not be pluralized.")
              .kind(LintKind::Grammar)
              .priority(30)}},
        {"We need more information and better advice.", {}},
        {"She has an understanding of the problem.", {}},
        {"There is sometimes a NEWS.Debian.gz file with the changes.", {}},
        // Plurals the list accepted before its mass nouns lost them, and the -s forms it keeps
        // only as their verbs', which are plurals after a word that counts.
        {"He gave us two ⟦advices⟧ and ⟦equipments⟧.",
         {lint(replace("advice")).message("The word `advice` is a mass noun and should not be pluralized.").kind(LintKind::Grammar).priority(30),
          lint(replace("equipment")).message("The word `equipment` is a mass noun and should not be pluralized.").kind(LintKind::Grammar).priority(30)}},
        {"Many ⟦researches⟧ show the ⟦evidences⟧ of progress.",
         {lint(replace("research")).message("The word `research` is a mass noun and should not be pluralized.").kind(LintKind::Grammar).priority(30),
          lint(replace("evidence")).message("The word `evidence` is a mass noun and should not be pluralized.").kind(LintKind::Grammar).priority(30)}},
        {"She researches the case and the data evidences her claim.", {}},
        {"The work progresses and this evidences the need.", {}},
        {"It all progresses well.", {}},
    };
    testing::expect_lints(*rule, Lexicon::real(), cases, {"", LintKind::Agreement, 31});
}

TEST(MassNouns, BadInput) {
    auto rule = linting::mass_nouns::mass_nouns(Lexicon::real().dictionary());
    const std::string long_word(5000, 'a');
    for (const std::string& text : {std::string(), std::string("s"), std::string("an advice"),
                                    std::string("a training/"), std::string("😀 many 中文 advice 中"),
                                    long_word + "s", "a " + long_word}) {
        SCOPED_TRACE(text);
        Document document = Lexicon::real().parse(text);
        for (const auto& found : rule->lint(document)) {
            EXPECT_LE(found.span.end, document.source().size());
            EXPECT_LT(found.span.start, found.span.end);
        }
    }
}

}  // namespace
}  // namespace lexoran_core
