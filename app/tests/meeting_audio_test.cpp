// Meetings recorded on a sound server of the test's own and transcribed with the real
// recognizer and diarizer: in a call the learner is the microphone and the first voiceprint is
// learned; the remote voice echoed into the microphone is dropped from the learner's words; in a
// room of both voices on the microphone the learner is found by that voiceprint.
#include "meetings/MeetingRecorder.h"
#include "meetings/MeetingTranscriber.h"
#include "meetings/Microphones.h"
#include "platform/linux/PocketSphinxRecognizer.h"
#include "platform/linux/PulseAudioCapture.h"
#include "platform/linux/PulseAudioDevices.h"
#include "platform/linux/SndfileAudioFiles.h"
#include "platform/linux/SystemTime.h"
#include "platform/linux/diarizer/MfccDiarizer.h"
#include "preferences/Settings.h"
#include "support/LogReader.h"
#include "support/MeetingFolders.h"
#include "support/PulseServer.h"

#include "SpokenVoices.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

using namespace quillmore;
using namespace quillmore::testing;

namespace {

const std::string learnerVoice = "en-us+f2", remoteVoice = "en-us+edward";

// One turn of a meeting: a sentence said by the learner or the other voice.
struct Turn {
    bool learner;
    std::size_t sentence;
};

class MeetingAudio : public ::testing::Test {
protected:
    void SetUp() override {
        QUILLMORE_REQUIRE(server.ready(), "PulseAudio daemon (pulseaudio, pulseaudio-utils)");
        QUILLMORE_REQUIRE(!voices::speak("en-us", "test").empty(), "espeak-ng");
        QUILLMORE_REQUIRE(std::holds_alternative<PocketSphinxModel>(PocketSphinxModels::find(speech())),
                          "PocketSphinx's model (pocketsphinx-en-us)");
    }

    QString speech() const { return files.filePath("speech"); }
    QString voiceFile() const { return QDir(speech()).filePath("my-voice.json"); }
    // The learner's voiceprint as a call teaches it: the centroid of their voice saying other
    // sentences than the meeting's.
    void saveLearnersVoice() {
        std::vector<float> said;
        for (std::size_t i = 6; i < 12; ++i) voices::append(said, voices::speak(learnerVoice, voices::sentences()[i]));
        MfccDiarizer diarizer;
        const auto voices = std::get<Diarization>(diarizer.diarize(said));
        ASSERT_EQ(voices.centroids.size(), 1u);
        MyVoice::learn(voices.centroids.begin()->second, voiceFile());
    }

    // Records the turns one after another, each followed by 0.8 s of silence: the learner on the
    // microphone line; the other voice on the speakers in a call (and at `echo` on the microphone
    // line too), or on the microphone line in a room. Each turn is played as a sound of its own,
    // as a call's voices come. The meeting folder.
    QString record(const std::vector<Turn>& turns, bool call, std::optional<float> echo = std::nullopt) {
        Settings settings(files.filePath("settings.json"));
        PulseAudioDevices devices;
        PulseAudioCapture capture;
        SystemClock clock;
        Microphones mics(devices, settings);
        mics.choose("testmic");
        MeetingRecorder recorder(capture, audioFiles, devices, mics, clock);
        std::optional<QString> started = QString("not yet");
        recorder.start([&](std::optional<QString> message) { started = message; });
        EXPECT_TRUE(waitUntil([&] { return started != QString("not yet"); }));
        EXPECT_EQ(started, std::nullopt);
        for (std::size_t i = 0; i < turns.size(); ++i) {
            std::vector<float> said = voices::speak(turns[i].learner ? learnerVoice : remoteVoice, voices::sentences()[turns[i].sentence]);
            voices::append(said, voices::silence(0.8));
            const QString file = files.filePath(QString("turn%1.wav").arg(i)), echoed = files.filePath(QString("echo%1.wav").arg(i));
            save(file, said);
            QProcess player, echoPlayer;
            const bool remote = !turns[i].learner && call;
            server.play(player, file, remote ? "speaker" : "mic");
            if (remote && echo) {
                for (float& sample : said) sample *= *echo;
                save(echoed, said);
                server.play(echoPlayer, echoed, "mic");
            }
            EXPECT_TRUE(player.waitForFinished(30000));
            if (echoPlayer.state() != QProcess::NotRunning) {
                EXPECT_TRUE(echoPlayer.waitForFinished(30000));
            }
        }
        const auto folder = recorder.stop();
        EXPECT_TRUE(folder);
        return folder.value_or(QString());
    }

