// The annotated parse: each word the dictionary knows gets its metadata with the tagger's tag (or
// the inferred one) and the chunker's noun-phrase mark; tagger and chunker see each sentence's
// non-whitespace token texts.
#include <gtest/gtest.h>

#include "fixture_dictionary.h"
#include "text/document.h"
#include "word_metadata.h"

namespace lexoran_core {
namespace {

// The base tags of a few words; no patches.
lexoran_pos_utils::BrillTagger table_tagger() {
    lexoran_pos_utils::BrillTagger tagger;
    tagger.base.mapping = {{"dog", UPOS::NOUN}, {"cat", UPOS::NOUN}, {"the", UPOS::DET}, {".", UPOS::PUNCT}};
    return tagger;
}

// Marks determiners and nouns as noun-phrase members; records what it was given.
class TagChunker final : public lexoran_pos_utils::Chunker {
public:
    std::vector<bool> chunk_sentence(std::span<const std::string> words,
                                     std::span<const std::optional<UPOS>> tags) override {
        EXPECT_EQ(words.size(), tags.size());
        seen.emplace_back(words.begin(), words.end());
        std::vector<bool> flags;
        for (const auto& t : tags) flags.push_back(t == UPOS::NOUN || t == UPOS::DET);
        return flags;
    }
    std::vector<std::vector<std::string>> seen;
};

using testing::determiner;
using testing::noun;
using testing::verb;

TEST(DocumentParse, AnnotatesKnownWordsSentenceBySentence) {
    testing::FixtureDictionary dict;
    dict.add(U"dog", noun());
    dict.add(U"the", determiner());
    dict.add(U"barks", verb());
    dict.add(U"don't", verb());
    auto tagger = table_tagger();
    TagChunker chunker;

    auto doc = Document::parse("The dog barks. A cat DON\u2019T.", dict, tagger, chunker);

    ASSERT_EQ(chunker.seen.size(), 2u);
    EXPECT_EQ(chunker.seen[0], (std::vector<std::string>{"The", "dog", "barks", "."}));
    EXPECT_EQ(chunker.seen[1], (std::vector<std::string>{"A", "cat", "DON\u2019T", "."}));

    const auto& t = doc.tokens();
    ASSERT_EQ(t.size(), 13u);
    const auto* the = t[0].kind.metadata();
    ASSERT_NE(the, nullptr);
    EXPECT_EQ(the->pos_tag, UPOS::DET);
    EXPECT_EQ(the->np_member, true);
    EXPECT_EQ(t[2].kind.metadata()->pos_tag, UPOS::NOUN);
    // No tag from the tagger: the metadata's own inference decides.
    EXPECT_EQ(t[4].kind.metadata()->pos_tag, verb().infer_pos_tag());
    EXPECT_EQ(t[4].kind.metadata()->np_member, false);
    // Words the dictionary lacks keep no metadata, so their tags are dropped.
    EXPECT_TRUE(t[7].kind.is_oov());
    EXPECT_TRUE(t[9].kind.is_oov());
    // Lookups fold case and typographic apostrophes.
    ASSERT_NE(t[11].kind.metadata(), nullptr);
    EXPECT_TRUE(t[11].kind.is_verb());
    // Punctuation keeps its kind.
    EXPECT_TRUE(t[5].kind.is_punctuation_kind(Punctuation::Period));
}

TEST(DocumentParse, LineBreaksAreLeftOutOfTheTaggerInputButAParagraphBreakIsAWord) {
    testing::FixtureDictionary dict;
    dict.add(U"dog", noun());
    auto tagger = table_tagger();
    TagChunker chunker;

    // The paragraph break ends the first sentence and, being no whitespace, is a sentence's word.
    auto doc = Document::parse("The\n dog.\n\nA cat", dict, tagger, chunker);

    ASSERT_EQ(chunker.seen.size(), 3u);
    EXPECT_EQ(chunker.seen[0], (std::vector<std::string>{"The", "dog", "."}));
    EXPECT_EQ(chunker.seen[1], (std::vector<std::string>{"\n\n"}));
    EXPECT_EQ(chunker.seen[2], (std::vector<std::string>{"A", "cat"}));
    // The line break and the space do not move the dog off its tag.
    EXPECT_EQ(doc.tokens()[3].kind.metadata()->pos_tag, UPOS::NOUN);
}

TEST(DocumentParse, EmptyTextCallsNothing) {
    testing::FixtureDictionary dict;
    auto tagger = table_tagger();
    TagChunker chunker;
    auto doc = Document::parse("", dict, tagger, chunker);
    EXPECT_TRUE(doc.tokens().empty());
    EXPECT_TRUE(chunker.seen.empty());
}

}  // namespace
}  // namespace lexoran_core
