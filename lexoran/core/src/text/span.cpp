// Span checks that stop the program, and span content as text.
#include "text/span.h"

#include <cstdio>
#include <cstdlib>

#include "common/utf8.h"

namespace lexoran_core {

void fail_span_content() {
    std::fputs("Failed to get content for span.\n", stderr);
    std::abort();
}

void Span::fail_reversed(std::size_t start, std::size_t end) {
    std::fprintf(stderr, "%zu > %zu\n", start, end);
    std::abort();
}

std::string Span::get_content_string(std::u32string_view source) const {
    return common::utf8::encode(get_content(source));
}

}  // namespace lexoran_core
