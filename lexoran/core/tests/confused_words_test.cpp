// Confused words and word-list rules: each rule's cases, with the texts it must leave alone.
#include <gtest/gtest.h>

#include "rules/word_choice/confused_words.h"
#include "word_choice_cases.h"

namespace lexoran_core::testing {

using namespace linting::word_choice;

namespace {

// Starts from ordinary noun metadata and adds the swear flag. In the fixture below, "bull" is a
// plain noun, so the flag is all that sets it apart from the flagged words.
DictWordMetadata swear_word() {
    DictWordMetadata m = noun();
    m.swear = true;
    return m;
}

// "usable" and "unusable" are adjectives; "kempt" is no word of its own, so "unkempt" has no
// positive twin.
const Lexicon& un_words() {
    // The rule takes "un" off the adjective and needs the rest to be a listed word. "unusable"
    // leads to "usable", while "unhappier" would need "happier", which has no row, so "barely
    // unhappier" stays clean.
    static const Lexicon lexicon = Lexicon::fixture({
        {"barely", adverb()},
        {"usable", adjective()},
        {"unusable", adjective()},
        {"unkempt", adjective()},
        {"happy", adjective({.degree = Degree::Positive})},
        {"unhappy", adjective({.degree = Degree::Positive})},
        {"unhappier", adjective({.degree = Degree::Comparative})},
    });
    return lexicon;
}

// Swear flags decide what the rule sees; "crap" is flagged but has no mask and no euphemism.
const Lexicon& swear_words() {
    // "bull" is listed without the flag to show that the opening letters of "bullshit" are not
    // enough for a lint.
    static const Lexicon lexicon = Lexicon::fixture({
        {"bullshit", swear_word()},
        {"shit", swear_word()},
        {"dumbass", swear_word()},
        {"crap", swear_word()},
        {"bull", noun()},
    });
    return lexicon;
}

}  // namespace

// kBarelyUn gets un_words() twice, as the lexicon for reading the text and as the dictionary for
// looking up the positive twin. Both should come from the same word list, or the two steps would
// disagree on which words exist.
std::span<const RuleTable> confused_words_tables() {
    static const std::vector<RuleTable> tables = {
        {kBought,
         {"Prefer the past-tense form `bought` here.", LintKind::WordChoice, 31},
         {
             {"I ⟦bough⟧ a car.", {lint(replace("bought"))}},
             {"I've ⟦bough⟧ a car.", {lint(replace("bought"))}},
             {"I’ve ⟦bough⟧ a car.", {lint(replace("bought"))}},
             {"They have never ⟦bough⟧ it.", {lint(replace("bought"))}},
             {"SHE ⟦BOUGH⟧ IT.", {lint(replace("BOUGHT"))}},
             {"The bough broke.", {}},
             {"I bought a car.", {}},
         }},
        {kBrandBrandish,
         {"`Brandish` means to wield a weapon. You probably mean `brand`.", LintKind::Malapropism, 127},
         {
             {"He ⟦brandished⟧ me a liar.", {lint(replace("branded"))}},
             {"They ⟦Brandish⟧ us as traitors.", {lint(replace("Brand"))}},
             {"She ⟦brandishes⟧ him a fool.", {lint(replace("brands"))}},
             {"He kept brandishing them.", {}},
             {"He brandished it at the crowd.", {}},
         }},
        {kBarelyUn,
         {"Using `barely` with a negative adjective is a kind of double negative", LintKind::Miscellaneous, 127},
         {
             {"It is barely ⟦unusable⟧.", {lint(replace("usable"))}},
             {"Barely ⟦UNUSABLE⟧.", {lint(replace("USABLE"))}},
             {"She was barely ⟦Unhappy⟧.", {lint(replace("Happy"))}},
             {"It is barely usable.", {}},
             {"He was barely unkempt.", {}},
             {"She was barely unhappier.", {}},
         },
         &un_words(),
         {.dictionary = un_words().dictionary()}},
        {kAnalogAcousticBike,
         {"Consider a more standard term.", LintKind::WordChoice, 127},
         {
             {"I ride an ⟦acoustic bike⟧.", {lint(replace("pedal bike"))}},
             {"⟦Acoustic bike⟧ for sale.", {lint(replace("Pedal bike"))}},
             {"TWO ⟦ANALOGUE BICYCLES⟧.", {lint(replace("PEDAL BICYCLES"))}},
             {"An electric bike.", {}},
         }},
        {kAnalogAcousticBike,
         {"Consider a more standard term.", LintKind::WordChoice, 127},
         {
             {"I ride an ⟦analog bike⟧.", {lint(replace("pushbike"), replace("pedal bike"))}},
             {"Two ⟦analogue bicycles⟧.", {lint(replace("push bicycles"), replace("pedal bicycles"))}},
         },
         &Lexicon::real(),
         {.dialect = Dialect::British}},
        {kAvoidCurses,
         {"Try to avoid offensive language.", LintKind::WordChoice, 127},
         {
             {"That is ⟦bullshit⟧.",
              {lint(replace("bull****"), replace("bullsh*t"), replace("bullcrap"), replace("bulldust"), replace("lie"),
                    replace("lies"))}},
             {"⟦Shit⟧, it broke.",
              {lint(replace("****"), replace("Sh*t"), replace("Crap"), replace("Poo"), replace("Poop"),
                    replace("Feces"), replace("Dung"), replace("Damn"), replace("Hoot"))}},
             {"What a ⟦dumbass⟧.",
              {lint(replace("dumb***"), replace("dumba**"), replace("idiot"), replace("fool"))}},
             {"That is crap.", {}},
             {"A bull in a field.", {}},
         },
         &swear_words()},
    };
    return tables;
}

namespace {

// Texts with an empty list matter most for the word-list rules: "crap" has the swear flag but must
// give no lint, because there is nothing to suggest for it.
TEST(ConfusedWords, EachRuleFlagsItsCasesAndNothingElse) {
    for (const RuleTable& table : confused_words_tables()) expect_table(table);
}

// The real word list's flags and classes give the same answers.
TEST(ConfusedWords, RealLexicon) {
    // The fixtures set flags and classes by hand, so these cases check that the full word list
    // marks "bullshit" as a swear word and holds "usable" as the twin of "unusable". kBarelyUn
    // again gets its lexicon and dictionary from one source.
    const std::vector<RuleTable> tables = {
        {kAvoidCurses,
         {"Try to avoid offensive language.", LintKind::WordChoice, 127},
         {
             {"That is ⟦bullshit⟧.",
              {lint(replace("bull****"), replace("bullsh*t"), replace("bullcrap"), replace("bulldust"), replace("lie"),
                    replace("lies"))}},
             {"The donkey pulled the cart.", {}},
         }},
        {kBarelyUn,
         {"Using `barely` with a negative adjective is a kind of double negative", LintKind::Miscellaneous, 127},
         {
             {"It is barely ⟦unusable⟧.", {lint(replace("usable"))}},
             {"It is barely usable.", {}},
         },
         &Lexicon::real(),
         {.dictionary = Lexicon::real().dictionary()}},
    };
    for (const RuleTable& table : tables) expect_table(table);
}

}  // namespace
}  // namespace lexoran_core::testing
