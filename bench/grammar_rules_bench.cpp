// The grammar, agreement and word-choice rules over about 1,000 words of clean, edited prose, one
// benchmark per rule family: the time of one pass of the family's rules over the document and
// the heap allocations per chunk (allocs_per_chunk). On clean text a rule that is only a pattern
// and a table row should allocate nothing; what it allocates is the cost of its hooks.
//
// The rules are taken from the curated group by name, so a family lands here as one row of
// kFamilies.
#include "alloc_counter.h"

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "lexicon/fst_dictionary.h"
#include "linting/lint_group.h"
#include "rules/curated.h"
#include "rules/tables/phrase_set_corrections.h"
#include "text/document.h"

namespace {

using lexoran_core::Document;
using lexoran_core::linting::LintGroup;
using lexoran_core::linting::Linter;

// One benchmark row: the label it is reported under and the rules timed together in it. Neither
// member owns its text, so the strings must outlive the benchmark run, as the literals in
// kFamilies do. A Family must also stay where it is once registered, because the registered
// callback keeps a reference to it rather than a copy.
struct Family {
    // Becomes the benchmark's name. The part before a slash groups related rows, so
    // --benchmark_filter=^Style/ picks the eight rows whose names begin that way.
    const char* name;
    // These names are resolved when the benchmark runs, not when the table is built, so a
    // misspelled one compiles and shows up only as an error row. Within a pass the rules run one
    // after another in the order given here.
    std::vector<std::string_view> rules;
};

// One row per rule family, with the rules' registered names.
const Family kFamilies[] = {
    {"SpellCheck", {"SpellCheck"}},
    {"Capitalization",
     {"SentenceCapitalization", "CapitalizePersonalPronouns", "UseTitleCase", "NumberSuffixCapitalization",
      "TheProperNounPossessive", "TamsensOrlick"}},
    {"SpacingAndQuotes", {"Spaces", "NoFrenchSpaces", "TransposedSpace", "QuoteSpacing", "UnclosedQuotes"}},
    {"PunctuationMarks",
     {"CommaFixes", "OxfordComma", "NoOxfordComma", "Dashes", "EllipsisLength", "UseEllipsisCharacter",
      "DotInitialisms", "WrongApostrophe", "InDemandInDepth"}},
    {"TheyreThere", {"TheyreConfusions", "Theres", "ThereOwn", "WereWhere"}},
    {"PronounContraction", {"PronounContraction"}},
    {"Possessives", {"PossessiveNoun", "PossessiveYour", "ElsePossessive", "TheMy"}},
    {"PronounCase", {"SubjectPronoun", "WhomSubjectOfVerb", "NorModalPronoun", "MultipleSequentialPronouns"}},
    {"BeProgressive", {"ProgressiveNeedsBe", "SingleBe"}},
    {"Modals",
     {"ModalOf", "ModalSeem", "ModalBeAdjective", "DoubleModal", "OughtToBe", "IfWouldve", "WouldNeverHave"}},
    {"Infinitives", {"MissingTo", "LetToDo", "HowTo", "VerbToAdjective"}},
    {"Comparisons", {"ThenThan", "ThatThan", "AdjectiveDoubleDegree", "MoreAdjective"}},
    {"VerbPrepositions",
     {"AskNoPreposition", "AspireTo", "ObsessPreposition", "ThriveOn", "MissingPreposition", "TakeALookTo",
      "ReasonForDoing", "AsToInterrogative"}},
    {"FixedExpressions",
     {"TakeCareOf", "CodeInWriteIn", "OnesOwnAccord", "TryOnesHandAt", "GetPassGoPass", "TakeMedicine", "NakedEye",
      "ForSameReason", "OneAndTheSame", "TryOnesLuck", "FullToTheBrim"}},
    {"Negation", {"WrongNegative", "ThatWhich"}},
    {"ItsAndItIs", {"ItsContraction", "ItsPossessive"}},
    {"PronounVerbAgreement",
     {"PronounVerbAgreement", "PronounInflectionBe", "IAmAgreement", "PronounAre", "HavePronoun", "PronounKnew"}},
    {"NounVerbConfusion", {"NounVerbConfusion"}},
    {"PastForms", {"SimplePastToPastParticiple", "HelpedPast", "WillNonLemma", "InflectedVerbAfterTo"}},
    {"ThereIsAgreement", {"ThereIsAgreement"}},
    {"OneOfThe", {"OneOfTheSingular", "PluralWrongWordOfPhrase"}},
    {"MassNouns", {"MassNouns"}},
    {"Determiners", {"QuantifierNumeralConflict", "QuantifierNeedsOf", "ASomeTime", "SomeWithoutArticle", "AdjectiveOfA"}},
    {"NounsAsVerbs", {"NominalWants", "NeedToNoun", "ComplainAsNoun", "ForNoun"}},
    {"WordForms",
     {"RegularIrregulars", "OrthographicConsistency", "SummarySummery", "TheTheToThatThe", "Misspell",
      "CloseTightKnit", "ShowCase"}},
    {"Numbers", {"CorrectNumberSuffix", "SpelledNumbers", "PluralDecades", "MostNumber"}},
    {"DatesTimes",
     {"Months", "ExpandTimeShorthands", "DayAndAge", "SinceDuration", "FewUnitsOfTimeAgo", "InTimeFromNow",
      "HyphenateNumberDay", "BestOfAllTime", "MostOfTheTimes"}},
    {"UnitsShorthands", {"CurrencyPlacement", "ExpandMemoryShorthands", "FootInchMinuteSecondSymbols", "ExpandPeople"}},
    {"CompoundNouns", {"CompoundNouns", "OpenCompounds", "PhrasalVerbAsCompoundNoun"}},
    {"SplitMerge", {"SplitWords", "MergeWords", "OpenTheLight", "CompoundSubjectI", "DoubleClick"}},
    {"WordChoice/IdiomSmallWords",
     {"AWaysToGo", "AccuseOf", "AllowTo", "ArriveTo", "AsHow", "BeAllowed", "ByAccident"}},
    {"WordChoice/IdiomWordForms",
     {"Ajar", "Akimbo", "BareBones", "BetterOffServed", "ByOnesOwn", "ByTheBook", "CallItQuits"}},
    {"WordChoice/ConfusedWords", {"AnalogAcousticBike", "AvoidCurses", "BarelyUn", "Bought", "BrandBrandish"}},
    {"WordChoice/SoundAlikes", {"Catch22", "CautionaryTale", "CeaseTo", "ChangeTack", "ChockFull", "Confident"}},
    {"WordChoice/Particles", {"CallThem", "CraveFor", "CureFor", "ExceptOf", "FallBelow"}},
    {"WordChoice/Collocations", {"DenyOffer", "DigUnderTheHood", "DoMistake", "EverEvery"}},
    {"WordChoice/CompoundIdioms", {"ChickenAndEgg", "Everyday"}},
    {"WordChoice/SentenceContext", {"ConvenientStore", "Damages", "DissembleDisassemble"}},
    {"WordChoice/Prepositions",
     {"FarBeIt", "FascinatedBy", "GoToSleep", "GoodAt", "ImplementIn", "InStock", "InterestedIn"}},
    {"WordChoice/LookAlikes",
     {"FeelFell", "FirstAidKit", "FishNorFowl", "FleshOutVsFullFledged", "FreePredicate", "HelloGreeting", "HopHope"}},
    {"WordChoice/MissingWords",
     {"ForTheNthTime", "FriendOfMe", "GoMissing", "Handful", "HaveAHardTime", "Hereby", "HowDoesCompared",
      "InFavourOfDoing"}},
    {"WordChoice/FixedPhrases",
     {"JealousOf", "JumpTheGun", "LittleKnown", "LongTimeAgo", "MeansALotTo", "NailInCoffin", "NoMatchFor",
      "OnFloor"}},
    {"WordChoice/IdiomWords",
     {"LeadRiseTo", "LeavingInDroves", "MixedBag", "NoHarmNoFoul", "OfCourse", "OldestInTheBook", "OnceOrTwice"}},
    {"WordChoice/WordOrder",
     {"ItLooksLikeThat", "LessWorse", "LookDownOnesNose", "LookingForwardTo", "NoLonger", "NoLongerPronoun"}},
    {"WordChoice/CompoundsRanges", {"LeftRightHand", "Likewise", "Nobody", "NumericRangeEnDash", "OffLimits"}},
    {"WordChoice/GarbledIdioms",
     {"OnTheFence", "PaleByComparison", "PassionateAbout", "PayForPrice", "PiqueInterest", "RiseTheRanks",
      "RunIntoProblemsOrTrouble", "SomewhatSomething"}},
    {"WordChoice/Confusables", {"RegimenRegiment", "Respond", "RogueRouge", "SafeToSave", "SaveToSafe", "SomethingIs"}},
    {"WordChoice/PreferredForms",
     {"OutOfDate", "Oxymorons", "PreferPleaded", "PreferSneaked", "RedundantFirsts", "RightClick", "RollerSkated"}},
    {"WordChoice/Misspellings",
     {"SoughtAfter", "ToteTout", "WaistWaste", "WasAloud", "WebScraping", "WellEducated", "WinPrize"}},
    {"WordChoice/IdiomHyphenation",
     {"SoonToBe", "SuchShame", "TakePrideIn", "TheLastDays", "ThrowBabyWithBathwater", "ViceVersa", "WithOpenArms"}},
    {"WordChoice/VerbConstructions", {"TillDate", "ToAdverb", "UpdatePlaceNames", "WishCould", "WorthToDo"}},
    {"RuleTexts/PToS",
     {"PartsOfSpeech", "PasswordProtectedHyphen", "PeaceOfMind", "PedalToTheMetal", "PerSe", "PleasRequestVerb",
      "PointsOfView", "PortAuPrince", "PortoNovo", "PostItNoteHyphen", "PrayingMantis",
      "PrincipleToPrincipalRoleNoun", "QuiteMany", "RainbowColoredHyphen", "RallyToReally", "RapidFire",
      "ReadsAndWrites", "RealTrouper", "RedundantIIRC", "RedundantPretty", "RedundantThat", "RelayOnForRely",
      "RifeWith", "RoadMap", "RulesOfThumb", "SameAs", "ScantilyClad", "SendAnEmailTo", "ShutdownVerb", "SimilarLike",
      "SimpleGrammatical", "SlipperySlope", "SneakPeekPreview", "SneakingSuspicion", "SomeOfThe", "SomebodyElses",
      "SoonerOrLater", "SpecialAttention", "SpinalChord", "Starving", "StateOfTheArt", "StatuteOfLimitations",
      "StrikeChord", "StrikeOfGenius", "StrikeOfLuck", "SufficeItToSay", "SupposedTo", "Surreality"}},
    {"RuleTexts/TToZ",
     {"TakeItPersonally", "ThanksALot", "ThatChallenged", "ThatThis", "The", "TheAnother", "TheDifferenceBetween",
      "TheEntiretyOf", "TheWhetherWeather", "TheirToThere", "TheirToTheyre", "ThereAfterCompound",
      "ThereMissingIsClause", "ThereToTheir", "TheyToThem", "TheyreToTheir", "ThieveNoun", "ThinkKnowOff",
      "ThoughtProcess", "ThreatenVerb", "TickingTimeClock", "ToBackOut", "ToDoHyphen", "ToGreatLengths",
      "ToLoseTooLoose", "ToSomeDegree", "ToTheMannerBorn", "ToWorryAbout", "TomorrowPossessiveModifier",
      "TongueInCheek", "Towards", "TrialAndError", "TrueToWord", "TruthToTheFact", "TuffEnough", "TurnItOff",
      "UnderneathOf", "Unless", "VeryKnown", "VeryMuchSo", "WantBe", "WasComprisedOf", "WaveFunction", "WellBeing",
      "WellKept", "WhetYourAppetite", "WillContain", "WithoutOut", "WokVerbTypo", "WorstCaseScenario", "WroughtIron",
      "YeaToYeah", "YehToYeah", "YourOutClauseAgreement", "YourPredicateAdjective", "Yourself"}},
    {"RuleTexts/SubGroups",
     {"CapitalizeOn", "ClicheAccent", "EnvironmentVariable", "ExpandConfiguration", "ExpandPreference", "Hazzle",
      "InOfItself", "IncidentReport", "LinkedList", "Lots", "NeitherHereNorThere", "NotLongAfter"}},
    {"Style/DialectPhrases", {"InOnTheCards", "OutOfTheWindow", "HaveTakeALook", "ExpandFavourite"}},
    {"Style/StyleMarkers", {"FillerWords", "Hedging", "BoringWords", "DiscourseMarkers", "AvoidContractions"}},
    {"Style/RedundantWords", {"AmInTheMorning", "MoreBetter", "OverPlus", "RedundantAcronyms", "QuiteQuiet"}},
    {"Style/Intensifiers",
     {"RedundantAdditiveAdverbs", "MultipleFrequencyAdverbs", "RedundantProgressiveComparative", "RedundantSelf",
      "VeryUnique", "VeryLess", "WayTooAdjective", "WidelyAccepted"}},
    {"Style/DialectTables", {"Regionalisms", "Touristic"}},
    {"Style/RepeatedWords", {"RepeatedWords", "ThrowRubbish"}},
    {"Style/RedundantPhrases", {"FellowCoRedundancy", "ForFreeOfCharge", "EverPronounRelPronoun", "HandfulOfMore"}},
    {"Style/Idioms",
     {"NailOnTheHead", "ShootOneselfInTheFoot", "AllHellBreakLoose", "AnotherThingComing", "GoToWar", "ClaimToFame",
      "ThrowAway", "ThePointFor"}},
    {"Misc/SetPhrases",
     {"AllIntentsAndPurposes", "AmountsFor", "AndTheLike", "AnotherThinkComing", "BackInTheDay", "BehindTheScenes",
      "DespiteOf", "GoSoFarAsTo"}},
    {"Misc/LetsAndNumber",
     {"Addicting", "Cant", "Didnt", "DespiteItIs", "NotOnlyInversion", "LetsConfusion", "CriteriaPhenomena", "AnA",
      "ThisTypeOfThing"}},
    {"Misc/ToToo", {"ToTwoToo", "ToTo"}},
    {"Misc/LookAlikes",
     {"TheHowWhy", "ThesesThese", "ThingThink", "ThoughThought", "Whereas", "ViciousCircle", "ViciousCycle",
      "ViciousCircleOrCycle"}},
    {"Misc/DictionaryBacked", {"DidPast", "DisjointPrefixes"}},
    {"Misc/PhraseCorrections", {"APart", "AWhile", "AfterLater", "FedUpWith", "FindFine", "ApartFrom", "LongSentences"}},
};

// Correct prose of the kinds the rules look at (pronouns and their verbs, its and it's, verb forms
// after have, will and to), none of which any of them should flag.
constexpr const char* kCleanProse = R"(The town library opened its doors again in March, after a winter of repairs. It has a new roof, a
brighter reading room and a garden where children can sit in the shade. The librarians say it's the
quietest it has been in years, and they hope people will come back now that the work is done.

When the council first talked about closing the building, many residents wrote letters. One retired
teacher explained that she had learned to read there as a child and had taken her own children there
every Saturday. He who runs the bookshop across the square said that he goes to the library himself
whenever he needs an old newspaper. They were not the only ones who cared; the petition had more than
two thousand names on it before the end of the month.

The council listened. It found the money for the roof in a fund that had been set aside for the
market hall, and it asked a local firm to draw up plans. The architect wanted to keep the old
shelves, which are made of oak and have lasted for more than a century. She has worked on several
buildings of this age and knows how easily their character can be lost. Her team replaced the
windows, repaired the plaster and cleaned the stone of the front wall, which had turned almost black.

Inside, the rooms are arranged much as they were. The main hall holds the lending collection, and
the smaller rooms along the east side hold maps, local history and a study area with desks and lamps.
Each desk has a socket for a laptop, and the building now has a wireless network that anyone can use.
The staff will help visitors who have never used a computer before, and a volunteer comes in on
Tuesday mornings to answer questions about phones and tablets.

The children's section has moved upstairs, where there is more light. Its walls are painted a pale
green, and its low shelves let younger readers choose books for themselves. A storyteller visits
every Friday afternoon. Parents say their children look forward to it all week, and some of them
stay afterwards to draw pictures of the characters they have heard about.

Not everything went smoothly. The work took four months longer than planned, because the builders
found that the old drains had collapsed and had to be dug up and replaced. The cost rose as well.
Some people complained that the council should have checked the drains before it agreed on a
price, and they were probably right. The head of the works department admitted as much at a public
meeting, and he promised that the next project would begin with a full survey of the site.

Still, most people seem pleased with the result. On the first morning after the reopening, a queue
formed outside before nine o'clock. An elderly man told a reporter that he had missed the library
more than he had expected. He said he reads two or three books a week and that buying them would
cost far more than he can afford. A young mother said she comes for the free classes, which help her
practice her English while her daughter plays in the corner with other children.

The library also plans to lend things other than books. From next month, members will be able to
borrow tools, board games and even a small telescope. The idea came from a library in another city,
where it has been running for several years. Staff there found that people who came in to borrow a
drill often left with a book as well. Whether the same thing will happen here remains to be seen,
but the head librarian is hopeful. She believes that a library should be a place where people meet,
learn and share, not only a store of printed pages.

There are still a few problems to solve. Parking near the square is limited, and the bus that used
to stop outside was moved to another street during the repairs. The council has said it will look
into bringing the stop back, although it has not given a date. Some older visitors find the stairs to
the children's section difficult, and a lift is planned for next year if the budget allows it.

The reopening has also given the town a reason to think about its other public buildings. The
swimming pool needs a new heating system, and the old school on the hill has stood empty since the
pupils moved to the new site. A group of residents has suggested turning it into a community center
with rooms for clubs, a small theater and a café. The council has agreed to study the proposal and
will publish its findings in the spring.

For now, though, the library is the center of attention. Its garden was full on the first sunny
weekend, and the café next door ran out of cakes by noon. The owner laughed when she was asked about
it. She said that she had never been so happy to run out of anything, and that she would bake twice
as many the following Saturday. Her customers, most of whom had walked over from the library with a
book under one arm, seemed to think that was a very good plan.

Those who worked on the building are proud of what they have done. The foreman said that he had
worked on many old houses but had never seen a roof quite like this one. It had been built by hand,
with timbers that were cut and shaped on the site, and it took his team weeks to understand how it
fitted together. They kept as much of the old wood as they could and marked every new piece so that
future builders will know what was changed. He hopes the roof will last another hundred years.
)";

