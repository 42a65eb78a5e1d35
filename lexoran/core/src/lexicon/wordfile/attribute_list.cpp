// Expanding annotated words into dictionary entries.
#include "lexicon/wordfile/attribute_list.h"

#include <string>
#include <vector>

#include "common/json.h"
#include "text/utf8_text.h"

namespace lexoran_core::spell::wordfile {
namespace json = common::json;

// Readers of the annotations' records; each may also be written as an array of its values.
void read_value(json::Reader& reader, AffixEntryKind& out) {
    // The names stand in the order of the enumerators, since the index found is cast straight to
    // the enum: "prefix" is 1, which is Prefix.
    static constexpr std::string_view names[] = {"suffix", "prefix"};
    if (auto index = json::read_variant(reader, "AffixEntryKind", names)) out = AffixEntryKind(*index);
}

void read_value(json::Reader& reader, HumanReadableAffixReplacement& out) {
    using R = HumanReadableAffixReplacement;
    // Built on the first call and reused by later ones, as are the other record tables here.
    static const json::Record<R> record("HumanReadableAffixReplacement", {
        json::required("remove", &R::remove),
        json::required("add", &R::add),
        json::required("condition", &R::condition),
    });
    record.read(reader, out);
}

void read_value(json::Reader& reader, MetadataExpansion& out) {
    static const json::Record<MetadataExpansion> record("MetadataExpansion", {
        json::required("metadata", &MetadataExpansion::metadata),
        json::optional("if_base", &MetadataExpansion::if_base),
    });
    record.read(reader, out);
}

void read_value(json::Reader& reader, HumanReadableExpansion& out) {
    using E = HumanReadableExpansion;
    static const json::Record<E> record("HumanReadableExpansion", {
        json::required("kind", &E::kind),
        json::required("cross_product", &E::cross_product),
        json::required("replacements", &E::replacements),
        json::required("target", &E::target),
        json::required("base_metadata", &E::base_metadata),
    });
    record.read(reader, out);
}

void read_value(json::Reader& reader, Property& out) {
    static const json::Record<Property> record("Property", {
        json::defaulted("propagate", &Property::propagate),
        json::required("metadata", &Property::metadata),
    });
    record.read(reader, out);
}

namespace {

// An object whose member names are single characters; a later member replaces an earlier one.
template <typename T>
void read_flag_map(json::Reader& reader, std::map<char32_t, T>& out) {
    if (!reader.begin_object()) return;
    while (auto key = reader.next_key()) {
        const std::u32string flag = decode_utf8_lossy(*key);
        // The length is counted after decoding, so a letter of several bytes is a valid flag while
        // "ab" is not.
        if (flag.size() != 1) {
            reader.fail(json::errors::invalid_value(json::errors::unexpected_string(*key), json::errors::kExpectedChar));
            return;
        }
        T value{};
        read_value(reader, value);
        if (reader.failed()) return;
        out.insert_or_assign(flag[0], std::move(value));
    }
    reader.end_object();
}

}  // namespace

void read_value(json::Reader& reader, HumanReadableAttributeList& out) {
    using L = HumanReadableAttributeList;
    static const json::Record<L> record("HumanReadableAttributeList", {
        {"affixes", json::Presence::Required, [](json::Reader& r, L& list) { read_flag_map(r, list.affixes); }},
        {"properties", json::Presence::Required, [](json::Reader& r, L& list) { read_flag_map(r, list.properties); }},
    });
    record.read(reader, out);
}

std::variant<HumanReadableAttributeList, Error> read_attribute_list(std::string_view json_text) {
    HumanReadableAttributeList list;
    if (auto error = json::parse(json_text, list)) return InvalidJson{error->text(), error->line, error->column};
    return list;
}

// Consumes the list, moving its parts out. Affixes are converted in flag order, and the first
// error ends the conversion and becomes the result.
std::variant<AttributeList, Error> HumanReadableAttributeList::to_normal() && {
    AttributeList out;
    out.affixes.reserve(affixes.size());
    for (auto& [flag, expansion] : affixes) {
        auto normal = std::move(expansion).to_normal();
        if (auto* error = std::get_if<Error>(&normal)) return std::move(*error);
        out.affixes.emplace(flag, std::move(std::get<Expansion>(normal)));
    }
    out.properties.reserve(properties.size());
    for (auto& [flag, property] : properties) out.properties.emplace(flag, std::move(property));
    return out;
}

std::variant<AttributeList, Error> AttributeList::parse(std::string_view json_text) {
    auto read = read_attribute_list(json_text);
    if (auto* error = std::get_if<Error>(&read)) return std::move(*error);
    return std::move(std::get<HumanReadableAttributeList>(read)).to_normal();
}

// The pointer leads into the list's own map and is null for a flag with no affix; a word's flag is
// looked up both here and among the properties.
const Expansion* AttributeList::affix(char32_t flag) const {
    const auto it = affixes.find(flag);
    return it == affixes.end() ? nullptr : &it->second;
}

const Property* AttributeList::property(char32_t flag) const {
    const auto it = properties.find(flag);
    return it == properties.end() ? nullptr : &it->second;
}

// Properties are merged first, then each affix adds to the base metadata and derives its words;
// the headword is stored after them, and the conditional targets come last. For a cross product
// the method calls itself on the derived word with the flags that carry over: "do" with suffix
// "ing" and prefix "un", both cross products, reaches "undoing" through "doing" and through
// "undo". Affixes carry over just to forms made by the opposite kind, so the recursion ends after
// two levels if no flag is both a property and an affix.
void AttributeList::expand_annotated_word(AnnotatedWord word, WordMap& dest) const {
    const std::u32string& letters = word.letters;
    const std::u32string& flags = word.annotations;
    dest.reserve(flags.size() + 1);
    const WordId headword = WordId::from_word_chars(letters);

    DictWordMetadata base;
    base.orth_info = OrthFlags::from_letters(letters);
    for (char32_t flag : flags) {
        if (const Property* p = property(flag)) base.merge(p->metadata);
    }

    // Targets that wait for the base word's final metadata.
    struct Deferred {
        std::u32string word;
        // Both pointers lead into this list's expansions, which stay in place while the method
        // runs.
        const DictWordMetadata* metadata;
        const DictWordMetadata* condition;
    };
    std::vector<Deferred> deferred;

    for (char32_t flag : flags) {
        const Expansion* expansion = affix(flag);
        if (!expansion) continue;
        // Merged even when no replacement fits the word. A later flag may add more, which is why
        // conditions on the base have to wait.
        base.merge(expansion->base_metadata);

        std::unordered_map<std::u32string, DictWordMetadata> derived;
        for (const AffixReplacement& replacement : expansion->replacements) {
            auto result = replacement.apply(letters, expansion->kind);
            if (!result) continue;
            // Replacements that give the same spelling share one record. It is made even when all
            // targets are conditional, so the word is still stored.
            DictWordMetadata& metadata = derived[*result];
            for (const MetadataExpansion& target : expansion->target) {
                if (target.if_base) {
                    deferred.push_back({*result, &target.metadata, &*target.if_base});
                } else {
                    metadata.merge(target.metadata);
                }
            }
        }

        if (expansion->cross_product) {
            std::u32string carried;
            for (char32_t f : flags) {
                const Property* p = property(f);
                // Prefixed forms keep all of the word's properties; suffixed ones keep those
                // marked to propagate.
                if (p && (expansion->kind == AffixEntryKind::Prefix || p->propagate)) carried.push_back(f);
            }
            for (char32_t f : flags) {
                const Expansion* other = affix(f);
                if (other && other->kind != expansion->kind) carried.push_back(f);
            }
            for (auto& [derived_word, metadata] : derived) {
                expand_annotated_word({derived_word, carried}, dest);
                // Looked up after the call, which has stored the word and may have moved the
                // entries.
                if (DictWordMetadata* entry = dest.metadata_mut(WordId::from_word_chars(derived_word))) {
                    entry->merge(metadata);
                    entry->derived_from = headword;
                }
            }
        } else {
            for (auto& [derived_word, metadata] : derived) {
                metadata.derived_from = headword;
                const WordId id = WordId::from_word_chars(derived_word);
                // A plain `insert` would replace an existing entry whole, losing what another word
                // or flag gave it.
                if (DictWordMetadata* entry = dest.metadata_mut(id)) {
                    entry->merge(metadata);
                } else {
                    dest.insert({metadata, derived_word}, id);
                }
            }
        }
    }

    DictWordMetadata final_metadata = base;
    // The headword may already be stored as a form of another word, so that data is merged in
    // before the entry is replaced.
    if (const WordMapEntry* existing = dest.find(headword)) final_metadata.merge(existing->metadata);
    dest.insert({final_metadata, letters}, headword);
    for (const Deferred& d : deferred) {
        // A condition holds when combining it with the base changes nothing: a base that is noun
        // and verb meets a noun condition, but not an adjective one.
        if (final_metadata.or_(*d.condition) != final_metadata) continue;
        if (DictWordMetadata* entry = dest.metadata_mut(d.word)) entry->merge(*d.metadata);
    }
}

// The word list is parsed first, so its error is the one returned when both texts are wrong. The
// words share one map, so a form derived from one can merge with the entry of another. New derived
// forms come before their headword in entry order, because the headword is stored after them.
std::variant<WordMap, Error> expand_word_files(std::string_view word_list_text, std::string_view annotations_text) {
    auto words = parse_word_list(word_list_text);
    if (auto* error = std::get_if<Error>(&words)) return std::move(*error);
    auto attributes = AttributeList::parse(annotations_text);
    if (auto* error = std::get_if<Error>(&attributes)) return std::move(*error);

    const AttributeList& list = std::get<AttributeList>(attributes);
    WordMap map;
    for (AnnotatedWord& word : std::get<std::vector<AnnotatedWord>>(words)) {
        list.expand_annotated_word(std::move(word), map);
    }
    return map;
}

}  // namespace lexoran_core::spell::wordfile
