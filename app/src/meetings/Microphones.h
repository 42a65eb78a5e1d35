// The microphones a meeting can be recorded from, the system's default input, and the learner's
// choice (one device, or Automatic), kept in the settings. Automatic never settles on a
// Bluetooth headset while a built-in microphone exists (an open headset mic lowers its sound); a
// chosen device that is unplugged stays chosen and is used again when it comes back.
// Main thread only.
#pragma once

#include "platform/AudioDevices.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace quillmore {

class Settings;

class Microphones : public QObject {
    Q_OBJECT

public:
    using Mic = AudioInputDevice;

    struct Current {
        Mic mic;
        bool automatic = false;
        bool operator==(const Current&) const = default;
    };

    // Loads the stored choice and reads the devices.
    Microphones(AudioDevices& devices, Settings& settings, QObject* parent = nullptr);

    const std::vector<Mic>& mics() const { return mics_; }
    const std::optional<quint32>& defaultID() const { return defaultID_; }
    const QString& chosenUID() const { return chosenUID_; }
    const QString& chosenName() const { return chosenName_; }
    bool isListening() const { return listening_; }

    // Reads the devices and the default input again; the first call also starts following the
    // server's changes.
    void refresh();
    // The device a recording would use now; none when there is no input device at all.
    std::optional<Current> current() const;
    // Makes `uid` the choice (empty: Automatic) and stores it.
    void choose(const QString& uid);
    // A device is chosen and none of the listed ones has its uid.
    bool chosenIsMissing() const;

    // The automatic rule: the default device (else the first), unless it is Bluetooth and a
    // built-in one exists.
    static std::optional<Mic> automatic(const std::vector<Mic>& mics, std::optional<quint32> defaultID);

signals:
    // The devices, the default or the choice changed.
    void changed();

private:
    void read();

    AudioDevices& devices_;
    Settings& settings_;
    std::vector<Mic> mics_;
    std::optional<quint32> defaultID_;
    QString chosenUID_;
    QString chosenName_;
    bool listening_ = false;
};

}  // namespace quillmore
