// The weak-word groups: constant data, one row per group in the order that breaks ties.
#include "learning/vocab.h"


namespace quillmore_engine::vocab {
namespace {

using Words = std::string_view;

// "what kind of", "a sort of" and the like name a kind, not a hedge.
constexpr Words kDeterminers[] = {
    "a", "an", "the", "this", "that", "these", "those", "what", "which", "any", "some", "every", "each", "one", "same",
    "other", "another", "different", "new", "its", "his", "her", "their", "our", "my", "your", "no", "right", "first",
    "only",
};
// Set phrases such as "good morning" and "good luck" do not describe anything, so they are no use
// of the weak word. The hyphenated "good-bye" is a single token and does not match "good" in the
// first place.
constexpr Words kGreetings[] = {"morning", "afternoon", "evening", "night", "luck", "bye"};
// Keeps "nice to meet you" out of the count. The rule sees only the next word, so "be nice to her"
// is skipped as well.
constexpr Words kTo[] = {"to"};

// Forms are compared with whole lower-cased tokens: "Very" matches, "every" does not, and a
// capital letter in a form would keep it from matching.
constexpr Words kVeryForms[] = {"very"};
// Swaps are hints for the learner; summarize copies them into the profile just as they are
// written, arrow included.
constexpr Words kVerySwaps[] = {"very good → excellent, great", "very big → huge, enormous", "very tired → exhausted",
                                "very important → essential, crucial"};
// The three parts are joined without adding blanks, so the blanks belong in before and after.
// wrong may be wider than the counted form: "a very big" takes in the article, so that "a huge"
// and "an enormous" both fit.
constexpr Sample kVerySamples[] = {
    {"The feedback from the client was ", "very good", ".", "excellent|outstanding|superb|great"},
    {"After the night shift I was ", "very tired", " and went straight to bed.", "exhausted|worn out|drained"},
    {"Backups are ", "very important", " for any production database.", "essential|crucial|vital|critical"},
    {"They moved into ", "a very big", " house near the lake.", "a huge|an enormous|a spacious|a vast"},
};

// Only the adverb is a form; "real" is a different token and is not counted.
constexpr Words kReallyForms[] = {"really"};
constexpr Words kReallySwaps[] = {"really like → love, enjoy", "really hard → difficult, tough", "really need → need"};
// wrong holds the intensifier together with its word, because one stronger word such as "love"
// replaces both.
constexpr Sample kReallySamples[] = {
    {"I ", "really like", " the new design of the app.", "love|enjoy|appreciate|admire"},
    {"The last exam question was ", "really hard", ".", "difficult|tough|challenging|demanding"},
    {"This bug is ", "really annoying", " because it breaks the build.", "infuriating|maddening|frustrating|irritating"},
};

// There is no stemming, so each inflection has to be listed. "forget" is a token of its own and
// does not count.
constexpr Words kGetForms[] = {"get", "gets", "got", "gotten", "getting"};
constexpr Words kGetSwaps[] = {"get an email → receive", "get better → improve", "get angry → become angry",
                               "get it → understand"};
// Answers keep the grammar of the phrase they replace: "got better" is past tense, hence
// "improved", while "Did you" needs the plain "receive".
constexpr Sample kGetSamples[] = {
    {"Did you ", "get", " my email about the meeting?", "receive"},
    {"Her English ", "got better", " after a year abroad.", "improved"},
    {"We need to ", "get", " approval from the legal team first.", "secure|obtain|receive"},
    {"I don't ", "get", " why the test fails on Fridays.", "understand|see"},
};

// "something" and "anything" are separate tokens and stay out. "thing's" is counted, since
// tokenize cuts it to "thing".
constexpr Words kThingForms[] = {"thing", "things"};
constexpr Words kThingSwaps[] = {"the main thing → the main issue", "things to finish → tasks",
                                 "the best thing → the best part"};
// The answers follow the number of the noun: plurals after "several", singulars after "The main"
// and "The best".
constexpr Sample kThingSamples[] = {
    {"The main ", "thing", " we need to fix is the login page.", "issue|problem"},
    {"I have several ", "things", " to finish before Friday.", "tasks|jobs|assignments|deliverables"},
    {"The best ", "thing", " about remote work is the flexibility.", "part|advantage|benefit|feature"},
};

// Matches as a whole word, so "stuffed" is not counted.
constexpr Words kStuffForms[] = {"stuff"};
constexpr Words kStuffSwaps[] = {"my stuff → my belongings", "stuff to read → material",
                                 "camera stuff → camera equipment"};
// The last sentence goes on with "is", so its answers are nouns that take a singular verb.
constexpr Sample kStuffSamples[] = {
    {"Please put your ", "stuff", " in the locker before the session.", "belongings|bags|items|possessions"},
    {"I still have some ", "stuff", " to read for the course.", "material|materials|texts|articles|documents"},
    {"The camera ", "stuff", " is in the second box.", "equipment|gear"},
};

// The two words must stand next to each other: "a whole lot" does not match. In "a lot of" the
// match covers two tokens, and "of" is then looked at as a word of its own.
constexpr Words kALotForms[] = {"a lot", "lots"};
constexpr Words kALotSwaps[] = {"a lot of people → many people", "a lot of time → plenty of time",
                                "grew a lot → grew significantly"};
// Where a noun follows, wrong includes "of", because "Many" and "much" replace all of "a lot of".
// After "grew" there is no "of", and adverbs are needed.
constexpr Sample kALotSamples[] = {
    {"", "A lot of", " customers asked for a dark mode.", "Many|Numerous|Plenty of"},
    {"Our sales grew ", "a lot", " in the second quarter.", "significantly|considerably|substantially|sharply"},
    {"She spends ", "a lot of", " time on code review.", "much|plenty of|a great deal of|considerable"},
};

// "better" and "best" are not listed and so are not counted.
constexpr Words kGoodForms[] = {"good"};
constexpr Words kGoodSwaps[] = {"a good idea → a clever idea", "good food → delicious food",
                                "a good explanation → a clear explanation"};
// Where the article "a" stands in before, the answers have to begin with a consonant sound.
// "excellent" is therefore used only in the sentence about food, which has no article.
constexpr Sample kGoodSamples[] = {
    {"That's a ", "good", " idea, let's try it tomorrow.", "great|clever|smart|brilliant"},
    {"The restaurant serves ", "good", " food at fair prices.", "delicious|tasty|excellent"},
    {"He gave a ", "good", " explanation of the new process.", "clear|helpful|thorough|detailed"},
};

// "badly" and "worse" are other tokens and are not counted.
constexpr Words kBadForms[] = {"bad"};
constexpr Words kBadSwaps[] = {"bad quality → poor quality", "a bad mistake → a serious mistake",
                               "bad for you → harmful"};
// "awful" would need "an", so it appears only in the first sentence, where no article comes before
// the gap.
constexpr Sample kBadSamples[] = {
    {"The audio quality on the call was ", "bad", ".", "poor|terrible|awful"},
    {"Deleting the backup was a ", "bad", " mistake.", "serious|costly|terrible|grave"},
    {"Smoking is ", "bad", " for your health.", "harmful|damaging|dangerous"},
};

// Neither "nicer" nor "nicely" is counted.
constexpr Words kNiceForms[] = {"nice"};
constexpr Words kNiceSwaps[] = {"a nice person → a kind person", "nice weather → pleasant weather",
                                "a nice feature → a useful feature"};
// "useful" fits after "a" although it is spelled with a vowel, as it begins with a consonant
// sound.
constexpr Sample kNiceSamples[] = {
    {"Our new neighbour is a ", "nice", " person who always helps.", "kind|friendly|generous|warm"},
    {"We had ", "nice", " weather for the whole trip.", "pleasant|lovely|sunny|beautiful|wonderful"},
    {"The search filter is a ", "nice", " feature for large projects.", "useful|handy|helpful|valuable"},
};

// Here the comparative and superlative are listed too, so all three add to the one count under
// "big".
constexpr Words kBigForms[] = {"big", "bigger", "biggest"};
constexpr Words kBigSwaps[] = {"a big problem → a major problem", "a big change → a significant change",
                               "a big room → a large room"};
// The samples use the plain form only, so the answers need no comparative.
constexpr Sample kBigSamples[] = {
    {"We found a ", "big", " problem in the payment code.", "major|serious|significant|critical"},
    {"Moving to Berlin was a ", "big", " change for our family.", "major|huge|significant|dramatic"},
    {"The conference is held in a ", "big", " hall downtown.", "large|huge|spacious|vast"},
};

// Counted in each of its senses, since the match looks at the word and not at its meaning.
constexpr Words kJustForms[] = {"just"};
constexpr Words kJustSwaps[] = {"I just wanted to ask → I wanted to ask", "just two days → only two days",
                                "just arrived → recently arrived"};
// One sentence for each of three senses, only, recently and exactly, and the answers of one would
// not fit the others.
constexpr Sample kJustSamples[] = {
    {"We have ", "just", " two days left before the release.", "only"},
    {"The package has ", "just", " arrived at the office.", "recently|now"},
    {"It was ", "just", " the answer I needed.", "exactly|precisely"},
};

constexpr Words kActuallyForms[] = {"actually"};
constexpr Words kActuallySwaps[] = {"Actually, it starts at ten → In fact, it starts at ten",
                                    "it actually works → it works"};
// With an empty before, the phrase opens the sentence, so wrong and its answers start with a
// capital. The comma belongs to after and stays when the phrase is replaced.
constexpr Sample kActuallySamples[] = {
    {"", "Actually", ", the meeting starts at ten, not nine.", "In fact|In reality"},
    {"The test looked simple, but it ", "actually", " took three hours.", "in fact|in reality"},
};

constexpr Words kBasicallyForms[] = {"basically"};
constexpr Words kBasicallySwaps[] = {"Basically, we need… → In short, we need…",
                                     "basically the same → essentially the same"};
// The opening use means "in short" and the one inside the sentence means "nearly", so the two
// answer lists differ.
constexpr Sample kBasicallySamples[] = {
    {"", "Basically", ", we need more time and more people.", "In short|Essentially|In brief|In summary"},
    {"The two versions are ", "basically", " the same.", "essentially|largely|practically|virtually"},
};

constexpr Words kLiterallyForms[] = {"literally"};
constexpr Words kLiterallySwaps[] = {"literally empty → completely empty",
                                     "literally drives me crazy → truly drives me crazy"};
// The first sentence takes words of degree before "empty". Before the verb "drives" only "truly"
// is given, and a single answer needs no "|".
constexpr Sample kLiterallySamples[] = {
    {"The office was ", "literally", " empty on Friday afternoon.", "completely|entirely|absolutely"},
    {"This bug ", "literally", " drives me crazy.", "truly"},
};

// "kinda" is one token, so it is a form of its own. The determiner rule covers both forms, while
// the plural "kinds of" does not match at all.
constexpr Words kKindOfForms[] = {"kind of", "kinda"};
constexpr Words kKindOfSwaps[] = {"kind of confusing → somewhat confusing", "kind of worried → a little worried"};
// An answer may be several words long; only "|" separates one from the next.
constexpr Sample kKindOfSamples[] = {
    {"The new layout is ", "kind of", " confusing for first-time users.", "somewhat|rather|slightly|a little"},
    {"I'm ", "kind of", " worried about the deadline.", "somewhat|a little|slightly|rather"},
};

// Uses the same determiner list as kind_of, so "a sort of" and "what sort of" are not counted as
// hedges.
constexpr Words kSortOfForms[] = {"sort of", "sorta"};
constexpr Words kSortOfSwaps[] = {"sort of disappointing → rather disappointing", "sort of agreed → partly agreed"};
// The first gap stands before an adjective and the second before a verb, so the second list holds
// adverbs that say how someone agreed.
constexpr Sample kSortOfSamples[] = {
    {"The results were ", "sort of", " disappointing.", "somewhat|rather|slightly|a little"},
    {"He ", "sort of", " agreed with the plan.", "partly|partially|reluctantly"},
};

constexpr Words kTotallyForms[] = {"totally"};
constexpr Words kTotallySwaps[] = {"totally agree → fully agree", "totally different → completely different"};
// "quite" is offered only before "different", where it means completely; before "agree" it would
// not fit.
constexpr Sample kTotallySamples[] = {
    {"I ", "totally", " agree with your proposal.", "fully|completely|entirely|wholeheartedly"},
    {"The old API is ", "totally", " different from the new one.", "completely|entirely|quite"},
};

constexpr Words kDefinitelyForms[] = {"definitely"};
constexpr Words kDefinitelySwaps[] = {"definitely finish → certainly finish", "definitely the best → clearly the best"};
// The answers have to work in the exact place of the adverb, between "will" and the verb or after
// "is".
constexpr Sample kDefinitelySamples[] = {
    {"We will ", "definitely", " finish the report by Monday.", "certainly|surely"},
    {"This is ", "definitely", " the best option we have.", "clearly|certainly|undoubtedly"},
};

constexpr Words kHonestlyForms[] = {"honestly"};
constexpr Words kHonestlySwaps[] = {"Honestly, … → Frankly, …", "honestly don't know → genuinely don't know"};
// At the start of the sentence whole phrases such as "To be frank" are possible, while the gap
// before "don't know" takes a single adverb.
constexpr Sample kHonestlySamples[] = {
    {"", "Honestly", ", the plan needs more work.", "Frankly|To be frank|In my view|To be clear"},
    {"I ", "honestly", " don't know why it failed.", "truly|genuinely"},
};

// Two words share one group, so their uses are added up under the key "amazing".
constexpr Words kAmazingForms[] = {"amazing", "awesome"};
constexpr Words kAmazingSwaps[] = {"an amazing talk → an impressive talk", "an awesome time → a wonderful time"};
// The article is part of wrong, because "an awesome" has to change to "a wonderful".
constexpr Sample kAmazingSamples[] = {
    {"Your presentation was ", "amazing", ".", "impressive|outstanding|excellent|remarkable"},
    {"We had ", "an awesome", " time at the conference.", "a wonderful|a fantastic|a great|a memorable"},
};

// "interested" and "interestingly" are different tokens and do not count.
constexpr Words kInterestingForms[] = {"interesting"};
constexpr Words kInterestingSwaps[] = {"an interesting talk → a fascinating talk",
                                       "it's interesting that → it's strange that"};
constexpr Sample kInterestingSamples[] = {
    {"The talk on memory safety was ", "interesting", ".", "fascinating|thought-provoking|insightful|engaging"},
    {"It's ", "interesting", " that the bug only appears on Mondays.", "strange|odd|curious|surprising"},
};

constexpr Words kIThinkForms[] = {"i think"};
constexpr Words kIThinkSwaps[] = {"I think we should → I suggest we", "I think it's the cache → I suspect it's the cache"};
constexpr Sample kIThinkSamples[] = {
    {"", "I think", " we should delay the launch by a week.", "I suggest|I believe|In my view|I propose"},
    {"", "I think", " the error comes from the cache.", "I suspect|I believe|It seems"},
};

// All three words are needed, so "in order that" is not counted.
constexpr Words kInOrderToForms[] = {"in order to"};
constexpr Words kInOrderToSwaps[] = {"in order to clear → to clear"};
// The two samples have the same answer but for the capital, which follows the place in the
// sentence.
constexpr Sample kInOrderToSamples[] = {
    {"We restarted the server ", "in order to", " clear the cache.", "to"},
    {"", "In order to", " apply, fill in the form below.", "To"},
};

constexpr Words kObviouslyForms[] = {"obviously"};
constexpr Words kObviouslySwaps[] = {"Obviously, we need… → Clearly, we need…", "obviously wrong → plainly wrong"};
constexpr Sample kObviouslySamples[] = {
    {"", "Obviously", ", we need to test it before release.", "Clearly|Of course|Naturally"},
    {"The answer was ", "obviously", " wrong.", "clearly|plainly|evidently"},
};

// Rows are filled in by position, in the order of Group's fields; the two lists after the forms
// are not_after and not_before, and {} sets no limit. Keys are stored in the database and in item
// patterns, so renaming one cuts its old counts off. The baseline must be above zero, as summarize
// divides by it. It also sets the bar: "get" at 2.0 is overused from 4 uses per 1000 words,
// "stuff" at 0.25 from 0.5.
const Group kGroups[] = {
    {"very", "very", kVeryForms, {}, {}, kVerySwaps,
     "“Very” adds little. One precise word is stronger: “very tired” is “exhausted”.", kVerySamples, 1.0},
    {"really", "really", kReallyForms, {}, {}, kReallySwaps,
     "“Really” is a spoken intensifier. In writing, cut it or use a more exact word.", kReallySamples, 0.6},
    {"get", "get / got", kGetForms, {}, {}, kGetSwaps,
     "“Get” can mean almost anything. Say what happened: receive, obtain, become, improve, understand.", kGetSamples,
     2.0},
    {"thing", "thing(s)", kThingForms, {}, {}, kThingSwaps,
     "“Thing” hides what you mean. Name it: issue, task, idea, feature, part.", kThingSamples, 0.8},
    {"stuff", "stuff", kStuffForms, {}, {}, kStuffSwaps,
     "“Stuff” is casual and vague. Name the things: belongings, material, equipment, documents.", kStuffSamples, 0.25},
    {"a_lot", "a lot / lots", kALotForms, {}, {}, kALotSwaps,
     "“A lot” is informal and vague. Give a number, or use many, much, plenty of, significantly.", kALotSamples, 0.4},
    {"good", "good", kGoodForms, {}, kGreetings, kGoodSwaps,
     "“Good” is safe but flat. Say how it is good: clever, delicious, clear, reliable, helpful.", kGoodSamples, 0.8},
    {"bad", "bad", kBadForms, {}, {}, kBadSwaps,
     "“Bad” says little. Say what is wrong: poor, serious, harmful, faulty, unpleasant.", kBadSamples, 0.3},
    {"nice", "nice", kNiceForms, {}, kTo, kNiceSwaps,
     "“Nice” is vague. Pick the quality you mean: kind, friendly, pleasant, useful, elegant.", kNiceSamples, 0.25},
    {"big", "big", kBigForms, {}, {}, kBigSwaps,
     "“Big” is plain. Choose the kind of size: large, huge, major, significant, serious.", kBigSamples, 0.4},
    {"just", "just", kJustForms, {}, {}, kJustSwaps,
     "“Just” often weakens a sentence (“I just wanted to ask”). Delete it, or say only, exactly, recently.",
     kJustSamples, 1.2},
    {"actually", "actually", kActuallyForms, {}, {}, kActuallySwaps,
     "“Actually” is usually filler. Drop it, or use “in fact” when you correct something.", kActuallySamples, 0.3},
    {"basically", "basically", kBasicallyForms, {}, {}, kBasicallySwaps,
     "“Basically” fills space. Cut it, or say in short, essentially, largely.", kBasicallySamples, 0.25},
    {"literally", "literally", kLiterallyForms, {}, {}, kLiterallySwaps,
     "“Literally” means “exactly as described”. As an intensifier it is filler: cut it or use completely, truly.",
     kLiterallySamples, 0.25},
    {"kind_of", "kind of", kKindOfForms, kDeterminers, {}, kKindOfSwaps,
     "“Kind of” makes you sound unsure. Commit to the word, or use somewhat, rather, slightly.", kKindOfSamples, 0.25},
    {"sort_of", "sort of", kSortOfForms, kDeterminers, {}, kSortOfSwaps,
     "“Sort of” hedges. Say how much: somewhat, rather, partly, slightly.", kSortOfSamples, 0.25},
    {"totally", "totally", kTotallyForms, {}, {}, kTotallySwaps,
     "“Totally” is chatty. In writing use completely, entirely, fully, or nothing.", kTotallySamples, 0.25},
    {"definitely", "definitely", kDefinitelyForms, {}, {}, kDefinitelySwaps,
     "Used often, “definitely” loses force. Try certainly, clearly, or no adverb at all.", kDefinitelySamples, 0.25},
    {"honestly", "honestly", kHonestlyForms, {}, {}, kHonestlySwaps,
     "“Honestly” can suggest the rest isn't honest. Drop it, or use frankly, genuinely.", kHonestlySamples, 0.25},
    {"amazing", "amazing / awesome", kAmazingForms, {}, {}, kAmazingSwaps,
     "“Amazing” and “awesome” are worn out. Say what impressed you: impressive, remarkable, wonderful.",
     kAmazingSamples, 0.25},
    {"interesting", "interesting", kInterestingForms, {}, {}, kInterestingSwaps,
     "“Interesting” rarely says why. Try fascinating, surprising, insightful, strange.", kInterestingSamples, 0.25},
    {"i_think", "I think", kIThinkForms, {}, {}, kIThinkSwaps,
     "Many “I think”s sound unsure. State the point, or vary it: I believe, I suspect, in my view.", kIThinkSamples,
     0.5},
    {"in_order_to", "in order to", kInOrderToForms, {}, {}, kInOrderToSwaps,
     "“In order to” is almost always just “to”.", kInOrderToSamples, 0.25},
    {"obviously", "obviously", kObviouslyForms, {}, {}, kObviouslySwaps,
     "“Obviously” can sound dismissive: if it's obvious, the reader knows. Cut it or use clearly.",
     kObviouslySamples, 0.25},
};

}  // namespace

// The span refers to the constant table, so it and pointers to its rows stay valid for the life of
// the process.
std::span<const Group> groups() { return kGroups; }

// Compares the key exactly, not the label: "a_lot" is found and "a lot / lots" is not. Null means
// there is no such group, which add_counts uses to drop unknown keys.
const Group* group(std::string_view key) {
    for (const Group& g : kGroups) {
        if (g.key == key) return &g;
    }
    return nullptr;
}

}  // namespace quillmore_engine::vocab
