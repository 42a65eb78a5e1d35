// The strict reader: syntax, exact types and ranges, fault texts and their positions.
#include "common/json.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

namespace json = common::json;

// The full fault text of reading the whole text as one value of any kind, or "" when it reads.
std::string fault_of_any(std::string_view text) {
    nlohmann::json value;
    auto error = json::parse(text, value);
    return error ? error->text() : "";
}

// One input with the entire message expected for it, position included.
struct SyntaxCase {
    std::string text;
    std::string fault;
};

// Columns count bytes up to and including the offending one, so "[1,]" faults at column 4, on the
// bracket. A text that ends early reports its full length, which is 0 for an empty one. A newline
// counts as having ended its line, so a raw one inside a string is reported at column 0 of the
// next line.
TEST(JsonReader, ReportsSyntaxFaultsOnTheOffendingByte) {
    const SyntaxCase cases[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {"   ", "EOF while parsing a value at line 1 column 3"},
        {"{", "EOF while parsing an object at line 1 column 1"},
        {R"({"a")", "EOF while parsing an object at line 1 column 4"},
        {R"({"a":)", "EOF while parsing a value at line 1 column 5"},
        {R"({"a":1)", "EOF while parsing an object at line 1 column 6"},
        {R"({"a":1,)", "EOF while parsing a value at line 1 column 7"},
        {R"({"a" 1})", "expected `:` at line 1 column 6"},
        {R"({"a":1 "b":2})", "expected `,` or `}` at line 1 column 8"},
        {"{,}", "key must be a string at line 1 column 2"},
        {"{1:2}", "key must be a string at line 1 column 2"},
        {R"({"a":1,})", "trailing comma at line 1 column 8"},
        {"[", "EOF while parsing a list at line 1 column 1"},
        {"[1,", "EOF while parsing a value at line 1 column 3"},
        {"[1,]", "trailing comma at line 1 column 4"},
        {"[1 2]", "expected `,` or `]` at line 1 column 4"},
        {"[,1]", "expected value at line 1 column 2"},
        {"x", "expected value at line 1 column 1"},
        {"\xEF\xBB\xBF{}", "expected value at line 1 column 1"},
        {R"({"a":1} x)", "trailing characters at line 1 column 9"},
        {R"({"id":1,"cmd":"ping"} {"id":2,"cmd":"ping"})", "trailing characters at line 1 column 23"},
        {"nul", "EOF while parsing a value at line 1 column 3"},
        {"nulx", "expected ident at line 1 column 4"},
        {"trUe", "expected ident at line 1 column 3"},
        {"False", "expected value at line 1 column 1"},
        {R"("abc)", "EOF while parsing a string at line 1 column 4"},
        {R"("a\)", "EOF while parsing a string at line 1 column 3"},
        {R"("a\qb")", "invalid escape at line 1 column 4"},
        {R"("\u12G4")", "invalid escape at line 1 column 6"},
        {R"("\u12)", "EOF while parsing a string at line 1 column 5"},
        {R"("\uDC00")", "lone trailing surrogate in hex escape at line 1 column 7"},
        {R"("\uD800x")", "unexpected end of hex escape at line 1 column 7"},
        {R"("\uD800\n")", "unexpected end of hex escape at line 1 column 9"},
        {R"("\uD800\u0041")", "lone leading surrogate in hex escape at line 1 column 13"},
        {"\"a\tb\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
        {"\"a\nb\"", "control character (\\u0000-\\u001F) found while parsing a string at line 2 column 0"},
        {"\"a\xFF" "b\"", "invalid unicode code point at line 1 column 3"},
        {"\"\xC0\xAF\"", "invalid unicode code point at line 1 column 2"},        // overlong '/'
        {"\"\xED\xA0\x80\"", "invalid unicode code point at line 1 column 3"},    // encoded surrogate
        {"\"\xF4\x90\x80\x80\"", "invalid unicode code point at line 1 column 3"},  // above U+10FFFF
        {"\"\xE2\x82\"", "invalid unicode code point at line 1 column 4"},        // cut short
        {"01", "invalid number at line 1 column 2"},
        {"-", "EOF while parsing a value at line 1 column 1"},
        {"-a", "invalid number at line 1 column 2"},
        {"1.", "EOF while parsing a value at line 1 column 2"},
        {"1.x", "invalid number at line 1 column 3"},
        {"1e", "EOF while parsing a value at line 1 column 2"},
        {"1e+", "EOF while parsing a value at line 1 column 3"},
        {"1ex", "invalid number at line 1 column 3"},
        {".5", "expected value at line 1 column 1"},
        {"+1", "expected value at line 1 column 1"},
        {"1e400", "number out of range at line 1 column 5"},
        {"-1.5e309", "number out of range at line 1 column 8"},
        {"{\n  \"a\": 1,\n  \"a\" 2\n}", "expected `:` at line 3 column 7"},
        {"[1,\n\n 2 x]", "expected `,` or `]` at line 3 column 4"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fault_of_any(c.text), c.fault) << c.text;
    }
}

// Keys come back sorted, since nlohmann::json keeps objects in an ordered map, and of two equal
// keys the later value wins. Numbers too small for a double become zero and keep their sign,
// unlike those too large, which are faults. 5e-324 and 1.7976931348623157e308 are the smallest and
// largest positive doubles.
TEST(JsonReader, ReadsEveryKindOfValue) {
    const struct {
        std::string text;
        std::string dump;
    } cases[] = {
        {R"( {"b":1, "a":[true,false,null], "c":"x"} )", R"({"a":[true,false,null],"b":1,"c":"x"})"},
        {R"({"a":1,"a":2})", R"({"a":2})"},
        {R"("\"\\\/\b\f\n\r\t\u00e9\u20AC")", "\"\\\"\\\\/\\b\\f\\n\\r\\t\xC3\xA9\xE2\x82\xAC\""},
        {R"("\uD83D\uDE00")", "\"\xF0\x9F\x98\x80\""},
        {"\"\xF0\x9F\x98\x80 caf\xC3\xA9\"", "\"\xF0\x9F\x98\x80 caf\xC3\xA9\""},
        {R"("\u0000")", R"("\u0000")"},
        {"[]", "[]"},
        {"{}", "{}"},
        {"[[[]],{}]", "[[[]],{}]"},
        {"-5", "-5"},
        {"0", "0"},
        {"18446744073709551615", "18446744073709551615"},
        {"1.5e3", "1500.0"},
        {"1E-2", "0.01"},
        {"1e-400", "0.0"},
        {"-1e-400", "-0.0"},
        {"5e-324", "5e-324"},
        {"1.7976931348623157e308", "1.7976931348623157e+308"},
    };
    for (const auto& c : cases) {
        nlohmann::json value;
        auto error = json::parse(c.text, value);
        // The message dereferences error, which is fine because gtest evaluates it only when the
        // assertion fails and an error is there.
        ASSERT_FALSE(error) << c.text << ": " << error->text();
        // Comparing the dumped text tells 1500.0 from 1500, which nlohmann-json treats as equal
        // values.
        EXPECT_EQ(value.dump(), c.dump) << c.text;
    }
}

