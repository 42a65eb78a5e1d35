// Each capture thread converts outside the lock (each converter serves one thread) and takes the
// lock only to stamp its first buffer and write. stop() stops both captures before it takes the
// lock to close the files, so nothing is written after them and the start times it records are
// those of what was written.
#include "meetings/MeetingRecorder.h"

#include "base/IsoDate.h"
#include "base/Log.h"
#include "meetings/MeetingStore.h"
#include "meetings/Microphones.h"
#include "platform/AudioCapture.h"
#include "platform/AudioDevices.h"
#include "platform/AudioFiles.h"
#include "platform/Clock.h"
#include "subtitles/SubtitleConverter.h"

#include <QDir>
#include <QPointer>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <mutex>

namespace quillmore {

// The recorder owns this through a shared pointer and the capture callbacks hold it weakly, so a
// buffer that arrives late either keeps it alive for one call or finds it gone. Each converter is
// used by one callback only, which is why neither needs the lock.
struct MeetingRecorder::Tracks {
    explicit Tracks(const Clock& clock) : clock(clock) {}

    const Clock& clock;
    SubtitleConverter micConverter{MeetingRecorder::format};
    SubtitleConverter sysConverter{MeetingRecorder::format};
    std::mutex lock;  // guards the four below
    std::unique_ptr<AudioFileWriter> micFile;
    std::unique_ptr<AudioFileWriter> sysFile;
    quint64 micStart = 0;
    quint64 sysStart = 0;

