/*
 * Saves, replaces and restores the clipboard through Qt, and asks the X server over xcb which
 * process owns a selection. Qt's change signal drives one counter, while text placed by setText
 * carries two more, shared with this object, that rise as its formats or bytes are requested. A
 * snapshot holds raw bytes per format, which restore later offers again as new content. The owner
 * lookups use none of that state: they go from selection to window to process id, wait for the
 * server's reply at each step, and give 0 when a step yields nothing.
 */
#include "platform/linux/QtPasteboard.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace quillmore {
namespace {

// xcb replies are allocated with malloc and left to the caller to free, so plain delete would be
// wrong; the deleter is a function pointer and has to be passed each time.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t* connection, const char* name) {
    Reply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, static_cast<uint16_t>(strlen(name)), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The 4096 counts 32-bit units, so at most that many windows are read and a longer list is cut.
// The value length is in bytes: 12 bytes make 3 windows. A missing property has format 0 and gives
// an empty list.
QList<xcb_window_t> windowList(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 4096), nullptr),
        &std::free);
    QList<xcb_window_t> windows;
    if (!reply || reply->format != 32) return windows;
    const auto* values = static_cast<const xcb_window_t*>(xcb_get_property_value(reply.get()));
    const int count = xcb_get_property_value_length(reply.get()) / 4;
    for (int i = 0; i < count; ++i) windows << values[i];
    return windows;
}

// Zero stands for "no pid", which lets callers test the result directly. The length check keeps an
// empty property from being read as a number.
qint64 windowPid(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
    Reply<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_CARDINAL, 0, 1),
                               nullptr),
        &std::free);
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < 4) return 0;
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

// Kept are the content's MIME types. Left out: the selection protocol's own targets (TARGETS,
// TIMESTAMP, SAVE_TARGETS, MULTIPLE), which Qt lists by their atom names, and the formats Qt makes
// up from others, which writing back would only duplicate.
bool isContent(const QString& format) { return format.contains('/') && !format.startsWith("application/x-qt-"); }

// The process of the window that owns the selection. The owner window is often a hidden one;
// the client that made it is known by the resource base its ids share, and that client's managed
// window says its pid.
qint64 selectionOwnerPid(const char* name) {
    // Null without an application object or when Qt does not run on X11; the lookup then ends with
    // 0.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    const xcb_atom_t selection = connection ? atom(connection, name) : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    if (selection == XCB_ATOM_NONE) return 0;
    Reply<xcb_get_selection_owner_reply_t> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, selection), nullptr),
        &std::free);
    if (!owner || owner->owner == XCB_WINDOW_NONE) return 0;
    const xcb_setup_t* setup = xcb_get_setup(connection);
    // Clearing the bits a client may choose for itself leaves its base. With a mask of 0x001fffff,
    // windows 0x0460000a and 0x04600123 both give 0x04600000, so they belong to the same client.
    const uint32_t client = owner->owner & ~setup->resource_id_mask;
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    const xcb_atom_t pidAtom = atom(connection, "_NET_WM_PID");
    // The owner window is asked first, since its own pid spares the walk through the window list.
    if (const qint64 pid = windowPid(connection, owner->owner, pidAtom)) return pid;
    for (xcb_window_t window : windowList(connection, root, atom(connection, "_NET_CLIENT_LIST")))
        if ((window & ~setup->resource_id_mask) == client)
            if (const qint64 pid = windowPid(connection, window, pidAtom)) return pid;
    return 0;
}

// Qt asks the content for its formats when an application asks what the clipboard offers, and
// for its bytes when one requests them.
class CountedText final : public QMimeData {
public:
    explicit CountedText(std::shared_ptr<QtPasteboard::Requests> requests) : requests_(std::move(requests)) {}

    QStringList formats() const override {
        // A const method can count here because only the pointer is const, not the counters it
        // points to.
        ++requests_->asked;
        return QMimeData::formats();
    }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override {
        ++requests_->taken;
        return QMimeData::retrieveData(format, type);
    }

private:
    std::shared_ptr<QtPasteboard::Requests> requests_;
};

}  // namespace

QtPasteboard::QtPasteboard(QObject* parent) : QObject(parent) {
    // Writes made through this object raise the signal too, so the counter covers more than other
    // programs' copies. Passing `this` as context ends the connection with the object.
    connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { ++changes_; });
}

PasteboardSnapshot QtPasteboard::snapshot() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    PasteboardSnapshot saved;
    if (!data) return saved;
    const QStringList formats = data->formats();
    // Checked before any bytes are fetched: a secret is remembered as a flag alone, and its
    // content never enters the snapshot.
    if (formats.contains(kSecretFormat)) return {{}, true};
    QElapsedTimer spent;
    spent.start();
    for (const QString& format : formats) {
        if (!isContent(format)) continue;
        // The budget is checked between formats, so a read already begun is not interrupted. If
        // one starts at 900 ms and takes 600, it is still kept, and the loop ends at the next
        // content format.
        if (spent.elapsed() >= kSnapshotBudgetMs) break;
        const QByteArray bytes = data->data(format);
        // Null means the format gave no data; an empty but non-null value is real content and is
        // kept.
        if (!bytes.isNull()) saved.formats.append({format, bytes});
    }
    return saved;
}

void QtPasteboard::restore(const PasteboardSnapshot& saved) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // With no bytes to put back, the clipboard is emptied, so whatever was written since the
    // snapshot does not stay on it.
    if (saved.secret || saved.formats.isEmpty()) {
        clipboard->clear(QClipboard::Clipboard);
        return;
    }
    auto* data = new QMimeData;
    for (const auto& [format, bytes] : saved.formats) data->setData(format, bytes);
    // The clipboard takes ownership of the content, so it is not deleted here.
    clipboard->setMimeData(data, QClipboard::Clipboard);
}

void QtPasteboard::setText(const QString& text) {
    // Every text written shares the same counters and none resets them, so a caller interested in
    // one text compares values from before and after.
    auto* data = new CountedText(requests_);
    data->setText(text);
    QGuiApplication::clipboard()->setMimeData(data, QClipboard::Clipboard);
}

std::optional<QString> QtPasteboard::text() {
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    // No text gives nullopt, which stays distinct from text that is present but empty.
    if (!data || !data->hasText()) return std::nullopt;
    return data->text();
}

std::optional<QString> QtPasteboard::primaryText() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // PRIMARY exists only where the platform has a mouse selection; elsewhere there is nothing to
    // read.
    if (!clipboard->supportsSelection()) return std::nullopt;
    const QMimeData* data = clipboard->mimeData(QClipboard::Selection);
    if (!data || !data->hasText()) return std::nullopt;
    return data->text();
}

qint64 QtPasteboard::primaryOwnerPid() { return selectionOwnerPid("PRIMARY"); }

qint64 QtPasteboard::ownerPid() { return selectionOwnerPid("CLIPBOARD"); }

}  // namespace quillmore
