// The app's strict reader of engine records: a required key must be present, not null and of its
// exact JSON type, and one bad field fails the whole record with a description of where.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace quillmore {

class JsonReader {
public:
    // Reads the fields of `object`; `path` names it in error descriptions ("profile.recurring[2]").
    JsonReader(const QJsonObject& object, QString path) : object_(object), path_(std::move(path)) {}

    // Builds a reader over `value`, failing when it is not an object.
    static JsonReader of(const QJsonValue& value, const QString& path);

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
    std::optional<QStringList> optionalTexts(const QString& key);
    std::optional<bool> optionalFlag(const QString& key);

    // The read of each member type a record field may have: the ones above by type, a list of
    // records and an optional record of any type with a fromJson.
    void read(const QString& key, qint64& out) { out = integer(key); }
    void read(const QString& key, double& out) { out = decimal(key); }
    void read(const QString& key, QString& out) { out = text(key); }
    void read(const QString& key, bool& out) { out = flag(key); }
    void read(const QString& key, QStringList& out) { out = texts(key); }
    void read(const QString& key, std::optional<qint64>& out) { out = optionalInteger(key); }
    void read(const QString& key, std::optional<double>& out) { out = optionalDecimal(key); }
    void read(const QString& key, std::optional<QStringList>& out) { out = optionalTexts(key); }
    void read(const QString& key, std::optional<bool>& out) { out = optionalFlag(key); }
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
    QList<T> list(const QString& key,
                  const std::function<std::optional<T>(const QJsonValue&, const QString&, QString*)>& read) {
        QList<T> out;
        if (!ok()) return out;
        const QJsonValue v = object_.value(key);
        if (!present(v)) return fail(key, "is missing"), out;
        if (!v.isArray()) return fail(key, "is not an array"), out;
        const QJsonArray array = v.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            QString err;
            auto element = read(array.at(i), childPath(key) + '[' + QString::number(i) + ']', &err);
            if (!element) return error_ = err, QList<T>{};
            out.append(std::move(*element));
        }
        return out;
    }

    // An optional record: missing or null reads as absent; present but malformed fails.
    template <class T>
    std::optional<T> optionalRecord(
        const QString& key,
        const std::function<std::optional<T>(const QJsonValue&, const QString&, QString*)>& read) {
        if (!ok()) return std::nullopt;
        const QJsonValue v = object_.value(key);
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
    static bool present(const QJsonValue& v) { return !v.isUndefined() && !v.isNull(); }
    QJsonValue required(const QString& key);

    QJsonObject object_;
    QString path_;
    QString error_;
};

// One field of a record: its key and how its value reads into the record.
template <class T>
struct JsonField {
    QString key;
    std::function<void(JsonReader&, T&)> read;
};

// The field of `member`, read as its type says (JsonReader::read).
template <class T, class M>
JsonField<T> field(const QString& key, M T::*member) {
    return {key, [key, member](JsonReader& reader, T& out) { reader.read(key, out.*member); }};
}

// Reads a record by its table of fields, in the table's order: the first field that fails
// fails the record, with that field's description. Keys outside the table are ignored.
template <class T>
std::optional<T> readRecord(const QJsonValue& value, const QString& path, QString* error,
                            const QList<JsonField<T>>& fields) {
    JsonReader reader = JsonReader::of(value, path);
    T record{};
    for (const JsonField<T>& f : fields) {
        if (!reader.ok()) break;
        f.read(reader, record);
    }
    return reader.finish(std::move(record), error);
}

// Reads a whole JSON array with `read`; one failing element fails the list.
template <class T>
std::optional<QList<T>> readList(const QJsonValue& value, const QString& path, QString* error,
                                 const std::function<std::optional<T>(const QJsonValue&, const QString&, QString*)>& read) {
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

// Integer value of a JSON number without fraction, if it is one.
std::optional<qint64> jsonInteger(const QJsonValue& value);

QJsonArray toJsonArray(const QStringList& texts);

}  // namespace quillmore
