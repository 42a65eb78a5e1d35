// The sound server's sources as microphones: every source that is not the monitor of an output,
// id = its index, uid = its name, name = its description; the server's change events for sources
// and for the default source.
#pragma once

#include "platform/AudioDevices.h"

#include <QObject>

#include <memory>

namespace quillmore {

class PulseConnection;

class PulseAudioDevices final : public AudioDevices {
public:
    PulseAudioDevices();
    ~PulseAudioDevices() override;

    std::vector<AudioInputDevice> inputs() override;
    std::optional<quint32> defaultInput() override;
    std::optional<QString> defaultDeviceName(bool input) override;
    void watch(std::function<void()> changed) override;

    // The rules that turn a source's properties into the flags of a microphone.
    static bool isBluetooth(const QString& name, const QString& bus);
    static bool isBuiltIn(const QString& formFactor, const QString& bus);

private:
    // The connection, made again when the server went away; none without a server.
    PulseConnection* connection();
    void subscribe();

    std::unique_ptr<PulseConnection> connection_;
    std::function<void()> changed_;
    // Change events reach the main thread through this object, and die with it.
    std::unique_ptr<QObject> receiver_;
};

}  // namespace quillmore
