// The strict reading and the exact writing of the JSON the app parses itself (the meeting files
// and the model catalog): a key appears once in an object, a required key must be
// present, not null and of its exact type (an integer is written 3, never 3.0), one bad value
// fails the whole record with the path of the key, and a float is written as the shortest decimal
// that reads back as it.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace quillmore::StrictJson {

using json = nlohmann::json;

// The document `bytes` hold; none when they are not one JSON value alone, or an object in it
// repeats a key.
std::optional<json> parse(const QByteArray& bytes);

// A float as the shortest decimal that reads back as it (0.4f is written 0.4, not 0.400000006).
double shortest(float value);
std::string utf8(const QString& text);

std::optional<qint64> asInteger(const json& v);
std::optional<double> asNumber(const json& v);
std::optional<QString> asText(const json& v);
std::optional<bool> asFlag(const json& v);

// Reads the keys of one object; the first failure sticks, with the path of the bad key.
class Fields {
public:
    Fields(const json& value, QString path, QString* error);
    bool ok() const { return ok_; }

    qint64 integer(const char* key) { return read(key, asInteger).value_or(0); }
    double number(const char* key) { return read(key, asNumber).value_or(0); }
    QString text(const char* key) { return read(key, asText).value_or(QString()); }
    bool flag(const char* key) { return read(key, asFlag).value_or(false); }

    template <class Read>
    auto read(const char* key, Read convert) -> decltype(convert(std::declval<const json&>())) {
        const json* found = find(key, true);
        if (!found) return std::nullopt;
        auto value = convert(*found);
        if (!value) fail(key, "has the wrong type");
        return value;
    }

    // An optional key: missing or null is absent; present with the wrong type fails.
    template <class Read>
    auto optional(const char* key, Read convert) -> decltype(convert(std::declval<const json&>())) {
        const json* found = find(key, false);
        if (!found) return std::nullopt;
        auto value = convert(*found);
        if (!value) fail(key, "has the wrong type");
        return value;
    }

    // A required array of records read by `read(value, path, error)`; the first bad element
    // fails with its own path.
    template <class T, class Read>
    QList<T> records(const char* key, Read read) {
        const json* found = find(key, true);
        if (!found) return {};
        if (!found->is_array()) return fail(key, "has the wrong type"), QList<T>{};
        QList<T> out;
        int index = 0;
        for (const json& item : *found) {
            auto record = read(item, child(key) + '[' + QString::number(index++) + ']', error_);
            if (!record) {
                ok_ = false;
                return {};
            }
            out.append(std::move(*record));
        }
        return out;
    }

    QString child(const char* key) const { return path_.isEmpty() ? QString(key) : path_ + '.' + key; }
    void fail(const char* key, const char* what);

private:
    // The value under `key`; none when reading has failed, or when it is missing or null (a
    // failure when `required`).
    const json* find(const char* key, bool required);

    const json& object_;
    QString path_;
    QString* error_;
    bool ok_ = true;
};

// An array whose every element reads with `element`; none when it is not one or any element fails.
template <class T, class Element>
std::optional<QList<T>> readArray(const json& v, Element element) {
    if (!v.is_array()) return std::nullopt;
    QList<T> out;
    for (const json& item : v) {
        auto value = element(item);
        if (!value) return std::nullopt;
        out.append(std::move(*value));
    }
    return out;
}

}  // namespace quillmore::StrictJson
