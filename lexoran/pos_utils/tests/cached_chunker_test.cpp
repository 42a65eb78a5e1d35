// The sentence cache in front of a chunker that counts its runs.
#include <gtest/gtest.h>

#include "chunker/cached_chunker.h"

using namespace lexoran_pos_utils;

namespace {

// Marks words that start with a capital; counts how often it runs.
class CountingChunker : public Chunker {
public:
    // Rises only when the wrapped chunker really runs, so an unchanged count shows that the cache
    // answered.
    int runs = 0;
    std::vector<bool> chunk_sentence(std::span<const std::string> sentence,
                                     std::span<const std::optional<UPOS>>) override {
        ++runs;
        std::vector<bool> out;
        // The flags depend on the words alone. Calls that differ only in tags return equal flags,
        // and the run count is what tells them apart.
        for (const auto& w : sentence) out.push_back(!w.empty() && w[0] >= 'A' && w[0] <= 'Z');
        return out;
    }
};

struct Fixture {
    CachedChunker cached{std::make_unique<CountingChunker>()};
    // The cast is unchecked; it holds because the fixture itself puts a CountingChunker inside.
    int runs() { return static_cast<CountingChunker&>(cached.inner()).runs; }
    // Taking the lists by value lets tests pass braced lists and keeps them alive while the
    // chunker views them.
    std::vector<bool> chunk(std::vector<std::string> words, std::vector<std::optional<UPOS>> tags) {
        return cached.chunk_sentence(words, tags);
    }
};

using Tags = std::vector<std::optional<UPOS>>;

TEST(CachedChunker, HitsAndMisses) {
    Fixture f;
    EXPECT_EQ(f.chunk({"The", "dog"}, {UPOS::DET, UPOS::NOUN}), (std::vector<bool>{true, false}));
    EXPECT_EQ(f.runs(), 1);
    EXPECT_EQ(f.chunk({"The", "dog"}, {UPOS::DET, UPOS::NOUN}), (std::vector<bool>{true, false}));
    EXPECT_EQ(f.runs(), 1) << "an identical sentence is answered from the cache";
    f.chunk({"The", "dog"}, {UPOS::DET, UPOS::VERB});
    EXPECT_EQ(f.runs(), 2) << "one tag changed makes another key";
    f.chunk({"The", "dog"}, {UPOS::DET, std::nullopt});
    EXPECT_EQ(f.runs(), 3) << "no tag differs from every tag";
    f.chunk({"the", "dog"}, {UPOS::DET, UPOS::NOUN});
    EXPECT_EQ(f.runs(), 4) << "words compare exactly";
    // The first entry is still there after three other keys were stored.
    f.chunk({"The", "dog"}, {UPOS::DET, UPOS::NOUN});
    EXPECT_EQ(f.runs(), 4);
}

TEST(CachedChunker, EmptySentenceIsStoredToo) {
    Fixture f;
    EXPECT_TRUE(f.chunk({}, {}).empty());
    EXPECT_EQ(f.cached.cached_sentences(), 1u);
    // The second call must be a hit although its stored result is empty, so an empty list may not
    // be mistaken for a miss.
    EXPECT_TRUE(f.chunk({}, {}).empty());
    EXPECT_EQ(f.runs(), 1);
}

TEST(CachedChunker, KeysDoNotRunTogether) {
    // Same characters, cut differently.
    CacheKeyHash hash;
    // Two tags go with both two-word sentences, so only the cut between the words differs.
    Tags two = {UPOS::NOUN, UPOS::NOUN}, one = {UPOS::NOUN};
    std::vector<std::string> ab = {"ab", "c"}, a_bc = {"a", "bc"}, abc = {"abc"};
    EXPECT_FALSE(CacheKey(ab, two) == CacheKey(a_bc, two));
    EXPECT_NE(hash(CacheKey(ab, two)), hash(CacheKey(a_bc, two)));
    EXPECT_NE(hash(CacheKey(abc, one)), hash(CacheKey(ab, two)));
    EXPECT_EQ(hash(CacheKey(ab, two)), hash(CacheKey(ab, two)));
}

TEST(CachedChunker, EvictsTheLeastRecentlyUsed) {
    Fixture f;
    // Gives a distinct one-word sentence for each number: "w0", "w1" and so on.
    auto sentence = [](std::size_t k) { return std::vector<std::string>{"w" + std::to_string(k)}; };
    Tags tag = {UPOS::NOUN};
    for (std::size_t k = 0; k < CachedChunker::CAPACITY; ++k) f.chunk(sentence(k), tag);
    EXPECT_EQ(f.cached.cached_sentences(), CachedChunker::CAPACITY);
    f.chunk(sentence(0), tag);  // a hit: 0 is now the most recently used, 1 the least
    // Taken after the hit on 0, so the new sentence below accounts for the one extra run, and
    // asking for 0 again must add none.
    const int before = f.runs();
    f.chunk(sentence(CachedChunker::CAPACITY), tag);  // evicts 1
    EXPECT_EQ(f.cached.cached_sentences(), CachedChunker::CAPACITY);
    f.chunk(sentence(0), tag);
    EXPECT_EQ(f.runs(), before + 1) << "0 stayed";
    // A second extra run shows that 1 had to be chunked anew.
    f.chunk(sentence(1), tag);
    EXPECT_EQ(f.runs(), before + 2) << "1 was evicted";
}

}  // namespace
