// The irregular verb table and its lookups.
#include "lexicon/irregular_verbs.h"

#include "common/bytes.h"
#include "lexicon/irregular_tables.h"
#include "lexoran_core_data.h"
#include "text/char_string.h"

namespace lexoran_core {

// Turns a JSON table of three-string entries into verb records and looks them up by one of their
// forms. The public lookups share `find`, which scans in table order, and differ in the form they
// compare and the forms they return. `curated` keeps one parsed table for the whole process.
// Results are views into that table's strings and last only as long as it does.
IrregularVerbs IrregularVerbs::from_json_file(std::string_view json_text) {
    IrregularVerbs verbs;
    for (auto& entry : read_irregular_table(json_text, 3, "verbs")) {
        verbs.entries_.push_back({std::move(entry[0]), std::move(entry[1]), std::move(entry[2])});
    }
    return verbs;
}

std::shared_ptr<const IrregularVerbs> IrregularVerbs::uncached_inner_new() {
    return std::make_shared<const IrregularVerbs>(from_json_file(common::as_text(data::irregular_verbs())));
}

const std::shared_ptr<const IrregularVerbs>& IrregularVerbs::curated() {
    static const std::shared_ptr<const IrregularVerbs> shared = uncached_inner_new();
    return shared;
}

// `form` is a pointer to member that selects the field to compare, so one loop serves both lemma
// and preterite. The result points into `entries_`, or is null when nothing matches.
const IrregularVerb* IrregularVerbs::find(std::u32string IrregularVerb::*form, std::u32string_view word) const {
    for (const IrregularVerb& verb : entries_) {
        if (eq_any_ignore_ascii_case_chars(word, {verb.*form})) return &verb;
    }
    return nullptr;
}

std::optional<std::u32string_view> IrregularVerbs::lemma_of_preterite(std::u32string_view preterite) const {
    // "WENT" matches the preterite "went" and gives "go". If two verbs share a preterite, only the
    // earlier one is found.
    if (const IrregularVerb* verb = find(&IrregularVerb::preterite, preterite)) return std::u32string_view(verb->lemma);
    return std::nullopt;
}

std::optional<std::u32string_view> IrregularVerbs::past_participle_of_preterite(std::u32string_view preterite) const {
    if (const IrregularVerb* verb = find(&IrregularVerb::preterite, preterite)) {
        return std::u32string_view(verb->past_participle);
    }
    return std::nullopt;
}

std::optional<std::pair<std::u32string_view, std::u32string_view>> IrregularVerbs::forms_of_lemma(
    std::u32string_view lemma) const {
    if (const IrregularVerb* verb = find(&IrregularVerb::lemma, lemma)) {
        return std::pair<std::u32string_view, std::u32string_view>(verb->preterite, verb->past_participle);
    }
    return std::nullopt;
}

}  // namespace lexoran_core
