// The annotated parse: each word the dictionary knows gets its metadata with the tagger's tag (or
// the inferred one) and the chunker's noun-phrase mark; tagger and chunker see each sentence's
// non-whitespace token texts.
#include <gtest/gtest.h>

#include "document.h"
#include "fixture_dictionary.h"

namespace lexoran_core {
namespace {

// Tags a word by a fixed table; words outside it get no tag. Records what it was given.
class TableTagger final : public SentenceTagger {
public:
    std::vector<std::optional<UPOS>> tag_sentence(const std::vector<std::string>& words) const override {
        seen.push_back(words);
        std::vector<std::optional<UPOS>> tags;
        for (const auto& w : words) {
            if (w == "dog" || w == "cat") tags.push_back(UPOS::NOUN);
            else if (w == "The" || w == "the") tags.push_back(UPOS::DET);
            else if (w == ".") tags.push_back(UPOS::PUNCT);
            else tags.push_back(std::nullopt);
        }
        return tags;
    }
    mutable std::vector<std::vector<std::string>> seen;
};

// Marks determiners and nouns as noun-phrase members.
class TagChunker final : public SentenceChunker {
public:
    std::vector<bool> chunk_sentence(const std::vector<std::string>& words,
                                     const std::vector<std::optional<UPOS>>& tags) override {
        EXPECT_EQ(words.size(), tags.size());
        std::vector<bool> flags;
        for (const auto& t : tags) flags.push_back(t == UPOS::NOUN || t == UPOS::DET);
        return flags;
    }
};

DictWordMetadata with_noun() {
    DictWordMetadata m;
    m.noun = NounData{};
    return m;
}

DictWordMetadata with_verb() {
    DictWordMetadata m;
    m.verb = VerbData{};
    return m;
}

DictWordMetadata with_determiner() {
    DictWordMetadata m;
    m.determiner = DeterminerData{};
    return m;
}

TEST(DocumentParse, AnnotatesKnownWordsSentenceBySentence) {
    testing::FixtureDictionary dict;
    dict.add(U"dog", with_noun());
    dict.add(U"the", with_determiner());
    dict.add(U"barks", with_verb());
    dict.add(U"don't", with_verb());
    TableTagger tagger;
    TagChunker chunker;

    auto doc = Document::parse("The dog barks. A cat DON\u2019T.", dict, tagger, chunker);

    ASSERT_EQ(tagger.seen.size(), 2u);
    EXPECT_EQ(tagger.seen[0], (std::vector<std::string>{"The", "dog", "barks", "."}));
    EXPECT_EQ(tagger.seen[1], (std::vector<std::string>{"A", "cat", "DON\u2019T", "."}));

    const auto& t = doc.tokens();
    ASSERT_EQ(t.size(), 13u);
    const auto* the = t[0].kind.metadata();
    ASSERT_NE(the, nullptr);
    EXPECT_EQ(the->pos_tag, UPOS::DET);
    EXPECT_EQ(the->np_member, true);
    EXPECT_EQ(t[2].kind.metadata()->pos_tag, UPOS::NOUN);
    // No tag from the tagger: the metadata's own inference decides.
    EXPECT_EQ(t[4].kind.metadata()->pos_tag, with_verb().infer_pos_tag());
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

TEST(DocumentParse, EmptyTextCallsNothing) {
    testing::FixtureDictionary dict;
    TableTagger tagger;
    TagChunker chunker;
    auto doc = Document::parse("", dict, tagger, chunker);
    EXPECT_TRUE(doc.tokens().empty());
    EXPECT_TRUE(tagger.seen.empty());
}

}  // namespace
}  // namespace lexoran_core
