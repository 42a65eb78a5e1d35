// Nouns used as verbs: "want" agreeing with the pronoun before it, a noun after "need to",
// "complain" used as a noun, and "fro" for "for".
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/nouns_as_verbs.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;
namespace nouns_as_verbs_rows = linting::nouns_as_verbs;

// Sets exactly one of the two number flags, so each pronoun built with it is clearly singular or
// plural as well as having a person.
DictWordMetadata person(Person p, bool plural) {
    return testing::pronoun({.is_singular = !plural, .is_plural = plural, .person = p});
}

// Built once and shared by the tests that do not use the real lexicon. "who" has neither number
// nor person, and "someone" is singular without a person, so the agreement rows cover incomplete
// metadata too. "want", "complain" and "fro" have no entries, so the rules cannot depend on
// metadata for them. "run" and "water" are both noun and verb, which the "need to" rows rely on.
const Lexicon& nouns_as_verbs_lexicon() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"he", person(Person::Third, false), UPOS::PRON},
        {"she", person(Person::Third, false), UPOS::PRON},
        {"they", person(Person::Third, true), UPOS::PRON},
        {"I", person(Person::First, false), UPOS::PRON},
        {"it", person(Person::Third, false), UPOS::PRON},
        {"who", testing::pronoun(), UPOS::PRON},
        {"someone", testing::pronoun({.is_singular = true}), UPOS::PRON},
        {"does", testing::verb({.is_auxiliary = true}), UPOS::AUX},
        {"go", testing::verb({.verb_form = VerbFormFlags::LEMMA}), UPOS::VERB},
        {"need", testing::verb()}, {"needed", testing::verb()},
        {"car", testing::noun()}, {"run", testing::noun().or_(testing::verb())},
        {"water", testing::noun().or_(testing::verb())}, {"be", testing::verb()},
        {"a", testing::determiner()}, {"the", testing::determiner()},
        {"some", testing::determiner({.is_quantifier = true})},
        {"that", testing::determiner({.is_demonstrative = true})},
        {"department", testing::noun()}, {"kids", testing::noun({.is_plural = true})},
        {"sure", testing::adjective()},
    });
    return lexicon;
}

// The form is chosen from the pronoun: third person singular takes "wants", while "they" and "I"
// take "want". "Someone" is treated as third person although the fixture gives it none, whereas
// "it" and "who" are left alone in the quiet row.
TEST(NominalWants, WantAgreesWithThePronoun) {
    TableRule rule(nouns_as_verbs_rows::kNominalWants);
    // The replacement copies the capitals of the flagged word, "WANT" to "WANTS", but the message
    // stays in lower case. For "wont" the next word decides: before the full stop it is read as
    // "wants", before the verb "go" it is left alone.
    const RuleCase cases[] = {
        {"He ⟦want⟧ a cookie.", {lint(replace("wants")).message("Did you mean `wants`?")}},
        {"They ⟦wants⟧ more.", {lint(replace("want")).message("Did you mean `want`?")}},
        {"I ⟦wants⟧ more.", {lint(replace("want")).message("Did you mean `want`?")}},
        {"HE ⟦WANT⟧ IT.", {lint(replace("WANTS")).message("Did you mean `wants`?")}},
        {"Someone ⟦want⟧ it.", {lint(replace("wants")).message("Did you mean `wants`?")}},
        {"She ⟦wont⟧.", {lint(replace("wants")).message("Did you mean `wants`?")}},
        {"He wants it, they want it, it want it, who want it.", {}},
        // "won't" without its apostrophe, and a question whose auxiliary agrees.
        {"She wont go.", {}},
        {"Does he want a cookie?", {}},
    };
    testing::expect_lints(rule, nouns_as_verbs_lexicon(), cases, {"", LintKind::Miscellaneous, 55});
}

