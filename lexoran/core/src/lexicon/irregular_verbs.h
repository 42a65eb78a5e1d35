// The embedded table of irregular verbs: lemma, preterite and past participle ("go", "went", "gone").
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexoran_core {

struct IrregularVerb {
    std::u32string lemma;
    std::u32string preterite;
    std::u32string past_participle;
    bool operator==(const IrregularVerb&) const = default;
};

class IrregularVerbs {
public:
    // Entries are the three-string arrays of a JSON array; strings and other elements are
    // skipped. Text that is not a JSON array stops the program.
    static IrregularVerbs from_json_file(std::string_view json_text);
    static std::shared_ptr<const IrregularVerbs> uncached_inner_new();
    // The shared table, built on first use.
    static const std::shared_ptr<const IrregularVerbs>& curated();

    // Each gives the first entry in table order whose form equals the word, ignoring ASCII case.
    std::optional<std::u32string_view> lemma_of_preterite(std::u32string_view preterite) const;
    std::optional<std::u32string_view> past_participle_of_preterite(std::u32string_view preterite) const;
    // (preterite, past participle) of a lemma.
    std::optional<std::pair<std::u32string_view, std::u32string_view>> forms_of_lemma(std::u32string_view lemma) const;

    const std::vector<IrregularVerb>& entries() const { return entries_; }

private:
    const IrregularVerb* find(std::u32string IrregularVerb::*form, std::u32string_view word) const;

    std::vector<IrregularVerb> entries_;
};

}  // namespace lexoran_core
