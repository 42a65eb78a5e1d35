// Matched-case suggestion constructors and suggestions from replacement tables.
#include "linting/suggestion.h"

#include "text/case.h"
#include "text/char_string.h"
#include "text/utf8_text.h"

namespace lexoran_core::linting {

// The template only supplies the casing; the characters to put in come from the replacement. The
// result has the kind ReplaceWith, so it cannot be told apart from one built by replace_with.
Suggestion Suggestion::replace_with_match_case(std::u32string replacement, std::u32string_view templ) {
    return replace_with(copy_casing(templ, std::move(replacement)));
}

Suggestion Suggestion::replace_with_match_case_str(std::string_view replacement, std::u32string_view templ) {
    return replace_with_match_case(decode_utf8_lossy(replacement), templ);
}

// Every text gives one suggestion, duplicates included, and an empty list gives none.
std::vector<Suggestion> to_replace_suggestions(std::span<const std::string_view> replacements,
                                               std::u32string_view templ) {
    std::vector<Suggestion> out;
    out.reserve(replacements.size());
    for (auto r : replacements) out.push_back(Suggestion::replace_with_match_case_str(r, templ));
    return out;
}

// The search does not stop at the first hit. With a row {"alot", "allot"} to {"many", "much"}, the
// text "Alot" gives two suggestions; a pair that also lists "alot" puts its own in front, and
// equal suggestions are not merged.
std::vector<Suggestion> phrase_table_suggestions(const PhraseReplacementTables& tables, std::u32string_view matched) {
    std::vector<Suggestion> out;
    for (const auto& [wrong, right] : tables.one_to_one) {
        // Only the matched text is folded, so a wrong phrase written with a capital would never be
        // equal.
        if (eq_str(matched, wrong)) out.push_back(Suggestion::replace_with_match_case_str(right, matched));
    }
    for (const auto& [wrongs, rights] : tables.many_to_many) {
        for (auto wrong : wrongs) {
            if (!eq_str(matched, wrong)) continue;
            for (auto right : rights) out.push_back(Suggestion::replace_with_match_case_str(right, matched));
        }
    }
    return out;
}

}  // namespace lexoran_core::linting
