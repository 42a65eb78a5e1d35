// The store of dictionary entries: one entry per `WordId`, keyed by the id of its spelling.
// Entries sit in one array in insertion order, found through an open-addressed index of ids,
// so a dictionary of a hundred thousand words is built and probed without a node per entry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "text/dict_word_metadata.h"
#include "text/word_id.h"

namespace lexoran_core::spell {

struct WordMapEntry {
    DictWordMetadata metadata;
    std::u32string canonical_letters;  // the stored spelling
};

class WordMap {
public:
    // Stores the entry under the id of its spelling, replacing any entry there whole.
    void insert(WordMapEntry entry);
    // The same, with the id of the spelling already known.
    void insert(WordMapEntry entry, WordId id);

    const WordMapEntry* find(WordId id) const;
    const WordMapEntry* find_chars(std::u32string_view chars) const;
    DictWordMetadata* metadata_mut(WordId id);
    DictWordMetadata* metadata_mut(std::u32string_view chars);

    std::size_t size() const { return entries_.size(); }
    // Room for `additional` more entries; grows geometrically, so reserving before every small
    // insertion stays cheap.
    void reserve(std::size_t additional);

    // Every entry, in the order their ids were first inserted.
    const std::vector<WordMapEntry>& entries() const { return entries_; }
    // ids()[i] is the id of entries()[i].
    const std::vector<WordId>& ids() const { return ids_; }
    std::vector<WordMapEntry> take_entries() && { return std::move(entries_); }

private:
    static constexpr std::uint32_t EMPTY = 0;  // slots hold entry index + 1

    std::size_t slot_of(WordId id) const;  // the slot holding `id`, or the empty one to fill
    void grow_index(std::size_t capacity);

    std::vector<WordMapEntry> entries_;
    std::vector<WordId> ids_;            // ids_[i] is the id of entries_[i]
    std::vector<std::uint32_t> slots_;   // a power of two in size, at most half full
};

}  // namespace lexoran_core::spell