// Index 0 holds integers from zero up, 1 negative integers, 2 doubles. The cases sit on the
// borders: 18446744073709551615 is the largest unsigned 64-bit value and one more becomes a
// double, as does one below -9223372036854775808. -0 is a double because no integer can keep its
// sign. A point or an exponent makes a double even of a whole number.
TEST(JsonReader, KeepsIntegersExactAndEverythingElseFloat) {
    const struct {
        std::string text;
        std::size_t alternative;  // index into json::Number
    } cases[] = {
        {"0", 0},
        {"18446744073709551615", 0},
        {"18446744073709551616", 2},
        {"-1", 1},
        {"-9223372036854775808", 1},
        {"-9223372036854775809", 2},
        {"-0", 2},
        {"1.0", 2},
        {"1e2", 2},
    };
    for (const auto& c : cases) {
        json::Reader reader(c.text);
        json::Number number = reader.read_number("a number");
        reader.finish();
        ASSERT_FALSE(reader.failed()) << c.text;
        EXPECT_EQ(number.index(), c.alternative) << c.text;
    }
    json::Reader reader("-9223372036854775808");
    // The most negative value has no positive counterpart in 64 bits, so reading the digits first
    // and negating afterwards must not overflow.
    EXPECT_EQ(std::get<std::int64_t>(reader.read_number("a number")), INT64_MIN);
}

