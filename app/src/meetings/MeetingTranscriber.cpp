// The transcription's steps in order: load, read and align, recognise both tracks, remove the
// echo, separate the voices, then the call or room steps that find the learner.
#include "meetings/MeetingTranscriber.h"

#include "base/Log.h"
#include "platform/AudioFiles.h"
#include "subtitles/SpeakerTracker.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace quillmore {
namespace {

// Takes a meeting through steps where those that can fail return an error text in place of their
// value, and the first error ends the transcription. Both tracks are put on one clock, words and
// voices are found separately from the same samples, and a word's midpoint then ties it to a
// voice's segment. The word count of the computer's sound picks the path: a room uses the
// microphone's words alone, a call merges both tracks under one numbering. The models stay loaded
// between meetings, and the saved voiceprint is read before the end of a run may update it.
constexpr double rate = 16000;

// The first channel of a track, silence in place of samples that are no numbers, cut at the
// longest track; empty when the file cannot be read.
std::vector<float> readTrack(AudioFiles& files, const QString& path) {
    // The limit is a count at 16000 per second: 4 * 3600 * 16000 = 230,400,000.
    const auto longest = std::size_t(MeetingTranscriber::longestTrackSeconds * rate);
    bool cut = false;
    const std::optional<AudioBuffer> buffer = files.read(path, longest, &cut);
    // The channel count is checked while still signed; a negative one would turn into a huge
    // stride once cast to size_t.
    if (!buffer || buffer->format.channels <= 0) return {};
    if (cut) Log::info(QString("meeting: %1 is longer than %2 hours; the rest is left out").arg(QDir(path).dirName()).arg(MeetingTranscriber::longestTrackSeconds / 3600));
    const std::size_t channels = std::size_t(buffer->format.channels);
    std::vector<float> samples(buffer->frames());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        // Channels are interleaved, so in a stereo track the first channel sits at indexes 0, 2, 4
        // and so on.
        const float sample = buffer->samples[i * channels];
        samples[i] = std::isfinite(sample) ? sample : 0.0f;
    }
    return samples;
}

bool hasSound(const std::vector<float>& samples) {
    // A track needs more than one second (16,001 samples at least) and one sample beyond 0.001
    // either way, so short or silent tracks never reach the models.
    return samples.size() > std::size_t(rate) && std::any_of(samples.begin(), samples.end(), [](float x) { return std::abs(x) > 0.001f; });
}

std::optional<MyVoice::Print> savedPrint(const QString& speechFolder) { return MyVoice::read(QDir(speechFolder).filePath("my-voice.json")); }

std::map<qint64, std::vector<float>> speakingPrints(const MeetingTranscriber::Voices& voices, double least) {
    std::map<qint64, std::vector<float>> out;
    // Talk time decides who is a candidate, with `least` itself included; a voice that has talk
    // time but no print is passed over.
    for (const auto& [id, seconds] : voices.talk)
        if (seconds >= least)
            if (auto print = voices.prints.find(id); print != voices.prints.end()) out.insert(*print);
    return out;
}

std::vector<float> centroidOf(const MyVoice::Print& print) { return {print.centroid.begin(), print.centroid.end()}; }

}  // namespace

MeetingTranscriber::MeetingTranscriber(AudioFiles& files, Models models, QString speechFolder)
    : files_(files), models_(std::move(models)), speechFolder_(std::move(speechFolder)) {}

void MeetingTranscriber::transcribe(const QString& folder, Progress progress, std::function<void(Result)> done) {
    // The folder is captured by value because the caller's reference may be gone when the worker
    // gets to it. The lambda uses members through `this`; worker_ is declared last, so it is
    // destroyed before the models and the folder path.
    worker_.post([this, folder, progress = std::move(progress), done = std::move(done)] { done(transcribeNow(folder, progress)); });
}

std::optional<QString> MeetingTranscriber::load() {
    // Each model has its own check, so when the diarizer fails after the recognizer loaded, the
    // next transcription keeps the recognizer and retries only the diarizer. A loader that gives a
    // null pointer without an error passes here and is caught in transcribeNow.
    if (!asr_) {
        QElapsedTimer timer;
        timer.start();
        auto loaded = models_.recognizer();
        if (auto* error = std::get_if<QString>(&loaded)) return *error;
        asr_ = std::move(std::get<std::unique_ptr<SpeechRecognizer>>(loaded));
        if (asr_) Log::info(QString("meeting: speech recognizer ready in %1s").arg(double(timer.elapsed()) / 1000, 0, 'f', 1));
    }
    if (!speakers_) {
        auto loaded = models_.diarizer();
        if (auto* error = std::get_if<QString>(&loaded)) return *error;
        speakers_ = std::move(std::get<std::unique_ptr<Diarizer>>(loaded));
    }
    return std::nullopt;
}

