// Typed field reads with one error description per failed record, over either parser's values.
#include "base/Json.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace quillmore {

using json = nlohmann::json;

std::optional<qint64> jsonInteger(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const double d = value.toDouble();
    // The upper bound is exclusive because 2^63 is one past the largest qint64, while -2^63 is
    // itself the smallest and passes.
    if (!std::isfinite(d) || std::trunc(d) != d || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
        return std::nullopt;
    // Reads the stored integer again instead of casting the double, which loses digits past 2^53:
    // 9007199254740993 would come back as 9007199254740992.
    return value.toInteger(static_cast<qint64>(d));
}

QJsonArray toJsonArray(const QStringList& texts) {
    QJsonArray array;
    for (const QString& t : texts) array.append(t);
    return array;
}

std::optional<json> parseJson(const QByteArray& bytes) {
    // The keys met so far in each object still open.
    std::vector<std::set<std::string>> keys;
    bool repeated = false;
    // The keys of the innermost open object are at the back of the stack, so {"a":{"a":1}} passes
    // and {"a":1,"a":2} does not.
    const auto callback = [&](int, json::parse_event_t event, json& parsed) {
        if (event == json::parse_event_t::object_start)
            keys.emplace_back();
        else if (event == json::parse_event_t::object_end)
            keys.pop_back();
        else if (event == json::parse_event_t::key && !keys.back().insert(parsed.get<std::string>()).second)
            repeated = true;
        // Returning false would drop the value from the document; a repeat only sets the flag and
        // is refused after the parse.
        return true;
    };
    // The last argument turns exceptions off, so malformed bytes come back as a discarded value.
    json value = json::parse(bytes.begin(), bytes.end(), callback, false);
    if (value.is_discarded() || repeated) return std::nullopt;
    return value;
}

// --- Qt's values --------------------------------------------------------------------------------

std::optional<double> JsonAccess<QJsonValue>::decimal(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    return value.toDouble();
}

std::optional<QString> JsonAccess<QJsonValue>::text(const QJsonValue& value) {
    // Checked first because toString gives an empty string for other types, which would pass for
    // real text.
    if (!value.isString()) return std::nullopt;
    return value.toString();
}

std::optional<bool> JsonAccess<QJsonValue>::flag(const QJsonValue& value) {
    if (!value.isBool()) return std::nullopt;
    return value.toBool();
}

// --- parseJson's values ---------------------------------------------------------------------------

const json& JsonAccess<json>::member(Object object, const QString& key) {
    // Marks a missing key, as distinct from a JSON null. It is static because member returns a
    // reference that must stay valid after the call.
    static const json absent(json::value_t::discarded);
    if (!object->is_object()) return absent;
    const auto found = object->find(key.toStdString());
    return found == object->end() ? absent : *found;
}

bool JsonAccess<json>::missing(const json& value) { return value.is_discarded(); }
bool JsonAccess<json>::isNull(const json& value) { return value.is_null(); }
bool JsonAccess<json>::isObject(const json& value) { return value.is_object(); }
bool JsonAccess<json>::isArray(const json& value) { return value.is_array(); }

// The parser stores non-negative integers as unsigned, and is_number_integer holds for those too,
// so they are handled first: 9223372036854775808 would otherwise wrap to a negative number. A
// number written 3.0 is a float and gives none.
std::optional<qint64> JsonAccess<json>::integer(const json& value) {
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > std::uint64_t(std::numeric_limits<qint64>::max())) return std::nullopt;
        return qint64(u);
    }
    if (value.is_number_integer()) return value.get<qint64>();
    return std::nullopt;
}

std::optional<double> JsonAccess<json>::decimal(const json& value) {
    if (!value.is_number()) return std::nullopt;
    return value.get<double>();
}

std::optional<QString> JsonAccess<json>::text(const json& value) {
    if (!value.is_string()) return std::nullopt;
    return QString::fromStdString(value.get<std::string>());
}

std::optional<bool> JsonAccess<json>::flag(const json& value) {
    if (!value.is_boolean()) return std::nullopt;
    return value.get<bool>();
}

// --- The reader -----------------------------------------------------------------------------------

template <class Value>
BasicJsonReader<Value> BasicJsonReader<Value>::of(const Value& value, const QString& path) {
    // The reader is built even over a value that is not an object, with its error set; its reads
    // then return defaults and keep that error.
    BasicJsonReader reader(Access::object(value), path);
    if (!Access::isObject(value)) reader.error_ = (path.isEmpty() ? QString("value") : path) + " is not an object";
    return reader;
}

template <class Value>
void BasicJsonReader<Value>::fail(const QString& key, const QString& what) {
    // Only the first failure is kept. Under the path profile.recurring[2], the key day is named
    // profile.recurring[2].day.
    if (ok()) error_ = "key \"" + childPath(key) + "\" " + what;
}

