// Sound files kept in memory; a test names files that cannot be created and makes writes fail.
#pragma once

#include "platform/AudioFiles.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

namespace quillmore {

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
        files[path] = File{format, {}, true};
        return std::unique_ptr<AudioFileWriter>(std::make_unique<Writer>(*this, path));
    }
    std::optional<AudioBuffer> read(const QString& path) override {
        if (!files.contains(path)) return std::nullopt;
        const File& file = files[path];
        return AudioBuffer{file.format, file.samples};
    }

private:
    class Writer final : public AudioFileWriter {
    public:
        Writer(FakeAudioFiles& owner, QString path) : owner_(owner), path_(std::move(path)) {}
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
