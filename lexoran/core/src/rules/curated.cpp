// The curated rule set: every rule of the library in one group, run by the curated configuration.
#include <cstdio>
#include <cstdlib>

#include "linting/lint_group.h"
#include "linting/structured_config.h"
#include "rules/grammar/its_rules.h"
#include "rules/grammar/noun_verb_confusion.h"
#include "rules/grammar/past_forms.h"
#include "rules/grammar/pronoun_verb_agreement.h"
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

    // The table-driven families; whatever configuration each carries is replaced below.
    group.merge_from(rill_rules::lint_group());
    group.merge_from(phrase_set_corrections::lint_group());
    group.merge_from(proper_noun_capitalization_linters::lint_group());
    group.merge_from(closed_compounds::lint_group());
    group.merge_from(initialisms::lint_group());
    group.merge_from(be_adjective_confusions::lint_group());

    // The hand-written rules, one line each, in code-point order of their names; after them, in
    // the same order, AspireTo, ConvenientStore, Damages, DissembleDisassemble,
    // MultipleFrequencyAdverbs, NoHarmNoFoul, PluralDecades, SpellCheck, ThereIsAgreement,
    // WebScraping, WereWhere and WrongApostrophe. A plain rule goes in with `add`, an expression
    // rule with `add_chunk_expr_linter`; a name a family already registered keeps the family's
    // rule. Rules that read the dictionary take a reference of their own (`dictionary`), rules
    // with a dialect take Dialect::American.
    using kit::TableRule;
    const kit::RuleArgs with_dictionary{.dictionary = dictionary};
    group.add_chunk_expr_linter("HavePronoun", std::make_unique<TableRule>(pronoun_verb_agreement::kHavePronoun));
    group.add_chunk_expr_linter("HelpedPast", std::make_unique<HelpedPast>(dictionary));
    group.add_chunk_expr_linter("IAmAgreement", std::make_unique<TableRule>(pronoun_verb_agreement::kIAmAgreement));
    group.add("InflectedVerbAfterTo", std::make_unique<InflectedVerbAfterTo>(dictionary));
    group.add("ItsContraction", its_rules::its_contraction());
    group.add_chunk_expr_linter("ItsPossessive", std::make_unique<TableRule>(its_rules::kItsPossessive));
    group.add("NounVerbConfusion", noun_verb_confusion::noun_verb_confusion());
    group.add_chunk_expr_linter("PronounAre", std::make_unique<TableRule>(pronoun_verb_agreement::kPronounAre));
    group.add_chunk_expr_linter("PronounInflectionBe",
                                std::make_unique<TableRule>(pronoun_verb_agreement::kPronounInflectionBe));
    group.add_chunk_expr_linter("PronounKnew", std::make_unique<TableRule>(pronoun_verb_agreement::kPronounKnew));
    group.add_chunk_expr_linter("PronounVerbAgreement",
                                std::make_unique<TableRule>(pronoun_verb_agreement::kPronounVerbAgreement, with_dictionary));
    group.add_chunk_expr_linter("SimplePastToPastParticiple",
                                std::make_unique<TableRule>(past_forms::kSimplePastToPastParticiple));
    group.add_chunk_expr_linter("WillNonLemma", std::make_unique<TableRule>(past_forms::kWillNonLemma, with_dictionary));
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
