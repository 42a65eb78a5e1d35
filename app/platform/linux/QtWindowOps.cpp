// Qt's window flags and screens for the setup window.
#include "platform/linux/QtWindowOps.h"

#include <QCursor>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace quillmore {

void QtWindowOps::setFloating(QWidget* window, bool floating) {
    if (!window) return;
    // Through the native window, so a shown window keeps its place and is not hidden again.
    if (QWindow* handle = window->windowHandle()) {
        handle->setFlag(Qt::WindowStaysOnTopHint, floating);
        return;
    }
    window->setWindowFlag(Qt::WindowStaysOnTopHint, floating);
}

QPoint QtWindowOps::pointer() { return QCursor::pos(); }

QList<ScreenArea> QtWindowOps::screens() {
    QList<ScreenArea> areas;
    QList<QScreen*> all = QGuiApplication::screens();
    // The primary screen is the main one.
    if (QScreen* primary = QGuiApplication::primaryScreen(); primary && all.removeOne(primary)) all.prepend(primary);
    for (QScreen* screen : all) areas.append({screen->geometry(), screen->availableGeometry()});
    return areas;
}

void QtWindowOps::raise(QWidget* window) {
    if (window) window->raise();
}

void QtWindowOps::activate(QWidget* window) {
    if (window) window->activateWindow();
}

}  // namespace quillmore