// Pairs a text with one typed read, so that a single loop can run reads of different types.
struct TypedCase {
    std::string text;
    std::function<void(json::Reader&)> read;
    std::string fault;  // "" when the read succeeds
};

TEST(JsonReader, ChecksExactTypesAndRanges) {
    // These lambdas drop the value read, as the table checks only faults; ReadsValuesOfEachType
    // checks the values.
    const auto u64 = [](json::Reader& r) { r.read_integer<std::uint64_t>(); };
    const auto i64 = [](json::Reader& r) { r.read_integer<std::int64_t>(); };
    const auto u8 = [](json::Reader& r) { r.read_integer<std::uint8_t>(); };
    const auto i32 = [](json::Reader& r) { r.read_integer<std::int32_t>(); };
    const auto f64 = [](json::Reader& r) { r.read_f64(); };
    const auto text = [](json::Reader& r) { r.read_string(); };
    const auto boolean = [](json::Reader& r) { r.read_bool(); };
    const auto null = [](json::Reader& r) { r.read_null(); };
    // A number of the right kind but out of range is an "invalid value"; anything else is an
    // "invalid type", so 1e2 is refused as `100.0` although it is whole. Scalars are read before
    // they are refused, which puts the column on their last byte: "5" in quotes gives 3. Arrays
    // and objects are refused before their bracket is read, so " [5]" gives 1 and "{}" gives 0.
    // Integers too long for 64 bits still appear with all their digits, and f64 accepts integers.
    const TypedCase cases[] = {
        {"5", u64, ""},
        {"18446744073709551615", u64, ""},
        {"-1", u64, "invalid value: integer `-1`, expected u64 at line 1 column 2"},
        {"1.5", u64, "invalid type: floating point `1.5`, expected u64 at line 1 column 3"},
        {"1.0", u64, "invalid type: floating point `1.0`, expected u64 at line 1 column 3"},
        {"1e2", u64, "invalid type: floating point `100.0`, expected u64 at line 1 column 3"},
        {"-0", u64, "invalid type: floating point `-0.0`, expected u64 at line 1 column 2"},
        {"18446744073709551616", u64,
         "invalid value: integer `18446744073709551616`, expected u64 at line 1 column 20"},
        {"-18446744073709551616", u64,
         "invalid value: integer `-18446744073709551616`, expected u64 at line 1 column 21"},
        {"1e-7", u64, "invalid type: floating point `0.0000001`, expected u64 at line 1 column 4"},
        {R"("5")", u64, "invalid type: string \"5\", expected u64 at line 1 column 3"},
        {R"("a\"b\n")", u64, R"(invalid type: string "a\"b\n", expected u64 at line 1 column 8)"},
        {"null", u64, "invalid type: null, expected u64 at line 1 column 4"},
        {" true", u64, "invalid type: boolean `true`, expected u64 at line 1 column 5"},
        {"false", u64, "invalid type: boolean `false`, expected u64 at line 1 column 5"},
        {" [5]", u64, "invalid type: sequence, expected u64 at line 1 column 1"},
        {"{}", u64, "invalid type: map, expected u64 at line 1 column 0"},
        {"", u64, "EOF while parsing a value at line 1 column 0"},
        {"x", u64, "expected value at line 1 column 1"},
        {"-9223372036854775808", i64, ""},
        {"9223372036854775807", i64, ""},
        {"9223372036854775808", i64, "invalid value: integer `9223372036854775808`, expected i64 at line 1 column 19"},
        {"-9223372036854775809", i64,
         "invalid value: integer `-9223372036854775809`, expected i64 at line 1 column 20"},
        {"255", u8, ""},
        {"256", u8, "invalid value: integer `256`, expected u8 at line 1 column 3"},
        {"-2147483648", i32, ""},
        {"-2147483649", i32, "invalid value: integer `-2147483649`, expected i32 at line 1 column 11"},
        {"2147483648", i32, "invalid value: integer `2147483648`, expected i32 at line 1 column 10"},
        {"5", f64, ""},
        {"-5", f64, ""},
        {"2.5e-3", f64, ""},
        {R"("x")", f64, "invalid type: string \"x\", expected f64 at line 1 column 3"},
        {R"("")", text, ""},
        {"5", text, "invalid type: integer `5`, expected a string at line 1 column 1"},
        {"null", text, "invalid type: null, expected a string at line 1 column 4"},
        {"[\"a\"]", text, "invalid type: sequence, expected a string at line 1 column 0"},
        {"1", boolean, "invalid type: integer `1`, expected a boolean at line 1 column 1"},
        {"\"true\"", boolean, "invalid type: string \"true\", expected a boolean at line 1 column 6"},
        {"0", null, "invalid type: integer `0`, expected unit at line 1 column 1"},
        // A value of the wrong type that is itself malformed reports the syntax fault.
        {"01", text, "invalid number at line 1 column 2"},
        {"\"ab", u64, "EOF while parsing a string at line 1 column 3"},
    };
    for (const auto& c : cases) {
        json::Reader reader(c.text);
        c.read(reader);
        // Called even after a failed read, so the table also shows that finishing does not replace
        // the fault.
        reader.finish();
        EXPECT_EQ(reader.failed() ? reader.error().text() : "", c.fault) << c.text;
    }
}

