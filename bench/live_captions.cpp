// The caption bar's final lines for recordings, for the live/offline comparison that
// live_captions.sh runs (see the README). Two ways in:
//   live_captions --direct <speech folder> <file.wav>...
//       each file straight into the live decoder in 20 ms blocks, then 2 s of silence: the
//       decoder and its endpointing alone, without the sound server;
//   live_captions --played <speech folder> <plays> <file.wav>...
//       the app's sound tap on "All sound" into the live recognizer, as the bar gets it, while
//       paplay plays each file in turn through the sound server's default output, <plays> times.
// Prints one line a play of a file: "<play>\t<file>\t<final lines joined by spaces>"; the tap's
// format goes to standard error.
#include "platform/linux/PocketSphinxTranscriber.h"
#include "platform/linux/PulseAudioCapture.h"
#include "platform/linux/SndfileAudioFiles.h"
#include "subtitles/SubtitleConverter.h"
#include "subtitles/SubtitleRecognizer.h"
#include "subtitles/SubtitleSource.h"
#include "subtitles/SystemAudioTap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStringList>

#include <iostream>

using namespace quillmore;

namespace {

void print(int play, const QString& file, const QStringList& lines) {
    std::cout << play << '\t' << file.toStdString() << '\t' << lines.join(' ').toStdString() << std::endl;
}

// Runs the event loop until `done` holds or `ms` have passed.
template <class Done>
bool waitFor(Done done, int ms) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return done();
}

int direct(LiveTranscription& transcription, const QStringList& files) {
    SndfileAudioFiles reader;
    for (const QString& file : files) {
        auto made = transcription.make();
        if (auto* error = std::get_if<QString>(&made)) {
            std::cerr << error->toStdString() << "\n";
            return 1;
        }
        auto& decoder = *std::get<std::unique_ptr<LiveTranscriber>>(made);
        const auto sound = reader.read(file);
        if (!sound) {
            std::cerr << "can't read " << file.toStdString() << "\n";
            return 1;
        }
        SubtitleConverter converter(decoder.format());
        std::vector<float> samples;
        if (const auto converted = converter.convert(*sound)) samples = converted->samples;
        samples.resize(samples.size() + std::size_t(decoder.format().sampleRate * 2), 0.0f);
        QStringList lines;
        const auto block = std::size_t(decoder.format().sampleRate / 50);
        for (std::size_t at = 0; at < samples.size(); at += block) {
            const std::vector<float> part(samples.begin() + long(at), samples.begin() + long(std::min(at + block, samples.size())));
            decoder.feed(part, [&](LiveTranscriber::Result result) {
                if (result.isFinal && !result.text.isEmpty()) lines << result.text;
            });
        }
        print(1, file, lines);
    }
    return 0;
}

int played(LiveTranscription& transcription, int plays, const QStringList& files) {
    SubtitleRecognizer recognizer(transcription);
    bool ready = false;
    std::optional<QString> failed;
    QStringList lines;
    recognizer.start([&](SubtitleEvent event) {
        if (std::holds_alternative<SubtitleEvents::Ready>(event)) ready = true;
        if (const auto* f = std::get_if<SubtitleEvents::Failed>(&event)) failed = f->message;
        if (const auto* line = std::get_if<SubtitleEvents::Final>(&event); line && !line->text.isEmpty())
            lines << line->text;
    });
    if (!waitFor([&] { return ready || failed; }, 60000)) failed = QString("the recognizer did not start");
    if (failed) {
        std::cerr << failed->toStdString() << "\n";
        return 1;
    }
    PulseAudioCapture capture;
    SystemAudioTap tap(capture);
    if (const auto error = tap.start(SubtitleSource::all(), [&](AudioBuffer buffer) { recognizer.feed(buffer); })) {
        std::cerr << error->description().toStdString() << "\n";
        return 1;
    }
    std::cerr << "tap: " << decimalRate(tap.format()->sampleRate).toStdString() << " Hz "
              << tap.format()->channels << " ch\n";
    waitFor([] { return false; }, 1000);
    for (int play = 1; play <= plays; ++play)
        for (const QString& file : files) {
            lines.clear();
            QProcess player;
            player.start("paplay", {file});
            if (!player.waitForStarted(5000)) {
                std::cerr << "paplay did not start\n";
                return 1;
            }
            waitFor([&] { return player.state() == QProcess::NotRunning; }, 120000);
            // The decoder ends an utterance only after some quiet: what is said last comes later.
            waitFor([] { return false; }, 2500);
            print(play, file, lines);
        }
    tap.stop();
    recognizer.stop();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    if (args.size() >= 3 && args[0] == "--direct") {
        PocketSphinxTranscription transcription(args[1]);
        return direct(transcription, args.mid(2));
    }
    if (args.size() >= 4 && args[0] == "--played") {
        PocketSphinxTranscription transcription(args[1]);
        return played(transcription, args[2].toInt(), args.mid(3));
    }
    std::cerr << "usage: live_captions --direct <speech folder> <file>... | --played <speech folder> <plays> <file>...\n";
    return 2;
}
