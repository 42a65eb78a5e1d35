// Whether the app can run here at all: it needs an X11 display (an Xorg session, or Xvfb).
#pragma once

#include <QString>

#include <optional>

namespace quillmore {

// Why no X11 display can be opened, in words for the person starting the app; none when one can.
std::optional<QString> x11DisplayProblem();

}  // namespace quillmore
