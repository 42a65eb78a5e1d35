// Entries are read one by one so that one malformed entry does not hide the others.
#include "updates/UpdateFeed.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillmore::UpdateFeed {
namespace {

// Turns the feed's JSON into usable entries and picks the one to offer. parse() hands each array
// element to readItem(), which drops the unusable ones, and newest() ranks a list with
// compareVersions(). Signatures are only decoded and measured here, not verified against a key.
constexpr qsizetype kSignatureBytes = 64;

std::optional<UpdateItem> readItem(const QJsonValue& value, const QUrl& feed) {
    if (!value.isObject()) return std::nullopt;
    const QJsonObject entry = value.toObject();
    UpdateItem item;
    item.version = entry.value("version").toString();
    item.displayVersion = entry.value("displayVersion").toString(item.version);
    // The address may be relative: with a feed at /updates/feed.json, "a.tar.gz" becomes
    // /updates/a.tar.gz. An empty one would resolve to the feed itself, so the check below also
    // looks at the raw text.
    item.url = feed.resolved(QUrl(entry.value("url").toString()));
    item.notes = entry.value("notes").toString();
    // A bad base64 character makes the result empty, which then fails the size check.
    item.signature = QByteArray::fromBase64(entry.value("signature").toString().toLatin1(),
                                            QByteArray::AbortOnBase64DecodingErrors);
    const QJsonValue length = entry.value("length");
    // JSON numbers arrive as doubles. 9e15 is just below 2^53, so whole numbers up to it are exact
    // and the cast can't overflow. A missing or unusable length doesn't reject the entry.
    if (length.isDouble() && length.toDouble() >= 0 && length.toDouble() < 9e15)
        item.contentLength = static_cast<qint64>(length.toDouble());
    if (item.version.isEmpty() || entry.value("url").toString().isEmpty() || !isSecureAddress(item.url) ||
        item.signature.size() != kSignatureBytes)
        return std::nullopt;
    return item;
}

}  // namespace

std::optional<QList<UpdateItem>> parse(const QByteArray& document, const QUrl& feed, QString* error) {
    QJsonParseError parseError{};
    const QJsonDocument json = QJsonDocument::fromJson(document, &parseError);
    if (parseError.error != QJsonParseError::NoError || !json.isObject() || !json.object().value("updates").isArray()) {
        if (error) *error = "The update feed could not be read.";
        return std::nullopt;
    }
    QList<UpdateItem> items;
    // An empty array, or one with only bad entries, gives an empty list and no error, unlike an
    // unreadable document.
    for (const QJsonValue& value : json.object().value("updates").toArray())
        if (auto item = readItem(value, feed)) items.append(*item);
    return items;
}

int compareVersions(const QString& a, const QString& b) {
    const QStringList left = a.split('.'), right = b.split('.');
    for (qsizetype i = 0; i < std::max(left.size(), right.size()); ++i) {
        // Running out of parts decides the order even against a zero, so "1.2" comes before
        // "1.2.0".
        if (i >= left.size()) return -1;
        if (i >= right.size()) return 1;
        bool leftNumber = false, rightNumber = false;
        const qulonglong l = left[i].toULongLong(&leftNumber), r = right[i].toULongLong(&rightNumber);
        // If either part isn't a number, both compare as text: "10" against "9b" puts "10" first.
        const int order = leftNumber && rightNumber ? (l < r ? -1 : l > r ? 1 : 0) : QString::compare(left[i], right[i]);
        if (order != 0) return order;
    }
    return 0;
}

std::optional<UpdateItem> newest(const QList<UpdateItem>& items, const QString& current) {
    std::optional<UpdateItem> best;
    for (const UpdateItem& item : items) {
        if (compareVersions(item.version, current) <= 0) continue;
        // Strictly greater, so the first of two entries with equal versions wins.
        if (!best || compareVersions(item.version, best->version) > 0) best = item;
    }
    return best;
}

bool isSecureAddress(const QUrl& address) {
    if (!address.isValid() || address.host().isEmpty()) return false;
    if (address.scheme() == "https") return true;
    if (address.scheme() != "http") return false;
    if (address.host() == "localhost") return true;
    // QHostAddress only parses numeric addresses and looks nothing up, so host names other than
    // localhost come out null and are refused.
    const QHostAddress host(address.host());
    return !host.isNull() && host.isLoopback();
}

}  // namespace quillmore::UpdateFeed
