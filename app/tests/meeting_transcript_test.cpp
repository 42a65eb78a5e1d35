// The transcript record: naming the learner's voices, the speaker labels, and the JSON form read
// strictly (a missing or ill-typed value fails the whole transcript).
#include "meetings/MeetingTranscript.h"
#include "ui/SpeakerAnimal.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace quillmore;
using json = nlohmann::json;

namespace {

// The small builders make transcripts with made-up times and texts, so a naming test states only
// who speaks, in which order and for how long. These go through setYou and come out as "id=name"
// strings that compare as one list. The JSON tests start instead from the complete document
// kWhole, parse it anew for each change, and look at the optional that fromJson returns. Where a
// test runs a table, the row's text is streamed into the expectations so that a failure tells
// which row broke.
MeetingTranscript::Speaker speaker(qint64 id, double seconds) { return {id, "", seconds, 0, std::nullopt}; }

MeetingTranscript::Line line(qint64 id, qint64 who) { return {id, who, double(id), double(id) + 0.5, "words", 0.9f}; }

// A transcript whose lines are said by `voices` in turn, with a speaker entry for each of
// `speakers` (id, seconds).
MeetingTranscript transcript(const QList<qint64>& voices, const QList<std::pair<qint64, double>>& speakers) {
    MeetingTranscript t;
    t.mode = "room";
    // Line ids are the indexes into `voices`. The two lists are not matched against each other, so
    // a test can have a speaker without lines, such as voice 8 below.
    for (qsizetype i = 0; i < voices.size(); ++i) t.lines.append(line(i, voices[i]));
    for (const auto& [id, seconds] : speakers) t.speakers.append(speaker(id, seconds));
    return t;
}

QStringList names(const MeetingTranscript& t) {
    QStringList out;
    // The order is that of the speaker entries, not of the numbers given: speakers 4, 9, 2 come
    // out as Person 1, You, Person 2.
    for (const auto& s : t.speakers) out << QString::number(s.id) + "=" + s.name;
    return out;
}

TEST(MeetingTranscript, SetYouNamesTheLearnerAndNumbersTheOthersByFirstLine) {
    // With leads 1 (10 s) and 2 (30 s), the longer talker 2 becomes `you` and 1 goes into
    // `alsoYou`, yet both are named "You". Leads 7 and 3 have no speaker entry to compare, and the
    // lower id wins, so the result can't hang on the order of the set. Numbering follows first
    // lines, not ids or seconds: in 4 9 4 2, voice 4 is Person 1, 9 is passed over without using
    // up a number, and 2 is Person 2.
    const struct {
        const char* name;
        QList<qint64> voices;
        QList<std::pair<qint64, double>> speakers;
        QSet<qint64> you;
        std::optional<qint64> expectedYou;
        std::optional<QList<qint64>> alsoYou;
        QStringList named;
    } cases[] = {
        {"the longer talker of two leads", {1, 2}, {{1, 10}, {2, 30}}, {1, 2}, 2, QList<qint64>{1}, {"1=You", "2=You"}},
        {"one voice has no others", {1, 2}, {{1, 10}, {2, 30}}, {2}, 2, std::nullopt, {"1=Person 1", "2=You"}},
        {"nobody", {3, 1, 3}, {{1, 5}, {3, 5}}, {}, std::nullopt, std::nullopt, {"1=Person 2", "3=Person 1"}},
        {"ids without speakers", {1}, {{1, 5}}, {7, 3}, 3, QList<qint64>{7}, {"1=Person 1"}},
        {"lines 4 9 4 2", {4, 9, 4, 2}, {{4, 1}, {9, 1}, {2, 1}}, {9}, 9, std::nullopt,
         {"4=Person 1", "9=You", "2=Person 2"}},
        {"a voice without lines keeps its name", {1}, {{1, 5}, {8, 0}}, {1}, 1, std::nullopt, {"1=You", "8="}},
    };
    for (const auto& c : cases) {
        MeetingTranscript t = transcript(c.voices, c.speakers);
        // Set beforehand because a setYou that cleared `youBy` would go unnoticed if it were empty
        // from the start.
        t.youBy = "mic";
        t.setYou(c.you);
        EXPECT_EQ(t.you, c.expectedYou) << c.name;
        EXPECT_EQ(t.alsoYou, c.alsoYou) << c.name;
        // This holds for the empty set too: "nobody" is an answer, and counts as confirmed.
        EXPECT_TRUE(t.youConfirmed) << c.name;
        EXPECT_EQ(t.youBy, QString("mic")) << c.name << ": left as it was";
        EXPECT_EQ(names(t), c.named) << c.name;
    }
}

TEST(MeetingTranscript, SetYouAgainRenamesFromScratch) {
    MeetingTranscript t = transcript({1, 2, 3}, {{1, 1}, {2, 1}, {3, 1}});
    t.setYou({1});
    // After the first call the names are You, Person 1, Person 2. The second has to take "You"
    // away from voice 1 and count again from 1; keeping old names would leave two voices called
    // "You".
    t.setYou({2});
    EXPECT_EQ(names(t), QStringList({"1=Person 1", "2=You", "3=Person 2"}));
    EXPECT_EQ(t.name(2), "You");
    EXPECT_EQ(t.name(42), "?");
}

TEST(MeetingTranscript, SpeakerLabelsPutAnAnimalBeforeNumberedPeople) {
    const QStringList& animals = SpeakerAnimal::all();
    // An assertion that ends the test, because the table below indexes the list up to 9.
    ASSERT_EQ(animals.size(), 10);
    // Person n gets the animal at (n - 1) mod 10, so 3 takes index 2, 10 takes index 9 and 11
    // starts again at 0. A name whose number is below 1, doesn't fit in 64 bits or isn't cleanly
    // written comes back unchanged. "+2" still counts as 2, and the label keeps the name as typed.
    const struct {
        QString name;
        QString label;
    } cases[] = {
        {"Person 1", animals[0] + " Person 1"},       {"Person 3", animals[2] + " Person 3"},
        {"Person 10", animals[9] + " Person 10"},     {"Person 11", animals[0] + " Person 11"},
        {"Person +2", animals[1] + " Person +2"},     {"Person 0", "Person 0"},
        {"Person -1", "Person -1"},                   {"Person ", "Person "},
        {"Person two", "Person two"},                 {"Person3", "Person3"},
        {"Person 99999999999999999999", "Person 99999999999999999999"},
        {"You", "You"},                               {"Person 4 ", "Person 4 "},
    };
    for (const auto& c : cases) EXPECT_EQ(SpeakerAnimal::label(c.name), c.label) << c.name.toStdString();
    // The table takes its expected labels from the list itself, so it would pass with the list
    // reordered; these two lines pin the ends.
    EXPECT_EQ(animals[0], QString::fromUcs4(U"\U0001F98A"));
    EXPECT_EQ(animals[9], QString::fromUcs4(U"\U0001F428"));
}

// Fills each optional once and leaves the second speaker without a voiceprint. Whole numbers such
// as 8 and 3 stand where fractions are allowed, and "extra" is a key the reader has to pass over.
const char* kWhole = R"({
  "mode": "call", "you": 0, "youConfirmed": true, "seconds": 61.5, "youBy": "mic", "alsoYou": [100],
  "speakers": [{"id": 0, "name": "You", "seconds": 12.25, "words": 30, "voiceprint": [0.5, -0.25]},
               {"id": 1, "name": "Person 1", "seconds": 8, "words": 20}],
  "lines": [{"id": 0, "speaker": 0, "start": 1.0, "end": 2.5, "text": "Hello there.", "confidence": 0.4},
            {"id": 1, "speaker": 1, "start": 3, "end": 4, "text": "Hi.", "confidence": 1}],
  "extra": "ignored"
})";

