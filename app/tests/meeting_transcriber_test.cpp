// The transcriber on scripted recognition and voices: how the learner is found in a call and in
// a room (the outcome table), when the voiceprint learns, how the tracks are read and aligned,
// and the errors it reports.
#include "meetings/MeetingTranscriber.h"
#include "platform/fake/FakeAudioFiles.h"
#include "platform/fake/FakeDiarizer.h"
#include "platform/fake/FakeSpeechRecognizer.h"
#include "support/LogReader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <limits>

using namespace quillmore;
using quillmore::testing::LogReader;

namespace {

using Embedding = std::vector<float>;
// Voiceprints of two numbers and length 1, so the cosine distance is 1 minus the dot product: 1 -
// 0.8 = 0.2 for the learner and nearLearner, and 1 - (-0.48 + 0.48) = 1 for nearLearner and other.
const Embedding learner = {1, 0};
const Embedding nearLearner = {0.8f, 0.6f};      // 0.2 from the learner
const Embedding halfWay = {0.5f, 0.8660254f};    // 0.5 from the learner
const Embedding other = {-0.6f, 0.8f};           // 1.6 from the learner, 1.0 from nearLearner
// 1.0 from the learner, 1.6 from nearLearner and 1.8 from other.
const Embedding third = {0, -1};

// A scripted speaker. diarization() and wordsOf() turn the same list into the answers of both
// models, so that segments and words agree in time.
struct Voice {
    int id;
    double start, end;  // one segment
    Embedding print;
};

Diarization diarization(const std::vector<Voice>& voices) {
    Diarization out;
    for (const Voice& v : voices) {
        out.segments.push_back({float(v.start), float(v.end), v.id});
        // Keyed by id, so a second voice with the same id would add a segment but replace the
        // print.
        out.centroids[v.id] = v.print;
    }
    return out;
}

// One word a second through each voice's segment.
std::vector<SpeechPiece> wordsOf(const std::vector<Voice>& voices) {
    std::vector<SpeechPiece> out;
    // A word lasts half a second and must end within the segment: 0 to 30 gives 30 words, 31 to 52
    // gives 21 and 0 to 19 gives 19. The scripts thus fall on either side of the 20 words that
    // make a call.
    for (const Voice& v : voices)
        for (double t = v.start; t + 0.5 <= v.end; t += 1) out.push_back({QString(" v%1").arg(v.id), t, t + 0.5, 0.9f});
    // Puts the words of overlapping or unordered voices in order of time, as a single track would
    // give them.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
    return out;
}

// The default level of 0.01 lies above the 0.001 that still counts as silence, so a track made
// with it reaches the models if it is longer than a second.
std::vector<float> pcmSamples(double seconds, float level = 0.01f) { return std::vector<float>(std::size_t(seconds * 16000), level); }

struct Meeting {
    QTemporaryDir dir;
    FakeAudioFiles files;
    // Borrowed pointers: the fakes belong to the loaders and later to the transcriber, which lives
    // as long as this struct. Tests set answers and look at what was heard through them.
    FakeSpeechRecognizer* recognizer = nullptr;
    FakeDiarizer* diarizer = nullptr;
    std::unique_ptr<MeetingTranscriber> transcriber;
    QString folder() const { return dir.filePath("meeting"); }
    QString speech() const { return dir.filePath("speech"); }
    QString voiceFile() const { return QDir(speech()).filePath("my-voice.json"); }

