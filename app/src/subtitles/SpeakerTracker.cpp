// A pass takes the lock three times: to copy the voices and the timeline, to update centroids and
// found voices, and to write the timeline, talk, numbers and merges. The diarizer and the first
// rules run without it, so the main thread's reads never wait for a diarization. Where the order
// of equal entries is open, lower voice indices (then lower speaker ids) come first.
#include "subtitles/SpeakerTracker.h"

#include <fmt/printf.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace quillmore {
namespace {

// Gives the speakers of successive, overlapping audio windows lasting identities. Each window is
// diarized, its local speakers are matched to known voices by shared time and by embedding, and
// the end of the timeline is rewritten with the result. Voices gather speech until they earn a
// number, and voices that turn out alike are merged. Voices are addressed by their index in one
// vector, which the timeline, the apart pairs and the merge links all refer to, so matching and
// merging never remove an entry. The sample rate turns a window's sample count into seconds.
constexpr double kRate = 16000;
// Segment bounds are single precision, so a share or a length at a threshold's exact edge is
// taken with this much slack.
constexpr double kSlack = 1e-6;

QString text(const std::string& s) { return QString::fromStdString(s); }

// Running mean over the shorter length: a shorter embedding shortens the centroid.
void average(std::vector<float>& into, int intoCount, const std::vector<float>& other, int otherCount) {
    const std::size_t n = std::min(into.size(), other.size());
    into.resize(n);
    // Each side weighs by its count: 0.2 held by 3 samples and 0.6 held by 1 average to 0.3. The
    // counts must not both be zero.
    const float total = float(intoCount + otherCount);
    for (std::size_t i = 0; i < n; ++i) into[i] = (into[i] * float(intoCount) + other[i] * float(otherCount)) / total;
}

// One value that is not finite would spread into the running mean of a centroid and stay there.
bool usable(const std::vector<float>& embedding) {
    return !embedding.empty() && std::all_of(embedding.begin(), embedding.end(), [](float x) { return std::isfinite(x); });
}

}  // namespace

// A diarizer result with what cannot be used left out: segments without a speaker, with a
// bound that is not a number, or that end before they start; embeddings that are empty or hold
// a value that is not a number.
struct SpeakerTracker::Window {
    struct Segment {
        int speaker = 0;
        float start = 0;
        float end = 0;
    };
    std::vector<Segment> segments;
    std::map<int, std::vector<float>> embeddings;
    std::map<int, double> speech;  // by speaker, the sum of its segment lengths

    // Segments and embeddings are filtered separately, so a speaker may keep one without the
    // other. Without an embedding it can be matched only by overlap; without segments its speech
    // counts as 0.
    explicit Window(const Diarization& result) {
        for (const DiarizedSegment& s : result.segments) {
            if (!s.speaker || !std::isfinite(s.start) || !std::isfinite(s.end) || s.end < s.start) continue;
            segments.push_back({*s.speaker, s.start, s.end});
            speech[*s.speaker] += double(s.end - s.start);
        }
        for (const auto& [id, embedding] : result.centroids)
            if (usable(embedding)) embeddings.emplace(id, embedding);
    }
    double speechOf(int speaker) const {
        const auto it = speech.find(speaker);
        return it == speech.end() ? 0 : it->second;
    }
};

SpeakerTracker::SpeakerTracker(std::unique_ptr<Diarizer> kit, Settings settings)
    : settings_(settings), kit_(std::move(kit)) {}

// Cosine distance over the length both share: 0 for the same direction, 1 for unrelated vectors, 2
// for opposite ones. An empty vector counts as unrelated.
float SpeakerTracker::distance(const std::vector<float>& a, const std::vector<float>& b) {
    const std::size_t n = std::min(a.size(), b.size());
    if (n == 0) return 1.0f;
    float dot = 0, aa = 0, bb = 0;
    for (std::size_t i = 0; i < n; ++i) {
        dot += a[i] * b[i];
        aa += a[i] * a[i];
        bb += b[i] * b[i];
    }
    // The floor on the divisor keeps an all-zero vector from dividing by zero; its distance comes
    // out as 1.
    return 1.0f - dot / std::max(std::sqrt(aa * bb), 1e-9f);
}

