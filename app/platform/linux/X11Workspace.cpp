// Window properties read with xcb on a connection of the workspace's own.
#include "platform/linux/X11Workspace.h"

#include "platform/linux/X11Session.h"

#include <QAbstractEventDispatcher>
#include <QFileInfo>
#include <QHash>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <utility>

namespace quillmore {

struct X11Workspace::Connection {
    xcb_connection_t* connection = nullptr;
    xcb_window_t root = 0;
    QHash<QByteArray, xcb_atom_t> atoms;
    // Runs after every round trip: the reply may have come behind events, which xcb then holds
    // in its own queue where no new bytes on the socket will announce them.
    std::function<void()> afterRoundTrip = [] {};
    // Events taken from xcb's queue, not read yet.
    QList<xcb_generic_event_t*> held;

    ~Connection() {
        for (xcb_generic_event_t* event : held) std::free(event);
        if (connection) xcb_disconnect(connection);
    }

    xcb_atom_t atom(const QByteArray& name) {
        if (auto it = atoms.find(name); it != atoms.end()) return *it;
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            connection, xcb_intern_atom(connection, 1, static_cast<uint16_t>(name.size()), name.constData()), nullptr);
        const xcb_atom_t value = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        afterRoundTrip();
        // An atom nobody has made yet may appear later: only known atoms are kept.
        if (value != XCB_ATOM_NONE) atoms.insert(name, value);
        return value;
    }

    // The raw bytes of a window property; empty when the window lacks it.
    QByteArray property(xcb_window_t window, xcb_atom_t name) {
        if (name == XCB_ATOM_NONE) return {};
        xcb_get_property_reply_t* reply = xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, name, XCB_GET_PROPERTY_TYPE_ANY, 0, 4096), nullptr);
        afterRoundTrip();
        if (!reply) return {};
        // The value's length in bytes, whatever the property's format.
        const QByteArray bytes(static_cast<const char*>(xcb_get_property_value(reply)),
                               xcb_get_property_value_length(reply));
        std::free(reply);
        return bytes;
    }

    QList<quint32> windows(xcb_window_t window, xcb_atom_t name) {
        const QByteArray bytes = property(window, name);
        QList<quint32> out;
        for (qsizetype i = 0; i + 4 <= bytes.size(); i += 4) out.append(*reinterpret_cast<const quint32*>(bytes.constData() + i));
        return out;
    }
};

X11Workspace::X11Workspace(DesktopEntries entries, const QString& display)
    : entries_(std::move(entries)), x_(std::make_unique<Connection>()) {
    const std::optional<X11Connection> opened = connectToDisplay(display);
    if (!opened) return;
    xcb_connection_t* connection = opened->connection;
    x_->connection = connection;
    x_->root = opened->root;

    const uint32_t rootEvents = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, x_->root, XCB_CW_EVENT_MASK, &rootEvents);
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readEvents(); });
    x_->afterRoundTrip = [this] { holdQueued(); };
    // And at every wake-up of the loop, whoever made the round trip.
    if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance())
        QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, notifier_.get(), [this] { holdQueued(); });
    const QList<quint32> active = x_->windows(x_->root, x_->atom("_NET_ACTIVE_WINDOW"));
    activeWindow_ = active.value(0);
    activeApplication_ = application(activeWindow_);
    follow(activeWindow_);
    xcb_flush(connection);
}

X11Workspace::~X11Workspace() { notifier_.reset(); }

void X11Workspace::holdQueued() {
    while (xcb_generic_event_t* event = xcb_poll_for_queued_event(x_->connection)) x_->held.append(event);
    if (x_->held.isEmpty() || drainQueued_ || !notifier_) return;
    drainQueued_ = true;
    QMetaObject::invokeMethod(
        notifier_.get(),
        [this] {
            drainQueued_ = false;
            readEvents();
        },
        Qt::QueuedConnection);
}