    Meeting() {
        QDir().mkpath(folder());
        auto ownRecognizer = std::make_unique<FakeSpeechRecognizer>();
        auto ownDiarizer = std::make_unique<FakeDiarizer>();
        // Taken now, because the owning pointers are empty once they are moved from below.
        recognizer = ownRecognizer.get();
        diarizer = ownDiarizer.get();
        // A copyable lambda can't hold a unique_ptr itself, so it shares a box with one in it.
        // Loading moves the fake out and leaves a null pointer behind: a loader can serve one load
        // per Meeting, and later runs rely on the transcriber keeping its models.
        auto r = std::make_shared<std::unique_ptr<FakeSpeechRecognizer>>(std::move(ownRecognizer));
        auto d = std::make_shared<std::unique_ptr<FakeDiarizer>>(std::move(ownDiarizer));
        transcriber = std::make_unique<MeetingTranscriber>(
            files,
            MeetingTranscriber::Models{[r]() -> MeetingTranscriber::Loaded<SpeechRecognizer> { return std::move(*r); },
                                       [d]() -> MeetingTranscriber::Loaded<Diarizer> { return std::move(*d); }},
            speech());
    }
    void track(const char* name, std::vector<float> samples, int channels = 1) {
        // The key has to be the very path the transcriber builds from folder and name, or the
        // track counts as missing.
        files.files[QDir(folder()).filePath(name)] = {{16000, channels}, std::move(samples), false};
    }
    // Writes a voiceprint as if learned from three meetings, so that one more lesson shows as a
    // count of 4.
    void save(const Embedding& centroid, qint64 meetings = 3) {
        QDir().mkpath(speech());
        QString numbers;
        // Nine significant digits bring a float back from text unchanged, so the distances stay
        // those noted at the embeddings.
        for (float x : centroid) numbers += (numbers.isEmpty() ? "" : ",") + QString::number(x, 'g', 9);
        QFile out(voiceFile());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QString(R"({"centroid":[%1],"meetings":%2,"updated":"2025-03-04T09:15:02Z"})").arg(numbers).arg(meetings).toUtf8());
    }
    // Transcribes on the calling thread and returns either the transcript or the error text. Most
    // callers don't want the progress, hence the null check in the callback.
    MeetingTranscriber::Result run(QStringList* progress = nullptr) {
        return transcriber->transcribeNow(folder(), [progress](const QString& text) {
            if (progress) *progress << text;
        });
    }
};

}  // namespace