// Tries the rules from strongest to weakest: overlap, fingerprint, same, and then, under the lock,
// nearest or new. A speaker settled by one rule is skipped by the next. One with neither enough
// overlap nor an embedding gets no pick.
SpeakerTracker::Matched SpeakerTracker::match(const Window& window, double start) {
    std::vector<Voice> voices;
    std::vector<Stretch> timeline;
    {
        std::lock_guard guard(lock_);
        voices = voices_;
        timeline = timeline_;
    }
    std::vector<int> live;
    // Merged voices stay in the vector but take no part in matching by embedding.
    for (int v = 0; v < int(voices.size()); ++v)
        if (!voices[v].mergedInto) live.push_back(v);

    std::map<int, int> mapped;  // speaker -> voice
    std::set<int> taken;
    struct Record {
        Pick pick;
        QString note;
    };
    std::map<int, Record> records;  // by speaker
    // Does not mark the voice as taken. The overlap and fingerprint rules do that themselves; the
    // same and nearest rules leave it out because several speakers may share a voice there.
    const auto assign = [&](int speaker, int voice, QString rule, double value, const std::string& note) {
        mapped[speaker] = voice;
        records[speaker] = {Pick{std::move(rule), voice, value, 0, {}}, text(note)};
    };

    // Overlap with earlier labels.
    std::map<int, std::map<int, double>> overlap;  // speaker -> voice -> seconds
    for (const Window::Segment& segment : window.segments) {
        // Segment times count from the window's start, the timeline from the recording's. In a
        // window starting at 10, a segment from 2 to 5 covers 12 to 15 and shares 1 second with a
        // stretch from 11 to 13.
        const double s = start + segment.start, e = start + segment.end;
        for (const Stretch& stretch : timeline)
            if (s < stretch.end && stretch.start < e)
                overlap[segment.speaker][stretch.voice] += std::min(stretch.end, e) - std::max(s, stretch.start);
    }
    struct Entry {
        int speaker, voice;
        double seconds;
    };
    std::vector<Entry> entries;
    std::map<int, double> overlapTotal;
    for (const auto& [speaker, byVoice] : overlap)
        for (const auto& [voice, seconds] : byVoice) {
            entries.push_back({speaker, voice, seconds});
            overlapTotal[speaker] += seconds;
        }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.seconds > b.seconds || (a.seconds == b.seconds && a.voice < b.voice);
    });
    // Longest overlap first, and each voice goes to one speaker at most, so the speaker with the
    // stronger claim keeps it.
    for (const Entry& entry : entries) {
        if (mapped.count(entry.speaker) || taken.count(entry.voice)) continue;
        // Needs a second of overlap and 60 percent of all the speaker's overlap. With 3 seconds on
        // one voice and 2.5 on another, the bar is 3.3, so neither qualifies and the embedding
        // decides.
        if (entry.seconds < 1.0 - kSlack || entry.seconds < 0.6 * overlapTotal[entry.speaker] - kSlack) continue;
        taken.insert(entry.voice);
        assign(entry.speaker, entry.voice, "overlap", entry.seconds,
               fmt::sprintf("voice %d (overlap %.0fs)", entry.voice, entry.seconds));
    }

    // The live voices nearest to each embedding.
    std::map<int, std::vector<Nearest>> nearest;
    // Measured on the copied centroids, before this window changes any. The three closest are kept
    // for the pick, and the first appears in the note of a new voice.
    for (const auto& [speaker, embedding] : window.embeddings) {
        std::vector<Nearest> list;
        for (int v : live) list.push_back({v, distance(voices[v].centroid, embedding)});
        std::stable_sort(list.begin(), list.end(), [](const Nearest& a, const Nearest& b) { return a.d < b.d; });
        if (list.size() > 3) list.resize(3);
        nearest[speaker] = std::move(list);
    }

    // Fingerprint: the closest pairs of a free speaker and a free voice first.
    struct Candidate {
        int speaker, voice;
        float d;
    };
    std::vector<Candidate> candidates;
    for (int v : live) {
        if (taken.count(v)) continue;
        for (const auto& [speaker, embedding] : window.embeddings)
            if (!mapped.count(speaker)) candidates.push_back({speaker, v, distance(voices[v].centroid, embedding)});
    }
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) { return a.d < b.d; });
    for (const Candidate& c : candidates) {
        if (mapped.count(c.speaker) || taken.count(c.voice) || !(c.d < settings_.match)) continue;
        taken.insert(c.voice);
        assign(c.speaker, c.voice, "fingerprint", c.d, fmt::sprintf("voice %d (fingerprint %.2f)", c.voice, c.d));
    }

    // The voice nearest to `embedding` among the live ones, the lowest index on ties.
    const auto nearestVoice = [&](const std::vector<Voice>& pool, const std::vector<float>& embedding) {
        std::optional<Nearest> best;
        for (int v : live) {
            const float d = distance(pool[v].centroid, embedding);
            if (!best || d < best->d) best = Nearest{v, d};
        }
        return best;
    };

    // Same: a speaker the diarizer split off a voice already taken in this window.
    for (const auto& [speaker, embedding] : window.embeddings) {
        if (mapped.count(speaker)) continue;
        const auto best = nearestVoice(voices, embedding);
        // Taken voices are allowed here, unlike in the two rules before, which is how two speakers
        // of one window end up as one voice.
        if (best && best->d < settings_.sameBelow)
            assign(speaker, best->voice, "same", best->d, fmt::sprintf("voice %d (same, %.2f)", best->voice, best->d));
    }

    {
        std::lock_guard guard(lock_);
        for (const auto& [speaker, embedding] : window.embeddings) {
            if (const auto it = mapped.find(speaker); it != mapped.end()) {
                Voice& voice = voices_[it->second];
                // A window's embedding weighs as one sample, however long the speaker talked. The
                // count must be raised after the averaging, which needs the old one.
                average(voice.centroid, voice.count, embedding, 1);
                ++voice.count;
                continue;
            }
            const double speech = window.speechOf(speaker);
            // Too little speech to found a voice: the nearest one is used at any distance, and its
            // centroid is left alone so that a brief sound does not shift it. With no live voice
            // yet, even a short speaker founds one.
            if (!live.empty() && speech < settings_.minNew - kSlack) {
                // There is a result because live is not empty. The centroids are the current ones,
                // including changes made earlier in this loop.
                const Nearest best = *nearestVoice(voices_, embedding);
                assign(speaker, best.voice, "nearest", best.d,
                       fmt::sprintf("voice %d (nearest, short %.1fs, %.2f)", best.voice, speech, best.d));
                continue;
            }
            // The index is the size before the append. live is not extended, so later speakers of
            // this window are not compared with the new voice.
            const int index = int(voices_.size());
            voices_.push_back({embedding, 1, 0, 0, {}, {}});
            const std::vector<Nearest>& list = nearest[speaker];
            std::string note = fmt::sprintf("voice %d (new", index);
            if (!list.empty()) note += fmt::sprintf(", nearest voice %d at %.2f", list.front().voice, list.front().d);
            assign(speaker, index, "new", list.empty() ? 0 : list.front().d, note + ")");
        }
    }

    Matched out;
    for (auto& [speaker, record] : records) {
        record.pick.talk = window.speechOf(speaker);
        // The lookup creates an empty list for a speaker matched by overlap alone, without an
        // embedding.
        record.pick.nearest = nearest[speaker];
        out.picks.emplace(speaker, std::move(record.pick));
        out.notes << record.note;
    }
    return out;
}

