// Sentence-context rules: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/sentence_context.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

namespace {

// "crops" is a noun, so "Rain damages crops" reads as a verb with its object.
const Lexicon& damage_words() {
    // Built once, on the first call, and alive until the program ends. The `kDamages` row below
    // stores this lexicon's address, so the object must outlive that row. Being local to a
    // function, it is also ready whenever the table's initialiser asks for it, whatever the order
    // of static initialisation across files. Words of the cases that are not listed here, such as
    // "storm" and "rain", are unknown to this lexicon.
    static const Lexicon lexicon = Lexicon::fixture({
        {"crops", noun({.is_plural = true})},
        {"it", pronoun({.is_personal = true, .is_singular = true, .person = Person::Third, .is_subject = true,
                        .is_object = true})},
        {"the", determiner()},
        {"to", DictWordMetadata{.preposition = true}},
        {"must", verb({.is_auxiliary = true})},
    });
    return lexicon;
}

}  // namespace

// Sits between the two unnamed namespaces, not inside one, so the function has external linkage.
// The span owns nothing: it views the static vector below.
std::span<const RuleTable> sentence_context_tables() {
    // Static, since a span into an ordinary local vector would dangle on return. A row gives the
    // rule, the message, kind and number its lints share, its cases and, for `kDamages` alone, a
    // lexicon. The ⟦ ⟧ pair encloses the text to be reported, and an empty list means that no lint
    // may appear. Replacements follow the case of the source: "DAMAGES" becomes "DAMAGE".
    static const std::vector<RuleTable> tables = {
        {kConvenientStore,
         {"Did you mean `convenience store`?", LintKind::Eggcorn, 127},
         {
             {"The ⟦convenient⟧ store near the station sells snacks.", {lint(replace("convenience"))}},
             // A comma does not end a sentence.
             {"Near the station, a ⟦Convenient⟧ store opened.", {lint(replace("Convenience"))}},
             {"The convenient store saves the value in the cache.", {}},
             {"I like a convenient store.", {}},
             {"We shop there. I like a convenient store.", {}},
         }},
        {kDamages,
         {"Singular `damage` is correct when not referring to a court case.", LintKind::Usage, 127},
         {
             {"The storm caused ⟦damages⟧ to the roof.", {lint(replace("damage"))}},
             {"THE STORM CAUSED ⟦DAMAGES⟧.", {lint(replace("DAMAGE"))}},
             {"The flood caused many ⟦damages⟧.", {lint(replace("damage"))}},
             {"The court awarded damages in the case.", {}},
             {"He is liable for damages.", {}},
             {"Some states do not allow the limitation of incidental or consequential damages.", {}},
             {"It damages the engine.", {}},
             {"Rain damages crops.", {}},
             // A payment anywhere before: money owed.
             {"You must pay the damages.", {}},
             {"Pay the damages.", {}},
             {"The damage was small.", {}},
         },
         &damage_words()},
        {kDissembleDisassemble,
         {"Did you confuse `dissemble` for `disassemble`?", LintKind::WordChoice, 127},
         {
             {"The tool can ⟦dissemble⟧ the binary.", {lint(replace("disassemble"))}},
             {"⟦DISSEMBLE⟧ THE CODE.", {lint(replace("DISASSEMBLE"))}},
             {"We ⟦dissembled⟧ the old engine, part by part.", {lint(replace("disassembled"))}},
             {"He dissembled about his motives.", {}},
             {"The code is clean. He dissembled.", {}},
         }},
    };
    return tables;
}

namespace {

TEST(SentenceContext, EachRuleFlagsItsCasesAndNothingElse) {
    // A new row in the table is tested with no change here.
    for (const RuleTable& table : sentence_context_tables()) expect_table(table);
}

// Repeats four `kDamages` cases without the pointer to `damage_words()`, so they do not lean on
// that small hand-made word list.
TEST(SentenceContext, RealLexicon) {
    // An ordinary local is enough here, because the tables are used up before the test returns.
    const std::vector<RuleTable> tables = {
        {kDamages,
         {"Singular `damage` is correct when not referring to a court case.", LintKind::Usage, 127},
         {
             {"The storm caused ⟦damages⟧ to the roof.", {lint(replace("damage"))}},
             {"Rain damages crops.", {}},
             {"It damages the engine.", {}},
             {"You must pay the damages.", {}},
         }},
    };
    for (const RuleTable& table : tables) expect_table(table);
}

}  // namespace
}  // namespace lexoran_core::testing
