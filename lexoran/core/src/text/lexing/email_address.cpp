// E-mail addresses: the local part is checked as plain or quoted text, the domain read as a host
// name. The lexer never looks past the first 254 characters.
#include "text/lexing/email_address.h"

#include <algorithm>

#include "text/char_ext.h"
#include "text/lexing/hostname.h"

namespace lexoran_core::lexing {

// Recognises an e-mail address at the start of the source and returns its length as a token. The
// scan finds the first @, the text before it is checked as a quoted or plain local part, and the
// text after it goes to lex_hostname. A failure at any stage yields no token.
bool is_plain_local_char(char32_t c) {
    if (is_ascii_alphanumeric(c) || c >= 0x80) return true;
    switch (c) {
        case U'.':
        case U'`':
        case U'!':
        case U'#':
        case U'$':
        case U'%':
        case U'&':
        case U'\'':
        case U'*':
        case U'+':
        case U'-':
        case U'/':
        case U'=':
        case U'?':
        case U'^':
        case U'_':
        case U'{':
        case U'|':
        case U'}':
        case U'~': return true;
        default: return false;
    }
}

namespace {

constexpr std::size_t kMaxAddress = 254;
constexpr std::size_t kMaxLocalPart = 64;

bool is_valid_quoted(std::u32string_view inner) {
    for (std::size_t i = 0; i < inner.size(); ++i) {
        char32_t c = inner[i];
        if (c == U'\\') {
            // A backslash takes the next character with it, whatever that is, so an escaped quote
            // is accepted; a backslash at the end has nothing to escape and fails.
            if (++i >= inner.size()) return false;
            continue;
        }
        bool printable_ascii = c >= 0x20 && c <= 0x7E && c != U'"';
        // Refuses control characters and a bare quote, while everything from 0x80 up passes.
        if (!printable_ascii && c < 0x80) return false;
    }
    return true;
}

bool is_valid_plain(std::u32string_view local) {
    // front and back need a non-empty view, which is_valid_local_part ensures.
    if (local.front() == U'.' || local.back() == U'.') return false;
    for (std::size_t i = 0; i < local.size(); ++i) {
        if (!is_plain_local_char(local[i])) return false;
        if (local[i] == U'.' && i + 1 < local.size() && local[i + 1] == U'.') return false;
    }
    return true;
}

bool is_valid_local_part(std::u32string_view local) {
    if (local.empty() || local.size() > kMaxLocalPart) return false;
    if (local.front() == U'"') {
        // A lone quote is both first and last character; without the size test, the length size -
        // 2 below would wrap.
        if (local.size() < 2 || local.back() != U'"') return false;
        return is_valid_quoted(local.substr(1, local.size() - 2));
    }
    return is_valid_plain(local);
}

}  // namespace

std::optional<LexedToken> lex_email_address(std::u32string_view source) {
    std::u32string_view window = source.substr(0, std::min(source.size(), kMaxAddress));
    std::size_t at = 0;
    bool in_quotes = false;
    while (true) {
        if (at >= window.size()) return std::nullopt;
        char32_t c = window[at];
        if (c == U'@') break;
        if (c == U'"') in_quotes = !in_quotes;
        // Outside quotes a space ends the attempt, so ordinary prose is given up at its first
        // space.
        if (c == U' ' && !in_quotes) return std::nullopt;
        ++at;
    }
    if (!is_valid_local_part(window.substr(0, at))) return std::nullopt;
    // When @ is the last character, at + 1 equals the size, and substr gives an empty view rather
    // than throwing.
    auto domain = lex_hostname(window.substr(at + 1));
    if (!domain) return std::nullopt;
    return LexedToken{at + 1 + *domain, TokenKind::EmailAddress{}};
}

}  // namespace lexoran_core::lexing