TEST(MeetingTranscriber, TheLearnerIsFoundByTheMicrophoneInACallAndByTheVoiceprintInARoom) {
    const struct {
        const char* name;
        std::vector<Voice> mic;
        std::vector<Voice> system;  // a call when it says 20 words or more
        std::optional<Embedding> saved;
        // In a call, a second mic voice of 10 s leaves the learner in doubt unless a saved print
        // settles it, while one of 7 s is folded into speaker 0. In a room the print decides: 0.2
        // away is a match, 0.5 is a maybe. In the last case, with no print, it is the voice that
        // talks 14 s against 5 and 4.
        std::optional<qint64> you;
        // A guess can still be confirmed: with one speaker in the room there is nobody else to
        // choose.
        bool confirmed;
        const char* by;
        // The print learns from a confirmed voice that the mic or the voiceprint gave, never from
        // a guess or a maybe. In a room it also takes enough talk: 25 s will do, 15 s won't.
        bool learns;
        // In a call the learner is 0, voice 0 of the computer's sound becomes 1 and mic voice 1
        // becomes 101, so the ids of the two tracks can't be confused. {0, 101, 1} is the learner
        // at 0 s, the second mic voice at 31 s and the remote one at 42 s. In a room the
        // diarizer's ids stay as they are.
        QList<qint64> speakers;  // in order of first line
    } cases[] = {
        {"call, the learner alone on the mic", {{0, 0, 30, learner}}, {{0, 31, 52, other}}, std::nullopt, 0, true, "mic", true, {0, 1}},
        {"call, a second far voice of 10 s and no voiceprint", {{0, 0, 30, learner}, {1, 31, 41, other}}, {{0, 42, 63, third}},
         std::nullopt, 0, false, "guess", false, {0, 101, 1}},
        {"call, a second voice and the learner matched closely", {{0, 0, 30, learner}, {1, 31, 41, other}}, {{0, 42, 63, third}},
         nearLearner, 0, true, "mic", true, {0, 101, 1}},
        {"call, a second voice of only 7 s counts as the learner", {{0, 0, 30, learner}, {1, 31, 38, other}}, {{0, 42, 63, third}},
         std::nullopt, 0, true, "mic", true, {0, 1}},
        {"room, voiceprint 0.2 away and 25 s of talk", {{0, 0, 10, other}, {1, 11, 36, nearLearner}}, {}, learner, 1, true, "voice", true, {0, 1}},
        {"room, voiceprint 0.2 away and 15 s of talk", {{0, 0, 10, other}, {1, 11, 26, nearLearner}}, {}, learner, 1, true, "voice", false, {0, 1}},
        {"room, voiceprint 0.5 away", {{0, 0, 10, other}, {1, 11, 36, halfWay}}, {}, learner, 1, false, "maybe", false, {0, 1}},
        {"room, no match and one speaker", {{0, 0, 30, other}}, {}, learner, 0, true, "guess", false, {0}},
        {"room, no voiceprint and three speakers", {{0, 0, 5, other}, {1, 6, 20, learner}, {2, 21, 25, third}}, {}, std::nullopt, 1,
         false, "guess", false, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        Meeting m;
        LogReader log;
        // Seventy seconds cover the last scripted voice, which ends at 63 s.
        m.track("mic.wav", pcmSamples(70));
        if (!c.system.empty()) m.track("system.wav", pcmSamples(70));
        if (c.saved) m.save(*c.saved);
        // Answers are used up in the order the tracks are processed, the mic first. In a room the
        // second one is left over.
        m.recognizer->answers = {wordsOf(c.mic), wordsOf(c.system)};
        m.diarizer->answers = {diarization(c.mic), diarization(c.system)};
        const auto result = m.run();
        // The error text is read only when the assertion fails, so this std::get can't throw on a
        // good transcript.
        ASSERT_TRUE(std::holds_alternative<MeetingTranscript>(result)) << c.name << ": " << std::get<QString>(result).toStdString();
        const MeetingTranscript& t = std::get<MeetingTranscript>(result);
        EXPECT_EQ(t.mode, c.system.empty() ? "room" : "call") << c.name;
        EXPECT_EQ(t.you, c.you) << c.name;
        EXPECT_EQ(t.youConfirmed, c.confirmed) << c.name;
        EXPECT_EQ(t.youBy, QString(c.by)) << c.name;
        QList<qint64> speakers;
        for (const auto& s : t.speakers) speakers << s.id;
        EXPECT_EQ(speakers, c.speakers) << c.name;
        const auto print = MyVoice::read(m.voiceFile());
        // save() starts the count at 3, so 4 means one more lesson; without a saved print the
        // first lesson gives 1. Another count, or no file, means that nothing was learned.
        const bool learned = print && print->meetings == (c.saved ? 4 : 1);
        EXPECT_EQ(learned, c.learns) << c.name;
        EXPECT_EQ(log.lines().filter("meeting: learned your voice").size(), c.learns ? 1 : 0) << c.name;
        EXPECT_EQ(m.diarizer->heard.size(), c.system.empty() ? 1u : 2u) << c.name << ": the computer's sound is separated only in a call";
    }
}

TEST(MeetingTranscriber, OutcomeEdges) {
    {
        SCOPED_TRACE("two silent tracks: a room with nobody, no model called");
        Meeting m;
        // Three seconds would be long enough for the recogniser, so it is the level of 0.0005 that
        // keeps the models out, although these samples aren't zero.
        m.track("mic.wav", std::vector<float>(16000 * 3, 0.0005f));
        m.track("system.wav", std::vector<float>(16000 * 3, 0.0f));
        const auto t = std::get<MeetingTranscript>(m.run());
        EXPECT_EQ(t.mode, "room");
        EXPECT_TRUE(t.lines.isEmpty());
        EXPECT_TRUE(t.speakers.isEmpty());
        // Finding nobody counts as settled: you is empty and youConfirmed is true all the same.
        EXPECT_FALSE(t.you.has_value());
        EXPECT_TRUE(t.youConfirmed);
        EXPECT_EQ(t.youBy, QString("guess"));
        EXPECT_TRUE(m.recognizer->heard.empty());
        EXPECT_TRUE(m.diarizer->heard.empty());
    }
    {
        SCOPED_TRACE("mic.wav missing, the computer's sound talks: a call of remote voices");
        Meeting m;
        m.track("system.wav", pcmSamples(30));
        const std::vector<Voice> remote = {{0, 0, 25, other}};
        // One answer per model, because without a mic track the first call is already about the
        // computer's sound.
        m.recognizer->answers = {wordsOf(remote)};
        m.diarizer->answers = {diarization(remote)};
        const auto t = std::get<MeetingTranscript>(m.run());
        EXPECT_EQ(t.mode, "call");
        // you is 0 although no speaker 0 is listed: in a call that id stands for the learner even
        // when the mic gave no words.
        EXPECT_EQ(t.you, 0);
        EXPECT_EQ(t.youBy, QString("mic"));
        EXPECT_TRUE(t.youConfirmed);
        ASSERT_EQ(t.speakers.size(), 1);
        EXPECT_EQ(t.speakers[0].id, 1);
    }
    {
        SCOPED_TRACE("19 words of the computer's sound: a room without them");
        Meeting m;
        m.track("mic.wav", pcmSamples(30));
        m.track("system.wav", pcmSamples(30));
        // Ten words on the mic against 19 in the computer's sound, one short of a call. The sum of
        // 10 below shows that the 19 are dropped and not merged into the room.
        const std::vector<Voice> mic = {{2, 0, 10, learner}};
        const std::vector<Voice> remote = {{0, 0, 19, other}};
        m.recognizer->answers = {wordsOf(mic), wordsOf(remote)};
        m.diarizer->answers = {diarization(mic)};
        const auto t = std::get<MeetingTranscript>(m.run());
        EXPECT_EQ(t.mode, "room");
        qint64 words = 0;
        for (const auto& s : t.speakers) words += s.words;
        EXPECT_EQ(words, 10);
    }
    {
        SCOPED_TRACE("a word of the computer's sound far from every segment is speaker 1");
        Meeting m;
        m.track("mic.wav", pcmSamples(30));
        m.track("system.wav", pcmSamples(30));
        const std::vector<Voice> remote = {{3, 0, 20, other}};
        auto pieces = wordsOf(remote);
        // Starts 5 s after the only segment has ended, too far away to be given to voice 3, whose
        // words become speaker 4. The leading space is gone from the finished line.
        pieces.push_back({" far", 25, 25.5, 0.9f});
        // The mic track is loud enough to be processed, so an empty answer has to stand first in
        // both lists; without it the mic would get the remote words.
        m.recognizer->answers = {std::vector<SpeechPiece>{}, pieces};
        m.diarizer->answers = {Diarization{}, diarization(remote)};
        const auto t = std::get<MeetingTranscript>(m.run());
        ASSERT_FALSE(t.lines.isEmpty());
        EXPECT_EQ(t.lines.back().text, "far");
        EXPECT_EQ(t.lines.back().speaker, 1);
        EXPECT_EQ(t.lines.front().speaker, 4);
    }
}

TEST(MeetingTranscriber, ErrorsAndProgress) {
    {
        Meeting m;
        // Neither track exists, and that is an error, unlike two tracks that exist but are silent.
        EXPECT_EQ(std::get<QString>(m.run()), "The recording has no sound.");
    }
    {
        Meeting m;
        m.track("mic.wav", pcmSamples(5));
        // A string in place of words makes the fake fail, and its text must come back unchanged.
        m.recognizer->answers = {QString("decoder broke")};
        EXPECT_EQ(std::get<QString>(m.run()), "decoder broke");
        EXPECT_FALSE(QFile::exists(m.voiceFile()));
    }
    {
        Meeting m;
        m.track("mic.wav", pcmSamples(5));
        m.diarizer->answers = {QString("no voices")};
        QStringList progress;
        EXPECT_EQ(std::get<QString>(m.run(&progress)), "no voices");
        // The second message is sent before the diarizer answers, so it is there even though that
        // step fails.
        EXPECT_EQ(progress, (QStringList{"Transcribing\u2026", "Finding who spoke\u2026"}));
    }
    {
        // A model that does not load is reported and tried again by the next transcription.
        QTemporaryDir dir;
        FakeAudioFiles files;
        files.files[dir.filePath("mic.wav")] = {{16000, 1}, pcmSamples(3), false};
        // Meeting can't be used here, as its loaders never fail and give out a model once. This
        // loader counts its calls and fails on the first.
        int tries = 0;
        MeetingTranscriber transcriber(
            files,
            {[&]() -> MeetingTranscriber::Loaded<SpeechRecognizer> {
                 if (++tries == 1) return QString("The speech model isn't installed (package pocketsphinx-en-us).");
                 return std::make_unique<FakeSpeechRecognizer>();
             },
             []() -> MeetingTranscriber::Loaded<Diarizer> { return std::make_unique<FakeDiarizer>(); }},
            dir.filePath("speech"));
        LogReader log;
        EXPECT_EQ(std::get<QString>(transcriber.transcribeNow(dir.path(), [](const QString&) {})),
                  "The speech model isn't installed (package pocketsphinx-en-us).");
        // The failure must not be remembered: this run calls the loader again. That makes two
        // tries but a single ready line, since a failed load logs none.
        EXPECT_TRUE(std::holds_alternative<MeetingTranscript>(transcriber.transcribeNow(dir.path(), [](const QString&) {})));
        EXPECT_EQ(tries, 2);
        EXPECT_EQ(log.lines().filter("meeting: speech recognizer ready in ").size(), 1);
    }
}

TEST(MeetingTranscriber, TracksAreReadAlignedAndCleaned) {
    auto meta = [](const QString& json) { return json.toUtf8(); };
    const struct {
        const char* name;
        QByteArray meta;
        // Zeros added to the track that started later, at 16,000 a second: 12.5 - 10 = 2.5 s gives
        // 40,000. A gap of 5 s in either direction already switches the alignment off, as do
        // missing or unreadable start times.
        std::size_t micZeros, systemZeros;
    } cases[] = {
        {"the computer's sound 2.5 s later", meta(R"({"micStart":10,"systemStart":12.5})"), 0, 40000},
        {"the microphone 2.5 s later", meta(R"({"micStart":12.5,"systemStart":10})"), 40000, 0},
        {"5 s apart: no alignment", meta(R"({"micStart":10,"systemStart":15})"), 0, 0},
        {"-5 s apart: no alignment", meta(R"({"micStart":15,"systemStart":10})"), 0, 0},
        {"no start times", meta("{}"), 0, 0},
        {"no JSON", "not json", 0, 0},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        FakeAudioFiles files;
        // No sample of the two tracks is zero, so the zeros counted below can only be padding.
        files.files[dir.filePath("mic.wav")] = {{16000, 1}, pcmSamples(1, 0.5f), false};
        files.files[dir.filePath("system.wav")] = {{16000, 1}, pcmSamples(1, 0.5f), false};
        QFile out(dir.filePath("meta.json"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.meta);
        // Closed here so that the bytes have left the buffer before readTracks() opens the file;
        // otherwise it could find no start times.
        out.close();
        const auto [mic, system] = std::get<std::pair<std::vector<float>, std::vector<float>>>(MeetingTranscriber::readTracks(files, dir.path()));
        EXPECT_EQ(mic.size(), 16000 + c.micZeros) << c.name;
        EXPECT_EQ(system.size(), 16000 + c.systemZeros) << c.name;
        EXPECT_EQ(std::count(mic.begin(), mic.end(), 0.0f), std::ptrdiff_t(c.micZeros)) << c.name;
        EXPECT_EQ(std::count(system.begin(), system.end(), 0.0f), std::ptrdiff_t(c.systemZeros)) << c.name;
    }
    {
        SCOPED_TRACE("stereo: the first channel; samples that are no numbers: silence");
        QTemporaryDir dir;
        FakeAudioFiles files;
        const float nan = std::numeric_limits<float>::quiet_NaN();
        // Interleaved: channel 0 is 0.25, nan, 0.5 and channel 1 is -1 throughout, so a mix of the
        // channels or the wrong one would show at once.
        files.files[dir.filePath("mic.wav")] = {{16000, 2}, {0.25f, -1, nan, -1, 0.5f, -1}, false};
        const auto [mic, system] = std::get<std::pair<std::vector<float>, std::vector<float>>>(MeetingTranscriber::readTracks(files, dir.path()));
        EXPECT_EQ(mic, (std::vector<float>{0.25f, 0, 0.5f}));
        // A missing track comes back empty and is no error as long as the other one exists.
        EXPECT_TRUE(system.empty());
    }
}

TEST(MeetingTranscriber, OnlyTracksLongerThanASecondWithSoundAreRecognised) {
    const struct {
        const char* name;
        // Both limits are strict: 16,000 samples, exactly one second, are too few, and a peak of
        // 0.001 is still silence.
        std::size_t samples;
        float loudest;
        bool recognised;
    } cases[] = {
        {"exactly 16,000 samples", 16000, 0.5f, false},
        {"16,001 samples with one of 0.002", 16001, 0.002f, true},
        {"long but never above 0.001", 48000, 0.001f, false},
    };
    for (const auto& c : cases) {
        std::vector<float> samples(c.samples, 0.0f);
        // One loud sample amid zeros is enough, so the peak decides and not the average.
        samples[c.samples / 2] = c.loudest;
        FakeSpeechRecognizer recognizer;
        // A track that is skipped still gives a list of words and not an error.
        EXPECT_TRUE(std::holds_alternative<std::vector<MeetingWord>>(MeetingTranscriber::words(recognizer, samples)));
        EXPECT_EQ(recognizer.heard.size(), c.recognised ? 1u : 0u) << c.name;
    }
}

TEST(MeetingTranscriber, TranscriptionsOnTheWorkerRunOneAfterAnother) {
    Meeting m;
    m.track("mic.wav", pcmSamples(3));
    // The callbacks run on the worker's thread while this one waits, so order is touched only
    // under the mutex.
    std::mutex mutex;
    std::condition_variable finished;
    QStringList order;
    // The three are queued without waiting in between. Meeting's loaders give out a model once, so
    // the second and third run depend on the transcriber keeping what the first one loaded.
    for (int i = 0; i < 3; ++i)
        m.transcriber->transcribe(
            m.folder(), [](const QString&) {},
            [&, i](MeetingTranscriber::Result result) {
                // i was captured by value, because the loop may have moved on by the time this
                // runs.
                const std::lock_guard lock(mutex);
                // The bool is written as a number, so 0:1 means that run 0 gave a transcript.
                order << QString("%1:%2").arg(i).arg(std::holds_alternative<MeetingTranscript>(result));
                finished.notify_one();
            });
    std::unique_lock lock(mutex);
    // The predicate covers callbacks that finished before the wait began and wake-ups after the
    // first or second one. The test must not end earlier, since the callbacks write to its locals.
    finished.wait(lock, [&] { return order.size() == 3; });
    EXPECT_EQ(order, (QStringList{"0:1", "1:1", "2:1"}));
}
