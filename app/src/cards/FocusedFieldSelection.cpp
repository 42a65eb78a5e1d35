/*
 * Reads the selection of the front application's focused field. Each method looks the field up
 * afresh and keeps nothing, so two calls in a row can describe different fields; within one call,
 * all values come from the same element.
 */
#include "cards/FocusedFieldSelection.h"

#include "platform/Workspace.h"

namespace quillmore {

std::optional<AccessibleElement> FocusedFieldSelection::focused() {
    const auto front = workspace_.frontmostApplication();
    if (!front) return std::nullopt;
    return reader_.focusedField(*front);
}

std::optional<QString> FocusedFieldSelection::selectedText() {
    const auto element = focused();
    return element ? ax_.selectionString(*element) : std::nullopt;
}

FieldSelection::Geometry FocusedFieldSelection::geometry() {
    Geometry out;
    const auto element = focused();
    if (!element) return out;
    const auto range = ax_.selectedRange(*element);
    // A bare caret, a range of length 0, counts as no range.
    out.hasRange = range && range->length > 0;
    if (!out.hasRange) return out;
    // Measures just the last selected character: for location 5 and length 3 the end is 8, so the
    // range asked for is 7 with length 1.
    if (const auto last = ax_.bounds(TextRange{range->end() - 1, 1}, *element)) out.lastCharacter = ax_.toCocoa(*last);
    if (const auto frame = ax_.frame(*element)) out.field = ax_.toCocoa(*frame);
    return out;
}

namespace {

std::optional<std::pair<qint64, qint64>> span(const std::optional<TextRange>& range) {
    if (!range) return std::nullopt;
    return std::pair{range->location, range->length};
}

}  // namespace

QString FocusedFieldSelection::context() {
    const auto element = focused();
    if (!element) return {};
    return ExplainController::context(ax_.value(*element), span(ax_.selectedRange(*element)));
}

std::optional<ExplainSelection> FocusedFieldSelection::explainSelection() {
    const auto element = focused();
    if (!element) return std::nullopt;
    const auto text = ax_.selectionString(*element);
    if (!text) return std::nullopt;
    const auto range = ax_.selectedRange(*element);
    std::optional<QRectF> bounds;
    // Without a range or a measurement the bounds stay empty, and the text is still returned.
    if (range)
        if (const auto measured = ax_.bounds(*range, *element)) bounds = ax_.toCocoa(*measured);
    return ExplainSelection{*text, ExplainController::context(ax_.value(*element), span(range)), bounds};
}

}  // namespace quillmore
