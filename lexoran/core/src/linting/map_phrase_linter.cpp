// Phrase rules with fixed correct forms, and the closed-compound form of them.
#include "linting/map_phrase_linter.h"

#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "linting/context_helpers.h"
#include "rill/rill.h"
#include "text/char_string.h"
#include "text/utf8_text.h"

namespace lexoran_core::linting {

MapPhraseLinter MapPhraseLinter::new_closed_compound(std::span<const std::string_view> variants,
                                                     std::string_view correct,
                                                     std::span<const std::string_view> not_before,
                                                     bool not_before_noun,
                                                     std::span<const std::string_view> not_after) {
    MapPhraseLinter rule;
    rule.not_before_ = not_before;
    rule.not_before_noun_ = not_before_noun;
    rule.not_after_ = not_after;
    rule.message_ = fmt::format("Did you mean the closed compound `{}`?", correct);
    rule.description_ = fmt::format("Looks for incorrect spacing inside the closed compound `{}`.", correct);
    for (std::string_view variant : variants) {
        auto compiled = rill::rill_expr_to_expr(variant);
        if (!compiled) {
            std::string why = compiled.error().describe(decode_utf8_lossy(variant));
            std::fprintf(stderr, "The closed-compound variant \"%.*s\" does not compile: %s\n",
                         static_cast<int>(variant.size()), variant.data(), why.c_str());
            std::abort();
        }
        rule.expr_.add(std::move(compiled).value());
    }
    rule.correct_forms_.push_back(decode_utf8_lossy(correct));
    return rule;
}

namespace {

// The tokens before the match end with these words, in order, each followed by one whitespace token.
bool preceded_by_words(const std::optional<MatchContext>& context, std::span<const std::string_view> words,
                       std::u32string_view source) {
    if (!context || context->before.size() < 2 * words.size()) return false;
    std::size_t at = context->before.size() - 2 * words.size();
    for (std::string_view word : words) {
        const Token& token = context->before[at];
        if (!token.kind.is_word() || !eq_any_ignore_ascii_case_str(token.get_ch(source), {word})) return false;
        if (!context->before[at + 1].kind.is_whitespace()) return false;
        at += 2;
    }
    return true;
}

}  // namespace

std::optional<Lint> MapPhraseLinter::match_to_lint_with_context(Tokens matched, std::u32string_view source,
                                                                std::optional<MatchContext> context) const {
    // A hyphen after the match makes its last word the start of a compound ("my self-esteem").
    if (context && !context->after.empty() && context->after.front().kind.is_punctuation_kind(Punctuation::Hyphen)) {
        return std::nullopt;
    }
    auto exempt = [&](const Token& next) { return eq_any_ignore_ascii_case_str(next.get_ch(source), not_before_); };
    if (!not_before_.empty() && followed_by_word(context, exempt)) return std::nullopt;
    if (!not_after_.empty() && preceded_by_words(context, not_after_, source)) return std::nullopt;
    // The last word then belongs with the noun after it ("some body lotion", "over all
    // employees"), unless a determiner before the match makes the whole an adjective ("the over
    // all cost"). "Anybody home?" asks for a person.
    auto tagged_noun = [&](const Token& next) {
        const DictWordMetadata* metadata = next.kind.metadata();
        return metadata && metadata->pos_tag == UPOS::NOUN && !eq_str(next.get_ch(source), "home");
    };
    auto determiner = [](const Token& before) { return before.kind.is_determiner(); };
    if (not_before_noun_ && followed_by_word(context, tagged_noun) && !preceded_by_word(context, determiner)) {
        return std::nullopt;
    }
    return match_to_lint(matched, source);
}

std::optional<Lint> MapPhraseLinter::match_to_lint(Tokens matched, std::u32string_view source) const {
    auto covered = span(matched);
    if (!covered) return std::nullopt;
    Lint lint;
    lint.span = *covered;
    lint.lint_kind = kind_;
    for (const auto& form : correct_forms_) {
        lint.suggestions.push_back(Suggestion::replace_with_match_case(form, covered->get_content(source)));
    }
    lint.message = message_;
    return lint;
}

}  // namespace lexoran_core::linting
