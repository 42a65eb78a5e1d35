// A half-open range [start, end) over the source characters or over a token list.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace lexoran_core {

// Stops the program: a span that is reversed or reaches past its list is a programming error.
[[noreturn]] void fail_span_content();

struct Span {
    std::size_t start = 0;
    std::size_t end = 0;

    constexpr Span() = default;
    // `end` before `start` stops the program.
    constexpr Span(std::size_t s, std::size_t e) : start(s), end(e) {
        if (e < s) fail_reversed(s, e);
    }

    constexpr std::size_t len() const { return end - start; }
    constexpr bool is_empty() const { return start == end; }
    // Both ends moved by the same amount.
    constexpr Span moved_by(std::ptrdiff_t delta) const {
        return Span(static_cast<std::size_t>(static_cast<std::ptrdiff_t>(start) + delta),
                    static_cast<std::size_t>(static_cast<std::ptrdiff_t>(end) + delta));
    }
    constexpr bool operator==(const Span&) const = default;

    // The characters under the span; an empty span gives an empty view wherever it lies.
    std::u32string_view get_content(std::u32string_view source) const {
        if (is_empty()) return {};
        if (end < start || end > source.size()) fail_span_content();
        return source.substr(start, len());
    }
    // The items (tokens) under a token span.
    template <class T>
    std::span<const T> get_content(std::span<const T> items) const {
        if (is_empty()) return {};
        if (end < start || end > items.size()) fail_span_content();
        return items.subspan(start, len());
    }
    // The characters under the span as UTF-8.
    std::string get_content_string(std::u32string_view source) const;

private:
    [[noreturn]] static void fail_reversed(std::size_t start, std::size_t end);
};

}  // namespace lexoran_core
