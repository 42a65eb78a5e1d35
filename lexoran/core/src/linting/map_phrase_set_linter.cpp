// Phrase-set rules: the expression over every wrong phrase and the lint of a match.
#include "linting/map_phrase_set_linter.h"

#include "text/expr/fixed_phrase.h"

namespace lexoran_core::linting {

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
    if (!covered) return std::nullopt;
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
