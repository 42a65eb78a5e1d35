// The affix annotations: what each flag character of the word list means, either an affix that
// derives new words or a property of the headword, and the expansion of one annotated word into
// dictionary entries.
#pragma once

#include <map>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "lexicon/word_map.h"
#include "lexicon/wordfile/error.h"
#include "lexicon/wordfile/expansion.h"
#include "lexicon/wordfile/word_list.h"

namespace lexoran_core::spell::wordfile {

class AttributeList;

// As read from the annotations (a later definition of a flag replaces an earlier one).
struct HumanReadableAttributeList {
    std::map<char32_t, HumanReadableExpansion> affixes;
    std::map<char32_t, Property> properties;

    std::variant<AttributeList, Error> to_normal() &&;
};

class AttributeList {
public:
    std::unordered_map<char32_t, Expansion> affixes;
    std::unordered_map<char32_t, Property> properties;

    // Reads the annotations JSON; reader faults become InvalidJson, bad conditions InvalidCondition.
    static std::variant<AttributeList, Error> parse(std::string_view json_text);

    // Writes the headword and every word its affix flags derive, with their metadata, into
    // `dest`. Flags that name neither an affix nor a property are ignored.
    void expand_annotated_word(AnnotatedWord word, WordMap& dest) const;

private:
    const Expansion* affix(char32_t flag) const;
    const Property* property(char32_t flag) const;
};

// Expands every entry of the word list, in file order, into one map. The word list is read
// first, so its error wins when both texts are bad.
std::variant<WordMap, Error> expand_word_files(std::string_view word_list_text, std::string_view annotations_text);

// Reads the annotations JSON into its as-written form.
std::variant<HumanReadableAttributeList, Error> read_attribute_list(std::string_view json_text);

}  // namespace lexoran_core::spell::wordfile
