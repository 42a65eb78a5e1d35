// A player that plays nothing and keeps what it was asked.
#pragma once

#include "platform/AudioPlayer.h"

#include <QList>

#include <optional>
#include <utility>

namespace quillmore {

class FakeAudioPlayer final : public AudioPlayer {
public:
    bool opens = true;  // whether a file opens
    QList<std::pair<QString, double>> played;
    int stops = 0;
    std::optional<std::pair<QString, double>> current;

    bool play(const QString& file, double seconds) override {
        if (!opens) return false;
        played.append({file, seconds});
        current = {file, seconds};
        return true;
    }
    void stop() override {
        ++stops;
        current.reset();
    }
};

}  // namespace quillmore
