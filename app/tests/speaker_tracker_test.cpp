// The live speaker tracker on a scripted diarizer: each case plays passes of segments and
// embeddings, and checks each pass's notes, then the persons, reasons and status it leaves.
// Embeddings are directions, so a distance of 1 − cos θ is an angle of θ between them.
#include "platform/fake/FakeDiarizer.h"
#include "subtitles/SpeakerTracker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quillmore;

namespace {

// Lines one to a row, so that a failure shows them as text.
std::string rows(const QStringList& lines) { return ("\n" + lines.join('\n')).toStdString(); }

using Embedding = std::vector<float>;

// The direction `degrees` in the x-y plane, `length` long.
Embedding at(double degrees, float length = 1) {
    const double r = degrees * M_PI / 180;
    // Length does not alter a cosine distance, but it does weigh in when embeddings are combined
    // into a centroid: the cases use lengths of 100 and 1000 to drag a voice's centroid towards a
    // new direction.
    return {length * float(std::cos(r)), length * float(std::sin(r)), 0};
}

// The direction whose distance from the x axis, as the tracker measures it, is the nearest to
// `edge` on the side asked for: the edge itself cannot be hit by single-precision cosines.
Embedding beside(float edge, bool above) {
    const Embedding x = {1, 0, 0};
    // A first guess from geometry: {1, y, 0} has cosine 1/√(1 + y²) with the x axis, so y = √(1/(1
    // − edge)² − 1). For 0.35 that is √(1/0.4225 − 1) ≈ 1.169. The loops below step down until the
    // distance is under the edge, then up to the first float that reaches it.
    float y = float(std::sqrt(1 / std::pow(1 - double(edge), 2) - 1));
    // Measuring with the tracker's own function makes the rounding here the same as in the
    // comparison under test.
    const auto d = [&](float v) { return SpeakerTracker::distance(x, {1, v, 0}); };
    while (d(y) >= edge) y = std::nextafter(y, 0.0f);
    while (d(y) < edge) y = std::nextafter(y, 10.0f);
    // After the loops y is the first step at or above the edge, so the float just before it is
    // still below.
    return above ? Embedding{1, y, 0} : Embedding{1, std::nextafter(y, 0.0f), 0};
}

// Times are seconds from the start of the window, not stream time. The speaker number belongs to
// its pass alone: speaker 0 of one pass may be voice 1 of the tracker.
struct Segment {
    int speaker;
    float start, end;
};

struct Pass {
    double start;  // stream time of the window's first sample
    double seconds;  // the window's length
    std::vector<Segment> segments;
    // Keyed by window speaker. A speaker may have segments and no entry here, and the first case
    // expects no voice for such a speaker.
    std::map<int, Embedding> embeddings;
    QStringList notes;
    // A non-empty text makes the fake answer with this failure instead of segments, and `notes` is
    // then not looked at.
    QString failure = {};  // the diarizer's reason, when it fails
};

struct Person {
    double from, to;
    // Counted from zero, while the notes and tags count from one: number 0 is "Person 1". Empty
    // means that the range has no person.
    std::optional<int> number;
};

// The expected lines tag a voice as "P1·v0" once it is Person 1 and as "…·v0" while it is
// provisional. The range is in stream time.
struct Reasons {
    double from, to;
    QStringList lines;
};

struct Case {
    const char* name;
    std::vector<Pass> passes;
    std::vector<Person> persons = {};
    std::vector<Reasons> reasons = {};
    QStringList status = {};  // unchecked when empty
};

// The tracker's default settings as its status prints them, always as the last line. The distances
// and durations in the cases are chosen around these limits, so a changed default calls for new
// numbers there, not just a new text here.
const QString kSettingsLine = "match < 0.35 · merge < 0.25 · same < 0.15 · new needs 2s · confirm 4s/2 passes";

Diarization result(const Pass& pass) {
    Diarization out;
    // The field order differs: the test's segment begins with the speaker, the diarizer's ends
    // with it.
    for (const Segment& s : pass.segments) out.segments.push_back({s.start, s.end, s.speaker});
    for (const auto& [id, embedding] : pass.embeddings) out.centroids[id] = embedding;
    return out;
}

void play(const Case& c) {
    SCOPED_TRACE(c.name);
    auto kit = std::make_unique<FakeDiarizer>();
    // Taken before the kit moves into the tracker, so that answers can still be queued afterwards.
    FakeDiarizer& script = *kit;
    // Each case has a new tracker, so voice numbers start at 0 again, while the passes of one case
    // build on each other.
    SpeakerTracker tracker(std::move(kit), SpeakerTracker::Settings{});
    for (std::size_t i = 0; i < c.passes.size(); ++i) {
        const Pass& pass = c.passes[i];
        SCOPED_TRACE("pass " + std::to_string(i + 1));
        if (pass.failure.isEmpty())
            script.answers.push_back(result(pass));
        else
            script.answers.push_back(pass.failure);
        // The samples are all zero, since the scripted answer replaces any analysis. Their count
        // still matters: at 16,000 per second it tells the tracker how long the window is.
        const auto notes = tracker.update(std::vector<float>(std::size_t(pass.seconds * 16000)), pass.start);
        // An update returns either notes or a failure text. std::get throws if the other kind came
        // back, so a pass cannot succeed or fail unnoticed.
        if (pass.failure.isEmpty())
            EXPECT_EQ(rows(std::get<QStringList>(notes)), rows(pass.notes));
        else
            EXPECT_EQ(std::get<QString>(notes).toStdString(), pass.failure.toStdString());
    }
    // Asked after the last pass, so these see the final labels. The voice with most of the range
    // decides: in 4.5–9, voice 0 has 0.5 s and provisional voice 1 has 3 s, so there is no person,
    // while in 4–6.5 voice 0 leads with 1 s to 0.5 s and gives Person 1.
    for (const Person& p : c.persons) EXPECT_EQ(tracker.number(p.from, p.to), p.number) << p.from << "–" << p.to;
    for (const Reasons& r : c.reasons) EXPECT_EQ(rows(tracker.explain(r.from, r.to)), rows(r.lines)) << r.from << "–" << r.to;
    if (!c.status.isEmpty()) {
        EXPECT_EQ(rows(tracker.status()), rows(c.status));
    }
}

const float notANumber = std::numeric_limits<float>::quiet_NaN();

}  // namespace

