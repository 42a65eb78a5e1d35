// The desktop's look preferences the app follows: light or dark, and whether to reduce motion.
// Read each time they are needed, so a change on the desktop takes effect at the next drawing.
#pragma once

#include <functional>

namespace quillmore {

enum class ColorScheme {
    noPreference,  // drawn as light
    dark,
    light,
};

class Appearance {
public:
    virtual ~Appearance() = default;
    // The scheme the app draws its own windows in.
    virtual ColorScheme colorScheme() = 0;
    // The desktop's own scheme, which its panels and tray follow whatever the app's setting is;
    // noPreference when the desktop does not say.
    virtual ColorScheme desktopColorScheme() = 0;
    virtual bool reduceMotion() = 0;

    // Run after either preference changed, so that what is on screen can be drawn again.
    std::function<void()> onChange;
};

}  // namespace quillmore
