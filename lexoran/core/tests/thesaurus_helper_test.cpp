// Synonym suggestions over the embedded thesaurus: frequency order, metadata order, letter case.
#include <gtest/gtest.h>

#include "lexicon/fst_dictionary.h"
#include "linting/thesaurus_helper.h"
#include "thesaurus.h"

namespace lexoran_core {
namespace {

using thesaurus_helper::get_synonym_replacement_suggestions;
using thesaurus_helper::metadata_distance;

// Pulls suggestions with next() until it returns nothing, so the list keeps the order in which the
// iterator gives them out. The argument is taken by value because reading uses it up.
std::vector<std::u32string> drain(thesaurus_helper::SynonymSuggestions s) {
    std::vector<std::u32string> out;
    while (auto next = s.next()) {
        EXPECT_EQ(next->kind(), linting::Suggestion::Kind::ReplaceWith);
        out.push_back(next->chars());
    }
    return out;
}

// The metadata decides the ordering under test: nullopt leaves only word frequency to sort by,
// while a value puts the words with the closest metadata first.
TokenKind word_kind(std::optional<DictWordMetadata> metadata) { return TokenKind(TokenKind::Word{metadata}); }

TEST(SynonymSuggestions, NoEntryGivesNothing) {
    // Unknown, and a capitalised word when only the lower-case head exists.
    for (std::u32string_view word : {U"zxqvbnmlk", U"Happy", U""}) {
        EXPECT_TRUE(drain(get_synonym_replacement_suggestions(word, word_kind(std::nullopt))).empty());
    }
}

TEST(SynonymSuggestions, WithoutMetadataInFrequencyOrder) {
    auto got = drain(get_synonym_replacement_suggestions(U"happy", word_kind(std::nullopt)));
    auto expect = lexoran_thesaurus::thesaurus().get_synonyms_freq_sorted("happy");
    ASSERT_TRUE(expect);
    // ASSERT rather than EXPECT: the loop below indexes the expected list with positions from the
    // other one, so unequal lengths must end the test here.
    ASSERT_EQ(got.size(), expect->size());
    std::uint32_t last = 0;
    for (std::size_t k = 0; k < got.size(); ++k) {
        EXPECT_EQ(got[k], std::u32string((*expect)[k].begin(), (*expect)[k].end()));
        auto rank = lexoran_thesaurus::frequency_rank((*expect)[k]);
        // A smaller rank means a more frequent word. Equal ranks may stand next to each other,
        // hence GE and not GT.
        EXPECT_GE(rank, last);
        last = rank;
    }
}

TEST(SynonymSuggestions, WithMetadataKnownAndCloseFirst) {
    DictWordMetadata adjective;
    adjective.adjective = AdjectiveData{};
    auto got = drain(get_synonym_replacement_suggestions(U"happy", word_kind(adjective)));
    auto dict = spell::FstDictionary::DICT();
    ASSERT_FALSE(got.empty());
    std::uint32_t last_distance = 0, last_rank = 0;
    for (const auto& s : got) {
        std::string text(s.begin(), s.end());  // the thesaurus is ASCII
        const DictWordMetadata* m = dict->get_word_metadata_str(text);
        // A synonym the dictionary doesn't know gets the largest possible distance, so it may only
        // stand after the known ones.
        std::uint32_t distance = m ? metadata_distance(adjective, *m) : UINT32_MAX;
        std::uint32_t rank = lexoran_thesaurus::frequency_rank(text);
        ASSERT_GE(distance, last_distance) << text;
        // Ranks are compared only within a run of equal distances. Distance 2 with rank 900
        // followed by distance 5 with rank 10 passes, but distance 2 with rank 900 followed by
        // distance 2 with rank 10 fails.
        if (distance == last_distance) {
            EXPECT_GE(rank, last_rank) << "equal distances keep the frequency order";
        }
        last_distance = distance;
        last_rank = rank;
    }
}

TEST(MetadataDistance, CountsDifferingPredicates) {
    DictWordMetadata none, noun, proper;
    noun.noun = NounData{};
    proper.noun = NounData{};
    proper.noun->is_proper = true;
    EXPECT_EQ(metadata_distance(none, none), 0u);
    EXPECT_EQ(metadata_distance(noun, noun), 0u);
    // is_noun and the four non- predicates of a plain noun.
    EXPECT_EQ(metadata_distance(none, noun), 5u);
    // is_proper_noun against is_non_proper_noun.
    EXPECT_EQ(metadata_distance(noun, proper), 2u);
}

}  // namespace
}  // namespace lexoran_core
