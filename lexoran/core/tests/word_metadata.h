// Test support: the metadata of a word of one class, with that class's data as given
// (`noun({.is_plural = true})`); every other field stays unknown.
#pragma once

#include "text/dict_word_metadata.h"

namespace lexoran_core::testing {

template <class Data>
DictWordMetadata with_class(std::optional<Data> DictWordMetadata::*word_class, Data data) {
    DictWordMetadata m;
    m.*word_class = data;
    return m;
}

inline DictWordMetadata noun(NounData data = {}) { return with_class(&DictWordMetadata::noun, data); }
inline DictWordMetadata pronoun(PronounData data = {}) { return with_class(&DictWordMetadata::pronoun, data); }
inline DictWordMetadata verb(VerbData data = {}) { return with_class(&DictWordMetadata::verb, data); }
inline DictWordMetadata adjective(AdjectiveData data = {}) { return with_class(&DictWordMetadata::adjective, data); }
inline DictWordMetadata adverb(AdverbData data = {}) { return with_class(&DictWordMetadata::adverb, data); }
inline DictWordMetadata determiner(DeterminerData data = {}) { return with_class(&DictWordMetadata::determiner, data); }

// The words most fixtures list: a verb in the forms given, its lemma, a singular or plural noun,
// a preposition.
inline DictWordMetadata verb_form(VerbFormFlags forms) { return verb({.verb_form = forms}); }
inline DictWordMetadata lemma() { return verb_form(VerbFormFlags::LEMMA); }
inline DictWordMetadata singular() { return noun({.is_singular = true}); }
inline DictWordMetadata plural() { return noun({.is_plural = true}); }
inline DictWordMetadata preposition() { return DictWordMetadata{.preposition = true}; }

}  // namespace lexoran_core::testing
