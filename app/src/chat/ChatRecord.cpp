// Reading and writing the chat records.
#include "chat/ChatRecord.h"

#include "preferences/Settings.h"

#include <QJsonObject>

#include <cmath>
#include <optional>

namespace quillmore {
namespace {

// Turns the records into a JSON object for the settings and back. Loading is all or nothing: each
// entry must be an object whose three numbers pass integer(), and one failure gives an empty map.
std::optional<qint64> integer(const QJsonValue& value) {
    if (!value.isDouble()) return std::nullopt;
    const double d = value.toDouble();
    // The limit lies just below 2^53, up to which a double holds each whole number exactly, so the
    // cast loses nothing.
    if (d != std::floor(d) || std::abs(d) > 9.0e15) return std::nullopt;
    return static_cast<qint64>(d);
}

}  // namespace

QHash<QString, ChatRecord> ChatRecord::load(const Settings& settings) {
    const std::optional<QJsonObject> stored = settings.chatRecords();
    if (!stored) return {};
    QHash<QString, ChatRecord> records;
    for (auto it = stored->begin(); it != stored->end(); ++it) {
        if (!it.value().isObject()) return {};
        const QJsonObject object = it.value().toObject();
        const auto best = integer(object.value("best"));
        const auto last = integer(object.value("last"));
        const auto chats = integer(object.value("chats"));
        // A missing key reads as undefined, which integer() turns down like a string or 7.5.
        if (!best || !last || !chats) return {};
        records.insert(it.key(), {*best, *last, *chats});
    }
    return records;
}

void ChatRecord::save(Settings& settings, const QHash<QString, ChatRecord>& records) {
    QJsonObject object;
    for (auto it = records.begin(); it != records.end(); ++it)
        object.insert(it.key(), QJsonObject{{"best", it->best}, {"last", it->last}, {"chats", it->chats}});
    settings.setChatRecords(object);
}

}  // namespace quillmore
