// Synthetic keys through the XTEST extension on a connection of its own. They wait a moment for
// the user to let go of a shortcut's modifiers; those held longer are released first (and
// pressed again after), so that Ctrl+V stays Ctrl+V while the user still holds Alt.
#pragma once

#include "platform/SyntheticKeys.h"

#include <chrono>
#include <optional>
#include <vector>

struct _XDisplay;

namespace quillmore {

class XTestKeys final : public SyntheticKeys {
public:
    // How long the keys wait for held modifiers to be let go, and how often they look.
    static constexpr std::chrono::milliseconds kLetGoWait{400};
    static constexpr std::chrono::milliseconds kLetGoPoll{10};

    explicit XTestKeys(std::chrono::milliseconds letGoWait = kLetGoWait);
    ~XTestKeys() override;
    XTestKeys(const XTestKeys&) = delete;
    XTestKeys& operator=(const XTestKeys&) = delete;

    bool isWorking() const { return display_ != nullptr; }
    void press(quint16 keyCode, quint64 flags) override;

    // The X keysym of one of the portable key codes; none for a code without one here.
    static std::optional<unsigned long> keysym(quint16 keyCode);

private:
    // The modifier keys down now.
    std::vector<unsigned char> heldModifiers();

    _XDisplay* display_ = nullptr;
    std::chrono::milliseconds letGoWait_;
};

}  // namespace quillmore
