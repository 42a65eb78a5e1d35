// The style, redundancy, dialect and idiom rules as the curated group runs them, on the embedded
// word list with the library's tagger and chunker: one slip per rule that depends on word
// classes, and correct prose that none of them may flag.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "own_sentences.h"
#include "rule_family_support.h"
#include "rule_harness.h"

namespace lexoran_core {
namespace {

// Names are matched exactly against the rule name of each finding. A style rule missing from this
// list, or misspelled in it, has its findings dropped: a slip for it then fails as "finds
// nothing", but the test on correct prose would pass without noticing its false alarms. Add new
// style rules here first.
const std::set<std::string> kStyleRules = {
    "AllHellBreakLoose", "AmInTheMorning",  "AnotherThingComing",    "AvoidContractions",
    "BoringWords",       "ClaimToFame",     "DiscourseMarkers",      "EverPronounRelPronoun",
    "ExpandFavourite",   "FellowCoRedundancy", "FillerWords",        "ForFreeOfCharge",
    "GoToWar",           "HandfulOfMore",   "HaveTakeALook",         "Hedging",
    "InOnTheCards",      "MoreBetter",      "MultipleFrequencyAdverbs", "NailOnTheHead",
    "OutOfTheWindow",    "OverPlus",        "QuiteQuiet",            "RedundantAcronyms",
    "RedundantAdditiveAdverbs", "RedundantProgressiveComparative", "RedundantSelf", "Regionalisms",
    "RepeatedWords",     "ShootOneselfInTheFoot", "ThePointFor",     "ThrowAway",
    "ThrowRubbish",      "Touristic",       "VeryLess",              "VeryUnique",
    "WayTooAdjective",   "WidelyAccepted",
};

// Runs the whole group and filters afterwards, so findings of rules outside `kStyleRules` are
// discarded and can't fail these tests.
std::vector<testing::Finding> style_findings(linting::LintGroup& group, std::string_view text) {
    std::vector<testing::Finding> out;
    for (auto& f : testing::findings(group, testing::Lexicon::real().parse(text))) {
        if (kStyleRules.count(f.rule)) out.push_back(std::move(f));
    }
    return out;
}

TEST(StyleRules, SlipsOnTheRealLexicon) {
    struct Slip {
        const char* text;
        const char* rule;
        // The exact text the finding covers, spaces included. " of" begins with a space, so that
        // removing it from "a handful of more people" leaves "a handful more people".
        const char* covered;
        // The text of the first suggestion, not the corrected sentence: for "However" it is just
        // the comma to insert. An empty string stands for a removal or for no suggestion at all.
        const char* first_fix;
    };
    const Slip slips[] = {
        {"This phone is more better.", "MoreBetter", "more better", "better"},
        {"I don't quiet understand.", "QuiteQuiet", "quiet", "quite"},
        {"However the plan failed.", "DiscourseMarkers", "However", ","},
        {"I saw the the cat.", "RepeatedWords", "the the", "the"},
        {"I threw the garbage.", "ThrowRubbish", "threw the garbage", "threw away the garbage"},
        {"We invited a handful of more people.", "HandfulOfMore", " of", ""},
        {"He shot himself in the leg.", "ShootOneselfInTheFoot", "in the leg", "in the foot"},
        {"They went for war.", "GoToWar", "for", "to"},
        {"His claim for fame was short.", "ClaimToFame", "for", "to"},
        {"It was a touristic place.", "Touristic", "touristic", "tourist"},
        {"It is way to big.", "WayTooAdjective", "to", "too"},
        {"We often always go there.", "MultipleFrequencyAdverbs", "often always", ""},
        {"It is increasingly more difficult.", "RedundantProgressiveComparative", "increasingly more",
         "more and more"},
        {"It costs very less.", "VeryLess", "very less", "a lot less"},
        {"We start at 7 am in the morning.", "AmInTheMorning", " am in the morning", " am"},
    };
    linting::LintGroup group = testing::curated_group();
    for (const Slip& slip : slips) {
        SCOPED_TRACE(slip.text);
        bool found = false;
        for (const auto& f : style_findings(group, slip.text)) {
            // Other style rules may also fire on a slip and are ignored here. If the named rule
            // fires more than once, every one of its findings must match the row.
            if (f.rule != slip.rule) continue;
            found = true;
            EXPECT_EQ(f.text, slip.covered);
            // Accepts a finding without suggestions only where the row expects an empty fix.
            // Otherwise the assertion below stops the test before `front()` is called on an empty
            // list.
            if (std::string_view(slip.first_fix).empty() && f.suggestions.empty()) continue;
            ASSERT_FALSE(f.suggestions.empty());
            EXPECT_EQ(f.suggestions.front(), slip.first_fix);
        }
        EXPECT_TRUE(found) << slip.rule << " finds nothing";
    }
}

TEST(StyleRules, CorrectProseDrawsNothing) {
    const char* const texts[] = {
        "They had had enough. He said that that was wrong. Ha ha, it was a can-can show.",
        "It was quiet enough to sleep. It was also quite good, and the room stayed quiet now.",
        "Thus the name. Nowadays everyone has a phone. Instead it runs. Otherwise it can fail.",
        "However, the plan failed. However much we tried, it failed. Instead of waiting, we left.",
        "The way to healthy living is long. We took the long way to school.",
        "Throw the trash away, or throw away the trash bags, but never throw trash on the floor.",
        "It costs much less, far less or slightly less than before. It is much less useful.",
        "I am in the morning shift. They went to war. He made a claim for fame.",
        "She shot herself in the foot. All hell broke loose. This is the point for which we came.",
        "It is free of charge. Whatever you say is fine. A handful more people came.",
        "Please take a look. It is in the cards. It is unique. It is widely used.",
    };
    linting::LintGroup group = testing::curated_group();
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        // Any finding left after the filter is a failure. The loop goes on after each one, so a
        // single run reports every false alarm with its rule and covered text.
        for (const auto& f : style_findings(group, text)) {
            ADD_FAILURE() << f.rule << " finds \"" << f.text << "\": " << f.message;
        }
    }
}

}  // namespace
}  // namespace lexoran_core
