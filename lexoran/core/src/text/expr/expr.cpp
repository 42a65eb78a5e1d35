// The match drivers.
#include "text/expr/expr.h"

#include "text/document.h"

namespace lexoran_core::expr {

void Matches::iterator::advance() {
    current_.reset();
    const auto& m = *owner_;
    while (next_cursor_ < m.tokens_.size()) {
        auto found = m.expr_->run(next_cursor_++, m.tokens_, m.source_);
        if (!found || found->start < last_end_) continue;
        last_end_ = found->end;
        current_ = found;
        return;
    }
}

Matches iter_matches_in_doc(const Expr& expr, const Document& document) {
    return Matches(expr, document.tokens(), document.source());
}

}  // namespace lexoran_core::expr
