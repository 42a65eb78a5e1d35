// The desktop's applications as the app sees them: which one is in front, which are running, and
// the names of installed ones. Identity of an application, decided once for the whole app: the
// desktop-file id of its window's application, else the window's WM_CLASS instance, else the
// name of its executable.
#pragma once

#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <optional>

namespace quillmore {

struct RunningApplication {
    QString identifier;  // the identity above
    QString name;        // display name (the desktop file's Name, else the WM_CLASS class)
    qint64 pid = 0;      // 0 when the window does not say
    QString icon;        // a theme icon name or an icon file; empty when there is none
    bool operator==(const RunningApplication&) const = default;
};

// An application installed on this computer: its desktop file's name and icon.
struct InstalledApplication {
    QString name;  // empty when the file names none
    QString icon;  // a theme icon name or an icon file; empty when there is none
    bool operator==(const InstalledApplication&) const = default;
};

// Where a window stands on the screen (top-left origin), as the display server knows it: the
// window itself and the window manager's frame around it (the window itself where it has none).
struct WindowPlace {
    QRect window;
    QRect frame;
    bool operator==(const WindowPlace&) const = default;
};

class Workspace {
public:
    virtual ~Workspace() = default;
    // The application of the focused window; none when no window is focused or it cannot be read.
    virtual std::optional<RunningApplication> frontmostApplication() = 0;
    // Applications with a window, in stacking order, one entry per identity.
    virtual QList<RunningApplication> runningApplications() = 0;
    // The installed application with this identity, if there is one.
    virtual std::optional<InstalledApplication> installedApplication(const QString& identifier) = 0;
    // Where the focused window stands; none when no window is focused or it cannot be read.
    virtual std::optional<WindowPlace> frontWindowPlace() = 0;

    // Run on the main thread when the focused window becomes another application's (with that
    // application; none when no window is focused any more), and when the focused window moves
    // or changes its size, with whether the window itself knows where it now stands: a window
    // manager may move it without telling it (openbox, while it is dragged), and its
    // application then says its words are where they were. Set by the owner before it relies on
    // them.
    std::function<void(const std::optional<RunningApplication>&)> onActivate;
    std::function<void(bool placeKnown)> onFrontWindowMoved;
    // Run on the main thread when a window opens, closes or is restacked (the window manager's
    // lists of its windows change): an application whose last window closed has quit.
    std::function<void()> onWindowsChanged;
};

}  // namespace quillmore
