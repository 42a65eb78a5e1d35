// The app's strict reader of records: a required key must be present, not null and of its exact
// JSON type, and one bad field fails the whole record with a description of where. It reads the
// values of two parsers: Qt's, for the engine's lines and the settings, and parseJson's, for the
// files whose format refuses a repeated key or an integer written 3.0. Qt's cannot tell either: it
// keeps one of two equal keys, and an object or array holds 3.0 as the integer 3.
#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <type_traits>

namespace quillmore {

// Integer value of a JSON number without fraction, if it is one.
std::optional<qint64> jsonInteger(const QJsonValue& value);

QJsonArray toJsonArray(const QStringList& texts);

// The document `bytes` hold; none when they are not one JSON value alone, or an object in it
// repeats a key. Its numbers keep whether they were written as integers.
std::optional<nlohmann::json> parseJson(const QByteArray& bytes);

// How a reader looks into the values of one parser.
template <class Value>
struct JsonAccess;

template <>
struct JsonAccess<QJsonValue> {
    using Object = QJsonObject;
    using Member = QJsonValue;
    static Object object(const QJsonValue& value) { return value.toObject(); }
    // Undefined when the object has no `key`.
    static Member member(const Object& object, const QString& key) { return object.value(key); }
    static bool missing(const QJsonValue& value) { return value.isUndefined(); }
    static bool isNull(const QJsonValue& value) { return value.isNull(); }
    static bool isObject(const QJsonValue& value) { return value.isObject(); }
    static bool isArray(const QJsonValue& value) { return value.isArray(); }
    static const QJsonArray elements(const QJsonValue& value) { return value.toArray(); }
    static std::optional<qint64> integer(const QJsonValue& value) { return jsonInteger(value); }
    static std::optional<double> decimal(const QJsonValue& value);
    static std::optional<QString> text(const QJsonValue& value);
    static std::optional<bool> flag(const QJsonValue& value);
};

template <>
struct JsonAccess<nlohmann::json> {
    using Object = const nlohmann::json*;
    using Member = const nlohmann::json&;
    static Object object(const nlohmann::json& value) { return &value; }
    // A discarded value when the object is not one or has no `key`.
    static Member member(Object object, const QString& key);
    static bool missing(const nlohmann::json& value);
    static bool isNull(const nlohmann::json& value);
    static bool isObject(const nlohmann::json& value);
    static bool isArray(const nlohmann::json& value);
    static const nlohmann::json& elements(const nlohmann::json& value) { return value; }
    // Only a number written without fraction or exponent that fits in 64 bits.
    static std::optional<qint64> integer(const nlohmann::json& value);
    static std::optional<double> decimal(const nlohmann::json& value);
    static std::optional<QString> text(const nlohmann::json& value);
    static std::optional<bool> flag(const nlohmann::json& value);
};

template <class Value>
class BasicJsonReader {
    using Access = JsonAccess<Value>;

public:
    // How one element of a list, or a record under a key, reads: from its value and its path.
    template <class T>
    using Read = std::function<std::optional<T>(const Value&, const QString&, QString*)>;

    // Builds a reader over `value`, failing when it is not an object; `path` names it in error
    // descriptions ("profile.recurring[2]").
    static BasicJsonReader of(const Value& value, const QString& path);

    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }
    void fail(const QString& key, const QString& what);

    qint64 integer(const QString& key);
    double decimal(const QString& key);
    QString text(const QString& key);
    bool flag(const QString& key);
    QStringList texts(const QString& key);

    std::optional<qint64> optionalInteger(const QString& key);
    std::optional<double> optionalDecimal(const QString& key);
    std::optional<QString> optionalText(const QString& key);
    std::optional<bool> optionalFlag(const QString& key);
    std::optional<QStringList> optionalTexts(const QString& key);
    std::optional<QList<qint64>> optionalIntegers(const QString& key);
    std::optional<QList<double>> optionalDecimals(const QString& key);

    // The read of each member type a record field may have: the ones above by type, a list of
    // records and an optional record of any type with a fromJson.
    void read(const QString& key, qint64& out) { out = integer(key); }
    void read(const QString& key, double& out) { out = decimal(key); }
    void read(const QString& key, QString& out) { out = text(key); }
    void read(const QString& key, bool& out) { out = flag(key); }
    void read(const QString& key, QStringList& out) { out = texts(key); }
    void read(const QString& key, std::optional<qint64>& out) { out = optionalInteger(key); }
    void read(const QString& key, std::optional<double>& out) { out = optionalDecimal(key); }
    void read(const QString& key, std::optional<QString>& out) { out = optionalText(key); }
    void read(const QString& key, std::optional<bool>& out) { out = optionalFlag(key); }
    void read(const QString& key, std::optional<QStringList>& out) { out = optionalTexts(key); }
    void read(const QString& key, std::optional<QList<qint64>>& out) { out = optionalIntegers(key); }
    template <class T>
    void read(const QString& key, QList<T>& out) {
        out = list<T>(key, T::fromJson);
    }
    template <class T>
    void read(const QString& key, std::optional<T>& out) {
        out = optionalRecord<T>(key, T::fromJson);
    }

