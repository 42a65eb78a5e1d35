// A recorded meeting turned into its transcript: the two tracks read and aligned, recognised,
// the microphone's echo of the computer's sound removed, the voices separated, the learner found
// by the microphone in a call or by the saved voiceprint in a room, and the words cut into timed
// speaker lines. Transcriptions run one at a time on the transcriber's own worker, which owns
// the recognizer and the diarizer once loaded.
#pragma once

#include "base/SerialWorker.h"
#include "meetings/MeetingTranscript.h"
#include "meetings/MyVoice.h"
#include "platform/Diarizer.h"
#include "platform/SpeechRecognizer.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <variant>
#include <vector>

namespace quillmore {

class AudioFiles;

namespace MeetingError {
inline const QString noModel = "The speech model didn't load.";
inline const QString noSound = "The recording has no sound.";
}  // namespace MeetingError

class MeetingTranscriber {
public:
    using Progress = std::function<void(const QString&)>;
    using Result = std::variant<MeetingTranscript, QString>;
    template <class T>
    using Loaded = std::variant<std::unique_ptr<T>, QString>;

    // Makes the models when a transcription first needs them; a failed load is tried again by
    // the next transcription. `speechFolder` holds my-voice.json.
    struct Models {
        std::function<Loaded<SpeechRecognizer>()> recognizer;
        std::function<Loaded<Diarizer>()> diarizer;
    };

    struct Segment {
        double start = 0;
        double end = 0;
        qint64 speaker = 0;
        bool operator==(const Segment&) const = default;
    };
    struct Voices {
        std::vector<Segment> segments;
        std::map<qint64, std::vector<float>> prints;
        std::map<qint64, double> talk;
    };
    struct SpokenWord {
        MeetingWord word;
        qint64 speaker = 0;
    };
    struct MicVoices {
        std::optional<qint64> you;
        std::set<qint64> room;
        bool sure = true;
    };

    MeetingTranscriber(AudioFiles& files, Models models, QString speechFolder);

    // Transcribes on the worker, after any transcription asked for earlier; `progress` and `done`
    // are called on the worker thread.
    void transcribe(const QString& folder, Progress progress, std::function<void(Result)> done);
    // The same on the calling thread, for tools that have no event loop.
    Result transcribeNow(const QString& folder, const Progress& progress);

    // The tracks of `folder` (microphone, computer's sound), aligned by meta.json's start times.
    static std::variant<std::pair<std::vector<float>, std::vector<float>>, QString> readTracks(AudioFiles& files, const QString& folder);
    static std::variant<std::vector<MeetingWord>, QString> words(SpeechRecognizer& recognizer, const std::vector<float>& samples);
    static std::vector<MeetingWord> join(const std::vector<SpeechPiece>& pieces);
    static std::variant<Voices, QString> voices(Diarizer& diarizer, const std::vector<float>& samples);
    static MicVoices youOnMic(const Voices& mic, const std::optional<MyVoice::Print>& saved);

    // Drops the microphone words that were the computer's own sound heard again; how many.
    static int removeEcho(std::vector<MeetingWord>& mic, const std::vector<MeetingWord>& heard);
    // The voice speaking at `moment`, or the nearest one within 1.5 s.
    static std::optional<qint64> voice(double moment, const std::vector<Segment>& segments);
    // The words cut into each speaker's lines, sorted by start, with each speaker's totals.
    static MeetingTranscript build(const std::vector<SpokenWord>& pairs, const QString& mode, double seconds);

    // Longer tracks are cut here, with a log line.
    static constexpr double longestTrackSeconds = 4 * 3600;

private:
    std::optional<QString> load();

    AudioFiles& files_;
    Models models_;
    QString speechFolder_;
    std::unique_ptr<SpeechRecognizer> asr_;
    std::unique_ptr<Diarizer> speakers_;
    SerialWorker worker_;
};

}  // namespace quillmore