// Each call parses the sample text afresh with the shared dictionary. run_family calls this ahead
// of its timed loop, so neither the parsing nor the first use of the dictionary reaches the
// figures.
Document clean_document() {
    return Document::parse(kCleanProse, *lexoran_core::spell::FstDictionary::DICT());
}

// Builds the group on the first call and hands out the same one afterwards, so the families share
// one set of rule objects. Whatever a rule keeps between calls therefore carries over from one
// benchmark to the next. The first call comes from the name lookup in run_family, before any
// timing, so the cost of building the group is not charged to the row that happens to run first.
LintGroup& curated() {
    static LintGroup group = lexoran_core::linting::new_curated(lexoran_core::spell::FstDictionary::DICT());
    return group;
}

// Finds a rule by its registered name in the group's three collections, trying the plain linters
// first, then the chunk expression linters, then the sentence expression linters. A name present
// in more than one resolves to the first match in that order. The pointer is borrowed: the group
// keeps ownership, and it stays usable because the group is static and nothing here removes rules
// from it. The result is null when no collection has the name, which callers must check.
Linter* rule_named(std::string_view name) {
    LintGroup& group = curated();
    if (auto found = group.linters().find(name); found != group.linters().end()) return found->second.get();
    // The rules in this collection and the next are also handed out as plain Linter pointers, so
    // run_family can call lint(document) on each without knowing which kind it has.
    if (auto found = group.chunk_expr_linters().find(name); found != group.chunk_expr_linters().end()) {
        return found->second.get();
    }
    if (auto found = group.sentence_expr_linters().find(name); found != group.sentence_expr_linters().end()) {
        return found->second.get();
    }
    return nullptr;
}

