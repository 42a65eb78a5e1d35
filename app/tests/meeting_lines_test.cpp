// The transcriber's steps on words and segments: echo removal, the voice at a moment, and line
// building. Times are binary-exact (quarters and eighths) so each edge is the edge it names.
#include "meetings/MeetingTranscriber.h"

#include <gtest/gtest.h>

using namespace quillmore;

namespace {

MeetingWord word(const char* text, double start, double end, float confidence = 0.9f) { return {text, start, end, confidence}; }

// Words "w0" … one after another, each 0.25 s long, with the gaps given after each.
std::vector<MeetingWord> run(const std::vector<double>& gaps, double start = 0) {
    std::vector<MeetingWord> out;
    // There is one word more than there are gaps, and a gap runs from the end of a word to the
    // start of the next. run({0.5, 0.5}) gives w0 at 0, w1 at 0.75 and w2 at 1.5; another start
    // shifts the same words.
    for (std::size_t i = 0; i <= gaps.size(); ++i) {
        out.push_back({QString("w%1").arg(i), start, start + 0.25, 0.9f});
        if (i < gaps.size()) start += 0.25 + gaps[i];
    }
    return out;
}

QStringList texts(const std::vector<MeetingWord>& words) {
    QStringList out;
    for (const auto& w : words) out << w.text;
    return out;
}

}  // namespace

TEST(MeetingLines, EchoRemovalDropsRunsOfThreeHeardWords) {
    // A heard word may lie 0.5 s later or 0.375 s earlier and still match, but not exactly 1.0 s
    // away. In the split run the words start at 0, 0.5, 1, 2.75 and 3.25: the first three go, the
    // last two are too few. A lone comma must not count, or "a", "," and "b" would make three.
    const struct {
        const char* name;
        std::vector<MeetingWord> mic, heard;
        QStringList kept;
        int removed;
    } cases[] = {
        {"three heard words in a run go", run({0.5, 0.5}), run({0.5, 0.5}, 0.5), {}, 3},
        {"two heard words stay", run({0.5}), run({0.5}, 0.5), {"w0", "w1"}, 0},
        {"no sound heard changes nothing", run({0.5, 0.5}), {}, {"w0", "w1", "w2"}, 0},
        {"a run of five split by a gap of 1.5 s: three go, two stay", run({0.25, 0.25, 1.5, 0.25}), run({0.25, 0.25, 1.5, 0.25}),
         {"w3", "w4"}, 3},
        {"heard 1.0 s apart is not heard", run({0.5, 0.5}), run({0.5, 0.5}, 1.0), {"w0", "w1", "w2"}, 0},
        {"a word not heard breaks the run", {word("a", 0, 0.25), word("b", 0.5, 0.75), word("x", 1, 1.25), word("c", 1.5, 1.75)},
         {word("a", 0, 0.25), word("b", 0.5, 0.75), word("c", 1.5, 1.75)}, {"a", "b", "x", "c"}, 0},
        {"case and punctuation do not matter", {word("Hello,", 1, 1.25), word("big", 1.5, 1.75), word("world.", 2, 2.25)},
         {word("hello", 0.625, 0.875), word("big", 1.5, 1.75), word("world", 2, 2.25)}, {}, 3},
        {"punctuation alone is never heard", {word("a", 0, 0.25), word(",", 0.25, 0.25), word("b", 0.5, 0.75)},
         {word("a", 0, 0.25), word(",", 0.25, 0.25), word("b", 0.5, 0.75)}, {"a", ",", "b"}, 0},
    };
    for (const auto& c : cases) {
        // removeEcho edits the list in place and returns how many words it took out, so it works
        // on a copy.
        std::vector<MeetingWord> mic = c.mic;
        EXPECT_EQ(MeetingTranscriber::removeEcho(mic, c.heard), c.removed) << c.name;
        EXPECT_EQ(texts(mic), c.kept) << c.name;
    }
}

TEST(MeetingLines, TheVoiceAtAMomentIsTheSegmentThereOrTheNearestWithinOneAndAHalfSeconds) {
    using Segment = MeetingTranscriber::Segment;
    // A segment includes its end, so 2 lies in both {0, 2} and {2, 3} and the earlier entry wins.
    // Outside the segments the nearest edge must be less than 1.5 s away: 10 - 8.625 = 1.375
    // passes, 10 - 8.5 = 1.5 does not. From moment 2 the edges 1 and 3 are equally far, so list
    // order decides; an edge at 2.5 is nearer and wins.
    const struct {
        const char* name;
        std::vector<Segment> segments;
        double moment;
        std::optional<qint64> expected;
    } cases[] = {
        {"no segments", {}, 1, std::nullopt},
        {"inside", {{0, 2, 4}}, 1, 4},
        {"the end lies inside", {{0, 2, 4}, {2, 3, 5}}, 2, 4},
        {"the first segment in the list wins", {{0, 4, 7}, {1, 3, 8}}, 2, 7},
        {"1.375 s from the nearest", {{0, 8.625, 3}}, 10, 3},
        {"1.5 s from the nearest is too far", {{0, 8.5, 3}}, 10, std::nullopt},
        {"of two equally near the first wins", {{0, 1, 1}, {3, 4, 2}}, 2, 1},
        {"the nearer of two", {{0, 1, 1}, {2.5, 4, 2}}, 2, 2},
    };
    for (const auto& c : cases) EXPECT_EQ(MeetingTranscriber::voice(c.moment, c.segments), c.expected) << c.name;
}

