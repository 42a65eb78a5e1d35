// The strict JSON pull reader.
#include "common/json_reader.h"

#include "common/utf8.h"

#include <fmt/format.h>

#include <algorithm>
#include <cassert>
#include <charconv>

namespace common::json {

namespace e = errors;

// Pulls values out of one JSON text from front to back, checking the syntax on the way. The calls
// share pos_, the next byte to read, and the first fault, after which the value and container
// calls read nothing more and return placeholders such as an empty string, 0 or false. An object
// is read with begin_object, then next_key and one value in turn until no key comes, then
// end_object; arrays work alike with next_element. The colon after a key is left to the next value
// call, and finish checks that only white space remains.
std::string Error::text() const { return fmt::format("{} at line {} column {}", message, line, column); }

std::string Error::placed_text() const { return path.empty() ? text() : path + ": " + text(); }

namespace {

bool is_whitespace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

bool is_digit(char c) { return c >= '0' && c <= '9'; }

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Whether a float literal that does not fit a double is too large (rather than too small):
// the decimal exponent of its first significant digit is above zero.
bool overflows(std::string_view literal) {
    std::size_t i = literal.front() == '-' ? 1 : 0;
    bool found = false;
    long long integer_digits = 0;
    for (; i < literal.size() && is_digit(literal[i]); ++i) {
        if (literal[i] != '0') found = true;
        if (found) ++integer_digits;
    }
    // The order is the power of ten of the first significant digit. 123.4e5 starts at 2 and ends
    // at 7; 0.001e400 gets -3 from its fraction and ends at 397.
    long long order = found ? integer_digits - 1 : 0;
    if (i < literal.size() && literal[i] == '.') {
        for (++i; i < literal.size() && is_digit(literal[i]); ++i) {
            if (found) continue;
            --order;
            if (literal[i] != '0') found = true;
        }
    }
    // A zero such as 0e999 has no significant digit, so no exponent can make it too large.
    if (!found) return false;
    if (i < literal.size() && (literal[i] == 'e' || literal[i] == 'E')) {
        // scan_number has already checked the literal, so at least one digit follows the e and its
        // optional sign.
        ++i;
        bool negative = false;
        if (literal[i] == '+' || literal[i] == '-') negative = literal[i++] == '-';
        long long exponent = 0;
        for (; i < literal.size(); ++i) {
            // The cap keeps a very long exponent from overflowing long long, and is still far
            // beyond what a double can hold.
            exponent = std::min(exponent * 10 + (literal[i] - '0'), 1'000'000'000LL);
        }
        order += negative ? -exponent : exponent;
    }
    return order > 0;
}

}  // namespace

void Reader::fail_at(std::size_t index, std::string_view message) {
    // The first fault wins. Callers may go on after a failure, and what they report then must not
    // replace the cause.
    if (error_) return;
    const std::string_view before = text_.substr(0, index);
    const std::size_t line_start = before.rfind('\n');
    Error error;
    error.message = std::string(message);
    error.line = 1 + static_cast<std::size_t>(std::count(before.begin(), before.end(), '\n'));
    error.column = line_start == std::string_view::npos ? index : index - line_start - 1;
    // Keys are joined by dots and indexes stand in brackets: key a, index 0 and key b give a[0].b.
    for (const auto& place : places_) {
        if (const auto* key = std::get_if<std::string_view>(&place)) {
            if (!error.path.empty()) error.path += '.';
            error.path += *key;
        } else {
            error.path += fmt::format("[{}]", std::get<std::size_t>(place));
        }
    }
    error_ = std::move(error);
}

// For a byte that was looked at but not taken: the + 1 makes the column include it, and the
// minimum keeps the position inside the text when the input has ended.
void Reader::fail_peeked(std::string_view message) { fail_at(std::min(pos_ + 1, text_.size()), message); }

void Reader::fail(std::string message) { fail_read(message); }

void Reader::fail_after_whitespace(std::string message) {
    // Called only to move pos_ past white space, so that the fault is placed after it.
    peek_byte();
    fail_read(message);
}

// Skips white space for good, but leaves the byte it returns in place. The cast to unsigned char
// keeps a byte 0xFF apart from the -1 that means the end of the text.
int Reader::peek_byte() {
    while (pos_ < text_.size() && is_whitespace(text_[pos_])) ++pos_;
    return pos_ < text_.size() ? static_cast<unsigned char>(text_[pos_]) : -1;
}

// Passes over the ':' that follows a key and the white space before the value.
bool Reader::start_value() {
    if (error_) return false;
    // The flag is cleared once the colon is taken, so peek() and a read after it can both come
    // through here without asking for a second colon.
    if (colon_pending_) {
        const int c = peek_byte();
        if (c == -1) {
            fail_peeked(e::kEofWhileParsingObject);
            return false;
        }
        if (c != ':') {
            fail_peeked(e::kExpectedColon);
            return false;
        }
        ++pos_;
        colon_pending_ = false;
    }
    peek_byte();
    return true;
}

// Judges the next value by its first byte alone and takes none of it, so it can be called
// repeatedly. End means the text has ended or a fault is already recorded; the typed reads pass
// both on to fail_invalid_type, which reports only the former.
Kind Reader::peek() {
    if (!start_value()) return Kind::End;
    const int c = peek_byte();
    switch (c) {
    case -1: return Kind::End;
    case 'n': return Kind::Null;
    case 't':
    case 'f': return Kind::Bool;
    case '"': return Kind::String;
    case '[': return Kind::Array;
    case '{': return Kind::Object;
    default: return c == '-' || is_digit(static_cast<char>(c)) ? Kind::Number : Kind::Invalid;
    }
}

// Matches the rest of a literal whose first letter the caller has taken. What follows is not
// looked at: in "nullx" the x is left for the next call to refuse.
bool Reader::read_ident(std::string_view rest) {
    for (char expected : rest) {
        if (pos_ == text_.size()) {
            fail_read(e::kEofWhileParsingValue);
            return false;
        }
        if (text_[pos_++] != expected) {
            fail_read(e::kExpectedIdent);
            return false;
        }
    }
    return true;
}

// Needs pos_ on a minus sign or a digit. Integers from 0 up that fit come back as uint64, negative
// ones down to -2^63 as int64, and everything else as double. A literal with a fraction or an
// exponent is a double even when its value is whole, such as 1e2.
std::optional<Number> Reader::scan_number() {
    wide_integer_ = {};
    const std::size_t start = pos_;
    const bool negative = text_[pos_] == '-';
    if (negative) ++pos_;
    if (pos_ == text_.size()) {
        fail_read(e::kEofWhileParsingValue);
        return std::nullopt;
    }
    if (text_[pos_] == '0') {
        ++pos_;
        if (pos_ < text_.size() && is_digit(text_[pos_])) {
            fail_peeked(e::kInvalidNumber);  // only one leading zero
            return std::nullopt;
        }
    } else if (is_digit(text_[pos_])) {
        while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
    } else {
        ++pos_;
        fail_read(e::kInvalidNumber);
        return std::nullopt;
    }
    bool is_float = false;
    if (pos_ < text_.size() && text_[pos_] == '.') {
        is_float = true;
        ++pos_;
        if (pos_ == text_.size() || !is_digit(text_[pos_])) {
            fail_peeked(pos_ == text_.size() ? e::kEofWhileParsingValue : e::kInvalidNumber);
            return std::nullopt;
        }
        while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
    }
    if (pos_ < text_.size() && (text_[pos_] == 'e' || text_[pos_] == 'E')) {
        is_float = true;
        ++pos_;
        if (pos_ < text_.size() && (text_[pos_] == '+' || text_[pos_] == '-')) ++pos_;
        if (pos_ == text_.size()) {
            fail_read(e::kEofWhileParsingValue);
            return std::nullopt;
        }
        if (!is_digit(text_[pos_++])) {
            fail_read(e::kInvalidNumber);
            return std::nullopt;
        }
        while (pos_ < text_.size() && is_digit(text_[pos_])) ++pos_;
    }
    const std::string_view literal = text_.substr(start, pos_ - start);
    if (!is_float) {
        const std::string_view digits = negative ? literal.substr(1) : literal;
        std::uint64_t magnitude = 0;
        auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
        constexpr std::uint64_t kMinMagnitude = std::uint64_t{1} << 63;
        if (ec == std::errc() && end == digits.data() + digits.size()) {
            if (!negative) return Number(magnitude);
            // Zero is left out so that -0 goes on to the float path, where its sign survives.
            if (magnitude != 0 && magnitude <= kMinMagnitude) {
                // 2^63 does not fit an int64 as a positive number, so negating it after the cast
                // would not work; the minimum is returned directly.
                return Number(magnitude == kMinMagnitude ? std::numeric_limits<std::int64_t>::min()
                                                         : -static_cast<std::int64_t>(magnitude));
            }
        }
        // -0 and integers beyond 64 bits are read as floats.
        if (ec == std::errc::result_out_of_range || (ec == std::errc() && magnitude > kMinMagnitude)) {
            // 18446744073709551616 and -9223372036854775809 both come here. -0 does not, so
            // wide_integer_ stays empty for it.
            wide_integer_ = literal;
        }
    }
    double value = 0;
    auto [end, ec] = std::from_chars(literal.data(), literal.data() + literal.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // from_chars reports too large and too small alike and leaves the value unset. 1e400 is
        // refused, while 1e-400 becomes a zero that keeps its sign. When passing over, 1e400 also
        // becomes zero, as the value is thrown away.
        if (overflows(literal) && !unlimited_) {
            fail_read(e::kNumberOutOfRange);
            return std::nullopt;
        }
        value = negative ? -0.0 : 0.0;
    }
    return Number(value);
}

// Takes exactly four hex digits of either case, most significant first: 00e9 gives 14 * 16 + 9 =
// 233. The result may be half of a surrogate pair, which the caller sorts out.
std::optional<std::uint16_t> Reader::scan_hex4() {
    std::uint16_t value = 0;
    for (int i = 0; i < 4; ++i) {
        if (pos_ == text_.size()) {
            fail_read(e::kEofWhileParsingString);
            return std::nullopt;
        }
        const int digit = hex_value(text_[pos_++]);
        if (digit < 0) {
            fail_read(e::kInvalidEscape);
            return std::nullopt;
        }
        value = static_cast<std::uint16_t>(value * 16 + digit);
    }
    return value;
}

// After "\u": one escaped scalar value, which may be a surrogate pair of two escapes. Passing
// over, a lone half is no fault: the JSON syntax allows it, and only the value it would make is
// wrong, so the line's id can still be read past it.
bool Reader::scan_unicode_escape(std::string& out) {
    auto first = scan_hex4();
    if (!first) return false;
    char32_t value = *first;
    if (value >= 0xDC00 && value <= 0xDFFF) {
        if (unlimited_) return true;
        fail_read(e::kLoneTrailingSurrogate);
        return false;
    }
    if (value >= 0xD800 && value <= 0xDBFF) {
        const std::size_t after_first = pos_;
        if (unlimited_ && !text_.substr(pos_).starts_with("\\u")) return true;
        if (pos_ == text_.size()) {
            fail_read(e::kEofWhileParsingString);
            return false;
        }
        if (text_[pos_] != '\\') {
            fail_read(e::kUnexpectedEndOfHexEscape);
            return false;
        }
        ++pos_;
        if (pos_ == text_.size()) {
            fail_read(e::kEofWhileParsingString);
            return false;
        }
        if (text_[pos_++] != 'u') {
            fail_read(e::kUnexpectedEndOfHexEscape);
            return false;
        }
        auto second = scan_hex4();
        if (!second) return false;
        if (*second < 0xDC00 || *second > 0xDFFF) {
            if (unlimited_) {
                pos_ = after_first;  // the next escape stands on its own
                return true;
            }
            fail_read(e::kLoneLeadingSurrogate);
            return false;
        }
        // Each half carries ten bits above its base: D83D and DE00 give 0x10000 + 0xF400 + 0x200 =
        // U+1F600.
        value = 0x10000 + ((value - 0xD800) << 10) + (*second - 0xDC00);
    }
    utf8::append(out, value);
    return true;
}

// Needs pos_ on the opening quote and appends the decoded text to out. Runs of plain ASCII are
// copied in one go; a quote, a backslash, a control character or a non-ASCII byte ends the run and
// is handled on its own. On failure out keeps what was decoded so far, so only the return value
// tells whether it is complete.
bool Reader::scan_string(std::string& out) {
    ++pos_;  // the opening quote
    while (true) {
        const std::size_t run = pos_;
        while (pos_ < text_.size()) {
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
            ++pos_;
        }
        out.append(text_.data() + run, pos_ - run);
        if (pos_ == text_.size()) {
            fail_read(e::kEofWhileParsingString);
            return false;
        }
        const auto c = static_cast<unsigned char>(text_[pos_]);
        if (c == '"') {
            ++pos_;
            return true;
        }
        if (c < 0x20) {
            fail_peeked(e::kControlCharacterInString);
            return false;
        }
        if (c >= 0x80) {
            const std::size_t start = pos_;
            // Decoding serves only to check the sequence; the original bytes are copied
            // afterwards. On failure pos_ stands at the byte that breaks the sequence, which is
            // where the fault is placed.
            if (!utf8::decode_next(text_, pos_)) {
                fail_peeked(e::kInvalidUnicodeCodePoint);
                return false;
            }
            out.append(text_.data() + start, pos_ - start);
            continue;
        }
        ++pos_;  // the backslash
        if (pos_ == text_.size()) {
            fail_read(e::kEofWhileParsingString);
            return false;
        }
        switch (text_[pos_++]) {
        case '"': out.push_back('"'); break;
        case '\\': out.push_back('\\'); break;
        case '/': out.push_back('/'); break;
        case 'b': out.push_back('\b'); break;
        case 'f': out.push_back('\f'); break;
        case 'n': out.push_back('\n'); break;
        case 'r': out.push_back('\r'); break;
        case 't': out.push_back('\t'); break;
        case 'u':
            if (!scan_unicode_escape(out)) return false;
            break;
        default: fail_read(e::kInvalidEscape); return false;
        }
    }
}

// Reports that the next value has the wrong type. Scalars are read in full, so that the message
// can show them and a syntax fault inside one is reported instead of the mismatch. Of an array or
// object only the opening bracket is looked at.
void Reader::fail_invalid_type(std::string_view expected) {
    if (!start_value()) return;
    const int c = peek_byte();
    std::string found;
    switch (c) {
    case -1: fail_peeked(e::kEofWhileParsingValue); return;
    case 'n':
        ++pos_;
        if (!read_ident("ull")) return;
        found = e::kUnexpectedNull;
        break;
    case 't':
    case 'f':
        ++pos_;
        if (!read_ident(c == 't' ? "rue" : "alse")) return;
        found = e::unexpected_bool(c == 't');
        break;
    case '"': {
        std::string text;
        if (!scan_string(text)) return;
        found = e::unexpected_string(text);
        break;
    }
    case '[': found = e::kUnexpectedSequence; break;
    case '{': found = e::kUnexpectedMap; break;
    default: {
        if (c != '-' && !is_digit(static_cast<char>(c))) {
            fail_peeked(e::kExpectedValue);
            return;
        }
        auto number = scan_number();
        if (!number) return;
        if (auto* u = std::get_if<std::uint64_t>(&*number)) {
            found = e::unexpected_unsigned(*u);
        } else if (auto* s = std::get_if<std::int64_t>(&*number)) {
            found = e::unexpected_signed(*s);
        } else {
            found = e::unexpected_float(std::get<double>(*number));
        }
    }
    }
    fail_read(e::invalid_type(found, expected));
}

// May return part of a string after a fault, so check failed() before relying on the result.
std::string Reader::read_string(std::string_view expected) {
    std::string out;
    if (peek() == Kind::String) {
        scan_string(out);
    } else {
        fail_invalid_type(expected);
    }
    return out;
}

bool Reader::read_bool(std::string_view expected) {
    if (peek() != Kind::Bool) {
        fail_invalid_type(expected);
        return false;
    }
    const bool value = text_[pos_++] == 't';
    // read_ident must come first: with the operands swapped, a false would leave "alse" unread.
    // The result is false for a fault as well.
    return read_ident(value ? "rue" : "alse") && value;
}

void Reader::read_null(std::string_view expected) {
    if (peek() != Kind::Null) {
        fail_invalid_type(expected);
        return;
    }
    ++pos_;
    read_ident("ull");
}

Number Reader::read_number(std::string_view expected) {
    if (peek() != Kind::Number) {
        fail_invalid_type(expected);
        return Number(std::uint64_t{0});
    }
    // The 0 stands in for a failed number and looks like a real one, so only failed() tells them
    // apart.
    return scan_number().value_or(Number(std::uint64_t{0}));
}

double Reader::read_f64() {
    Number number = read_number(e::kExpectedF64);
    // Integers are accepted too, but beyond 2^53 they may be rounded: 9007199254740993 becomes
    // 9007199254740992.
    return std::visit([](auto value) { return static_cast<double>(value); }, number);
}

bool Reader::enter(char open) {
    // The stack has one entry for each open container, so its size is the depth: kMaxDepth levels
    // may be open, and the next one is refused before its bracket is taken.
    if (first_in_container_.size() == kMaxDepth && !unlimited_) {
        fail_peeked(e::kRecursionLimitExceeded);
        return false;
    }
    assert(text_[pos_] == open);
    (void)open;
    ++pos_;
    // True until the first key or element is read; next_key and next_element use it to decide
    // whether a comma is due.
    first_in_container_.push_back(true);
    return true;
}

bool Reader::begin_object(std::string_view expected) {
    if (peek() != Kind::Object) {
        fail_invalid_type(expected);
        return false;
    }
    return enter('{');
}

// Gives nothing both at the closing brace, which it leaves for end_object, and on a fault. After a
// key the caller must read or skip its value before asking again.
std::optional<std::string> Reader::next_key() {
    // This has to precede the assert, because a fault at a missing colon leaves colon_pending_
    // set.
    if (error_) return std::nullopt;
    assert(!colon_pending_ && !first_in_container_.empty());
    int c = peek_byte();
    if (c == '}') return std::nullopt;
    if (c == -1) {
        fail_peeked(e::kEofWhileParsingObject);
        return std::nullopt;
    }
    if (!first_in_container_.back()) {
        if (c != ',') {
            fail_peeked(e::kExpectedObjectCommaOrEnd);
            return std::nullopt;
        }
        ++pos_;
        c = peek_byte();
    }
    first_in_container_.back() = false;
    if (c == '"') {
        std::string key;
        if (!scan_string(key)) return std::nullopt;
        colon_pending_ = true;
        return key;
    }
    // A brace is an end only before a comma; here one has been taken, as in {"a":1,}.
    if (c == '}') {
        fail_peeked(e::kTrailingComma);
    } else if (c == -1) {
        fail_peeked(e::kEofWhileParsingValue);
    } else {
        fail_peeked(e::kKeyMustBeAString);
    }
    return std::nullopt;
}

// Takes the closing brace and drops the container's entry, which brings the enclosing container's
// comma state back. Called while entries remain, it fails, which is how a caller limits the number
// of keys.
void Reader::end_object() {
    if (error_) return;
    const int c = peek_byte();
    if (c == '}') {
        ++pos_;
        first_in_container_.pop_back();
    } else {
        fail_peeked(c == -1 ? e::kEofWhileParsingObject : e::kTrailingCharacters);
    }
}

bool Reader::begin_array(std::string_view expected) {
    if (peek() != Kind::Array) {
        fail_invalid_type(expected);
        return false;
    }
    return enter('[');
}

// Stops in front of the element and leaves reading it to the caller. False means the closing
// bracket or a fault, and end_array can follow in both cases because it does nothing after a
// fault.
bool Reader::next_element() {
    if (error_) return false;
    assert(!colon_pending_ && !first_in_container_.empty());
    int c = peek_byte();
    if (c == ']') return false;
    if (c == -1) {
        fail_peeked(e::kEofWhileParsingList);
        return false;
    }
    if (!first_in_container_.back()) {
        if (c != ',') {
            fail_peeked(e::kExpectedListCommaOrEnd);
            return false;
        }
        ++pos_;
        c = peek_byte();
        if (c == ']') {
            fail_peeked(e::kTrailingComma);
            return false;
        }
        if (c == -1) {
            fail_peeked(e::kEofWhileParsingValue);
            return false;
        }
    }
    first_in_container_.back() = false;
    return true;
}

void Reader::end_array() {
    if (error_) return;
    int c = peek_byte();
    if (c == ']') {
        ++pos_;
        first_in_container_.pop_back();
        return;
    }
    // Reached when the caller stops before the end of the array. After one element, [1,2] gives
    // trailing characters and [1,] a trailing comma.
    if (c == ',') {
        ++pos_;
        c = peek_byte();
        fail_peeked(c == ']' ? e::kTrailingComma : e::kTrailingCharacters);
        return;
    }
    fail_peeked(c == -1 ? e::kEofWhileParsingList : e::kTrailingCharacters);
}

// Builds the whole value, calling itself for each nested one, with enter() limiting the depth.
// Numbers keep the type scan_number chose. After a fault the result may be a partly filled
// container.
nlohmann::json Reader::read_any(RepeatedKeys repeated) {
    switch (peek()) {
    case Kind::Null: read_null(); return nullptr;
    case Kind::Bool: return read_bool();
    case Kind::String: return read_string();
    case Kind::Number:
        return std::visit([](auto value) { return nlohmann::json(value); }, read_number(e::kExpectedAnyValue));
    case Kind::Array: {
        nlohmann::json array = nlohmann::json::array();
        if (!begin_array()) return array;
        while (next_element()) {
            nlohmann::json element = read_any(repeated);
            // A failed read returns a placeholder, which must not be stored as if it were an
            // element.
            if (error_) return array;
            array.push_back(std::move(element));
        }
        end_array();
        return array;
    }
    case Kind::Object: {
        nlohmann::json object = nlohmann::json::object();
        if (!begin_object()) return object;
        while (auto key = next_key()) {
            // Checked before the value is read, so the fault lies at the repeated key. If repeats
            // are not refused, the later value replaces the earlier one below.
            if (repeated == RepeatedKeys::Refused && object.contains(*key)) {
                fail_after_whitespace(e::duplicate_field(*key));
                return object;
            }
            nlohmann::json value = read_any(repeated);
            if (error_) return object;
            object[*key] = std::move(value);
        }
        end_object();
        return object;
    }
    case Kind::End:
    case Kind::Invalid: fail_invalid_type(e::kExpectedAnyValue); return nullptr;
    }
    return nullptr;
}

// Checks the syntax of one value as strictly as reading it, including escapes and number ranges,
// but builds no tree and does not look for repeated keys.
void Reader::skip() {
    switch (peek()) {
    case Kind::Null: read_null(); return;
    case Kind::Bool: read_bool(); return;
    case Kind::String: {
        std::string ignored;
        scan_string(ignored);
        return;
    }
    case Kind::Number: read_number(e::kExpectedAnyValue); return;
    case Kind::Array:
        if (!begin_array()) return;
        while (next_element()) skip();
        end_array();
        return;
    case Kind::Object:
        // The loop needs no failure test: after a fault next_key gives nothing and end_object
        // returns at once.
        if (!begin_object()) return;
        while (next_key()) skip();
        end_object();
        return;
    case Kind::End:
    case Kind::Invalid: fail_invalid_type(e::kExpectedAnyValue); return;
    }
}

// Skips one value with the depth, number range and lone surrogate limits lifted. The open
// containers are kept in a vector instead of on the call stack, so deep nesting cannot exhaust it.
// For {"a":[1]} the vector grows to object, array, then shrinks back to empty, which ends the
// loop.
void Reader::pass_over() {
    const bool was_unlimited = unlimited_;
    unlimited_ = true;
    std::vector<bool> open;  // one entry a container being passed over: true for an object
    for (;;) {
        if (!open.empty()) {
            const bool more = open.back() ? next_key().has_value() : next_element();
            // Tested before more, since next_key and next_element answer a fault and a normal end
            // alike.
            if (failed()) break;
            if (!more) {
                if (open.back()) {
                    end_object();
                } else {
                    end_array();
                }
                open.pop_back();
                if (open.empty()) break;
                // The container just closed was itself a value, so its parent is asked for the
                // next entry.
                continue;
            }
        }
        const Kind kind = peek();
        if (kind == Kind::Array || kind == Kind::Object) {
            if (!(kind == Kind::Array ? begin_array() : begin_object())) break;
            open.push_back(kind == Kind::Object);
            continue;
        }
        // Only scalars, the end of the text and invalid bytes get here, so skip() does not
        // recurse.
        skip();
        if (failed() || open.empty()) break;
    }
    // Each break leads here, so the limits are restored after a fault too.
    unlimited_ = was_unlimited;
}

// Call it after the outermost value: without it, text such as {} x would pass with the x unread.
void Reader::finish() {
    if (error_) return;
    if (peek_byte() != -1) fail_peeked(e::kTrailingCharacters);
}

}  // namespace common::json
