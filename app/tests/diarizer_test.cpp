// The diarizer on espeak-ng voices the background statistics never saw: centroids of one voice
// stay close whatever it says, different voices lie far apart, and a conversation in turns
// splits into its two voices at the pauses.
#include "platform/linux/diarizer/Clustering.h"
#include "platform/linux/diarizer/MfccDiarizer.h"
#include "subtitles/SpeakerTracker.h"
#include "support/Requirements.h"

#include "SpokenVoices.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

using namespace quillmore;

namespace {

const char* const heldOutVoices[] = {"en-us+f2", "en-us+edward", "en-us+m3", "en-us+m8", "en-us+Annie", "en-us+Andy"};

// Sentences `from` to `to` (exclusive) in `voice`, each followed by half a second of silence.
std::vector<float> monologue(const std::string& voice, std::size_t from, std::size_t to) {
    std::vector<float> track;
    for (std::size_t i = from; i < to; ++i) {
        voices::append(track, voices::speak(voice, voices::sentences()[i]));
        voices::append(track, voices::silence(0.5));
    }
    return track;
}

// A diarizer of its own for each call keeps one track from influencing the next. An error result
// is recorded as a failed expectation and turned into an empty Diarization, so the test goes on;
// callers that read a centroid must first assert how many there are.
Diarization diarized(const std::vector<float>& samples) {
    MfccDiarizer diarizer;
    auto result = diarizer.diarize(samples);
    EXPECT_TRUE(std::holds_alternative<Diarization>(result));
    return std::holds_alternative<Diarization>(result) ? std::get<Diarization>(result) : Diarization{};
}

}  // namespace

TEST(Diarizer, CalibrationKeepsOneVoiceNearItselfAndOtherVoicesFar) {
    QUILLMORE_REQUIRE(!voices::speak("en-us", "test").empty(), "espeak-ng");
    std::vector<std::vector<float>> first, second;
    for (const char* voice : heldOutVoices) {
        // The two monologues share no sentence (0 to 5 against 6 to 11), so closeness has to come
        // from the voice and not from equal words. sentences() must hold at least twelve entries.
        const Diarization a = diarized(monologue(voice, 0, 6));
        const Diarization b = diarized(monologue(voice, 6, 12));
        // Has to be an ASSERT: begin()->second below would read past the end of an empty map.
        ASSERT_EQ(a.centroids.size(), 1u) << voice << " is one voice";
        ASSERT_EQ(b.centroids.size(), 1u) << voice << " is one voice";
        first.push_back(a.centroids.begin()->second);
        second.push_back(b.centroids.begin()->second);
    }
    // Six voices give 36 pairs: 6 of a voice with itself and 30 of different voices. Distances
    // from 0.35 to 0.6 fail on either branch, so a threshold inside that band separates the
    // voices.
    for (std::size_t i = 0; i < first.size(); ++i)
        for (std::size_t j = 0; j < second.size(); ++j) {
            const float distance = SpeakerTracker::distance(first[i], second[j]);
            if (i == j) EXPECT_LT(distance, 0.35f) << heldOutVoices[i] << " against itself";
            else EXPECT_GT(distance, 0.6f) << heldOutVoices[i] << " against " << heldOutVoices[j];
        }
}