std::variant<std::pair<std::vector<float>, std::vector<float>>, QString> MeetingTranscriber::readTracks(AudioFiles& files, const QString& folder) {
    const QDir dir(folder);
    std::vector<float> mic = readTrack(files, dir.filePath("mic.wav"));
    std::vector<float> system = readTrack(files, dir.filePath("system.wav"));
    // One missing track is accepted and stays empty; only the loss of both is an error.
    if (mic.empty() && system.empty()) return MeetingError::noSound;
    QFile metaFile(dir.filePath("meta.json"));
    // A missing or unparsable meta.json gives an empty object, which leaves the offset at 0 and
    // the tracks as they are.
    const QJsonObject meta = metaFile.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(metaFile.readAll()).object() : QJsonObject();
    // The offset is systemStart minus micStart in seconds, and the track that started later gets
    // silence in front. With starts of 12.5 and 12.0 it is 0.5, so 8,000 zeros go before the
    // computer's sound. Offsets of five seconds or more in either direction are ignored.
    double d = meta.value("systemStart").isDouble() ? meta.value("systemStart").toDouble() : 0;
    if (meta.value("micStart").isDouble()) d -= meta.value("micStart").toDouble();
    if (d > 0 && d < 5 && !system.empty()) system.insert(system.begin(), std::size_t(d * rate), 0.0f);
    if (d < 0 && d > -5 && !mic.empty()) mic.insert(mic.begin(), std::size_t(-d * rate), 0.0f);
    return std::pair{std::move(mic), std::move(system)};
}

std::vector<MeetingWord> MeetingTranscriber::join(const std::vector<SpeechPiece>& pieces) {
    std::vector<MeetingWord> words;
    for (const SpeechPiece& piece : pieces) {
        // A leading space marks a new word, and a piece without one continues the last word. "
        // hel", "lo", " there" become "hello" and "there", where "hello" starts with " hel" and
        // ends with "lo". The first piece opens a word even without a space.
        if (piece.text.startsWith(' ') || words.empty()) {
            QString text = piece.text;
            while (!text.isEmpty() && (text.front() == ' ' || text.front() == '\t')) text.remove(0, 1);
            while (!text.isEmpty() && (text.back() == ' ' || text.back() == '\t')) text.chop(1);
            if (!text.isEmpty()) words.push_back({text, piece.start, piece.end, piece.confidence});
            continue;
        }
        MeetingWord& last = words.back();
        last.text += piece.text;
        last.end = piece.end;
        // A word is only as certain as its weakest piece: 0.9 and 0.6 give 0.6.
        last.confidence = std::min(last.confidence, piece.confidence);
    }
    return words;
}

std::variant<std::vector<MeetingWord>, QString> MeetingTranscriber::words(SpeechRecognizer& recognizer, const std::vector<float>& samples) {
    // Silence is an empty list, not an error, so a meeting whose computer track is silent still
    // goes on, by the room path.
    if (!hasSound(samples)) return std::vector<MeetingWord>{};
    auto pieces = recognizer.recognize(samples);
    if (auto* error = std::get_if<QString>(&pieces)) return *error;
    return join(std::get<std::vector<SpeechPiece>>(pieces));
}

std::variant<MeetingTranscriber::Voices, QString> MeetingTranscriber::voices(Diarizer& diarizer, const std::vector<float>& samples) {
    Voices voices;
    if (!hasSound(samples)) return voices;
    auto result = diarizer.diarize(samples);
    if (auto* error = std::get_if<QString>(&result)) return *error;
    const Diarization& diarization = std::get<Diarization>(result);
    for (const DiarizedSegment& segment : diarization.segments) {
        // Segments without a speaker are dropped, and the others add up per voice: 2 to 5 s and 8
        // to 9.5 s give 4.5 s of talk.
        if (!segment.speaker) continue;
        voices.segments.push_back({double(segment.start), double(segment.end), *segment.speaker});
        voices.talk[*segment.speaker] += double(segment.end) - double(segment.start);
    }
    // Prints come from a separate list, so an id may have a print without talk time or the
    // reverse; users of Voices must look both up.
    for (const auto& [id, centroid] : diarization.centroids) voices.prints[id] = centroid;
    return voices;
}