TEST(MeetingLines, LinesEndAtPausesLongLinesAndSentenceEnds) {
    // Words of one voice with equal gaps, so that no change of speaker can end a line. A given
    // `last` replaces the text of the final word.
    auto words = [](int count, double gap, const QString& last = {}) {
        std::vector<MeetingTranscriber::SpokenWord> pairs;
        double start = 0;
        for (int i = 0; i < count; ++i, start += 0.25 + gap)
            pairs.push_back({{i + 1 == count && !last.isEmpty() ? last : QString("w%1").arg(i), start, start + 0.25, 0.9f}, 1});
        return pairs;
    };
    auto sizes = [](const MeetingTranscript& t) {
        QList<qint64> out;
        for (const auto& line : t.lines) out << line.text.split(' ').size();
        return out;
    };
    // A line of 12 words ending with "." ends before the next word, even 0.125 s later.
    auto twelve = words(12, 0.125, "end.");
    auto next = words(1, 0);
    // The twelfth word runs from 4.125 to 4.375 s, so this one starts at 4.5: the pause is far too
    // short to end the line by itself.
    next[0].word.start = twelve.back().word.end + 0.125;
    next[0].word.end = next[0].word.start + 0.25;
    twelve.push_back(next[0]);
    auto eleven = words(11, 0.125, "end.");
    eleven.push_back({{"more", eleven.back().word.end + 0.125, eleven.back().word.end + 0.375, 0.9f}, 1});
    const struct {
        const char* name;
        std::vector<MeetingTranscriber::SpokenWord> pairs;
        QList<qint64> expected;
    } cases[] = {
        {"a gap of exactly 1.0 s keeps one line", words(3, 1.0), {3}},
        {"a gap over 1.0 s starts a line", words(3, 1.125), {1, 1, 1}},
        {"no sentence end: a line holds 40 words", words(41, 0), {40, 1}},
        {"12 words ending with a stop end the line", twelve, {12, 1}},
        {"11 words ending with a stop take the next word", eleven, {12}},
        {"no pairs", {}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(sizes(MeetingTranscriber::build(c.pairs, "room", 60)), c.expected) << c.name;
}

TEST(MeetingLines, LinesAreSortedAndEachSpeakerTotalled) {
    // The pairs are out of time order: "four" starts at 1.5 but comes last. Once sorted it follows
    // "two" with the same voice and a gap of 0.25 s, so they share a line, while voice 5 gets two
    // lines because voice 2 speaks in between.
    const std::vector<MeetingTranscriber::SpokenWord> pairs = {
        {word("one", 0, 0.5, 0.9f), 5},
        {word("two", 0.75, 1.25, 0.4f), 2},
        {word("three", 3.5, 4, 0.8f), 5},
        {word("four", 1.5, 2, 0.8f), 2},
    };
    const MeetingTranscript t = MeetingTranscriber::build(pairs, "call", 12.5);
    EXPECT_EQ(t.mode, "call");
    EXPECT_EQ(t.seconds, 12.5);
    ASSERT_EQ(t.lines.size(), 3);
    EXPECT_EQ(t.lines[0], (MeetingTranscript::Line{0, 5, 0, 0.5, "one", 0.9f}));
    // A line takes the lowest confidence of its words, here the 0.4 of "two" and not the 0.8 of
    // "four".
    EXPECT_EQ(t.lines[1], (MeetingTranscript::Line{1, 2, 0.75, 2, "two four", 0.4f}));
    EXPECT_EQ(t.lines[2], (MeetingTranscript::Line{2, 5, 3.5, 4, "three", 0.8f}));
    ASSERT_EQ(t.speakers.size(), 2);
    // Speaking time adds up whole lines, pauses included: voice 2 has 2 - 0.75 = 1.25 s though its
    // words last 1.0 s, and voice 5 has 0.5 + 0.5. Voice 5 comes first although its number is
    // higher and its time shorter.
    EXPECT_EQ(t.speakers[0], (MeetingTranscript::Speaker{5, "", 1.0, 2, std::nullopt}));
    EXPECT_EQ(t.speakers[1], (MeetingTranscript::Speaker{2, "", 1.25, 2, std::nullopt}));
    EXPECT_FALSE(t.you.has_value());
    EXPECT_FALSE(t.youConfirmed);
    EXPECT_FALSE(t.youBy.has_value());
}

TEST(MeetingLines, PiecesJoinIntoWords) {
    // A leading space starts a word and other pieces extend it: " Hel", "lo" and "," give one word
    // from 0 to 0.5 with the lowest confidence, 0.5. The blank last piece adds no word and does
    // not lower "world" to 0.1.
    const std::vector<SpeechPiece> pieces = {
        {" Hel", 0, 0.25, 0.9f}, {"lo", 0.25, 0.5, 0.5f}, {",", 0.5, 0.5, 0.8f}, {" world", 0.75, 1, 0.7f}, {"  ", 1, 1, 0.1f}};
    const std::vector<MeetingWord> expected = {{"Hello,", 0, 0.5, 0.5f}, {"world", 0.75, 1, 0.7f}};
    EXPECT_EQ(MeetingTranscriber::join(pieces), expected);
    // The first piece starts a word even without a space before it.
    EXPECT_EQ(MeetingTranscriber::join({{"first", 0, 0.5, 0.5f}}), (std::vector<MeetingWord>{{"first", 0, 0.5, 0.5f}}));
}
