// The plain-English lexer: the forms of a token, tried in a fixed order.
#include "text/lexing/lexing.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>

#include "text/char_ext.h"
#include "text/lexing/email_address.h"
#include "text/lexing/hostname.h"
#include "text/lexing/url.h"
#include "text/punctuation.h"

namespace lexoran_core::lexing {

namespace {

bool is_alphanumeric(char32_t c) { return is_alphabetic(c) || is_numeric(c); }

std::uint32_t hex_value(char32_t c) {
    if (is_ascii_digit(c)) return c - U'0';
    if (c >= U'a' && c <= U'f') return c - U'a' + 10;
    return c - U'A' + 10;
}

bool is_double_quote(char32_t c) { return c == U'"' || c == U'\u201C' || c == U'\u201D'; }

bool is_apostrophe(char32_t c) { return c == U'\'' || c == U'\u2019'; }

// [ then groups of an alphanumeric optionally followed by a hyphen and another, then ].
std::optional<LexedToken> lex_bracketed(std::u32string_view s) {
    if (s.size() < 2 || s[0] != U'[') return std::nullopt;
    std::size_t i = 1;
    std::size_t groups = 0;
    while (i < s.size() && is_alphanumeric(s[i])) {
        ++i;
        if (i + 1 < s.size() && s[i] == U'-' && is_alphanumeric(s[i + 1])) i += 2;
        ++groups;
    }
    if (groups == 0 || i >= s.size() || s[i] != U']') return std::nullopt;
    return LexedToken{i + 1, TokenKind::Bracketed{}};
}

std::size_t run_of(std::u32string_view s, char32_t c) {
    std::size_t n = 0;
    while (n < s.size() && s[n] == c) ++n;
    return n;
}

// A letter or digit followed by s or 's and then no further ASCII letter or digit: As, A's, 4s.
std::optional<LexedToken> lex_letter_plus_s(std::u32string_view s) {
    if (s.size() < 2 || !is_ascii_alphanumeric(s[0])) return std::nullopt;
    std::size_t length = 0;
    if (s[1] == U's') {
        length = 2;
    } else if (s.size() >= 3 && s[1] == U'\'' && s[2] == U's') {
        length = 3;
    } else {
        return std::nullopt;
    }
    if (length < s.size() && is_ascii_alphanumeric(s[length])) return std::nullopt;
    return LexedToken{length, TokenKind::Word{}};
}

// 1 or 2, two digits, 0 and s: 1990s.
std::optional<LexedToken> lex_decade(std::u32string_view s) {
    if (s.size() < 5) return std::nullopt;
    if ((s[0] == U'1' || s[0] == U'2') && is_ascii_digit(s[1]) && is_ascii_digit(s[2]) && s[3] == U'0' &&
        s[4] == U's') {
        return LexedToken{5, TokenKind::Decade{}};
    }
    return std::nullopt;
}

std::size_t ascii_digits_from(std::u32string_view s, std::size_t i) {
    while (i < s.size() && is_ascii_digit(s[i])) ++i;
    return i;
}

double parse_decimal(std::u32string_view literal) {
    std::string text;
    text.reserve(literal.size());
    for (char32_t c : literal) text.push_back(static_cast<char>(c));
    double value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Too large for a double is infinite; too small is zero.
        auto e = text.find_first_of("eE");
        bool negative_exponent = e != std::string::npos && e + 1 < text.size() && text[e + 1] == '-';
        return negative_exponent ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return value;
}

// Whether a URL, an e-mail address or a host name can start here. After a leading run of ASCII
// letters and digits, a URL needs a scheme character or its colon, a host name a period or a
// hyphen, and an e-mail address a character of its local part or the at sign; any other
// character (a space, most punctuation, the end) rules all three out without running them.
bool may_start_address(std::u32string_view s) {
    if (!is_ascii_alphanumeric(s[0])) return true;
    std::size_t run = 1;
    while (run < s.size() && is_ascii_alphanumeric(s[run])) ++run;
    if (run == s.size()) return false;
    char32_t c = s[run];
    return c == U':' || c == U'@' || is_plain_local_char(c);
}

}  // namespace

const RunMemo::Run& run_from(std::u32string_view source, RunMemo::Run& run, bool (*in_run)(char32_t)) {
    const char32_t* here = source.data();
    if (std::less_equal<>()(run.start, here) && std::less<>()(here, run.end)) return run;
    const char32_t* end = here;
    const char32_t* last_period = nullptr;
    const char32_t* text_end = source.data() + source.size();
    while (end < text_end && in_run(*end)) {
        if (*end == U'.') last_period = end;
        ++end;
    }
    run = {here, end, last_period};
    return run;
}

std::optional<LexedToken> lex_hex_number(std::u32string_view s) {
    if (s.size() < 3 || s[0] != U'0' || s[1] != U'x' || !is_ascii_hex_digit(s[2])) return std::nullopt;
    std::size_t end = 2;
    while (end < s.size() && is_ascii_hex_digit(s[end])) ++end;
    if (end < s.size() && is_alphanumeric(s[end])) return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = 2; i < end; ++i) {
        if (value > (std::numeric_limits<std::uint64_t>::max() >> 4)) return std::nullopt;
        value = (value << 4) | hex_value(s[i]);
    }
    return LexedToken{end, Number{static_cast<double>(value), 0, 16, std::nullopt}};
}