// Times one family in two stages. The setup resolves the names, parses the document and counts its
// chunks; the timed loop then runs each rule over the whole document and adds up allocations and
// findings. The library may call this function several times while it settles on an iteration
// count, so the setup can repeat, and the totals are local so that each call starts from zero.
void run_family(benchmark::State& state, const Family& family) {
    std::vector<Linter*> rules;
    for (std::string_view name : family.rules) {
        Linter* rule = rule_named(name);
        // A missing rule fails the whole row instead of being left out. Without Spaces, for
        // instance, SpacingAndQuotes would time four rules instead of five and look faster for no
        // good reason. The return ends only this benchmark; the other families still run.
        if (!rule) {
            state.SkipWithError((std::string(name) + " is not registered").c_str());
            return;
        }
        rules.push_back(rule);
    }
    // Parsed once and const, so each pass of the loop reads the same tokens and the passes can be
    // averaged.
    const Document document = clean_document();
    // The divisor for allocs_per_chunk, found by walking the chunks once. This happens outside the
    // loop, so the walk adds neither time nor allocations to the result. Only the number matters
    // here; the rules go through the document by themselves.
    std::int64_t chunks = 0;
    for (auto chunk : document.iter_chunks()) {
        (void)chunk;
        ++chunks;
    }
    // Both totals run over all passes of the loop and are divided by the number of passes only at
    // the end.
    std::int64_t allocations = 0;
    std::int64_t findings = 0;
    for (auto _ : state) {
        // A new scope for each pass, opened inside the loop body, so allocations made during the
        // setup above stay out of the total.
        alloc_counter::Scope scope;
        for (Linter* rule : rules) {
            // Each rule is called directly and not through the group's own lint, so the row shows
            // the cost of these rules alone. The returned list is part of that cost: a rule that
            // finds something also pays for storing its findings. The list is destroyed before the
            // next rule starts, which falls within the timed part too.
            auto lints = rule->lint(document);
            findings += std::int64_t(lints.size());
            // Makes the compiler treat the result as used, so it cannot drop work whose outcome is
            // otherwise only counted.
            benchmark::DoNotOptimize(lints.data());
        }
        // Read after the last rule has finished and while the scope is still alive, so one number
        // covers the whole family for this pass.
        allocations += scope.count();
    }
    const auto passes = double(state.iterations());
    // The figure is for the family as a whole, not for each rule in it. With 1000 passes over 50
    // chunks, 100000 allocations give 100000 / (1000 * 50) = 2 per chunk. A family of five rules
    // that each allocate once per chunk would show 5, so rows with different numbers of rules are
    // not directly comparable.
    state.counters["allocs_per_chunk"] = double(allocations) / (passes * double(chunks));
    // Findings in one pass over the document, whatever the iteration count: 3000 findings in 1000
    // passes are shown as 3. Read it together with allocs_per_chunk, since storing findings can
    // account for some of those allocations. A change in this number after an edit to a rule means
    // the rule now behaves differently on the sample text, not just that its speed has changed.
    state.counters["findings"] = double(findings) / passes;
}

