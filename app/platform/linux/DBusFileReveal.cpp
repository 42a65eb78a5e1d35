// ShowItems, asked without waiting; its error opens the folder instead.
#include "platform/linux/DBusFileReveal.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace quillmore {

// Returns before the file manager has answered, so the caller never learns the outcome; the reply
// is handled later from the event loop.
void DBusFileReveal::reveal(const QString& path) {
    const QFileInfo info(path);
    // For /a/b.txt this is /a, for the directory /a it is /a itself; a path that does not exist
    // counts as a file, so its parent is taken.
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    QDBusMessage call = QDBusMessage::createMethodCall("org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
                                                       "org.freedesktop.FileManager1", "ShowItems");
    call << QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString()} << QString();
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(call));
    // The folder is captured by value because reveal() has returned by then.
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, [folder](QDBusPendingCallWatcher* done) {
        if (QDBusPendingReply<>(*done).isError()) QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
        // The watcher has no parent, so it is freed here, deferred because its own signal is still
        // being delivered.
        done->deleteLater();
    });
}

}  // namespace quillmore
