// The JSON form is read strictly: integers must be written as integers (3, not 3.0), every
// required key must be there with its type, and one bad value fails the whole transcript.
#include "meetings/MeetingTranscript.h"

#include "core/StrictJson.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quillmore {

using namespace StrictJson;

namespace {

std::optional<MeetingTranscript::Line> readLine(const json& v, const QString& path, QString* error) {
    Fields f(v, path, error);
    MeetingTranscript::Line line;
    line.id = f.integer("id");
    line.speaker = f.integer("speaker");
    line.start = f.number("start");
    line.end = f.number("end");
    line.text = f.text("text");
    line.confidence = static_cast<float>(f.number("confidence"));
    if (!f.ok()) return std::nullopt;
    return line;
}

std::optional<MeetingTranscript::Speaker> readSpeaker(const json& v, const QString& path, QString* error) {
    Fields f(v, path, error);
    MeetingTranscript::Speaker speaker;
    speaker.id = f.integer("id");
    speaker.name = f.text("name");
    speaker.seconds = f.number("seconds");
    speaker.words = f.integer("words");
    speaker.voiceprint = f.optional("voiceprint", [](const json& a) -> std::optional<std::vector<float>> {
        auto numbers = readArray<double>(a, asNumber);
        if (!numbers) return std::nullopt;
        return std::vector<float>(numbers->begin(), numbers->end());
    });
    if (!f.ok()) return std::nullopt;
    return speaker;
}

}  // namespace

QString MeetingTranscript::name(qint64 id) const {
    for (const Speaker& speaker : speakers)
        if (speaker.id == id) return speaker.name;
    return "?";
}

void MeetingTranscript::setYou(const QSet<qint64>& ids) {
    QList<const Speaker*> chosen;
    for (const Speaker& speaker : speakers)
        if (ids.contains(speaker.id)) chosen.append(&speaker);
    std::stable_sort(chosen.begin(), chosen.end(), [](const Speaker* a, const Speaker* b) { return a->seconds > b->seconds; });
    QList<qint64> order;
    for (const Speaker* speaker : chosen) order.append(speaker->id);
    if (order.isEmpty()) {
        order = QList<qint64>(ids.begin(), ids.end());
        std::sort(order.begin(), order.end());
    }
    if (order.isEmpty()) {
        you.reset();
        alsoYou.reset();
    } else {
        you = order.first();
        if (order.size() > 1)
            alsoYou = order.mid(1);
        else
            alsoYou.reset();
    }
    youConfirmed = true;

    QSet<qint64> seen;
    int counter = 0;
    for (const Line& line : lines) {
        if (seen.contains(line.speaker)) continue;
        seen.insert(line.speaker);
        if (ids.contains(line.speaker)) continue;
        ++counter;
        for (Speaker& speaker : speakers)
            if (speaker.id == line.speaker) {
                speaker.name = "Person " + QString::number(counter);
                break;
            }
    }
    for (Speaker& speaker : speakers)
        if (ids.contains(speaker.id)) speaker.name = "You";
}

json MeetingTranscript::toJson() const {
    json out = json::object();
    out["mode"] = utf8(mode);
    json speakerArray = json::array();
    for (const Speaker& speaker : speakers) {
        json s = {{"id", speaker.id}, {"name", utf8(speaker.name)}, {"seconds", speaker.seconds}, {"words", speaker.words}};
        if (speaker.voiceprint) {
            json print = json::array();
            for (float v : *speaker.voiceprint) print.push_back(shortest(v));
            s["voiceprint"] = std::move(print);
        }
        speakerArray.push_back(std::move(s));
    }
    out["speakers"] = std::move(speakerArray);
    json lineArray = json::array();
    for (const Line& line : lines)
        lineArray.push_back({{"id", line.id},
                             {"speaker", line.speaker},
                             {"start", line.start},
                             {"end", line.end},
                             {"text", utf8(line.text)},
                             {"confidence", shortest(line.confidence)}});
    out["lines"] = std::move(lineArray);
    if (you) out["you"] = *you;
    out["youConfirmed"] = youConfirmed;
    out["seconds"] = seconds;
    if (youBy) out["youBy"] = utf8(*youBy);
    if (alsoYou) out["alsoYou"] = std::vector<qint64>(alsoYou->begin(), alsoYou->end());
    return out;
}

std::optional<MeetingTranscript> MeetingTranscript::fromJson(const json& value, QString* error) {
    Fields f(value, "", error);
    MeetingTranscript t;
    t.mode = f.text("mode");
    t.speakers = f.records<Speaker>("speakers", readSpeaker);
    t.lines = f.records<Line>("lines", readLine);
    t.you = f.optional("you", asInteger);
    t.youConfirmed = f.flag("youConfirmed");
    t.seconds = f.number("seconds");
    t.youBy = f.optional("youBy", asText);
    t.alsoYou = f.optional("alsoYou", [](const json& a) { return readArray<qint64>(a, asInteger); });
    if (!f.ok()) return std::nullopt;
    return t;
}

}  // namespace quillmore
