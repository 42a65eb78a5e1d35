// Transcribes a recorded meeting folder with the app's own transcriber, recognizer and diarizer,
// for tests and for trying a recording by hand.
//   transcribe [--speech <folder>] <meeting folder>
// Prints the transcript as JSON on standard output and the progress on standard error (the log
// lines go to the app log as the app's do); a failure's message goes to standard error with exit
// status 1. The speech
// folder (the voiceprint, a model of its own) is the app's unless one is given.
#include "base/Log.h"
#include "meetings/MeetingStore.h"
#include "meetings/MeetingTranscriber.h"
#include "meetings/SpeechModels.h"
#include "platform/linux/SndfileAudioFiles.h"

#include <QCoreApplication>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <iostream>

using namespace quillmore;

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString speech = MeetingStore::speechFolder();
    if (args.size() == 3 && args[0] == "--speech") {
        speech = args[1];
        args = args.mid(2);
    }
    if (args.size() != 1) {
        std::cerr << "usage: transcribe [--speech <folder>] <meeting folder>\n";
        return 2;
    }
    SndfileAudioFiles files;
    MeetingTranscriber transcriber(files, speechModels(speech), speech);
    const auto result = transcriber.transcribeNow(args[0], [](const QString& text) { std::cerr << text.toStdString() << "\n"; });
    Log::flush();
    if (const auto* error = std::get_if<QString>(&result)) {
        std::cerr << error->toStdString() << "\n";
        return 1;
    }
    std::cout << std::get<MeetingTranscript>(result).toJson().dump() << "\n";
    return 0;
}
