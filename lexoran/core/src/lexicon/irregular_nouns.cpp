// The irregular noun table and its lookups.
#include "lexicon/irregular_nouns.h"

#include "common/bytes.h"
#include "lexicon/irregular_tables.h"
#include "lexoran_core_data.h"
#include "text/char_string.h"

namespace lexoran_core {

// Turns a JSON table of two-string entries into a list of pairs and answers lookups in either
// direction by scanning it from the start. `curated` parses the embedded text once and shares the
// result, while each call of `uncached_inner_new` parses it anew. The lookups return views into
// the table's own strings, so a result must not outlive the table.
IrregularNouns IrregularNouns::from_json_file(std::string_view json_text) {
    IrregularNouns nouns;
    // Width 2 guarantees that both `entry[0]` and `entry[1]` exist.
    for (auto& entry : read_irregular_table(json_text, 2, "nouns")) {
        nouns.entries_.emplace_back(std::move(entry[0]), std::move(entry[1]));
    }
    return nouns;
}

std::shared_ptr<const IrregularNouns> IrregularNouns::uncached_inner_new() {
    return std::make_shared<const IrregularNouns>(from_json_file(common::as_text(data::irregular_nouns())));
}

const std::shared_ptr<const IrregularNouns>& IrregularNouns::curated() {
    static const std::shared_ptr<const IrregularNouns> shared = uncached_inner_new();
    return shared;
}

std::optional<std::u32string_view> IrregularNouns::plural_of(std::u32string_view singular) const {
    for (const auto& [one, many] : entries_) {
        // With the pair "child", "children", the word "Child" gives "children" in the table's own
        // case.
        if (eq_any_ignore_ascii_case_chars(singular, {one})) return std::u32string_view(many);
    }
    return std::nullopt;
}

std::optional<std::u32string_view> IrregularNouns::singular_of(std::u32string_view plural) const {
    for (const auto& [one, many] : entries_) {
        if (eq_any_ignore_ascii_case_chars(plural, {many})) return std::u32string_view(one);
    }
    return std::nullopt;
}

}  // namespace lexoran_core
