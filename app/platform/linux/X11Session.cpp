// Opens and closes one connection to the display named by DISPLAY.
#include "platform/linux/X11Session.h"

#include <xcb/xcb.h>

namespace quillmore {

std::optional<QString> x11DisplayProblem() {
    const QString display = qEnvironmentVariable("DISPLAY");
    if (display.isEmpty())
        return QString("Quillmore needs an X11 display, and DISPLAY is not set. Start it from an X11 (Xorg) "
                       "desktop session.");
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const bool failed = xcb_connection_has_error(connection) != 0;
    xcb_disconnect(connection);
    if (failed) return QString("Quillmore cannot open the X11 display %1.").arg(display);
    return std::nullopt;
}

}  // namespace quillmore