TEST(SpeakerTracker, PassesMapWindowSpeakersOntoVoicesByTheirRules) {
    // Six seconds of speech add only 3 s of talk, because the expected totals count just the last
    // 3 s of each window. One such pass therefore leaves the voice provisional at 3 of 4 s and 1
    // of 2 passes.
    const Pass firstVoice{0, 6, {{0, 0, 6}}, {{0, at(0)}}, {"voice 0 (new)"}};
    // The voices are 1.00 apart. The overlap cases then add a speaker at 200°, 1.94 from voice 0
    // and 1.34 from voice 1: no fingerprint can match, overlap gives voice 0 and the nearest voice
    // is 1, so the note shows which rule decided. Speech from 4 to 5.67 shares 1 s with voice 0,
    // which is 60 % of 1.67 s, whereas 1 s out of 1.7 s is 59 % and fails.
    const Pass twoVoices{0, 10, {{0, 0, 5}, {1, 5, 10}}, {{0, at(0)}, {1, at(90)}}, {"voice 0 (new)", "voice 1 (new)"}};
    // Pass 1 of a voice confirmed with exactly 4 s of talk in its second pass.
    const Pass talksTwo{0, 3, {{0, 1, 3}}, {{0, at(0)}}, {"voice 0 (new)"}};
    // Windows starting at 100, 200 or 300 share no time with earlier ones, which leaves overlap
    // out of the decision. Confirmation adds up talk over passes: the first pass of `talksTwo`
    // gives 2 s, and a second window of 6 s with speech from 1 to 5 adds the 2 s after second 3,
    // so 4.0 s confirms. Speech up to 4.9 adds 1.9 s, and the total of 3.9 s stays provisional
    // although the status rounds it to 4s.
    const Case cases[] = {
        {"the first pass founds a voice for every speaker with an embedding, however short",
         {{0, 6, {{0, 0, 1}, {1, 1, 1.5}, {2, 2, 5}}, {{0, at(0)}, {1, at(90)}}, {"voice 0 (new)", "voice 1 (new)"}}},
         {},
         {{2, 5, {}}}},
        {"1.9 s joins the nearest voice and leaves its centroid; 2.0 s founds one",
         {firstVoice,
          {100, 6, {{0, 0, 1.9f}}, {{0, at(60)}}, {"voice 0 (nearest, short 1.9s, 0.50)"}},
          {200, 6, {{0, 0, 3}}, {{0, at(0)}}, {"voice 0 (fingerprint 0.00)"}},
          {300, 6, {{0, 0, 2}}, {{0, at(60)}}, {"voice 1 (new, nearest voice 0 at 0.50)"}}}},
        {"1.0 s of overlap that is 60 % of the speaker's is accepted",
         {twoVoices, {0, 10, {{0, 4, 5 + 2 / 3.0f}}, {{0, at(200)}}, {"voice 0 (overlap 1s)"}}}},
        {"0.99 s of overlap is not",
         {twoVoices, {0, 10, {{0, 4.01f, 5.5f}}, {{0, at(200)}}, {"voice 1 (nearest, short 1.5s, 1.34)"}}}},
        {"1.0 s of overlap below 60 % is not",
         {twoVoices, {0, 10, {{0, 4, 5.7f}}, {{0, at(200)}}, {"voice 1 (nearest, short 1.7s, 1.34)"}}}},
        {"a fingerprint just under 0.35 matches",
         {firstVoice, {100, 6, {{0, 0, 3}}, {{0, beside(0.35f, false)}}, {"voice 0 (fingerprint 0.35)"}}}},
        {"a fingerprint at 0.35 does not",
         {firstVoice, {100, 6, {{0, 0, 3}}, {{0, beside(0.35f, true)}}, {"voice 1 (new, nearest voice 0 at 0.35)"}}}},
        {"a speaker just under 0.15 from a taken voice is the same voice",
         {firstVoice,
          {100, 6, {{0, 0, 3}, {1, 3, 6}}, {{0, at(0)}, {1, beside(0.15f, false)}},
           {"voice 0 (fingerprint 0.00)", "voice 0 (same, 0.15)", "voice 0 is now Person 1"}}}},
        {"at 0.15 it founds a voice of its own, which stays apart",
         {firstVoice,
          {100, 6, {{0, 0, 3}, {1, 3, 6}}, {{0, at(0)}, {1, beside(0.15f, true)}},
           {"voice 0 (fingerprint 0.00)", "voice 1 (new, nearest voice 0 at 0.15)"}}}},
        {"4.0 s of talk in the second pass confirms voice 0 as Person 1",
         {talksTwo, {0, 6, {{0, 1, 5}}, {{0, at(0)}}, {"voice 0 (overlap 2s)", "voice 0 is now Person 1"}}},
         {{1, 5, 0}}},
        {"3.9 s leaves it provisional",
         {talksTwo, {0, 6, {{0, 1, 4.9f}}, {{0, at(0)}}, {"voice 0 (overlap 2s)"}}},
         {{1, 5, std::nullopt}},
         {},
         {"…·v0 4s/2p", kSettingsLine}},
        {"voices heard together at 0.20 stay apart",
         {{0, 6, {{0, 0, 3}, {1, 3, 6}}, {{0, at(0)}, {1, at(36.87)}}, {"voice 0 (new)", "voice 1 (new)"}}},
         {},
         {},
         {"…·v0 0s/0p  …·v1 3s/1p", "close: …·v0–…·v1 0.20 heard together, never merged", kSettingsLine}},
        {"at 0.10 they merge although heard together",
         {{0, 6, {{0, 0, 3}, {1, 3, 6}}, {{0, at(0)}, {1, at(25.84)}},
           {"voice 0 (new)", "voice 1 (new)", "merged voice 1 into 0 (0.10 apart)"}}},
         {},
         {},
         {"…·v0 3s/1p", kSettingsLine}},
        {"a provisional voice 0 merges into numbered voice 1, with its stretches and its pairs",
         {{0, 3, {{0, 0, 1}}, {{0, at(0)}}, {"voice 0 (new)"}},
          {100, 6, {{0, 0, 6}}, {{0, at(60)}}, {"voice 1 (new, nearest voice 0 at 0.50)"}},
          {100, 9, {{0, 0, 9}}, {{0, at(60)}}, {"voice 1 (overlap 6s)", "voice 1 is now Person 1"}},
          // Voice 2 sits above the plane, as far from voice 0 as from voice 1, and is heard with voice 0.
          {200, 6, {{0, 0, 3}, {1, 3, 6}}, {{0, at(0)}, {1, {0.7f * 0.8660254f, 0.7f * 0.5f, 0.7141428f}}},
           {"voice 0 (fingerprint 0.00)", "voice 2 (new, nearest voice 0 at 0.39)"}},
          // A loud embedding near voice 1 pulls its centroid close to voice 0.
          {300, 6, {{0, 0, 6}}, {{0, at(35, 100)}}, {"voice 1 (fingerprint 0.09)", "merged voice 0 into 1 (0.19 apart)"}}},
         {{200, 203, 0}},
         {},
         {"P1·v1 10s/4p  …·v2 3s/1p", "close: P1·v1–…·v2 0.30 heard together, never merged", kSettingsLine}},
        {"a range spoken mostly by a provisional voice has no person",
         {talksTwo,
          {0, 6, {{0, 1, 5}}, {{0, at(0)}}, {"voice 0 (overlap 2s)", "voice 0 is now Person 1"}},
          {0, 9, {{0, 1, 5}, {1, 6, 9}}, {{0, at(0)}, {1, at(90)}}, {"voice 0 (overlap 4s)", "voice 1 (new, nearest voice 0 at 1.00)"}}},
         {{4.5, 9, std::nullopt}, {1, 5, 0}, {4, 6.5, 0}}},
        {"a pass with no segments drops the stretches of the relabel zone and adds no talk",
         {{0, 6, {{0, 0, 1}, {0, 3, 6}}, {{0, at(0)}}, {"voice 0 (new)"}}, {0, 12, {}, {}, {}}},
         {{3, 6, std::nullopt}},
         {{0, 12, {"…·v0 1.0s (provisional 3.0/4s, 1/2 passes): no pick"}}},
         {"…·v0 3s/1p", kSettingsLine}},
        {"a diarizer that fails changes nothing",
         {firstVoice, {0, 9, {}, {}, {}, "the diarizer is out of memory"}},
         {{0, 6, std::nullopt}},
         {{0, 6, {"…·v0 6.0s (provisional 3.0/4s, 1/2 passes): NEW, nearest known 0.00 ≥ 0.35"}}},
         {"…·v0 3s/1p", kSettingsLine}},
        {"unusable parts of a result are left out",
         {{0, 6,
           {{0, 2, 1}, {1, 0, 3}, {2, 0, 3}, {3, 3, 6}, {4, 0, 6}, {5, 1, 2}, {6, notANumber, 4}},
           {{0, at(0)}, {1, {notANumber, 1, 0}}, {2, {}}, {3, {0, 0, 0}}, {5, {1, 0}}, {6, at(90)}},
           {"voice 0 (new)", "voice 1 (new)", "voice 2 (new)", "voice 3 (new)", "merged voice 2 into 0 (0.00 apart)"}},
          {100, 6, {{0, 0, 3}, {1, 3, 6}}, {{0, {notANumber, notANumber, notANumber}}, {1, at(0)}}, {"voice 0 (fingerprint 0.00)"}}},
         {},
         {{0, 1, {}}, {103, 106, {"…·v0 3.0s (provisional 3.0/4s, 1/2 passes): fingerprint 0.00 < 0.35 · others: …·v1 1.00, …·v3 1.00"}}},
         {"…·v0 3s/1p  …·v1 3s/1p  …·v3 0s/0p", kSettingsLine}},
    };
    // Two voices heard in the same pass need to be much closer to merge: at 0.20 they stay apart
    // despite the general limit of 0.25, at 0.10 they merge. The lower voice number normally
    // survives, but a numbered voice wins over a provisional one, so there voice 0 goes into voice
    // 1 and its stretch at 200–203 then answers as Person 1.
    for (const Case& c : cases) play(c);
}