TEST(MeetingTranscript, JsonReadsBackAsWritten) {
    const auto read = MeetingTranscript::fromJson(json::parse(kWhole));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->you, 0);
    EXPECT_EQ(read->alsoYou, QList<qint64>{100});
    // 0.5 and -0.25 are exact in binary, so plain equality works here; 0.4 is not, hence the
    // tolerant comparison below.
    EXPECT_EQ(read->speakers[0].voiceprint, (std::vector<float>{0.5f, -0.25f}));
    EXPECT_FALSE(read->speakers[1].voiceprint);
    EXPECT_FLOAT_EQ(read->lines[0].confidence, 0.4f);
    const json written = read->toJson();
    EXPECT_FALSE(written.contains("extra"));
    // Widening 0.4f directly to double gives about 0.400000006, which is outside the few
    // last-place units this check allows.
    EXPECT_DOUBLE_EQ(written["lines"][0]["confidence"].get<double>(), 0.4) << "a float is written as its shortest decimal";
    EXPECT_EQ(MeetingTranscript::fromJson(written), read);
}

TEST(MeetingTranscript, AbsentOptionalsAreNotWritten) {
    MeetingTranscript t = transcript({1}, {{1, 1}});
    const json written = t.toJson();
    for (const char* key : {"you", "youBy", "alsoYou"}) EXPECT_FALSE(written.contains(key)) << key;
    EXPECT_FALSE(written["speakers"][0].contains("voiceprint"));
    EXPECT_EQ(MeetingTranscript::fromJson(written), t);
}