    // Zero means that nothing has been stamped yet, so only a track's first converted buffer sets
    // its start. Once stop() has reset the file, a late buffer is dropped here.
    void write(const AudioBuffer& buffer, quint64& start, std::unique_ptr<AudioFileWriter>& file) {
        const std::lock_guard<std::mutex> guard(lock);
        if (start == 0) start = clock.hostTicks();
        if (file) file->write(buffer);
    }
};

// Tracks exist from the outset because stop() takes their lock without a null check, and begin()
// calls stop() before it makes new ones.
MeetingRecorder::MeetingRecorder(AudioCapture& capture, AudioFiles& files, AudioDevices& devices,
                                 Microphones& microphones, Clock& clock, QObject* parent)
    : QObject(parent),
      capture_(capture),
      files_(files),
      devices_(devices),
      microphones_(microphones),
      clock_(clock),
      tap_(capture),
      tracks_(std::make_shared<Tracks>(clock)) {}

// Halts both captures before the members they feed are destroyed; writing meta.json is left to
// stop().
MeetingRecorder::~MeetingRecorder() {
    if (engine_) engine_->stop();
    tap_.stop();
}

// Samples are interleaved, so a frame's first channel sits at frame times channels: with 2
// channels, frames 0, 1 and 2 come from samples 0, 2 and 4.
AudioBuffer MeetingRecorder::firstChannel(AudioBuffer buffer) {
    const int channels = buffer.format.channels;
    if (channels <= 1) return buffer;
    const std::size_t frames = buffer.frames();
    AudioBuffer out{{buffer.format.sampleRate, 1}, std::vector<float>(frames)};
    for (std::size_t f = 0; f < frames; ++f) out.samples[f] = buffer.samples[f * static_cast<std::size_t>(channels)];
    return out;
}

void MeetingRecorder::start(std::function<void(std::optional<QString>)> done) {
    // The answer to the access request may come after the recorder is destroyed; the guarded
    // pointer is then null, and `done` is not called.
    QPointer<MeetingRecorder> self(this);
    capture_.requestMicrophoneAccess([self, done = std::move(done)](bool granted) {
        if (!self) return;
        if (!granted) {
            done("Microphone access is off for Quillmore. Turn it on in your desktop's settings, under Privacy \u2192 "
                 "Microphone.");
            return;
        }
        // Remembered so that a failure can be told apart: if folder_ still equals this, begin()
        // made no folder and there is nothing to delete.
        const std::optional<QString> before = self->folder_;
        if (const auto failure = self->begin()) {
            // Closes the track files before their folder is deleted. startedAt_ is still empty
            // after a failed begin(), so this call writes no meta.json.
            self->stop();
            // A folder without a recording would stand in the meetings list as an empty meeting.
            if (self->folder_ != before) {
                MeetingStore::deleteFolder(*self->folder_);
                self->folder_ = before;
            }
            done(failure);
            return;
        }
        done(std::nullopt);
    });
}

// The first step finishes any running recording, meta.json included, so starting twice ends one
// meeting and begins another. Each later failure returns at once and leaves the cleaning up to
// start().
std::optional<QString> MeetingRecorder::begin() {
    stop();
    QString error;
    const auto folder = MeetingStore::createFolder(MeetingStore::meetingsFolder(), clock_.now(), &error);
    if (!folder) return error;
    folder_ = folder;
    // Tracks of its own, with converters that start afresh: what a converter held back at the end
    // of the last recording must not begin this one.
    tracks_ = std::make_shared<Tracks>(clock_);
    // A callback left over from an earlier recording can't write into this one: it points to the
    // old Tracks, which are released when tracks_ is replaced.
    const std::weak_ptr<Tracks> tracks = tracks_;
    // Both files are in place before either capture starts, so the first buffer of each track has
    // somewhere to go.
    for (auto [name, file] : {std::pair{"system.wav", &tracks_->sysFile}, std::pair{"mic.wav", &tracks_->micFile}}) {
        auto created = files_.create(QDir(*folder).filePath(name), format);
        if (auto* reason = std::get_if<QString>(&created)) return *reason;
        const std::lock_guard<std::mutex> guard(tracks_->lock);
        *file = std::move(std::get<std::unique_ptr<AudioFileWriter>>(created));
    }

    std::unique_ptr<MicrophoneInput> input = capture_.microphoneInput();
    microphones_.refresh();
    // Empty stands for the default microphone. Without the reset, the name from the last recording
    // would end up in this one's meta.json whenever the default is used.
    micName_.reset();
    if (const auto mic = microphones_.current()) {
        // A nonzero status doesn't stop the recording: it goes on with the default microphone, and
        // micName_ stays empty.
        if (const int status = input->selectDevice(mic->mic.id); status != 0)
            Log::info("meeting: couldn't use " + mic->mic.name + " (" + QString::number(status) + "), using the default mic");
        else
            micName_ = mic->mic.name;
    }
    const AudioFormat micFormat = input->format();
    // Runs on the microphone's capture thread. The converter may return nothing for a buffer, in
    // which case neither the start time nor the file is touched.
    const auto micFailure = input->start(micFramesPerBuffer, [tracks](AudioBuffer buffer) {
        const auto shared = tracks.lock();
        if (!shared) return;
        const auto converted = shared->micConverter.convert(firstChannel(std::move(buffer)));
        if (converted) shared->write(*converted, shared->micStart, shared->micFile);
    });
    if (micFailure) return micFailure;
    // Kept only once it has started, so engine_ is never an input that failed to start. It is set
    // before the tap starts so that stop() can halt the microphone if the tap fails.
    engine_ = std::move(input);

    const auto tapFailure = tap_.start(SubtitleSource::all(), [tracks](AudioBuffer buffer) {
        const auto shared = tracks.lock();
        if (!shared) return;
        const auto converted = shared->sysConverter.convert(buffer);
        if (converted) shared->write(*converted, shared->sysStart, shared->sysFile);
    });
    if (tapFailure) return tapFailure->shown();

    // Set last, after both captures run: isRecording() depends on it, and stop() writes meta.json
    // only when it is set.
    startedAt_ = clock_.now();
    Log::info("meeting: recording to " + QDir(*folder).dirName() + " (" + micName_.value_or("default mic") + ", " +
              decimalRate(micFormat.sampleRate) + " Hz " + QString::number(micFormat.channels) + " ch)");
    return std::nullopt;
}

// May be called at any time. Without a running recording it still halts the captures and closes
// the files, then returns none.
std::optional<QString> MeetingRecorder::stop() {
    if (engine_) engine_->stop();
    tap_.stop();
    engine_.reset();
    quint64 micStart = 0;
    quint64 sysStart = 0;
    {
        // The start times are copied under the same lock that closes the files, since the capture
        // threads write them under it.
        const std::lock_guard<std::mutex> guard(tracks_->lock);
        tracks_->micFile.reset();
        tracks_->sysFile.reset();
        micStart = tracks_->micStart;
        sysStart = tracks_->sysStart;
    }
    if (!startedAt_ || !folder_) return std::nullopt;
    const QDateTime started = *startedAt_;
    startedAt_.reset();
    const double seconds = double(started.msecsTo(clock_.now())) / 1000.0;

    // Gives the chosen microphone's name if one was selected, else the default device's name as it
    // is at stop time, else "?".
    const auto name = [this](bool input) -> std::string {
        if (input && micName_) return micName_->toStdString();
        return devices_.defaultDeviceName(input).value_or("?").toStdString();
    };
    // The two starts share one clock, so their difference lines up the tracks: a micStart of
    // 100.00 and a systemStart of 100.25 mean that system.wav begins a quarter of a second later.
    const nlohmann::json meta = {
        {"input", name(true)},
        {"micStart", Clock::hostSeconds(micStart)},
        {"output", name(false)},
        {"seconds", seconds},
        {"started", isoDateTime(started).toStdString()},
        {"systemStart", Clock::hostSeconds(sysStart)},
    };
    // Written whole or not at all: a half-written meta.json would hide the meeting's start.
    QSaveFile file(QDir(*folder_).filePath("meta.json"));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QByteArray::fromStdString(meta.dump(2)));
        file.commit();
    }
    Log::info("meeting: saved " + QString::number(static_cast<qint64>(seconds)) + "s to " + QDir(*folder_).dirName());
    return folder_;
}

}  // namespace quillmore
