// The hash-map dictionary: building from word files and answering lookups by word identity.
#include "lexicon/mutable_dictionary.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "lexicon/char_trie.h"
#include "lexicon/fuzzy_lookup.h"
#include "lexicon/wordfile/attribute_list.h"
#include "lexoran_core_data.h"
#include "text/char_string.h"
#include "text/utf8_text.h"

namespace lexoran_core::spell {
namespace {

// Walks the map's entries in the order the map stores them. It keeps a reference to the entry
// vector and no copy, so the dictionary must outlive the iterator and its entries must not change
// meanwhile.
class MapWordsIter final : public WordsIter {
public:
    explicit MapWordsIter(const std::vector<WordMapEntry>& entries) : entries_(entries) {}

    // The view points into the entry's own letters and copies nothing. Once the end is reached,
    // further calls keep returning nullopt.
    std::optional<std::u32string_view> next() override {
        if (next_ == entries_.size()) return std::nullopt;
        return std::u32string_view(entries_[next_++].canonical_letters);
    }
    std::size_t remaining() const override { return entries_.size() - next_; }
    // The count is capped at what is left: with 3 words remaining, skip(10) moves on by 3. Without
    // the cap `next_` could pass the end, where the equality test in `next` would miss it and
    // `remaining` would wrap round to a huge number.
    void skip(std::size_t count) override { next_ += std::min(count, remaining()); }

private:
    const std::vector<WordMapEntry>& entries_;
    std::size_t next_ = 0;
};

}  // namespace

std::variant<MutableDictionary, wordfile::Error> MutableDictionary::from_word_files(std::string_view word_list_text,
                                                                                    std::string_view annotations_text) {
    auto map = wordfile::expand_word_files(word_list_text, annotations_text);
    if (auto* error = std::get_if<wordfile::Error>(&map)) return std::move(*error);
    return MutableDictionary(std::move(std::get<WordMap>(map)));
}

WordMap MutableDictionary::curated_word_map(packed_word_map::Order order) {
    auto unpacked = packed_word_map::unpack(data::curated_words(), order);
    if (auto* malformed = std::get_if<packed_word_map::Malformed>(&unpacked)) {
        std::fprintf(stderr, "Failed to load curated dictionary: %s\n", malformed->what.c_str());
        std::abort();
    }
    return std::move(std::get<WordMap>(unpacked));
}

// The trie was built over the spellings in sorted order, so its keys line up with
// `curated_word_map` in spelling order, not with `Order::Stored`.
CharTrie MutableDictionary::curated_spelling_trie() {
    auto unpacked = packed_word_map::unpack_spelling_trie(data::curated_words());
    if (auto* malformed = std::get_if<packed_word_map::Malformed>(&unpacked)) {
        std::fprintf(stderr, "Failed to load curated dictionary: %s\n", malformed->what.c_str());
        std::abort();
    }
    return std::move(std::get<CharTrie>(unpacked));
}

MutableDictionary MutableDictionary::build_curated() {
    return MutableDictionary(curated_word_map(packed_word_map::Order::Stored));
}

const std::shared_ptr<const MutableDictionary>& MutableDictionary::curated() {
    // A function-local static is initialised once even when several threads make the first call
    // together; the others wait until the build is done.
    static const std::shared_ptr<const MutableDictionary> shared = std::make_shared<const MutableDictionary>(build_curated());
    return shared;
}

bool MutableDictionary::contains_word(std::u32string_view word) const { return word_map_.find_chars(word) != nullptr; }

bool MutableDictionary::contains_word_str(std::string_view word) const {
    return contains_word(decode_utf8_lossy(word));
}

// The lookup can find an entry whose spelling differs from the query, so a hit alone is not
// enough: the stored letters must also equal the normalized query. `plain` has to stay alive
// through both uses of its view.
bool MutableDictionary::contains_exact_word(std::u32string_view word) const {
    const CharsCow plain = normalized(word);
    const WordMapEntry* entry = word_map_.find_chars(plain.view());
    return entry && entry->canonical_letters == plain.view();
}

bool MutableDictionary::contains_exact_word_str(std::string_view word) const {
    return contains_exact_word(decode_utf8_lossy(word));
}

std::vector<FuzzyMatchResult> MutableDictionary::fuzzy_match(std::u32string_view word, std::uint8_t max_distance,
                                                             std::size_t max_results) const {
    std::vector<const WordMapEntry*> sorted;
    sorted.reserve(word_map_.size());
    // Pointers are sorted in place of entries, which leaves the map's own order alone and copies
    // no metadata.
    for (const WordMapEntry& entry : word_map_.entries()) sorted.push_back(&entry);
    std::sort(sorted.begin(), sorted.end(), [](const WordMapEntry* a, const WordMapEntry* b) {
        return a->canonical_letters < b->canonical_letters;
    });
    std::vector<std::u32string_view> keys;
    std::vector<WordId> ids;
    // Both vectors are filled in one loop so that `ids[k]` is the identity of `keys[k]`; adding to
    // one without the other would attach matches to the wrong words.
    for (const WordMapEntry* entry : sorted) {
        keys.push_back(entry->canonical_letters);
        ids.push_back(WordId::from_word_chars(entry->canonical_letters));
    }
    return fuzzy_lookup(CharTrie(keys), ids, *this, word, max_distance, max_results, /*keys_are_spellings=*/true);
}

std::vector<FuzzyMatchResult> MutableDictionary::fuzzy_match_str(std::string_view word, std::uint8_t max_distance,
                                                                 std::size_t max_results) const {
    return fuzzy_match(decode_utf8_lossy(word), max_distance, max_results);
}

// The view is into the map's entry, so it is good only while this dictionary lives and its map is
// unchanged.
std::optional<std::u32string_view> MutableDictionary::get_correct_capitalization_of(std::u32string_view word) const {
    const WordMapEntry* entry = word_map_.find_chars(word);
    if (!entry) return std::nullopt;
    return std::u32string_view(entry->canonical_letters);
}

const DictWordMetadata* MutableDictionary::get_word_metadata(std::u32string_view word) const {
    const WordMapEntry* entry = word_map_.find_chars(word);
    return entry ? &entry->metadata : nullptr;
}

// The decoded text is a temporary that ends with this statement. The pointer returned is to the
// map's entry and not to that text, so it stays usable afterwards.
const DictWordMetadata* MutableDictionary::get_word_metadata_str(std::string_view word) const {
    return get_word_metadata(decode_utf8_lossy(word));
}

std::unique_ptr<WordsIter> MutableDictionary::words_iter() const {
    return std::make_unique<MapWordsIter>(word_map_.entries());
}

std::optional<std::u32string_view> MutableDictionary::get_word_from_id(WordId id) const {
    const WordMapEntry* entry = word_map_.find(id);
    if (!entry) return std::nullopt;
    return std::u32string_view(entry->canonical_letters);
}

// A scan over the whole map, so the cost grows with the dictionary and not with the number of
// hits. Letters are compared exactly, case included, the results come in stored order, and an
// empty prefix returns every word.
std::vector<std::u32string_view> MutableDictionary::find_words_with_prefix(std::u32string_view prefix) const {
    std::vector<std::u32string_view> out;
    for (const WordMapEntry& entry : word_map_.entries()) {
        if (std::u32string_view(entry.canonical_letters).starts_with(prefix)) out.push_back(entry.canonical_letters);
    }
    return out;
}

// The reverse test: the entry must be a prefix of `word`. For "notebook" this gives "note" and
// "notebook" where the map holds them, as a word counts as its own prefix.
std::vector<std::u32string_view> MutableDictionary::find_words_with_common_prefix(std::u32string_view word) const {
    std::vector<std::u32string_view> out;
    for (const WordMapEntry& entry : word_map_.entries()) {
        if (word.starts_with(entry.canonical_letters)) out.push_back(entry.canonical_letters);
    }
    return out;
}

}  // namespace lexoran_core::spell
