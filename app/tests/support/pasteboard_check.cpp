// Another X11 client for the clipboard tests, with the app's own clipboard and key backends:
//   pasteboard_check own                  offers three formats on the clipboard until killed
//   pasteboard_check restore FILE         saves what is there, writes other text, puts it back,
//                                         creates FILE and serves it until killed
//   pasteboard_check read FORMAT...       one line per format: its bytes in hex, "none" if absent
//   pasteboard_check paste TEXT TITLE     focuses the window titled TITLE, puts TEXT on the
//                                         clipboard, presses the paste key once and serves the
//                                         clipboard until killed (a busy window reads it late)
//   pasteboard_check primary              "PID TEXT" of the PRIMARY selection
#include "platform/linux/QtPasteboard.h"
#include "platform/linux/XTestKeys.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <functional>

using namespace quillmore;

namespace {

// The top-level client window of that title (without a window manager, a child of the root).
Window windowTitled(Display* display, Window under, const QByteArray& title) {
    char* name = nullptr;
    if (XFetchName(display, under, &name) && name) {
        const bool same = title == name;
        XFree(name);
        if (same) return under;
    }
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, under, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned int i = 0; i < count && !found; ++i) found = windowTitled(display, children[i], title);
    if (children) XFree(children);
    return found;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) return 2;
    const QString command = args[1];
    QtPasteboard pasteboard;

    if (command == "own") {
        auto* data = new QMimeData;
        data->setData("text/plain", "plain words");
        data->setData("text/html", "<b>bold words</b>");
        data->setData("application/x-quillmore-test", QByteArray("\x00\x01\xff binary", 10));
        QGuiApplication::clipboard()->setMimeData(data);
        std::printf("owning\n");
        std::fflush(stdout);
        return QApplication::exec();
    }
    if (command == "restore" && args.size() == 3) {
        const PasteboardSnapshot saved = pasteboard.snapshot();
        pasteboard.setText("temporary");
        QCoreApplication::processEvents();
        const quint64 ours = pasteboard.changeCount();
        if (!pasteboard.restoreUnlessChanged(saved, ours)) {
            std::fprintf(stderr, "the clipboard changed under the check\n");
            return 1;
        }
        QFile done(args[2]);
        if (saved.formats.size() != 3) {
            for (const auto& [format, bytes] : saved.formats) std::fprintf(stderr, "saved %s\n", qPrintable(format));
            return 1;
        }
        if (!done.open(QIODevice::WriteOnly)) return 1;
        done.close();
        return QApplication::exec();
    }
    if (command == "read") {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        for (const QString& format : args.mid(2)) {
            const bool has = data && data->formats().contains(format);
            std::printf("%s\n", has ? data->data(format).toHex().constData() : "none");
        }
        return 0;
    }
    if (command == "paste" && args.size() == 4) {
        Display* display = XOpenDisplay(nullptr);
        if (!display) return 1;
        const Window target = windowTitled(display, DefaultRootWindow(display), args[3].toUtf8());
        if (!target) {
            std::fprintf(stderr, "no window titled %s\n", qPrintable(args[3]));
            return 1;
        }
        // Synced, so the server has moved the focus before the keys of the other connection come.
        XSetInputFocus(display, target, RevertToParent, CurrentTime);
        XSync(display, False);
        XCloseDisplay(display);
        pasteboard.setText(args[2]);
        XTestKeys keys;
        if (!keys.isWorking()) {
            std::fprintf(stderr, "no XTest\n");
            return 1;
        }
        keys.press(SyntheticKeys::kKeyV, SyntheticKeys::kCommandFlag);
        return QApplication::exec();
    }
    if (command == "primary") {
        std::printf("%lld %s\n", static_cast<long long>(pasteboard.primaryOwnerPid()),
                    qPrintable(pasteboard.primaryText().value_or("none")));
        return 0;
    }
    return 2;
}
