// A settable appearance for tests and the screenshot tool.
#pragma once

#include "platform/Appearance.h"

namespace quillmore {

class FakeAppearance final : public Appearance {
public:
    ColorScheme scheme = ColorScheme::light;
    ColorScheme desktop = ColorScheme::noPreference;
    bool reduce = false;
    ColorScheme colorScheme() override { return scheme; }
    ColorScheme desktopColorScheme() override { return desktop; }
    bool reduceMotion() override { return reduce; }
};

}  // namespace quillmore
