// Test support for expressions: plain documents from text, running an expression at a cursor,
// all its matches, and readable spans in failure messages.
#pragma once

#include <optional>
#include <ostream>
#include <string_view>
#include <vector>

#include "text/document.h"
#include "text/expr/expr.h"
#include "text/parsers.h"

namespace lexoran_core {

inline void PrintTo(const Span& span, std::ostream* out) { *out << "[" << span.start << ", " << span.end << ")"; }

namespace testing {

// The span of a case that must not match.
inline const std::optional<Span> kNone = std::nullopt;

inline Document plain(std::string_view text) {
    PlainEnglish parser;
    return Document::new_basic_tokenize(text, parser);
}

inline std::optional<Span> run_at(const expr::Expr& e, const Document& document, std::size_t cursor) {
    return e.run(cursor, document.tokens(), document.source());
}

inline std::vector<Span> all_matches(const expr::Expr& e, const Document& document) {
    std::vector<Span> out;
    for (Span s : expr::iter_matches_in_doc(e, document)) out.push_back(s);
    return out;
}

// An expression that answers one fixed span (everywhere, or only at one cursor), for tests that
// need a part whose match does not start at the cursor.
class FixedAnswer final : public expr::Expr {
public:
    explicit FixedAnswer(std::optional<Span> answer, std::optional<std::size_t> only_at = std::nullopt)
        : answer_(answer), only_at_(only_at) {}
    std::optional<Span> run(std::size_t cursor, Tokens, std::u32string_view) const override {
        if (only_at_ && cursor != *only_at_) return std::nullopt;
        return answer_;
    }

private:
    std::optional<Span> answer_;
    std::optional<std::size_t> only_at_;
};

}  // namespace testing
}  // namespace lexoran_core
