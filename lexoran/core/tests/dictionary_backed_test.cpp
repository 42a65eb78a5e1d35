// A past form after "did" and a prefix written apart: the suggestions exist only where the
// dictionary knows them, so most cases run on a fixture lexicon that holds exactly those words.
#include <gtest/gtest.h>

#include "misc_rule_cases.h"
#include "rules/style/dictionary_backed.h"
#include "word_metadata.h"

namespace lexoran_core::testing {

using namespace linting::dictionary_backed;
using linting::kit::RuleArgs;

namespace {

using testing::verb_form;

// Checks two rules that look words up in a dictionary: one for past forms after "did", one for
// prefixes written apart. Each rule has a table of sentences in which ⟦ ⟧ marks the span to be
// flagged, followed by the lints expected, and an empty list means silence. The tables run on one
// small shared lexicon, which supplies both the tested text's words and the dictionary the rule
// consults. A last test repeats the verb rule on the real word list, where more base forms are
// known.
const Lexicon& dictionary_backed_lexicon() {
    // Built once, on first use, and kept for the rest of the program, because the tables store its
    // address. What it leaves out matters too: "blorp" is missing, so "blorped" has no base form
    // to suggest, and "mid table" has no joined spelling. "overtime" and "upfront" are present, so
    // the silence on "over time" and "up front" cannot come from a missing word.
    static const Lexicon lexicon = Lexicon::fixture({
        {"did", verb_form(VerbFormFlags::PRETERITE)},
        {"didn't", verb_form(VerbFormFlags::PRETERITE)},
        {"went", verb_form(VerbFormFlags::PRETERITE)},
        {"go", verb_form(VerbFormFlags::LEMMA)},
        {"tried", verb_form(VerbFormFlags::PAST)},
        {"try", verb_form(VerbFormFlags::LEMMA)},
        {"walked", verb_form(VerbFormFlags::PAST)},
        {"walk", verb_form(VerbFormFlags::LEMMA)},
        {"stopped", verb_form(VerbFormFlags::PAST)},
        {"stop", verb_form(VerbFormFlags::LEMMA)},
        {"used", verb_form(VerbFormFlags::PAST)},
        {"use", verb_form(VerbFormFlags::LEMMA)},
        {"blorped", verb_form(VerbFormFlags::PAST)},
        {"put", verb_form(VerbFormFlags::LEMMA | VerbFormFlags::PRETERITE)},
        {"walks", verb_form(VerbFormFlags::THIRD_PERSON_SINGULAR)},
        {"helped", verb_form(VerbFormFlags::PAST)},
        {"help", verb_form(VerbFormFlags::LEMMA)},
        {"he", pronoun({.is_personal = true, .is_singular = true, .person = Person::Third, .is_subject = true})},
        {"you", pronoun({.is_personal = true, .person = Person::Second, .is_subject = true, .is_object = true})},
        {"work", noun()},
        {"them", pronoun({.is_object = true})},
        {"non", {}},
        {"profit", noun()},
        {"non-profit", noun()},
        {"nonprofit", noun()},
        {"re", {}},
        {"enter", verb_form(VerbFormFlags::LEMMA)},
        {"reenter", verb_form(VerbFormFlags::LEMMA)},
        {"co", {}},
        {"op", noun()},
        {"coop", noun()},
        {"over", {}},
        {"time", noun()},
        {"overtime", noun()},
        {"up", {}},
        {"front", noun()},
        {"upfront", adjective()},
        {"up-front", adjective()},
        {"anti", {}},
        {"virus", noun()},
        {"software", noun()},
        {"anti-virus", noun()},
        {"antivirus", noun()},
        {"mid", {}},
        {"table", noun()},
    });
    return lexicon;
}

}  // namespace

// Expected replacements are in order and follow the written capitals: "USED" gives "USE", and "Non
// Profit" gives "Non-Profit" before "NonProfit". Only spellings in the lexicon are offered, so "re
// enter" gives "reenter" alone. "put" is silent because it is a base form as well as a past one,
// and "walks" because it is not a past form.
std::span<const RuleTable> dictionary_backed_tables() {
    // The returned span points into this vector, so it must be static. Its initializer asks for
    // the lexicon, which is therefore finished first and destroyed later than the tables that
    // point to it.
    static const std::vector<RuleTable> tables = {
        {kDidPast,
         {"Use the base form of the verb with \"did\".", LintKind::Grammar, 127},
         {
             {"He did ⟦went⟧ home.", {lint(replace("go"))}},
             {"Did you ⟦tried⟧ it?", {lint(replace("try"))}},
             {"He didn't ⟦walked⟧ home.", {lint(replace("walk"))}},
             {"He did not ⟦stopped⟧.", {lint(replace("stop"))}},
             {"Did he ⟦USED⟧ it?", {lint(replace("USE"))}},
             {"He did put it.", {}},
             {"Did he walks?", {}},
             // Neither a known base form nor an irregular verb.
             {"He did blorped.", {}},
             // "did" ends a clause: the past form is the main verb.
             {"The work he did helped them.", {}},
         },
         &dictionary_backed_lexicon(),
         RuleArgs{.dictionary = dictionary_backed_lexicon().dictionary()}},
        {kDisjointPrefixes,
         {"This looks like a prefix that can be joined with the rest of the word.", LintKind::Spelling, 127},
         {
             {"A ⟦non profit⟧.", {lint(replace("non-profit"), replace("nonprofit"))}},
             {"A ⟦Non Profit⟧.", {lint(replace("Non-Profit"), replace("NonProfit"))}},
             {"We ⟦re enter⟧.", {lint(replace("reenter"))}},
             // A hyphen written is a spelling of its own.
             {"We re-enter.", {}},
             {"A non-profit.", {}},
             {"A co op.", {}},
             {"We work over time.", {}},
             {"We pay up front.", {}},
             {"Buy anti-virus-software.", {}},
             {"A pre-re enter.", {}},
             {"A mid table.", {}},
         },
         &dictionary_backed_lexicon(),
         RuleArgs{.dictionary = dictionary_backed_lexicon().dictionary()}},
    };
    return tables;
}

namespace {

TEST(DictionaryBacked, EachRuleFlagsItsCasesAndNothingElse) {
    // A new rule needs only a row in the tables to be run here.
    for (const RuleTable& table : dictionary_backed_tables()) expect_table(table);
}

// On the real word list: the forms the engine's dictionary knows.
TEST(DictionaryBacked, RealWordList) {
    // The rule gets the real dictionary and the sentences are read with the same real lexicon
    // below; mixing it with the fixture would let the two disagree on which words exist.
    linting::kit::TableRule did_past(kDidPast, RuleArgs{.dictionary = Lexicon::real().dictionary()});
    const RuleCase cases[] = {
        {"He did ⟦went⟧ home.", {lint(replace("go"))}},
        // "wan" is a verb of its own ("to grow pale").
        {"What did she ⟦wanted⟧?", {lint(replace("want"), replace("wan"))}},
        {"What I did mattered.", {}},
    };
    // The message, kind and number repeat those of the first table, so a change to the rule's
    // wording has to be made in both places.
    expect_lints(did_past, Lexicon::real(), cases, {"Use the base form of the verb with \"did\".", LintKind::Grammar, 127});
}

}  // namespace
}  // namespace lexoran_core::testing
