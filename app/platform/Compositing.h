// Whether a compositing manager draws the desktop. Only then are translucent windows blended with
// what lies under them; without one, their transparent pixels show black, so the app shapes its
// floating windows instead. A manager can start or stop while the app runs.
#pragma once

#include <functional>

namespace quillmore {

class Compositing {
public:
    virtual ~Compositing() = default;
    virtual bool isComposited() = 0;

    // Run on the main thread after a compositing manager started or stopped.
    std::function<void()> onChange;
};

}  // namespace quillmore
