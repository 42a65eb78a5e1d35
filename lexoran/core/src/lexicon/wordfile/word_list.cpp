// Reading the annotated word list.
#include "lexicon/wordfile/word_list.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "common/white_space.h"
#include "text/utf8_text.h"

namespace lexoran_core::spell::wordfile {
namespace {

// An unsigned decimal number with an optional leading "+" and nothing else, within 64 bits.
std::optional<std::uint64_t> parse_count(std::string_view line) {
    // Only one sign is taken off, so "++5" fails at its second "+", and a lone "+" leaves an empty
    // line.
    if (line.starts_with('+')) line.remove_prefix(1);
    if (line.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : line) {
        if (c < '0' || c > '9') return std::nullopt;
        const std::uint64_t digit = std::uint64_t(c - '0');
        // Tested before multiplying, so the next step cannot wrap. At 1844674407370955161 a
        // further digit 5 gives exactly UINT64_MAX and is accepted, while 6 is refused.
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// Cuts the first line off `text`, which shrinks in the caller. Without a "\n" the rest is the line
// and `text` becomes empty, which is what ends the caller's loop.
std::string_view next_line(std::string_view& text) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.ends_with('\r')) line.remove_suffix(1);
    return line;
}

}  // namespace

std::variant<std::vector<AnnotatedWord>, Error> parse_word_list(std::string_view text) {
    if (text.empty()) return InvalidItemCount{};
    const auto count = parse_count(next_line(text));
    if (!count) return InvalidItemCount{};

    std::vector<AnnotatedWord> words;
    // Each entry takes at least two bytes, so a larger count cannot be true.
    words.reserve(std::size_t(std::min<std::uint64_t>(*count, text.size() / 2 + 1)));
    while (!text.empty()) {
        std::string_view line = next_line(text);
        if (line.empty() || line.starts_with('#')) continue;
        // The comment goes before the slash is looked for, so a "/" inside it cannot start the
        // flags: "cat/S # a/b" becomes "cat/S". Without a "#", find gives npos and substr keeps
        // the whole line.
        line = common::trim_white_space_end(line.substr(0, line.find('#')));
        const std::size_t slash = line.find('/');
        AnnotatedWord word;
        word.letters = decode_utf8_lossy(line.substr(0, slash));
        if (slash != std::string_view::npos) word.annotations = decode_utf8_lossy(line.substr(slash + 1));
        words.push_back(std::move(word));
    }
    return words;
}

}  // namespace lexoran_core::spell::wordfile
