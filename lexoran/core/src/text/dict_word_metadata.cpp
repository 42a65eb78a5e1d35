// Merging, tag inference and the predicate list of word metadata.
#include "text/dict_word_metadata.h"

namespace lexoran_core {
namespace {

// Merges two metadata records of a word, infers one part-of-speech tag from them and lists the
// word-class predicates. merge passes each word-class record through merge_record, which picks the
// fill_fields overload for its type, and that overload settles most fields with fill. The rule of
// fill is that the first value set wins: it tests whether the optional holds a value, not what the
// value is, so a stored false is kept against a later true. Flag sets and plain booleans are
// combined from both sides instead.
template <typename T>
void fill(std::optional<T>& mine, const std::optional<T>& theirs) {
    if (!mine) mine = theirs;
}

void fill_fields(NounData& r, const NounData& o) {
    fill(r.is_proper, o.is_proper);
    fill(r.is_singular, o.is_singular);
    fill(r.is_plural, o.is_plural);
    fill(r.is_countable, o.is_countable);
    fill(r.is_mass, o.is_mass);
    fill(r.is_possessive, o.is_possessive);
}

void fill_fields(PronounData& r, const PronounData& o) {
    fill(r.is_personal, o.is_personal);
    fill(r.is_singular, o.is_singular);
    fill(r.is_plural, o.is_plural);
    fill(r.is_possessive, o.is_possessive);
    fill(r.is_reflexive, o.is_reflexive);
    fill(r.person, o.person);
    fill(r.is_subject, o.is_subject);
    fill(r.is_object, o.is_object);
}

// Verb forms accumulate: a word that is several forms holds them all.
void fill_fields(VerbData& r, const VerbData& o) {
    fill(r.is_linking, o.is_linking);
    fill(r.is_auxiliary, o.is_auxiliary);
    // Starts from an empty set when this side has no forms yet, so forms A here and B there give A
    // | B. If the other side has none, an unset verb_form stays unset.
    if (o.verb_form) r.verb_form = r.verb_form.value_or(VerbFormFlags{}) | *o.verb_form;
}

// A single value that does not accumulate: a degree already present is kept.
void fill_fields(AdjectiveData& r, const AdjectiveData& o) { fill(r.degree, o.degree); }

void fill_fields(AdverbData& r, const AdverbData& o) {
    fill(r.is_manner, o.is_manner);
    fill(r.is_frequency, o.is_frequency);
    fill(r.is_degree, o.is_degree);
}

// Copies nothing between two conjunction records, but must exist because merge_record calls
// fill_fields for every record type. A conjunction record present on one side only is still
// carried over there.
void fill_fields(ConjunctionData&, const ConjunctionData&) {}

void fill_fields(DeterminerData& r, const DeterminerData& o) {
    fill(r.is_demonstrative, o.is_demonstrative);
    fill(r.is_possessive, o.is_possessive);
    fill(r.is_quantifier, o.is_quantifier);
}

void fill_fields(AffixData& r, const AffixData& o) {
    fill(r.is_prefix, o.is_prefix);
    fill(r.is_suffix, o.is_suffix);
}

template <typename Record>
void merge_record(std::optional<Record>& mine, const std::optional<Record>& theirs) {
    if (!theirs) return;
    // With no record here the other is copied whole; otherwise the two are joined field by field.
    // A noun with is_plural true, merged with one that has is_plural false and is_mass true, ends
    // up with both true.
    if (!mine) {
        mine = theirs;
        return;
    }
    fill_fields(*mine, *theirs);
}

}  // namespace

// The views point at string literals, so they stay valid for the whole run. A value outside the
// enumerators gives an empty name.
std::string_view display_name(Dialect dialect) {
    switch (dialect) {
        case Dialect::American: return "American";
        case Dialect::Canadian: return "Canadian";
        case Dialect::Australian: return "Australian";
        case Dialect::British: return "British";
        case Dialect::Indian: return "Indian";
    }
    return "";
}

// The order of operands matters: where both sides set the same field differently, the value in
// this object survives. Returns the object itself so that calls can be chained.
DictWordMetadata& DictWordMetadata::merge(const DictWordMetadata& other) {
    merge_record(noun, other.noun);
    merge_record(pronoun, other.pronoun);
    merge_record(verb, other.verb);
    merge_record(adjective, other.adjective);
    merge_record(adverb, other.adverb);
    merge_record(conjunction, other.conjunction);
    merge_record(determiner, other.determiner);
    merge_record(affix, other.affix);
    // A plain bool cannot say "unset", so true from either side wins, here and for common.
    preposition = preposition || other.preposition;
    fill(swear, other.swear);
    fill(abbreviation, other.abbreviation);
    dialects |= other.dialects;
    orth_info |= other.orth_info;
    common = common || other.common;
    fill(derived_from, other.derived_from);
    fill(np_member, other.np_member);
    // A tag already set is kept even if the merge adds further word classes, and infer_pos_tag
    // will then return it without looking at them.
    fill(pos_tag, other.pos_tag);
    return *this;
}

// Merges into a copy, leaving both operands unchanged; the values of this object take precedence,
// as in merge.
DictWordMetadata DictWordMetadata::or_(const DictWordMetadata& other) const {
    DictWordMetadata copy = *this;
    copy.merge(other);
    return copy;
}

// An explicit tag is returned as it is. Otherwise a tag is given only when exactly one candidate
// holds: a verb record on a word that is also an adjective yields VERB and ADJ, so the answer is
// none, as it is for no candidates.
std::optional<UPOS> DictWordMetadata::infer_pos_tag() const {
    if (pos_tag) return pos_tag;
    // Nine slots match the nine add calls below. add does not check the bound, so another
    // candidate needs a larger array.
    std::array<UPOS, 9> candidates{};
    std::size_t count = 0;
    auto add = [&](bool holds, UPOS tag) {
        if (holds) candidates[count++] = tag;
    };
    add(is_proper_noun(), UPOS::PROPN);
    add(is_pronoun(), UPOS::PRON);
    add(is_noun(), UPOS::NOUN);
    // The surrounding test is needed because the argument dereferences verb before add runs. An
    // unset is_auxiliary does not equal true, so such a verb counts as VERB, and a verb record
    // adds one candidate, never both.
    if (verb) add(true, verb->is_auxiliary == true ? UPOS::AUX : UPOS::VERB);
    add(is_adjective(), UPOS::ADJ);
    add(is_adverb(), UPOS::ADV);
    add(is_conjunction(), UPOS::CCONJ);
    add(is_determiner(), UPOS::DET);
    add(preposition, UPOS::ADP);
    if (count == 1) return candidates[0];
    return std::nullopt;
}

// The size must follow the list: an extra entry does not compile, but removing one without
// lowering 45 leaves a null member pointer at the end. Prepositions have no entry here.
const std::array<WordClassPredicate, 45> WORD_CLASS_PREDICATES = {
    &DictWordMetadata::is_noun,
    &DictWordMetadata::is_proper_noun,
    &DictWordMetadata::is_non_proper_noun,
    &DictWordMetadata::is_plural_noun,
    &DictWordMetadata::is_non_plural_noun,
    &DictWordMetadata::is_mass_noun,
    &DictWordMetadata::is_non_mass_noun,
    &DictWordMetadata::is_possessive_noun,
    &DictWordMetadata::is_non_possessive_noun,
    &DictWordMetadata::is_pronoun,
    &DictWordMetadata::is_personal_pronoun,
    &DictWordMetadata::is_non_personal_pronoun,
    &DictWordMetadata::is_singular_pronoun,
    &DictWordMetadata::is_non_singular_pronoun,
    &DictWordMetadata::is_plural_pronoun,
    &DictWordMetadata::is_non_plural_pronoun,
    &DictWordMetadata::is_possessive_pronoun,
    &DictWordMetadata::is_non_possessive_pronoun,
    &DictWordMetadata::is_reflexive_pronoun,
    &DictWordMetadata::is_non_reflexive_pronoun,
    &DictWordMetadata::is_subject_pronoun,
    &DictWordMetadata::is_non_subject_pronoun,
    &DictWordMetadata::is_object_pronoun,
    &DictWordMetadata::is_non_object_pronoun,
    &DictWordMetadata::is_determiner,
    &DictWordMetadata::is_demonstrative_determiner,
    &DictWordMetadata::is_non_demonstrative_determiner,
    &DictWordMetadata::is_possessive_determiner,
    &DictWordMetadata::is_non_possessive_determiner,
    &DictWordMetadata::is_quantifier_determiner,
    &DictWordMetadata::is_non_quantifier_determiner,
    &DictWordMetadata::is_verb,
    &DictWordMetadata::is_linking_verb,
    &DictWordMetadata::is_non_linking_verb,
    &DictWordMetadata::is_auxiliary_verb,
    &DictWordMetadata::is_non_auxiliary_verb,
    &DictWordMetadata::is_conjunction,
    &DictWordMetadata::is_adjective,
    &DictWordMetadata::is_adverb,
    &DictWordMetadata::is_manner_adverb,
    &DictWordMetadata::is_non_manner_adverb,
    &DictWordMetadata::is_frequency_adverb,
    &DictWordMetadata::is_non_frequency_adverb,
    &DictWordMetadata::is_degree_adverb,
    &DictWordMetadata::is_non_degree_adverb,
};

}  // namespace lexoran_core
