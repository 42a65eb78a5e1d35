// The curated rule set: every rule of the library in one group, run by the curated configuration.
#include <cstdio>
#include <cstdlib>

#include "linting/lint_group.h"
#include "linting/structured_config.h"
#include "rules/grammar/capitalization.h"
#include "rules/grammar/possessives.h"
#include "rules/grammar/pronoun_case.h"
#include "rules/grammar/pronoun_contraction.h"
#include "rules/grammar/punctuation_marks.h"
#include "rules/grammar/spacing.h"
#include "rules/grammar/spell_check.h"
#include "rules/grammar/theyre_there.h"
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
    using kit::TableRule;
    const kit::RuleArgs with_dictionary{.dictionary = dictionary};
    group.add("CapitalizePersonalPronouns", std::make_unique<CapitalizePersonalPronouns>());
    group.add("CommaFixes", std::make_unique<CommaFixes>());
    group.add_chunk_expr_linter("Dashes", std::make_unique<TableRule>(punctuation_marks::kDashes));
    group.add_chunk_expr_linter("DotInitialisms", std::make_unique<TableRule>(punctuation_marks::kDotInitialisms));
    group.add("EllipsisLength", std::make_unique<EllipsisLength>());
    group.add_chunk_expr_linter("ElsePossessive", std::make_unique<TableRule>(possessives::kElsePossessive));
    group.add_chunk_expr_linter("InDemandInDepth", std::make_unique<TableRule>(punctuation_marks::kInDemandInDepth));
    group.add_chunk_expr_linter("MultipleSequentialPronouns",
                                std::make_unique<TableRule>(pronoun_case::kMultipleSequentialPronouns));
    group.add("NoFrenchSpaces", std::make_unique<NoFrenchSpaces>());
    group.add("NoOxfordComma", std::make_unique<NoOxfordComma>());
    group.add_chunk_expr_linter("NorModalPronoun", std::make_unique<TableRule>(pronoun_case::kNorModalPronoun));
    group.add("NumberSuffixCapitalization", std::make_unique<NumberSuffixCapitalization>());
    group.add("OxfordComma", std::make_unique<OxfordComma>());
    group.add("PossessiveNoun", std::make_unique<TableRule>(possessives::kPossessiveNoun, with_dictionary));
    group.add_chunk_expr_linter("PossessiveYour", std::make_unique<TableRule>(possessives::kPossessiveYour));
    group.add("PronounContraction", pronoun_contraction::pronoun_contraction());
    group.add("QuoteSpacing", std::make_unique<QuoteSpacing>());
    group.add("SentenceCapitalization", std::make_unique<SentenceCapitalization>(dictionary));
    group.add("Spaces", std::make_unique<Spaces>());
    group.add("SubjectPronoun", std::make_unique<TableRule>(pronoun_case::kSubjectPronoun));
    group.add_chunk_expr_linter("TamsensOrlick", std::make_unique<TableRule>(capitalization::kTamsensOrlick));
    group.add_chunk_expr_linter("TheMy", std::make_unique<TableRule>(possessives::kTheMy));
    group.add_chunk_expr_linter("TheProperNounPossessive",
                                std::make_unique<TableRule>(capitalization::kTheProperNounPossessive));
    group.add_chunk_expr_linter("ThereOwn", std::make_unique<TableRule>(theyre_there::kThereOwn));
    group.add_chunk_expr_linter("Theres", std::make_unique<TableRule>(theyre_there::kTheres));
    group.add("TheyreConfusions", theyre_there::theyre_confusions());
    group.add_chunk_expr_linter("TransposedSpace", std::make_unique<TableRule>(spacing::kTransposedSpace, with_dictionary));
    group.add("UnclosedQuotes", std::make_unique<UnclosedQuotes>());
    group.add("UseEllipsisCharacter", std::make_unique<UseEllipsisCharacter>());
    group.add("UseTitleCase", std::make_unique<UseTitleCase>(dictionary));
    group.add_chunk_expr_linter("WhomSubjectOfVerb", std::make_unique<TableRule>(pronoun_case::kWhomSubjectOfVerb));
    group.add("SpellCheck", std::make_unique<SpellCheck>(dictionary, Dialect::American));
    group.add("WereWhere", std::make_unique<TableRule>(theyre_there::kWereWhere));
    group.add("WrongApostrophe", std::make_unique<TableRule>(punctuation_marks::kWrongApostrophe));

    auto config = StructuredConfig::curated().to_flat_config();
    if (!config) {
        std::fputs("The curated rule configuration does not flatten.\n", stderr);
        std::abort();
    }
    group.config = std::move(*config);
    return group;
}

}  // namespace lexoran_core::linting