    MeetingTranscript transcribe(const QString& folder) {
        MeetingTranscriber transcriber(
            audioFiles,
            {[this]() -> MeetingTranscriber::Loaded<SpeechRecognizer> {
                 auto loaded = PocketSphinxRecognizer::load(std::get<PocketSphinxModel>(PocketSphinxModels::find(speech())));
                 if (auto* failure = std::get_if<QString>(&loaded)) return *failure;
                 return std::move(std::get<std::unique_ptr<PocketSphinxRecognizer>>(loaded));
             },
             []() -> MeetingTranscriber::Loaded<Diarizer> { return std::make_unique<MfccDiarizer>(); }},
            speech());
        auto result = transcriber.transcribeNow(folder, [](const QString&) {});
        EXPECT_TRUE(std::holds_alternative<MeetingTranscript>(result));
        return std::holds_alternative<MeetingTranscript>(result) ? std::get<MeetingTranscript>(result) : MeetingTranscript{};
    }

    void save(const QString& path, const std::vector<float>& samples) {
        auto created = audioFiles.create(path, {16000, 1});
        auto* writer = std::get_if<std::unique_ptr<AudioFileWriter>>(&created);
        ASSERT_TRUE(writer && (*writer)->write({{16000, 1}, samples}));
    }

    QTemporaryDir files;
    PulseServer server;
    MeetingFolders meetings;
    SndfileAudioFiles audioFiles;
};

qint64 wordsOf(const MeetingTranscript& t, qint64 speaker) {
    for (const auto& s : t.speakers)
        if (s.id == speaker) return s.words;
    return 0;
}

TEST_F(MeetingAudio, ACallFindsTheLearnerOnTheMicrophoneAndLearnsTheFirstVoiceprint) {
    LogReader log;
    const MeetingTranscript t = transcribe(record(
        {{true, 0}, {false, 7}, {true, 1}, {true, 2}, {false, 8}, {true, 3}, {true, 4}, {false, 9}, {true, 5}, {true, 10}, {true, 11}},
        true));
    EXPECT_EQ(t.mode, "call");
    EXPECT_EQ(t.you, 0);
    EXPECT_EQ(t.youBy, QString("mic"));
    EXPECT_TRUE(t.youConfirmed);
    EXPECT_GT(wordsOf(t, 0), 30) << "the learner's words";
    EXPECT_GE(t.speakers.size(), 2);
    const auto print = MyVoice::read(voiceFile());
    ASSERT_TRUE(print) << "the first voiceprint is learned: " << log.lines().join('\n').toStdString();
    EXPECT_EQ(print->meetings, 1);
}

TEST_F(MeetingAudio, TheSpeakersHeardOnTheMicrophoneAreDroppedFromTheLearnersWords) {
    saveLearnersVoice();
    LogReader log;
    const MeetingTranscript t = transcribe(record({{true, 0}, {false, 7}, {false, 8}, {true, 1}, {false, 9}}, true, 0.25f));
    EXPECT_EQ(t.mode, "call");
    EXPECT_EQ(t.youBy, QString("mic")) << "the voiceprint tells the learner from the echo";
    EXPECT_TRUE(t.youConfirmed);
    EXPECT_EQ(log.lines().filter(QRegularExpression("^meeting: dropped \\d+ mic words the speakers played$")).size(), 1)
        << log.lines().join('\n').toStdString();
}

TEST_F(MeetingAudio, ARoomFindsTheLearnerByTheVoiceprint) {
    saveLearnersVoice();
    LogReader log;
    const MeetingTranscript t = transcribe(record({{true, 0}, {false, 7}, {true, 1}, {false, 8}, {true, 2}}, false));
    EXPECT_EQ(t.mode, "room");
    EXPECT_EQ(t.youBy, QString("voice")) << log.lines().join('\n').toStdString();
    EXPECT_TRUE(t.youConfirmed);
    ASSERT_TRUE(t.you);
    EXPECT_EQ(t.name(*t.you), "You");
    EXPECT_GT(wordsOf(t, *t.you), 15) << "the learner's words are the learner's";
}

}  // namespace
