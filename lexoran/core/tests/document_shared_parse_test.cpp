// The annotated parse with the library's real tagger and chunker.
#include <gtest/gtest.h>

#include "fixture_dictionary.h"
#include "text/document.h"

namespace lexoran_core {
namespace {

TEST(DocumentSharedParse, MarksTagsAndNounPhrases) {
    testing::FixtureDictionary dict;
    DictWordMetadata noun, verb, determiner;
    // One part of speech for each word, so the dictionary entry leaves no doubt about the tag.
    noun.noun = NounData{};
    verb.verb = VerbData{};
    determiner.determiner = DeterminerData{};
    dict.add(U"the", determiner);
    dict.add(U"dog", noun);
    dict.add(U"sleeps", verb);
    auto doc = Document::parse("The dog sleeps.", dict);
    std::vector<std::pair<std::optional<UPOS>, std::optional<bool>>> got;
    for (const auto& token : doc.tokens()) {
        // Spaces and the period are no words and drop out, which leaves The, dog and sleeps in
        // text order.
        if (const auto* word = token.kind.get_if<TokenKind::Word>(); word && word->metadata) {
            got.emplace_back(word->metadata->pos_tag, word->metadata->np_member);
        }
    }
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0], std::make_pair(std::optional(UPOS::DET), std::optional(true)));
    EXPECT_EQ(got[1], std::make_pair(std::optional(UPOS::NOUN), std::optional(true)));
    // The verb's mark must be an explicit false; a mark that was not set would be nullopt and fail
    // here.
    EXPECT_EQ(got[2], std::make_pair(std::optional(UPOS::VERB), std::optional(false)));
}

}  // namespace
}  // namespace lexoran_core
