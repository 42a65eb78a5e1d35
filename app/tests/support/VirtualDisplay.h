// A private X server for one test: Xvfb on a display number it chooses itself (-displayfd), so that
// tests running side by side never share one, and which never resets. A server that resets when
// its last client leaves refuses connections meanwhile, and a program started just then cannot
// open its windows.
#pragma once

#include "EngineHarness.h"

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace quillmore::testing {

class VirtualDisplay {
public:
    explicit VirtualDisplay(const QString& screen = "1280x800x24") {
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty() || !number_.open()) return;
        server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        server_.start("sh", {"-c", "exec \"$0\" -displayfd 3 -screen 0 \"$1\" -nolisten tcp -noreset 3>\"$2\" 2>/dev/null",
                             xvfb, screen, number_.fileName()});
        if (!waitUntil([&] { return QFile(number_.fileName()).size() > 0; }, 10000)) return;
        QFile number(number_.fileName());
        number.open(QIODevice::ReadOnly);
        name_ = ":" + QString::fromLatin1(number.readAll()).trimmed();
    }
    ~VirtualDisplay() {
        if (server_.state() == QProcess::NotRunning) return;
        server_.terminate();
        if (!server_.waitForFinished(3000)) {
            server_.kill();
            server_.waitForFinished(1000);
        }
    }
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // ":N", or empty when the server did not start.
    const QString& name() const { return name_; }

private:
    QTemporaryFile number_;
    QProcess server_;
    QString name_;
};

}  // namespace quillmore::testing
