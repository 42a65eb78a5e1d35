// The learner's voiceprint in the speech folder (my-voice.json): reading it, strictly, finding the
// voice nearest to it, learning from a voice and forgetting it. A file that lacks a key, holds a
// wrong type or a date in another form counts as no voiceprint, like a missing or unreadable one.
// The voiceprint is biometric: it is written private to the user (0600 in a 0700 folder), whole
// or not at all.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <map>
#include <optional>
#include <vector>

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
// The voice of `voices` (by speaker id) nearest to the voiceprint, with its distance; none
// without a voiceprint or voices. The first of equally near voices wins.
struct Nearest {
    qint64 id = 0;
    float distance = 0;
};
std::optional<Nearest> nearest(const std::map<qint64, std::vector<float>>& voices, const std::optional<Print>& print);
// Folds `embedding` into the voiceprint at `file` (a plain mean for the first ten learnings, a
// tenth for each after) and rewrites it; a missing or damaged file starts a new one. Learnings
// from any thread are taken one at a time, so none is lost.
void learn(const std::vector<float>& embedding, const QString& file);
// Deletes the voiceprint; "forgot your voice" is logged once the file is gone (no file is none),
// the reason otherwise. Whether it is gone.
bool forget(const QString& file);

}  // namespace quillmore::MyVoice
