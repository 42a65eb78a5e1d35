// Sound files kept in memory; a test names files that cannot be created and makes writes fail.
#pragma once

#include "platform/AudioFiles.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace quillmore {

// Keeps each sound file as a format and a sample list in a map keyed by path. create() puts an
// empty entry there and hands back a writer, whose writes append to that entry, so read() sees
// samples while the file is still open. Writers hold a reference to this object, which must
// outlive them.
class FakeAudioFiles final : public AudioFiles {
public:
    struct File {
        AudioFormat format;
        std::vector<float> samples;
        bool open = false;
    };

    QHash<QString, File> files;      // by path
    QSet<QString> uncreatable;       // file names (mic.wav …) whose creation fails
    bool failWrites = false;         // every write fails while set
    int failedWrites = 0;

    std::variant<std::unique_ptr<AudioFileWriter>, QString> create(const QString& path, AudioFormat format) override {
        if (uncreatable.contains(QFileInfo(path).fileName())) return QString("The file couldn't be created.");
        // Creating a path again replaces the entry, dropping its earlier samples.
        files[path] = File{format, {}, true};
        return std::unique_ptr<AudioFileWriter>(std::make_unique<Writer>(*this, path));
    }
    std::optional<AudioBuffer> read(const QString& path, std::size_t maxFrames = SIZE_MAX, bool* cut = nullptr) override {
        // Checked first because the non-const lookup below would insert an empty entry. On this
        // return `cut` is left untouched.
        if (!files.contains(path)) return std::nullopt;
        const File& file = files[path];
        AudioBuffer buffer{file.format, file.samples};
        const std::size_t channels = std::size_t(std::max(file.format.channels, 1));
        if (cut) *cut = buffer.frames() > maxFrames;
        // The limit counts frames, the vector samples: 100 frames of stereo keep 200 samples.
        if (buffer.frames() > maxFrames) buffer.samples.resize(maxFrames * channels);
        return buffer;
    }

private:
    class Writer final : public AudioFileWriter {
    public:
        Writer(FakeAudioFiles& owner, QString path) : owner_(owner), path_(std::move(path)) {}
        // Destroying the writer is what marks the file closed.
        ~Writer() override { owner_.files[path_].open = false; }
        bool write(const AudioBuffer& buffer) override {
            if (owner_.failWrites) {
                ++owner_.failedWrites;
                return false;
            }
            auto& samples = owner_.files[path_].samples;
            samples.insert(samples.end(), buffer.samples.begin(), buffer.samples.end());
            return true;
        }

    private:
        FakeAudioFiles& owner_;
        QString path_;
    };
};

}  // namespace quillmore
