// Ordering a word's synonyms by frequency, then by closeness of their dictionary metadata.
#include "linting/thesaurus_helper.h"

#include <algorithm>
#include <cstdint>

#include "common/utf8.h"
#include "lexicon/fst_dictionary.h"
#include "thesaurus.h"

namespace lexoran_core::thesaurus_helper {

// Supplies replacement suggestions for a word, one per call. The list is fixed when the object is
// built; next() only walks it and returns nothing once position_ reaches the end, on later calls
// too. A word without dictionary metadata keeps the thesaurus order, while a known word has its
// synonyms re-ranked by the number of word classes on which they differ from it.
std::optional<linting::Suggestion> SynonymSuggestions::next() {
    if (position_ == synonyms_.size()) return std::nullopt;
    return linting::Suggestion::replace_with_match_case_str(synonyms_[position_++], word_);
}

std::uint32_t metadata_distance(const DictWordMetadata& a, const DictWordMetadata& b) {
    std::uint32_t differ = 0;
    for (auto predicate : WORD_CLASS_PREDICATES) differ += (a.*predicate)() != (b.*predicate)();
    return differ;
}

SynonymSuggestions get_synonym_replacement_suggestions(std::u32string_view word, const TokenKind& kind) {
    const auto& thesaurus = lexoran_thesaurus::thesaurus();
    std::vector<std::string_view> synonyms =
        thesaurus.get_synonyms_freq_sorted(common::utf8::encode(word)).value_or(std::vector<std::string_view>{});
    if (const DictWordMetadata* metadata = kind.metadata()) {
        // The handle is held while sorting and released before returning.
        std::shared_ptr<const spell::FstDictionary> dict = spell::FstDictionary::DICT();
        std::vector<std::pair<std::uint32_t, std::string_view>> ranked;
        ranked.reserve(synonyms.size());
        for (auto s : synonyms) {
            const DictWordMetadata* other = dict->get_word_metadata_str(s);
            // A synonym the dictionary does not know gets the largest distance, so it sorts behind
            // the known ones.
            ranked.emplace_back(other ? metadata_distance(*metadata, *other) : UINT32_MAX, s);
        }
        // The stable sort keeps the thesaurus order among equal distances: a, b, c with distances
        // 2, 0, 2 become b, a, c.
        std::stable_sort(ranked.begin(), ranked.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
        for (std::size_t k = 0; k < ranked.size(); ++k) synonyms[k] = ranked[k].second;
    }
    return SynonymSuggestions(std::move(synonyms), word);
}

}  // namespace lexoran_core::thesaurus_helper
