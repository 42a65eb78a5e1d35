// Fixed expressions with one word wrong, each rule's fault and the look-alikes it leaves alone.
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/fixed_expressions.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::RuleRow;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::remove;
using testing::replace;
using testing::RuleCase;

using testing::verb_form;

// A plural that the dictionary derives from its singular.
DictWordMetadata plural_of(std::u32string_view singular) {
    // `singular` is the base word, not the plural being described; the plural itself is the key of
    // the lexicon entry that uses this metadata.
    DictWordMetadata m = testing::noun({.is_plural = true});
    m.derived_from = spell::WordId::from_word_chars(singular);
    // The id is made from the letters alone, so the singular needs no entry of its own: the
    // lexicon below lists "pills" without listing "pill".
    return m;
}

// Built on the first call and then shared by reference, so callers must not expect a fresh lexicon
// of their own.
const Lexicon& fixed_expressions_lexicon() {
    // An entry is a word, its metadata and the tag it gets in a sentence. The five forms of "eat"
    // each carry a different verb form, because the medicine cases expect the replacement in the
    // same form: "ate" gives "took", "eating" gives "taking". Dropping an entry can silence a rule
    // or make a look-alike pass for the wrong reason.
    static const Lexicon lexicon = Lexicon::fixture({
        {"her", testing::determiner({.is_possessive = true}), UPOS::DET},
        {"your", testing::determiner({.is_possessive = true}), UPOS::DET},
        {"the", testing::determiner(), UPOS::DET},
        {"two", testing::determiner({.is_quantifier = true}), UPOS::NUM},
        {"eat", verb_form(VerbFormFlags::LEMMA), UPOS::VERB},
        {"ate", verb_form(VerbFormFlags::PRETERITE), UPOS::VERB},
        {"eats", verb_form(VerbFormFlags::THIRD_PERSON_SINGULAR), UPOS::VERB},
        {"eating", verb_form(VerbFormFlags::PROGRESSIVE), UPOS::VERB},
        {"eaten", verb_form(VerbFormFlags::PAST_PARTICIPLE), UPOS::VERB},
        {"pills", plural_of(U"pill"), UPOS::NOUN},
        {"tablets", plural_of(U"tablet"), UPOS::NOUN},
        {"antibiotics", plural_of(U"antibiotic"), UPOS::NOUN},
        {"red", testing::adjective(), UPOS::ADJ},
        {"from", DictWordMetadata{.preposition = true}, UPOS::ADP},
        {"to", DictWordMetadata{.preposition = true}, UPOS::ADP},
        {"with", DictWordMetadata{.preposition = true}, UPOS::ADP},
        {"secret", testing::noun(), UPOS::NOUN},
    });
    return lexicon;
}

// One rule with its sentences. `message` and `kind` are what its lints are expected to carry,
// unless a case states its own.
struct RuleCases {
    // Held by reference, so the row must outlive the table; the rows used here are named constants
    // of the fixed_expressions namespace.
    const RuleRow& row;
    std::vector<RuleCase> cases;
    std::string message;
    LintKind kind;
};

