// The embedded tagger table and chunker data: their make-up, the held-out checks and the
// chunker's golden values from the reference forward pass.
#include <fstream>
#include <map>
#include <thread>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "chunker/neural_chunker.h"
#include "lexoran_tagger_data.h"
#include "shared_tagger.h"

using namespace lexoran_pos_utils;

namespace {

// A file that cannot be opened is reported by name first; the parse of the empty stream then
// throws, which ends the test.
nlohmann::json load(const char* name) {
    std::ifstream in(std::string(LEXORAN_TAGGER_TEST_DATA) + "/" + name);
    EXPECT_TRUE(in) << name;
    return nlohmann::json::parse(in);
}

// A null in the list stands for a word without a tag.
std::vector<std::optional<UPOS>> tags_of(const nlohmann::json& list) {
    std::vector<std::optional<UPOS>> out;
    for (const auto& t : list) out.push_back(t.is_null() ? std::nullopt : upos_from_name(t.get<std::string>()));
    return out;
}

// Counts the simple tests in a criterion by walking down both sides of every Combined, and tallies
// each under its position in the variant. Both operands are dereferenced, so neither may be null.
// A Combined of one test and another Combined of two gives 3.
std::size_t leaves(const PatchCriteria& c, std::map<std::size_t, std::size_t>& by_variant) {
    if (auto* combined = std::get_if<criteria::Combined>(&c.value)) {
        return leaves(*combined->a, by_variant) + leaves(*combined->b, by_variant);
    }
    ++by_variant[c.value.index()];
    return 1;
}

TEST(TaggerTable, MakeUp) {
    auto tagger = lexoran_tagger::BRILL_TAGGER();
    const auto& mapping = tagger->base.mapping;
    EXPECT_GT(mapping.size(), 26000u);
    EXPECT_LT(mapping.size(), 28000u);
    std::map<UPOS, std::size_t> per_tag;
    for (const auto& [word, tag] : mapping) {
        EXPECT_EQ(lowercase_full(word), word) << "keys are lower case";
        ++per_tag[tag];
    }
    // Compared before the lookups below, since operator[] on the map would add an entry for an
    // absent tag and hide the gap.
    EXPECT_EQ(per_tag.size(), UPOS_COUNT) << "every tag is somebody's base tag";
    EXPECT_GT(per_tag[UPOS::NOUN], per_tag[UPOS::VERB]);
    EXPECT_EQ(mapping.at("the"), UPOS::DET);
    EXPECT_EQ(mapping.at("."), UPOS::PUNCT);
    EXPECT_EQ(mapping.at("don\xe2\x80\x99t"), mapping.at("don't")) << "curly apostrophes have entries";

    EXPECT_GE(tagger->patches.size(), 190u);
    EXPECT_LE(tagger->patches.size(), 201u);
    std::map<std::size_t, std::size_t> by_variant;
    for (const auto& p : tagger->patches) {
        // A patch from a tag to itself would change nothing.
        EXPECT_NE(p.from, p.to);
        // The return value is not needed; the call is made for the tally in by_variant.
        leaves(p.criteria, by_variant);
    }
    // 4 is a position among the variant's alternatives, so reordering or inserting alternatives
    // means changing this number as well.
    EXPECT_EQ(by_variant.count(4), 0u) << "noun-phrase tests never hold while tagging";
}

TEST(BrillTagger, SharedInstance) {
    auto a = lexoran_tagger::BRILL_TAGGER();
    std::shared_ptr<const BrillTagger> b;
    // The join comes before `b` is read, so the two threads do not touch it at the same time. Both
    // must get the same object, unlike the chunkers, which differ by thread.
    std::thread([&] { b = lexoran_tagger::BRILL_TAGGER(); }).join();
    EXPECT_EQ(a.get(), b.get());
}

TEST(BrillTagger, EmbeddedTableEdgeCases) {
    auto tagger = lexoran_tagger::BRILL_TAGGER();
    EXPECT_TRUE(tagger->tag_sentence({}).empty());
    std::vector<std::string> start = {"The", "dog", "barked", "."};
    auto tags = tagger->tag_sentence(start);
    ASSERT_EQ(tags.size(), 4u);
    EXPECT_EQ(tags[0], UPOS::DET);
    EXPECT_EQ(tags[1], UPOS::NOUN);
    EXPECT_EQ(tags[2], UPOS::VERB);
    EXPECT_EQ(tags[3], UPOS::PUNCT);
    std::vector<std::string> unknown = {"the", "zxqvbnmlk", "ran"};
    // A word that is in no table stays untagged, even next to words that have tags.
    EXPECT_EQ(tagger->tag_sentence(unknown)[1], std::nullopt);
}

// Accuracy on held-out sentences that neither learner saw; the full figure is in
// tools/README.md, the floor here catches a broken table or tagger.
TEST(BrillTagger, HeldOutAccuracy) {
    auto tagger = lexoran_tagger::BRILL_TAGGER();
    std::size_t right = 0, total = 0;
    for (const auto& s : load("heldout_sample.json")) {
        std::vector<std::string> words = s["words"];
        auto expect = tags_of(s["tags"]);
        auto got = tagger->tag_sentence(words);
        // The comparison adds 1 for a match and 0 otherwise. Two absent tags compare equal, so a
        // word that is untagged in both counts as right.
        for (std::size_t k = 0; k < words.size(); ++k) right += got[k] == expect[k];
        total += words.size();
    }
    // Makes sure the sample is large enough for the ratio to mean something, and that the division
    // below is not by zero.
    ASSERT_GT(total, 3000u);
    EXPECT_GT(static_cast<double>(right) / total, 0.90);
}

TEST(NeuralChunker, EmbeddedVocabulary) {
    NeuralChunker chunker(
        std::string_view(reinterpret_cast<const char*>(lexoran_tagger::data::chunker_vocabulary().data()),
                         lexoran_tagger::data::chunker_vocabulary().size()),
        lexoran_tagger::data::chunker_weights());
    EXPECT_EQ(chunker.vocabulary_size(), 32960u);
    EXPECT_EQ(chunker.word_index("<UNK>"), 1);
    EXPECT_NE(chunker.word_index("the"), chunker.word_index("The"));
    EXPECT_NE(chunker.word_index("the"), NeuralChunker::UNKNOWN_WORD);
    EXPECT_EQ(chunker.word_index("zxqvbnmlk"), NeuralChunker::UNKNOWN_WORD);
    // Rows 1 to V-1 each belong to a member, row 1 to "<UNK>" and the rarest word; row 0 to none.
    auto vocabulary = nlohmann::json::parse(
        std::string_view(reinterpret_cast<const char*>(lexoran_tagger::data::chunker_vocabulary().data()),
                         lexoran_tagger::data::chunker_vocabulary().size()));
    // An ordered map, so its first and last keys are the smallest and the largest index in use.
    std::map<std::int64_t, std::size_t> members_per_index;
    for (const auto& [word, index] : vocabulary.items()) ++members_per_index[index.get<std::int64_t>()];
    // With V - 1 different indices, the smallest 1 and the largest V - 1, no row in between can be
    // without a word. For 32960 rows that is 32959 indices, from 1 to 32959.
    ASSERT_EQ(members_per_index.size(), chunker.vocabulary_size() - 1);
    EXPECT_EQ(members_per_index.begin()->first, 1);
    EXPECT_EQ(members_per_index.rbegin()->first, static_cast<std::int64_t>(chunker.vocabulary_size()) - 1);
    EXPECT_EQ(members_per_index[1], 2u);
}

TEST(NeuralChunker, GoldenScores) {
    // Built directly, because the test needs the raw scores; the shared chunker is asked for its
    // flags alone.
    NeuralChunker chunker(
        std::string_view(reinterpret_cast<const char*>(lexoran_tagger::data::chunker_vocabulary().data()),
                         lexoran_tagger::data::chunker_vocabulary().size()),
        lexoran_tagger::data::chunker_weights());
    auto shared = lexoran_tagger::NEURAL_CHUNKER();
    for (const auto& g : load("chunker_golden.json")) {
        std::vector<std::string> words = g["words"];
        auto tags = tags_of(g["tags"]);
        std::vector<float> expect = g["scores"];
        std::vector<bool> flags = g["flags"];
        auto scores = chunker.scores(words, tags);
        ASSERT_EQ(scores.size(), expect.size());
        // A tolerance is used because sums of floats may round differently from the reference.
        for (std::size_t k = 0; k < scores.size(); ++k) EXPECT_NEAR(scores[k], expect[k], 1e-5) << words[k];
        EXPECT_EQ(chunker.chunk_sentence(words, tags), flags);
        // The same flags must come out through the cache and the shared network, which checks that
        // path against the same golden values.
        EXPECT_EQ(shared->chunk_sentence(words, tags), flags);
    }
}

TEST(NeuralChunker, HeldOutAgreement) {
    auto tagger = lexoran_tagger::BRILL_TAGGER();
    auto chunker = lexoran_tagger::NEURAL_CHUNKER();
    std::size_t agree = 0, total = 0;
    for (const auto& s : load("heldout_sample.json")) {
        std::vector<std::string> words = s["words"];
        std::vector<bool> expect = s["noun_phrase"];
        // The chunker gets the tags our own tagger gives, not those of the sample, so the figure
        // covers both together and a worse tagger lowers it too.
        auto got = chunker->chunk_sentence(words, tagger->tag_sentence(words));
        // Stops before the loop would index past a shorter result.
        ASSERT_EQ(got.size(), words.size());
        for (std::size_t k = 0; k < words.size(); ++k) agree += got[k] == expect[k];
        total += words.size();
    }
    EXPECT_GT(static_cast<double>(agree) / total, 0.90);
}

TEST(NeuralChunker, OnePerThread) {
    auto a = lexoran_tagger::NEURAL_CHUNKER();
    EXPECT_EQ(a.get(), lexoran_tagger::NEURAL_CHUNKER().get());
    // A bare pointer, because the other thread's chunker is released when that thread ends; it is
    // compared and never dereferenced. `a` stays alive throughout, so the other object cannot have
    // been placed at its address.
    CachedChunker* other = nullptr;
    std::thread([&] { other = lexoran_tagger::NEURAL_CHUNKER().get(); }).join();
    EXPECT_NE(a.get(), other);
    std::vector<std::string> one = {"Dogs"};
    std::vector<std::optional<UPOS>> tag = {UPOS::NOUN};
    EXPECT_EQ(a->chunk_sentence(one, tag).size(), 1u);
}

}  // namespace
