// A strict pull reader over JSON text: the caller asks for the value it expects next, and the
// reader checks the syntax, the exact type and the range as it goes, stopping at the first fault.
//
// Faults are values: the first one met is kept (with its position) and every later call does
// nothing and returns an empty value, so a decoder reads straight on and looks at failed() once.
//
// Positions: lines count from 1; the column is the number of bytes of that line read when the
// fault was found. A syntax fault is placed on the offending byte (so "{,}" fails at column 2),
// a fault in a value's type or range right after that value (an array or object not read, just
// before it), and the faults a decoder raises with fail() after the text read so far.
//
// Types are exact: an integer is not a float and `1.0` is a float; a negative number never reads
// as unsigned, and a number outside the asked type's range is a fault, never wrapped. Strings
// must be valid UTF-8 with no raw control characters, bad escapes or lone surrogates. Arrays
// and objects nest at most kMaxDepth deep, so hostile input cannot exhaust the stack.
#pragma once

#include "common/json_errors.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace common::json {

struct Error {
    std::string message;     // what is wrong, without the position
    std::size_t line = 0;    // 1-based
    std::size_t column = 0;  // bytes of that line read when the fault was found
    // The value at fault, as the decoders named it: "feedback.category", "[2].outcome"; empty for
    // the document itself.
    std::string path;

    // The full description: message + " at line L column C".
    std::string text() const;
    // The same after the value at fault: "feedback.category: " + text(), or text() at the top.
    std::string placed_text() const;

    bool operator==(const Error&) const = default;
};

// What the next value is, judged by its first byte.
enum class Kind { Null, Bool, Number, String, Array, Object, End, Invalid };

// A number as read: an integer that fits keeps its exact value (std::uint64_t when not
// negative, std::int64_t when negative); every other number (a fraction, an exponent, an integer
// beyond 64 bits, and -0) is a double.
using Number = std::variant<std::uint64_t, std::int64_t, double>;

// The integer types the reader converts to, and their names in fault texts ("u64", "i32").
template <class I>
concept Integer = std::integral<I> && !std::same_as<I, bool> && !std::same_as<I, char> &&
                  !std::same_as<I, char8_t> && !std::same_as<I, char16_t> &&
                  !std::same_as<I, char32_t> && !std::same_as<I, wchar_t>;

template <Integer I>
constexpr std::string_view integer_name() {
    constexpr bool is_signed = std::is_signed_v<I>;
    switch (sizeof(I)) {
    case 1: return is_signed ? "i8" : "u8";
    case 2: return is_signed ? "i16" : "u16";
    case 4: return is_signed ? "i32" : "u32";
    default: return is_signed ? "i64" : "u64";
    }
}

class Reader {
public:
    // Arrays and objects may nest this deep; one more level is a fault.
    static constexpr std::size_t kMaxDepth = 127;

    // The text must outlive the reader.
    explicit Reader(std::string_view text) : text_(text) {}

    bool failed() const { return error_.has_value(); }
    // The first fault; only when failed().
    const Error& error() const { return *error_; }

    // The kind of the next value, without reading it (white space, and the ':' after a key, are
    // passed over). End at the end of the text and after a fault.
    Kind peek();

    // Scalars: each reads the next value; a value of another JSON type is an invalid-type fault
    // that names `expected`.
    std::string read_string(std::string_view expected = errors::kExpectedString);
    bool read_bool(std::string_view expected = errors::kExpectedBool);
    void read_null(std::string_view expected = errors::kExpectedUnit);
    Number read_number(std::string_view expected);
    double read_f64();  // any number
    template <Integer I>
    I read_integer();   // exactly an integer within I's range

    // Any value, as nlohmann::json. Of two equal keys in one object the later wins, or, when
    // they are refused, the second is "duplicate field `key`".
    enum class RepeatedKeys { LaterWins, Refused };
    nlohmann::json read_any(RepeatedKeys repeated = RepeatedKeys::LaterWins);
    // Reads a value of any kind and drops it; its syntax is still checked.
    void skip();
    // The same at any depth, for numbers of any size and texts with lone surrogate escapes: only
    // the syntax is checked, without recursion, so that what follows a value too deep or too
    // large for the decoders, or a text they refuse, can still be read.
    void pass_over();

