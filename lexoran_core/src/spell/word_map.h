// The store of dictionary entries: one entry per `WordId`, keyed by the id of its spelling.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>

#include "dict_word_metadata.h"
#include "spell/word_id.h"

namespace lexoran_core::spell {

struct WordMapEntry {
    DictWordMetadata metadata;
    std::u32string canonical_letters;  // the stored spelling
};

class WordMap {
public:
    using Entries = std::unordered_map<WordId, WordMapEntry>;

    // Stores the entry under the id of its spelling, replacing any entry there whole.
    void insert(WordMapEntry entry);

    const WordMapEntry* find(WordId id) const;
    const WordMapEntry* find_chars(std::u32string_view chars) const;
    DictWordMetadata* metadata_mut(std::u32string_view chars);

    std::size_t size() const { return entries_.size(); }
    // Room for `additional` more entries.
    void reserve(std::size_t additional) { entries_.reserve(entries_.size() + additional); }

    const Entries& entries() const { return entries_; }
    Entries take_entries() && { return std::move(entries_); }

private:
    Entries entries_;
};

}  // namespace lexoran_core::spell
