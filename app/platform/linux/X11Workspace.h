// The workspace of an X11 session: the focused window from _NET_ACTIVE_WINDOW, the windows from
// _NET_CLIENT_LIST_STACKING, and for each its WM_CLASS, application-id hints and process. It
// watches _NET_ACTIVE_WINDOW for changes of application and the focused window's
// ConfigureNotify for moves and resizes.
#pragma once

#include "platform/Workspace.h"
#include "platform/linux/DesktopEntries.h"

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

private:
    struct Connection;
    std::optional<RunningApplication> application(quint32 window);
    void readEvents();
    // Takes the events xcb holds in its queue and reads them from the event loop (never inside
    // a caller's round trip).
    void holdQueued();
    // Follows the focused window: its moves, and whether its application changed.
    void activeWindowChanged();

    DesktopEntries entries_;
    std::unique_ptr<Connection> x_;
    std::unique_ptr<QSocketNotifier> notifier_;
    bool drainQueued_ = false;
    quint32 activeWindow_ = 0;
    std::optional<RunningApplication> activeApplication_;
};

}  // namespace quillmore
