// One edit that would fix a lint: replace its span, insert after it, or remove it; and the
// constructors that give a replacement the letter case of the text it replaces.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexoran_core::linting {

class Suggestion {
public:
    enum class Kind : std::uint8_t { ReplaceWith = 0, InsertAfter = 1, Remove = 2 };

    static Suggestion replace_with(std::u32string chars) { return {Kind::ReplaceWith, std::move(chars)}; }
    static Suggestion insert_after(std::u32string chars) { return {Kind::InsertAfter, std::move(chars)}; }
    static Suggestion remove() { return {Kind::Remove, {}}; }
    // ReplaceWith the replacement re-cased after the template (usually the lint span's text).
    static Suggestion replace_with_match_case(std::u32string replacement, std::u32string_view templ);
    static Suggestion replace_with_match_case_str(std::string_view replacement, std::u32string_view templ);

    Kind kind() const { return kind_; }
    // The characters to put in; empty for Remove.
    const std::u32string& chars() const { return chars_; }

    bool operator==(const Suggestion&) const = default;

private:
    Suggestion(Kind kind, std::u32string chars) : kind_(kind), chars_(std::move(chars)) {}

    Kind kind_;
    std::u32string chars_;
};

// One matched-case replacement per text, in order.
std::vector<Suggestion> to_replace_suggestions(std::span<const std::string_view> replacements,
                                               std::u32string_view templ);

// The replacement tables of a phrase-set rule: one-to-one pairs and rows of many wrong phrases
// to many right ones. Wrong phrases are written in lower case.
struct PhraseReplacementTables {
    std::span<const std::pair<std::string_view, std::string_view>> one_to_one;
    std::span<const std::pair<std::span<const std::string_view>, std::span<const std::string_view>>> many_to_many;
};

// The suggestions for a matched text: the right phrase of every pair whose wrong phrase equals
// it, then the right phrases of every row for each of its wrong phrases that equals it, each
// re-cased after the matched text. Only ASCII capitals of the matched text are lowered to compare.
std::vector<Suggestion> phrase_table_suggestions(const PhraseReplacementTables& tables, std::u32string_view matched);

}  // namespace lexoran_core::linting
