// Entry store keyed by word identity.
#include "spell/word_map.h"

namespace lexoran_core::spell {

void WordMap::insert(WordMapEntry entry) {
    // The id has to be taken before the move below, which may leave canonical_letters empty.
    const WordId id = WordId::from_word_chars(entry.canonical_letters);
    entries_.insert_or_assign(id, std::move(entry));
}

const WordMapEntry* WordMap::find(WordId id) const {
    const auto it = entries_.find(id);
    return it == entries_.end() ? nullptr : &it->second;
}

const WordMapEntry* WordMap::find_chars(std::u32string_view chars) const {
    return find(WordId::from_word_chars(chars));
}

// The pointer reaches into the stored entry, so writes through it change the map itself. Rehashing
// keeps it valid, but a later insert under the same id overwrites what it points to.
DictWordMetadata* WordMap::metadata_mut(std::u32string_view chars) {
    const auto it = entries_.find(WordId::from_word_chars(chars));
    return it == entries_.end() ? nullptr : &it->second.metadata;
}

}  // namespace lexoran_core::spell
