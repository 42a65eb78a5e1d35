// The sentence cache in front of the tagger. The test keeps a way to change the inner tagger's
// base tags after a call, so that a cached answer shows itself as the tags from before.
#include <gtest/gtest.h>

#include <memory>

#include "tagger/cached_tagger.h"

using namespace lexoran_pos_utils;

namespace {

using Tags = std::vector<std::optional<UPOS>>;
using Words = std::vector<std::string>;

struct Fixture {
    std::shared_ptr<BrillTagger> inner = [] {
        auto tagger = std::make_shared<BrillTagger>();
        tagger->base.mapping = {{"the", UPOS::DET}, {"dog", UPOS::NOUN}, {"runs", UPOS::VERB}};
        return tagger;
    }();
    CachedTagger cached{inner};
    Tags tag(Words words) { return cached.tag_sentence(words); }
};

TEST(CachedTagger, AnswersAsTheTaggerAndFromTheCacheForTheSameWords) {
    Fixture f;
    const Tags first = {UPOS::DET, UPOS::NOUN, UPOS::VERB};
    EXPECT_EQ(f.tag({"The", "dog", "runs"}), first);
    EXPECT_EQ(f.tag({"The", "dog", "runs"}), f.inner->tag_sentence(Words{"The", "dog", "runs"}));
    f.inner->base.mapping["dog"] = UPOS::VERB;
    EXPECT_EQ(f.tag({"The", "dog", "runs"}), first) << "the same words are answered from the cache";
    EXPECT_EQ(f.tag({"the", "dog", "runs"}), (Tags{UPOS::DET, UPOS::VERB, UPOS::VERB})) << "words compare exactly";
    EXPECT_EQ(f.tag({"The", "dog"}), (Tags{UPOS::DET, UPOS::VERB})) << "a shorter sentence is another key";
    EXPECT_TRUE(f.tag({}).empty());
    EXPECT_EQ(f.cached.cached_sentences(), 4u);
}

TEST(CachedTagger, KeysDoNotRunTogether) {
    SentenceHash hash;
    EXPECT_NE(hash(Words{"ab", "c"}), hash(Words{"a", "bc"}));
    EXPECT_NE(hash(Words{"abc"}), hash(Words{"ab", "c"}));
    EXPECT_NE(hash(Words{""}), hash(Words{}));
    EXPECT_EQ(hash(Words{"ab", "c"}), hash(Words{"ab", "c"}));
}

TEST(CachedTagger, EvictsTheLeastRecentlyUsed) {
    Fixture f;
    auto sentence = [](std::size_t k) { return Words{"dog", "w" + std::to_string(k)}; };
    for (std::size_t k = 0; k < CachedTagger::CAPACITY; ++k) f.tag(sentence(k));
    f.tag(sentence(0));                         // 0 is now the most recently used, 1 the least
    f.tag(sentence(CachedTagger::CAPACITY));    // evicts 1
    EXPECT_EQ(f.cached.cached_sentences(), CachedTagger::CAPACITY);
    f.inner->base.mapping["dog"] = UPOS::VERB;
    EXPECT_EQ(f.tag(sentence(0))[0], UPOS::NOUN) << "0 stayed";
    EXPECT_EQ(f.tag(sentence(1))[0], UPOS::VERB) << "1 was evicted";
}

}  // namespace
