// Pieces shared by the answer shapes the model features ask for: the GBNF rules of a JSON
// string and of the little white space allowed between tokens, prompt placeholders, and reading
// an answer record that must be a JSON object.
#pragma once

#include "common/json.h"
#include "common/json_errors.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quillmore_engine::answer_grammar {

// One character of a JSON string: anything but a double quote, a backslash and the control
// characters, or one escape.
inline constexpr std::string_view kJsonCharRule =
    R"([^"\\\x7F\x00-\x1F] | "\\" ( ["\\/bfnrt] | "u" [0-9a-fA-F] [0-9a-fA-F] [0-9a-fA-F] [0-9a-fA-F] ))";

// Nothing, one blank, or a line feed followed by up to eight blanks or tabs.
inline constexpr std::string_view kWhiteSpaceRule = R"(| " " | "\n" [ \t]{0,8})";

// A whole JSON string of at most max_chars characters or escapes.
std::string json_string_rule(std::size_t max_chars);

// A rule line: the name padded with blanks to `width`, " ::= " and the right-hand side.
std::string rule_line(std::string_view name, std::size_t width, std::string_view rhs);

// Every occurrence of `placeholder` replaced.
std::string replace_all(std::string text, std::string_view placeholder, std::string_view value);

// A decimal floating-point number written alone ("3.5", "-1", "1e3"), or nothing.
std::optional<double> parse_decimal(std::string_view text);

// Reads a record that only an object may give (the array form of records is refused).
template <class T>
void read_object(common::json::Reader& reader, const common::json::Record<T>& record, T& out) {
    if (reader.peek() != common::json::Kind::Object) {
        reader.fail_invalid_type(common::json::errors::kExpectedMap);
        return;
    }
    record.read(reader, out);
}

}  // namespace quillmore_engine::answer_grammar
