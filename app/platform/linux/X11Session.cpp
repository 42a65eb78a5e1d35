// Connections to the display: one opened and closed to see whether it can be, and those the
// backends keep.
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

std::optional<X11Connection> connectToDisplay(const QString& display) {
    const QByteArray name = display.toLocal8Bit();
    int screen = 0;
    xcb_connection_t* connection = xcb_connect(name.isEmpty() ? nullptr : name.constData(), &screen);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return std::nullopt;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; i < screen && screens.rem; ++i) xcb_screen_next(&screens);
    return X11Connection{connection, screen, screens.data->root};
}

}  // namespace quillmore
