// The JSON form is read strictly: integers must be written as integers (3, not 3.0), every
// required key must be there with its type, and one bad value fails the whole transcript.
#include "meetings/MeetingTranscript.h"

#include "base/Json.h"
#include "base/JsonWriting.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quillmore {

using namespace JsonWriting;
using json = nlohmann::json;
using TranscriptReader = BasicJsonReader<json>;

namespace {

// Carries a transcript to and from JSON and decides what its voices are called. Reading goes from
// the transcript's table of keys down to those for speakers and lines, each handed to readRecord,
// while writing names the same keys by hand, so a key changed on one side has to change on the
// other. The choice of the learner sets the names, the main and further ids and the confirmed flag
// together; a caller that is less certain lowers the flag afterwards.
std::optional<MeetingTranscript::Line> readLine(const json& v, const QString& path, QString* error) {
    using Line = MeetingTranscript::Line;
    static const QList<JsonField<Line, json>> fields{
        field("id", &Line::id),
        field("speaker", &Line::speaker),
        field("start", &Line::start),
        field("end", &Line::end),
        field("text", &Line::text),
        {"confidence",
         [](TranscriptReader& r, Line& out) { out.confidence = static_cast<float>(r.decimal("confidence")); }},
    };
    return readRecord(v, path, error, fields);
}

std::optional<MeetingTranscript::Speaker> readSpeaker(const json& v, const QString& path, QString* error) {
    using Speaker = MeetingTranscript::Speaker;
    // The table is static, so it is built once and shared by all speakers. The voiceprint has its
    // own reader because it may be absent, and then stays unset, and because its numbers are
    // narrowed to float.
    static const QList<JsonField<Speaker, json>> fields{
        field("id", &Speaker::id),
        field("name", &Speaker::name),
        field("seconds", &Speaker::seconds),
        field("words", &Speaker::words),
        {"voiceprint",
         [](TranscriptReader& r, Speaker& out) {
             if (const auto print = r.optionalDecimals("voiceprint"))
                 out.voiceprint = std::vector<float>(print->begin(), print->end());
         }},
    };
    return readRecord(v, path, error, fields);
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
    // The learner's voice with the most talk comes first and becomes `you`; the rest go to
    // `alsoYou`. For ids 1 with 40 s and 3 with 90 s, `you` is 3 and `alsoYou` holds 1. Equal
    // times keep the order of `speakers`.
    std::stable_sort(chosen.begin(), chosen.end(), [](const Speaker* a, const Speaker* b) { return a->seconds > b->seconds; });
    QList<qint64> order;
    for (const Speaker* speaker : chosen) order.append(speaker->id);
    // When no speaker has any of the ids, the ids themselves are kept, sorted because a QSet has
    // no fixed order. A call in which the learner said nothing still gets `you` = 0 this way.
    if (order.isEmpty()) {
        order = QList<qint64>(ids.begin(), ids.end());
        std::sort(order.begin(), order.end());
    }
    // Still empty only when `ids` was empty: nobody is the learner.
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
    // Set on every path, even for empty `ids`, so a caller with a mere guess must clear it after
    // this call.
    youConfirmed = true;

    QSet<qint64> seen;
    int counter = 0;
    // Numbers follow the first line of each voice and skip the learner's. With lines by 4, 0, 2, 4
    // and the learner 0, voice 4 is "Person 1" and voice 2 is "Person 2".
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
    // Done apart from the lines, so that a learner's voice without any line is named too.
    for (Speaker& speaker : speakers)
        if (ids.contains(speaker.id)) speaker.name = "You";
}

json MeetingTranscript::toJson() const {
    json out = json::object();
    out["mode"] = utf8(mode);
    json speakerArray = json::array();
    for (const Speaker& speaker : speakers) {
        json s = {{"id", speaker.id}, {"name", utf8(speaker.name)}, {"seconds", speaker.seconds}, {"words", speaker.words}};
        // An unset optional leaves its key out instead of writing null; `you`, `youBy` and
        // `alsoYou` below follow the same rule.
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
    static const QList<JsonField<MeetingTranscript, json>> fields{
        field("mode", &MeetingTranscript::mode),
        {"speakers",
         [](TranscriptReader& r, MeetingTranscript& out) { out.speakers = r.list<Speaker>("speakers", readSpeaker); }},
        {"lines",
         [](TranscriptReader& r, MeetingTranscript& out) { out.lines = r.list<Line>("lines", readLine); }},
        field("you", &MeetingTranscript::you),
        field("youConfirmed", &MeetingTranscript::youConfirmed),
        field("seconds", &MeetingTranscript::seconds),
        field("youBy", &MeetingTranscript::youBy),
        field("alsoYou", &MeetingTranscript::alsoYou),
    };
    return readRecord(value, "", error, fields);
}

}  // namespace quillmore
