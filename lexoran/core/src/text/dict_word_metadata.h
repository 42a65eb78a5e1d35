// The annotation record every dictionary word carries: its word classes with their details,
// dialects, orthography, and (on a token's copy) its part-of-speech tag and noun-phrase mark.
// Every type here is a fixed-size value without heap storage, cheap to copy into each token.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include <fmt/format.h>

#include "text/dict_word_metadata_orthography.h"
#include "text/flag_set.h"
#include "text/word_id.h"
#include "upos.h"

namespace lexoran_core {

using lexoran_pos_utils::UPOS;


enum class Person : std::uint8_t { First, Second, Third };
enum class Degree : std::uint8_t { Positive, Comparative, Superlative };

inline constexpr std::array<std::string_view, 3> PERSON_NAMES = {"First", "Second", "Third"};
inline constexpr std::array<std::string_view, 3> DEGREE_NAMES = {"Positive", "Comparative", "Superlative"};

// Reading from the annotations' JSON form (see dict_word_metadata_json.cpp): a record by member
// name, or as an array of its values in declared order; enumerations by name; flag sets as
// "|"-separated texts. Faults go to the reader.
void read_value(common::json::Reader& reader, Person& out);
void read_value(common::json::Reader& reader, Degree& out);

// One dialect of English, stored as its bit of `DialectFlags`.
enum class Dialect : std::uint8_t {
    American = 1,
    Canadian = 2,
    Australian = 4,
    British = 8,
    Indian = 16,
};

// "American", "Canadian", "Australian", "British" or "Indian".
std::string_view display_name(Dialect dialect);

// The dialects a word belongs to; empty means every dialect.
struct DialectFlags : FlagSet<DialectFlags, std::uint8_t> {
    using FlagSet::FlagSet;
    constexpr DialectFlags(Dialect dialect) : FlagSet(std::uint8_t(dialect)) {}

    static const DialectFlags AMERICAN, CANADIAN, AUSTRALIAN, BRITISH, INDIAN;
    static constexpr std::array<std::pair<std::string_view, std::uint8_t>, 5> NAMES = {{
        {"AMERICAN", 1}, {"CANADIAN", 2}, {"AUSTRALIAN", 4}, {"BRITISH", 8}, {"INDIAN", 16},
    }};
};
inline constexpr DialectFlags DialectFlags::AMERICAN{std::uint8_t(1)};
inline constexpr DialectFlags DialectFlags::CANADIAN{std::uint8_t(2)};
inline constexpr DialectFlags DialectFlags::AUSTRALIAN{std::uint8_t(4)};
inline constexpr DialectFlags DialectFlags::BRITISH{std::uint8_t(8)};
inline constexpr DialectFlags DialectFlags::INDIAN{std::uint8_t(16)};

// The forms a verb word serves as; a word may be several forms at once.
struct VerbFormFlags : FlagSet<VerbFormFlags, std::uint32_t> {
    using FlagSet::FlagSet;

