// URLs: scheme, optional userinfo, host, optional port and path.
#include "text/lexing/url.h"

#include "text/char_ext.h"
#include "text/lexing/hostname.h"

namespace lexoran_core::lexing {

namespace {

// Shared by the userinfo and path scans. The at sign, colon, slash and # are left out because
// userinfo_end must stop at them or count them; is_path_char adds them back for paths.
bool is_unreserved_or_sub_delim(char32_t c) {
    if (is_ascii_alphanumeric(c)) return true;
    switch (c) {
        case U'!':
        case U'$':
        case U'\'':
        case U'(':
        case U')':
        case U'*':
        case U'+':
        case U',':
        case U'-':
        case U'.':
        case U'_':
        case U'&':
        case U';':
        case U'=':
        case U'?': return true;
        default: return false;
    }
}

bool is_scheme_char(char32_t c) { return is_ascii_alphanumeric(c) || c == U'+' || c == U'-' || c == U'.'; }

bool is_path_char(char32_t c) {
    if (is_unreserved_or_sub_delim(c)) return true;
    switch (c) {
        case U'#':
        case U'/':
        case U':':
        case U'@': return true;
        default: return false;
    }
}

// Length of a percent escape (% and two hexadecimal digits) at i, or 0.
std::size_t percent_escape_at(std::u32string_view s, std::size_t i) {
    // All three characters must lie inside the text, so "%4" at the very end is no escape.
    if (i + 2 < s.size() && s[i] == U'%' && is_ascii_hex_digit(s[i + 1]) && is_ascii_hex_digit(s[i + 2])) return 3;
    return 0;
}

// The end of a userinfo that starts at `from` and is followed directly by an at sign, or none.
std::optional<std::size_t> userinfo_end(std::u32string_view s, std::size_t from) {
    std::size_t i = from;
    bool seen_colon = false;
    while (i < s.size()) {
        char32_t c = s[i];
        if (c == U'@') return i;
        // One colon may split the userinfo; a second one matches no branch below and ends the scan
        // with no result.
        if (c == U':' && !seen_colon) {
            seen_colon = true;
            ++i;
        } else if (is_unreserved_or_sub_delim(c)) {
            ++i;
        } else if (std::size_t n = percent_escape_at(s, i)) {
            i += n;
        } else {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::size_t path_end(std::u32string_view s, std::size_t from) {
    std::size_t i = from;
    while (i < s.size()) {
        if (is_path_char(s[i])) {
            ++i;
        } else if (std::size_t n = percent_escape_at(s, i)) {
            i += n;
        } else {
            break;
        }
    }
    return i;
}

}  // namespace

std::optional<LexedToken> lex_url(std::u32string_view s) {
    RunMemo memo;
    return lex_url(s, memo);
}

std::optional<LexedToken> lex_url(std::u32string_view s, RunMemo& memo) {
    if (s.size() < 2 || !is_ascii_letter(s[0])) return std::nullopt;
    // The scheme's characters run up to its colon.
    const std::size_t colon = std::size_t(run_from(s, memo.scheme, is_scheme_char).end - s.data());
    if (colon < s.size() && s[colon] != U':') return std::nullopt;
    // Two characters must follow the colon, which keeps both reads on the next line in bounds.
    if (colon >= s.size() || s.size() - colon - 1 < 2) return std::nullopt;
    if (s[colon + 1] != U'/' || s[colon + 2] != U'/') return std::nullopt;
    std::size_t after_slashes = colon + 3;

    std::size_t host_start = after_slashes;
    if (auto at = userinfo_end(s, after_slashes)) host_start = *at + 1;

    auto host = lex_hostname(s.substr(host_start));
    // Without a host the token is just the scheme and slashes, and a userinfo that was found is
    // left for later tokens.
    if (!host) return LexedToken{after_slashes, TokenKind::Url{}};
    std::size_t end = host_start + *host;

    // The colon is taken even when no digit follows it.
    if (end < s.size() && s[end] == U':') {
        ++end;
        while (end < s.size() && is_ascii_digit(s[end])) ++end;
    }
    if (end < s.size() && s[end] == U'/') end = path_end(s, end + 1);
    return LexedToken{end, TokenKind::Url{}};
}

}  // namespace lexoran_core::lexing
