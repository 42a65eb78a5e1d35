// Meetings: the per-buffer work of a recording and the meetings list's reload.
//   BM_ConvertAndWriteMicBuffer  one 4096-frame 48 kHz stereo microphone buffer: first channel,
//                                converted to 16 kHz mono and written to a WAVE file (goal 0.3 ms)
//   BM_MixFourStreams            one second of four playing streams mixed on the clock, as the
//                                sound tap does; its time over a second is the share of a core
//                                (goal 1 %)
//   BM_ReloadTwentyMeetings      the list read again from 20 meeting folders with meta.json and
//                                report.json (goal 30 ms)
#include "meetings/MeetingList.h"
#include "meetings/MeetingStore.h"
#include "meetings/MeetingRecorder.h"
#include "platform/linux/SndfileAudioFiles.h"
#include "platform/linux/SoundMixer.h"
#include "subtitles/SubtitleConverter.h"

#include <benchmark/benchmark.h>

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
        QString(R"({"started":"2025-03-04T09:15:02Z","stage":"ready","note":"","mistakes":[{},{}],"clarity":[],)"
                R"("natural":[],"phrases":[],"checked":3,"skippedUnclear":0,"title":"Standup","transcript":)"
                R"({"mode":"call","speakers":[{"id":0,"name":"You","seconds":30,"words":90}],"lines":[%1],)"
                R"("youConfirmed":true,"seconds":61.5}})")
            .arg(lines)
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

}  // namespace

BENCHMARK_MAIN();
