// Rule-language errors and their texts.
#include "rill/error.h"

#include <array>

#include <fmt/format.h>

#include "common/escape.h"

namespace lexoran_core::rill::error {

namespace {

// Builds rule-language errors and words them for messages. The constructor drops the text for
// kinds that carry none, so it affects neither comparison nor output. An error made without a
// position can get one later from placed_at, and describe() appends that position to what debug()
// writes.
bool carries_text(Error::Kind kind) {
    return kind == Error::Kind::UnsupportedToken || kind == Error::Kind::UnexpectedToken ||
           kind == Error::Kind::UnableToResolveExpr;
}

// The text as a double-quoted string with quotes, backslashes and control characters escaped.
std::string escaped_in_quotes(std::string_view text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        if (!common::append_escape(out, c)) out += static_cast<char>(c);
    }
    out += '"';
    return out;
}

}  // namespace

Error::Error(Kind kind, std::string text, std::optional<std::size_t> offset)
    : kind_(kind), text_(carries_text(kind) ? std::move(text) : std::string()), offset_(offset) {}

Error Error::placed_at(std::size_t offset) && {
    // The innermost place wins: an error already at 12 stays there when an outer parser offers 3.
    if (!offset_) offset_ = offset;
    return std::move(*this);
}

std::string_view kind_name(Error::Kind kind) {
    // Indexed by the enumerator's value, so the names must keep the order of Error::Kind.
    static constexpr std::array<std::string_view, 11> kNames = {
        "UnsupportedToken",
        "EndOfInput",
        "UnmatchedBrace",
        "ExpectedComma",
        "UnexpectedToken",
        "ExpectedVariableUndefined",
        "InvalidLintKind",
        "InvalidReplacementStrategy",
        "InvalidScope",
        "ExpectedDifferentVariableType",
        "UnableToResolveExpr",
    };
    return kNames[static_cast<std::size_t>(kind)];
}

std::string Error::debug() const {
    std::string out(kind_name(kind_));
    if (carries_text(kind_)) out.append("(").append(escaped_in_quotes(text_)).append(")");
    return out;
}

std::string Error::describe(std::u32string_view rule_text) const {
    std::string out = debug();
    if (!offset_) return out;
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t i = 0; i < *offset_ && i < rule_text.size(); ++i) {
        if (rule_text[i] == U'\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return out + fmt::format(" at line {}, column {}", line, column);
}

}  // namespace lexoran_core::rill::error
