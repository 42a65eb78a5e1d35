// Building a rule from its text, and turning its matches into lints.
#include "linting/rill_linter.h"

#include "rill/parsing.h"
#include "text/utf8_text.h"

namespace lexoran_core::rill {

namespace {

using error::Error;
using error::Result;

// Every let variable is read as its last declaration; errors about its value point at it.
struct Variables {
    // Borrowed, so the tree has to outlive this reader.
    const Ast& ast;

    const AstVariable* find(std::string_view name) const { return ast.get_variable_value(name); }
    // Dereferences the statement without a check, so call it only once `find` has returned a value
    // for the same name.
    std::size_t offset_of(std::string_view name) const { return ast.get_variable_stmt(name)->offset; }

    // A required text.
    Result<std::string> text(std::string_view name) const {
        const auto* value = find(name);
        // An undefined variable has no statement to point at, so this error carries no offset,
        // unlike the wrong type below.
        if (!value) return Error(Error::Kind::ExpectedVariableUndefined);
        if (!value->text()) return Error(Error::Kind::ExpectedDifferentVariableType, {}, offset_of(name));
        return *value->text();
    }

    // An optional text read by `from_text`; `invalid` when it reads nothing.
    template <class T, class FromText>
    Result<T> setting(std::string_view name, T fallback, FromText from_text, Error::Kind invalid) const {
        const auto* value = find(name);
        // The fallback stands in only for a variable that is not declared; one that is declared
        // but is a list or cannot be read is an error.
        if (!value) return fallback;
        if (!value->text()) return Error(Error::Kind::ExpectedDifferentVariableType, {}, offset_of(name));
        auto read = from_text(*value->text());
        if (!read) return Error(invalid, {}, offset_of(name));
        return *read;
    }

    // One text, or a list of texts, in order.
    Result<std::vector<std::u32string>> texts(std::string_view name) const {
        const auto* value = find(name);
        if (!value) return Error(Error::Kind::ExpectedVariableUndefined);
        // A single text becomes a list of one, so the caller handles both forms alike. The texts
        // are decoded to UTF-32, the form of the source characters they will replace.
        if (const auto* one = value->text()) return std::vector<std::u32string>{decode_utf8_lossy(*one)};
        std::vector<std::u32string> out;
        // A value that is not a text is taken to be a list here. One item that is not a text fails
        // the whole variable, while an empty list passes and gives a rule whose lints carry no
        // suggestions.
        for (const auto& item : *value->list()) {
            if (!item.text()) return Error(Error::Kind::ExpectedDifferentVariableType, {}, offset_of(name));
            out.push_back(decode_utf8_lossy(*item.text()));
        }
        return out;
    }
};

}  // namespace

std::optional<ReplacementStrategy> replacement_strategy_from_str(std::string_view text) {
    if (text == "MatchCase") return ReplacementStrategy::MatchCase;
    if (text == "Exact") return ReplacementStrategy::Exact;
    return std::nullopt;
}

std::optional<RillScope> rill_scope_from_str(std::string_view text) {
    if (text == "Chunk") return RillScope::Chunk;
    if (text == "Sentence") return RillScope::Sentence;
    return std::nullopt;
}

// Works in three stages: parse, compile the expressions, read the variables. Each stage returns
// its error at once, and the rule object is filled only after all of them have succeeded, so a
// caller never gets a rule without its expression, which `expr()` dereferences unchecked.
Result<RillLinter> RillLinter::create(std::string_view text) {
    auto parsed = parsing::parse_str(text);
    if (!parsed) return std::move(parsed).error();
    std::shared_ptr<const Ast> ast = std::move(parsed).value();

    NamedExprs named;
    for (const auto& stmt : ast->stmts) {
        const auto* declared = stmt.get_if<AstStmtNode::DeclareExpr>();
        if (!declared) continue;
        // `named` holds just the expressions compiled so far, which is what limits a reference to
        // the declarations above it.
        auto compiled = declared->expr.to_expr(named);
        if (!compiled) return std::move(compiled).error();
        // Declaring a name again replaces its entry, so the last "main" is the one the rule runs.
        named[declared->name] = expr::SharedExprPtr(std::move(compiled).value());
    }
    auto main = named.find("main");
    // `main` is an iterator into `named` and is read again when the rule is filled, so nothing may
    // be erased from the map in between.
    if (main == named.end()) return Error(Error::Kind::ExpectedVariableUndefined);

    Variables variables{*ast};
    auto description = variables.text("description");
    if (!description) return std::move(description).error();
    auto message = variables.text("message");
    if (!message) return std::move(message).error();
    auto becomes = variables.texts("becomes");
    if (!becomes) return std::move(becomes).error();
    // The three settings from here on are optional: without them a rule matches case, has the kind
    // Miscellaneous and runs on chunks.
    auto strategy = variables.setting("strategy", ReplacementStrategy::MatchCase, replacement_strategy_from_str,
                                      Error::Kind::InvalidReplacementStrategy);
    if (!strategy) return std::move(strategy).error();
    auto kind = variables.setting("kind", linting::LintKind::Miscellaneous, linting::lint_kind_from_string_key,
                                  Error::Kind::InvalidLintKind);
    if (!kind) return std::move(kind).error();
    auto scope = variables.setting("scope", RillScope::Chunk, rill_scope_from_str, Error::Kind::InvalidScope);
    if (!scope) return std::move(scope).error();

    RillLinter rule;
    rule.description_ = std::move(description).value();
    rule.message_ = std::move(message).value();
    rule.replacements_ = std::move(becomes).value();
    rule.expr_ = main->second;
    // Moves only the shared pointer; the tree stays where it is, so the reference held by
    // `variables` remains valid.
    rule.ast_ = std::move(ast);
    rule.strategy_ = *strategy;
    rule.scope_ = *scope;
    rule.kind_ = *kind;
    return rule;
}

std::optional<linting::Lint> RillLinter::match_to_lint(Tokens matched, std::u32string_view source) const {
    auto covered = lexoran_core::span(matched);
    // No tokens means no span, and so no place to put a lint.
    if (!covered) return std::nullopt;
    auto matched_text = covered->get_content(source);
    linting::Lint lint;
    lint.span = *covered;
    lint.lint_kind = kind_;
    lint.suggestions.reserve(replacements_.size());
    for (const auto& replacement : replacements_) {
        // The matched text matters only for MatchCase, where it supplies the letter case; Exact
        // ignores it.
        lint.suggestions.push_back(strategy_ == ReplacementStrategy::Exact
                                       ? linting::Suggestion::replace_with(replacement)
                                       : linting::Suggestion::replace_with_match_case(replacement, matched_text));
    }
    lint.message = message_;
    // The same for every rule made from a text. Where `remove_overlaps` meets identical spans the
    // lower value wins, so this lint would beat one of priority 40 and lose to one of 30.
    lint.priority = 31;
    return lint;
}

std::unique_ptr<linting::ExprLinter> into_expr_linter(RillLinter rule) {
    // The unit is a template argument, fixed at compile time, so the scope known at run time has
    // to select the class here. It is read before the rule is moved from.
    if (rule.scope() == RillScope::Sentence) return std::make_unique<SentenceRillLinter>(std::move(rule));
    return std::make_unique<ChunkRillLinter>(std::move(rule));
}

}  // namespace lexoran_core::rill
