// The case tables of the miscellaneous rules (set phrases, to/too, let's, articles, did + past,
// look-alikes, phrase corrections): each family's test file defines its tables; the checks
// shared by all of them (fixes leave text the curated group accepts, odd input stays safe) run
// over every table and over the merged and plain rules' cases.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "word_choice_cases.h"

namespace lexoran_core::testing {

// A rule that is no single row (a merged or plain rule) with its cases.
struct LinterCases {
    std::string_view name;
    std::function<std::unique_ptr<linting::Linter>()> make;
    RuleDefaults defaults;
    std::vector<RuleCase> cases;
};

std::span<const RuleTable> set_phrases_tables();
std::span<const RuleTable> lets_and_number_tables();
std::span<const LinterCases> lets_and_number_linters();
std::span<const RuleTable> to_too_tables();
std::span<const LinterCases> to_too_linters();
std::span<const RuleTable> style_look_alikes_tables();
std::span<const RuleTable> dictionary_backed_tables();
std::span<const RuleTable> phrase_corrections_tables();

inline std::vector<std::span<const RuleTable>> misc_tables() {
    return {set_phrases_tables(),      lets_and_number_tables(),   to_too_tables(),
            style_look_alikes_tables(), dictionary_backed_tables(), phrase_corrections_tables()};
}
inline std::vector<std::span<const LinterCases>> misc_linters() { return {lets_and_number_linters(), to_too_linters()}; }

inline void expect_linter_cases(const LinterCases& rule) {
    SCOPED_TRACE(std::string(rule.name));
    auto linter = rule.make();
    expect_lints(*linter, Lexicon::real(), rule.cases, rule.defaults);
}

}  // namespace lexoran_core::testing
