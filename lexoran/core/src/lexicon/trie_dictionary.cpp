// The prefix trie over a wrapped dictionary's spellings.
#include "lexicon/trie_dictionary.h"

#include <algorithm>

#include "lexicon/fst_dictionary.h"
#include "lexicon/mutable_dictionary.h"

namespace lexoran_core::spell {

// Keeps a sorted list of the wrapped dictionary's spellings and a trie whose keys are positions in
// that list. Both constructors list the spellings on the calling thread and leave the trie to
// another one. A prefix lookup waits for the trie, then turns the keys it finds back into
// spellings, so list and trie must agree on order.
TrieDictionary::TrieDictionary(std::shared_ptr<const Dictionary> inner) : ForwardingDictionary(std::move(inner)) {
    auto words = inner_->words_iter();
    Spellings spellings;
    spellings.reserve(words->remaining());
    while (auto spelling = words->next()) spellings.push_back(*spelling);
    // The fuzzy dictionary lists its words in order already; checking is far cheaper than sorting.
    if (!std::is_sorted(spellings.begin(), spellings.end())) std::sort(spellings.begin(), spellings.end());
    spellings.erase(std::unique(spellings.begin(), spellings.end()), spellings.end());
    spellings_ = std::make_shared<const Spellings>(std::move(spellings));
    // The task holds its own reference to the list, and `trie_`, the last member, is destroyed
    // first, so the spellings outlive the build.
    trie_ = std::async(std::launch::async, [spellings = spellings_] { return CharTrie(*spellings); })
                .share();
}

TrieDictionary::TrieDictionary(std::shared_ptr<const Dictionary> inner, std::function<CharTrie()> trie_of_spellings)
    : ForwardingDictionary(std::move(inner)) {
    auto words = inner_->words_iter();
    Spellings spellings;
    spellings.reserve(words->remaining());
    while (auto spelling = words->next()) spellings.push_back(*spelling);
    // Nothing is sorted or deduplicated here: key k of the supplied trie must already mean the
    // k-th spelling listed.
    spellings_ = std::make_shared<const Spellings>(std::move(spellings));
    trie_ = std::async(std::launch::async, std::move(trie_of_spellings)).share();
}

const std::shared_ptr<const TrieDictionary>& TrieDictionary::DICT() {
    static const std::shared_ptr<const TrieDictionary> shared = std::make_shared<const TrieDictionary>(
        FstDictionary::DICT(), MutableDictionary::curated_spelling_trie);
    return shared;
}

std::vector<std::u32string_view> TrieDictionary::find_words_with_common_prefix(std::u32string_view word) const {
    std::vector<std::uint32_t> keys;
    trie_.get().common_prefixes(word, keys);
    std::vector<std::u32string_view> out;
    out.reserve(keys.size());
    // The views returned point into the wrapped dictionary, so they must not outlive it.
    for (std::uint32_t key : keys) out.push_back((*spellings_)[key]);
    return out;
}

}  // namespace lexoran_core::spell
