// Meetings: the per-buffer work of a recording, the meetings list's reload, transcription and analysis.
//   BM_ConvertAndWriteMicBuffer  one 4096-frame 48 kHz stereo microphone buffer: first channel,
//                                converted to 16 kHz mono and written to a WAVE file (goal 0.3 ms)
//   BM_MixFourStreams            one second of four playing streams mixed on the clock, as the
//                                sound tap does; its time over a second is the share of a core
//                                (goal 1 %)
//   BM_ReloadTwentyMeetings      the list read again from 20 meeting folders with meta.json and
//                                report.json (goal 30 ms)
//   BM_RecogniseThirtySeconds    30 s of espeak-ng speech recognised on one decoder; rtf is the
//                                time over the sound's length (goal 0.4)
//   BM_TranscribeCall/<minutes>  a call of two voices (one on each track) transcribed whole on
//                                four decoders; rtf as above (goal 0.25: an hour in 15 min), peak_mb
//                                the process's peak memory (goal 1,500 for an hour; run /60 by hand)
//   BM_DiarizeThirtySeconds      a 30-s window of two voices diarized (goal 150 ms)
//   BM_SpeakerLinesOf20000Words  echo removal, the voice of each word and line building over
//                                20,000 words (goal 20 ms)
//   BM_TwoVoiceQuality           the quality report: word error rate per voice, diarization
//                                error rate (0.25-s collar) and the share of words on the right
//                                voice, on a room of two voices in turns (one iteration)
//   BM_SentencesAndChunks        the user's sentences of a 3,000-line transcript picked, tidied and
//                                chunked for the checks (goal 20 ms)
//   BM_NotesNearPass             a 30-line notes answer read against a 3,000-line transcript, every
//                                quote found only by the near pass (goal 100 ms)
//   BM_DecodeThreeHourReport     report.json of a 3-hour meeting (5,000 lines, 8 voiceprints)
//                                decoded (goal 60 ms)
//   BM_SaveThreeHourReport       the same report saved (goal 60 ms)
//   BM_DrawReadyReport           the report window's page of a ready 2,000-line meeting (30
//                                mistakes, 20 notes, 15 rewrites, 8 phrases) made, laid out and
//                                drawn once, offscreen (goal 50 ms)
//   BM_UnfoldTranscript          its transcript unfolded, to the first frame drawn (goal 30 ms)
//   BM_PlayLineToFirstSample     a line played from 11.75 s into a 20-s track: from play to its
//                                first sample out of a sound server of the benchmark's own
//                                (PulseAudio, an output writing to a pipe) (goal 100 ms)
#include "meetings/MeetingList.h"
#include "meetings/analysis/MeetingAnalyzer.h"
#include "meetings/MeetingStore.h"
#include "meetings/MeetingRecorder.h"
#include "meetings/MeetingTranscriber.h"
#include "meetings/reports/MeetingReportModel.h"
#include "meetings/reports/MeetingReportView.h"
#include "engine/EngineClient.h"
#include "preferences/Settings.h"
#include "platform/fake/FakeAudioPlayer.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/ManualTime.h"
#include "platform/linux/PocketSphinxRecognizer.h"
#include "platform/linux/SinkAudioPlayer.h"
#include "platform/linux/SndfileAudioFiles.h"
#include "platform/linux/SoundMixer.h"
#include "platform/linux/diarizer/MfccDiarizer.h"
#include "subtitles/SubtitleConverter.h"

#include "SpokenVoices.h"

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cmath>
#include <map>

#include <fcntl.h>
#include <unistd.h>

using namespace quillmore;