TEST(JsonReader, ReadsValuesOfEachType) {
    // One array holds a value for each typed read. The order of calls is begin_array, next_element
    // before each value, end_array once next_element has said false, then finish.
    json::Reader reader(R"([18446744073709551615, -42, 255, 2.5, "caf\u00e9", true, false, null])");
    ASSERT_TRUE(reader.begin_array());
    ASSERT_TRUE(reader.next_element());
    EXPECT_EQ(reader.read_integer<std::uint64_t>(), UINT64_MAX);
    ASSERT_TRUE(reader.next_element());
    // The same read serves several widths; -42 needs a signed type and is read here as 16 bits.
    EXPECT_EQ(reader.read_integer<std::int16_t>(), -42);
    ASSERT_TRUE(reader.next_element());
    EXPECT_EQ(reader.read_integer<std::uint8_t>(), 255);
    ASSERT_TRUE(reader.next_element());
    EXPECT_EQ(reader.read_f64(), 2.5);
    ASSERT_TRUE(reader.next_element());
    EXPECT_EQ(reader.read_string(), "caf\xC3\xA9");
    ASSERT_TRUE(reader.next_element());
    EXPECT_TRUE(reader.read_bool());
    ASSERT_TRUE(reader.next_element());
    EXPECT_FALSE(reader.read_bool());
    ASSERT_TRUE(reader.next_element());
    reader.read_null();
    // false here means the end of the array and not a fault, which is why failed() is checked at
    // the end.
    EXPECT_FALSE(reader.next_element());
    reader.end_array();
    reader.finish();
    EXPECT_FALSE(reader.failed());
}

// The kind follows from the start of the value alone, so an unclosed "[" is already an Array.
// Leading spaces are passed, and a text with nothing else gives End.
TEST(JsonReader, PeeksWithoutReading) {
    const struct {
        std::string text;
        json::Kind kind;
    } cases[] = {
        {" null", json::Kind::Null}, {"true", json::Kind::Bool},   {"false", json::Kind::Bool},
        {"-1", json::Kind::Number},  {"7", json::Kind::Number},    {"\"s\"", json::Kind::String},
        {"[", json::Kind::Array},    {"{", json::Kind::Object},    {"  ", json::Kind::End},
        {"x", json::Kind::Invalid},  {"+", json::Kind::Invalid},
    };
    for (const auto& c : cases) {
        json::Reader reader(c.text);
        EXPECT_EQ(reader.peek(), c.kind) << c.text;
        // Asked twice on purpose: a peek that consumed anything would answer differently the
        // second time.
        EXPECT_EQ(reader.peek(), c.kind) << c.text;
        // Even Invalid and End leave the reader without a fault; only an actual read reports one.
        EXPECT_FALSE(reader.failed()) << c.text;
    }
}