TEST(Diarizer, TwoVoicesInTurnsGiveTwoVoicesWithTheirTurnsEdges) {
    QUILLMORE_REQUIRE(!voices::speak("en-us", "test").empty(), "espeak-ng");
    struct Turn {
        int voice;
        double start, end;
    };
    // Silence in front moves the first turn away from 0, so its start edge is really measured.
    std::vector<float> track = voices::silence(0.7);
    std::vector<Turn> turns;
    const std::string speakers[] = {"en-us+f2", "en-us+edward"};
    for (std::size_t i = 0; i < 8; ++i) {
        const int voice = int(i % 2);
        // Sample count over 16000 gives seconds: 11200 samples put the start at 0.7 s. The end is
        // taken before the pause is appended, so pauses belong to no turn.
        const double start = double(track.size()) / 16000;
        voices::append(track, voices::speak(speakers[voice], voices::sentences()[i]));
        turns.push_back({voice, start, double(track.size()) / 16000});
        voices::append(track, voices::silence(0.8));
    }
    const Diarization result = diarized(track);
    ASSERT_EQ(result.centroids.size(), 2u);
    // Each turn is covered by segments of one voice, starting and ending within half a second
    // of the turn; the two speakers get different voices.
    std::map<int, int> voiceOf;
    for (const Turn& turn : turns) {
        // Collects what overlaps the turn; a segment that merely touches its edge does not count.
        // One segment spanning two turns would be collected for both and miss the later turn's
        // start by more than the 0.8 s pause, which fails the 0.5 s tolerance.
        std::vector<DiarizedSegment> inside;
        for (const DiarizedSegment& segment : result.segments)
            if (segment.end > turn.start && segment.start < turn.end) inside.push_back(segment);
        ASSERT_FALSE(inside.empty()) << "a turn at " << turn.start << " s";
        // Taking front() and back() as the turn's edges relies on the segments being in time
        // order.
        EXPECT_NEAR(inside.front().start, turn.start, 0.5);
        EXPECT_NEAR(inside.back().end, turn.end, 0.5);
        for (const DiarizedSegment& segment : inside) {
            ASSERT_TRUE(segment.speaker.has_value());
            // try_emplace stores the speaker of a voice's first segment and leaves it alone
            // afterwards. If voice 0 is first heard as speaker 1, its later segments must be
            // speaker 1 too.
            EXPECT_EQ(*segment.speaker, voiceOf.try_emplace(turn.voice, *segment.speaker).first->second)
                << "the turn at " << turn.start << " s";
        }
    }
    EXPECT_NE(voiceOf[0], voiceOf[1]);
}

TEST(Diarizer, TracksWithoutSpeechGiveNoVoices) {
    std::vector<float> noise(16000 * 5);
    std::uint32_t state = 7;
    // The unsigned state wraps around, the shift leaves 24 bits, and dividing by 2^24 gives a
    // value from 0 to just under 1. The samples thus lie within ±0.005, and the fixed seed makes
    // them the same on each run.
    for (float& sample : noise) sample = 0.01f * (float((state = state * 1664525u + 1013904223u) >> 8) / 16777216.0f - 0.5f);
    std::vector<float> notNumbers(16000 * 2, std::numeric_limits<float>::quiet_NaN());
    const struct {
        const char* name;
        std::vector<float> samples;
    } cases[] = {
        {"nothing", {}},
        {"less than a frame", std::vector<float>(300, 0.5f)},
        {"silence", voices::silence(3)},
        {"steady noise", noise},
        {"samples that are not numbers", notNumbers},
    };
    for (const auto& c : cases) {
        // diarized() also expects success, so these inputs must yield an empty result and not an
        // error.
        const Diarization result = diarized(c.samples);
        EXPECT_TRUE(result.segments.empty()) << c.name;
        EXPECT_TRUE(result.centroids.empty()) << c.name;
    }
}

TEST(DiarizerClustering, AverageLinkageCutsBetweenDirections) {
    // Distance here is one minus the cosine, so length does not matter: {0, 1} and {0, 2} are 0
    // apart, while {0, 1} and {1, 0.1} are about 0.9 apart and stay split at 0.8. Opposite
    // directions reach the maximum of 2, which is why 2.1 joins everything.
    const struct {
        const char* name;
        std::vector<std::vector<float>> items;
        float cut;
        std::vector<int> expected;
    } cases[] = {
        {"nothing", {}, 0.8f, {}},
        {"one item", {{1, 0}}, 0.8f, {0}},
        {"two directions, numbered by first item", {{0, 1}, {1, 0}, {0, 2}, {1, 0.1f}}, 0.8f, {0, 1, 0, 1}},
        {"a cut above every distance joins all", {{0, 1}, {1, 0}, {-1, 0}}, 2.1f, {0, 0, 0}},
        // The first two are 0.1 apart; the third is 0.25 from the second but 0.43 on average
        // from the pair.
        {"average, not nearest, linkage", {{1, 0}, {0.9f, 0.436f}, {0.3875f, 0.9219f}}, 0.3f, {0, 0, 1}},
    };
    for (const auto& c : cases) EXPECT_EQ(diarizer::clusters(c.items, c.cut), c.expected) << c.name;
}