MeetingTranscriber::MicVoices MeetingTranscriber::youOnMic(const Voices& mic, const std::optional<MyVoice::Print>& saved) {
    const std::map<qint64, std::vector<float>> speaking = speakingPrints(mic, 3);
    std::optional<qint64> loudest;
    double most = 0;
    // The strict comparison lets the lower id win a tie, since the map runs in id order.
    for (const auto& [id, seconds] : mic.talk)
        if (seconds >= 3 && (!loudest || seconds > most)) {
            loudest = id;
            most = seconds;
        }
    const auto match = MyVoice::nearest(speaking, saved);
    std::optional<qint64> you;
    bool matched = false;
    // A voice close to the saved print wins over the loudest one, even when it spoke less.
    if (match && match->distance < 0.6f) {
        you = match->id;
        matched = true;
    } else if (!loudest) {
        return {std::nullopt, {}, true};
    } else {
        you = loudest;
    }
    const auto yours = mic.prints.find(*you);
    // Without a print for the learner nothing can be compared, so the room stays empty and all
    // microphone words count as the learner's.
    if (yours == mic.prints.end()) return {you, {}, true};
    MicVoices out{you, {}, true};
    for (const auto& [id, print] : mic.prints) {
        if (id == *you) continue;
        const auto talk = mic.talk.find(id);
        // Another voice joins the room only after 8 s of talk and when it is more than 0.6 from
        // both the learner's print and the saved one; anything nearer is taken for the learner
        // split into two voices.
        if (talk == mic.talk.end() || talk->second < 8) continue;
        if (SpeakerTracker::distance(print, yours->second) <= 0.6f) continue;
        if (saved && SpeakerTracker::distance(print, centroidOf(*saved)) <= 0.6f) continue;
        out.room.insert(id);
    }
    // Alone on the microphone, the learner is sure even when picked by loudness. With others
    // there, only a saved print nearer than 0.35 settles it: a loudest voice of 40 s beside a
    // distinct one of 12 s, with nothing saved, is unsure.
    out.sure = out.room.empty() || (matched && match->distance < 0.35f);
    return out;
}