TEST(SpeakerTracker, DiagnosticsSayWhyEachLineGotItsVoice) {
    // Reasons keep the distances of the pass that made the choice but tag voices as they are now.
    // In the last case voice 5 went into 3 and 3 into 0, so it reads "…·v5→v0" with its old 0.25.
    // The merged voice has 5.0 s and 4 passes and is still provisional, because in that pass the
    // merge alone does not confirm it.
    const Case cases[] = {
        {"a tracker without voices: no reasons and two status lines", {}, {}, {{0, 100, {}}}, {"", kSettingsLine}},
        {"a fingerprint line names the nearest other voices",
         {// The diarizer splits one voice in two; the halves merge.
          {0, 6, {{0, 0, 6}, {1, 0, 6}}, {{0, at(-15)}, {1, at(15)}},
           {"voice 0 (new)", "voice 1 (new)", "merged voice 1 into 0 (0.13 apart)"}},
          {0, 9, {{0, 0, 9}}, {{0, at(0)}}, {"voice 0 (overlap 12s)", "voice 0 is now Person 1"}},
          {100, 6, {{0, 0, 6}}, {{0, at(96.48)}}, {"voice 2 (new, nearest voice 0 at 1.11)"}},
          {200, 6, {{0, 0, 3.2f}}, {{0, at(37.81)}}, {"voice 0 (fingerprint 0.21)"}}},
         {},
         {{200, 206, {"P1·v0 3.2s: fingerprint 0.21 < 0.35 · others: …·v2 0.48"}}, {150, 160, {}}}},
        {"others never name the pick's own voice and show at most two",
         {{0, 6, {{0, 0, 6}, {1, 0, 6}, {2, 0, 6}, {3, 0, 6}}, {{0, {1, 0, 0}}, {1, {0, 1, 0}}, {2, {-1, 0, 0}}, {3, {0, 0, 1}}},
           {"voice 0 (new)", "voice 1 (new)", "voice 2 (new)", "voice 3 (new)"}},
          {100, 4, {{0, 0, 2}, {1, 2, 4}}, {{0, at(10)}, {1, {0, -1, 0}}},
           {"voice 0 (fingerprint 0.02)", "voice 4 (new, nearest voice 0 at 1.00)", "voice 0 is now Person 1"}}},
         {},
         {{100, 104,
           {"P1·v0 2.0s: fingerprint 0.02 < 0.35 · others: …·v1 0.83, …·v3 1.00",
            "…·v4 2.0s (provisional 2.0/4s, 1/2 passes): NEW, nearest known 1.00 ≥ 0.35 · others: P1·v0 1.00, …·v2 1.00"}}}},
        {"voices 0.45 apart and never heard together are a close pair",
         {{0, 6, {{0, 0, 6}}, {{0, at(0)}}, {"voice 0 (new)"}},
          {100, 6, {{0, 0, 6}}, {{0, at(56.63)}}, {"voice 1 (new, nearest voice 0 at 0.45)"}}},
         {},
         {},
         {"…·v0 3s/1p  …·v1 3s/1p", "close: …·v0–…·v1 0.45", kSettingsLine}},
        {"a voice merged twice is tagged with the live voice at the end of its chain",
         {// Six voices heard together; 3 and 5 are both 0.25 or more from 0 and from each other.
          {0, 6,
           {{0, 0, 1}, {1, 1, 2}, {2, 2, 3}, {3, 3, 4}, {4, 4, 5}, {5, 5, 6}},
           {{0, {1, 0, 0}}, {1, {0, 0, 1}}, {2, {0, 0, -1}}, {3, at(50)}, {4, {-1, 0, 0}},
            {5, {0.76604444f * 0.98480775f, 0.76604444f * 0.17364818f, 0.64278761f}}},
           {"voice 0 (new)", "voice 1 (new)", "voice 2 (new)", "voice 3 (new)", "voice 4 (new)", "voice 5 (new)"}},
          // Loud embeddings pull 5 onto 3 and both next to 0: 5 merges into 3, then 3 into 0.
          {100, 6, {{0, 0, 2}, {1, 2, 4}, {2, 4, 6}}, {{0, {1, 0, 0}}, {1, at(10, 1000)}, {2, at(10.5, 1000)}},
           {"voice 0 (fingerprint 0.00)", "voice 5 (fingerprint 0.23)", "voice 3 (fingerprint 0.23)",
            "merged voice 5 into 3 (0.00 apart)", "merged voice 3 into 0 (0.02 apart)"}}},
         {},
         {{100, 102, {"…·v0 2.0s (provisional 5.0/4s, 4/2 passes): fingerprint 0.00 < 0.35 · others: …·v5→v0 0.25, …·v3→v0 0.36"}},
          {102, 104,
           {"…·v0 2.0s (provisional 5.0/4s, 4/2 passes): fingerprint 0.23 < 0.35 · others: …·v0 0.02, …·v3→v0 0.23 · merged since"}}}},
    };
    // Each expected "others" list leaves out the picked voice and stops at two: for the speaker at
    // 10°, voices 1 and 3 at 0.83 and 1.00 are named, and voice 2 at 1.98 is dropped.
    for (const Case& c : cases) play(c);
}
