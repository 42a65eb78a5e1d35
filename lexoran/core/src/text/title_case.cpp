// Title case over a token run.
#include "text/title_case.h"

#include <algorithm>

#include "text/char_ext.h"
#include "text/char_string.h"

namespace lexoran_core::title_case {

// Rewrites a token run in title case on a copy of its text, changing characters in place so that
// token offsets stay valid. The main walk leaves clock times alone and settles each other
// word-like token by dictionary spelling, by position or by should_capitalize_token. What it knows
// of earlier colons and letters carries from one word to the next, so tokens must come in text
// order.
bool should_capitalize_token(const Token& token, std::u32string_view source) {
    const auto* metadata = token.kind.metadata();
    if (!metadata) return true;
    auto chars = token.get_ch(source);
    if (metadata->preposition) {
        if (chars.empty()) return false;
        if (eq_str(chars, "all")) return true;
        // Among prepositions, "from" stops here with four characters, while "about" has five and
        // goes on to a capital.
        if (chars.size() < 5) return false;
    } else if (eq_str(chars, "all")) {
        return true;
    }
    if (eq_any_ignore_ascii_case_str(chars, {"and", "but", "for", "or", "nor", "as", "a", "an", "the"})) return false;
    if (chars.size() == 1 && chars[0] == U'x') return false;
    return true;
}

bool is_time_am_pm(std::size_t index, Tokens tokens, std::u32string_view source) {
    if (index == 0 || index >= tokens.size()) return false;
    if (!eq_any_ignore_ascii_case_str(tokens[index].get_ch(source), {"am", "pm"})) return false;
    std::size_t j = index - 1;
    // For "10:30 PM" this steps back over the space to the nearest number. The test for zero comes
    // before the decrement because the unsigned index would wrap.
    while (tokens[j].kind.is_space() || tokens[j].kind.is_punctuation_kind(Punctuation::Colon)) {
        if (j == 0) return false;
        --j;
    }
    return tokens[j].kind.is_number();
}

std::optional<std::u32string> try_make_title_case(Tokens tokens, std::u32string_view source,
                                                  const spell::Dictionary& dictionary) {
    auto whole = span(tokens);
    if (!whole) return std::nullopt;
    std::u32string_view text = whole->get_content(source);
    std::u32string result(text);
    const std::size_t base = whole->start;

    // Stays 0 when no token is word-like, which does no harm because the main loop then skips
    // every token.
    std::size_t last_word_like = 0;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind.is_word_like()) last_word_like = i;
    }

    bool seen_letters = false;
    // A colon since the nearest earlier word that was not kept as a clock time.
    bool after_colon = false;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        if (token.kind.is_punctuation_kind(Punctuation::Colon)) after_colon = true;
        if (!token.kind.is_word_like()) continue;
        auto written = token.get_ch(source);
        const std::size_t offset = token.span.start - base;
        bool has_letters = std::any_of(written.begin(), written.end(), is_alphabetic);

        if (is_time_am_pm(i, tokens, source)) {
            // The marker counts as letters seen, but a colon still pending before it stays pending
            // for the next word.
            seen_letters = seen_letters || has_letters;
            continue;
        }

        bool camel = false;
        if (token.kind.is_proper_noun()) {
            if (auto spelling = dictionary.get_correct_capitalization_of(written)) {
                for (std::size_t k = 0; k < spelling->size() && k < written.size(); ++k) {
                    // Only letters are copied from the dictionary, so an apostrophe stays as
                    // typed, and the double bound keeps the write inside this word.
                    if (is_alphabetic((*spelling)[k])) result[offset + k] = (*spelling)[k];
                }
                // Keeps the casing step below from raising the first letter of a lower-camel name.
                camel = token.kind.metadata()->orth_info.contains(OrthFlags::LOWER_CAMEL);
            }
        }

        // In "7 of the best", "of" gets a capital as the first word with letters, although a
        // number precedes it.
        bool capital = after_colon || (has_letters && !seen_letters) || should_capitalize_token(token, source) ||
                       i == last_word_like;

        if (!camel) {
            // A capital raises the first letter only, so "DIY" keeps its later capitals; the other
            // branch lowers the whole word, turning "THE" into "the". Both handle ASCII letters
            // alone.
            if (capital) {
                if (!written.empty() && written[0] >= U'a' && written[0] <= U'z') result[offset] = written[0] - 32;
            } else {
                for (std::size_t k = 0; k < written.size(); ++k) {
                    if (written[k] >= U'A' && written[k] <= U'Z') result[offset + k] = written[k] + 32;
                }
            }
        }
        seen_letters = seen_letters || has_letters;
        after_colon = false;
    }
    if (result == text) return std::nullopt;
    return result;
}

}  // namespace lexoran_core::title_case
