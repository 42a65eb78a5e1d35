// Phrase-set rules: the expression over every wrong phrase and the lint of a match.
#include "linting/map_phrase_set_linter.h"

#include <algorithm>

#include "common/unicode.h"
#include "text/char_ext.h"
#include "text/expr/fixed_phrase.h"

namespace lexoran_core::linting {
namespace {

bool is_word_char(char32_t c) { return is_alphabetic(c) || is_numeric(c); }

// Characters that bind a word into a path, an option, a variable, a placeholder or an
// identifier ("$XDG_DATA_DIR", "--dir", "build-dep", "file/dir-creation", "*ptr", "dir=/tmp",
// "<dir>").
bool is_joiner(char32_t c) {
    switch (c) {
        case U'_': case U'/': case U'\\': case U'@': case U'~': case U'$': case U'-': case U'*': case U'&':
        case U'%': case U'=': case U'#': case U'<': case U'>': return true;
        default: return false;
    }
}

// A phrase glued to the text around it is part of a longer name, not the phrase: a word
// character or a joiner right before or after it, or a period between it and a word
// ("modules.dep", "dir.txt").
bool glued_to_neighbours(std::u32string_view source, Span span) {
    if (span.start > 0) {
        char32_t before = source[span.start - 1];
        if (is_word_char(before) || is_joiner(before)) return true;
        if (before == U'.' && span.start > 1 && is_word_char(source[span.start - 2])) return true;
    }
    if (span.end < source.size()) {
        char32_t after = source[span.end];
        if (is_word_char(after) || is_joiner(after)) return true;
        if (after == U'.' && span.end + 1 < source.size() && is_word_char(source[span.end + 1])) return true;
    }
    return false;
}

// A shorthand written in capitals names a constant, a variable or a handle ("STDIN", "ARGV"
// beside "ARG"), not the word that a style rule would spell out.
bool is_capitalised_name(Tokens matched, std::u32string_view source) {
    if (matched.size() != 1) return false;
    std::u32string_view word = matched.front().get_ch(source);
    return word.size() > 1 && std::none_of(word.begin(), word.end(), [](char32_t c) { return common::unicode::is_lowercase(c); });
}

}  // namespace

MapPhraseSetLinter::MapPhraseSetLinter(PhraseReplacementTables tables, std::string message, std::string description,
                                       std::optional<LintKind> kind)
    : tables_(tables),
      message_(std::move(message)),
      description_(std::move(description)),
      kind_(kind.value_or(LintKind::Miscellaneous)) {
    for (const auto& [wrong, right] : tables_.one_to_one) expr_.add(expr::boxed(expr::FixedPhrase::from_phrase_text(wrong)));
    for (const auto& [wrongs, rights] : tables_.many_to_many) {
        for (std::string_view wrong : wrongs) expr_.add(expr::boxed(expr::FixedPhrase::from_phrase_text(wrong)));
    }
}

MapPhraseSetLinter MapPhraseSetLinter::one_to_one(std::span<const Pair> pairs, std::string message,
                                                  std::string description, std::optional<LintKind> kind) {
    return MapPhraseSetLinter(PhraseReplacementTables{pairs, {}}, std::move(message), std::move(description), kind);
}

MapPhraseSetLinter MapPhraseSetLinter::many_to_many(std::span<const Entry> entries, std::string message,
                                                    std::string description, std::optional<LintKind> kind) {
    return MapPhraseSetLinter(PhraseReplacementTables{{}, entries}, std::move(message), std::move(description), kind);
}

std::optional<Lint> MapPhraseSetLinter::match_to_lint(Tokens matched, std::u32string_view source) const {
    auto covered = span(matched);
    if (!covered || glued_to_neighbours(source, *covered)) return std::nullopt;
    if (kind_ == LintKind::Style && is_capitalised_name(matched, source)) return std::nullopt;
    auto suggestions = phrase_table_suggestions(tables_, covered->get_content(source));
    if (suggestions.empty()) return std::nullopt;
    Lint lint;
    lint.span = *covered;
    lint.lint_kind = kind_;
    lint.suggestions = std::move(suggestions);
    lint.message = message_;
    return lint;
}

}  // namespace lexoran_core::linting
