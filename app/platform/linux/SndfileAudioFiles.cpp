// The header is rewritten after every write (SFC_SET_UPDATE_HEADER_AUTO), so a recording cut off
// by a crash or a power cut is still a readable file up to its last buffer.
#include "platform/linux/SndfileAudioFiles.h"

#include <QFile>

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quillmore {
namespace {

class SndfileWriter final : public AudioFileWriter {
public:
    SndfileWriter(SNDFILE* file, AudioFormat format) : file_(file), format_(format) {}
    ~SndfileWriter() override { sf_close(file_); }

    bool write(const AudioBuffer& buffer) override {
        if (buffer.format != format_) return false;
        const auto frames = static_cast<sf_count_t>(buffer.frames());
        return sf_writef_float(file_, buffer.samples.data(), frames) == frames;
    }

private:
    SNDFILE* file_;
    AudioFormat format_;
};

}  // namespace

std::variant<std::unique_ptr<AudioFileWriter>, QString> SndfileAudioFiles::create(const QString& path,
                                                                                 AudioFormat format) {
    SF_INFO info{};
    info.samplerate = static_cast<int>(std::lround(format.sampleRate));
    info.channels = format.channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_FLOAT;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file) return QString::fromUtf8(sf_strerror(nullptr));
    sf_command(file, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    return std::unique_ptr<AudioFileWriter>(std::make_unique<SndfileWriter>(file, format));
}

std::optional<AudioBuffer> SndfileAudioFiles::read(const QString& path, std::size_t maxFrames, bool* cut) {
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file) return std::nullopt;
    if (info.channels <= 0 || info.frames < 0) {
        sf_close(file);
        return std::nullopt;
    }
    // 64-bit counts throughout: a track of more than 2^32 frames is read like any other.
    const auto frames = std::min<std::uint64_t>(std::uint64_t(info.frames), maxFrames);
    if (cut) *cut = std::uint64_t(info.frames) > frames;
    AudioBuffer buffer{{double(info.samplerate), info.channels}, {}};
    buffer.samples.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(info.channels));
    const sf_count_t got = sf_readf_float(file, buffer.samples.data(), sf_count_t(frames));
    sf_close(file);
    if (got < 0) return std::nullopt;
    buffer.samples.resize(static_cast<std::size_t>(got) * static_cast<std::size_t>(info.channels));
    return buffer;
}

}  // namespace quillmore