TEST(JsonReader, WalksObjectsKeyByKey) {
    // The uneven spaces around the colons and commas, and an escape inside a key, are part of the
    // test.
    json::Reader reader(R"({"a" : 1 , "b\u0021":{"c":[]}, "d":"x"})");
    ASSERT_TRUE(reader.begin_object());
    EXPECT_EQ(reader.next_key(), "a");
    // Peeking between a key and its value is allowed and leaves the value to be read.
    EXPECT_EQ(reader.peek(), json::Kind::Number);
    EXPECT_EQ(reader.read_integer<int>(), 1);
    EXPECT_EQ(reader.next_key(), "b!");
    // Each key's value must be consumed before the next key is asked for; skip does so without
    // keeping it, nested object and all.
    reader.skip();
    EXPECT_EQ(reader.next_key(), "d");
    EXPECT_EQ(reader.read_any(), "x");
    // nullopt marks the closing brace; end_object and finish then complete the walk.
    EXPECT_EQ(reader.next_key(), std::nullopt);
    reader.end_object();
    reader.finish();
    EXPECT_FALSE(reader.failed());
}

// Faults deep inside a skipped value keep their exact place: in the first case the "}" that cuts
// "tru" short is byte 20 of the text.
TEST(JsonReader, SkippingStillChecksSyntax) {
    const SyntaxCase cases[] = {
        {R"({"skip":[1,{"x":tru}]})", "expected ident at line 1 column 20"},
        {R"({"skip":"\x"})", "invalid escape at line 1 column 11"},
        {R"({"skip":[1 2]})", "expected `,` or `]` at line 1 column 12"},
    };
    for (const auto& c : cases) {
        json::Reader reader(c.text);
        ASSERT_TRUE(reader.begin_object());
        ASSERT_EQ(reader.next_key(), "skip");
        reader.skip();
        // Must be an ASSERT: the next line asks for the error, which is there only after a
        // failure.
        ASSERT_TRUE(reader.failed()) << c.text;
        EXPECT_EQ(reader.error().text(), c.fault);
    }
}

TEST(JsonReader, KeepsTheFirstFault) {
    json::Reader reader(R"(["a", 5])");
    ASSERT_TRUE(reader.begin_array());
    ASSERT_TRUE(reader.next_element());
    // The string is refused where an integer is wanted. Its closing quote is byte 4, the column
    // expected below, and a plain int is named i32 in the message.
    reader.read_integer<int>();
    ASSERT_TRUE(reader.failed());
    // Copied, not referenced, so that the last check compares against the fault as it stood before
    // the later calls.
    const json::Error first = reader.error();
    EXPECT_EQ(first.text(), "invalid type: string \"a\", expected i32 at line 1 column 4");
    // Everything after the fault does nothing.
    EXPECT_FALSE(reader.next_element());
    EXPECT_EQ(reader.read_string(), "");
    EXPECT_EQ(reader.peek(), json::Kind::End);
    // A fault raised by the caller may not replace the earlier one either.
    reader.fail("later fault");
    reader.end_array();
    reader.finish();
    EXPECT_EQ(reader.error(), first);
}

TEST(JsonReader, PlacesDecoderFaultsAfterTheValueRead) {
    json::Reader reader("{\n  \"flags\": \"A|\"  }");
    ASSERT_TRUE(reader.begin_object());
    ASSERT_EQ(reader.next_key(), "flags");
    EXPECT_EQ(reader.read_string(), "A|");
    // The caller has found fault with a value that is valid JSON; the reader adds the position of
    // the last byte it consumed.
    reader.fail("encountered empty flag");
    EXPECT_EQ(reader.error().text(), "encountered empty flag at line 2 column 15");
    EXPECT_EQ(reader.error().message, "encountered empty flag");
    EXPECT_EQ(reader.error().line, 2u);
    EXPECT_EQ(reader.error().column, 15u);
}

