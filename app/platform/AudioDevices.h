// The sound server's devices as meetings need them: the microphones (input devices that are not
// the monitor of an output), the default input, the names of the default input and output, and a
// signal when any of these changes.
#pragma once

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>
#include <vector>

namespace quillmore {

struct AudioInputDevice {
    quint32 id = 0;  // the server's index of the device, for recording from it
    QString uid;     // the device's stable name, kept as the user's choice
    QString name;    // what the user sees
    bool bluetooth = false;
    bool builtIn = false;
    bool operator==(const AudioInputDevice&) const = default;
};

class AudioDevices {
public:
    virtual ~AudioDevices() = default;

    // The input devices in the server's order; empty when they cannot be read.
    virtual std::vector<AudioInputDevice> inputs() = 0;
    // The id of the default input device; none when it cannot be read.
    virtual std::optional<quint32> defaultInput() = 0;
    // The name of the default input (true) or output (false) device; none when it cannot be read.
    virtual std::optional<QString> defaultDeviceName(bool input) = 0;
    // From now on calls `changed` on the main thread whenever the devices or the default input
    // change. Called once.
    virtual void watch(std::function<void()> changed) = 0;
};

}  // namespace quillmore