TEST(FixedExpressions, OneWordOfTheExpression) {
    // The ⟦ ⟧ brackets mark the text a lint must cover, and an empty list means the sentence must
    // stay clear. The marked span is exact: in "Try⟦ out⟧ your luck" it takes in the space before
    // "out", so that removing it leaves single spacing. Replacements follow the case of the text,
    // as "On" becomes "Of". The same-reason cases state their own messages, because that rule
    // reports two faults: a lacking "the", and a singular where "reasons" is wanted.
    const RuleCases tables[] = {
        {linting::fixed_expressions::kTakeCareOf,
         {{"She took care ⟦about⟧ it.", {lint(replace("of"))}}, {"I care about it.", {}}},
         "Are you confusing `care about` with `take care of`?",
         LintKind::Usage},
        {linting::fixed_expressions::kCodeInWriteIn,
         {{"It is written ⟦on⟧ Python.", {lint(replace("in"))}},
          {"It is written \n on Python.", {}},
          {"Code on Python.", {}}},
         "For writing code, the preposition should be `in` rather than `on`.",
         LintKind::Usage},
        {linting::fixed_expressions::kOnesOwnAccord,
         {{"They left ⟦on⟧ their own accord.", {lint(replace("of"))}}, {"⟦On⟧ my own accord.", {lint(replace("Of"))}}},
         "The correct preposition is `of`.",
         LintKind::Usage},
        {linting::fixed_expressions::kTryOnesHandAt,
         {{"She tried her ⟦hands⟧ at it.", {lint(replace("hand"))}}, {"She tried her hand at it.", {}}},
         "This idiom uses the singular `hand`.",
         LintKind::Usage},
        {linting::fixed_expressions::kGetPassGoPass,
         {{"He went ⟦pass⟧ the shop.", {lint(replace("past"))}}, {"He went past the shop.", {}}},
         "Use the preposition `past` here and not the verb `pass`.",
         LintKind::Grammar},
        {linting::fixed_expressions::kTakeMedicine,
         {{"He ⟦ate⟧ the pills.", {lint(replace("took"), replace("swallowed")).priority(63)}},
          {"He is ⟦eating⟧ two tablets.", {lint(replace("taking"), replace("swallowing")).priority(63)}},
          {"He ⟦eats⟧ red antibiotics.", {lint(replace("takes"), replace("swallows")).priority(63)}},
          {"He has ⟦eaten⟧ the pills.", {lint(replace("taken"), replace("swallowed")).priority(63)}},
          {"He took the pills.", {}}},
         "Use a verb like `take` or `swallow` with medicine instead of `eat`.",
         LintKind::Usage},
        {linting::fixed_expressions::kNakedEye,
         {{"It is visible ⟦from⟧ the naked eye.", {lint(replace("to"), replace("with"), replace("by"))}},
          {"It is hidden from the naked eye.", {}},
          {"She keeps the secret from the naked eye.", {}},
          {"It is visible to the naked eye.", {}},
          {"It is seen with the naked eyes.", {}}},
         "This idiom usually requires a different preposition.",
         LintKind::Miscellaneous},
        {linting::fixed_expressions::kForSameReason,
         {{"⟦for⟧ same reason", {lint(replace("for the")).message("In this context, insert `the` before `reason`.")}},
          {"for other ⟦reason⟧", {lint(replace("reasons")).message("In this context, use the plural `reasons`.")}},
          {"⟦For⟧ Same reason", {lint(replace("For the")).message("In this context, insert `the` before `reason`.")}},
          {"for the same reason", {}}},
         "",
         LintKind::Grammar},
        {linting::fixed_expressions::kOneAndTheSame,
         {{"They are ⟦one in the same⟧.", {lint(replace("one and the same"))}},
          {"It is ⟦one in the same⟧ as that.", {lint(replace("one and the same"))}},
          {"They are one and the same.", {}}},
         "The actual idiom is with the word `and`.",
         LintKind::WordChoice},
        {linting::fixed_expressions::kTryOnesLuck,
         {{"Try⟦ out⟧ your luck.", {lint(remove())}}, {"Try your luck.", {}}},
         "`Try out` is a different idiom than `try one's luck`",
         LintKind::Usage},
        {linting::fixed_expressions::kFullToTheBrim,
         {{"It was filled to the brim ⟦of⟧ water.", {lint(replace("with"))}},
          {"It was filled to the brim of the glass.", {}}},
         "The correct preposition with this idiom is 'with', not 'of'",
         LintKind::Grammar},
    };
    for (const RuleCases& table : tables) {
        // The tables share one loop and one call, so without the row's name a failure would not
        // show which rule it belongs to.
        SCOPED_TRACE(std::string(table.row.name));
        // A new rule for each table, so nothing carries over from one row to the next.
        TableRule rule(table.row);
        // The last argument gives the values a lint must have by default. Cases override them
        // singly: the medicine cases set priority(63), the same-reason cases set message().
        testing::expect_lints(rule, fixed_expressions_lexicon(), table.cases, {table.message, table.kind, 127});
    }
}

// The fixture gives words just the metadata a case needs. Two of the rules run here again on the
// full lexicon, where words carry all their real readings and a rule could match too much or too
// little.
TEST(FixedExpressions, OnTheRealLexicon) {
    TableRule care(linting::fixed_expressions::kTakeCareOf);
    // A pair of sentences differing in one word: "about" must be reported and "of" must not, so
    // the rule has to depend on the preposition and not on "took care" alone.
    const RuleCase cares[] = {{"She took care ⟦about⟧ it.", {lint(replace("of"))}}, {"She took care of it.", {}}};
    testing::expect_lints(care, Lexicon::real(), cares,
                          {"Are you confusing `care about` with `take care of`?", LintKind::Usage, 127});
    TableRule code(linting::fixed_expressions::kCodeInWriteIn);
    // The first sentence must stay clear although it has "code on Python", the very words of the
    // rule's subject, while "written on Python" is still reported. A change that widens the rule
    // to the plain form "code" fails here.
    const RuleCase codes[] = {{"We code on Python every day.", {}}, {"It is written ⟦on⟧ Python.", {lint(replace("in"))}}};
    testing::expect_lints(code, Lexicon::real(), codes,
                          {"For writing code, the preposition should be `in` rather than `on`.", LintKind::Usage, 127});
}

}  // namespace
}  // namespace lexoran_core
