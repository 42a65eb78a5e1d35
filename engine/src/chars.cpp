// UTF-8 walking for the character helpers.
#include "chars.h"

#include "common/unicode.h"
#include "common/utf8.h"
#include "common/white_space.h"

namespace quillmore_engine::chars {
namespace {

// Walks UTF-8 one character at a time: next decodes at the index and moves it on, and splitting,
// counting and cutting build on that step, so their cuts fall between decoded characters. The
// functions that return views point into the caller's text, which must outlive them.
char32_t next(std::string_view text, size_t& i) { return common::utf8::decode_next_lossy(text, i); }

}  // namespace

std::u32string decode(std::string_view text) { return common::utf8::decode_lossy(text); }

std::string_view trim(std::string_view text) { return common::trim_white_space(text); }

bool is_blank(std::string_view text) { return trim(text).empty(); }

std::vector<std::string_view> split_white_space(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t piece_start = 0;
    bool in_piece = false;
    for (size_t i = 0; i < text.size();) {
        // next moves i past the character, so its start is kept here; a piece then ends before a
        // blank of several bytes.
        size_t at = i;
        bool space = common::unicode::is_white_space(next(text, i));
        if (space && in_piece) {
            pieces.push_back(text.substr(piece_start, at - piece_start));
            in_piece = false;
        } else if (!space && !in_piece) {
            piece_start = at;
            in_piece = true;
        }
    }
    // A text that does not end in white space still has its last piece open.
    if (in_piece) pieces.push_back(text.substr(piece_start));
    return pieces;
}

size_t char_count(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) next(text, i);
    return n;
}

std::string_view first_chars(std::string_view text, size_t n) {
    size_t i = 0;
    for (size_t k = 0; k < n && i < text.size(); ++k) next(text, i);
    return text.substr(0, i);
}

std::string_view last_chars(std::string_view text, size_t n) {
    size_t total = char_count(text);
    // This also keeps total - n from wrapping below: of 5 characters with n = 2, the loop skips 3.
    if (total <= n) return text;
    size_t i = 0;
    for (size_t k = 0; k < total - n; ++k) next(text, i);
    return text.substr(i);
}

}  // namespace quillmore_engine::chars
