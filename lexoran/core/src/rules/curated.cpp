// The curated rule set: every rule of the library in one group, run by the curated configuration.
#include <cstdio>
#include <cstdlib>

#include "lexicon/trie_dictionary.h"
#include "linting/lint_group.h"
#include "linting/structured_config.h"
#include "rules/grammar/be_progressive.h"
#include "rules/grammar/capitalization.h"
#include "rules/grammar/comparisons.h"
#include "rules/grammar/compound_nouns.h"
#include "rules/grammar/dates_times.h"
#include "rules/grammar/determiners.h"
#include "rules/grammar/fixed_expressions.h"
#include "rules/grammar/infinitives.h"
#include "rules/grammar/its_rules.h"
#include "rules/grammar/mass_nouns.h"
#include "rules/grammar/modals.h"
#include "rules/grammar/negation.h"
#include "rules/grammar/noun_verb_confusion.h"
#include "rules/grammar/nouns_as_verbs.h"
#include "rules/grammar/numbers.h"
#include "rules/grammar/one_of_the.h"
#include "rules/grammar/past_forms.h"
#include "rules/grammar/possessives.h"
#include "rules/grammar/pronoun_case.h"
#include "rules/grammar/pronoun_contraction.h"
#include "rules/grammar/pronoun_verb_agreement.h"
#include "rules/grammar/punctuation_marks.h"
#include "rules/grammar/spacing.h"
#include "rules/grammar/spell_check.h"
#include "rules/grammar/split_merge.h"
#include "rules/grammar/there_is_agreement.h"
#include "rules/grammar/theyre_there.h"
#include "rules/grammar/units_shorthands.h"
#include "rules/grammar/verb_prepositions.h"
#include "rules/grammar/word_forms.h"
#include "rules/rill_rules.h"
#include "rules/style/dialect_phrases.h"
#include "rules/style/dialect_tables.h"
#include "rules/style/dictionary_backed.h"
#include "rules/style/idioms.h"
#include "rules/style/intensifiers.h"
#include "rules/style/lets_and_number.h"
#include "rules/style/look_alikes.h"
#include "rules/style/phrase_corrections.h"
#include "rules/style/redundant_phrases.h"
#include "rules/style/redundant_words.h"
#include "rules/style/repeated_words.h"
#include "rules/style/set_phrases.h"
#include "rules/style/style_markers.h"
#include "rules/style/to_too.h"
#include "rules/tables/be_adjective_confusions.h"
#include "rules/tables/closed_compounds.h"
#include "rules/tables/initialisms.h"
#include "rules/tables/phrase_set_corrections.h"
#include "rules/tables/proper_noun_capitalization_linters.h"
#include "rules/word_choice/collocations.h"
#include "rules/word_choice/compound_idioms.h"
#include "rules/word_choice/compounds_ranges.h"
#include "rules/word_choice/confusables.h"
#include "rules/word_choice/confused_words.h"
#include "rules/word_choice/fixed_phrases.h"
#include "rules/word_choice/garbled_idioms.h"
#include "rules/word_choice/idiom_hyphenation.h"
#include "rules/word_choice/idiom_small_words.h"
#include "rules/word_choice/idiom_word_forms.h"
#include "rules/word_choice/idiom_words.h"
#include "rules/word_choice/look_alikes.h"
#include "rules/word_choice/missing_words.h"
#include "rules/word_choice/misspellings.h"
#include "rules/word_choice/particles.h"
#include "rules/word_choice/preferred_forms.h"
#include "rules/word_choice/prepositions.h"
#include "rules/word_choice/sentence_context.h"
#include "rules/word_choice/sound_alikes.h"
#include "rules/word_choice/verb_constructions.h"
#include "rules/word_choice/word_order.h"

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
    // the same order, AspireTo, BestOfAllTime, ConvenientStore, Damages, DissembleDisassemble,
    // MultipleFrequencyAdverbs, NoHarmNoFoul, PluralDecades, SpellCheck, ThereIsAgreement,
    // WebScraping, WereWhere and WrongApostrophe. A plain rule goes in with `add`, an expression
    // rule with `add_chunk_expr_linter`; a name a family already registered keeps the family's
    // rule and goes on the duplicate list. Rules that read the dictionary take a reference of their own (`dictionary`), rules
    // with a dialect take Dialect::American.
    group.add_chunk_expr_linter("APart", std::make_unique<kit::TableRule>(phrase_corrections::kAPart));
    group.add_chunk_expr_linter("ASomeTime", std::make_unique<kit::TableRule>(determiners::kASomeTime));
    group.add_chunk_expr_linter("AWaysToGo", std::make_unique<kit::TableRule>(word_choice::kAWaysToGo));
    group.add_chunk_expr_linter("AWhile", std::make_unique<kit::TableRule>(phrase_corrections::kAWhile));
    group.add_chunk_expr_linter("AccuseOf", std::make_unique<kit::TableRule>(word_choice::kAccuseOf));
    group.add_chunk_expr_linter("Addicting", std::make_unique<kit::TableRule>(lets_and_number::kAddicting));
    group.add_chunk_expr_linter("AdjectiveDoubleDegree",
                                std::make_unique<kit::TableRule>(comparisons::kAdjectiveDoubleDegree));
    group.add("AdjectiveOfA", std::make_unique<AdjectiveOfA>());
    group.add_chunk_expr_linter("AfterLater", std::make_unique<kit::TableRule>(phrase_corrections::kAfterLater));
    group.add_chunk_expr_linter("Ajar", std::make_unique<kit::TableRule>(word_choice::kAjar));
    group.add_chunk_expr_linter("Akimbo", std::make_unique<kit::TableRule>(word_choice::kAkimbo));
    group.add_chunk_expr_linter("AllHellBreakLoose", std::make_unique<kit::TableRule>(idioms::kAllHellBreakLoose));
    group.add_chunk_expr_linter("AllIntentsAndPurposes",
                                std::make_unique<kit::TableRule>(set_phrases::kAllIntentsAndPurposes));
    group.add_chunk_expr_linter("AllowTo", std::make_unique<kit::TableRule>(word_choice::kAllowTo));
    group.add_chunk_expr_linter("AmInTheMorning", std::make_unique<kit::TableRule>(redundant_words::kAmInTheMorning));
    group.add_chunk_expr_linter("AmountsFor", std::make_unique<kit::TableRule>(set_phrases::kAmountsFor));
    group.add("AnA", std::make_unique<lets_and_number::AnA>(Dialect::American));
    group.add_chunk_expr_linter("AnalogAcousticBike", std::make_unique<kit::TableRule>(word_choice::kAnalogAcousticBike,
                                                                                      kit::RuleArgs{Dialect::American}));
    group.add_chunk_expr_linter("AndTheLike", std::make_unique<kit::TableRule>(set_phrases::kAndTheLike));
    group.add_chunk_expr_linter("AnotherThingComing", std::make_unique<kit::TableRule>(idioms::kAnotherThingComing));
    group.add_chunk_expr_linter("AnotherThinkComing", std::make_unique<kit::TableRule>(set_phrases::kAnotherThinkComing));
    group.add_chunk_expr_linter("ApartFrom", std::make_unique<kit::TableRule>(phrase_corrections::kApartFrom));
    group.add_chunk_expr_linter("ArriveTo", std::make_unique<kit::TableRule>(word_choice::kArriveTo));
    group.add_chunk_expr_linter("AsHow", std::make_unique<kit::TableRule>(word_choice::kAsHow));
    group.add_chunk_expr_linter("AsToInterrogative",
                                std::make_unique<kit::TableRule>(verb_prepositions::kAsToInterrogative));
    group.add_chunk_expr_linter("AskNoPreposition",
                                std::make_unique<kit::TableRule>(verb_prepositions::kAskNoPreposition));
    group.add_chunk_expr_linter("AvoidContractions", std::make_unique<kit::TableRule>(style_markers::kAvoidContractions));
    group.add_chunk_expr_linter("AvoidCurses", std::make_unique<kit::TableRule>(word_choice::kAvoidCurses));
    group.add_chunk_expr_linter("BackInTheDay", std::make_unique<kit::TableRule>(set_phrases::kBackInTheDay));
    group.add_chunk_expr_linter("BareBones", std::make_unique<kit::TableRule>(word_choice::kBareBones));
    group.add_chunk_expr_linter("BarelyUn", std::make_unique<kit::TableRule>(word_choice::kBarelyUn,
                                                                            kit::RuleArgs{.dictionary = dictionary}));
    group.add_chunk_expr_linter("BeAllowed", std::make_unique<kit::TableRule>(word_choice::kBeAllowed));
    group.add_chunk_expr_linter("BehindTheScenes", std::make_unique<kit::TableRule>(set_phrases::kBehindTheScenes));
    group.add_chunk_expr_linter("BetterOffServed",
                                std::make_unique<kit::TableRule>(word_choice::kBetterOffServed));
    group.add_chunk_expr_linter("BoringWords", std::make_unique<style_markers::BoringWords>());
    group.add_chunk_expr_linter("Bought", std::make_unique<kit::TableRule>(word_choice::kBought));
    group.add_chunk_expr_linter("BrandBrandish", std::make_unique<kit::TableRule>(word_choice::kBrandBrandish));
    group.add_chunk_expr_linter("ByAccident", std::make_unique<kit::TableRule>(word_choice::kByAccident));
    group.add_chunk_expr_linter("ByOnesOwn", std::make_unique<kit::TableRule>(word_choice::kByOnesOwn));
    group.add_chunk_expr_linter("ByTheBook", std::make_unique<kit::TableRule>(word_choice::kByTheBook));
    group.add_chunk_expr_linter("CallItQuits", std::make_unique<kit::TableRule>(word_choice::kCallItQuits));
    group.add_chunk_expr_linter("CallThem", std::make_unique<kit::TableRule>(word_choice::kCallThem));
    group.add_chunk_expr_linter("Cant", std::make_unique<kit::TableRule>(lets_and_number::kCant));
    group.add("CapitalizePersonalPronouns", std::make_unique<CapitalizePersonalPronouns>());
    group.add_chunk_expr_linter("Catch22", std::make_unique<kit::TableRule>(word_choice::kCatch22));
    group.add_chunk_expr_linter("CautionaryTale", std::make_unique<kit::TableRule>(word_choice::kCautionaryTale));
    group.add_chunk_expr_linter("CeaseTo", std::make_unique<kit::TableRule>(word_choice::kCeaseTo));
    group.add_chunk_expr_linter("ChangeTack", std::make_unique<kit::TableRule>(word_choice::kChangeTack));
    group.add_chunk_expr_linter("ChickenAndEgg", std::make_unique<kit::TableRule>(word_choice::kChickenAndEgg));
    group.add_chunk_expr_linter("ChockFull", std::make_unique<kit::TableRule>(word_choice::kChockFull));
    group.add_chunk_expr_linter("ClaimToFame", std::make_unique<kit::TableRule>(idioms::kClaimToFame));
    group.add_chunk_expr_linter("CloseTightKnit", std::make_unique<kit::TableRule>(word_forms::kCloseTightKnit));
    group.add_chunk_expr_linter("CodeInWriteIn", std::make_unique<kit::TableRule>(fixed_expressions::kCodeInWriteIn));
    group.add("CommaFixes", std::make_unique<CommaFixes>());
    group.add_chunk_expr_linter("ComplainAsNoun", std::make_unique<kit::TableRule>(nouns_as_verbs::kComplainAsNoun));
    group.add("CompoundNouns", compound_nouns::compound_nouns(dictionary));
    group.add_chunk_expr_linter("CompoundSubjectI", std::make_unique<kit::TableRule>(split_merge::kCompoundSubjectI));
    group.add_chunk_expr_linter("Confident", std::make_unique<kit::TableRule>(word_choice::kConfident));
    group.add("CorrectNumberSuffix", std::make_unique<kit::TableRule>(numbers::kCorrectNumberSuffix));
    group.add_chunk_expr_linter("CraveFor", std::make_unique<kit::TableRule>(word_choice::kCraveFor));
    group.add("CriteriaPhenomena", lets_and_number::criteria_phenomena());
    group.add_chunk_expr_linter("CureFor", std::make_unique<kit::TableRule>(word_choice::kCureFor));
    group.add("CurrencyPlacement", std::make_unique<CurrencyPlacement>());
    group.add_chunk_expr_linter("Dashes", std::make_unique<kit::TableRule>(punctuation_marks::kDashes));
    group.add_chunk_expr_linter("DayAndAge", std::make_unique<kit::TableRule>(dates_times::kDayAndAge));
    group.add_chunk_expr_linter("DenyOffer", std::make_unique<kit::TableRule>(word_choice::kDenyOffer));
    group.add_chunk_expr_linter("DespiteItIs", std::make_unique<kit::TableRule>(lets_and_number::kDespiteItIs));
    group.add_chunk_expr_linter("DespiteOf", std::make_unique<kit::TableRule>(set_phrases::kDespiteOf));
    group.add_chunk_expr_linter("DidPast", std::make_unique<kit::TableRule>(dictionary_backed::kDidPast, kit::RuleArgs{.dictionary = dictionary}));
    group.add_chunk_expr_linter("Didnt", std::make_unique<kit::TableRule>(lets_and_number::kDidnt));
    group.add_chunk_expr_linter("DigUnderTheHood",
                                std::make_unique<kit::TableRule>(word_choice::kDigUnderTheHood));
    group.add("DiscourseMarkers", std::make_unique<style_markers::DiscourseMarkers>());
    group.add_chunk_expr_linter("DisjointPrefixes", std::make_unique<kit::TableRule>(dictionary_backed::kDisjointPrefixes,
                                                                                     kit::RuleArgs{.dictionary = dictionary}));
    group.add_chunk_expr_linter("DoMistake", std::make_unique<kit::TableRule>(word_choice::kDoMistake));
    group.add_chunk_expr_linter("DotInitialisms", std::make_unique<kit::TableRule>(punctuation_marks::kDotInitialisms));
    group.add_chunk_expr_linter("DoubleClick", std::make_unique<kit::TableRule>(split_merge::kDoubleClick));
    group.add_chunk_expr_linter("DoubleModal", std::make_unique<kit::TableRule>(modals::kDoubleModal));
    group.add("EllipsisLength", std::make_unique<EllipsisLength>());
    group.add_chunk_expr_linter("ElsePossessive", std::make_unique<kit::TableRule>(possessives::kElsePossessive));
    group.add_chunk_expr_linter("EverEvery", std::make_unique<kit::TableRule>(word_choice::kEverEvery));
    group.add_chunk_expr_linter("EverPronounRelPronoun", std::make_unique<kit::TableRule>(redundant_phrases::kEverPronounRelPronoun));
    group.add_chunk_expr_linter("Everyday", std::make_unique<kit::TableRule>(word_choice::kEveryday));
    group.add_chunk_expr_linter("ExceptOf", std::make_unique<kit::TableRule>(word_choice::kExceptOf));
    group.add_chunk_expr_linter("ExpandFavourite", std::make_unique<kit::TableRule>(dialect_phrases::kExpandFavourite, kit::RuleArgs{Dialect::American}));
    group.add_chunk_expr_linter("ExpandMemoryShorthands", std::make_unique<kit::TableRule>(units_shorthands::kExpandMemoryShorthands));
    group.add_chunk_expr_linter("ExpandPeople", std::make_unique<kit::TableRule>(units_shorthands::kExpandPeople));
    group.add_chunk_expr_linter("ExpandTimeShorthands", std::make_unique<kit::TableRule>(dates_times::kExpandTimeShorthands));
    group.add_chunk_expr_linter("FallBelow", std::make_unique<kit::TableRule>(word_choice::kFallBelow));
    group.add_chunk_expr_linter("FarBeIt", std::make_unique<kit::TableRule>(word_choice::kFarBeIt));
    group.add_chunk_expr_linter("FascinatedBy", std::make_unique<kit::TableRule>(word_choice::kFascinatedBy));
    group.add_chunk_expr_linter("FedUpWith", std::make_unique<kit::TableRule>(phrase_corrections::kFedUpWith,
                                                                              kit::RuleArgs{Dialect::American}));
    group.add_chunk_expr_linter("FeelFell", std::make_unique<kit::TableRule>(word_choice::kFeelFell));
    group.add_chunk_expr_linter("FellowCoRedundancy", std::make_unique<kit::TableRule>(redundant_phrases::kFellowCoRedundancy));
    group.add_chunk_expr_linter("FewUnitsOfTimeAgo", std::make_unique<kit::TableRule>(dates_times::kFewUnitsOfTimeAgo));
    group.add_chunk_expr_linter("FillerWords", std::make_unique<kit::TableRule>(style_markers::kFillerWords));
    group.add("FindFine", std::make_unique<kit::TableRule>(phrase_corrections::kFindFine));
    group.add_chunk_expr_linter("FirstAidKit", std::make_unique<kit::TableRule>(word_choice::kFirstAidKit));
    group.add_chunk_expr_linter("FishNorFowl", std::make_unique<kit::TableRule>(word_choice::kFishNorFowl));
    group.add_chunk_expr_linter("FleshOutVsFullFledged",
                                std::make_unique<kit::TableRule>(word_choice::kFleshOutVsFullFledged));
    group.add_chunk_expr_linter("FootInchMinuteSecondSymbols", std::make_unique<kit::TableRule>(units_shorthands::kFootInchMinuteSecondSymbols));
    group.add_chunk_expr_linter("ForFreeOfCharge", std::make_unique<kit::TableRule>(redundant_phrases::kForFreeOfCharge));
    group.add_chunk_expr_linter("ForNoun", std::make_unique<kit::TableRule>(nouns_as_verbs::kForNoun));
    group.add_chunk_expr_linter("ForSameReason", std::make_unique<kit::TableRule>(fixed_expressions::kForSameReason));
    group.add_chunk_expr_linter("ForTheNthTime", std::make_unique<kit::TableRule>(word_choice::kForTheNthTime));
    group.add_chunk_expr_linter("FreePredicate", std::make_unique<kit::TableRule>(word_choice::kFreePredicate));
    group.add_chunk_expr_linter("FriendOfMe", std::make_unique<kit::TableRule>(word_choice::kFriendOfMe));
    group.add_chunk_expr_linter("FullToTheBrim", std::make_unique<kit::TableRule>(fixed_expressions::kFullToTheBrim));
    group.add_chunk_expr_linter("GetPassGoPass", std::make_unique<kit::TableRule>(fixed_expressions::kGetPassGoPass));
    group.add_chunk_expr_linter("GoMissing", std::make_unique<kit::TableRule>(word_choice::kGoMissing));
    group.add_chunk_expr_linter("GoSoFarAsTo", std::make_unique<kit::TableRule>(set_phrases::kGoSoFarAsTo));
    group.add_chunk_expr_linter("GoToSleep", std::make_unique<kit::TableRule>(word_choice::kGoToSleep));
    group.add_chunk_expr_linter("GoToWar", std::make_unique<kit::TableRule>(idioms::kGoToWar));
    group.add_chunk_expr_linter("GoodAt", std::make_unique<kit::TableRule>(word_choice::kGoodAt));
    group.add_chunk_expr_linter("Handful", std::make_unique<kit::TableRule>(word_choice::kHandful));
    group.add_chunk_expr_linter("HandfulOfMore", std::make_unique<kit::TableRule>(redundant_phrases::kHandfulOfMore));
    group.add_chunk_expr_linter("HaveAHardTime", std::make_unique<kit::TableRule>(word_choice::kHaveAHardTime,
                                                                                 kit::RuleArgs{Dialect::American}));
    group.add_chunk_expr_linter("HavePronoun",
                                std::make_unique<kit::TableRule>(pronoun_verb_agreement::kHavePronoun));
    group.add("HaveTakeALook", std::make_unique<kit::TableRule>(dialect_phrases::kHaveTakeALook, kit::RuleArgs{Dialect::American}));
    group.add_chunk_expr_linter("Hedging", std::make_unique<kit::TableRule>(style_markers::kHedging));
    group.add_chunk_expr_linter("HelloGreeting", std::make_unique<kit::TableRule>(word_choice::kHelloGreeting));
    group.add_chunk_expr_linter("HelpedPast", std::make_unique<HelpedPast>(dictionary));
    group.add_chunk_expr_linter("Hereby", std::make_unique<kit::TableRule>(word_choice::kHereby));
    group.add("HopHope", word_choice::hop_hope());
    group.add_chunk_expr_linter("HowDoesCompared", std::make_unique<kit::TableRule>(word_choice::kHowDoesCompared));
    group.add_chunk_expr_linter("HowTo", std::make_unique<kit::TableRule>(infinitives::kHowTo));
    group.add_chunk_expr_linter("HyphenateNumberDay", std::make_unique<kit::TableRule>(dates_times::kHyphenateNumberDay));
    group.add_chunk_expr_linter("IAmAgreement",
                                std::make_unique<kit::TableRule>(pronoun_verb_agreement::kIAmAgreement));
    group.add_chunk_expr_linter("IfWouldve", std::make_unique<kit::TableRule>(modals::kIfWouldve));
    group.add_chunk_expr_linter("ImplementIn", std::make_unique<kit::TableRule>(word_choice::kImplementIn));
    group.add_chunk_expr_linter("InDemandInDepth", std::make_unique<kit::TableRule>(punctuation_marks::kInDemandInDepth));
    group.add_chunk_expr_linter("InFavourOfDoing", std::make_unique<kit::TableRule>(word_choice::kInFavourOfDoing));
    group.add("InOnTheCards", std::make_unique<kit::TableRule>(dialect_phrases::kInOnTheCards, kit::RuleArgs{Dialect::American}));
    group.add_chunk_expr_linter("InStock", std::make_unique<kit::TableRule>(word_choice::kInStock));
    group.add_chunk_expr_linter("InTimeFromNow", std::make_unique<kit::TableRule>(dates_times::kInTimeFromNow));
    group.add("InflectedVerbAfterTo", std::make_unique<InflectedVerbAfterTo>(dictionary));
    group.add_chunk_expr_linter("InterestedIn", std::make_unique<kit::TableRule>(word_choice::kInterestedIn));
    group.add_chunk_expr_linter("ItLooksLikeThat", std::make_unique<kit::TableRule>(word_choice::kItLooksLikeThat));
    group.add("ItsContraction", its_rules::its_contraction());
    group.add_chunk_expr_linter("ItsPossessive", std::make_unique<kit::TableRule>(its_rules::kItsPossessive));
    group.add_chunk_expr_linter("JealousOf", std::make_unique<kit::TableRule>(word_choice::kJealousOf));
    group.add_chunk_expr_linter("JumpTheGun", std::make_unique<kit::TableRule>(word_choice::kJumpTheGun));
    group.add_chunk_expr_linter("LeadRiseTo", std::make_unique<kit::TableRule>(word_choice::kLeadRiseTo));
    group.add_chunk_expr_linter("LeavingInDroves", std::make_unique<kit::TableRule>(word_choice::kLeavingInDroves));
    group.add_chunk_expr_linter("LeftRightHand", std::make_unique<kit::TableRule>(word_choice::kLeftRightHand));
    group.add_chunk_expr_linter("LessWorse", std::make_unique<kit::TableRule>(word_choice::kLessWorse));
    group.add_chunk_expr_linter("LetToDo", std::make_unique<kit::TableRule>(infinitives::kLetToDo));
    group.add("LetsConfusion", lets_and_number::lets_confusion());
    group.add_chunk_expr_linter("Likewise", std::make_unique<kit::TableRule>(word_choice::kLikewise));
    group.add("LittleKnown", std::make_unique<kit::TableRule>(word_choice::kLittleKnown));
    group.add("LongSentences", std::make_unique<phrase_corrections::LongSentences>());
    group.add_chunk_expr_linter("LongTimeAgo", std::make_unique<kit::TableRule>(word_choice::kLongTimeAgo));
    group.add_chunk_expr_linter("LookDownOnesNose", std::make_unique<kit::TableRule>(word_choice::kLookDownOnesNose));
    group.add_chunk_expr_linter("LookingForwardTo", std::make_unique<kit::TableRule>(word_choice::kLookingForwardTo));
    group.add("MassNouns", mass_nouns::mass_nouns(dictionary));
    group.add_chunk_expr_linter("MeansALotTo", std::make_unique<kit::TableRule>(word_choice::kMeansALotTo));
    group.add("MergeWords", std::make_unique<MergeWords>(dictionary));
    group.add_chunk_expr_linter("MissingPreposition",
                                std::make_unique<kit::TableRule>(verb_prepositions::kMissingPreposition));
    group.add_chunk_expr_linter("MissingTo", std::make_unique<kit::TableRule>(infinitives::kMissingTo));
    group.add_chunk_expr_linter("Misspell", std::make_unique<kit::TableRule>(word_forms::kMisspell));
    group.add_chunk_expr_linter("MixedBag", std::make_unique<kit::TableRule>(word_choice::kMixedBag));
    group.add_chunk_expr_linter("ModalBeAdjective", std::make_unique<kit::TableRule>(modals::kModalBeAdjective));
    group.add_chunk_expr_linter("ModalOf", std::make_unique<kit::TableRule>(modals::kModalOf));
    group.add_chunk_expr_linter("ModalSeem", std::make_unique<kit::TableRule>(modals::kModalSeem));
    group.add_chunk_expr_linter("Months", std::make_unique<kit::TableRule>(dates_times::kMonths));
    group.add_chunk_expr_linter("MoreAdjective", std::make_unique<kit::TableRule>(
                                           comparisons::kMoreAdjective, kit::RuleArgs{.dictionary = dictionary}));
    group.add_chunk_expr_linter("MoreBetter", std::make_unique<kit::TableRule>(redundant_words::kMoreBetter));
    group.add_chunk_expr_linter("MostNumber", std::make_unique<kit::TableRule>(numbers::kMostNumber));
    group.add_chunk_expr_linter("MostOfTheTimes", std::make_unique<kit::TableRule>(dates_times::kMostOfTheTimes));
    group.add_chunk_expr_linter("MultipleSequentialPronouns",
                                std::make_unique<kit::TableRule>(pronoun_case::kMultipleSequentialPronouns));
    group.add_chunk_expr_linter("NailInCoffin", std::make_unique<kit::TableRule>(word_choice::kNailInCoffin));
    group.add_chunk_expr_linter("NailOnTheHead", std::make_unique<kit::TableRule>(idioms::kNailOnTheHead));
    group.add_chunk_expr_linter("NakedEye", std::make_unique<kit::TableRule>(fixed_expressions::kNakedEye));
    group.add_chunk_expr_linter("NeedToNoun", std::make_unique<kit::TableRule>(nouns_as_verbs::kNeedToNoun));
    group.add("NoFrenchSpaces", std::make_unique<NoFrenchSpaces>());
    group.add_chunk_expr_linter("NoLonger", std::make_unique<kit::TableRule>(word_choice::kNoLonger));
    group.add_chunk_expr_linter("NoLongerPronoun", std::make_unique<kit::TableRule>(word_choice::kNoLongerPronoun));
    group.add_chunk_expr_linter("NoMatchFor", std::make_unique<kit::TableRule>(word_choice::kNoMatchFor));
    group.add("NoOxfordComma", std::make_unique<NoOxfordComma>());
    group.add_chunk_expr_linter("Nobody", std::make_unique<kit::TableRule>(word_choice::kNobody));
    group.add_chunk_expr_linter("NominalWants", std::make_unique<kit::TableRule>(nouns_as_verbs::kNominalWants));
    group.add_chunk_expr_linter("NorModalPronoun", std::make_unique<kit::TableRule>(pronoun_case::kNorModalPronoun));
    group.add_chunk_expr_linter("NotOnlyInversion", std::make_unique<kit::TableRule>(lets_and_number::kNotOnlyInversion));
    group.add("NounVerbConfusion", noun_verb_confusion::noun_verb_confusion());
    group.add("NumberSuffixCapitalization", std::make_unique<NumberSuffixCapitalization>());
    group.add_chunk_expr_linter("NumericRangeEnDash", std::make_unique<kit::TableRule>(word_choice::kNumericRangeEnDash));
    group.add_chunk_expr_linter("ObsessPreposition",
                                std::make_unique<kit::TableRule>(verb_prepositions::kObsessPreposition));
    group.add_chunk_expr_linter("OfCourse", std::make_unique<kit::TableRule>(word_choice::kOfCourse));
    group.add_chunk_expr_linter("OffLimits", std::make_unique<kit::TableRule>(word_choice::kOffLimits));
    group.add_chunk_expr_linter("OldestInTheBook", std::make_unique<kit::TableRule>(word_choice::kOldestInTheBook));
    group.add_chunk_expr_linter("OnFloor", std::make_unique<kit::TableRule>(word_choice::kOnFloor));
    group.add_chunk_expr_linter("OnTheFence", std::make_unique<kit::TableRule>(word_choice::kOnTheFence));
    group.add_chunk_expr_linter("OnceOrTwice", std::make_unique<kit::TableRule>(word_choice::kOnceOrTwice));
    group.add_chunk_expr_linter("OneAndTheSame", std::make_unique<kit::TableRule>(fixed_expressions::kOneAndTheSame));
    group.add_chunk_expr_linter("OneOfTheSingular", std::make_unique<kit::TableRule>(one_of_the::kOneOfTheSingular,
                                                                                     kit::RuleArgs{.dictionary = dictionary}));
    group.add_chunk_expr_linter("OnesOwnAccord", std::make_unique<kit::TableRule>(fixed_expressions::kOnesOwnAccord));
    group.add_chunk_expr_linter("OpenCompounds", std::make_unique<kit::TableRule>(compound_nouns::kOpenCompounds));
    group.add_chunk_expr_linter("OpenTheLight", std::make_unique<kit::TableRule>(split_merge::kOpenTheLight));
    group.add_chunk_expr_linter("OrthographicConsistency", std::make_unique<kit::TableRule>(word_forms::kOrthographicConsistency, kit::RuleArgs{.dictionary = dictionary}));
    group.add_chunk_expr_linter("OughtToBe", std::make_unique<kit::TableRule>(modals::kOughtToBe));
    group.add_chunk_expr_linter("OutOfDate", std::make_unique<kit::TableRule>(word_choice::kOutOfDate));
    group.add_chunk_expr_linter("OutOfTheWindow", std::make_unique<kit::TableRule>(dialect_phrases::kOutOfTheWindow, kit::RuleArgs{Dialect::American}));
    group.add_chunk_expr_linter("OverPlus", std::make_unique<kit::TableRule>(redundant_words::kOverPlus));
    group.add("OxfordComma", std::make_unique<OxfordComma>());
    group.add_chunk_expr_linter("Oxymorons", std::make_unique<kit::TableRule>(word_choice::kOxymorons));
    group.add_chunk_expr_linter("PaleByComparison", std::make_unique<kit::TableRule>(word_choice::kPaleByComparison));
    group.add_chunk_expr_linter("PassionateAbout", std::make_unique<kit::TableRule>(word_choice::kPassionateAbout));
    group.add_chunk_expr_linter("PayForPrice", std::make_unique<kit::TableRule>(word_choice::kPayForPrice));
    group.add("PhrasalVerbAsCompoundNoun", std::make_unique<kit::TableRule>(compound_nouns::kPhrasalVerbAsCompoundNoun, kit::RuleArgs{.dictionary = dictionary}));
    group.add_chunk_expr_linter("PiqueInterest", std::make_unique<kit::TableRule>(word_choice::kPiqueInterest));
    group.add_chunk_expr_linter("PluralWrongWordOfPhrase",
                                std::make_unique<kit::TableRule>(one_of_the::kPluralWrongWordOfPhrase));
    group.add("PossessiveNoun", std::make_unique<kit::TableRule>(possessives::kPossessiveNoun,
                                                                 kit::RuleArgs{.dictionary = dictionary}));
    group.add_chunk_expr_linter("PossessiveYour", std::make_unique<kit::TableRule>(possessives::kPossessiveYour));
    group.add("PreferPleaded", std::make_unique<kit::TableRule>(word_choice::kPreferPleaded));
    group.add("PreferPled", std::make_unique<kit::TableRule>(word_choice::kPreferPled));
    group.add("PreferSneaked", std::make_unique<kit::TableRule>(word_choice::kPreferSneaked));
    group.add("PreferSnuck", std::make_unique<kit::TableRule>(word_choice::kPreferSnuck));
    group.add_chunk_expr_linter("ProgressiveNeedsBe",
                                std::make_unique<kit::TableRule>(be_progressive::kProgressiveNeedsBe));
    group.add_chunk_expr_linter("PronounAre", std::make_unique<kit::TableRule>(pronoun_verb_agreement::kPronounAre));
    group.add("PronounContraction", pronoun_contraction::pronoun_contraction());
    group.add_chunk_expr_linter("PronounInflectionBe",
                                std::make_unique<kit::TableRule>(pronoun_verb_agreement::kPronounInflectionBe));
    group.add_chunk_expr_linter("PronounKnew",
                                std::make_unique<kit::TableRule>(pronoun_verb_agreement::kPronounKnew));
    group.add_chunk_expr_linter("PronounVerbAgreement",
                                std::make_unique<kit::TableRule>(pronoun_verb_agreement::kPronounVerbAgreement,
                                                                 kit::RuleArgs{.dictionary = dictionary}));
    group.add_chunk_expr_linter("QuantifierNeedsOf", std::make_unique<kit::TableRule>(determiners::kQuantifierNeedsOf));
    group.add_chunk_expr_linter("QuantifierNumeralConflict",
                                std::make_unique<kit::TableRule>(determiners::kQuantifierNumeralConflict));
    group.add_chunk_expr_linter("QuiteQuiet", std::make_unique<kit::TableRule>(redundant_words::kQuiteQuiet));
    group.add("QuoteSpacing", std::make_unique<QuoteSpacing>());
    group.add_chunk_expr_linter("ReasonForDoing", std::make_unique<kit::TableRule>(verb_prepositions::kReasonForDoing));
    group.add_chunk_expr_linter("RedundantAcronyms", std::make_unique<kit::TableRule>(redundant_words::kRedundantAcronyms));
    group.add_chunk_expr_linter("RedundantAdditiveAdverbs", std::make_unique<kit::TableRule>(intensifiers::kRedundantAdditiveAdverbs));
    group.add_chunk_expr_linter("RedundantFirsts", std::make_unique<kit::TableRule>(word_choice::kRedundantFirsts));
    group.add_chunk_expr_linter("RedundantProgressiveComparative", std::make_unique<kit::TableRule>(intensifiers::kRedundantProgressiveComparative));
    group.add_chunk_expr_linter("RedundantSelf", std::make_unique<kit::TableRule>(intensifiers::kRedundantSelf));
    group.add_chunk_expr_linter("RegimenRegiment", std::make_unique<kit::TableRule>(word_choice::kRegimenRegiment));
    group.add("Regionalisms", std::make_unique<kit::TableRule>(dialect_tables::kRegionalisms, kit::RuleArgs{Dialect::American}));
    group.add_chunk_expr_linter("RegularIrregulars", std::make_unique<kit::TableRule>(word_forms::kRegularIrregulars, kit::RuleArgs{.dictionary = dictionary}));
    group.add("RepeatedWords", std::make_unique<repeated_words::RepeatedWords>(std::vector<std::string>{"this"}));
    group.add_chunk_expr_linter("Respond", std::make_unique<kit::TableRule>(word_choice::kRespond));
    group.add_chunk_expr_linter("RightClick", std::make_unique<kit::TableRule>(word_choice::kRightClick));
    group.add_chunk_expr_linter("RiseTheRanks", std::make_unique<kit::TableRule>(word_choice::kRiseTheRanks));
    group.add_chunk_expr_linter("RogueRouge", std::make_unique<kit::TableRule>(word_choice::kRogueRouge));
    group.add_chunk_expr_linter("RollerSkated", std::make_unique<kit::TableRule>(word_choice::kRollerSkated));
    group.add_chunk_expr_linter("RunIntoProblemsOrTrouble", std::make_unique<kit::TableRule>(word_choice::kRunIntoProblemsOrTrouble));
    group.add_chunk_expr_linter("SafeToSave", std::make_unique<kit::TableRule>(word_choice::kSafeToSave));
    group.add_chunk_expr_linter("SaveToSafe", std::make_unique<kit::TableRule>(word_choice::kSaveToSafe));
    group.add("SentenceCapitalization", std::make_unique<SentenceCapitalization>(dictionary));
    group.add_chunk_expr_linter("ShootOneselfInTheFoot", std::make_unique<kit::TableRule>(idioms::kShootOneselfInTheFoot));
    group.add_chunk_expr_linter("ShowCase", std::make_unique<kit::TableRule>(word_forms::kShowCase));
    group.add_chunk_expr_linter("SimplePastToPastParticiple",
                                std::make_unique<kit::TableRule>(past_forms::kSimplePastToPastParticiple));
    group.add_chunk_expr_linter("SinceDuration", std::make_unique<kit::TableRule>(dates_times::kSinceDuration));
    group.add_chunk_expr_linter("SingleBe", std::make_unique<kit::TableRule>(be_progressive::kSingleBe));
    group.add_chunk_expr_linter("SomeWithoutArticle", std::make_unique<kit::TableRule>(determiners::kSomeWithoutArticle));
    group.add_chunk_expr_linter("SomethingIs", std::make_unique<kit::TableRule>(word_choice::kSomethingIs));
    group.add_chunk_expr_linter("SomewhatSomething", std::make_unique<kit::TableRule>(word_choice::kSomewhatSomething));
    group.add_chunk_expr_linter("SoonToBe", std::make_unique<kit::TableRule>(word_choice::kSoonToBe));
    group.add_chunk_expr_linter("SoughtAfter", std::make_unique<kit::TableRule>(word_choice::kSoughtAfter));
    group.add("Spaces", std::make_unique<Spaces>());
    group.add("SpelledNumbers", std::make_unique<kit::TableRule>(numbers::kSpelledNumbers));
    group.add_chunk_expr_linter("SplitWords", std::make_unique<kit::TableRule>(split_merge::kSplitWords, kit::RuleArgs{.dictionary = spell::TrieDictionary::DICT()}));
    group.add("SubjectPronoun", std::make_unique<kit::TableRule>(pronoun_case::kSubjectPronoun));
    group.add_chunk_expr_linter("SuchShame", std::make_unique<kit::TableRule>(word_choice::kSuchShame));
    group.add_chunk_expr_linter("SummarySummery", std::make_unique<kit::TableRule>(word_forms::kSummarySummery));
    group.add_chunk_expr_linter("TakeALookTo", std::make_unique<kit::TableRule>(verb_prepositions::kTakeALookTo));
    group.add_chunk_expr_linter("TakeCareOf", std::make_unique<kit::TableRule>(fixed_expressions::kTakeCareOf));
    group.add_chunk_expr_linter("TakeMedicine", std::make_unique<kit::TableRule>(fixed_expressions::kTakeMedicine));
    group.add_chunk_expr_linter("TakePrideIn", std::make_unique<kit::TableRule>(word_choice::kTakePrideIn));
    group.add_chunk_expr_linter("TamsensOrlick", std::make_unique<kit::TableRule>(capitalization::kTamsensOrlick));
    group.add_chunk_expr_linter("ThatThan", std::make_unique<kit::TableRule>(comparisons::kThatThan));
    group.add_chunk_expr_linter("ThatWhich", std::make_unique<kit::TableRule>(negation::kThatWhich));
    group.add_chunk_expr_linter("TheHowWhy", std::make_unique<kit::TableRule>(look_alikes::kTheHowWhy));
    group.add_chunk_expr_linter("TheLastDays", std::make_unique<kit::TableRule>(word_choice::kTheLastDays));
    group.add_chunk_expr_linter("TheMy", std::make_unique<kit::TableRule>(possessives::kTheMy));
    group.add_chunk_expr_linter("ThePointFor", std::make_unique<kit::TableRule>(idioms::kThePointFor));
    group.add_chunk_expr_linter("TheProperNounPossessive",
                                std::make_unique<kit::TableRule>(capitalization::kTheProperNounPossessive));
    group.add_chunk_expr_linter("TheTheToThatThe", std::make_unique<kit::TableRule>(word_forms::kTheTheToThatThe));
    group.add_chunk_expr_linter("ThenThan", std::make_unique<kit::TableRule>(comparisons::kThenThan));
    group.add_chunk_expr_linter("ThereOwn", std::make_unique<kit::TableRule>(theyre_there::kThereOwn));
    group.add_chunk_expr_linter("Theres", std::make_unique<kit::TableRule>(theyre_there::kTheres));
    group.add_chunk_expr_linter("ThesesThese", std::make_unique<kit::TableRule>(look_alikes::kThesesThese));
    group.add("TheyreConfusions", theyre_there::theyre_confusions());
    group.add_chunk_expr_linter("ThingThink", std::make_unique<kit::TableRule>(look_alikes::kThingThink));
    group.add_chunk_expr_linter("ThisTypeOfThing", std::make_unique<kit::TableRule>(lets_and_number::kThisTypeOfThing,
                                                                                    kit::RuleArgs{.dictionary = dictionary}));
    group.add_chunk_expr_linter("ThoughThought", std::make_unique<kit::TableRule>(look_alikes::kThoughThought));
    group.add_chunk_expr_linter("ThriveOn", std::make_unique<kit::TableRule>(verb_prepositions::kThriveOn));
    group.add_chunk_expr_linter("ThrowAway", std::make_unique<kit::TableRule>(idioms::kThrowAway));
    group.add_chunk_expr_linter("ThrowBabyWithBathwater", std::make_unique<kit::TableRule>(word_choice::kThrowBabyWithBathwater));
    group.add("ThrowRubbish", std::make_unique<repeated_words::ThrowRubbish>());
    group.add_chunk_expr_linter("TillDate", std::make_unique<kit::TableRule>(word_choice::kTillDate, kit::RuleArgs{Dialect::American}));
    group.add_chunk_expr_linter("ToAdverb", std::make_unique<kit::TableRule>(word_choice::kToAdverb));
    group.add_chunk_expr_linter("ToTo", std::make_unique<kit::TableRule>(to_too::kToTo));
    group.add("ToTwoToo", to_too::to_two_too());
    group.add("ToteTout", std::make_unique<kit::TableRule>(word_choice::kToteTout));
    group.add_chunk_expr_linter("Touristic", std::make_unique<kit::TableRule>(dialect_tables::kTouristic));
    group.add_chunk_expr_linter("TransposedSpace", std::make_unique<kit::TableRule>(
                                                       spacing::kTransposedSpace, kit::RuleArgs{.dictionary = dictionary}));
    group.add_chunk_expr_linter("TryOnesHandAt", std::make_unique<kit::TableRule>(fixed_expressions::kTryOnesHandAt));
    group.add_chunk_expr_linter("TryOnesLuck", std::make_unique<kit::TableRule>(fixed_expressions::kTryOnesLuck));
    group.add("UnclosedQuotes", std::make_unique<UnclosedQuotes>());
    group.add_chunk_expr_linter("UpdatePlaceNames", std::make_unique<kit::TableRule>(word_choice::kUpdatePlaceNames));
    group.add("UseEllipsisCharacter", std::make_unique<UseEllipsisCharacter>());
    group.add("UseTitleCase", std::make_unique<UseTitleCase>(dictionary));
    group.add_chunk_expr_linter("VerbToAdjective", std::make_unique<kit::TableRule>(infinitives::kVerbToAdjective));
    group.add_chunk_expr_linter("VeryLess", std::make_unique<kit::TableRule>(intensifiers::kVeryLess));
    group.add_chunk_expr_linter("VeryUnique", std::make_unique<kit::TableRule>(intensifiers::kVeryUnique));
    group.add_chunk_expr_linter("ViceVersa", std::make_unique<kit::TableRule>(word_choice::kViceVersa));
    group.add_chunk_expr_linter("ViciousCircle", std::make_unique<kit::TableRule>(look_alikes::kViciousCircle));
    group.add_chunk_expr_linter("ViciousCircleOrCycle", std::make_unique<kit::TableRule>(look_alikes::kViciousCircleOrCycle));
    group.add_chunk_expr_linter("ViciousCycle", std::make_unique<kit::TableRule>(look_alikes::kViciousCycle));
    group.add_chunk_expr_linter("WaistWaste", std::make_unique<kit::TableRule>(word_choice::kWaistWaste));
    group.add_chunk_expr_linter("WasAloud", std::make_unique<kit::TableRule>(word_choice::kWasAloud));
    group.add_chunk_expr_linter("WayTooAdjective", std::make_unique<kit::TableRule>(intensifiers::kWayTooAdjective));
    group.add_chunk_expr_linter("WellEducated", std::make_unique<kit::TableRule>(word_choice::kWellEducated));
    group.add_chunk_expr_linter("Whereas", std::make_unique<kit::TableRule>(look_alikes::kWhereas));
    group.add_chunk_expr_linter("WhomSubjectOfVerb", std::make_unique<kit::TableRule>(pronoun_case::kWhomSubjectOfVerb));
    group.add_chunk_expr_linter("WidelyAccepted", std::make_unique<kit::TableRule>(intensifiers::kWidelyAccepted));
    group.add_chunk_expr_linter("WillNonLemma", std::make_unique<kit::TableRule>(past_forms::kWillNonLemma,
                                                                                 kit::RuleArgs{.dictionary = dictionary}));
    group.add_chunk_expr_linter("WinPrize", std::make_unique<kit::TableRule>(word_choice::kWinPrize));
    group.add_chunk_expr_linter("WishCould", std::make_unique<kit::TableRule>(word_choice::kWishCould));
    group.add_chunk_expr_linter("WithOpenArms", std::make_unique<kit::TableRule>(word_choice::kWithOpenArms));
    group.add_chunk_expr_linter("WorthToDo", std::make_unique<kit::TableRule>(word_choice::kWorthToDo, kit::RuleArgs{.dictionary = dictionary}));
    group.add_chunk_expr_linter("WouldNeverHave", std::make_unique<kit::TableRule>(modals::kWouldNeverHave));
    group.add_chunk_expr_linter("WrongNegative", std::make_unique<kit::TableRule>(
                                           negation::kWrongNegative, kit::RuleArgs{.dictionary = dictionary}));
    group.add("AspireTo", std::make_unique<kit::TableRule>(verb_prepositions::kAspireTo));
    group.add("BestOfAllTime", std::make_unique<kit::TableRule>(dates_times::kBestOfAllTime));
    group.add("ConvenientStore", std::make_unique<kit::TableRule>(word_choice::kConvenientStore));
    group.add("Damages", std::make_unique<kit::TableRule>(word_choice::kDamages));
    group.add("DissembleDisassemble", std::make_unique<kit::TableRule>(word_choice::kDissembleDisassemble));
    group.add("MultipleFrequencyAdverbs", std::make_unique<kit::TableRule>(intensifiers::kMultipleFrequencyAdverbs));
    group.add("NoHarmNoFoul", std::make_unique<kit::TableRule>(word_choice::kNoHarmNoFoul));
    group.add("PluralDecades", std::make_unique<kit::TableRule>(numbers::kPluralDecades));
    group.add("SpellCheck", std::make_unique<SpellCheck>(dictionary, Dialect::American));
    group.add("ThereIsAgreement", std::make_unique<kit::TableRule>(there_is_agreement::kThereIsAgreement, kit::RuleArgs{.dictionary = dictionary}));
    group.add("WebScraping", std::make_unique<kit::TableRule>(word_choice::kWebScraping));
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
