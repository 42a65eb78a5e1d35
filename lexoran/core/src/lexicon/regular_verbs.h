// Regular verb forms by English spelling rules: the third-person singular of a base form and the
// base forms a third-person or past form may come from. The guesses need not be words; the
// `*_known` forms keep those the dictionary holds as the right form of a verb.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/dict_word_metadata.h"
#include "text/dictionary.h"

namespace lexoran_core {

// go: gos, goes; try: trys, tryes, tries (the last only after a lower-case "y"). The added letters
// are lower case.
std::vector<std::u32string> get_third_person_singular_candidates(std::u32string_view lemma);
// Letters tested ignoring ASCII case: goes: goe, go; tries: trie, tri, try.
std::vector<std::u32string> get_lemma_candidates_of_third_person(std::u32string_view verb);
// A past form ending in "d" (ASCII case ignored): walked: walk, wal, walke; studied: studi, study,
// studie; used: us, u, use; said: sai. Nothing for other endings.
std::vector<std::u32string> get_lemma_candidates_of_past(std::u32string_view verb);

// Verb data whose forms are unrecorded, empty or include LEMMA.
bool is_verb_lemma(const DictWordMetadata& metadata);
// Verb data whose recorded forms include THIRD_PERSON_SINGULAR.
bool is_verb_third_person_singular(const DictWordMetadata& metadata);

// The dictionary holds the word (letter case ignored) as a verb base form, or as a third-person
// singular form.
bool is_known_verb_lemma(const spell::Dictionary& dictionary, std::u32string_view word);
bool is_known_third_person_singular(const spell::Dictionary& dictionary, std::u32string_view word);

}  // namespace lexoran_core
