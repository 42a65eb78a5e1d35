// Every fault text of the strict JSON reader, in one place, so that all decoders built on it
// (requests, records, embedded data, model answers) describe problems in the same words.
//
// A full fault description is one of these texts followed by " at line L column C" (see
// json_reader.h for what the position means).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace common::json::errors {

// Syntax faults.
inline constexpr std::string_view kEofWhileParsingList = "EOF while parsing a list";
inline constexpr std::string_view kEofWhileParsingObject = "EOF while parsing an object";
inline constexpr std::string_view kEofWhileParsingString = "EOF while parsing a string";
inline constexpr std::string_view kEofWhileParsingValue = "EOF while parsing a value";
inline constexpr std::string_view kExpectedColon = "expected `:`";
inline constexpr std::string_view kExpectedListCommaOrEnd = "expected `,` or `]`";
inline constexpr std::string_view kExpectedObjectCommaOrEnd = "expected `,` or `}`";
inline constexpr std::string_view kExpectedIdent = "expected ident";
inline constexpr std::string_view kExpectedValue = "expected value";
inline constexpr std::string_view kInvalidEscape = "invalid escape";
inline constexpr std::string_view kInvalidNumber = "invalid number";
inline constexpr std::string_view kNumberOutOfRange = "number out of range";
inline constexpr std::string_view kInvalidUnicodeCodePoint = "invalid unicode code point";
inline constexpr std::string_view kControlCharacterInString =
    "control character (\\u0000-\\u001F) found while parsing a string";
inline constexpr std::string_view kKeyMustBeAString = "key must be a string";
inline constexpr std::string_view kLoneLeadingSurrogate = "lone leading surrogate in hex escape";
inline constexpr std::string_view kLoneTrailingSurrogate = "lone trailing surrogate in hex escape";
inline constexpr std::string_view kUnexpectedEndOfHexEscape = "unexpected end of hex escape";
inline constexpr std::string_view kTrailingComma = "trailing comma";
inline constexpr std::string_view kTrailingCharacters = "trailing characters";
inline constexpr std::string_view kRecursionLimitExceeded = "recursion limit exceeded";

// What was found, for the type and value faults: `string "teh"`, `integer `5``, ...
std::string unexpected_string(std::string_view text);
std::string unexpected_unsigned(std::uint64_t value);
std::string unexpected_signed(std::int64_t value);
std::string unexpected_float(double value);
std::string unexpected_integer_literal(std::string_view digits);  // integer `18446744073709551616`
std::string unexpected_bool(bool value);
inline constexpr std::string_view kUnexpectedNull = "null";
inline constexpr std::string_view kUnexpectedSequence = "sequence";
inline constexpr std::string_view kUnexpectedMap = "map";

// What was expected.
inline constexpr std::string_view kExpectedString = "a string";
inline constexpr std::string_view kExpectedBool = "a boolean";
inline constexpr std::string_view kExpectedChar = "a character";
inline constexpr std::string_view kExpectedSequence = "a sequence";
inline constexpr std::string_view kExpectedMap = "a map";
inline constexpr std::string_view kExpectedUnit = "unit";
inline constexpr std::string_view kExpectedF64 = "f64";
inline constexpr std::string_view kExpectedAnyValue = "any valid JSON value";
std::string expected_struct(std::string_view name);                              // struct Feedback
std::string expected_struct_elements(std::string_view name, std::size_t count);  // ... with 9 elements
std::string expected_enum(std::string_view name);                                // enum Person

// Decoding faults.
std::string invalid_type(std::string_view unexpected, std::string_view expected);
std::string invalid_value(std::string_view unexpected, std::string_view expected);
std::string invalid_length(std::size_t length, std::string_view expected);
std::string missing_field(std::string_view field);
std::string duplicate_field(std::string_view field);
std::string unknown_variant(std::string_view variant, std::span<const std::string_view> expected);

}  // namespace common::json::errors