MeetingTranscriber::Result MeetingTranscriber::transcribeNow(const QString& folder, const Progress& progress) {
    if (auto failure = load()) return *failure;
    if (!asr_ || !speakers_) return MeetingError::noModel;
    auto tracks = readTracks(files_, folder);
    if (auto* error = std::get_if<QString>(&tracks)) return *error;
    const auto& [mic, system] = std::get<std::pair<std::vector<float>, std::vector<float>>>(tracks);
    // Measured after alignment, so the silence put in front counts towards the length.
    const double seconds = double(std::max(mic.size(), system.size())) / rate;

    progress("Transcribing\u2026");
    QElapsedTimer timer;
    timer.start();
    auto micWords = words(*asr_, mic);
    if (auto* error = std::get_if<QString>(&micWords)) return *error;
    auto systemWords = words(*asr_, system);
    if (auto* error = std::get_if<QString>(&systemWords)) return *error;
    std::vector<MeetingWord>& heardOnMic = std::get<std::vector<MeetingWord>>(micWords);
    const std::vector<MeetingWord>& played = std::get<std::vector<MeetingWord>>(systemWords);
    Log::info(QString("meeting: transcribed %1s in %2s (mic %3 words, computer's sound %4)")
                  .arg(qint64(seconds))
                  .arg(double(timer.elapsed()) / 1000, 0, 'f', 1)
                  .arg(heardOnMic.size())
                  .arg(played.size()));
    // The microphone's list is changed in place, so this has to come after both recognitions and
    // before words are paired with voices.
    if (const int dropped = removeEcho(heardOnMic, played); dropped > 0)
        Log::info(QString("meeting: dropped %1 mic words the speakers played").arg(dropped));

    progress("Finding who spoke\u2026");
    const std::optional<MyVoice::Print> saved = savedPrint(speechFolder_);
    const QString voiceFile = QDir(speechFolder_).filePath("my-voice.json");
    auto micVoicesOrError = voices(*speakers_, mic);
    if (auto* error = std::get_if<QString>(&micVoicesOrError)) return *error;
    const Voices& micVoices = std::get<Voices>(micVoicesOrError);
    auto talkOf = [](const Voices& v, qint64 id) { return v.talk.contains(id) ? v.talk.at(id) : 0.0; };

    // With 19 words or fewer in the computer's sound the meeting is a room, and those words are
    // left out of the transcript; 20 make it a call.
    if (played.size() < 20) {
        std::vector<SpokenWord> pairs;
        // A word from 10.0 to 10.4 s is looked up at 10.2 s; when no voice is near enough it goes
        // to voice 0.
        for (const MeetingWord& word : heardOnMic) pairs.push_back({word, voice((word.start + word.end) / 2, micVoices.segments).value_or(0)});
        MeetingTranscript transcript = build(pairs, "room", seconds);
        std::map<qint64, std::vector<float>> printed;
        for (auto& speaker : transcript.speakers)
            if (auto print = micVoices.prints.find(speaker.id); print != micVoices.prints.end()) {
                speaker.voiceprint = print->second;
                printed[speaker.id] = print->second;
            }
        // Only voices that got into the transcript compete here. A distance of 0.3 is sure, 0.45
        // gives "maybe", and 0.6 or more falls through to the guess.
        if (const auto match = MyVoice::nearest(printed, saved); match && match->distance < 0.6f) {
            const bool sure = match->distance < 0.35f;
            transcript.setYou({match->id});
            // Must follow setYou, which sets youConfirmed to true itself.
            transcript.youConfirmed = sure;
            transcript.youBy = sure ? "voice" : "maybe";
            Log::info(QString("meeting: your voice is %1 (%2 from the saved one)").arg(transcript.name(match->id)).arg(double(match->distance), 0, 'f', 2));
            // Only a sure match with at least 20 s of talk is learned, which keeps doubtful or
            // brief voices out of my-voice.json.
            if (sure && talkOf(micVoices, match->id) >= 20) MyVoice::learn(printed.at(match->id), voiceFile);
        } else {
            if (!transcript.speakers.isEmpty()) {
                const auto most = std::max_element(transcript.speakers.begin(), transcript.speakers.end(),
                                                   [](const auto& a, const auto& b) { return a.seconds < b.seconds; });
                transcript.setYou({most->id});
            }
            // The longest talker is a guess, confirmed only when there is nobody else to choose.
            transcript.youConfirmed = transcript.speakers.size() < 2;
            transcript.youBy = "guess";
        }
        return transcript;
    }

    auto systemVoicesOrError = voices(*speakers_, system);
    if (auto* error = std::get_if<QString>(&systemVoicesOrError)) return *error;
    const Voices& systemVoices = std::get<Voices>(systemVoicesOrError);
    const MicVoices found = youOnMic(micVoices, saved);
    std::vector<SpokenWord> pairs;
    for (const MeetingWord& word : heardOnMic) {
        const auto v = voice((word.start + word.end) / 2, micVoices.segments);
        // In a call the learner is 0, the room's other voices are 100 plus their id, and the
        // computer's voices are 1 plus theirs: voice 2 becomes 102 on the microphone and 3 in the
        // computer's sound. Computer ids must stay below 99 to keep the ranges apart.
        pairs.push_back({word, v && found.room.contains(*v) ? 100 + *v : 0});
    }
    for (const MeetingWord& word : played) {
        const auto v = voice((word.start + word.end) / 2, systemVoices.segments);
        pairs.push_back({word, v ? 1 + *v : 1});
    }
    // Merges the two tracks by time; at equal starts the microphone's word stays first because it
    // was added first.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.word.start < b.word.start; });
    MeetingTranscript transcript = build(pairs, "call", seconds);
    for (auto& speaker : transcript.speakers) {
        const Voices& from = speaker.id == 0 || speaker.id >= 100 ? micVoices : systemVoices;
        // Undoes the numbering above to find the voice's print in the track it came from: 102 is
        // microphone voice 2, 3 is computer voice 2.
        const std::optional<qint64> key = speaker.id == 0 ? found.you : speaker.id >= 100 ? speaker.id - 100 : speaker.id - 1;
        if (!key) continue;
        if (auto print = from.prints.find(*key); print != from.prints.end()) speaker.voiceprint = print->second;
    }
    transcript.setYou({0});
    transcript.youBy = "mic";
    if (!found.room.empty()) {
        Log::info(QString("meeting: %1 other voice(s) on your mic%2").arg(found.room.size()).arg(found.sure ? "" : ", asking which is you"));
        if (!found.sure) {
            transcript.youConfirmed = false;
            transcript.youBy = "guess";
        }
    }
    // `sure` can also mean that the loudest voice was alone on the microphone, without a match. So
    // the print is compared with the saved one again, and somebody else using this microphone does
    // not alter it. With nothing saved yet, this voice becomes the first.
    if (found.you && found.sure && talkOf(micVoices, *found.you) >= 20)
        if (auto print = micVoices.prints.find(*found.you); print != micVoices.prints.end())
            if (!saved || SpeakerTracker::distance(centroidOf(*saved), print->second) < 0.6f) MyVoice::learn(print->second, voiceFile);
    return transcript;
}

}  // namespace quillmore
