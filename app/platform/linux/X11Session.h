// Whether the app can run here at all: it needs an X11 display (an Xorg session, or Xvfb); and
// the connections of their own that the X11 backends open to it.
#pragma once

#include <QString>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace quillmore {

// Why no X11 display can be opened, in words for the person starting the app; none when one can.
std::optional<QString> x11DisplayProblem();

struct X11Connection {
    xcb_connection_t* connection;  // the caller's to disconnect
    int screen;                    // the number of the display's default screen
    uint32_t root;                 // that screen's root window
};
// A connection to `display` (the DISPLAY variable when empty); none when it cannot be opened.
std::optional<X11Connection> connectToDisplay(const QString& display);

}  // namespace quillmore
