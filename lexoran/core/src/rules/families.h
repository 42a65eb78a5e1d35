// The hand-written rules of the curated set, family by family: each family file exports its rules
// as rows, each with the configuration group that lists it, and the curated builder registers
// every row of every family listed here under its name. A rule that is a table row is registered
// under its row's name; a rule type of its own gives its name beside the function that makes it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "lexicon/fst_dictionary.h"
#include "linting/expr_linter.h"
#include "linting/linter.h"
#include "linting/table_rule.h"

namespace lexoran_core::linting::families {

// The dictionary the curated set is built with.
using SharedDictionary = std::shared_ptr<const spell::FstDictionary>;

// What a table rule is built with besides its row.
enum class Takes : std::uint8_t {
    Nothing,
    Dictionary,  // a reference of its own to the set's dictionary
    American,    // the dialect the set is built for
    WordTrie,    // the shared trie dictionary
};

struct Rule {
    // The key of the curated configuration group that lists it.
    std::string_view group;
    const kit::RuleRow* row = nullptr;
    Takes takes = Takes::Nothing;
    // Registered as a plain rule, else as a chunk rule.
    bool plain = false;
    // A rule type of its own: its name, and what makes it (`make` for a plain rule, `make_chunk`
    // for a chunk rule).
    std::string_view name = {};
    std::unique_ptr<Linter> (*make)(const SharedDictionary&) = nullptr;
    std::unique_ptr<ExprLinter> (*make_chunk)(const SharedDictionary&) = nullptr;

    std::string_view registered_name() const { return row ? row->name : name; }
};

// A table rule listed in the configuration group, registered as a chunk rule or as a plain rule.
constexpr Rule chunk(std::string_view group, const kit::RuleRow& row, Takes takes = Takes::Nothing) {
    return {group, &row, takes, false};
}
constexpr Rule plain(std::string_view group, const kit::RuleRow& row, Takes takes = Takes::Nothing) {
    return {group, &row, takes, true};
}
// A rule type of its own, listed in the configuration group.
constexpr Rule chunk(std::string_view group, std::string_view name,
                     std::unique_ptr<ExprLinter> (*make)(const SharedDictionary&)) {
    return {group, nullptr, Takes::Nothing, false, name, nullptr, make};
}
constexpr Rule plain(std::string_view group, std::string_view name,
                     std::unique_ptr<Linter> (*make)(const SharedDictionary&)) {
    return {group, nullptr, Takes::Nothing, true, name, make, nullptr};
}

std::span<const Rule> be_progressive_rules();
std::span<const Rule> capitalization_rules();
std::span<const Rule> comparisons_rules();
std::span<const Rule> compound_nouns_rules();
std::span<const Rule> dates_times_rules();
std::span<const Rule> determiners_rules();
std::span<const Rule> fixed_expressions_rules();
std::span<const Rule> infinitives_rules();
std::span<const Rule> its_rules_rules();
std::span<const Rule> mass_nouns_rules();
std::span<const Rule> modals_rules();
std::span<const Rule> negation_rules();
std::span<const Rule> noun_verb_confusion_rules();
std::span<const Rule> nouns_as_verbs_rules();
std::span<const Rule> numbers_rules();
std::span<const Rule> one_of_the_rules();
std::span<const Rule> past_forms_rules();
std::span<const Rule> possessives_rules();
std::span<const Rule> pronoun_case_rules();
std::span<const Rule> pronoun_contraction_rules();
std::span<const Rule> pronoun_verb_agreement_rules();
std::span<const Rule> punctuation_marks_rules();
std::span<const Rule> spacing_rules();
std::span<const Rule> spell_check_rules();
std::span<const Rule> split_merge_rules();
std::span<const Rule> there_is_agreement_rules();
std::span<const Rule> theyre_there_rules();
std::span<const Rule> units_shorthands_rules();
std::span<const Rule> verb_prepositions_rules();
std::span<const Rule> word_forms_rules();
std::span<const Rule> dialect_phrases_rules();
std::span<const Rule> dialect_tables_rules();
std::span<const Rule> dictionary_backed_rules();
std::span<const Rule> idioms_rules();
std::span<const Rule> intensifiers_rules();
std::span<const Rule> lets_and_number_rules();
std::span<const Rule> style_look_alikes_rules();
std::span<const Rule> phrase_corrections_rules();
std::span<const Rule> redundant_phrases_rules();
std::span<const Rule> redundant_words_rules();
std::span<const Rule> repeated_words_rules();
std::span<const Rule> set_phrases_rules();
std::span<const Rule> style_markers_rules();
std::span<const Rule> to_too_rules();
std::span<const Rule> collocations_rules();
std::span<const Rule> compound_idioms_rules();
std::span<const Rule> compounds_ranges_rules();
std::span<const Rule> confusables_rules();
std::span<const Rule> confused_words_rules();
std::span<const Rule> fixed_phrases_rules();
std::span<const Rule> garbled_idioms_rules();
std::span<const Rule> idiom_hyphenation_rules();
std::span<const Rule> idiom_small_words_rules();
std::span<const Rule> idiom_word_forms_rules();
std::span<const Rule> idiom_words_rules();
std::span<const Rule> word_choice_look_alikes_rules();
std::span<const Rule> missing_words_rules();
std::span<const Rule> misspellings_rules();
std::span<const Rule> particles_rules();
std::span<const Rule> preferred_forms_rules();
std::span<const Rule> prepositions_rules();
std::span<const Rule> sentence_context_rules();
std::span<const Rule> sound_alikes_rules();
std::span<const Rule> verb_constructions_rules();
std::span<const Rule> word_order_rules();

// Every family's rules; a new family adds its function here.
inline constexpr std::span<const Rule> (*kAll[])() = {
    be_progressive_rules,
    capitalization_rules,
    comparisons_rules,
    compound_nouns_rules,
    dates_times_rules,
    determiners_rules,
    fixed_expressions_rules,
    infinitives_rules,
    its_rules_rules,
    mass_nouns_rules,
    modals_rules,
    negation_rules,
    noun_verb_confusion_rules,
    nouns_as_verbs_rules,
    numbers_rules,
    one_of_the_rules,
    past_forms_rules,
    possessives_rules,
    pronoun_case_rules,
    pronoun_contraction_rules,
    pronoun_verb_agreement_rules,
    punctuation_marks_rules,
    spacing_rules,
    spell_check_rules,
    split_merge_rules,
    there_is_agreement_rules,
    theyre_there_rules,
    units_shorthands_rules,
    verb_prepositions_rules,
    word_forms_rules,
    dialect_phrases_rules,
    dialect_tables_rules,
    dictionary_backed_rules,
    idioms_rules,
    intensifiers_rules,
    lets_and_number_rules,
    style_look_alikes_rules,
    phrase_corrections_rules,
    redundant_phrases_rules,
    redundant_words_rules,
    repeated_words_rules,
    set_phrases_rules,
    style_markers_rules,
    to_too_rules,
    collocations_rules,
    compound_idioms_rules,
    compounds_ranges_rules,
    confusables_rules,
    confused_words_rules,
    fixed_phrases_rules,
    garbled_idioms_rules,
    idiom_hyphenation_rules,
    idiom_small_words_rules,
    idiom_word_forms_rules,
    idiom_words_rules,
    word_choice_look_alikes_rules,
    missing_words_rules,
    misspellings_rules,
    particles_rules,
    preferred_forms_rules,
    prepositions_rules,
    sentence_context_rules,
    sound_alikes_rules,
    verb_constructions_rules,
    word_order_rules,
};

}  // namespace lexoran_core::linting::families
