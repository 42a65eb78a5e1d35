// The noun-phrase walk. A modifier that is the last token, or is not followed by whitespace, is
// the head itself; so "the big dog" matches whole, and "the light runs" (where "light" is both
// adjective and noun) does not match at all.
#include "text/patterns/nominal_phrase.h"

namespace lexoran_core::patterns {

std::optional<std::size_t> NominalPhrase::matches(Tokens tokens, std::u32string_view) const {
    std::size_t i = 0;
    while (true) {
        ++expr::steps;
        if (i >= tokens.size()) return std::nullopt;
        const TokenKind& kind = tokens[i].kind;
        if (!kind.metadata()) return std::nullopt;
        bool modifier = kind.is_adjective() || kind.is_determiner() || kind.is_verb_progressive_form();
        if (modifier && i + 1 < tokens.size() && tokens[i + 1].kind.is_whitespace()) {
            i += 2;
            if (i >= tokens.size()) return std::nullopt;
            continue;
        }
        if (kind.is_noun() || kind.is_pronoun()) return i + 1;
        return std::nullopt;
    }
}

}  // namespace lexoran_core::patterns