    // A required array whose every element reads with `read`.
    template <class T>
    QList<T> list(const QString& key, const Read<T>& read) {
        QList<T> out;
        if (!ok()) return out;
        const auto& v = Access::member(object_, key);
        if (!present(v)) return fail(key, "is missing"), out;
        if (!Access::isArray(v)) return fail(key, "is not an array"), out;
        qsizetype i = 0;
        for (const auto& value : Access::elements(v)) {
            QString err;
            auto element = read(value, childPath(key) + '[' + QString::number(i++) + ']', &err);
            if (!element) return error_ = err, QList<T>{};
            out.append(std::move(*element));
        }
        return out;
    }

    // An optional array of records: missing or null reads as absent; present but malformed fails.
    template <class T>
    std::optional<QList<T>> optionalList(const QString& key, const Read<T>& read) {
        if (!ok() || !present(Access::member(object_, key))) return std::nullopt;
        QList<T> out = list<T>(key, read);
        if (!ok()) return std::nullopt;
        return out;
    }

    // An optional record: missing or null reads as absent; present but malformed fails.
    template <class T>
    std::optional<T> optionalRecord(const QString& key, const Read<T>& read) {
        if (!ok()) return std::nullopt;
        const auto& v = Access::member(object_, key);
        if (!present(v)) return std::nullopt;
        QString err;
        auto record = read(v, childPath(key), &err);
        if (!record) error_ = err;
        return record;
    }

    // Hands the outcome to a decoder's result: the record when every read succeeded.
    template <class T>
    std::optional<T> finish(T value, QString* error) const {
        if (ok()) return value;
        if (error) *error = error_;
        return std::nullopt;
    }

    QString childPath(const QString& key) const { return path_.isEmpty() ? key : path_ + '.' + key; }

private:
    BasicJsonReader(typename Access::Object object, QString path) : object_(object), path_(std::move(path)) {}

    static bool present(const Value& v) { return !Access::missing(v) && !Access::isNull(v); }
    typename Access::Member required(const QString& key);
    // A key that may be missing or null, read with `read` when it is neither.
    template <class R>
    std::optional<R> optional(const QString& key, R (BasicJsonReader::*read)(const QString&));
    // A required array whose every element converts; `what` names the type its elements must have.
    template <class E>
    QList<E> elements(const QString& key, std::optional<E> (*convert)(const Value&), const char* what);
    template <class E>
    std::optional<QList<E>> optionalElements(const QString& key, std::optional<E> (*convert)(const Value&),
                                             const char* what);

    typename Access::Object object_;
    QString path_;
    QString error_;
};

// The reader of the engine's lines and the settings.
using JsonReader = BasicJsonReader<QJsonValue>;

// One field of a record: its key and how its value reads into the record.
template <class T, class Value = QJsonValue>
struct JsonField {
    QString key;
    std::function<void(BasicJsonReader<Value>&, T&)> read;
};

// A field read into a member as its type says (BasicJsonReader::read), by a reader of any values.
template <class T, class M>
struct JsonMemberField {
    QString key;
    M T::*member;

    template <class Value>
    operator JsonField<T, Value>() const {
        return {key, [key = key, member = member](BasicJsonReader<Value>& reader, T& out) {
                    reader.read(key, out.*member);
                }};
    }
};

template <class T, class M>
JsonMemberField<T, M> field(const QString& key, M T::*member) {
    return {key, member};
}

// Reads a record by its table of fields, in the table's order: the first field that fails
// fails the record, with that field's description. Keys outside the table are ignored.
template <class T, class Value>
std::optional<T> readRecord(const std::type_identity_t<Value>& value, const QString& path, QString* error,
                            const QList<JsonField<T, Value>>& fields) {
    auto reader = BasicJsonReader<Value>::of(value, path);
    T record{};
    for (const JsonField<T, Value>& f : fields) {
        if (!reader.ok()) break;
        f.read(reader, record);
    }
    return reader.finish(std::move(record), error);
}

// Reads a whole JSON array with `read`; one failing element fails the list.
template <class T>
std::optional<QList<T>> readList(const QJsonValue& value, const QString& path, QString* error,
                                 const JsonReader::Read<T>& read) {
    if (!value.isArray()) {
        if (error) *error = path + " is not an array";
        return std::nullopt;
    }
    QList<T> out;
    const QJsonArray array = value.toArray();
    for (qsizetype i = 0; i < array.size(); ++i) {
        auto element = read(array.at(i), path + '[' + QString::number(i) + ']', error);
        if (!element) return std::nullopt;
        out.append(std::move(*element));
    }
    return out;
}

}  // namespace quillmore
