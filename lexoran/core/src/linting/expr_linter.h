// Rules built on one expression: the expression is matched within each chunk or sentence, and
// every match is turned into at most one lint.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "linting/linter.h"
#include "text/expr/expr.h"

namespace lexoran_core::linting {

// The stretch of the document within which a rule's expression is matched: each chunk, each
// sentence, or the document's whole token list at once.
enum class Unit : std::uint8_t { Chunk, Sentence, Document };

// The tokens of the unit before the match and from the end of the match on.
struct MatchContext {
    Tokens before;
    Tokens after;
};

class ExprLinter : public Linter {
public:
    virtual Unit unit() const { return Unit::Chunk; }
    virtual const expr::Expr& expr() const = 0;

    // A rule overrides at least one of the two; each one's default calls the other.
    virtual std::optional<Lint> match_to_lint(Tokens matched, std::u32string_view source) const {
        return match_to_lint_with_context(matched, source, std::nullopt);
    }
    virtual std::optional<Lint> match_to_lint_with_context(Tokens matched, std::u32string_view source,
                                                           std::optional<MatchContext> context) const {
        (void)context;
        return match_to_lint(matched, source);
    }

    // Units in document order, matches in the order the drivers report them. Final, so that a
    // lint group may run a chunk or sentence rule registered as a plain rule unit by unit and
    // cache its results like those of its chunk and sentence rules.
    std::vector<Lint> lint(const Document& document) final;
};

// The lints of one unit's tokens, in match order.
std::vector<Lint> run_on_chunk(const ExprLinter& rule, Tokens chunk, std::u32string_view source);

}  // namespace lexoran_core::linting
