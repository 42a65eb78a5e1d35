// The file is read while it plays, never whole: a line of an hour-long meeting starts at once and
// holds a few blocks of samples in memory. The output ends when the track does, so nothing stays
// connected to the sound server after a line has played out.
#include "platform/linux/SinkAudioPlayer.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QIODevice>
#include <QMediaDevices>

#include <sndfile.h>

#include <cmath>

namespace quillmore {

// The samples of a WAVE file from a given frame on, as 32-bit floats, for the output to pull.
class SinkAudioPlayer::Track final : public QIODevice {
public:
    static std::unique_ptr<Track> open(const QString& path, double seconds) {
        SF_INFO info{};
        SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
        if (!file) return nullptr;
        auto track = std::unique_ptr<Track>(new Track(file, info));
        const auto from = static_cast<sf_count_t>(std::llround(std::max(0.0, seconds) * info.samplerate));
        if (info.channels <= 0 || info.samplerate <= 0 || from >= info.frames || sf_seek(file, from, SEEK_SET) != from)
            return nullptr;
        track->QIODevice::open(QIODevice::ReadOnly);
        return track;
    }
    ~Track() override { sf_close(file_); }

    QAudioFormat format() const {
        QAudioFormat format;
        format.setSampleRate(info_.samplerate);
        format.setChannelCount(info_.channels);
        format.setSampleFormat(QAudioFormat::Float);
        return format;
    }
    bool isSequential() const override { return true; }
    bool atEnd() const override { return ended_; }
    qint64 bytesAvailable() const override { return ended_ ? 0 : frameBytes() * 4096 + QIODevice::bytesAvailable(); }

protected:
    qint64 readData(char* data, qint64 maxSize) override {
        const sf_count_t frames = maxSize / frameBytes();
        if (ended_ || frames == 0) return ended_ ? -1 : 0;
        const sf_count_t got = sf_readf_float(file_, reinterpret_cast<float*>(data), frames);
        if (got < frames) ended_ = true;
        if (got <= 0) return -1;
        return got * frameBytes();
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    Track(SNDFILE* file, SF_INFO info) : file_(file), info_(info) {}
    qint64 frameBytes() const { return qint64(sizeof(float)) * info_.channels; }

    SNDFILE* file_;
    SF_INFO info_;
    bool ended_ = false;
};

SinkAudioPlayer::SinkAudioPlayer() = default;

SinkAudioPlayer::~SinkAudioPlayer() { stop(); }

bool SinkAudioPlayer::play(const QString& file, double seconds) {
    stop();
    auto track = Track::open(file, seconds);
    if (!track) return false;
    const QAudioDevice output = QMediaDevices::defaultAudioOutput();
    if (output.isNull()) return false;
    auto sink = std::make_unique<QAudioSink>(output, track->format());
    QAudioSink* raw = sink.get();
    // Played to the end: the output lets go of the sound server, once it is out of its own signal.
    QObject::connect(raw, &QAudioSink::stateChanged, raw, [this, raw](QAudio::State state) {
        if (state != QAudio::IdleState || !track_ || !track_->atEnd()) return;
        QMetaObject::invokeMethod(raw, [this, raw] {
            if (sink_.get() == raw) stop();
        }, Qt::QueuedConnection);
    });
    sink->start(track.get());
    if (sink->error() != QAudio::NoError) return false;
    track_ = std::move(track);
    sink_ = std::move(sink);
    return true;
}

void SinkAudioPlayer::stop() {
    if (sink_) sink_->stop();
    sink_.reset();
    track_.reset();
}

bool SinkAudioPlayer::isPlaying() const { return sink_ != nullptr; }

}  // namespace quillmore
