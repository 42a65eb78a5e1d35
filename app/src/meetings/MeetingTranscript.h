// The transcript of one recorded meeting: its voices, what they said in timed lines, which voice
// is the learner and how that was found; its JSON form, kept inside report.json; the renaming of
// voices once the learner's are known.
#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <vector>

namespace quillmore {

struct MeetingTranscript {
    struct Line {
        qint64 id = 0;       // position in lines
        qint64 speaker = 0;  // the voice that said it
        double start = 0;    // seconds from the start of the recording
        double end = 0;
        QString text;
        float confidence = 0;  // the lowest confidence among its words
        bool operator==(const Line&) const = default;
    };

    struct Speaker {
        qint64 id = 0;
        QString name;  // "You", "Person <n>", or empty until the voices are named
        double seconds = 0;
        qint64 words = 0;
        std::optional<std::vector<float>> voiceprint;
        bool operator==(const Speaker&) const = default;
    };

    QString mode;  // "call" or "room"
    QList<Speaker> speakers;
    QList<Line> lines;
    std::optional<qint64> you;
    bool youConfirmed = false;
    double seconds = 0;
    std::optional<QString> youBy;  // "mic", "voice", "maybe", "guess" or "picked"
    std::optional<QList<qint64>> alsoYou;

    bool operator==(const MeetingTranscript&) const = default;

    // The name of the first speaker with `id`, "?" when there is none.
    QString name(qint64 id) const;
    // Makes the voices of `ids` the learner's and names every other voice "Person <n>" in the
    // order of its first line.
    void setYou(const QSet<qint64>& ids);

    nlohmann::json toJson() const;
    // None when a required key is missing or any value has the wrong type; `error` says where.
    static std::optional<MeetingTranscript> fromJson(const nlohmann::json& value, QString* error = nullptr);
};

// One recognised word, while a transcript is built.
struct MeetingWord {
    QString text;
    double start = 0;
    double end = 0;
    float confidence = 0;
    bool operator==(const MeetingWord&) const = default;
};

}  // namespace quillmore
