// Shared grammar pieces and prompt helpers.
#include "llm/answer_grammar.h"

#include <fmt/format.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace quillmore_engine::answer_grammar {

// Builds grammar rule text, fills prompt placeholders and reads plain decimal numbers. The
// functions share no state and each returns a new value.
std::string json_string_rule(std::size_t max_chars) {
    // Doubled braces are fmt's escape for literal ones: a max_chars of 40 gives {0,40}.
    return fmt::format(R"("\"" ( {} ){{0,{}}} "\"")", kJsonCharRule, max_chars);
}

std::string rule_line(std::string_view name, std::size_t width, std::string_view rhs) {
    std::string line(name);
    // A name longer than the width is kept whole.
    if (line.size() < width) line.append(width - line.size(), ' ');
    return line + " ::= " + std::string(rhs);
}

std::string replace_all(std::string text, std::string_view placeholder, std::string_view value) {
    // The search resumes after the inserted value, so a value containing the placeholder is not
    // expanded again.
    for (std::size_t at = text.find(placeholder); at != std::string::npos;
         at = text.find(placeholder, at + value.size())) {
        text.replace(at, placeholder.size(), value);
    }
    return text;
}

std::optional<double> parse_decimal(std::string_view text) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    // strtod would also read hexadecimal such as "0x10".
    if (text.find_first_of("xX") != std::string_view::npos) return std::nullopt;
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(copy.c_str(), &end);
    // Text left over, as in "3.5x", refuses the whole input.
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

}  // namespace quillmore_engine::answer_grammar
