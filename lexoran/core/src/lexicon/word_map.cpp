// Entry store keyed by word identity.
#include "lexicon/word_map.h"

#include <algorithm>
#include <bit>

namespace lexoran_core::spell {

// Keeps entries and their ids in two parallel arrays, with a hash index of positions beside them.
// Insertion and lookup share one probe that starts at the id's hash and steps forward, wrapping at
// the end, until it meets the id or an empty slot. The probe needs a non-empty index, and it ends
// because growth keeps at least half the slots empty.
std::size_t WordMap::slot_of(WordId id) const {
    const std::size_t mask = slots_.size() - 1;
    // The low bits of the id are as good as any: it is already a hash.
    for (std::size_t slot = std::size_t(id.hash) & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t held = slots_[slot];
        if (held == EMPTY || ids_[held - 1] == id) return slot;
    }
}

void WordMap::grow_index(std::size_t capacity) {
    slots_.assign(std::bit_ceil(std::max<std::size_t>(capacity * 2, 16)), EMPTY);
    for (std::size_t i = 0; i < ids_.size(); ++i) slots_[slot_of(ids_[i])] = std::uint32_t(i + 1);
}

void WordMap::reserve(std::size_t additional) {
    const std::size_t wanted = entries_.size() + additional;
    if (wanted * 2 <= slots_.size()) return;
    // With 8 entries in 16 slots, the ninth needs 18, so the capacity becomes 16 and the index 32
    // slots.
    const std::size_t capacity = std::max(wanted, 2 * entries_.size());
    entries_.reserve(capacity);
    ids_.reserve(capacity);
    grow_index(capacity);
}

void WordMap::insert(WordMapEntry entry) {
    // The id is taken before the entry is moved from.
    const WordId id = WordId::from_word_chars(entry.canonical_letters);
    insert(std::move(entry), id);
}

void WordMap::insert(WordMapEntry entry, WordId id) {
    // Growing must come before the probe, since it reassigns the slots.
    reserve(1);
    const std::size_t slot = slot_of(id);
    if (slots_[slot] != EMPTY) {
        // The entry keeps its position, so `ids_` needs no change.
        entries_[slots_[slot] - 1] = std::move(entry);
        return;
    }
    entries_.push_back(std::move(entry));
    ids_.push_back(id);
    slots_[slot] = std::uint32_t(entries_.size());
}

const WordMapEntry* WordMap::find(WordId id) const {
    if (slots_.empty()) return nullptr;
    const std::uint32_t held = slots_[slot_of(id)];
    return held == EMPTY ? nullptr : &entries_[held - 1];
}

const WordMapEntry* WordMap::find_chars(std::u32string_view chars) const {
    return find(WordId::from_word_chars(chars));
}

DictWordMetadata* WordMap::metadata_mut(WordId id) {
    // The pointer is good until the next insertion, which may move the entries.
    const WordMapEntry* entry = find(id);
    return entry ? &entries_[std::size_t(entry - entries_.data())].metadata : nullptr;
}

DictWordMetadata* WordMap::metadata_mut(std::u32string_view chars) { return metadata_mut(WordId::from_word_chars(chars)); }

}  // namespace lexoran_core::spell