void X11Workspace::readEvents() {
    bool activeChanged = false;
    bool windowsChanged = false;
    bool moved = false;
    bool toldByServer = false;
    const xcb_atom_t activeAtom = x_->atom("_NET_ACTIVE_WINDOW");
    QList<xcb_generic_event_t*> events = std::exchange(x_->held, {});
    while (xcb_generic_event_t* event = xcb_poll_for_event(x_->connection)) events.append(event);
    for (xcb_generic_event_t* event : events) {
        switch (event->response_type & 0x7f) {
            case XCB_PROPERTY_NOTIFY: {
                const auto* notify = reinterpret_cast<xcb_property_notify_event_t*>(event);
                if (notify->window != x_->root) break;
                // A window manager sets the two lists one after the other, and the running
                // applications are read from the one in stacking order: either is heard.
                if (notify->atom == activeAtom)
                    activeChanged = true;
                else if (notify->atom == x_->atom("_NET_CLIENT_LIST") ||
                         notify->atom == x_->atom("_NET_CLIENT_LIST_STACKING"))
                    windowsChanged = true;
                break;
            }
            case XCB_CONFIGURE_NOTIFY: {
                const auto* notify = reinterpret_cast<xcb_configure_notify_event_t*>(event);
                if (!configured(notify)) break;
                moved = true;
                if (notify->window != activeWindow_) break;
                if (notify->response_type & 0x80)
                    toldAt_ = QPoint(notify->x + notify->border_width, notify->y + notify->border_width);
                else
                    toldByServer = true;
                break;
            }
            default: break;
        }
        std::free(event);
    }
    if (xcb_connection_has_error(x_->connection)) notifier_->setEnabled(false);
    if (activeChanged) activeWindowChanged();
    if (windowsChanged && onWindowsChanged) onWindowsChanged();
    if (moved && onFrontWindowMoved) {
        const std::optional<QPoint> at = rootPosition(activeWindow_);
        if (toldByServer) toldAt_ = at;
        onFrontWindowMoved(at.has_value() && at == toldAt_);
    }
}

void X11Workspace::activeWindowChanged() {
    const quint32 window = x_->windows(x_->root, x_->atom("_NET_ACTIVE_WINDOW")).value(0);
    if (window != activeWindow_) {
        follow(window);
        xcb_flush(x_->connection);
        activeWindow_ = window;
    }
    // Windows of one application switch among themselves without a change of application.
    auto app = application(window);
    if (app == activeApplication_) return;
    activeApplication_ = app;
    if (onActivate) onActivate(app);
}

void X11Workspace::follow(quint32 window) {
    const uint32_t none = 0;
    for (const quint32 before : std::as_const(followed_))
        xcb_change_window_attributes(x_->connection, before, XCB_CW_EVENT_MASK, &none);
    followed_.clear();
    configuredAs_.clear();
    toldAt_.reset();
    if (!window) return;
    followed_ << window;
    // The frame is the window's ancestor that is a child of the root.
    for (xcb_window_t at = window;;) {
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(x_->connection, xcb_query_tree(x_->connection, at), nullptr);
        x_->afterRoundTrip();
        const xcb_window_t parent = tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
        std::free(tree);
        if (parent == XCB_WINDOW_NONE || parent == x_->root) {
            if (at != window) followed_ << at;
            break;
        }
        at = parent;
    }
    const uint32_t structure = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    for (const quint32 w : std::as_const(followed_))
        xcb_change_window_attributes(x_->connection, w, XCB_CW_EVENT_MASK, &structure);
    toldAt_ = rootPosition(window);
}

std::optional<QPoint> X11Workspace::rootPosition(quint32 window) {
    if (!window) return std::nullopt;
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        x_->connection, xcb_translate_coordinates(x_->connection, window, x_->root, 0, 0), nullptr);
    x_->afterRoundTrip();
    if (!reply) return std::nullopt;
    const QPoint at(reply->dst_x, reply->dst_y);
    std::free(reply);
    return at;
}

std::optional<QRect> X11Workspace::rootRect(quint32 window) {
    const std::optional<QPoint> at = rootPosition(window);
    if (!at) return std::nullopt;
    xcb_get_geometry_reply_t* geometry =
        xcb_get_geometry_reply(x_->connection, xcb_get_geometry(x_->connection, window), nullptr);
    x_->afterRoundTrip();
    if (!geometry) return std::nullopt;
    const int border = geometry->border_width;
    const QRect rect(*at - QPoint(border, border), QSize(geometry->width + 2 * border, geometry->height + 2 * border));
    std::free(geometry);
    return rect;
}

