// Read-aloud: how a text is cleaned and capped, which voice reads it, and the speaking state
// across presses, cut-offs and late reports of older utterances.
#include "cards/Speaker.h"
#include "platform/fake/FakeSpeechSynthesizer.h"
#include "preferences/Settings.h"
#include "support/CheckingFakes.h"
#include "support/LogReader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace quillmore;
using quillmore::testing::FakeLanguageGate;
using quillmore::testing::LogReader;

namespace {

QString repeated(const QString& piece, qsizetype count) { return piece.repeated(count); }

// `length` letters with `mark` at index `at` (so `at` characters precede it).
QString withMark(qsizetype length, qsizetype at, QChar mark) {
    // The mark replaces a letter instead of being inserted, so the text keeps its length, and `at`
    // must be below `length`. withMark(5000, 3500, '.') has 3500 letters, the stop, then 1499
    // letters.
    QString text(length, 'a');
    text[at] = mark;
    return text;
}

// The display name is built from the id, which is why the log checks further down expect "Voice
// us-1" for the voice "us-1".
SpeechVoice voice(const QString& id, const QString& language, int quality, bool novelty = false) {
    return {id, "Voice " + id, language, quality, novelty};
}

}  // namespace

TEST(SpeakerClean, CapsAtFourThousandCharactersAndPrefersASentenceEnd) {
    // Each of the two code points takes two UTF-16 units, so one emoji has a QString size of 4 and
    // 4000 of them have 16,000. A cap counted in QChars would stop after 1000 emoji, and one
    // counted in code points would stop after 2000.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD");  // thumbs up, skin tone: one character
    struct Case {
        const char* name;
        QString text;
        QString expected;
    } cases[] = {
        {"exactly 4000 is read whole", QString(4000, 'a'), QString(4000, 'a')},
        {"4001 is cut to 4000", QString(4001, 'a'), QString(4000, 'a')},
        {"a full stop with 3500 before it ends the text", withMark(5000, 3500, '.'), withMark(5000, 3500, '.').left(3501)},
        {"an exclamation mark counts like a full stop", withMark(5000, 3500, '!'), withMark(5000, 3500, '!').left(3501)},
        {"so does a question mark", withMark(5000, 2001, '?'), withMark(5000, 2001, '?').left(2002)},
        {"a sentence end with 2000 before it is too early", withMark(5000, 2000, '.'), withMark(5000, 2000, '.').left(4000)},
        {"one with 1500 before it too", withMark(5000, 1500, '.'), withMark(5000, 1500, '.').left(4000)},
        {"a sentence end past the cap is not looked at", withMark(5000, 4000, '.'), QString(4000, 'a')},
        {"spaces and line breaks at the ends go first", "\n  " + QString(4000, 'a') + " \n\t", QString(4000, 'a')},
        {"characters, not code units, are counted", repeated(emoji, 4000) + "b", repeated(emoji, 4000)},
        {"100,000 characters clean to 4000", QString(100'000, 'a'), QString(4000, 'a')},
        {"blank", " \n\t ", ""},
    };
    // The rows pin both edges of the sentence rule. A mark at index 2001 ends the text and is
    // kept, giving 2002 characters, while one at index 2000 is passed over and the text runs to
    // 4000. A mark at index 4000 is already the 4001st character, so it falls outside the cap.
    for (const Case& c : cases) EXPECT_EQ(Speaker::clean(c.text), c.expected) << c.name;
}

TEST(SpeakerBestVoice, LanguageThenQualityThenThePlatformVoiceThenOrder) {
    const SpeechVoice gbDefault = voice("gb-1", "en-GB", 1);
    const SpeechVoice usPremium = voice("us-3", "en-US", 3);
    // These two differ in nothing but id and name, so a choice between them must come from the
    // platform's voice or from the list order.
    const SpeechVoice usA = voice("us-a", "en-US", 2);
    const SpeechVoice usB = voice("us-b", "en-US", 2);
    // Quality 3 would put this voice ahead of the British one if novelty did not rule it out.
    const SpeechVoice novelty = voice("us-odd", "en-US", 3, true);
    // Here and in the next voice the novelty flag is false, so the identifier is all that can
    // exclude them.
    const SpeechVoice eloquence = voice("com.apple.eloquence.en-US.Rocko", "en-US", 3);
    const SpeechVoice internal = voice("com.apple.speech.synthesis.voice.Fred", "en-US", 3);
    const SpeechVoice french = voice("fr-3", "fr-FR", 3);
    struct Case {
        const char* name;
        QList<SpeechVoice> installed;
        // Keyed by language code. The answer from here is not filtered as the installed list is:
        // with no English candidate left, the novelty voice is still expected back as the
        // platform's choice.
        QHash<QString, SpeechVoice> platform;
        SpeechAccent accent;
        std::optional<SpeechVoice> expected;
    } cases[] = {
        {"British: its language beats a premium American voice", {usPremium, gbDefault}, {}, SpeechAccent::gb, gbDefault},
        {"American: the reverse", {gbDefault, usPremium}, {}, SpeechAccent::us, usPremium},
        {"equal quality: the platform's voice for the language", {usA, usB}, {{"en-US", usB}}, SpeechAccent::us, usB},
        {"equal keys: the first listed", {usA, usB}, {}, SpeechAccent::us, usA},
        {"novelty and system-internal voices are never candidates", {novelty, eloquence, internal, gbDefault}, {},
         SpeechAccent::us, gbDefault},
        {"no English candidate: the platform's voice", {french, novelty}, {{"en-US", novelty}}, SpeechAccent::us, novelty},
        {"nothing at all: none", {french}, {}, SpeechAccent::gb, std::nullopt},
    };
    for (const Case& c : cases) {
        // A fresh synthesizer for each row keeps voices of one case out of the next.
        FakeSpeechSynthesizer synthesizer;
        synthesizer.installed = c.installed;
        synthesizer.platformVoices = c.platform;
        EXPECT_EQ(Speaker::bestVoice(synthesizer, c.accent), c.expected) << c.name;
    }
}

// The match is exact and case-sensitive: "GB", an unknown code and an empty setting all fall back
// to American.
TEST(SpeakerAccent, OnlyGbIsBritish) {
    for (const auto& [raw, accent] : std::vector<std::pair<QString, SpeechAccent>>{
             {"gb", SpeechAccent::gb}, {"us", SpeechAccent::us}, {"au", SpeechAccent::us}, {"", SpeechAccent::us}, {"GB", SpeechAccent::us}})
        EXPECT_EQ(SpeechAccents::from(raw), accent) << raw.toStdString();
    // List equality includes the order, so American must come first.
    EXPECT_EQ(SpeechAccents::all(), (QList<SpeechAccent>{SpeechAccent::us, SpeechAccent::gb}));
}

namespace {

// The speaker is built on the fixture's own settings and gate, and tests change both after
// construction. They are declared before the speaker and therefore outlive it.
class SpeakerState : public ::testing::Test {
protected:
    SpeakerState() {
        auto owned = std::make_unique<FakeSpeechSynthesizer>();
        // The raw pointer has to be taken before the move, which leaves `owned` null. From then on
        // the speaker owns the fake, and `synth` is valid as long as the speaker is.
        synth = owned.get();
        // One English voice per accent, so the identifier that gets spoken shows which accent was
        // applied.
        synth->installed = {voice("us-1", "en-US", 1), voice("gb-2", "en-GB", 2)};
        synth->platformVoices = {{"fr", voice("fr-1", "fr-FR", 1)}};
        speaker = std::make_unique<Speaker>(std::move(owned), settings, gate);
        speaker->onChange = [this](bool speaking) { changes.append(speaking); };
    }

    QTemporaryDir dir;
    // Its initialiser uses `dir`, so `dir` must stay declared above it.
    Settings settings{dir.filePath("settings.json")};
    FakeLanguageGate gate;
    FakeSpeechSynthesizer* synth = nullptr;
    std::unique_ptr<Speaker> speaker;
    QList<bool> changes;
};

}  // namespace

TEST_F(SpeakerState, APressSpeaksTheNextStopsAndTheCancelReportIsIgnored) {
    LogReader log;
    speaker->speak("  Hello there.\n");
    // An assertion that ends the test, because the next lines index into the list.
    ASSERT_EQ(synth->spoken.size(), 1);
    EXPECT_EQ(synth->spoken[0].text, "Hello there.");
    EXPECT_EQ(synth->spoken[0].voice->identifier, "us-1");
    EXPECT_TRUE(speaker->isSpeaking());
    // The length is that of the cleaned text: "Hello there." has 12 characters, the raw string 15.
    // The log line carries the length and the voice, not the text.
    EXPECT_EQ(log.lines(), QStringList{"read aloud: 12 chars, Voice us-1"});

    speaker->stop();  // the second press
    EXPECT_FALSE(speaker->isSpeaking());
    EXPECT_EQ(synth->stops, 1);
    EXPECT_EQ(changes, (QList<bool>{true, false}));

    // A later speech is not ended by the old utterance's report.
    speaker->speak("Again.");
    // Reports are told apart by utterance id. Were this one accepted, the button would show
    // silence while "Again." is still being read.
    synth->finish(synth->spoken[0].id);
    EXPECT_TRUE(speaker->isSpeaking());
    synth->finish(synth->spoken[1].id);
    EXPECT_FALSE(speaker->isSpeaking());
    // Four entries in all: the late report must not add a change either.
    EXPECT_EQ(changes, (QList<bool>{true, false, true, false}));
}

TEST_F(SpeakerState, SpeakingDuringSpeechCutsTheOldTextOff) {
    speaker->speak("First text.");
    speaker->speak("Second text.");
    EXPECT_EQ(synth->stops, 1);
    EXPECT_EQ(synth->current(), synth->spoken.last().id);
    EXPECT_EQ(synth->spoken.last().text, "Second text.");
    // The cut-off is reported as false before the new true, so a listener sees the first speech
    // end.
    EXPECT_EQ(changes, (QList<bool>{true, false, true}));
}

TEST_F(SpeakerState, BlankTextStopsSpeechAndSaysNothing) {
    speaker->speak("Something.");
    // Created after the first speech, so that its log line is not among those checked below.
    LogReader log;
    speaker->speak(" \n ");
    EXPECT_EQ(synth->spoken.size(), 1);
    EXPECT_FALSE(speaker->isSpeaking());
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(changes, (QList<bool>{true, false}));
}

TEST_F(SpeakerState, VoiceFollowsTheTextsLanguageAndTheAccent) {
    const QString french = "Bonjour, je voudrais un café.";
    const QString russian = "Привет, как дела?";
    // The verdict is scripted for the exact text, so the test does not depend on real language
    // detection.
    gate.verdicts[french] = {LanguageGate::Kind::other, "fr", 0.9};
    gate.verdicts[russian] = {LanguageGate::Kind::other, "ru", 0.9};
    struct Case {
        QString accent;
        QString text;
        QString voice;
    } cases[] = {
        {"us", french, "fr-1"},    // the platform's French voice
        {"us", russian, "us-1"},   // no Russian voice: the English best voice
        {"gb", "Hello.", "gb-2"},
        {"au", "Hello.", "us-1"},  // an unknown accent is American
    };
    for (const Case& c : cases) {
        // The same speaker serves all rows, so the accent has to be read afresh at each press and
        // not kept from construction.
        settings.setSpeechAccent(c.accent);
        speaker->speak(c.text);
        EXPECT_EQ(synth->spoken.last().voice->identifier, c.voice) << c.text.toStdString() << " " << c.accent.toStdString();
    }
}

TEST_F(SpeakerState, WithoutAnyVoiceThePlatformDefaultSpeaks) {
    // The French platform voice remains but does not serve English text, so the utterance goes out
    // with no voice set and is still spoken.
    synth->installed.clear();
    LogReader log;
    speaker->speak("Hello.");
    EXPECT_FALSE(synth->spoken.last().voice.has_value());
    EXPECT_EQ(log.lines(), QStringList{"read aloud: 6 chars, default voice"});
}