namespace {

AudioBuffer stereo(std::size_t frames) {
    AudioBuffer b{{48000, 2}, std::vector<float>(frames * 2)};
    for (std::size_t i = 0; i < b.samples.size(); ++i) b.samples[i] = float(0.3 * std::sin(double(i) * 0.01));
    return b;
}

void BM_ConvertAndWriteMicBuffer(benchmark::State& state) {
    QTemporaryDir dir;
    SndfileAudioFiles files;
    auto created = files.create(dir.filePath("mic.wav"), MeetingRecorder::format);
    auto writer = std::move(std::get<std::unique_ptr<AudioFileWriter>>(created));
    SubtitleConverter converter(MeetingRecorder::format);
    const AudioBuffer buffer = stereo(4096);
    for (auto _ : state) {
        const auto converted = converter.convert(MeetingRecorder::firstChannel(buffer));
        if (converted) writer->write(*converted);
    }
}
BENCHMARK(BM_ConvertAndWriteMicBuffer)->Unit(benchmark::kMicrosecond);

void BM_MixFourStreams(benchmark::State& state) {
    const AudioBuffer fragment = stereo(480);  // 10 ms at 48 kHz
    for (auto _ : state) {
        SoundMixer mixer({48000, 2}, 1024, 2400);
        std::int64_t now = 0;
        for (int tick = 0; tick < 100; ++tick) {
            now += 480;
            for (std::uint32_t stream = 0; stream < 4; ++stream) mixer.add(stream, fragment.samples.data(), 480, now);
            while (auto block = mixer.take(now)) benchmark::DoNotOptimize(block->samples.data());
        }
    }
}
BENCHMARK(BM_MixFourStreams)->Unit(benchmark::kMillisecond);

const char* kMistake = R"({"id":0,"line":0,"sentence":"I has it.","replacement":"have","addedToPractice":false,)"
                       R"("issue":{"start":2,"end":5,"original":"has","suggestions":["have"],"kind":"grammar",)"
                       R"("category":"agreement","message":"Use have.","source":"rules","severity":"error"}})";

void BM_ReloadTwentyMeetings(benchmark::State& state) {
    QTemporaryDir dir;
    const QByteArray meta =
        R"({"input":"TestMic","micStart":1.5,"output":"Speaker","seconds":61.5,"started":"2025-03-04T09:15:02Z","systemStart":1.6})";
    QString lines;
    for (int i = 0; i < 200; ++i)
        lines += QString(R"(%1{"id":%2,"speaker":0,"start":%2,"end":%2.5,"text":"a line of words","confidence":0.9})")
                     .arg(i ? "," : "")
                     .arg(i);
    const QByteArray report =
        QString(R"({"started":"2025-03-04T09:15:02Z","stage":"ready","note":"","mistakes":[%2,%2],"clarity":[],)"
                R"("natural":[],"phrases":[],"checked":3,"skippedUnclear":0,"title":"Standup","transcript":)"
                R"({"mode":"call","speakers":[{"id":0,"name":"You","seconds":30,"words":90}],"lines":[%1],)"
                R"("youConfirmed":true,"seconds":61.5}})")
            .arg(lines, QString(kMistake))
            .toUtf8();
    for (int day = 1; day <= 20; ++day) {
        const QString folder = dir.filePath(QString("2025-03-%1T09-00-00Z").arg(day, 2, 10, QChar('0')));
        QDir().mkpath(folder);
        for (const auto& [name, content] : {std::pair{"meta.json", meta}, std::pair{"report.json", report}}) {
            QFile file(folder + '/' + name);
            if (file.open(QIODevice::WriteOnly)) file.write(content);
        }
    }
    MeetingList list(dir.path(), {});
    for (auto _ : state) {
        QList<MeetingList::Entry> entries;
        for (const QString& folder : MeetingStore::folders(dir.path())) entries.append(list.entry(folder));
        benchmark::DoNotOptimize(entries.data());
    }
}
BENCHMARK(BM_ReloadTwentyMeetings)->Unit(benchmark::kMillisecond);

std::unique_ptr<PocketSphinxRecognizer> recognizer() {
    auto loaded = PocketSphinxRecognizer::load(std::get<PocketSphinxModel>(PocketSphinxModels::find("/nonexistent")));
    return std::move(std::get<std::unique_ptr<PocketSphinxRecognizer>>(loaded));
}

// Who said what when, in a fixture of turns.
struct Turn {
    int voice;
    double start, end;
    std::string sentence;
};

// Sentences in turns of two voices, 0.8 s apart, from `first` on, until `seconds` are filled;
// each voice on a track of its own, or both on one.
struct Conversation {
    std::vector<float> tracks[2];
    std::vector<Turn> turns;
};
Conversation conversation(double seconds, bool apart, std::size_t first = 0) {
    const std::string voicesOf[] = {"en-us+f2", "en-us+edward"};
    Conversation c;
    std::vector<float>& both = c.tracks[0];
    for (std::size_t i = first; double(both.size()) / 16000 < seconds; ++i) {
        const int voice = int(i % 2);
        const std::string& sentence = voices::sentences()[i % voices::sentences().size()];
        const std::vector<float> said = voices::speak(voicesOf[voice], sentence);
        const double start = double(both.size()) / 16000;
        for (int track = 0; track < 2; ++track) {
            if (!apart && track == 1) continue;
            const bool speaking = !apart || track == voice;
            voices::append(c.tracks[track], speaking ? said : std::vector<float>(said.size(), 0.0f));
            voices::append(c.tracks[track], voices::silence(0.8));
        }
        c.turns.push_back({voice, start, start + double(said.size()) / 16000, sentence});
    }
    return c;
}

void save(SndfileAudioFiles& files, const QString& path, const std::vector<float>& samples) {
    auto created = files.create(path, {16000, 1});
    std::get<std::unique_ptr<AudioFileWriter>>(created)->write({{16000, 1}, samples});
}

MeetingTranscriber::Models realModels() {
    return {[]() -> MeetingTranscriber::Loaded<SpeechRecognizer> { return recognizer(); },
            []() -> MeetingTranscriber::Loaded<Diarizer> { return std::make_unique<MfccDiarizer>(); }};
}

void BM_RecogniseThirtySeconds(benchmark::State& state) {
    auto asr = recognizer();
    std::vector<float> track = conversation(30, false).tracks[0];
    track.resize(30 * 16000);
    for (auto _ : state) benchmark::DoNotOptimize(asr->recognize(track));
    state.counters["rtf"] = benchmark::Counter(30.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_RecogniseThirtySeconds)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

void BM_TranscribeCall(benchmark::State& state) {
    QTemporaryDir dir;
    SndfileAudioFiles files;
    const double seconds = double(state.range(0)) * 60;
    const Conversation call = conversation(seconds, true);
    save(files, dir.filePath("mic.wav"), call.tracks[0]);
    save(files, dir.filePath("system.wav"), call.tracks[1]);
    MeetingTranscriber transcriber(files, realModels(), dir.filePath("speech"));
    for (auto _ : state) benchmark::DoNotOptimize(transcriber.transcribeNow(dir.path(), [](const QString&) {}));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["rtf"] = benchmark::Counter(double(state.iterations()) * double(call.tracks[0].size()) / 16000,
                                               benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["peak_mb"] = double(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_TranscribeCall)->Arg(5)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

void BM_DiarizeThirtySeconds(benchmark::State& state) {
    std::vector<float> window = conversation(30, false).tracks[0];
    window.resize(30 * 16000);
    MfccDiarizer diarizer;
    for (auto _ : state) benchmark::DoNotOptimize(diarizer.diarize(window));
}
BENCHMARK(BM_DiarizeThirtySeconds)->Unit(benchmark::kMillisecond);

void BM_SpeakerLinesOf20000Words(benchmark::State& state) {
    std::vector<MeetingWord> mic, heard;
    std::vector<MeetingTranscriber::Segment> segments;
    for (int i = 0; i < 20000; ++i) {
        const double start = i * 0.4;
        const QString text = QString("word%1").arg(i % 50) + (i % 13 == 12 ? "." : "");
        (i % 5 == 0 ? heard : mic).push_back({text, start, start + 0.3, 0.9f});
        if (i % 20 == 0) segments.push_back({start, start + 8, qint64(i / 20 % 3)});
    }
    for (auto _ : state) {
        std::vector<MeetingWord> kept = mic;
        MeetingTranscriber::removeEcho(kept, heard);
        std::vector<MeetingTranscriber::SpokenWord> pairs;
        pairs.reserve(kept.size());
        for (const MeetingWord& word : kept) pairs.push_back({word, MeetingTranscriber::voice((word.start + word.end) / 2, segments).value_or(0)});
        benchmark::DoNotOptimize(MeetingTranscriber::build(pairs, "room", 8000));
    }
}
BENCHMARK(BM_SpeakerLinesOf20000Words)->Unit(benchmark::kMillisecond);

// The reference voice at time t, -1 in a pause.
int spoken(const std::vector<Turn>& turns, double t) {
    for (const Turn& turn : turns)
        if (turn.start <= t && t < turn.end) return turn.voice;
    return -1;
}

void BM_TwoVoiceQuality(benchmark::State& state) {
    const Conversation room = conversation(60, false);
    auto asr = recognizer();
    MfccDiarizer diarizer;
    double wer[2] = {0, 0}, der = 0, rightWords = 0;
    for (auto _ : state) {
        // Word error rate of each voice, on its turns recognised alone.
        for (int voice = 0; voice < 2; ++voice) {
            std::vector<float> alone;
            std::vector<std::string> meant, said;
            for (const Turn& turn : room.turns) {
                if (turn.voice != voice) continue;
                alone.insert(alone.end(), room.tracks[0].begin() + std::ptrdiff_t(turn.start * 16000),
                             room.tracks[0].begin() + std::ptrdiff_t(turn.end * 16000));
                voices::append(alone, voices::silence(0.8));
                for (const std::string& word : voices::words(turn.sentence)) meant.push_back(word);
            }
            const auto heard = asr->recognize(alone);
            for (const SpeechPiece& piece : std::get<std::vector<SpeechPiece>>(heard))
                for (const std::string& word : voices::words(piece.text.toStdString())) said.push_back(word);
            wer[voice] = voices::wordErrorRate(meant, said);
        }
        // Diarization error on a 10-ms grid, 0.25 s around each turn's edges left out; each
        // found voice stands for the reference voice it overlaps most.
        const auto voicesFound = MeetingTranscriber::voices(diarizer, room.tracks[0]);
        const auto& segments = std::get<MeetingTranscriber::Voices>(voicesFound).segments;
        std::map<qint64, std::map<int, int>> overlap;
        const double length = double(room.tracks[0].size()) / 16000;
        for (double t = 0; t < length; t += 0.01) {
            const int meant = spoken(room.turns, t);
            if (const auto found = MeetingTranscriber::voice(t, segments); found && meant >= 0) ++overlap[*found][meant];
        }
        std::map<qint64, int> standsFor;
        for (const auto& [found, counts] : overlap)
            standsFor[found] = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        double scored = 0, wrong = 0;
        for (double t = 0; t < length; t += 0.01) {
            bool nearEdge = false;
            for (const Turn& turn : room.turns) nearEdge = nearEdge || std::abs(t - turn.start) < 0.25 || std::abs(t - turn.end) < 0.25;
            if (nearEdge) continue;
            const int meant = spoken(room.turns, t);
            std::optional<int> found;
            for (const auto& segment : segments)
                if (segment.start <= t && t < segment.end) found = standsFor.contains(segment.speaker) ? standsFor[segment.speaker] : -2;
            if (meant >= 0) ++scored;
            if (meant >= 0 ? found != meant : found.has_value()) ++wrong;
        }
        der = wrong / scored;
        // Words on the right voice: the room transcribed whole, each word's time against the turns.
        QTemporaryDir dir;
        SndfileAudioFiles files;
        save(files, dir.filePath("mic.wav"), room.tracks[0]);
        MeetingTranscriber transcriber(files, realModels(), dir.filePath("speech"));
        const auto result = transcriber.transcribeNow(dir.path(), [](const QString&) {});
        const MeetingTranscript& t = std::get<MeetingTranscript>(result);
        std::map<qint64, std::map<int, int>> votes;
        for (const auto& line : t.lines) ++votes[line.speaker][spoken(room.turns, (line.start + line.end) / 2)];
        double right = 0, all = 0;
        for (const auto& line : t.lines) {
            const auto& v = votes[line.speaker];
            const int voice = std::max_element(v.begin(), v.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
            const double words = double(line.text.split(' ', Qt::SkipEmptyParts).size());
            all += words;
            if (spoken(room.turns, (line.start + line.end) / 2) == voice) right += words;
        }
        rightWords = all > 0 ? right / all : 0;
    }
    state.counters["wer_f2"] = wer[0];
    state.counters["wer_edward"] = wer[1];
    state.counters["der"] = der;
    state.counters["right_voice"] = rightWords;
}
BENCHMARK(BM_TwoVoiceQuality)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
// Words that make up the meeting's lines; a line's words are picked by its number, so every run
// reads the same transcript.
const QStringList kWords = {"we", "should", "budget", "launch", "the", "client", "price", "list", "Monday", "team",
                            "review", "plan", "um", "so", "I", "think", "next", "week", "design", "numbers"};

MeetingTranscript longMeeting(int lines, int voiceprints) {
    MeetingTranscript t;
    t.mode = "call";
    t.you = 0;
    t.youConfirmed = true;
    t.seconds = lines * 2.16;
    for (int s = 0; s < voiceprints; ++s) {
        std::vector<float> print(40);
        for (int i = 0; i < 40; ++i) print[i] = float(std::sin(double(s * 40 + i)));
        t.speakers.append({s, s ? "Person " + QString::number(s) : QString("You"), 600, 2000, print});
    }
    for (int i = 0; i < lines; ++i) {
        QStringList words;
        for (int w = 0; w < 12; ++w) words.append(kWords[(i * 7 + w * 3 + w * w) % kWords.size()]);
        t.lines.append({i, i % voiceprints, i * 2.16, i * 2.16 + 2, words.join(' ') + (i % 3 ? "." : ""), 0.9f});
    }
    return t;
}

void BM_SentencesAndChunks(benchmark::State& state) {
    const MeetingTranscript t = longMeeting(3000, 4);
    for (auto _ : state) {
        const auto found = MeetingAnalyzer::sentences(t);
        const auto chunks = MeetingAnalyzer::chunks(MeetingAnalyzer::sample(found.sentences, 90), 350);
        benchmark::DoNotOptimize(chunks.data());
    }
}
BENCHMARK(BM_SentencesAndChunks)->Unit(benchmark::kMillisecond);

void BM_NotesNearPass(benchmark::State& state) {
    const MeetingTranscript t = longMeeting(3000, 4);
    // Each quote is a line's words with one word changed, so no line holds it exactly and the near
    // pass scores every window.
    QString answer = "ABOUT | A long planning meeting.\n";
    for (int n = 0; n < 29; ++n) {
        QStringList words = t.lines[100 * n + 50].text.chopped(1).split(' ').mid(0, 10);
        words[4] = "zebra";
        answer += "IDEA | \"" + words.join(' ') + "\" | An idea\n";
    }
    for (auto _ : state) benchmark::DoNotOptimize(MeetingAnalyzer::notes(answer, t).notes.size());
}
BENCHMARK(BM_NotesNearPass)->Unit(benchmark::kMillisecond);

// `count` agreement mistakes, one on every `every`th line of the report's transcript.
void addMistakes(MeetingReport& report, int count, int every) {
    for (int i = 0; i < count; ++i) {
        MeetingReport::Mistake m;
        m.id = i;
        m.line = i * every;
        m.sentence = report.transcript->lines[i * every].text;
        m.issue = {2, 5, "has", {"have"}, "grammar", "agreement", "Use have.", "rules", "error", std::nullopt};
        m.replacement = "have";
        report.mistakes.append(m);
    }
}

MeetingReport threeHourReport() {
    MeetingReport report = MeetingReport::fresh(QDateTime::fromSecsSinceEpoch(1'767'000'000, Qt::UTC));
    report.stage = MeetingReport::Stage::ready;
    report.transcript = longMeeting(5000, 8);
    addMistakes(report, 60, 80);
    return report;
}

void BM_DecodeThreeHourReport(benchmark::State& state) {
    const QByteArray bytes = QByteArray::fromStdString(threeHourReport().toJson()->dump(2));
    for (auto _ : state) benchmark::DoNotOptimize(MeetingReport::decode(bytes).has_value());
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_DecodeThreeHourReport)->Unit(benchmark::kMillisecond);

void BM_SaveThreeHourReport(benchmark::State& state) {
    QTemporaryDir dir;
    const MeetingReport report = threeHourReport();
    for (auto _ : state) report.save(dir.path());
}
BENCHMARK(BM_SaveThreeHourReport)->Unit(benchmark::kMillisecond);

// The run's one application object, headless unless a platform is named. It is never destroyed:
// among the exit handlers it would go after Qt's own thread storage and crash the run's end.
void application() {
    if (QCoreApplication::instance()) return;
    if (qgetenv("QT_QPA_PLATFORM").isEmpty()) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "meeting_bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

// A PulseAudio daemon of the benchmark's own whose default output writes what it plays to a pipe,
// 16 kHz mono floats; none of the machine's configuration.
class PipeSoundServer {
public:
    PipeSoundServer() {
        const QString runtime = dir_.filePath("runtime");
        QDir().mkpath(runtime);
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString socket = runtime + "/native";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", dir_.path());
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.remove("DBUS_SESSION_BUS_ADDRESS");
        daemon_.setProcessEnvironment(env);
        daemon_.start("pulseaudio", {"-n", "--daemonize=no", "--exit-idle-time=-1", "--use-pid-file=no",
                                     "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socket});
        if (!daemon_.waitForStarted()) return;
        server_ = "unix:" + socket;
        qputenv("PULSE_SERVER", server_.toUtf8());
        QElapsedTimer waited;
        waited.start();
        while (!pactl({"info"}) && waited.elapsed() < 10'000) QThread::msleep(50);
        const QString pipe = dir_.filePath("out.pipe");
        if (!pactl({"load-module", "module-pipe-sink", "sink_name=out", "file=" + pipe, "rate=16000", "format=float32le",
                    "channels=1", "use_system_clock_for_timing=yes"}) ||
            !pactl({"set-default-sink", "out"}))
            return;
        fd_ = ::open(QFile::encodeName(pipe).constData(), O_RDONLY | O_NONBLOCK);
    }
    ~PipeSoundServer() {
        if (fd_ >= 0) ::close(fd_);
        daemon_.kill();
        daemon_.waitForFinished(3000);
    }
    bool ready() const { return fd_ >= 0; }
    // Whether what the output has written since the last call holds a sound.
    bool heardSound() {
        float block[4096];
        bool sound = false;
        for (ssize_t got; (got = ::read(fd_, block, sizeof block)) > 0;)
            for (ssize_t i = 0; i < got / ssize_t(sizeof(float)); ++i) sound = sound || std::abs(block[i]) > 0.05f;
        return sound;
    }

private:
    bool pactl(const QStringList& args) const {
        QProcess p;
        p.start("pactl", QStringList{"--server=" + server_} + args);
        return p.waitForFinished(10'000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    }

    QTemporaryDir dir_;
    QProcess daemon_;
    QString server_;
    int fd_ = -1;
};

void BM_PlayLineToFirstSample(benchmark::State& state) {
    if (QStandardPaths::findExecutable("pulseaudio").isEmpty()) return state.SkipWithError("no pulseaudio");
    application();
    // One server for the whole run: the audio output stays connected to the first it meets.
    static PipeSoundServer server;
    if (!server.ready()) return state.SkipWithError("the sound server did not start");
    QTemporaryDir dir;
    std::vector<float> noise(20 * 16000);
    std::uint32_t seed = 7;
    for (float& sample : noise) {
        seed = seed * 1664525u + 1013904223u;
        sample = (seed & 0x100 ? 0.3f : -0.3f) + float(seed >> 24) / 2560.0f;
    }
    SndfileAudioFiles files;
    save(files, dir.filePath("mic.wav"), noise);
    SinkAudioPlayer player;
    for (auto _ : state) {
        server.heardSound();  // what the output wrote before this play
        QElapsedTimer elapsed;
        elapsed.start();
        if (!player.play(dir.filePath("mic.wav"), 11.75)) return state.SkipWithError("the line did not play");
        bool heard = false;
        while (!(heard = server.heardSound()) && elapsed.elapsed() < 5'000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        state.SetIterationTime(double(elapsed.nsecsElapsed()) / 1e9);
        if (!heard) return state.SkipWithError("no sound came out");
        player.stop();
        // The rest of the stream that was already written drains before the next play.
        do QThread::msleep(100);
        while (server.heardSound());
    }
}
BENCHMARK(BM_PlayLineToFirstSample)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);
// A ready report of a 2,000-line meeting with every section, in a folder of its own, and the
// report window's page on it.
class ReportPage {
public:
    ReportPage() {
        application();
        MeetingReport report = MeetingReport::fresh(QDateTime::fromSecsSinceEpoch(1'767'000'000, Qt::UTC));
        report.stage = MeetingReport::Stage::ready;
        report.transcript = longMeeting(2000, 4);
        report.about = "A long planning meeting about the launch, the partners and the budget of the year.";
        QList<MeetingReport::Note> notes;
        for (int i = 0; i < 20; ++i)
            notes.append({i, MeetingReport::Note::Kind(i % 5), report.transcript->lines[i * 90].text, i * 90,
                          i % 2 ? std::optional<QString>("Person 1") : std::nullopt});
        report.notes = notes;
        addMistakes(report, 30, 60);
        for (int i = 0; i < 15; ++i)
            report.natural.append({100 + i, i * 120, report.transcript->lines[i * 120].text, "A more natural line."});
        for (int i = 0; i < 8; ++i)
            report.phrases.append({200 + i, "touch base", "talk again briefly", report.transcript->lines[i * 200 + 1].text,
                                   "Person 1", i * 200 + 1});
        report.save(dir_.path());
        for (const char* track : {"mic.wav", "system.wav"}) QFile(QDir(dir_.path()).filePath(track)).open(QIODevice::WriteOnly);
        model_ = std::make_unique<MeetingReportModel>(
            dir_.path(),
            MeetingReportModel::Services{[](const QString&, MeetingTranscriber::Progress,
                                            std::function<void(MeetingTranscriber::Result)>) {},
                                         analyzer_, player_, time_, time_, dir_.filePath("my-voice.json")});
    }

    std::unique_ptr<MeetingReportView> drawn() {
        auto view = std::make_unique<MeetingReportView>(*model_, pasteboard_);
        view->resize(720, 900);
        // Shown, as in its window: a list lays out the rows in view first, the rest in batches.
        view->show();
        benchmark::DoNotOptimize(view->grab());
        return view;
    }

private:
    QTemporaryDir dir_;
    ManualTime time_;
    Settings settings_{dir_.filePath("settings.json")};
    EngineClient engine_{settings_, time_, time_};
    MeetingAnalyzer analyzer_{engine_, settings_, time_, time_};
    FakeAudioPlayer player_;
    FakePasteboard pasteboard_;
    std::unique_ptr<MeetingReportModel> model_;
};

void BM_DrawReadyReport(benchmark::State& state) {
    ReportPage page;
    page.drawn();
    for (auto _ : state) {
        auto view = page.drawn();
        state.PauseTiming();
        view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DrawReadyReport)->Unit(benchmark::kMillisecond);

void BM_UnfoldTranscript(benchmark::State& state) {
    ReportPage page;
    // Once before timing: the first drawing of the animals' faces decodes their glyphs.
    page.drawn()->findChild<QAbstractButton*>("showTranscript")->click();
    for (auto _ : state) {
        state.PauseTiming();
        auto view = page.drawn();
        auto* show = view->findChild<QAbstractButton*>("showTranscript");
        state.ResumeTiming();
        show->click();
        benchmark::DoNotOptimize(view->grab());
        state.PauseTiming();
        view.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_UnfoldTranscript)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