    // PAST is a past form without telling preterite and participle apart.
    static const VerbFormFlags LEMMA, PAST, PRETERITE, PAST_PARTICIPLE, PROGRESSIVE, THIRD_PERSON_SINGULAR;
    static constexpr std::array<std::pair<std::string_view, std::uint32_t>, 6> NAMES = {{
        {"LEMMA", 1}, {"PAST", 2}, {"PRETERITE", 4}, {"PAST_PARTICIPLE", 8}, {"PROGRESSIVE", 16},
        {"THIRD_PERSON_SINGULAR", 32},
    }};
};
inline constexpr VerbFormFlags VerbFormFlags::LEMMA{1u};
inline constexpr VerbFormFlags VerbFormFlags::PAST{2u};
inline constexpr VerbFormFlags VerbFormFlags::PRETERITE{4u};
inline constexpr VerbFormFlags VerbFormFlags::PAST_PARTICIPLE{8u};
inline constexpr VerbFormFlags VerbFormFlags::PROGRESSIVE{16u};
inline constexpr VerbFormFlags VerbFormFlags::THIRD_PERSON_SINGULAR{32u};

void read_value(common::json::Reader& reader, DialectFlags& out);
void read_value(common::json::Reader& reader, VerbFormFlags& out);

// Sub-records: an absent sub-record means the word lacks that class; a present one whose fields
// are all unstated means it has the class and nothing more is known.
struct NounData {
    std::optional<bool> is_proper, is_singular, is_plural, is_countable, is_mass, is_possessive;
    bool operator==(const NounData&) const = default;
};

struct PronounData {
    // is_personal: a pronoun of grammatical person; is_subject / is_object: its case.
    std::optional<bool> is_personal, is_singular, is_plural, is_possessive, is_reflexive;
    std::optional<Person> person;
    std::optional<bool> is_subject, is_object;
    bool operator==(const PronounData&) const = default;
};

struct VerbData {
    std::optional<bool> is_linking, is_auxiliary;
    std::optional<VerbFormFlags> verb_form;
    bool operator==(const VerbData&) const = default;
};

struct AdjectiveData {
    std::optional<Degree> degree;
    bool operator==(const AdjectiveData&) const = default;
};

struct AdverbData {
    std::optional<bool> is_manner, is_frequency, is_degree;
    bool operator==(const AdverbData&) const = default;
};

// Presence is all a conjunction record says.
struct ConjunctionData {
    bool operator==(const ConjunctionData&) const = default;
};

struct DeterminerData {
    std::optional<bool> is_demonstrative, is_possessive, is_quantifier;
    bool operator==(const DeterminerData&) const = default;
};

struct AffixData {
    std::optional<bool> is_prefix, is_suffix;
    bool operator==(const AffixData&) const = default;
};

struct DictWordMetadata {
    std::optional<NounData> noun;
    std::optional<PronounData> pronoun;
    std::optional<VerbData> verb;  // auxiliaries included
    std::optional<AdjectiveData> adjective;
    std::optional<AdverbData> adverb;
    std::optional<ConjunctionData> conjunction;
    std::optional<DeterminerData> determiner;
    std::optional<AffixData> affix;  // the entry is an affix
    bool preposition = false;
    std::optional<bool> swear;
    std::optional<bool> abbreviation;
    DialectFlags dialects;  // empty: every dialect
    OrthFlags orth_info;
    bool common = false;
    std::optional<spell::WordId> derived_from;  // headword an affix rule derived this word from
    std::optional<bool> np_member;              // set on a token's copy only
    std::optional<UPOS> pos_tag;                // set on a token's copy only

    bool operator==(const DictWordMetadata&) const = default;

    // Fills what this record leaves open from `other`; this record's stated values win.
    DictWordMetadata& merge(const DictWordMetadata& other);
    // A merged copy; neither input changes. (`or` is a C++ keyword.)
    DictWordMetadata or_(const DictWordMetadata& other) const;

    // The tag the word classes alone imply: exactly one candidate, or no tag.
    std::optional<UPOS> infer_pos_tag() const;

    // A word belongs to a dialect when its set is empty or holds that dialect.
    bool belongs_to(Dialect dialect) const { return dialects.empty() || dialects.contains(dialect); }

    bool is_noun() const { return noun.has_value(); }
    bool is_proper_noun() const { return stated(noun, &NounData::is_proper); }
    bool is_non_proper_noun() const { return unstated(noun, &NounData::is_proper); }
    bool is_plural_noun() const { return stated(noun, &NounData::is_plural); }
    bool is_non_plural_noun() const { return unstated(noun, &NounData::is_plural); }
    bool is_mass_noun() const { return stated(noun, &NounData::is_mass); }
    bool is_non_mass_noun() const { return unstated(noun, &NounData::is_mass); }
    bool is_possessive_noun() const { return stated(noun, &NounData::is_possessive); }
    bool is_non_possessive_noun() const { return unstated(noun, &NounData::is_possessive); }