// Returns the notes of the pass, or the diarizer's error, in which case voices and timeline stay
// as they were.
std::variant<QStringList, QString> SpeakerTracker::update(const std::vector<float>& samples, double start) {
    auto result = kit_->diarize(samples);
    if (auto* error = std::get_if<QString>(&result)) return *error;
    const Window window(std::get<Diarization>(result));
    Matched matched = match(window, start);

    const double end = start + double(samples.size()) / kRate;
    const double newest = end - settings_.step;
    // Only the time from zone on is relabelled. A window of 160000 samples starting at 20 ends at
    // 30; with a relabel length of 5 the zone begins at 25, and with a step of 2 the newest part
    // begins at 28.
    const double zone = std::max(start, end - settings_.relabel);

    std::map<int, double> talk;  // by voice, speech in the newest part
    std::vector<Stretch> fresh;
    for (const Window::Segment& segment : window.segments) {
        const auto it = matched.picks.find(segment.speaker);
        if (it == matched.picks.end()) continue;
        const Pick& pick = it->second;
        const double s = start + segment.start, e = start + segment.end;
        // Counts only speech in the newest part, so that windows advancing by one step do not
        // count the same seconds again. With newest at 28, a segment from 27 to 29.5 adds 1.5.
        if (const double f = std::max(newest, s); f < e) talk[pick.voice] += e - f;
        const double lo = std::max(zone, s), hi = std::min(e, end);
        if (lo < hi) fresh.push_back({lo, hi, pick.voice, pick});
    }
    std::stable_sort(fresh.begin(), fresh.end(), [](const Stretch& a, const Stretch& b) { return a.start < b.start; });

    std::set<int> heard;
    for (const auto& [speaker, pick] : matched.picks) heard.insert(pick.voice);

    std::lock_guard guard(lock_);
    // Voices heard in the same window are probably different people, so mergeClose holds them to
    // the stricter limit. The set is sorted, which gives each pair its lower index first, as the
    // lookup there expects.
    for (auto a = heard.begin(); a != heard.end(); ++a)
        for (auto b = std::next(a); b != heard.end(); ++b) apart_.insert({*a, *b});

    std::vector<Stretch> timeline;
    for (Stretch& stretch : timeline_) {
        // Stretches that begin in the zone give way to the fresh ones, and one that crosses into
        // it is cut. With the zone at 25, 24 to 27 becomes 24 to 25. Appending the sorted fresh
        // stretches afterwards leaves no old label inside the zone.
        if (stretch.start >= zone) continue;
        stretch.end = std::min(stretch.end, zone);
        stretch.pick.reset();
        timeline.push_back(std::move(stretch));
    }
    for (Stretch& stretch : fresh) timeline.push_back(std::move(stretch));
    // Bounds the timeline's growth; number() finds nothing for times forgotten here.
    std::erase_if(timeline, [&](const Stretch& s) { return s.end < end - settings_.keep; });
    timeline_ = std::move(timeline);

    QStringList confirmed;
    for (const auto& [index, seconds] : talk) {
        Voice& voice = voices_[index];
        voice.talk += seconds;
        // Raised once per pass, because talk has already been summed by voice.
        ++voice.passes;
        // A number needs both enough speech and enough passes, so one long burst in a single pass
        // need not suffice. A voice that has a number keeps it.
        if (voice.number || voice.talk < settings_.confirmSeconds - kSlack || voice.passes < settings_.confirmPasses)
            continue;
        // The stored number is one lower than the note's, which prints the counter after it is
        // raised: 0 is shown as Person 1.
        voice.number = numbered_++;
        confirmed << text(fmt::sprintf("voice %d is now Person %d", index, numbered_));
    }
    // Merging comes after numbering, so a number given in this pass already counts in the choice
    // of which voice stays.
    return matched.notes + confirmed + mergeClose();
}

