// The selection's owner asked once, then told by XFixes whenever it is set, or its window or
// client goes away.
#include "platform/linux/XcbCompositing.h"

#include "platform/linux/X11Session.h"

#include <QSocketNotifier>

#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <cstdlib>

namespace quillmore {

struct XcbCompositing::Connection {
    xcb_connection_t* connection = nullptr;
    xcb_atom_t selection = XCB_ATOM_NONE;
    uint8_t selectionNotify = 0;  // the event code of XFixes selection notifications

    ~Connection() {
        if (connection) xcb_disconnect(connection);
    }
};

XcbCompositing::XcbCompositing(const QString& display) : x_(std::make_unique<Connection>()) {
    const std::optional<X11Connection> opened = connectToDisplay(display);
    if (!opened) return;
    xcb_connection_t* connection = opened->connection;
    x_->connection = connection;
    const xcb_query_extension_reply_t* xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present) return;
    // The client must say which version it speaks before XFixes answers anything else.
    std::free(xcb_xfixes_query_version_reply(
        connection, xcb_xfixes_query_version(connection, XCB_XFIXES_MAJOR_VERSION, XCB_XFIXES_MINOR_VERSION), nullptr));
    x_->selectionNotify = xfixes->first_event + XCB_XFIXES_SELECTION_NOTIFY;

    const QByteArray atom = "_NET_WM_CM_S" + QByteArray::number(opened->screen);
    xcb_intern_atom_reply_t* interned = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(atom.size()), atom.constData()), nullptr);
    if (!interned) return;
    x_->selection = interned->atom;
    std::free(interned);

    xcb_xfixes_select_selection_input(connection, opened->root, x_->selection,
                                      XCB_XFIXES_SELECTION_EVENT_MASK_SET_SELECTION_OWNER |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_WINDOW_DESTROY |
                                          XCB_XFIXES_SELECTION_EVENT_MASK_SELECTION_CLIENT_CLOSE);
    composited_ = ownerPresent();
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(connection), QSocketNotifier::Read);
    QObject::connect(notifier_.get(), &QSocketNotifier::activated, notifier_.get(), [this] { readEvents(); });
    // Events that arrived while the owner was asked wait in the queue, not on the socket.
    readEvents();
}

XcbCompositing::~XcbCompositing() { notifier_.reset(); }

bool XcbCompositing::ownerPresent() const {
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        x_->connection, xcb_get_selection_owner(x_->connection, x_->selection), nullptr);
    const bool owned = reply && reply->owner != XCB_WINDOW_NONE;
    std::free(reply);
    return owned;
}

void XcbCompositing::readEvents() {
    const auto selectionNotified = [this](xcb_generic_event_t* (*next)(xcb_connection_t*)) {
        bool notified = false;
        while (xcb_generic_event_t* event = next(x_->connection)) {
            if ((event->response_type & 0x7f) == x_->selectionNotify) notified = true;
            std::free(event);
        }
        return notified;
    };
    bool notified = selectionNotified(xcb_poll_for_event);
    if (xcb_connection_has_error(x_->connection)) {
        notifier_->setEnabled(false);
        return;
    }
    while (notified) {
        const bool composited = ownerPresent();
        // Events read in with the reply wait in the queue, where the socket no longer tells of them.
        notified = selectionNotified(xcb_poll_for_queued_event);
        if (composited == composited_) continue;
        composited_ = composited;
        if (onChange) onChange();
    }
}

}  // namespace quillmore
