// What an affix flag does: the replacements that derive new words, the metadata the derived
// words get (some only when the base word qualifies), and the metadata the base word gets.
#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "text/dict_word_metadata.h"
#include "lexicon/wordfile/affix_replacement.h"
#include "lexicon/wordfile/error.h"

namespace lexoran_core::spell::wordfile {

struct MetadataExpansion {
    DictWordMetadata metadata;
    // Given only when the base word's final metadata already says all of this.
    std::optional<DictWordMetadata> if_base;
};

struct Expansion {
    DictWordMetadata base_metadata;
    std::vector<AffixReplacement> replacements;
    std::vector<MetadataExpansion> target;
    AffixEntryKind kind = AffixEntryKind::Suffix;
    // Derived words carry the affixes of the other kind (and some properties) on to a second level.
    bool cross_product = false;
};

// As read from the annotations.
struct HumanReadableExpansion {
    AffixEntryKind kind = AffixEntryKind::Suffix;
    bool cross_product = false;
    std::vector<HumanReadableAffixReplacement> replacements;
    std::vector<MetadataExpansion> target;
    DictWordMetadata base_metadata;

    // Converts the replacements in order; the first bad condition is the error.
    std::variant<Expansion, Error> to_normal() &&;
};

// Metadata a flag gives its headword; `propagate` carries it on to suffix-derived words.
struct Property {
    bool propagate = false;
    DictWordMetadata metadata;
};

}  // namespace lexoran_core::spell::wordfile
