// Every read replaces the list whole; observers hear of each read that changed something.
#include "meetings/Microphones.h"

#include "preferences/Settings.h"

#include <QPointer>

namespace quillmore {

// Both references must outlive this object. The stored choice is loaded even if its device is
// absent.
Microphones::Microphones(AudioDevices& devices, Settings& settings, QObject* parent)
    : QObject(parent),
      devices_(devices),
      settings_(settings),
      chosenUID_(settings.meetingMicrophone()),
      chosenName_(settings.meetingMicrophoneName()) {
    refresh();
}

void Microphones::read() {
    std::vector<Mic> mics = devices_.inputs();
    const std::optional<quint32> defaultID = devices_.defaultInput();
    // An unchanged read stays silent, so views can refresh on each showing without needless
    // redraws.
    if (mics == mics_ && defaultID == defaultID_) return;
    mics_ = std::move(mics);
    defaultID_ = defaultID;
    emit changed();
}

void Microphones::refresh() {
    read();
    if (listening_) return;
    // Set before watch(), so a refresh() from within that call can't register a second time.
    listening_ = true;
    QPointer<Microphones> self(this);
    devices_.watch([self] {
        if (self) self->read();
    });
}

// With a Bluetooth default, the first built-in mic wins; without a built-in one, the headset is
// used after all. A default id that isn't listed falls back to the first device.
std::optional<Microphones::Mic> Microphones::automatic(const std::vector<Mic>& mics, std::optional<quint32> defaultID) {
    if (mics.empty()) return std::nullopt;
    const Mic* candidate = &mics.front();
    if (defaultID)
        for (const Mic& mic : mics)
            if (mic.id == *defaultID) {
                candidate = &mic;
                break;
            }
    if (!candidate->bluetooth) return *candidate;
    for (const Mic& mic : mics)
        if (mic.builtIn) return mic;
    return *candidate;
}

// A missing chosen device falls through to Automatic, while the stored choice stays untouched.
std::optional<Microphones::Current> Microphones::current() const {
    if (!chosenUID_.isEmpty())
        for (const Mic& mic : mics_)
            if (mic.uid == chosenUID_) return Current{mic, false};
    if (const auto mic = automatic(mics_, defaultID_)) return Current{*mic, true};
    return std::nullopt;
}

void Microphones::choose(const QString& uid) {
    if (uid.isEmpty()) {
        chosenName_.clear();
    } else if (uid != chosenUID_) {
        for (const Mic& mic : mics_)
            if (mic.uid == uid) {
                chosenName_ = mic.name;
                break;
            }
    }
    chosenUID_ = uid;
    // Observers run before the settings are written, so they must read the choice from here.
    emit changed();
    settings_.setMeetingMicrophone(chosenUID_);
    settings_.setMeetingMicrophoneName(chosenName_);
}

bool Microphones::chosenIsMissing() const {
    if (chosenUID_.isEmpty()) return false;
    for (const Mic& mic : mics_)
        if (mic.uid == chosenUID_) return false;
    return true;
}

}  // namespace quillmore
