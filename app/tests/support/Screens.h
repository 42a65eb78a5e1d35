// The screen the floating cards' tests place them on.
#pragma once

#include "ui/WindowPlacement.h"

namespace quillmore::testing {

// A 1440 × 900 screen and the part of it that windows may take.
inline const WindowPlacement::Screen kLaptopScreen{{0, 0, 1440, 900}, {0, 0, 1440, 875}};

}  // namespace quillmore::testing
