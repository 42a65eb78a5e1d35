// check_fast through the binary over the curated rule set: the findings of the table-driven
// rule families with their spans (UTF-16 units), suggestions, messages, kinds and categories,
// and sentences they must leave alone.
#include "check_fast_cases.h"

namespace quillmore_engine::testing {
namespace {

using nlohmann::json;

// Sends short sentences to the engine binary's check_fast and compares the issues that come back
// with ones built by rule_issue. The first test goes through a table of sentences that have to be
// flagged. The second follows one sentence through three fixes in a row, and the last holds
// sentences that have to come back with an empty list. Those two start one engine each and use it
// for every sentence, so a check must not depend on the ones before it.
TEST(CheckFastRules, FindingsOfTheTableDrivenRules) {
    // Spans count from 0 and leave out the end: in "He dos." the word covers units 3, 4 and 5,
    // written as 3 and 6. In the line with the emoji, units 0 and 1 are the emoji and 2 is the
    // space, so "afaik" runs from 3 to 8. A sentence with several issues has them in an array, by
    // start and, for the same start, the shorter first, as with "george" (11 to 17) before "george
    // town" (11 to 22).
    const RuleFinding cases[] = {
        {"There are a couple of more rules.",
         rule_issue(10, 26, "a couple of more", {"a couple more"}, "style", "redundancy",
                    "The correct wording is a couple more, without the of.")},
        {"He dos.", rule_issue(3, 6, "dos", {"does"}, "spelling", "spelling", "Did you mean does?")},
        {"You know, so may of us agree.",
         rule_issue(13, 22, "may of us", {"many of us"}, "spelling", "spelling", "Did you mean many of us?")},
        {"Is any body home?",
         rule_issue(3, 11, "any body", {"anybody"}, "grammar", "other", "Did you mean the closed compound anybody?")},
        {"AFAIK it works.",
         rule_issue(0, 5, "AFAIK", {"As far as I know"}, "grammar", "other", "Try expanding this initialism.")},
        {"IMHO it works.", rule_issue(0, 4, "IMHO", {"In my humble opinion", "In my honest opinion"}, "grammar",
                                      "other", "Try expanding this initialism.")},
        // A place name written in lower case is also a misspelling of the name, and a word the
        // dictionary spells with a capital.
        {"We flew to south america.",
         json::array({rule_issue(11, 24, "south america", {"South America"}, "grammar", "capitalization",
                                 "When referring to North, Central, and South America, make sure to treat them as a "
                                 "proper noun."),
                      rule_issue(17, 24, "america", {"America", "American", "Americas"}, "grammar", "capitalization",
                                 "The canonical dictionary spelling is title case: America.")})},
        {"I love new york city.",
         json::array({rule_issue(7, 15, "new york", {"New York"}, "grammar", "capitalization",
                                 "Ensure proper capitalization of notable places that are significant regional "
                                 "centers, travel destinations, or have international importance."),
                      rule_issue(11, 15, "york", {"York", "yolk", "yore"}, "grammar", "capitalization",
                                 "The canonical dictionary spelling is title case: York.")})},
        {"They are bias.", rule_issue(9, 13, "bias", {"biased"}, "grammar", "word_choice",
                                      "Use the adjective 'biased' instead of the noun 'bias'.")},
        {"Further adieu, here it is.",
         rule_issue(0, 13, "Further adieu", {"Further ado"}, "grammar", "word_choice",
                    "Don't confuse the French/German adieu, meaning farewell, with the English ado, meaning fuss.")},
        {"He is an escape goat.",
         rule_issue(6, 20, "an escape goat", {"a scapegoat"}, "grammar", "word_choice",
                    "If you're referring to someone who is being blamed unfairly, write it as a single word: "
                    "scapegoat.")},
        {"We await for news.", rule_issue(3, 12, "await for", {"await", "wait for"}, "style", "redundancy",
                                          "Await and for are redundant when used together - use one or the other")},
        {"The govt. said no.", rule_issue(4, 9, "govt.", {"government"}, "style", "style",
                                          "Use government instead of govt or govt.")},
        // Two rules flag the same span: one issue, the suggestion once.
        {"Meet me in george town.",
         json::array({rule_issue(11, 17, "george", {"George", "gorge", "genre"}, "grammar", "capitalization",
                                 "The canonical dictionary spelling is title case: George."),
                      rule_issue(11, 22, "george town", {"George Town"}, "grammar", "capitalization",
                                 "When referring to the states of Malaysia and their capitals, make sure to treat them "
                                 "as a proper noun.")})},
        // A character outside the Basic Multilingual Plane counts two UTF-16 units. The spelling
        // rule flags the same span; its suggestions follow the first rule's.
        {"😀 afaik", rule_issue(3, 8, "afaik", {"as far as I know", "affair", "afraid", "again"}, "grammar", "other",
                               "Try expanding this initialism.")},
    };
    expect_findings(cases);
}

// The rule's three alternatives all start at the word before "including" and the last written
// wins, so each check reports one missing comma; accepting it brings up the next.
TEST(CheckFastRules, CommasAroundIncludingButNotLimitedTo) {
    EngineProcess engine(rules_only());
    engine.expect_ready();
    const std::string message = "Add punctuation around including, but not limited to,.";
    // at is the offset of the space that has to become a comma and a space, so the expected span
    // is always one unit wide.
    struct Round {
        const char* text;
        std::uint64_t at;
    };
    // Each text is the one before with its suggestion accepted. The commas come in from back to
    // front: after "to" (54), after "including" (35), after "activities" (25). A comma added
    // further back does not move what stands in front of it, so 35 and 25 are also the offsets in
    // the first text. With the third one accepted, the sentence is the one that the last test
    // expects to pass without findings.
    const Round rounds[] = {
        {"There are many activities including but not limited to running, jumping, and swimming.", 54},
        {"There are many activities including but not limited to, running, jumping, and swimming.", 35},
        {"There are many activities including, but not limited to, running, jumping, and swimming.", 25},
    };
    for (const auto& round : rounds) {
        // The array holds a single issue, so a round also fails if another missing comma is
        // reported at the same time.
        EXPECT_EQ(check_fast(engine, round.text),
                  json::array({rule_issue(round.at, round.at + 1, " ", {", "}, "grammar", "punctuation", message)}))
            << round.text;
    }
}

// Guards against rules that match too much. Many of the sentences are the corrected form of one
// flagged above, such as "a couple more" or "Without further ado", so a suggestion that is
// accepted does not raise a new issue.
TEST(CheckFastRules, SentencesTheRulesLeaveAlone) {
    EngineProcess engine(rules_only());
    engine.expect_ready();
    for (const char* text : {
             "There are a couple more rules.",
             "He does not want to go.",
             "I dos it.",
             "Many of us agree.",
             "Is anybody home?",
             "As far as I know, it works.",
             "We flew to South America.",
             "I love New York City.",
             "I went to the Bahamas last summer.",
             "She studies at an American university.",
             "I bought some body lotion.",
             "He invented the World Wide Web.",
             "They are biased.",
             "It is concern.",
             "We are worry free.",
             "Without further ado, here it is.",
             "We await news.",
             "The government said no.",
             "There are many activities, including, but not limited to, running, jumping, and swimming.",
             "Including but not limited to examples can be awkward at the start of a sentence.",
         }) {
        // Compared with an empty array, so a finding of any rule fails the sentence, not just one
        // of the rule it was written for. A sentence added here has to pass every rule that this
        // engine runs. The text is printed on failure because the loop shares one check.
        EXPECT_EQ(check_fast(engine, text), json::array()) << text;
    }
}

}  // namespace
}  // namespace quillmore_engine::testing
