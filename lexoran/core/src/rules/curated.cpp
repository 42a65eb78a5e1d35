// The curated rule set: every rule of the library in one group, run by the curated configuration.
#include <cstdio>
#include <cstdlib>

#include "linting/lint_group.h"
#include "linting/structured_config.h"
#include "rules/grammar/spell_check.h"
#include "rules/rill_rules.h"
#include "rules/tables/be_adjective_confusions.h"
#include "rules/tables/closed_compounds.h"
#include "rules/tables/initialisms.h"
#include "rules/tables/phrase_set_corrections.h"
#include "rules/tables/proper_noun_capitalization_linters.h"

namespace lexoran_core::linting {

LintGroup LintGroup::new_curated(std::shared_ptr<const spell::FstDictionary> dictionary) {
    LintGroup group = LintGroup::empty();

    // The table-driven families, each rule under a name not taken before (a taken name goes on
    // the duplicate list); the configuration is set below.
    group.add_all(rill_rules::lint_group());
    group.add_all(phrase_set_corrections::lint_group());
    group.add_all(proper_noun_capitalization_linters::lint_group());
    group.add_all(closed_compounds::lint_group());
    group.add_all(initialisms::lint_group());
    group.add_all(be_adjective_confusions::lint_group());

    // The hand-written rules, one line each, in code-point order of their names; after them, in
    // the same order, AspireTo, ConvenientStore, Damages, DissembleDisassemble,
    // MultipleFrequencyAdverbs, NoHarmNoFoul, PluralDecades, SpellCheck, ThereIsAgreement,
    // WebScraping, WereWhere and WrongApostrophe. A plain rule goes in with `add`, an expression
    // rule with `add_chunk_expr_linter`; a name a family already registered keeps the family's
    // rule and goes on the duplicate list. Rules that read the dictionary take a reference of their own (`dictionary`), rules
    // with a dialect take Dialect::American.
    group.add("SpellCheck", std::make_unique<SpellCheck>(dictionary, Dialect::American));

    auto config = StructuredConfig::curated().to_flat_config();
    if (!config) {
        std::fputs("The curated rule configuration does not flatten.\n", stderr);
        std::abort();
    }
    group.config = std::move(*config);
    return group;
}

}  // namespace lexoran_core::linting