    bool is_pronoun() const { return pronoun.has_value(); }
    bool is_personal_pronoun() const { return stated(pronoun, &PronounData::is_personal); }
    bool is_non_personal_pronoun() const { return unstated(pronoun, &PronounData::is_personal); }
    bool is_singular_pronoun() const { return stated(pronoun, &PronounData::is_singular); }
    bool is_non_singular_pronoun() const { return unstated(pronoun, &PronounData::is_singular); }
    bool is_plural_pronoun() const { return stated(pronoun, &PronounData::is_plural); }
    bool is_non_plural_pronoun() const { return unstated(pronoun, &PronounData::is_plural); }
    bool is_possessive_pronoun() const { return stated(pronoun, &PronounData::is_possessive); }
    bool is_non_possessive_pronoun() const { return unstated(pronoun, &PronounData::is_possessive); }
    bool is_reflexive_pronoun() const { return stated(pronoun, &PronounData::is_reflexive); }
    bool is_non_reflexive_pronoun() const { return unstated(pronoun, &PronounData::is_reflexive); }
    bool is_subject_pronoun() const { return stated(pronoun, &PronounData::is_subject); }
    bool is_non_subject_pronoun() const { return unstated(pronoun, &PronounData::is_subject); }
    bool is_object_pronoun() const { return stated(pronoun, &PronounData::is_object); }
    bool is_non_object_pronoun() const { return unstated(pronoun, &PronounData::is_object); }

    bool is_determiner() const { return determiner.has_value(); }
    bool is_demonstrative_determiner() const { return stated(determiner, &DeterminerData::is_demonstrative); }
    bool is_non_demonstrative_determiner() const {
        return unstated(determiner, &DeterminerData::is_demonstrative);
    }
    bool is_possessive_determiner() const { return stated(determiner, &DeterminerData::is_possessive); }
    bool is_non_possessive_determiner() const { return unstated(determiner, &DeterminerData::is_possessive); }
    bool is_quantifier_determiner() const { return stated(determiner, &DeterminerData::is_quantifier); }
    bool is_non_quantifier_determiner() const { return unstated(determiner, &DeterminerData::is_quantifier); }

    bool is_verb() const { return verb.has_value(); }
    bool is_linking_verb() const { return stated(verb, &VerbData::is_linking); }
    bool is_non_linking_verb() const { return unstated(verb, &VerbData::is_linking); }
    bool is_auxiliary_verb() const { return stated(verb, &VerbData::is_auxiliary); }
    bool is_non_auxiliary_verb() const { return unstated(verb, &VerbData::is_auxiliary); }

    bool is_conjunction() const { return conjunction.has_value(); }
    bool is_adjective() const { return adjective.has_value(); }

    bool is_adverb() const { return adverb.has_value(); }
    bool is_manner_adverb() const { return stated(adverb, &AdverbData::is_manner); }
    bool is_non_manner_adverb() const { return unstated(adverb, &AdverbData::is_manner); }
    bool is_frequency_adverb() const { return stated(adverb, &AdverbData::is_frequency); }
    bool is_non_frequency_adverb() const { return unstated(adverb, &AdverbData::is_frequency); }
    bool is_degree_adverb() const { return stated(adverb, &AdverbData::is_degree); }
    bool is_non_degree_adverb() const { return unstated(adverb, &AdverbData::is_degree); }

private:
    // The quality predicate: the sub-record is present and the field is stated true.
    template <typename Record>
    static bool stated(const std::optional<Record>& record, std::optional<bool> Record::*field) {
        return record && (*record).*field == true;
    }
    // Its partner: the sub-record is present and the field is not stated true.
    template <typename Record>
    static bool unstated(const std::optional<Record>& record, std::optional<bool> Record::*field) {
        return record && (*record).*field != true;
    }
};

void read_value(common::json::Reader& reader, NounData& out);
void read_value(common::json::Reader& reader, PronounData& out);
void read_value(common::json::Reader& reader, VerbData& out);
void read_value(common::json::Reader& reader, AdjectiveData& out);
void read_value(common::json::Reader& reader, AdverbData& out);
void read_value(common::json::Reader& reader, ConjunctionData& out);
void read_value(common::json::Reader& reader, DeterminerData& out);
void read_value(common::json::Reader& reader, AffixData& out);
void read_value(common::json::Reader& reader, DictWordMetadata& out);

using WordClassPredicate = bool (DictWordMetadata::*)() const;

// The 45 word-class predicates in their fixed order (the thesaurus counts differences over them).
extern const std::array<WordClassPredicate, 45> WORD_CLASS_PREDICATES;

}  // namespace lexoran_core

// A dialect shows its name, padded as the format asks ("{:>10}").
template <>
struct fmt::formatter<lexoran_core::Dialect> : fmt::formatter<std::string_view> {
    auto format(lexoran_core::Dialect dialect, fmt::format_context& ctx) const {
        return fmt::formatter<std::string_view>::format(lexoran_core::display_name(dialect), ctx);
    }
};