TEST(JsonReader, LimitsNesting) {
    // Exactly this many open brackets still read. One more faults on its last opening bracket, at
    // column 128, so the limit is 127.
    const std::size_t deepest = json::Reader::kMaxDepth;
    EXPECT_EQ(fault_of_any(std::string(deepest, '[') + std::string(deepest, ']')), "");
    EXPECT_EQ(fault_of_any(std::string(deepest + 1, '[') + std::string(deepest + 1, ']')),
              "recursion limit exceeded at line 1 column 128");
    std::string objects;
    // Each level is the five bytes {"a":, so 127 levels take 635 bytes and the 128th brace is byte
    // 636. The fault comes there, long before the end of the text would be missed.
    for (int i = 0; i < 100000; ++i) objects += "{\"a\":";
    EXPECT_EQ(fault_of_any(objects), "recursion limit exceeded at line 1 column 636");
    // A hostile line of a million brackets fails at the limit, whatever reads it.
    const std::string hostile(1'000'000, '[');
    json::Reader reader(hostile);
    // skip keeps no value, yet it is held to the same depth as the reads that do.
    reader.skip();
    ASSERT_TRUE(reader.failed());
    EXPECT_EQ(reader.error().text(), "recursion limit exceeded at line 1 column 128");
}

}  // namespace

// What the limits refuse, and a text with half a surrogate pair, can still be passed over to
// reach the keys after it; its syntax is checked as skip() checks it, fault for fault.
TEST(JsonReader, PassingOverKnowsNoLimitsButTheSyntax) {
    // 200,000 levels would overflow the stack of a reader that calls itself for each level, so
    // passing over must not use call depth this way.
    const std::string deep = std::string(200'000, '[') + std::string(200'000, ']');
    const std::string readable[] = {
        deep,
        R"([1e400, -1e999, {"a":[123456789012345678901234567890]}])",
        R"({"a":[{"b":1},[],"c\n"]})",
        R"(["\udc00", "a\ud83d", "\ud83d\ud83d\ude00\ud800\u0041", "\ud83d\""])",
    };
    for (const std::string& value : readable) {
        // The key after the value shows that passing over stopped exactly at the value's end: a
        // byte too few or too many and "after" would not be found.
        const std::string text = R"({"skip":)" + value + R"(,"after":7})";
        json::Reader reader(text);
        ASSERT_TRUE(reader.begin_object());
        ASSERT_EQ(reader.next_key(), "skip");
        reader.pass_over();
        ASSERT_FALSE(reader.failed()) << reader.error().text();
        EXPECT_EQ(reader.next_key(), "after");
        EXPECT_EQ(reader.read_integer<int>(), 7);
        EXPECT_EQ(reader.next_key(), std::nullopt);
        reader.end_object();
        reader.finish();
        EXPECT_FALSE(reader.failed());
    }
    // More text follows each value, so some faults fall outside it: "[[[[" meets the comma, and
    // the string left open runs on to the quote before "after".
    const std::string malformed[] = {"[[[[1,]]]]", R"([{"a" 1}])", "[[[[", "[1e]", R"(["a)", "{1:2}",
                                     R"(["\ud83d\u12"])"};
    for (const std::string& value : malformed) {
        const std::string text = R"({"skip":)" + value + R"(,"after":7})";
        // Two readers walk the same text to the same key, so any difference in the error comes
        // from pass_over or skip alone.
        json::Reader passing(text), skipping(text);
        for (json::Reader* reader : {&passing, &skipping}) {
            ASSERT_TRUE(reader->begin_object());
            ASSERT_EQ(reader->next_key(), "skip");
        }
        passing.pass_over();
        skipping.skip();
        ASSERT_TRUE(passing.failed()) << value;
        // Holds pass_over to skip's error on the same text, not to a message written out here.
        EXPECT_EQ(passing.error(), skipping.error()) << value;
    }
    // The limits hold again for the values read after.
    const std::string text = R"({"skip":)" + deep + R"(,"after":)" + std::string(json::Reader::kMaxDepth + 1, '[');
    json::Reader reader(text);
    ASSERT_TRUE(reader.begin_object());
    ASSERT_EQ(reader.next_key(), "skip");
    reader.pass_over();
    ASSERT_EQ(reader.next_key(), "after");
    // A pass_over that left the limit off, or kept its own levels counted, would show up here:
    // skip must again refuse the value that is too deep.
    reader.skip();
    ASSERT_TRUE(reader.failed());
    // Only the message is compared, as the column lies beyond the 400,000 brackets passed over.
    EXPECT_EQ(reader.error().message, "recursion limit exceeded");
}