// Every phrase-correction table, as one family.
const Family& phrase_corrections() {
    // Built once, on the first call, and kept until the program ends, because the benchmark
    // registered for it holds a reference to this object. A local returned by value would leave
    // that reference dangling.
    static const Family family = [] {
        Family out{"PhraseCorrections", {}};
        // The names come from the table itself, so a correction added there joins this row without
        // an edit here. They are stored as views, so the table's name strings must live as long as
        // the family. Each one must also be registered in the curated group, since a single
        // unknown name turns the whole row into an error.
        for (const auto& rule : lexoran_core::linting::phrase_set_corrections::table()) out.rules.push_back(rule.name);
        return out;
    }();
    return family;
}

// Registers the families while the program's globals are being initialized, before main looks for
// benchmarks to run. The bool exists to give that code an initializer to run in. Its place in the
// file matters: globals in one source file are initialized from top to bottom, and kFamilies,
// whose vectors are filled at run time, has to be complete before the loop below reads it.
const bool kRegistered = [] {
    auto add = [](const Family& family) {
        // The callback runs long after add has returned, yet capturing by reference works: family
        // is itself a reference, so the capture refers to the element of kFamilies or to the
        // static in phrase_corrections. Passing a temporary or a local Family to add, or taking
        // the parameter by value, would break this.
        benchmark::RegisterBenchmark(family.name, [&family](benchmark::State& state) { run_family(state, family); })
            ->Unit(benchmark::kMicrosecond);
    };
    // Rows are registered in table order. No rule is looked up yet, so the curated group and the
    // dictionary are not built at this point; that waits until a benchmark runs.
    for (const Family& family : kFamilies) add(family);
    // Added separately because its rule list is computed rather than written out. The call reads
    // the phrase-correction table during initialization, so that table has to be usable before
    // main starts.
    add(phrase_corrections());
    return true;
}();

}  // namespace

// Supplies a main that reads the benchmark flags and runs what kRegistered added. With a filter,
// only the matching families resolve their rules, so an error row for a missing name appears only
// if its family is selected.
BENCHMARK_MAIN();
