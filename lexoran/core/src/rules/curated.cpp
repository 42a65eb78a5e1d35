// The curated rule set: every rule of the library in one group, run by the curated configuration.
#include <cstdio>
#include <cstdlib>

#include "linting/lint_group.h"
#include "linting/structured_config.h"
#include "rules/grammar/capitalization.h"
#include "rules/grammar/its_rules.h"
#include "rules/grammar/noun_verb_confusion.h"
#include "rules/grammar/past_forms.h"
#include "rules/grammar/possessives.h"
#include "rules/grammar/pronoun_case.h"
#include "rules/grammar/pronoun_contraction.h"
#include "rules/grammar/pronoun_verb_agreement.h"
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
#include "rules/word_choice/collocations.h"
#include "rules/word_choice/compound_idioms.h"
#include "rules/word_choice/confused_words.h"
#include "rules/word_choice/idiom_small_words.h"
#include "rules/word_choice/idiom_word_forms.h"
#include "rules/word_choice/particles.h"
#include "rules/word_choice/sentence_context.h"
#include "rules/word_choice/sound_alikes.h"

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
    group.add_chunk_expr_linter("AWaysToGo", std::make_unique<kit::TableRule>(word_choice::kAWaysToGo));
    group.add_chunk_expr_linter("AccuseOf", std::make_unique<kit::TableRule>(word_choice::kAccuseOf));
    group.add_chunk_expr_linter("Ajar", std::make_unique<kit::TableRule>(word_choice::kAjar));
    group.add_chunk_expr_linter("Akimbo", std::make_unique<kit::TableRule>(word_choice::kAkimbo));
    group.add_chunk_expr_linter("AllowTo", std::make_unique<kit::TableRule>(word_choice::kAllowTo));
    group.add_chunk_expr_linter("AnalogAcousticBike", std::make_unique<kit::TableRule>(word_choice::kAnalogAcousticBike,
                                                                                      kit::RuleArgs{Dialect::American}));
    group.add_chunk_expr_linter("ArriveTo", std::make_unique<kit::TableRule>(word_choice::kArriveTo));
    group.add_chunk_expr_linter("AsHow", std::make_unique<kit::TableRule>(word_choice::kAsHow));
    group.add_chunk_expr_linter("AvoidCurses", std::make_unique<kit::TableRule>(word_choice::kAvoidCurses));
    group.add_chunk_expr_linter("BareBones", std::make_unique<kit::TableRule>(word_choice::kBareBones));
    group.add_chunk_expr_linter("BarelyUn", std::make_unique<kit::TableRule>(word_choice::kBarelyUn,
                                                                            kit::RuleArgs{.dictionary = dictionary}));
    group.add_chunk_expr_linter("BeAllowed", std::make_unique<kit::TableRule>(word_choice::kBeAllowed));
    group.add_chunk_expr_linter("BetterOffServed",
                                std::make_unique<kit::TableRule>(word_choice::kBetterOffServed));
    group.add_chunk_expr_linter("Bought", std::make_unique<kit::TableRule>(word_choice::kBought));
    group.add_chunk_expr_linter("BrandBrandish", std::make_unique<kit::TableRule>(word_choice::kBrandBrandish));
    group.add_chunk_expr_linter("ByAccident", std::make_unique<kit::TableRule>(word_choice::kByAccident));
    group.add_chunk_expr_linter("ByOnesOwn", std::make_unique<kit::TableRule>(word_choice::kByOnesOwn));
    group.add_chunk_expr_linter("ByTheBook", std::make_unique<kit::TableRule>(word_choice::kByTheBook));
    group.add_chunk_expr_linter("CallItQuits", std::make_unique<kit::TableRule>(word_choice::kCallItQuits));
    group.add_chunk_expr_linter("CallThem", std::make_unique<kit::TableRule>(word_choice::kCallThem));
    group.add("CapitalizePersonalPronouns", std::make_unique<CapitalizePersonalPronouns>());
    group.add_chunk_expr_linter("Catch22", std::make_unique<kit::TableRule>(word_choice::kCatch22));
    group.add_chunk_expr_linter("CautionaryTale", std::make_unique<kit::TableRule>(word_choice::kCautionaryTale));
    group.add_chunk_expr_linter("CeaseTo", std::make_unique<kit::TableRule>(word_choice::kCeaseTo));
    group.add_chunk_expr_linter("ChangeTack", std::make_unique<kit::TableRule>(word_choice::kChangeTack));
    group.add_chunk_expr_linter("ChickenAndEgg", std::make_unique<kit::TableRule>(word_choice::kChickenAndEgg));
    group.add_chunk_expr_linter("ChockFull", std::make_unique<kit::TableRule>(word_choice::kChockFull));
    group.add("CommaFixes", std::make_unique<CommaFixes>());
    group.add_chunk_expr_linter("Confident", std::make_unique<kit::TableRule>(word_choice::kConfident));
    group.add_chunk_expr_linter("CraveFor", std::make_unique<kit::TableRule>(word_choice::kCraveFor));
    group.add_chunk_expr_linter("CureFor", std::make_unique<kit::TableRule>(word_choice::kCureFor));
    group.add_chunk_expr_linter("Dashes", std::make_unique<kit::TableRule>(punctuation_marks::kDashes));
    group.add_chunk_expr_linter("DenyOffer", std::make_unique<kit::TableRule>(word_choice::kDenyOffer));
    group.add_chunk_expr_linter("DigUnderTheHood",
                                std::make_unique<kit::TableRule>(word_choice::kDigUnderTheHood));
    group.add_chunk_expr_linter("DoMistake", std::make_unique<kit::TableRule>(word_choice::kDoMistake));
    group.add_chunk_expr_linter("DotInitialisms", std::make_unique<kit::TableRule>(punctuation_marks::kDotInitialisms));
    group.add("EllipsisLength", std::make_unique<EllipsisLength>());
    group.add_chunk_expr_linter("ElsePossessive", std::make_unique<kit::TableRule>(possessives::kElsePossessive));
    group.add_chunk_expr_linter("EverEvery", std::make_unique<kit::TableRule>(word_choice::kEverEvery));
    group.add_chunk_expr_linter("Everyday", std::make_unique<kit::TableRule>(word_choice::kEveryday));
    group.add_chunk_expr_linter("ExceptOf", std::make_unique<kit::TableRule>(word_choice::kExceptOf));
    group.add_chunk_expr_linter("FallBelow", std::make_unique<kit::TableRule>(word_choice::kFallBelow));
    group.add_chunk_expr_linter("HavePronoun",
                                std::make_unique<kit::TableRule>(pronoun_verb_agreement::kHavePronoun));
    group.add_chunk_expr_linter("HelpedPast", std::make_unique<HelpedPast>(dictionary));
    group.add_chunk_expr_linter("IAmAgreement",
                                std::make_unique<kit::TableRule>(pronoun_verb_agreement::kIAmAgreement));
    group.add_chunk_expr_linter("InDemandInDepth", std::make_unique<kit::TableRule>(punctuation_marks::kInDemandInDepth));
    group.add("InflectedVerbAfterTo", std::make_unique<InflectedVerbAfterTo>(dictionary));
    group.add("ItsContraction", its_rules::its_contraction());
    group.add_chunk_expr_linter("ItsPossessive", std::make_unique<kit::TableRule>(its_rules::kItsPossessive));
    group.add_chunk_expr_linter("MultipleSequentialPronouns",
                                std::make_unique<kit::TableRule>(pronoun_case::kMultipleSequentialPronouns));
    group.add("NoFrenchSpaces", std::make_unique<NoFrenchSpaces>());
    group.add("NoOxfordComma", std::make_unique<NoOxfordComma>());
    group.add_chunk_expr_linter("NorModalPronoun", std::make_unique<kit::TableRule>(pronoun_case::kNorModalPronoun));
    group.add("NounVerbConfusion", noun_verb_confusion::noun_verb_confusion());
    group.add("NumberSuffixCapitalization", std::make_unique<NumberSuffixCapitalization>());
    group.add("OxfordComma", std::make_unique<OxfordComma>());
    group.add("PossessiveNoun", std::make_unique<kit::TableRule>(possessives::kPossessiveNoun,
                                                                 kit::RuleArgs{.dictionary = dictionary}));
    group.add_chunk_expr_linter("PossessiveYour", std::make_unique<kit::TableRule>(possessives::kPossessiveYour));
    group.add_chunk_expr_linter("PronounAre", std::make_unique<kit::TableRule>(pronoun_verb_agreement::kPronounAre));
    group.add("PronounContraction", pronoun_contraction::pronoun_contraction());
    group.add_chunk_expr_linter("PronounInflectionBe",
                                std::make_unique<kit::TableRule>(pronoun_verb_agreement::kPronounInflectionBe));
    group.add_chunk_expr_linter("PronounKnew",
                                std::make_unique<kit::TableRule>(pronoun_verb_agreement::kPronounKnew));
    group.add_chunk_expr_linter("PronounVerbAgreement",
                                std::make_unique<kit::TableRule>(pronoun_verb_agreement::kPronounVerbAgreement,
                                                                 kit::RuleArgs{.dictionary = dictionary}));
    group.add("QuoteSpacing", std::make_unique<QuoteSpacing>());
    group.add("SentenceCapitalization", std::make_unique<SentenceCapitalization>(dictionary));
    group.add_chunk_expr_linter("SimplePastToPastParticiple",
                                std::make_unique<kit::TableRule>(past_forms::kSimplePastToPastParticiple));
    group.add("Spaces", std::make_unique<Spaces>());
    group.add("SubjectPronoun", std::make_unique<kit::TableRule>(pronoun_case::kSubjectPronoun));
    group.add_chunk_expr_linter("TamsensOrlick", std::make_unique<kit::TableRule>(capitalization::kTamsensOrlick));
    group.add_chunk_expr_linter("TheMy", std::make_unique<kit::TableRule>(possessives::kTheMy));
    group.add_chunk_expr_linter("TheProperNounPossessive",
                                std::make_unique<kit::TableRule>(capitalization::kTheProperNounPossessive));
    group.add_chunk_expr_linter("ThereOwn", std::make_unique<kit::TableRule>(theyre_there::kThereOwn));
    group.add_chunk_expr_linter("Theres", std::make_unique<kit::TableRule>(theyre_there::kTheres));
    group.add("TheyreConfusions", theyre_there::theyre_confusions());
    group.add_chunk_expr_linter("TransposedSpace", std::make_unique<kit::TableRule>(
                                                       spacing::kTransposedSpace, kit::RuleArgs{.dictionary = dictionary}));
    group.add("UnclosedQuotes", std::make_unique<UnclosedQuotes>());
    group.add("UseEllipsisCharacter", std::make_unique<UseEllipsisCharacter>());
    group.add("UseTitleCase", std::make_unique<UseTitleCase>(dictionary));
    group.add_chunk_expr_linter("WhomSubjectOfVerb", std::make_unique<kit::TableRule>(pronoun_case::kWhomSubjectOfVerb));
    group.add_chunk_expr_linter("WillNonLemma", std::make_unique<kit::TableRule>(past_forms::kWillNonLemma,
                                                                                 kit::RuleArgs{.dictionary = dictionary}));
    group.add("ConvenientStore", std::make_unique<kit::TableRule>(word_choice::kConvenientStore));
    group.add("Damages", std::make_unique<kit::TableRule>(word_choice::kDamages));
    group.add("DissembleDisassemble", std::make_unique<kit::TableRule>(word_choice::kDissembleDisassemble));
    group.add("SpellCheck", std::make_unique<SpellCheck>(dictionary, Dialect::American));
    group.add("WereWhere", std::make_unique<kit::TableRule>(theyre_there::kWereWhere));
    group.add("WrongApostrophe", std::make_unique<kit::TableRule>(punctuation_marks::kWrongApostrophe));

    auto config = StructuredConfig::curated().to_flat_config();
    if (!config) {
        std::fputs("The curated rule configuration does not flatten.\n", stderr);
        std::abort();
    }
    group.config = std::move(*config);
    return group;
}

}  // namespace lexoran_core::linting
