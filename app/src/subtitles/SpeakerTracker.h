// Stable voices from diarization passes over a sliding window of live sound: each pass maps the
// window's speakers onto the tracker's own voices by a fixed order of rules (overlap with earlier
// labels, fingerprint, same, nearest, new), writes who spoke when on a timeline of stream time,
// numbers a voice as a person once it has been heard long enough, and merges voices that turn out
// to be one. Every label keeps the rule that made it, so the debug view can say why. Also the one
// measure between voice embeddings, which meetings use too.
#pragma once

#include "platform/Diarizer.h"

#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace quillmore {

class SpeakerTracker {
public:
    // The tuning, fixed at creation; the values are the live subtitles' own.
    struct Settings {
        double step = 3.0;  // seconds of new sound per pass; only speech in them counts as talk
        double window = 30.0;  // seconds the caller keeps and passes on; not read here
        double relabel = 10.0;  // the newest seconds of a window that every pass labels again
        float match = 0.35f;  // a speaker takes a free voice by fingerprint below this distance
        double minNew = 2.0;  // seconds of speech a speaker needs to found a voice
        double confirmSeconds = 4.0;  // talk a voice needs before it becomes a person
        int confirmPasses = 2;  // passes with talk a voice needs before it becomes a person
        float mergeBelow = 0.25f;  // voices never heard together merge below this distance
        float sameBelow = 0.15f;  // voices merge below this even when heard together
        double keep = 120.0;  // seconds a stretch stays on the timeline after it ends
    };

    struct Nearest {
        int voice = 0;
        float d = 0;
        bool operator==(const Nearest&) const = default;
    };

    // The decision that labelled a stretch.
    struct Pick {
        QString rule;  // "overlap", "fingerprint", "same", "nearest" or "new"
        int voice = 0;  // the voice the rule chose
        double value = 0;  // overlap seconds for "overlap", else a distance (0 for "new" without voices)
        double talk = 0;  // the window speaker's speech in the window
        std::vector<Nearest> nearest;  // up to three live voices nearest to its embedding, nearest first
        bool operator==(const Pick&) const = default;
    };

    // Which voice spoke when, in stream seconds; only the latest pass's stretches carry a pick.
    struct Stretch {
        double start = 0;
        double end = 0;
        int voice = 0;
        std::optional<Pick> pick;
        bool operator==(const Stretch&) const = default;
    };

    SpeakerTracker(std::unique_ptr<Diarizer> kit, Settings settings);

    // One pass over `samples` (16 kHz mono) whose first sample is at stream time `start`: the
    // notes of the pass, or the diarizer's reason unchanged, in which case nothing has changed.
    // One pass at a time.
    std::variant<QStringList, QString> update(const std::vector<float>& samples, double start);

    // The 0-based person who talked longest within [from, to]; none when nobody was labelled
    // there or that voice is still provisional. Any thread.
    std::optional<int> number(double from, double to) const;
    // One line per voice that talked within [from, to], the longest first: why it got that voice.
    QStringList explain(double from, double to) const;
    // The voices, the close pairs and the settings, in two or three lines.
    QStringList status() const;

    const Settings& settings() const { return settings_; }

    // The cosine distance over the shorter length: 0 for the same direction, up to 2 for
    // opposite ones, 1 when either is empty or all zeros.
    static float distance(const std::vector<float>& a, const std::vector<float>& b);

private:
    struct Voice {
        std::vector<float> centroid;
        int count = 0;
        double talk = 0;
        int passes = 0;
        std::optional<int> number;
        std::optional<int> mergedInto;
    };
    // The window speakers mapped to voices: each one's pick by speaker id, and the notes.
    struct Matched {
        std::map<int, Pick> picks;
        QStringList notes;
    };
    struct Window;

    Matched match(const Window& window, double start);
    QStringList mergeClose();
    std::string tag(int voice) const;

    const Settings settings_;
    const std::unique_ptr<Diarizer> kit_;
    mutable std::mutex lock_;  // guards the four fields below
    std::vector<Voice> voices_;
    std::vector<Stretch> timeline_;
    std::set<std::pair<int, int>> apart_;  // voices heard in one window, smaller first
    int numbered_ = 0;
};

}  // namespace quillmore
