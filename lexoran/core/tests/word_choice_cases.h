// The case tables of the word-choice rules: each rule row with the texts it must flag (spans,
// suggestions, messages, kinds, priorities) and must leave alone, and the lexicon they run on.
// Each family's test file defines its tables; the checks shared by every table (the fixes leave
// text the curated group accepts, bad input stays safe) run over all of them.
#pragma once

#include <span>
#include <vector>

#include "linting/table_rule.h"
#include "rule_harness.h"

namespace lexoran_core::testing {

struct RuleTable {
    const linting::kit::RuleRow& row;
    RuleDefaults defaults;
    std::vector<RuleCase> cases;
    const Lexicon* lexicon = &Lexicon::real();
    linting::kit::RuleArgs args = {};
};

inline void expect_table(const RuleTable& table) {
    SCOPED_TRACE(std::string(table.row.name));
    linting::kit::TableRule rule(table.row, table.args);
    expect_lints(rule, *table.lexicon, table.cases, table.defaults);
}

// One family's tables each; defined in the family's test file.
std::span<const RuleTable> idiom_small_words_tables();
std::span<const RuleTable> idiom_word_forms_tables();
std::span<const RuleTable> confused_words_tables();
std::span<const RuleTable> sound_alikes_tables();
std::span<const RuleTable> particles_tables();
std::span<const RuleTable> collocations_tables();
std::span<const RuleTable> compound_idioms_tables();
std::span<const RuleTable> sentence_context_tables();
std::span<const RuleTable> prepositions_tables();
std::span<const RuleTable> look_alikes_tables();
std::span<const RuleTable> missing_words_tables();
std::span<const RuleTable> fixed_phrases_tables();
std::span<const RuleTable> idiom_words_tables();
std::span<const RuleTable> word_order_tables();
std::span<const RuleTable> compounds_ranges_tables();
std::span<const RuleTable> garbled_idioms_tables();
std::span<const RuleTable> confusables_tables();
std::span<const RuleTable> preferred_forms_tables();
std::span<const RuleTable> misspellings_tables();
std::span<const RuleTable> idiom_hyphenation_tables();
std::span<const RuleTable> verb_constructions_tables();

inline std::vector<std::span<const RuleTable>> word_choice_tables() {
    return {idiom_small_words_tables(), idiom_word_forms_tables(), confused_words_tables(), sound_alikes_tables(),
            particles_tables(),         collocations_tables(),     compound_idioms_tables(), sentence_context_tables(),
            prepositions_tables(),      look_alikes_tables(),      missing_words_tables(),   fixed_phrases_tables(),
            idiom_words_tables(),       word_order_tables(),       compounds_ranges_tables(), garbled_idioms_tables(),
            confusables_tables(),       preferred_forms_tables(),  misspellings_tables(),     idiom_hyphenation_tables(),
            verb_constructions_tables()};
}

// Whether a lint touches the characters a suggestion wrote; at a removal point (an empty span),
// whether it spans the join.
inline bool overlaps(Span lint, Span fixed) {
    if (fixed.is_empty()) return lint.start < fixed.start && fixed.start < lint.end;
    return lint.start < fixed.end && fixed.start < lint.end;
}

}  // namespace lexoran_core::testing
