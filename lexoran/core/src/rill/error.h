// The one error type of the rule language, and the result type its parser and compiler return.
// An error names its case (and, for three cases, the offending text); where the fault has a
// place in the rule text it also carries that character offset, so messages can point at it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>

namespace lexoran_core::rill::error {

class Error {
public:
    enum class Kind : std::uint8_t {
        // A statement or expression element starts with a token it cannot start with (a number).
        UnsupportedToken,
        // An element, a quoted text or its closing quote is expected but the tokens ran out.
        EndOfInput,
        // An opening "(", "[" or "<" has no matching closing bracket.
        UnmatchedBrace,
        // Two items of a bracketed list are not separated by a comma.
        ExpectedComma,
        // A token is not what the statement form requires at that place.
        UnexpectedToken,
        // A variable or expression that a rule requires is not defined.
        ExpectedVariableUndefined,
        InvalidLintKind,
        InvalidReplacementStrategy,
        InvalidScope,
        // A list was given where a text is required.
        ExpectedDifferentVariableType,
        // A reference names no expression declared before it.
        UnableToResolveExpr,
    };

    // `text` is kept only by UnsupportedToken, UnexpectedToken and UnableToResolveExpr.
    explicit Error(Kind kind, std::string text = {}, std::optional<std::size_t> offset = std::nullopt);

    Kind kind() const { return kind_; }
    const std::string& text() const { return text_; }
    // Character offset of the fault in the rule text, when it has one.
    std::optional<std::size_t> offset() const { return offset_; }
    // The same error placed at `offset`, unless it already has a place.
    Error placed_at(std::size_t offset) &&;

    // The case's name, with the carried text as an escaped, double-quoted string in parentheses:
    // UnexpectedToken("foo"), EndOfInput.
    std::string debug() const;
    // debug() followed by " at line L, column C" (both counted from 1, in characters) when the
    // error has a place in `rule_text`.
    std::string describe(std::u32string_view rule_text) const;

    bool operator==(const Error&) const = default;

private:
    Kind kind_;
    std::string text_;
    std::optional<std::size_t> offset_;
};

// The name of a case, as debug() writes it.
std::string_view kind_name(Error::Kind kind);

// A value or the error that prevented it.
template <class T>
class Result {
public:
    Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}      // NOLINT: implicit by design
    Result(Error error) : state_(std::in_place_index<1>, std::move(error)) {}  // NOLINT: implicit by design

    bool has_value() const { return state_.index() == 0; }
    explicit operator bool() const { return has_value(); }

    T& value() & { return std::get<0>(state_); }
    const T& value() const& { return std::get<0>(state_); }
    T&& value() && { return std::get<0>(std::move(state_)); }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    const Error& error() const& { return std::get<1>(state_); }
    Error&& error() && { return std::get<1>(std::move(state_)); }

private:
    std::variant<T, Error> state_;
};

}  // namespace lexoran_core::rill::error
