// The record reader over the values of either parser, and the parse of the app's own files and of
// the model catalog: one JSON value alone, each key once in its object, valid text, and integers
// that are written as integers and fit.
#include "base/Json.h"

#include <gtest/gtest.h>

#include <QJsonDocument>

#include <nlohmann/json.hpp>

using namespace quillmore;

namespace {

// Keys are compared within one object only: in `{"a": {"b": 1}, "b": 2}` the inner `b` is done
// with when its object closes, while in `{"a": {"b": 1}, "a": 2}` the outer `a` must still be
// remembered after it.
TEST(ParseJson, ParseTakesOneValueWithEachKeyOnceInItsObject) {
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
    for (const auto& c : cases) EXPECT_EQ(parseJson(c.text).has_value(), c.reads) << c.why;
}

// 9223372036854775807 is the largest qint64. One more still fits an unsigned 64-bit number, and
// 99999999999999999999 fits neither, so the two rows reach the accessor as different kinds of
// number and both must be refused.
TEST(ParseJson, AnIntegerIsWrittenAsOneAndFitsIn64Bits) {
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
        const auto value = parseJson(c.text);
        // Each text is valid JSON, so the parse must succeed even where no integer is read: the
        // refusal belongs to the accessor. Stopping here also keeps an empty optional from being
        // dereferenced below.
        ASSERT_TRUE(value) << c.text;
        EXPECT_EQ(JsonAccess<nlohmann::json>::integer(*value), c.read) << c.text;
    }
}

// The plain member makes its key required and not null; a key read into an optional may be missing
// or null.
struct SampleRecord {
    qint64 n = 0;
    std::optional<QString> note;
    std::optional<QList<qint64>> ids;
};

// The description of the first fault in `value` read as a SampleRecord; empty when it reads.
template <class Value>
QString faultOf(const Value& value) {
    // The list is built once for each `Value` type, as every instantiation of the template has its
    // own static.
    static const QList<JsonField<SampleRecord, Value>> fields{
        field("n", &SampleRecord::n), field("note", &SampleRecord::note), field("ids", &SampleRecord::ids)};
    QString error;
    readRecord(value, "s", &error, fields);
    return error;
}

TEST(BasicJsonReader, ReadsTheValuesOfEitherParserAlikeButForAnIntegerWrittenWithAFraction) {
    // The columns differ only for 3.0 and 2.0: Qt's value passes a number with no fractional part
    // as an integer, while the strict parse remembers that it was written with a fraction. 3.5
    // fails in both.
    const struct {
        const char* text;
        QString qt;  // read from Qt's parse
        QString strict;  // read from parseJson's
    } cases[] = {
        {R"({"n": 3})", "", ""},
        {R"({"n": 3, "note": null, "ids": null, "other": "x"})", "", ""},
        {R"({"n": 3.0})", "", R"(key "s.n" is not an integer)"},
        {R"({"n": 3, "ids": [1, 2.0]})", "", R"(key "s.ids" holds an element that is not an integer)"},
        {R"({"n": 3.5})", R"(key "s.n" is not an integer)", R"(key "s.n" is not an integer)"},
        {R"({"n": "3"})", R"(key "s.n" is not an integer)", R"(key "s.n" is not an integer)"},
        {R"({})", R"(key "s.n" is missing)", R"(key "s.n" is missing)"},
        {R"({"n": null})", R"(key "s.n" is null)", R"(key "s.n" is null)"},
        {R"({"n": 3, "note": 2})", R"(key "s.note" is not a string)", R"(key "s.note" is not a string)"},
        {R"({"n": 3, "ids": {}})", R"(key "s.ids" is not an array)", R"(key "s.ids" is not an array)"},
        {R"([{"n": 3}])", "s is not an object", "s is not an object"},
    };
    for (const auto& c : cases) {
        const QJsonDocument qt = QJsonDocument::fromJson(c.text);
        // A QJsonDocument holds an object or an array, so it has to be turned into a QJsonValue
        // before the reader can take it.
        EXPECT_EQ(faultOf(qt.isArray() ? QJsonValue(qt.array()) : QJsonValue(qt.object())), c.qt) << c.text;
        // The optional is dereferenced unchecked, so a row added here must hold text that
        // `parseJson` accepts.
        EXPECT_EQ(faultOf(*parseJson(c.text)), c.strict) << c.text;
    }
}

}  // namespace