std::optional<LexedToken> lex_number(std::u32string_view s) {
    if (s.empty() || !is_ascii_digit(s[0])) return std::nullopt;
    std::size_t int_end = ascii_digits_from(s, 0);
    std::size_t end = int_end;
    std::size_t mantissa_end = int_end;
    bool has_point = int_end < s.size() && s[int_end] == U'.';
    if (has_point) {
        mantissa_end = ascii_digits_from(s, int_end + 1);
        // A literal may not end with its point.
        if (mantissa_end > int_end + 1) end = mantissa_end;
    }
    if (mantissa_end < s.size() && (s[mantissa_end] == U'e' || s[mantissa_end] == U'E')) {
        std::size_t digits = mantissa_end + 1;
        if (digits < s.size() && (s[digits] == U'+' || s[digits] == U'-')) ++digits;
        std::size_t exp_end = ascii_digits_from(s, digits);
        if (exp_end > digits) end = exp_end;
    }
    std::u32string_view literal = s.substr(0, end);
    std::size_t point = literal.rfind(U'.');
    std::size_t precision = point == std::u32string_view::npos ? 0 : literal.size() - point - 1;
    return LexedToken{end, Number{parse_decimal(literal), precision, 10, std::nullopt}};
}

std::optional<LexedToken> lex_word(std::u32string_view s) {
    std::size_t end = 0;
    while (end < s.size()) {
        char32_t c = s[end];
        bool in_word = c < 0x80 ? is_ascii_alphanumeric(c) || c == U'\'' : c == U'\u2019' || is_english_lingual(c);
        if (!in_word) break;
        ++end;
    }
    while (end > 0 && is_apostrophe(s[end - 1])) --end;
    if (end == 0) return std::nullopt;
    return LexedToken{end, TokenKind::Word{}};
}

std::optional<LexedToken> lex_english_token(std::u32string_view s) {
    RunMemo memo;
    return lex_english_token(s, memo);
}

std::optional<LexedToken> lex_english_token(std::u32string_view s, RunMemo& memo) {
    if (s.empty()) return std::nullopt;
    char32_t first = s[0];
    if (auto t = lex_bracketed(s)) return t;
    if (is_double_quote(first)) return LexedToken{1, Punctuation::quote(std::nullopt)};
    if (auto p = Punctuation::from_char(first)) return LexedToken{1, *p};
    if (first == U'\t') {
        std::size_t n = run_of(s, U'\t');
        return LexedToken{n, TokenKind::Space{2 * n}};
    }
    if (first == U' ') {
        std::size_t n = run_of(s, U' ');
        return LexedToken{n, TokenKind::Space{n}};
    }
    if (first == U'\n') {
        std::size_t n = run_of(s, U'\n');
        return LexedToken{n, TokenKind::Newline{n}};
    }
    if (auto t = lex_letter_plus_s(s)) return t;
    if (auto t = lex_hex_number(s)) return t;
    if (auto t = lex_decade(s)) return t;
    if (auto t = lex_number(s)) return t;
    if (may_start_address(s)) {
        if (auto t = lex_url(s, memo)) return t;
        if (auto t = lex_email_address(s)) return t;
        if (auto t = lex_hostname_token(s, memo)) return t;
    }
    if (auto t = lex_word(s)) return t;
    return LexedToken{1, TokenKind::Opaque{}};
}

}  // namespace lexoran_core::lexing
