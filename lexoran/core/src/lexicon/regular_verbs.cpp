// Suffix rules for regular verb forms.
#include "lexicon/regular_verbs.h"

#include "text/char_ext.h"
#include "text/char_string.h"

namespace lexoran_core {
namespace {

// Moves between a verb's base form and its regular inflections by swapping endings, and asks the
// dictionary which role a spelling has. The candidate functions collect unchecked guesses. The
// lookup tests fetch a word's metadata and leave the decision to the two form predicates, which
// also work on metadata already at hand.
bool ends_in(std::u32string_view word, std::u32string_view suffix) {
    return ends_with_ignore_ascii_case_chars(word, suffix);
}

// `count` must be at most the word's length, which the functions below ensure by testing the
// ending or the size first.
std::u32string replace_ending(std::u32string_view word, std::size_t count, std::u32string_view add) {
    std::u32string out(word.substr(0, word.size() - count));
    out += add;
    return out;
}

// An empty guess is never a word; leaving it out saves a lookup.
void add(std::vector<std::u32string>& out, std::u32string candidate) {
    if (!candidate.empty()) out.push_back(std::move(candidate));
}

}  // namespace

std::vector<std::u32string> get_third_person_singular_candidates(std::u32string_view lemma) {
    std::vector<std::u32string> out;
    if (lemma.empty()) return out;
    out.push_back(replace_ending(lemma, 0, U"s"));
    out.push_back(replace_ending(lemma, 0, U"es"));
    if (lemma.back() == U'y') out.push_back(replace_ending(lemma, 1, U"ies"));
    return out;
}

std::vector<std::u32string> get_lemma_candidates_of_third_person(std::u32string_view verb) {
    std::vector<std::u32string> out;
    if (!ends_in(verb, U"s")) return out;
    // For the one-letter word "s" this guess is empty and is dropped.
    add(out, replace_ending(verb, 1, U""));
    if (ends_in(verb, U"es")) add(out, replace_ending(verb, 2, U""));
    if (ends_in(verb, U"ies")) out.push_back(replace_ending(verb, 3, U"y"));
    return out;
}

std::vector<std::u32string> get_lemma_candidates_of_past(std::u32string_view verb) {
    std::vector<std::u32string> out;
    if (!ends_in(verb, U"d")) return out;
    if (ends_in(verb, U"ed")) {
        add(out, replace_ending(verb, 2, U""));
        // There is a letter before "ed" only from three letters on; "ed" itself skips these rules
        // and ends up with "e".
        if (verb.size() >= 3) {
            char32_t before = verb[verb.size() - 3];
            if (before == U'i' || before == U'I') out.push_back(replace_ending(verb, 3, U"y"));
            // Undoes a doubled consonant without checking that the two letters match: "stopped"
            // gives "stopp", then "stop" here, then "stoppe".
            if (!is_vowel(before)) add(out, replace_ending(verb, 3, U""));
        }
    }
    add(out, replace_ending(verb, 1, U""));
    return out;
}

bool is_verb_lemma(const DictWordMetadata& metadata) {
    if (!metadata.verb) return false;
    const auto& form = metadata.verb->verb_form;
    // Missing or empty form data counts as a base form, so a verb entry without recorded forms
    // passes here but fails the third-person test.
    return !form || form->empty() || form->contains(VerbFormFlags::LEMMA);
}

bool is_verb_third_person_singular(const DictWordMetadata& metadata) {
    return metadata.verb && metadata.verb->verb_form &&
           metadata.verb->verb_form->contains(VerbFormFlags::THIRD_PERSON_SINGULAR);
}

bool is_known_verb_lemma(const spell::Dictionary& dictionary, std::u32string_view word) {
    const DictWordMetadata* metadata = dictionary.get_word_metadata(word);
    return metadata && is_verb_lemma(*metadata);
}

bool is_known_third_person_singular(const spell::Dictionary& dictionary, std::u32string_view word) {
    const DictWordMetadata* metadata = dictionary.get_word_metadata(word);
    return metadata && is_verb_third_person_singular(*metadata);
}

}  // namespace lexoran_core
