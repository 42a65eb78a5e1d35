// Synthetic keys through the XTEST extension on a connection of its own. The user's held
// modifiers are released first (and pressed again after), so that Ctrl+V stays Ctrl+V while
// the user still holds Alt from a shortcut.
#pragma once

#include "platform/SyntheticKeys.h"

#include <optional>

struct _XDisplay;

namespace quillmore {

class XTestKeys final : public SyntheticKeys {
public:
    XTestKeys();
    ~XTestKeys() override;
    XTestKeys(const XTestKeys&) = delete;
    XTestKeys& operator=(const XTestKeys&) = delete;

    bool isWorking() const { return display_ != nullptr; }
    void press(quint16 keyCode, quint64 flags) override;

    // The X keysym of one of the portable key codes; none for a code without one here.
    static std::optional<unsigned long> keysym(quint16 keyCode);

private:
    _XDisplay* display_ = nullptr;
};

}  // namespace quillmore
