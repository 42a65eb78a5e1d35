// Every rule's own sentences hold: each example of a rule text or table becomes its corrected
// text under the rule's fixes, and each allowed sentence draws nothing from it. The sentences
// are found by discovery (see own_sentences.h) and run against the real lexicon, tagger and
// chunker, each rule as the curated group registers it and switched on alone: write examples
// that hold against the embedded word list as the engine annotates text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

#include "own_sentences.h"

namespace lexoran_core {
namespace {

using linting::LintGroup;
using linting::StoredRuleExample;
using testing::GatheredSentences;

TEST(OwnSentences, EveryRuleTextAndTableHolds) {
    GatheredSentences gathered = testing::every_own_sentence();
    for (const auto& problem : gathered.problems) ADD_FAILURE() << problem;
    LintGroup group = testing::curated_group();
    for (const auto& sentence : gathered.sentences) {
        for (const auto& failure : testing::failures_of(group, sentence)) ADD_FAILURE() << failure;
    }
}

// No rule of the curated group is left out: each keeps sentences of its own, so that these tests
// and the applied-suggestion test reach it.
TEST(OwnSentences, EveryRegisteredRuleKeepsSentencesOfItsOwn) {
    std::set<std::string> with;
    for (const auto& sentence : testing::every_own_sentence().sentences) with.insert(sentence.rule);
    const LintGroup group = testing::curated_group();
    std::vector<std::string> without;
    for (std::string_view name : group.iter_keys()) {
        if (!with.count(std::string(name))) without.emplace_back(name);
    }
    EXPECT_TRUE(without.empty()) << "rules without sentences of their own: " << ::testing::PrintToString(without);
}

// Discovery reaches every family: a sentence of each is among those run.
TEST(OwnSentences, DiscoveryReachesEveryFamily) {
    GatheredSentences gathered = testing::every_own_sentence();
    std::set<std::string> origins;
    for (const auto& sentence : gathered.sentences) origins.insert(sentence.origin);
    for (const char* origin : {"data/rules/rill/pronouns/HeDos.rill line 8",
                               "data/rules/rill/spelling/MayOfPronoun-Us.rill line 7",
                               "data/rules/phrases/phrase_corrections/Ado.json examples[1]",
                               "data/rules/phrases/phrase_corrections/Ado.json allows[0]",
                               "data/proper_nouns.json Americas examples[0]", "closed-compound row Anybody allows[1]",
                               "initialism row IDontKnow examples[0]", "be + adjective row BeWorried allows[0]",
                               "rule AWaysToGo examples[0]", "rule Damages allows[0]"}) {
        EXPECT_TRUE(origins.count(origin)) << origin;
    }
    auto us = std::find_if(gathered.sentences.begin(), gathered.sentences.end(), [](const auto& s) {
        return s.origin.starts_with("data/rules/rill/spelling/MayOfPronoun-Us");
    });
    ASSERT_NE(us, gathered.sentences.end());
    EXPECT_EQ(us->rule, "MayOfPronoun");
}

// The examples a new text or table must bring along, so that discovery has something to run.
TEST(OwnSentences, EveryRuleTextHasATestLine) {
    for (const auto& text : linting::rill_rules::rule_texts()) {
        GatheredSentences gathered;
        testing::add_rill_sentences(gathered, text.name, text.name, common::as_text(text.text()));
        bool has_test = std::any_of(gathered.sentences.begin(), gathered.sentences.end(),
                                    [](const auto& s) { return s.corrected.has_value(); });
        EXPECT_TRUE(has_test) << text.group << "-" << text.name << " has no test line";
    }
}

TEST(OwnSentences, EveryPhraseTableHasExamplesOneWithACapitalAndAnAllowedSentence) {
    for (const auto& rule : linting::phrase_set_corrections::table()) {
        EXPECT_GE(rule.examples.size(), 2u) << rule.name;
        EXPECT_GE(rule.allows.size(), 1u) << rule.name;
        // The suggestion takes its case from the match, so one example starts with the phrase
        // capitalised.
        bool capital = std::any_of(rule.examples.begin(), rule.examples.end(), [](const StoredRuleExample& e) {
            return !e.text.empty() && std::isupper(static_cast<unsigned char>(e.text.front()));
        });
        EXPECT_TRUE(capital) << rule.name << " has no example that starts with a capital";
    }
}

// A rule text and a phrase table, each with one example that does not hold and one allowed
// sentence that the rule flags: both are reported, by place and rule.
TEST(OwnSentences, ABrokenExampleOrAllowedSentenceFails) {
    constexpr std::string_view kBrokenText = R"(expr main colour
let message "American spelling."
let description "Prefers `color`."
let becomes "color"
test "The colour red." "The color red."
test "The hue red." "The color red."
allows "A colour chart."
)";
    const std::vector<linting::MapPhraseSetLinter::Pair> pairs = {{"further adieu", "further ado"}};
    const std::vector<StoredRuleExample> examples = {{"Without further adieu.", "Without further ado."},
                                                     {"Without further ado.", "Without more ado."}};
    const std::vector<std::string> allows = {"We began without further adieu."};
    linting::phrase_set_corrections::PhraseSetRule table{"BrokenTable", std::nullopt, "m", "d", pairs, {},
                                                         examples, allows};

    LintGroup group = LintGroup::empty();
    linting::rill_rules::add_rill_linter(group, "BrokenText", kBrokenText);
    auto table_rule = linting::MapPhraseSetLinter::one_to_one(pairs, "m", "d", std::nullopt);
    group.add_chunk_expr_linter("BrokenTable", std::make_unique<linting::MapPhraseSetLinter>(std::move(table_rule)));
    GatheredSentences gathered;
    testing::add_rill_sentences(gathered, "BrokenText", "broken.rill", kBrokenText);
    testing::add_phrase_table_sentences(gathered, table, "BrokenTable.json");

    std::vector<std::string> failures;
    for (const auto& sentence : gathered.sentences) {
        for (auto& failure : testing::failures_of(group, sentence)) failures.push_back(std::move(failure));
    }
    EXPECT_EQ(failures, (std::vector<std::string>{
                            "broken.rill line 6 (BrokenText): example \"The hue red.\" gives \"The hue red.\" "
                            "instead of \"The color red.\"",
                            "broken.rill line 7 (BrokenText): allows \"A colour chart.\" but the rule finds "
                            "\"colour\" at [2, 8)",
                            "BrokenTable.json examples[1] (BrokenTable): example \"Without further ado.\" gives "
                            "\"Without further ado.\" instead of \"Without more ado.\"",
                            "BrokenTable.json allows[0] (BrokenTable): allows \"We began without further adieu.\" "
                            "but the rule finds \"further adieu\" at [17, 30)",
                        }));

    testing::OwnSentence unregistered{"NoSuchRule", "nowhere", "text", std::nullopt};
    EXPECT_EQ(testing::failures_of(group, unregistered),
              std::vector<std::string>{"nowhere (NoSuchRule): no rule is registered under this name"});
}

}  // namespace
}  // namespace lexoran_core
