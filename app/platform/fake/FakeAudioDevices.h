// Sound devices a test lists by hand; changed() plays the server's change event.
#pragma once

#include "platform/AudioDevices.h"

namespace quillmore {

class FakeAudioDevices final : public AudioDevices {
public:
    std::vector<AudioInputDevice> devices;
    std::optional<quint32> defaultID;
    std::optional<QString> inputName;
    std::optional<QString> outputName;
    int reads = 0;     // how often the device list was read
    int watchers = 0;  // how often watch() was called

    std::vector<AudioInputDevice> inputs() override {
        ++reads;
        return devices;
    }
    std::optional<quint32> defaultInput() override { return defaultID; }
    std::optional<QString> defaultDeviceName(bool input) override { return input ? inputName : outputName; }
    void watch(std::function<void()> onChange) override {
        ++watchers;
        changed_ = std::move(onChange);
    }

    void changed() {
        if (changed_) changed_();
    }

private:
    std::function<void()> changed_;
};

}  // namespace quillmore
