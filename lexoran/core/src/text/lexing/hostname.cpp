// Host names: dotted labels, and which of them count as host-name tokens.
#include "text/lexing/hostname.h"

#include "text/char_ext.h"

namespace lexoran_core::lexing {

namespace {

bool is_label_char(char32_t c) { return is_ascii_alphanumeric(c) || c == U'-'; }
bool is_name_char(char32_t c) { return is_label_char(c) || c == U'.'; }

constexpr std::u32string_view kEndings[] = {
    U"com", U"net", U"org", U"edu", U"gov", U"mil", U"txt", U"io", U"co", U"us", U"uk", U"de", U"ca", U"au", U"jp",
};

}  // namespace

std::optional<std::size_t> lex_hostname(std::u32string_view source) {
    if (source.empty() || !is_ascii_alphanumeric(source[0])) return std::nullopt;
    // Labels and the periods between and after them; empty labels are passed over.
    std::size_t i = 1;
    while (i < source.size() && is_name_char(source[i])) ++i;
    return i;
}

std::optional<LexedToken> lex_hostname_token(std::u32string_view source) {
    RunMemo memo;
    return lex_hostname_token(source, memo);
}

std::optional<LexedToken> lex_hostname_token(std::u32string_view source, RunMemo& memo) {
    if (source.empty() || !is_ascii_alphanumeric(source[0])) return std::nullopt;
    // The labels and periods of lex_hostname, as one run.
    const RunMemo::Run& run = run_from(source, memo.labels, is_name_char);
    const std::size_t length = std::size_t(run.end - source.data());
    if (length < 2) return std::nullopt;
    std::u32string_view name = source.substr(0, length);
    if (name.back() == U'.') return std::nullopt;
    // A period after the first character: the run's last period lies past the name's start.
    if (!run.last_period || run.last_period <= source.data()) return std::nullopt;
    for (auto ending : kEndings) {
        if (name.ends_with(ending)) return LexedToken{length, TokenKind::Hostname{}};
    }
    return std::nullopt;
}

}  // namespace lexoran_core::lexing
