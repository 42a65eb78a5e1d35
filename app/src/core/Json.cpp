// Typed field reads with one error description per failed record.
#include "core/Json.h"

#include <cmath>

namespace quillmore {

// Reads typed fields out of a JSON object and keeps only the first error. Each strict read goes
// through required(), and once an error is held the later reads return zero or empty values, so a
// caller can read a whole record in a row and test ok() once at the end. The optional reads take a
// missing or null key as absent, but pass a present value to the strict read, so a wrong type
// still fails the record.
std::optional<qint64> jsonInteger(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const double d = value.toDouble();
    // -2^63 fits a qint64 and 2^63 does not, hence one inclusive and one exclusive bound; outside
    // them the cast below would be undefined. 3.0 passes, 3.5 does not.
    if (!std::isfinite(d) || std::trunc(d) != d || d < -9.2233720368547758e18 || d >= 9.2233720368547758e18)
        return std::nullopt;
    // Integers above 2^53 can lose digits as a double, so the stored integer is asked for and the
    // cast is only the fallback.
    return value.toInteger(static_cast<qint64>(d));
}

QJsonArray toJsonArray(const QStringList& texts) {
    QJsonArray array;
    for (const QString& t : texts) array.append(t);
    return array;
}

JsonReader JsonReader::of(const QJsonValue& value, const QString& path) {
    JsonReader reader(value.toObject(), path);
    if (!value.isObject()) reader.error_ = (path.isEmpty() ? QString("value") : path) + " is not an object";
    return reader;
}

void JsonReader::fail(const QString& key, const QString& what) {
    // With path "profile" and key "due" the text begins: key "profile.due".
    if (ok()) error_ = "key \"" + childPath(key) + "\" " + what;
}

QJsonValue JsonReader::required(const QString& key) {
    const QJsonValue v = object_.value(key);
    if (ok() && !present(v)) fail(key, v.isNull() ? "is null" : "is missing");
    return v;
}

qint64 JsonReader::integer(const QString& key) {
    const QJsonValue v = required(key);
    if (!ok()) return 0;
    const auto i = jsonInteger(v);
    if (!i) fail(key, "is not an integer");
    return i.value_or(0);
}

double JsonReader::decimal(const QString& key) {
    const QJsonValue v = required(key);
    if (!ok()) return 0;
    if (!v.isDouble()) fail(key, "is not a number");
    return v.toDouble();
}

QString JsonReader::text(const QString& key) {
    const QJsonValue v = required(key);
    if (!ok()) return {};
    if (!v.isString()) fail(key, "is not a string");
    return v.toString();
}

bool JsonReader::flag(const QString& key) {
    const QJsonValue v = required(key);
    if (!ok()) return false;
    if (!v.isBool()) fail(key, "is not a boolean");
    return v.toBool();
}

QStringList JsonReader::texts(const QString& key) {
    const QJsonValue v = required(key);
    if (!ok()) return {};
    if (!v.isArray()) return fail(key, "is not an array"), QStringList{};
    QStringList out;
    for (const QJsonValue& element : v.toArray()) {
        if (!element.isString()) return fail(key, "holds an element that is not a string"), QStringList{};
        out.append(element.toString());
    }
    return out;
}

std::optional<qint64> JsonReader::optionalInteger(const QString& key) {
    if (!ok() || !present(object_.value(key))) return std::nullopt;
    return integer(key);
}

std::optional<double> JsonReader::optionalDecimal(const QString& key) {
    if (!ok() || !present(object_.value(key))) return std::nullopt;
    return decimal(key);
}

std::optional<QStringList> JsonReader::optionalTexts(const QString& key) {
    if (!ok() || !present(object_.value(key))) return std::nullopt;
    return texts(key);
}

std::optional<bool> JsonReader::optionalFlag(const QString& key) {
    if (!ok() || !present(object_.value(key))) return std::nullopt;
    return flag(key);
}

}  // namespace quillmore
