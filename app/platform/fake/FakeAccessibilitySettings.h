// The desktop's accessibility settings in memory: installed or not, and how often opened.
#pragma once

#include "platform/AccessibilitySettings.h"

namespace quillmore {

class FakeAccessibilitySettings final : public AccessibilitySettings {
public:
    std::optional<SettingsCommand> installed = SettingsCommand{"/usr/bin/gnome-control-center", {"universal-access"}};
    int opens = 0;

    std::optional<SettingsCommand> command() override { return installed; }
    bool open() override {
        if (!installed) return false;
        ++opens;
        return true;
    }
};

}  // namespace quillmore
