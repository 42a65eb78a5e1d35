// The curated rule set: every rule of the library in one group, run by the curated configuration.
#include <cstdio>
#include <cstdlib>

#include "lexicon/trie_dictionary.h"
#include "rules/curated.h"
#include "rules/curated_config.h"
#include "rules/families.h"
#include "rules/rill_rules.h"
#include "rules/tables/be_adjective_confusions.h"
#include "rules/tables/closed_compounds.h"
#include "rules/tables/initialisms.h"
#include "rules/tables/phrase_set_corrections.h"
#include "rules/tables/proper_noun_capitalization_linters.h"

namespace lexoran_core::linting {
namespace {

kit::RuleArgs table_rule_args(families::Takes takes, const families::SharedDictionary& dictionary) {
    switch (takes) {
        case families::Takes::Dictionary: return {.dictionary = dictionary};
        case families::Takes::American: return {Dialect::American};
        case families::Takes::WordTrie: return {.dictionary = spell::TrieDictionary::DICT()};
        case families::Takes::Nothing: break;
    }
    return {};
}

void add_rule(LintGroup& group, const families::Rule& rule, const families::SharedDictionary& dictionary) {
    if (rule.row) {
        auto made = std::make_unique<kit::TableRule>(*rule.row, table_rule_args(rule.takes, dictionary));
        if (rule.plain) {
            group.add(rule.row->name, std::move(made));
        } else {
            group.add_chunk_expr_linter(rule.row->name, std::move(made));
        }
    } else if (rule.plain) {
        group.add(rule.name, rule.make(dictionary));
    } else {
        group.add_chunk_expr_linter(rule.name, rule.make_chunk(dictionary));
    }
}

}  // namespace

LintGroup new_curated(std::shared_ptr<const spell::FstDictionary> dictionary) {
    LintGroup group = LintGroup::empty();

    // The table-driven families, each rule under a name not taken before (a taken name goes on
    // the duplicate list); the configuration is set below.
    group.add_all(rill_rules::lint_group());
    group.add_all(phrase_set_corrections::lint_group());
    group.add_all(proper_noun_capitalization_linters::lint_group());
    group.add_all(closed_compounds::lint_group());
    group.add_all(initialisms::lint_group());
    group.add_all(be_adjective_confusions::lint_group());

    // The hand-written rules, family by family; a name a family above already registered keeps
    // that rule and goes on the duplicate list. The groups hold their rules by name, so the order
    // of registration changes nothing else.
    for (auto family : families::kAll) {
        for (const auto& rule : family()) add_rule(group, rule, dictionary);
    }

    auto config = curated_config::structured().to_flat_config();
    if (!config) {
        std::fputs("The curated rule configuration does not flatten.\n", stderr);
        std::abort();
    }
    group.config = std::move(*config);
    return group;
}

}  // namespace lexoran_core::linting
