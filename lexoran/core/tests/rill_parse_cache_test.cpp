// The parse cache: one shared tree per text, failures never cached, the oldest insertion dropped
// when full whatever was looked up, and safe use from many threads at once.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "rill/parse_cache.h"
#include "rill/parsing.h"

namespace lexoran_core {
namespace {

using rill::ParseCache;

std::string rule_text(int n) { return "expr main word" + std::to_string(n) + "\nlet message \"m\"\n"; }

TEST(ParseCache, OneSharedTreePerText) {
    ParseCache cache(4);
    auto first = cache.parse(rule_text(1));
    auto again = cache.parse(rule_text(1));
    auto other = cache.parse(rule_text(2));
    ASSERT_TRUE(first && again && other);
    EXPECT_EQ(*first, *again);
    EXPECT_NE(*first, *other);
    EXPECT_EQ(cache.find(rule_text(1)), *first);
    EXPECT_EQ(cache.find(rule_text(3)), nullptr);
    EXPECT_EQ(cache.size(), 2u);
}

TEST(ParseCache, AFailedParseIsNotCached) {
    ParseCache cache(4);
    auto failed = cache.parse("expr main (a");
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().debug(), "UnmatchedBrace");
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(cache.find("expr main (a"), nullptr);
}

TEST(ParseCache, DropsTheOldestInsertionWhenFullEvenIfLookedUp) {
    ParseCache cache(2);
    auto one = *cache.parse(rule_text(1));
    cache.parse(rule_text(2));
    // Lookups do not refresh an entry's place.
    EXPECT_EQ(*cache.parse(rule_text(1)), one);
    EXPECT_NE(cache.find(rule_text(1)), nullptr);
    cache.parse(rule_text(3));
    EXPECT_EQ(cache.find(rule_text(1)), nullptr);
    EXPECT_NE(cache.find(rule_text(2)), nullptr);
    EXPECT_NE(cache.find(rule_text(3)), nullptr);
    // Parsed again, the text gets a new tree; the old one lives on with whoever holds it.
    auto reparsed = *cache.parse(rule_text(1));
    EXPECT_NE(reparsed, one);
    EXPECT_EQ(one->stmts.size(), 2u);
}

TEST(ParseCache, ManyThreadsParseTheSameTextsAtOnce) {
    ParseCache cache(8);
    constexpr int kThreads = 8;
    constexpr int kTexts = 16;
    std::vector<std::thread> threads;
    std::vector<int> parsed(kThreads, 0);
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int round = 0; round < 20; ++round) {
                for (int n = 0; n < kTexts; ++n) {
                    auto ast = cache.parse(rule_text((n + t) % kTexts));
                    if (ast && (*ast)->stmts.size() == 2) ++parsed[t];
                }
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(parsed[t], 20 * kTexts);
    EXPECT_EQ(cache.size(), 8u);
}

TEST(ParseCache, TheSharedCacheServesParseStr) {
    auto text = rule_text(1000);
    auto first = rill::parsing::parse_str(text);
    ASSERT_TRUE(first);
    EXPECT_EQ(rill::PARSE_CACHE().find(text), *first);
    EXPECT_EQ(*rill::parsing::parse_str(text), *first);
    EXPECT_EQ(&rill::PARSE_CACHE(), &rill::PARSE_CACHE());
}

}  // namespace
}  // namespace lexoran_core
