// The learner's voiceprint in the speech folder (my-voice.json): reading it, strictly, and
// forgetting it. A file that lacks a key, holds a wrong type or a date in another form counts
// as no voiceprint, like a missing or unreadable one.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace quillmore::MyVoice {

struct Print {
    QList<float> centroid;
    qint64 meetings = 0;
    QDateTime updated;
    bool operator==(const Print&) const = default;
};

// <speech folder>/my-voice.json.
QString defaultFile();
// The voiceprint at `file`; none when there is none or it does not decode.
std::optional<Print> read(const QString& file);
// Deletes the voiceprint, ignoring a failure (no file is none), and logs that it forgot it.
void forget(const QString& file);

}  // namespace quillmore::MyVoice