TEST(MeetingTranscript, AMissingOrIllTypedValueFailsTheWholeTranscript) {
    // Null is accepted only for optional values. Integers are strict: 3.0 is refused like 3.5, and
    // a number too big for 64 bits is parsed as a floating-point one, so it fails as well. One bad
    // item deep in a list is enough to fail everything.
    const struct {
        const char* change;  // a JSON merge patch of the whole transcript
        bool reads;
    } cases[] = {
        {R"({"youBy": null})", true},
        {R"({"you": null, "alsoYou": null})", true},
        {R"({"youConfirmed": null})", false},
        {R"({"youConfirmed": "yes"})", false},
        {R"({"mode": 1})", false},
        {R"({"seconds": "61"})", false},
        {R"({"you": 3.0})", false},
        {R"({"you": 3.5})", false},
        {R"({"you": 99999999999999999999})", false},
        {R"({"alsoYou": [1, "2"]})", false},
        {R"({"speakers": {}})", false},
        {R"({"speakers": [{"id": 0, "name": "You", "seconds": 1, "words": 2.0}]})", false},
        {R"({"speakers": [{"id": 0, "name": "You", "seconds": 1, "words": 2, "voiceprint": ["a"]}]})", false},
        {R"({"lines": [{"id": 0, "speaker": 0, "start": 1, "end": 2, "text": "Hi."}]})", false},
        {R"({"lines": [{"id": 0, "speaker": 0, "start": 1, "end": 2, "text": 5, "confidence": 1}]})", false},
    };
    for (const auto& c : cases) {
        json value = json::parse(kWhole);
        const json change = json::parse(c.change);
        // Each key replaces the whole top-level value, and a null is stored as a null, not taken
        // as a removal. Absent keys are therefore tried separately below with erase.
        for (const auto& [key, v] : change.items()) value[key] = v;
        QString error;
        EXPECT_EQ(MeetingTranscript::fromJson(value, &error).has_value(), c.reads) << c.change;
        if (!c.reads) {
            EXPECT_FALSE(error.isEmpty()) << c.change;
        }
    }
    json withoutConfirmed = json::parse(kWhole);
    withoutConfirmed.erase("youConfirmed");
    EXPECT_FALSE(MeetingTranscript::fromJson(withoutConfirmed));
    json withoutYouBy = json::parse(kWhole);
    withoutYouBy.erase("youBy");
    EXPECT_FALSE(MeetingTranscript::fromJson(withoutYouBy)->youBy);
    EXPECT_FALSE(MeetingTranscript::fromJson(json::array()));
}

}  // namespace
