// Reading word metadata from JSON. Every member may be left out; members that are no field are
// skipped; null means absent or unstated for optional values and is an error for the rest.
#include "common/json.h"
#include "text/dict_word_metadata.h"
#include "upos_json.h"

namespace lexoran_core {
namespace json = common::json;

namespace {

constexpr std::string_view FLAGS_EXPECTED = "a string value of `|` separated flags";

// Backs the three flag-set overloads below. It needs a static `Flags::parse` that returns a
// variant of either the flags or a `FlagParseError`, and it assigns `out` only after both the read
// and the parse succeed.
template <typename Flags>
void read_flags(json::Reader& reader, Flags& out) {
    const std::string text = reader.read_string(FLAGS_EXPECTED);
    // After a failed read the text is no real value. Leaving here keeps it from being parsed as
    // flags, and the reader keeps its first fault.
    if (reader.failed()) return;
    auto parsed = Flags::parse(text);
    // A text that names no valid flag set is reported through the reader like any other JSON
    // fault, and `out` keeps its earlier value.
    if (auto* error = std::get_if<FlagParseError>(&parsed)) {
        reader.fail(std::string(message(*error)));
        return;
    }
    // A dialect text naming AMERICAN and BRITISH, for instance, sets bits 1 and 8, so the stored
    // value is 9.
    out = std::get<Flags>(parsed);
}

}  // namespace

void read_value(json::Reader& reader, Person& out) {
    // The index is a position in `PERSON_NAMES` and is cast straight to the enum, so the names and
    // the enumerators must stay in the same order: "Third" is index 2, which is `Person::Third`.
    // Without an index `out` is left alone.
    if (auto index = json::read_variant(reader, "Person", PERSON_NAMES)) out = Person(*index);
}

void read_value(json::Reader& reader, Degree& out) {
    // Relies on `DEGREE_NAMES` following the enumerators in the same way: "Superlative" is index
    // 2.
    if (auto index = json::read_variant(reader, "Degree", DEGREE_NAMES)) out = Degree(*index);
}

void read_value(json::Reader& reader, DialectFlags& out) { read_flags(reader, out); }
void read_value(json::Reader& reader, VerbFormFlags& out) { read_flags(reader, out); }
// Defined here although `OrthFlags` is declared in the orthography header, which therefore needs
// only a forward declaration of the reader.
void read_value(json::Reader& reader, OrthFlags& out) { read_flags(reader, out); }

void read_value(json::Reader& reader, NounData& out) {
    // The table is static, so it is built on the first call and shared by later reads. Its entries
    // follow the order of the struct's fields, which matters for the array form: there the third
    // value is `is_plural`. Keep both orders equal when adding a field.
    static const json::Record<NounData> record("NounData", {
        json::optional("is_proper", &NounData::is_proper),
        json::optional("is_singular", &NounData::is_singular),
        json::optional("is_plural", &NounData::is_plural),
        json::optional("is_countable", &NounData::is_countable),
        json::optional("is_mass", &NounData::is_mass),
        json::optional("is_possessive", &NounData::is_possessive),
    });
    record.read(reader, out);
}

void read_value(json::Reader& reader, PronounData& out) {
    // `person` sits between the flags and the case fields, as in the struct. Its value is a name
    // such as "First", handled by the `Person` overload above.
    static const json::Record<PronounData> record("PronounData", {
        json::optional("is_personal", &PronounData::is_personal),
        json::optional("is_singular", &PronounData::is_singular),
        json::optional("is_plural", &PronounData::is_plural),
        json::optional("is_possessive", &PronounData::is_possessive),
        json::optional("is_reflexive", &PronounData::is_reflexive),
        json::optional("person", &PronounData::person),
        json::optional("is_subject", &PronounData::is_subject),
        json::optional("is_object", &PronounData::is_object),
    });
    record.read(reader, out);
}

void read_value(json::Reader& reader, VerbData& out) {
    // A `verb_form` that is null or left out stays unstated, which differs from a stated set
    // without flags.
    static const json::Record<VerbData> record("VerbData", {
        json::optional("is_linking", &VerbData::is_linking),
        json::optional("is_auxiliary", &VerbData::is_auxiliary),
        json::optional("verb_form", &VerbData::verb_form),
    });
    record.read(reader, out);
}

void read_value(json::Reader& reader, AdjectiveData& out) {
    static const json::Record<AdjectiveData> record("AdjectiveData", {
        json::optional("degree", &AdjectiveData::degree),
    });
    record.read(reader, out);
}

void read_value(json::Reader& reader, AdverbData& out) {
    static const json::Record<AdverbData> record("AdverbData", {
        json::optional("is_manner", &AdverbData::is_manner),
        json::optional("is_frequency", &AdverbData::is_frequency),
        json::optional("is_degree", &AdverbData::is_degree),
    });
    record.read(reader, out);
}

void read_value(json::Reader& reader, ConjunctionData& out) {
    // There are no fields to read. An empty object still produces a record, and that presence
    // alone makes `is_conjunction` true.
    static const json::Record<ConjunctionData> record("ConjunctionData", {});
    record.read(reader, out);
}

void read_value(json::Reader& reader, DeterminerData& out) {
    static const json::Record<DeterminerData> record("DeterminerData", {
        json::optional("is_demonstrative", &DeterminerData::is_demonstrative),
        json::optional("is_possessive", &DeterminerData::is_possessive),
        json::optional("is_quantifier", &DeterminerData::is_quantifier),
    });
    record.read(reader, out);
}

void read_value(json::Reader& reader, AffixData& out) {
    // An entry with neither field stated still counts as an affix, because the enclosing record
    // tests for presence.
    static const json::Record<AffixData> record("AffixData", {
        json::optional("is_prefix", &AffixData::is_prefix),
        json::optional("is_suffix", &AffixData::is_suffix),
    });
    record.read(reader, out);
}

void read_value(json::Reader& reader, DictWordMetadata& out) {
    using M = DictWordMetadata;
    // Each word class is read by its own overload above. The choice of `optional` or `defaulted`
    // decides what null means: a null `swear` is unstated, while a null `common` or `dialects` is
    // a fault. Left out, `dialects` stays empty, which stands for every dialect.
    static const json::Record<M> record("DictWordMetadata", {
        json::optional("noun", &M::noun),
        json::optional("pronoun", &M::pronoun),
        json::optional("verb", &M::verb),
        json::optional("adjective", &M::adjective),
        json::optional("adverb", &M::adverb),
        json::optional("conjunction", &M::conjunction),
        json::optional("determiner", &M::determiner),
        json::optional("affix", &M::affix),
        json::defaulted("preposition", &M::preposition),
        json::optional("swear", &M::swear),
        json::optional("abbreviation", &M::abbreviation),
        json::defaulted("dialects", &M::dialects),
        json::defaulted("orth_info", &M::orth_info),
        json::defaulted("common", &M::common),
        json::defaulted("derived_from", &M::derived_from),
        json::optional("np_member", &M::np_member),
        json::optional("pos_tag", &M::pos_tag),
    });
    // `np_member` and `pos_tag` can be read too, but `Document::annotate` overwrites both on the
    // token's copy.
    record.read(reader, out);
}

}  // namespace lexoran_core

namespace lexoran_core::spell {

// Lives in `spell` beside `WordId`, so argument-dependent lookup finds it from generic reading
// code. An object without `hash` is a fault, since the hash has no default.
void read_value(json::Reader& reader, WordId& out) {
    static const json::Record<WordId> record("WordId", {json::required("hash", &WordId::hash)});
    record.read(reader, out);
}

}  // namespace lexoran_core::spell
