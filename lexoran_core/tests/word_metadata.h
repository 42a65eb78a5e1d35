// Test support: the metadata of a word of one class, with that class's data as given
// (`noun({.is_plural = true})`); every other field stays unknown.
#pragma once

#include "dict_word_metadata.h"

namespace lexoran_core::testing {

inline DictWordMetadata noun(NounData data = {}) {
    DictWordMetadata m;
    m.noun = data;
    return m;
}

inline DictWordMetadata pronoun(PronounData data = {}) {
    DictWordMetadata m;
    m.pronoun = data;
    return m;
}

inline DictWordMetadata verb(VerbData data = {}) {
    DictWordMetadata m;
    m.verb = data;
    return m;
}

inline DictWordMetadata adjective(AdjectiveData data = {}) {
    DictWordMetadata m;
    m.adjective = data;
    return m;
}

inline DictWordMetadata adverb(AdverbData data = {}) {
    DictWordMetadata m;
    m.adverb = data;
    return m;
}

inline DictWordMetadata determiner(DeterminerData data = {}) {
    DictWordMetadata m;
    m.determiner = data;
    return m;
}

}  // namespace lexoran_core::testing
