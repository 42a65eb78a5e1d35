// The noun-phrase walk. A modifier that is the last token, or is not followed by whitespace, is
// the head itself; so "the big dog" matches whole, and "the light runs" (where "light" is both
// adjective and noun) does not match at all. Within a driver's unit a long walk leaves where it
// ended at every position it passed, so a long run of modifiers is walked once.
#include "text/patterns/nominal_phrase.h"

#include "text/expr/unit_memo.h"

namespace lexoran_core::patterns {
namespace {

// What the token at `i` does to the walk.
enum class Walk {
    On,    // a modifier with whitespace after it: the walk goes on two tokens later
    Head,  // a noun or pronoun: the phrase ends after it
    Stop,  // anything else: no phrase
};

Walk walk_at(Tokens tokens, std::size_t i) {
    ++expr::steps;
    if (i >= tokens.size()) return Walk::Stop;
    const TokenKind& kind = tokens[i].kind;
    if (!kind.metadata()) return Walk::Stop;
    const bool modifier = kind.is_adjective() || kind.is_determiner() || kind.is_verb_progressive_form();
    if (modifier && i + 1 < tokens.size() && tokens[i + 1].kind.is_whitespace()) return Walk::On;
    if (kind.is_noun() || kind.is_pronoun()) return Walk::Head;
    return Walk::Stop;
}

}  // namespace

std::optional<std::size_t> NominalPhrase::matches(Tokens tokens, std::u32string_view) const {
    std::size_t i = 0;
    Walk walk = walk_at(tokens, i);
    while (walk == Walk::On) walk = walk_at(tokens, i += 2);
    if (walk != Walk::Head) return std::nullopt;
    return i + 1;
}

std::optional<Span> NominalPhrase::run(std::size_t cursor, Tokens tokens, std::u32string_view source) const {
    expr::UnitMemo* memo = expr::UnitMemo::of(tokens, source);
    if (!memo) return Pattern::run(cursor, tokens, source);
    if (cursor > tokens.size()) fail_span_content();
    const std::size_t end = memo->walk(this, cursor, [tokens](std::size_t at) {
        switch (walk_at(tokens, at)) {
        case Walk::On: return expr::UnitMemo::WalkStep{false, at + 2};
        case Walk::Head: return expr::UnitMemo::WalkStep{true, at + 1};
        case Walk::Stop: break;
        }
        return expr::UnitMemo::WalkStep{true, expr::UnitMemo::kNoEnd};
    });
    if (end == expr::UnitMemo::kNoEnd) return std::nullopt;
    return Span(cursor, end);
}

}  // namespace lexoran_core::patterns
