// The JSON form is read strictly: integers must be written as integers (3, not 3.0), every
// required key must be there with its type, and one bad value fails the whole transcript.
#include "meetings/MeetingTranscript.h"

#include <QRegularExpression>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace quillmore {

using json = nlohmann::json;

namespace {

// A float as the shortest decimal that reads back as it (0.4f is written 0.4).
double shortest(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    *written.ptr = '\0';
    return std::strtod(text, nullptr);
}

std::string utf8(const QString& text) { return text.toStdString(); }

// Reads the keys of one object; the first failure sticks, with the path of the bad key.
class Fields {
public:
    Fields(const json& value, QString path, QString* error) : object_(value), path_(std::move(path)), error_(error) {
        if (!value.is_object()) fail("", "is not an object");
    }
    bool ok() const { return ok_; }

    qint64 integer(const char* key) { return read(key, [&](const json& v) { return asInteger(v); }).value_or(0); }
    double number(const char* key) { return read(key, [&](const json& v) { return asNumber(v); }).value_or(0); }
    QString text(const char* key) { return read(key, [&](const json& v) { return asText(v); }).value_or(QString()); }
    bool flag(const char* key) {
        return read(key, [&](const json& v) -> std::optional<bool> {
                   if (!v.is_boolean()) return std::nullopt;
                   return v.get<bool>();
               }).value_or(false);
    }

    template <class Read>
    auto read(const char* key, Read convert) -> decltype(convert(std::declval<const json&>())) {
        if (!ok_) return std::nullopt;
        const auto found = object_.find(key);
        if (found == object_.end() || found->is_null()) return fail(key, "is missing"), std::nullopt;
        auto value = convert(*found);
        if (!value) fail(key, "has the wrong type");
        return value;
    }

    // An optional key: missing or null is absent; present with the wrong type fails.
    template <class Read>
    auto optional(const char* key, Read convert) -> decltype(convert(std::declval<const json&>())) {
        if (!ok_) return std::nullopt;
        const auto found = object_.find(key);
        if (found == object_.end() || found->is_null()) return std::nullopt;
        auto value = convert(*found);
        if (!value) fail(key, "has the wrong type");
        return value;
    }

    QString child(const char* key) const { return path_.isEmpty() ? QString(key) : path_ + '.' + key; }
    QString* error() const { return error_; }

    static std::optional<qint64> asInteger(const json& v) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > std::uint64_t(std::numeric_limits<qint64>::max())) return std::nullopt;
            return qint64(u);
        }
        if (v.is_number_integer()) return v.get<qint64>();
        return std::nullopt;
    }
    static std::optional<double> asNumber(const json& v) {
        if (!v.is_number()) return std::nullopt;
        return v.get<double>();
    }
    static std::optional<QString> asText(const json& v) {
        if (!v.is_string()) return std::nullopt;
        return QString::fromStdString(v.get<std::string>());
    }

    void fail(const char* key, const char* what) {
        if (!ok_) return;
        ok_ = false;
        if (error_) *error_ = "key \"" + child(key) + "\" " + what;
    }

private:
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
        auto numbers = readArray<double>(a, Fields::asNumber);
        if (!numbers) return std::nullopt;
        return std::vector<float>(numbers->begin(), numbers->end());
    });
    if (!f.ok()) return std::nullopt;
    return speaker;
}

// A required array of records read by `read`; the first bad element fails with its own path.
template <class T, class Read>
QList<T> records(Fields& f, const json& object, const char* key, Read read) {
    if (!f.ok()) return {};
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) return f.fail(key, "is missing"), QList<T>{};
    if (!found->is_array()) return f.fail(key, "has the wrong type"), QList<T>{};
    QList<T> out;
    int index = 0;
    for (const json& item : *found) {
        auto record = read(item, f.child(key) + '[' + QString::number(index++) + ']', f.error());
        if (!record) {
            f.fail(key, "has a bad element");
            return {};
        }
        out.append(std::move(*record));
    }
    return out;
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
    t.speakers = records<Speaker>(f, value, "speakers", readSpeaker);
    t.lines = records<Line>(f, value, "lines", readLine);
    t.you = f.optional("you", Fields::asInteger);
    t.youConfirmed = f.flag("youConfirmed");
    t.seconds = f.number("seconds");
    t.youBy = f.optional("youBy", Fields::asText);
    t.alsoYou = f.optional("alsoYou", [](const json& a) { return readArray<qint64>(a, Fields::asInteger); });
    if (!f.ok()) return std::nullopt;
    return t;
}

namespace SpeakerAnimal {

const QStringList& all() {
    static const QStringList animals = {
        QString::fromUcs4(U"\U0001F98A"), QString::fromUcs4(U"\U0001F43C"), QString::fromUcs4(U"\U0001F419"),
        QString::fromUcs4(U"\U0001F989"), QString::fromUcs4(U"\U0001F422"), QString::fromUcs4(U"\U0001F41D"),
        QString::fromUcs4(U"\U0001F981"), QString::fromUcs4(U"\U0001F427"), QString::fromUcs4(U"\U0001F438"),
        QString::fromUcs4(U"\U0001F428"),
    };
    return animals;
}

QString label(const QString& name) {
    static const QString prefix = "Person ";
    static const QRegularExpression integer(R"(^[+-]?[0-9]+$)");
    if (!name.startsWith(prefix)) return name;
    const QString rest = name.mid(prefix.size());
    if (!integer.match(rest).hasMatch()) return name;
    bool ok = false;
    const qint64 n = rest.toLongLong(&ok);
    if (!ok || n < 1) return name;
    return all().at(static_cast<int>((n - 1) % 10)) + ' ' + name;
}

}  // namespace SpeakerAnimal

}  // namespace quillmore