    // Objects: begin_object() reads the '{' (any other value is an invalid-type fault naming
    // `expected`); next_key() gives each key in turn and nothing at the '}' (or after a fault),
    // and the member's value must be read before the next key is asked for; end_object() reads
    // the '}'.
    bool begin_object(std::string_view expected = errors::kExpectedMap);
    std::optional<std::string> next_key();
    void end_object();

    // Arrays: begin_array() reads the '['; next_element() is true when another element follows
    // (which the caller then reads) and false at the ']'; end_array() reads the ']' and reports
    // elements the caller left unread as "trailing characters".
    bool begin_array(std::string_view expected = errors::kExpectedSequence);
    bool next_element();
    void end_array();

    // The document is complete: only white space may follow.
    void finish();

    // Raises a decoder's own fault, placed after the text read so far (so right after the value
    // that broke the decoder's rule).
    void fail(std::string message);
    // The same, after any white space that follows (where the duplicate-key fault belongs).
    void fail_after_whitespace(std::string message);
    // The next value is of the wrong type: reads it (unless it is an array or object) and
    // raises the invalid-type fault naming what it is and `expected`.
    void fail_invalid_type(std::string_view expected);

    // While it lives, the value being read is the member `key`, or the element `index`, of the
    // one around it, so that a fault names where it is. Decoders of records, lists and maps set
    // it around each value they read.
    class Place {
    public:
        Place(Reader& reader, std::string_view key) : reader_(reader) { reader.places_.emplace_back(key); }
        Place(Reader& reader, std::size_t index) : reader_(reader) { reader.places_.emplace_back(index); }
        ~Place() { reader_.places_.pop_back(); }
        Place(const Place&) = delete;
        Place& operator=(const Place&) = delete;

    private:
        Reader& reader_;
    };

private:
    int peek_byte();  // after white space; -1 at the end
    bool start_value();
    void fail_at(std::size_t index, std::string_view message);
    void fail_read(std::string_view message) { fail_at(pos_, message); }
    void fail_peeked(std::string_view message);
    bool read_ident(std::string_view rest);
    std::optional<Number> scan_number();
    bool scan_string(std::string& out);
    std::optional<std::uint16_t> scan_hex4();
    bool scan_unicode_escape(std::string& out);
    bool enter(char open);

    std::string_view text_;
    std::size_t pos_ = 0;
    std::optional<Error> error_;
    std::vector<bool> first_in_container_;  // one entry per open array or object
    std::vector<std::variant<std::string_view, std::size_t>> places_;  // see Place
    bool colon_pending_ = false;            // a key was read; its ':' comes next
    bool unlimited_ = false;                // within pass_over(): no depth or range limit
    std::string_view wide_integer_;         // the last number read, if an integer beyond 64 bits
};

template <Integer I>
I Reader::read_integer() {
    constexpr std::string_view name = integer_name<I>();
    Number number = read_number(name);
    if (failed()) return 0;
    if (auto* u = std::get_if<std::uint64_t>(&number)) {
        if (*u <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())) return static_cast<I>(*u);
        fail(errors::invalid_value(errors::unexpected_unsigned(*u), name));
    } else if (auto* s = std::get_if<std::int64_t>(&number)) {
        if constexpr (std::is_signed_v<I>) {
            if (*s >= static_cast<std::int64_t>(std::numeric_limits<I>::min())) return static_cast<I>(*s);
        }
        fail(errors::invalid_value(errors::unexpected_signed(*s), name));
    } else if (!wide_integer_.empty()) {
        // An integer too large for 64 bits is still an integer, though it is held as a float.
        fail(errors::invalid_value(errors::unexpected_integer_literal(wide_integer_), name));
    } else {
        fail(errors::invalid_type(errors::unexpected_float(std::get<double>(number)), name));
    }
    return 0;
}

}  // namespace common::json
