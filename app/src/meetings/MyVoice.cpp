// The file's three keys, each of its exact type.
#include "meetings/MyVoice.h"

#include "core/IsoDate.h"
#include "core/Json.h"
#include "core/Log.h"
#include "meetings/MeetingStore.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace quillmore::MyVoice {

QString defaultFile() { return QDir(MeetingStore::speechFolder()).filePath("my-voice.json"); }

std::optional<Print> read(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) return std::nullopt;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(in.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) return std::nullopt;
    const QJsonObject object = doc.object();
    const QJsonValue centroid = object.value("centroid");
    const auto meetings = jsonInteger(object.value("meetings"));
    const QJsonValue updated = object.value("updated");
    if (!centroid.isArray() || !meetings || !updated.isString()) return std::nullopt;
    Print print;
    for (const QJsonValue& value : centroid.toArray()) {
        if (!value.isDouble()) return std::nullopt;
        print.centroid.append(float(value.toDouble()));
    }
    print.meetings = *meetings;
    const auto date = parseIsoDateTime(updated.toString());
    if (!date) return std::nullopt;
    print.updated = *date;
    return print;
}

void forget(const QString& file) {
    QFile::remove(file);
    Log::info("meeting: forgot your voice");
}

}  // namespace quillmore::MyVoice