// Three separate table rows, each with its own rule object and its own expected defaults.
TEST(NounsAsVerbs, NeedToComplainAndFro) {
    TableRule need(nouns_as_verbs_rows::kNeedToNoun);
    // The flagged word is "to", not the noun: "need to car" is corrected to "need the car". The
    // message quotes the noun as typed, hence `Car` in the second row. "run" and "water" can be
    // verbs, so "need to" before them is valid.
    const RuleCase need_cases[] = {
        {"I need ⟦to⟧ car.",
         {lint(replace("the")).message("`need to` should be followed by a verb, not a noun or pronoun like `car`.")}},
        {"I NEED ⟦TO⟧ Car.",
         {lint(replace("the")).message("`need to` should be followed by a verb, not a noun or pronoun like `Car`.")}},
        {"I need to run.", {}},
        {"We needed to water the plants.", {}},
    };
    testing::expect_lints(need, nouns_as_verbs_lexicon(), need_cases, {"", LintKind::Grammar, 48});

    TableRule complain(nouns_as_verbs_rows::kComplainAsNoun);
    // "a" and "the" make "complain" a noun, but the quantifier "some" and the demonstrative "that"
    // do not, since a verb can follow them. A noun after it, as in "a complain department", also
    // prevents the lint.
    const RuleCase complain_cases[] = {
        {"It is a ⟦complain⟧.", {lint(replace("complaint"))}},
        {"I read the ⟦Complains⟧.", {lint(replace("Complaints"))}},
        {"Call a complain department.", {}},
        {"Some complain, and people that complain are loud.", {}},
    };
    testing::expect_lints(complain, nouns_as_verbs_lexicon(), complain_cases,
                          {"The noun form is `complaint`.", LintKind::Grammar, 127});

    TableRule fro(nouns_as_verbs_rows::kForNoun);
    // "fro" is flagged before "the" and "sure"; in the fixed phrase "to and fro" it is followed by
    // a full stop and stays quiet.
    const RuleCase fro_cases[] = {
        {"It is ⟦fro⟧ the kids.", {lint(replace("for"))}},
        {"⟦Fro⟧ sure.", {lint(replace("For"))}},
        {"They walk to and fro.", {}},
    };
    testing::expect_lints(fro, nouns_as_verbs_lexicon(), fro_cases,
                          {"`For` is more common in this context.", LintKind::WordChoice, 31});
}

// Runs three of the four rules with full metadata, where common words can have more senses than
// the fixture gives them. Both sides are checked for "want" and "complain"; "need to run" only has
// to stay quiet.
TEST(NounsAsVerbs, OnTheRealLexicon) {
    TableRule wants(nouns_as_verbs_rows::kNominalWants);
    const RuleCase want_cases[] = {
        {"He ⟦want⟧ a new phone.", {lint(replace("wants")).message("Did you mean `wants`?")}},
        {"She wont go, and does he want to?", {}},
    };
    testing::expect_lints(wants, Lexicon::real(), want_cases, {"", LintKind::Miscellaneous, 55});
    TableRule complain(nouns_as_verbs_rows::kComplainAsNoun);
    const RuleCase complain_cases[] = {
        {"I have a ⟦complain⟧.", {lint(replace("complaint"))}},
        {"I complain when they complain.", {}},
    };
    testing::expect_lints(complain, Lexicon::real(), complain_cases,
                          {"The noun form is `complaint`.", LintKind::Grammar, 127});
    TableRule need(nouns_as_verbs_rows::kNeedToNoun);
    const RuleCase need_cases[] = {{"I need to run.", {}}};
    testing::expect_lints(need, Lexicon::real(), need_cases, {"", LintKind::Grammar, 48});
}

// Sends each difficult text through all four rules and checks only the spans, not which lints are
// found. The rules live across all inputs, so state left behind by one document could show up in
// the next.
TEST(NounsAsVerbs, BadInput) {
    std::vector<std::unique_ptr<TableRule>> rules;
    // The list holds pointers to the table rows, so no row is copied just to build the list. A new
    // row in the header is not covered until it is added here.
    for (const auto* row : {&nouns_as_verbs_rows::kNominalWants, &nouns_as_verbs_rows::kNeedToNoun, &nouns_as_verbs_rows::kComplainAsNoun, &nouns_as_verbs_rows::kForNoun}) {
        rules.push_back(std::make_unique<TableRule>(*row));
    }
    const std::string long_word(5000, 'a');
    // The short texts end at the words a rule looks past, and "fro \n\n the" puts a paragraph
    // break between "fro" and its trigger. The long word follows a trigger directly, so it is read
    // as the next word.
    for (const std::string& text : {std::string(), std::string("he want"), std::string("need to"),
                                    std::string("fro \n\n the"), std::string("😀 he 中文 want 中"),
                                    "need to " + long_word, "a complain " + long_word}) {
        SCOPED_TRACE(text);
        // Parsed once for each text; the four rules then read the same document.
        Document document = Lexicon::real().parse(text);
        for (auto& rule : rules) {
            for (const auto& found : rule->lint(document)) {
                EXPECT_LE(found.span.end, document.source().size());
                EXPECT_LT(found.span.start, found.span.end);
            }
        }
    }
}

}  // namespace
}  // namespace lexoran_core
