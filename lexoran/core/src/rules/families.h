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

// Every family's function, once, by the folder of its file: declared here and listed in the
// arrays below. A new family adds its function to its folder's list.
#define LEXORAN_GRAMMAR_FAMILIES(FAMILY) \
    FAMILY(be_progressive_rules) \
    FAMILY(capitalization_rules) \
    FAMILY(comparisons_rules) \
    FAMILY(compound_nouns_rules) \
    FAMILY(dates_times_rules) \
    FAMILY(determiners_rules) \
    FAMILY(fixed_expressions_rules) \
    FAMILY(infinitives_rules) \
    FAMILY(its_rules_rules) \
    FAMILY(mass_nouns_rules) \
    FAMILY(modals_rules) \
    FAMILY(negation_rules) \
    FAMILY(noun_verb_confusion_rules) \
    FAMILY(nouns_as_verbs_rules) \
    FAMILY(numbers_rules) \
    FAMILY(one_of_the_rules) \
    FAMILY(past_forms_rules) \
    FAMILY(possessives_rules) \
    FAMILY(pronoun_case_rules) \
    FAMILY(pronoun_contraction_rules) \
    FAMILY(pronoun_verb_agreement_rules) \
    FAMILY(punctuation_marks_rules) \
    FAMILY(spacing_rules) \
    FAMILY(spell_check_rules) \
    FAMILY(split_merge_rules) \
    FAMILY(there_is_agreement_rules) \
    FAMILY(theyre_there_rules) \
    FAMILY(units_shorthands_rules) \
    FAMILY(verb_prepositions_rules) \
    FAMILY(word_forms_rules)
#define LEXORAN_STYLE_FAMILIES(FAMILY) \
    FAMILY(dialect_phrases_rules) \
    FAMILY(dialect_tables_rules) \
    FAMILY(dictionary_backed_rules) \
    FAMILY(idioms_rules) \
    FAMILY(intensifiers_rules) \
    FAMILY(lets_and_number_rules) \
    FAMILY(style_look_alikes_rules) \
    FAMILY(phrase_corrections_rules) \
    FAMILY(redundant_phrases_rules) \
    FAMILY(redundant_words_rules) \
    FAMILY(repeated_words_rules) \
    FAMILY(set_phrases_rules) \
    FAMILY(style_markers_rules) \
    FAMILY(to_too_rules)
#define LEXORAN_WORD_CHOICE_FAMILIES(FAMILY) \
    FAMILY(collocations_rules) \
    FAMILY(compound_idioms_rules) \
    FAMILY(compounds_ranges_rules) \
    FAMILY(confusables_rules) \
    FAMILY(confused_words_rules) \
    FAMILY(fixed_phrases_rules) \
    FAMILY(garbled_idioms_rules) \
    FAMILY(idiom_hyphenation_rules) \
    FAMILY(idiom_small_words_rules) \
    FAMILY(idiom_word_forms_rules) \
    FAMILY(idiom_words_rules) \
    FAMILY(word_choice_look_alikes_rules) \
    FAMILY(missing_words_rules) \
    FAMILY(misspellings_rules) \
    FAMILY(particles_rules) \
    FAMILY(preferred_forms_rules) \
    FAMILY(prepositions_rules) \
    FAMILY(sentence_context_rules) \
    FAMILY(sound_alikes_rules) \
    FAMILY(verb_constructions_rules) \
    FAMILY(word_order_rules)
#define LEXORAN_RULE_FAMILIES(FAMILY) \
    LEXORAN_GRAMMAR_FAMILIES(FAMILY) LEXORAN_STYLE_FAMILIES(FAMILY) LEXORAN_WORD_CHOICE_FAMILIES(FAMILY)

#define LEXORAN_DECLARE_FAMILY(function) std::span<const Rule> function();
LEXORAN_RULE_FAMILIES(LEXORAN_DECLARE_FAMILY)
#undef LEXORAN_DECLARE_FAMILY

using Family = std::span<const Rule> (*)();

#define LEXORAN_LIST_FAMILY(function) function,
// Every family's rules.
inline constexpr Family kAll[] = {LEXORAN_RULE_FAMILIES(LEXORAN_LIST_FAMILY)};
// The families of rules/grammar/.
inline constexpr Family kGrammar[] = {LEXORAN_GRAMMAR_FAMILIES(LEXORAN_LIST_FAMILY)};
#undef LEXORAN_LIST_FAMILY
#undef LEXORAN_RULE_FAMILIES
#undef LEXORAN_WORD_CHOICE_FAMILIES
#undef LEXORAN_STYLE_FAMILIES
#undef LEXORAN_GRAMMAR_FAMILIES

}  // namespace lexoran_core::linting::families
