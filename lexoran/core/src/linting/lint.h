// A lint: one finding of a rule over a stretch of the document's characters, with its kind,
// message, priority and the edits that would fix it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "linting/lint_kind.h"
#include "linting/suggestion.h"
#include "text/span.h"

namespace lexoran_core::linting {

struct Lint {
    // Characters of the document's source, half-open.
    Span span;
    LintKind lint_kind = LintKind::Miscellaneous;
    // The preferred edit first; may be empty.
    std::vector<Suggestion> suggestions;
    // Shown to the user; may set words in backquotes.
    std::string message;
    // Decides between lints with identical spans: the lower value survives.
    std::uint8_t priority = 31;

    // Both ends of the span moved by the same amount.
    void move_by(std::ptrdiff_t delta) { span = span.moved_by(delta); }

    bool operator==(const Lint&) const = default;
};

}  // namespace lexoran_core::linting
