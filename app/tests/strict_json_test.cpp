// The strict reader of the app's own files and of the model catalog: one JSON value alone, each
// key once in its object, valid text, and integers that are written as integers and fit.
#include "core/StrictJson.h"

#include <gtest/gtest.h>

using namespace quillmore;

namespace {

// Each row pairs a text with whether parse returns a value, and why is printed when a row fails.
// The repeated-key rows pin the scope of the check: keys are compared within one object only, and
// an outer object's keys must be remembered across an inner one. So {"a": {"b": 1}, "a": 2} is
// refused at the second a, while {"a": {"b": 1}, "b": 2} reads, because the inner b ended with its
// object.
TEST(StrictJson, ParseTakesOneValueWithEachKeyOnceInItsObject) {
    const struct {
        const char* why;
        QByteArray text;
        bool reads;
    } cases[] = {
        {"an object with an array", R"({"a": 1, "b": [1, {"c": null}]})", true},
        {"a lone number", "3", true},
        {"white space after the value", "{\"a\": 1}\n", true},
        {"one key in two objects", R"([{"a": 1}, {"a": 2}])", true},
        {"one key at two depths", R"({"a": {"a": 1}})", true},
        {"an inner object's key again outside it", R"({"a": {"b": 1}, "b": 2})", true},
        {"a repeated key", R"({"a": 1, "a": 1})", false},
        {"a key repeated after an inner object", R"({"a": {"b": 1}, "a": 2})", false},
        {"a repeated key in an element", R"([{"a": 1, "a": 2}])", false},
        {"text after the value", R"({"a": 1} x)", false},
        {"two values", "1 2", false},
        {"nothing", "", false},
        {"not JSON", "<html>", false},
        {"a string that is not UTF-8", "[\"\xff\"]", false},
        {"a lone surrogate", R"(["\ud800"])", false},
        {"a raw control character", "[\"a\x01\"]", false},
    };
    for (const auto& c : cases) EXPECT_EQ(StrictJson::parse(c.text).has_value(), c.reads) << c.why;
}

// Every row is valid JSON, so a refusal comes from asInteger, not from parse. 3.0 and 3e0 equal 3
// but are refused, so the parsed value must still tell how the number was written.
TEST(StrictJson, AnIntegerIsWrittenAsOneAndFitsIn64Bits) {
    const struct {
        const char* text;
        std::optional<qint64> read;
    } cases[] = {
        {"3", 3},
        {"-9223372036854775808", std::numeric_limits<qint64>::min()},
        {"9223372036854775807", std::numeric_limits<qint64>::max()},
        {"9223372036854775808", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"3.0", std::nullopt},
        {"3e0", std::nullopt},
        {"\"3\"", std::nullopt},
        {"true", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto value = StrictJson::parse(c.text);
        // An assertion, because the next line dereferences the optional.
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(StrictJson::asInteger(*value), c.read) << c.text;
    }
}

}  // namespace
