// Predicates of token kinds, answered from the kind and, for words, the dictionary metadata.
#include "text/token_kind.h"

namespace lexoran_core {

namespace {

// Answers questions about a token from its kind, its punctuation or, for words, the dictionary
// metadata reached through metadata(). Predicates that need metadata answer false when there is
// none, so false does not prove the opposite. Optional flags have three states, and this helper
// treats unset like false. The number predicates therefore differ in whether they want a flag
// stated or merely not contradicted.
bool is_true(const std::optional<bool>& field) { return field == true; }

// Whether the word's metadata, when it has any, satisfies the predicate.
bool word_is(const DictWordMetadata* m, WordClassPredicate predicate) { return m && (m->*predicate)(); }

// A pronoun of the person and, when a number field is named, stated to be of that number.
bool pronoun_of(const DictWordMetadata* m, Person person, std::optional<bool> PronounData::*number = nullptr) {
    // The person must match in either case; a named number flag that is unset fails the test.
    return m && m->pronoun && m->pronoun->person == person && (!number || is_true((*m->pronoun).*number));
}

// The form has to be recorded: a verb without form data fails here, though is_verb_lemma accepts
// it.
bool has_verb_form(const DictWordMetadata* m, VerbFormFlags form) {
    return m && m->verb && m->verb->verb_form && m->verb->verb_form->contains(form);
}

}  // namespace

// Null both for tokens that are not words and for words without metadata; callers that must tell
// these apart use is_oov.
const DictWordMetadata* TokenKind::metadata() const {
    const auto* word = get_if<Word>();
    return word && word->metadata ? &*word->metadata : nullptr;
}

// Gives write access to the same metadata. The predicates look it up again on each call, so a
// change shows in their next answer.
DictWordMetadata* TokenKind::metadata() {
    auto* word = get_if<Word>();
    return word && word->metadata ? &*word->metadata : nullptr;
}

// Title casing visits just these kinds and gives the last of them a capital, so adding a kind here
// changes its output too.
bool TokenKind::is_word_like() const {
    return is<Word>() || is<Decade>() || is<Number>() || is<EmailAddress>() || is<Hostname>();
}

// A number or a space also gets null from metadata() but answers false here, because the token
// must first be a word.
bool TokenKind::is_oov() const {
    const auto* word = get_if<Word>();
    return word && !word->metadata;
}

bool TokenKind::is_sentence_terminator() const {
    // A paragraph break ends a sentence without any punctuation mark, so it is tested before the
    // punctuation lookup.
    if (is_paragraph_break()) return true;
    const auto* p = as_punctuation();
    if (!p) return false;
    switch (p->kind()) {
        case Punctuation::Period:
        case Punctuation::Exclamation:
        case Punctuation::QuestionMark: return true;
        // An ellipsis has a kind of its own and lands here, so it does not end a sentence.
        default: return false;
    }
}

bool TokenKind::is_chunk_terminator() const {
    // Whatever ends a sentence also ends a chunk; the switch below only adds weaker marks.
    if (is_sentence_terminator()) return true;
    const auto* p = as_punctuation();
    if (!p) return false;
    switch (p->kind()) {
        case Punctuation::Comma:
        case Punctuation::Colon:
        case Punctuation::Semicolon:
        // A quote ends a chunk whether or not it has a partner. Dashes and brackets do not.
        case Punctuation::Quote: return true;
        default: return false;
    }
}

bool TokenKind::is_noun() const { return word_is(metadata(), &DictWordMetadata::is_noun); }

bool TokenKind::is_proper_noun() const { return word_is(metadata(), &DictWordMetadata::is_proper_noun); }

bool TokenKind::is_plural_noun() const { return word_is(metadata(), &DictWordMetadata::is_plural_noun); }

bool TokenKind::is_mass_noun() const { return word_is(metadata(), &DictWordMetadata::is_mass_noun); }

// Presence of either entry is enough, whatever its number; the three predicates below narrow this
// by number.
bool TokenKind::is_nominal() const {
    const auto* m = metadata();
    return m && (m->noun || m->pronoun);
}

bool TokenKind::is_plural_nominal() const {
    const auto* m = metadata();
    // The flag must be stated as true on the noun or the pronoun entry; either one is enough.
    return m && ((m->noun && is_true(m->noun->is_plural)) || (m->pronoun && is_true(m->pronoun->is_plural)));
}

bool TokenKind::is_singular_nominal() const {
    const auto* m = metadata();
    if (!m) return false;
    // A noun fails only when stated plural and not stated singular. One with neither flag set
    // counts as singular, and so does one with both. A pronoun gets no such default and must be
    // stated singular.
    if (m->noun && (is_true(m->noun->is_singular) || !is_true(m->noun->is_plural))) return true;
    return m->pronoun && is_true(m->pronoun->is_singular);
}

bool TokenKind::is_non_plural_nominal() const {
    const auto* m = metadata();
    if (!m) return false;
    // Here a stated plural rules an entry out even if it is also stated singular. A noun with both
    // flags passes is_singular_nominal but fails here, while a pronoun with neither flag does the
    // reverse.
    return (m->noun && !is_true(m->noun->is_plural)) || (m->pronoun && !is_true(m->pronoun->is_plural));
}

bool TokenKind::is_pronoun() const { return word_is(metadata(), &DictWordMetadata::is_pronoun); }

bool TokenKind::is_personal_pronoun() const { return word_is(metadata(), &DictWordMetadata::is_personal_pronoun); }

bool TokenKind::is_subject_pronoun() const { return word_is(metadata(), &DictWordMetadata::is_subject_pronoun); }

bool TokenKind::is_object_pronoun() const { return word_is(metadata(), &DictWordMetadata::is_object_pronoun); }

bool TokenKind::is_plural_pronoun() const { return word_is(metadata(), &DictWordMetadata::is_plural_pronoun); }

bool TokenKind::is_first_person_singular_pronoun() const {
    return pronoun_of(metadata(), Person::First, &PronounData::is_singular);
}

// No number is named, so singular, plural and unstated pronouns of this person pass alike.
bool TokenKind::is_second_person_pronoun() const { return pronoun_of(metadata(), Person::Second); }

bool TokenKind::is_third_person_singular_pronoun() const {
    return pronoun_of(metadata(), Person::Third, &PronounData::is_singular);
}

bool TokenKind::is_third_person_plural_pronoun() const {
    return pronoun_of(metadata(), Person::Third, &PronounData::is_plural);
}

bool TokenKind::is_verb() const { return word_is(metadata(), &DictWordMetadata::is_verb); }

bool TokenKind::is_auxiliary_verb() const { return word_is(metadata(), &DictWordMetadata::is_auxiliary_verb); }

bool TokenKind::is_verb_lemma() const {
    const auto* m = metadata();
    if (!m || !m->verb) return false;
    const auto& form = m->verb->verb_form;
    // Missing or empty form data reads as the base form. A set holding only PROGRESSIVE fails,
    // while one holding LEMMA among other forms passes.
    return !form || form->empty() || form->contains(VerbFormFlags::LEMMA);
}

bool TokenKind::is_verb_simple_past_form() const { return has_verb_form(metadata(), VerbFormFlags::PRETERITE); }

// Forms are a set of flags, so a word such as "walked" can pass both this and
// is_verb_simple_past_form when both are recorded.
bool TokenKind::is_verb_past_participle_form() const {
    return has_verb_form(metadata(), VerbFormFlags::PAST_PARTICIPLE);
}

bool TokenKind::is_verb_progressive_form() const { return has_verb_form(metadata(), VerbFormFlags::PROGRESSIVE); }

bool TokenKind::is_verb_third_person_singular_present_form() const {
    return has_verb_form(metadata(), VerbFormFlags::THIRD_PERSON_SINGULAR);
}

bool TokenKind::is_adjective() const { return word_is(metadata(), &DictWordMetadata::is_adjective); }

bool TokenKind::is_comparative_adjective() const {
    const auto* m = metadata();
    // An adjective with no comparative degree recorded fails, even if is_adjective accepts it.
    return m && m->adjective && m->adjective->degree == Degree::Comparative;
}

bool TokenKind::is_adverb() const { return word_is(metadata(), &DictWordMetadata::is_adverb); }

bool TokenKind::is_degree_adverb() const { return word_is(metadata(), &DictWordMetadata::is_degree_adverb); }

bool TokenKind::is_determiner() const { return word_is(metadata(), &DictWordMetadata::is_determiner); }

bool TokenKind::is_demonstrative_determiner() const { return word_is(metadata(), &DictWordMetadata::is_demonstrative_determiner); }

bool TokenKind::is_possessive_determiner() const { return word_is(metadata(), &DictWordMetadata::is_possessive_determiner); }

bool TokenKind::is_quantifier() const { return word_is(metadata(), &DictWordMetadata::is_quantifier_determiner); }

bool TokenKind::is_conjunction() const { return word_is(metadata(), &DictWordMetadata::is_conjunction); }

bool TokenKind::is_preposition() const {
    const auto* m = metadata();
    // A plain flag rather than an optional entry, so it is read directly and there is no unset
    // state to consider.
    return m && m->preposition;
}

bool TokenKind::is_likely_homograph() const {
    const auto* m = metadata();
    if (!m) return false;
    // Counts the parts of speech the word can be. The determiner weighs two, so a determiner alone
    // gives 2 and passes, while a noun alone gives 1 and fails; noun plus verb gives 2 and passes.
    int parts = int(m->noun.has_value()) + int(m->pronoun.has_value()) + int(m->verb.has_value()) +
                int(m->adjective.has_value()) + int(m->adverb.has_value()) + int(m->conjunction.has_value()) +
                int(m->preposition) + 2 * int(m->determiner.has_value());
    return parts > 1;
}

}  // namespace lexoran_core
