// The workspace of an X11 session: the focused window from _NET_ACTIVE_WINDOW, the windows from
// _NET_CLIENT_LIST_STACKING, and for each its WM_CLASS, application-id hints and process. It
// watches _NET_ACTIVE_WINDOW for changes of application, the two lists for windows that come, go
// or are restacked, and for moves and resizes the ConfigureNotify of the focused window and of the window
// manager's frame around it: while a window is dragged, only its frame moves (openbox tells the
// window itself once it is let go), and the move is one whose place the window does not know
// until it is told.
#pragma once

#include "platform/Workspace.h"
#include "platform/linux/DesktopEntries.h"

#include <QHash>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>

#include <memory>

class QSocketNotifier;

namespace quillmore {

class X11Workspace final : public Workspace {
public:
    // Connects to `display` (the DISPLAY variable when empty); without a connection every
    // question is answered with nothing.
    X11Workspace(DesktopEntries entries, const QString& display = QString());
    ~X11Workspace() override;

    bool isConnected() const;
    std::optional<RunningApplication> frontmostApplication() override;
    QList<RunningApplication> runningApplications() override;
    std::optional<InstalledApplication> installedApplication(const QString& identifier) override;
    std::optional<WindowPlace> frontWindowPlace() override;

private:
    struct Connection;
    std::optional<RunningApplication> application(quint32 window);
    void readEvents();
    // Takes the events xcb holds in its queue and reads them from the event loop (never inside
    // a caller's round trip).
    void holdQueued();
    // Follows the focused window: its moves, and whether its application changed.
    void activeWindowChanged();
    // Takes events of moves and resizes from the focused window and its frame, and from nothing
    // else.
    void follow(quint32 window);
    // Whether a ConfigureNotify of a followed window tells of another place or size than the
    // last one it told (a restack or a repeat tells of the same).
    bool configured(const void* configureNotify);
    // The window's origin on the root, from the server.
    std::optional<QPoint> rootPosition(quint32 window);
    // The window's rectangle on the root, its border included, from the server.
    std::optional<QRect> rootRect(quint32 window);

    DesktopEntries entries_;
    std::unique_ptr<Connection> x_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool drainQueued_ = false;
    quint32 activeWindow_ = 0;
    // The focused window and its frame (the same window where there is no frame), each with the
    // last place and size its events told, apart for those the window manager sent itself.
    QList<quint32> followed_;
    QHash<QPair<quint32, bool>, QRect> configuredAs_;
    // Where the focused window stands on the root as it was last told: by the window manager's
    // ConfigureNotify, or by the server's, after which its toolkit asks the server.
    std::optional<QPoint> toldAt_;
    std::optional<RunningApplication> activeApplication_;
};

}  // namespace quillmore