std::optional<WindowPlace> X11Workspace::frontWindowPlace() {
    if (!isConnected() || followed_.isEmpty()) return std::nullopt;
    const std::optional<QRect> window = rootRect(followed_.first());
    const std::optional<QRect> frame = rootRect(followed_.last());
    if (!window || !frame) return std::nullopt;
    return WindowPlace{*window, *frame};
}

bool X11Workspace::configured(const void* configureNotify) {
    const auto* notify = static_cast<const xcb_configure_notify_event_t*>(configureNotify);
    if (!followed_.contains(notify->window)) return false;
    // The window manager's own events give the place on the root, the server's the place in the
    // parent: each is compared with its own kind.
    const QPair<quint32, bool> key(notify->window, (notify->response_type & 0x80) != 0);
    const QRect told(notify->x, notify->y, notify->width, notify->height);
    const auto last = configuredAs_.find(key);
    const bool changed = last == configuredAs_.end() || *last != told;
    configuredAs_.insert(key, told);
    return changed;
}

bool X11Workspace::isConnected() const { return x_->connection != nullptr; }

std::optional<RunningApplication> X11Workspace::application(quint32 window) {
    if (!window) return std::nullopt;
    WindowFacts facts;
    const QByteArray wmClass = x_->property(window, XCB_ATOM_WM_CLASS);
    const QList<QByteArray> parts = wmClass.split('\0');
    facts.wmInstance = QString::fromLocal8Bit(parts.value(0));
    facts.wmClass = QString::fromLocal8Bit(parts.value(1));
    facts.gtkApplicationId = QString::fromUtf8(x_->property(window, x_->atom("_GTK_APPLICATION_ID")));
    facts.kdeDesktopFile = QString::fromUtf8(x_->property(window, x_->atom("_KDE_NET_WM_DESKTOP_FILE")));
    const QList<quint32> pid = x_->windows(window, x_->atom("_NET_WM_PID"));
    qint64 processId = pid.isEmpty() ? 0 : pid.first();
    if (processId > 0) {
        const QString exe = QFileInfo(QString("/proc/%1/exe").arg(processId)).symLinkTarget();
        facts.executable = QFileInfo(exe).fileName();
    }
    if (facts.wmInstance.isEmpty() && facts.executable.isEmpty() && facts.gtkApplicationId.isEmpty() &&
        facts.kdeDesktopFile.isEmpty())
        return std::nullopt;
    const Identity identity = entries_.identify(facts);
    return RunningApplication{identity.identifier, identity.name, processId, identity.icon};
}

std::optional<RunningApplication> X11Workspace::frontmostApplication() {
    if (!isConnected()) return std::nullopt;
    const QList<quint32> active = x_->windows(x_->root, x_->atom("_NET_ACTIVE_WINDOW"));
    return application(active.value(0));
}

QList<RunningApplication> X11Workspace::runningApplications() {
    QList<RunningApplication> out;
    if (!isConnected()) return out;
    QList<quint32> windows = x_->windows(x_->root, x_->atom("_NET_CLIENT_LIST_STACKING"));
    if (windows.isEmpty()) windows = x_->windows(x_->root, x_->atom("_NET_CLIENT_LIST"));
    // The list runs bottom to top; the front window comes first here.
    for (auto it = windows.crbegin(); it != windows.crend(); ++it) {
        auto app = application(*it);
        if (!app) continue;
        const bool seen = std::any_of(out.begin(), out.end(), [&](const RunningApplication& a) {
            return a.identifier == app->identifier;
        });
        if (!seen) out.append(*app);
    }
    return out;
}

std::optional<InstalledApplication> X11Workspace::installedApplication(const QString& identifier) {
    const auto entry = entries_.byId(identifier);
    if (!entry) return std::nullopt;
    return InstalledApplication{entry->name, entry->icon};
}

}  // namespace quillmore
