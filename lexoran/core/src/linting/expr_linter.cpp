// Running an expression rule over a document unit by unit.
#include "linting/expr_linter.h"

namespace lexoran_core::linting {

// Turns each match in the unit into at most one lint; a rule that answers nothing for a match
// drops it.
std::vector<Lint> run_on_chunk(const ExprLinter& rule, Tokens chunk, std::u32string_view source) {
    std::vector<Lint> out;
    for (Span match : expr::iter_matches(rule.expr(), chunk, source)) {
        Tokens matched = match.get_content(chunk);
        // Match ends are token indexes into `chunk`, end exclusive: a match from 2 to 4 in ten
        // tokens leaves two before and six after.
        MatchContext context{chunk.first(match.start), chunk.subspan(match.end)};
        if (auto lint = rule.match_to_lint_with_context(matched, source, context)) out.push_back(std::move(*lint));
    }
    return out;
}

std::vector<Lint> ExprLinter::lint(const Document& document) {
    std::vector<Lint> out;
    // Matching the whole token list at once lets the context reach past chunk and sentence ends.
    if (unit() == Unit::Document) {
        Tokens all = document.tokens();
        for (Span found : expr::iter_matches(expr(), all, document.source())) {
            MatchContext context{all.first(found.start), all.subspan(found.end)};
            if (auto made = match_to_lint_with_context(found.get_content(all), document.source(), context)) {
                out.push_back(std::move(*made));
            }
        }
        return out;
    }
    auto units = unit() == Unit::Chunk ? document.iter_chunks() : document.iter_sentences();
    for (Tokens piece : units) {
        auto found = run_on_chunk(*this, piece, document.source());
        // Lint spans count characters of the whole source, so lists from different units join
        // without shifting.
        out.insert(out.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    return out;
}

}  // namespace lexoran_core::linting
