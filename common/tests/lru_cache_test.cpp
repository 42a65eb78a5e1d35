// The LRU cache: promotion on get, eviction of the least recently used, replacement.
#include "common/lru_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using common::LruCache;

// Checks the cache's eviction order through its public calls alone: each test fills a small cache,
// touches an entry in some way, and overflows it to see which key has gone. The handwritten tests
// separate calls that refresh an entry (get, put) from calls that do not (contains, peek), and
// cover capacities 0 and 1, clear and grow_to. The last test drives the cache and a plain vector
// through the same random calls and compares them at every step.
TEST(LruCache, EvictsTheLeastRecentlyUsed) {
    LruCache<std::string, int> cache(2);
    cache.put("a", 1);
    cache.put("b", 2);
    ASSERT_NE(cache.get("a"), nullptr);  // a is now the most recently used
    cache.put("c", 3);                   // so b goes
    EXPECT_FALSE(cache.contains("b"));
    EXPECT_EQ(*cache.get("a"), 1);
    EXPECT_EQ(*cache.get("c"), 3);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(cache.get("b"), nullptr);
}

TEST(LruCache, ContainsDoesNotPromote) {
    LruCache<int, int> cache(2);
    cache.put(1, 10);
    cache.put(2, 20);
    EXPECT_TRUE(cache.contains(1));
    // Key 1 is still the oldest and is evicted; had contains refreshed it, key 2 would have gone
    // instead.
    cache.put(3, 30);
    EXPECT_FALSE(cache.contains(1));
    EXPECT_TRUE(cache.contains(2));
}

TEST(LruCache, PeekFindsWithoutPromoting) {
    LruCache<int, int> cache(2);
    cache.put(1, 10);
    cache.put(2, 20);
    // Through a const reference only const members can be called, so this also requires peek to be
    // const.
    const auto& reader = cache;
    ASSERT_NE(reader.peek(1), nullptr);
    EXPECT_EQ(*reader.peek(1), 10);
    EXPECT_EQ(reader.peek(3), nullptr);
    cache.put(3, 30);  // 1 is still the least recently used
    EXPECT_EQ(reader.peek(1), nullptr);
    EXPECT_EQ(*reader.peek(2), 20);
}

TEST(LruCache, PutReplacesAndPromotes) {
    LruCache<int, std::string> cache(2);
    cache.put(1, "one");
    cache.put(2, "two");
    // Replacing a key in a full cache evicts nothing; the order becomes 1, 2, so the next new key
    // pushes out 2.
    cache.put(1, "uno");
    EXPECT_EQ(cache.size(), 2u);
    cache.put(3, "three");  // 2 was the least recently used
    EXPECT_EQ(*cache.get(1), "uno");
    EXPECT_FALSE(cache.contains(2));
}

TEST(LruCache, EdgeCapacities) {
    LruCache<int, int> none(0);
    none.put(1, 1);
    EXPECT_EQ(none.size(), 0u);
    EXPECT_EQ(none.get(1), nullptr);

    LruCache<int, int> one(1);
    one.put(1, 1);
    one.put(2, 2);
    EXPECT_FALSE(one.contains(1));
    EXPECT_EQ(*one.get(2), 2);
    one.clear();
    EXPECT_EQ(one.size(), 0u);
    one.put(3, 3);
    EXPECT_EQ(*one.get(3), 3);
}

TEST(LruCache, GrowingKeepsEntriesAndOrderAndNeverShrinks) {
    LruCache<int, int> cache(2);
    cache.put(1, 10);
    cache.put(2, 20);
    // A request below the present capacity is ignored, so both entries stay.
    cache.grow_to(1);
    EXPECT_EQ(cache.capacity(), 2u);
    EXPECT_EQ(cache.size(), 2u);
    cache.grow_to(3);
    EXPECT_EQ(cache.capacity(), 3u);
    cache.put(3, 30);  // room now: nothing goes
    EXPECT_TRUE(cache.contains(1) && cache.contains(2) && cache.contains(3));
    cache.put(4, 40);  // 1 is still the least recently used
    EXPECT_FALSE(cache.contains(1));
    EXPECT_EQ(cache.size(), 3u);
}

TEST(LruCache, AgreesWithASimpleModelOverALongRun) {
    // The keys below number 5 * 4 = 20 against 8 places, so hits, misses and evictions all occur
    // often.
    constexpr std::size_t kCapacity = 8;
    // The standard library has no std::hash for std::pair, so the closure type serves as the
    // hasher; {1, 2} hashes the int 33.
    LruCache<std::pair<int, int>, int, decltype([](const std::pair<int, int>& k) {
                 return std::hash<int>()(k.first * 31 + k.second);
             })>
        cache(kCapacity);
    std::vector<std::pair<std::pair<int, int>, int>> model;  // most recently used first
    // The fixed seed gives the same sequence in each run, so the step printed on a failure can be
    // reached again.
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        const std::pair<int, int> key{static_cast<int>(random() % 5), static_cast<int>(random() % 4)};
        auto found = std::find_if(model.begin(), model.end(), [&](const auto& e) { return e.first == key; });
        if (random() % 2 == 0) {
            const int* got = cache.get(key);
            if (found == model.end()) {
                ASSERT_EQ(got, nullptr) << step;
            } else {
                ASSERT_NE(got, nullptr) << step;
                ASSERT_EQ(*got, found->second) << step;
                // Moves the hit to the front and shifts the entries before it back by one, as a
                // promoting get should.
                std::rotate(model.begin(), found, found + 1);
            }
        } else {
            cache.put(key, step);
            // The erase comes before the insert because inserting would invalidate `found`, and
            // because a replaced key must not be counted twice.
            if (found != model.end()) model.erase(found);
            model.insert(model.begin(), {key, step});
            if (model.size() > kCapacity) model.pop_back();
        }
        // Order is not compared directly: a wrong eviction surfaces in a later get that finds too
        // much or too little.
        ASSERT_EQ(cache.size(), model.size()) << step;
    }
}

}  // namespace
