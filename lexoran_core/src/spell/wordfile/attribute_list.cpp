// Expanding annotated words into dictionary entries.
#include "spell/wordfile/attribute_list.h"

#include <string>
#include <vector>

namespace lexoran_core::spell::wordfile {

// Consumes the list: affixes and properties are moved out one by one. The first affix that fails
// to convert ends the work, and its error is returned in place of the partly filled list.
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

const Expansion* AttributeList::affix(char32_t flag) const {
    const auto it = affixes.find(flag);
    return it == affixes.end() ? nullptr : &it->second;
}

const Property* AttributeList::property(char32_t flag) const {
    const auto it = properties.find(flag);
    return it == properties.end() ? nullptr : &it->second;
}

// Adds the headword and the words its affix flags derive to dest. Property flags are merged first,
// then each affix flag adds derived words and may add to the base; the headword is stored after
// that, and conditional targets are settled last.
void AttributeList::expand_annotated_word(AnnotatedWord word, WordMap& dest) const {
    const std::u32string& letters = word.letters;
    const std::u32string& flags = word.annotations;
    // An estimate only: one affix flag can give several words through its replacements.
    dest.reserve(flags.size() + 1);
    const WordId headword = WordId::from_word_chars(letters);

    DictWordMetadata base;
    base.orth_info = OrthFlags::from_letters(letters);
    for (char32_t flag : flags) {
        if (const Property* p = property(flag)) base.merge(p->metadata);
    }

    // Targets that wait for the base word's final metadata.
    struct Deferred {
        // The word is copied because the map it comes from lives for one flag only. The two
        // pointers refer to this list's own expansions, which this const method leaves in place.
        std::u32string word;
        const DictWordMetadata* metadata;
        const DictWordMetadata* condition;
    };
    std::vector<Deferred> deferred;

    for (char32_t flag : flags) {
        const Expansion* expansion = affix(flag);
        if (!expansion) continue;
        // Later flags can still add to base here, so a target's if_base cannot be tested until
        // this loop has ended.
        base.merge(expansion->base_metadata);

        std::unordered_map<std::u32string, DictWordMetadata> derived;
        for (const AffixReplacement& replacement : expansion->replacements) {
            auto result = replacement.apply(letters, expansion->kind);
            if (!result) continue;
            // Creates the entry even if all targets are conditional, so the word is still stored
            // and the deferred step can find it. Two replacements that give the same spelling
            // share one entry.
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
                // A prefix passes on all properties of the word; another kind passes on just those
                // marked propagate.
                if (p && (expansion->kind == AffixEntryKind::Prefix || p->propagate)) carried.push_back(f);
            }
            for (char32_t f : flags) {
                const Expansion* other = affix(f);
                // Only affixes of a different kind are carried, which ends the recursion. With
                // prefix flag A and suffix flag B, the word made by A carries B; expanding B there
                // finds no prefix flag left to carry.
                if (other && other->kind != expansion->kind) carried.push_back(f);
            }
            for (auto& [derived_word, metadata] : derived) {
                expand_annotated_word({derived_word, carried}, dest);
                // The recursive call has stored derived_word, so the affix's own metadata is
                // merged into that entry instead of replacing it.
                if (DictWordMetadata* entry = dest.metadata_mut(derived_word)) {
                    entry->merge(metadata);
                    entry->derived_from = headword;
                }
            }
        } else {
            for (auto& [derived_word, metadata] : derived) {
                metadata.derived_from = headword;
                if (DictWordMetadata* entry = dest.metadata_mut(derived_word)) {
                    entry->merge(metadata);
                } else {
                    dest.insert({metadata, derived_word});
                }
            }
        }
    }

    DictWordMetadata final_metadata = base;
    // The headword may already be stored, for example as a form derived from another word. Since
    // insert replaces an entry whole, the old metadata is merged in first.
    if (const WordMapEntry* existing = dest.find_chars(letters)) final_metadata.merge(existing->metadata);
    dest.insert({final_metadata, letters});
    for (const Deferred& d : deferred) {
        // A condition holds when or-ing it into the final metadata changes nothing. final_metadata
        // stays fixed in this loop, so one deferred merge cannot switch on another's condition.
        if (final_metadata.or_(*d.condition) != final_metadata) continue;
        if (DictWordMetadata* entry = dest.metadata_mut(d.word)) entry->merge(*d.metadata);
    }
}

}  // namespace lexoran_core::spell::wordfile