// Member is a copy for Qt's values and a reference into the document for parseJson's. It is
// returned even on failure, so callers test ok() before they convert it.
template <class Value>
typename JsonAccess<Value>::Member BasicJsonReader<Value>::required(const QString& key) {
    typename Access::Member v = Access::member(object_, key);
    if (ok() && !present(v)) fail(key, Access::isNull(v) ? "is null" : "is missing");
    return v;
}

template <class Value>
qint64 BasicJsonReader<Value>::integer(const QString& key) {
    typename Access::Member v = required(key);
    // Also stops here when an earlier key failed; the 0 is a placeholder, and only ok() tells it
    // from a real 0.
    if (!ok()) return 0;
    const auto i = Access::integer(v);
    if (!i) fail(key, "is not an integer");
    return i.value_or(0);
}

template <class Value>
double BasicJsonReader<Value>::decimal(const QString& key) {
    typename Access::Member v = required(key);
    if (!ok()) return 0;
    const auto d = Access::decimal(v);
    if (!d) fail(key, "is not a number");
    return d.value_or(0);
}

template <class Value>
QString BasicJsonReader<Value>::text(const QString& key) {
    typename Access::Member v = required(key);
    if (!ok()) return {};
    auto t = Access::text(v);
    if (!t) fail(key, "is not a string");
    return t.value_or(QString());
}

template <class Value>
bool BasicJsonReader<Value>::flag(const QString& key) {
    typename Access::Member v = required(key);
    if (!ok()) return false;
    const auto f = Access::flag(v);
    if (!f) fail(key, "is not a boolean");
    return f.value_or(false);
}

// The comma expressions record the failure and return an empty list, so one bad element drops
// those already read. The description names the key but not the element's index, which list does
// give.
template <class Value>
template <class E>
QList<E> BasicJsonReader<Value>::elements(const QString& key, std::optional<E> (*convert)(const Value&),
                                          const char* what) {
    typename Access::Member v = required(key);
    if (!ok()) return {};
    if (!Access::isArray(v)) return fail(key, "is not an array"), QList<E>{};
    QList<E> out;
    for (const auto& element : Access::elements(v)) {
        auto converted = convert(element);
        if (!converted) return fail(key, QString("holds an element that is not ") + what), QList<E>{};
        out.append(std::move(*converted));
    }
    return out;
}

// Absence is settled first, and a present value is then held to the rules of a required array. An
// empty array gives an empty list, not none.
template <class Value>
template <class E>
std::optional<QList<E>> BasicJsonReader<Value>::optionalElements(const QString& key,
                                                                 std::optional<E> (*convert)(const Value&),
                                                                 const char* what) {
    if (!ok() || !present(Access::member(object_, key))) return std::nullopt;
    QList<E> out = elements(key, convert, what);
    if (!ok()) return std::nullopt;
    return out;
}

// Runs one of the required reads once the key is known to be present. On a wrong type the result
// still holds that read's default, such as 0, so ok() must be checked before it is used.
template <class Value>
template <class R>
std::optional<R> BasicJsonReader<Value>::optional(const QString& key, R (BasicJsonReader::*read)(const QString&)) {
    if (!ok() || !present(Access::member(object_, key))) return std::nullopt;
    return (this->*read)(key);
}

template <class Value>
QStringList BasicJsonReader<Value>::texts(const QString& key) {
    return elements(key, &Access::text, "a string");
}

template <class Value>
std::optional<qint64> BasicJsonReader<Value>::optionalInteger(const QString& key) {
    return optional(key, &BasicJsonReader::integer);
}

template <class Value>
std::optional<double> BasicJsonReader<Value>::optionalDecimal(const QString& key) {
    return optional(key, &BasicJsonReader::decimal);
}

template <class Value>
std::optional<QString> BasicJsonReader<Value>::optionalText(const QString& key) {
    return optional(key, &BasicJsonReader::text);
}

template <class Value>
std::optional<bool> BasicJsonReader<Value>::optionalFlag(const QString& key) {
    return optional(key, &BasicJsonReader::flag);
}

template <class Value>
std::optional<QStringList> BasicJsonReader<Value>::optionalTexts(const QString& key) {
    return optionalElements(key, &Access::text, "a string");
}

template <class Value>
std::optional<QList<qint64>> BasicJsonReader<Value>::optionalIntegers(const QString& key) {
    return optionalElements(key, &Access::integer, "an integer");
}

template <class Value>
std::optional<QList<double>> BasicJsonReader<Value>::optionalDecimals(const QString& key) {
    return optionalElements(key, &Access::decimal, "a number");
}

// The member bodies are in this source file, so other files link to the instances made here; a
// reader over another parser's values needs its own line.
template class BasicJsonReader<QJsonValue>;
template class BasicJsonReader<json>;

}  // namespace quillmore
