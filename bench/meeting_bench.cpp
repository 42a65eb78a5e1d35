// Meetings: the per-buffer work of a recording and the meetings list's reload.
//   BM_ConvertAndWriteMicBuffer  one 4096-frame 48 kHz stereo microphone buffer: first channel,
//                                converted to 16 kHz mono and written to a WAVE file (goal 0.3 ms)
//   BM_MixFourStreams            one second of four playing streams mixed on the clock, as the
//                                sound tap does; its time over a second is the share of a core
//                                (goal 1 %)
//   BM_ReloadTwentyMeetings      the list read again from 20 meeting folders with meta.json and
//                                report.json (goal 30 ms)
//   BM_SentencesAndChunks        the user's sentences of a 3,000-line transcript picked, tidied and
//                                chunked for the checks (goal 20 ms)
//   BM_NotesNearPass             a 30-line notes answer read against a 3,000-line transcript, every
//                                quote found only by the near pass (goal 100 ms)
//   BM_DecodeThreeHourReport     report.json of a 3-hour meeting (5,000 lines, 8 voiceprints)
//                                decoded (goal 60 ms)
//   BM_SaveThreeHourReport       the same report saved (goal 60 ms)
#include "meetings/MeetingList.h"
#include "meetings/analysis/MeetingAnalyzer.h"
#include "meetings/MeetingStore.h"
#include "meetings/MeetingRecorder.h"
#include "platform/linux/SndfileAudioFiles.h"
#include "platform/linux/SoundMixer.h"
#include "subtitles/SubtitleConverter.h"

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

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

MeetingReport threeHourReport() {
    MeetingReport report = MeetingReport::fresh(QDateTime::fromSecsSinceEpoch(1'767'000'000, Qt::UTC));
    report.stage = MeetingReport::Stage::ready;
    report.transcript = longMeeting(5000, 8);
    for (int i = 0; i < 60; ++i) {
        MeetingReport::Mistake m;
        m.id = i;
        m.line = i * 80;
        m.sentence = report.transcript->lines[i * 80].text;
        m.issue = {2, 5, "has", {"have"}, "grammar", "agreement", "Use have.", "rules", "error", std::nullopt};
        m.replacement = "have";
        report.mistakes.append(m);
    }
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

}  // namespace

BENCHMARK_MAIN();