// Takes no lock; the caller must hold it. Each round merges the closest pair and then measures
// again, since the merged centroid has moved. Every round leaves one live voice fewer, so the loop
// ends.
QStringList SpeakerTracker::mergeClose() {
    QStringList notes;
    for (;;) {
        std::vector<int> live;
        for (int v = 0; v < int(voices_.size()); ++v)
            if (!voices_[v].mergedInto) live.push_back(v);
        std::optional<std::pair<int, int>> best;
        float bestD = 0;
        for (std::size_t i = 0; i < live.size(); ++i)
            for (std::size_t j = i + 1; j < live.size(); ++j) {
                const int a = live[i], b = live[j];
                const float d = distance(voices_[a].centroid, voices_[b].centroid);
                if (!std::isfinite(d)) continue;
                // Below sameBelow a pair merges even if both were heard in one window; between the
                // two limits it merges only if they never were.
                const bool candidate = d < settings_.sameBelow || (d < settings_.mergeBelow && !apart_.count({a, b}));
                if (candidate && (!best || d < bestD)) {
                    best = {a, b};
                    bestD = d;
                }
            }
        if (!best) return notes;

        auto [keeper, goes] = *best;
        const Voice& a = voices_[keeper];
        const Voice& b = voices_[goes];
        // A numbered voice outlasts one without a number, and of two numbers the lower stays, so a
        // person keeps the earliest number. Otherwise the lower index stays.
        if ((b.number && !a.number) || (a.number && b.number && *b.number < *a.number)) std::swap(keeper, goes);
        Voice& kept = voices_[keeper];
        Voice& gone = voices_[goes];
        average(kept.centroid, kept.count, gone.centroid, gone.count);
        kept.count += gone.count;
        kept.talk += gone.talk;
        kept.passes += gone.passes;
        // The entry remains so that the other indices still hold. The keeper may itself be merged
        // later, so these links can form a chain.
        gone.mergedInto = keeper;

        // Without this, later windows would match by overlap to a voice that no longer takes part.
        for (Stretch& stretch : timeline_)
            if (stretch.voice == goes) stretch.voice = keeper;
        std::set<std::pair<int, int>> apart;
        // Pairs move over to the keeper, are put back in order, and vanish if both ends are now
        // the same. Merging 5 into 2 drops {2, 5} and turns {3, 5} into {2, 3}.
        for (auto [x, y] : apart_) {
            if (x == goes) x = keeper;
            if (y == goes) y = keeper;
            if (x != y) apart.insert({std::min(x, y), std::max(x, y)});
        }
        apart_ = std::move(apart);
        notes << text(fmt::sprintf("merged voice %d into %d (%.2f apart)", goes, keeper, bestD));
    }
}

// The number of the voice that covers most of the span. If that voice is not confirmed yet the
// answer is none, even when a numbered voice covers a smaller part.
std::optional<int> SpeakerTracker::number(double from, double to) const {
    std::lock_guard guard(lock_);
    std::map<int, double> totals;
    for (const Stretch& stretch : timeline_)
        if (from < stretch.end && stretch.start < to)
            totals[stretch.voice] += std::min(stretch.end, to) - std::max(stretch.start, from);
    std::optional<std::pair<int, double>> best;
    // The strict comparison lets the lower index win a tie, as the map runs in index order.
    for (const auto& [voice, total] : totals)
        if (!best || total > best->second) best = {voice, total};
    if (!best) return std::nullopt;
    return voices_[best->first].number;
}

}  // namespace quillmore
