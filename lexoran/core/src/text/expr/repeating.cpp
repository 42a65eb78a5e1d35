// Repeating: the window grows over each non-empty repetition; the position follows the match's
// end, or its start when that lies before the position. Within a driver's unit a long run of
// repetitions is remembered position by position, so it is followed once and not again from
// every cursor inside it.
#include "text/expr/repeating.h"

#include <algorithm>
#include <limits>

namespace lexoran_core::expr {
namespace {

using Repetitions = UnitMemo::Repetitions;

constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

// Where the walk goes on after a match at `position`.
std::size_t next_position(Span found, std::size_t position) {
    if (found.end > position) return found.end;
    return found.start < position ? found.start : position;
}

// The repetitions `rest` with one more match in front of them.
Repetitions after(Span found, Repetitions rest) {
    if (rest.count > 0) found = Span(std::min(found.start, rest.covered.start), std::max(found.end, rest.covered.end));
    return {found, rest.count + 1, rest.ended_empty};
}

}  // namespace

std::optional<Repetitions> Repeating::follow(std::size_t position, Tokens tokens, std::u32string_view source,
                                             std::size_t limit) const {
    Repetitions out;
    for (;;) {
        ++steps;
        auto found = inner_->run(position, tokens, source);
        if (!found) return out;
        if (found->is_empty()) {
            out.ended_empty = true;
            return out;
        }
        if (out.count == limit) return std::nullopt;
        out.covered = out.count == 0 ? *found
                                     : Span(std::min(out.covered.start, found->start), std::max(out.covered.end, found->end));
        ++out.count;
        position = next_position(*found, position);
    }
}

Repetitions Repeating::follow_remembered(UnitMemo::RepetitionTable& table, std::size_t position, Tokens tokens,
                                         std::u32string_view source) const {
    table.walk.clear();
    Repetitions rest;
    for (;;) {
        if (const auto& known = table.from[position]) {
            rest = *known;
            break;
        }
        ++steps;
        auto found = inner_->run(position, tokens, source);
        if (!found || found->is_empty()) {
            rest.ended_empty = found.has_value();
            table.from[position] = rest;
            break;
        }
        table.walk.emplace_back(position, *found);
        const std::size_t next = next_position(*found, position);
        if (next <= position) {
            // A walk that does not move forward is followed as it goes.
            rest = *follow(next, tokens, source, kNoLimit);
            break;
        }
        position = next;
    }
    for (auto passed = table.walk.rbegin(); passed != table.walk.rend(); ++passed) {
        rest = after(passed->second, rest);
        table.from[passed->first] = rest;
    }
    return rest;
}

std::optional<Span> Repeating::run(std::size_t cursor, Tokens tokens, std::u32string_view source) const {
    UnitMemo* memo = UnitMemo::of(tokens, source);
    UnitMemo::RepetitionTable* table = memo ? memo->find_repetitions(this) : nullptr;
    std::optional<Repetitions> found;
    if (!table) found = follow(cursor, tokens, source, memo ? UnitMemo::kLongWalk : kNoLimit);
    if (!found && !table && !memo->walks_long_again(this)) found = follow(cursor, tokens, source, kNoLimit);
    if (!found) found = follow_remembered(table ? *table : memo->make_repetitions(this), cursor, tokens, source);
    if (!found->ended_empty && found->count < required_) return std::nullopt;
    if (found->count == 0) return Span(cursor, cursor);
    return Span(std::min(cursor, found->covered.start), std::max(cursor, found->covered.end));
}

}  // namespace lexoran_core::expr
