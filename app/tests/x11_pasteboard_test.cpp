// The clipboard and synthetic keys on a private X server, between real X11 clients: a clipboard
// of three formats taken from another application comes back byte for byte, one synthetic
// Ctrl+V reaches a test window, and PRIMARY is read from a GTK field with the pid of its owner.
#include "platform/linux/AtspiAccessibility.h"
#include "support/AccessibilityDesktop.h"
#include "support/Requirements.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <csignal>

namespace quillmore {
namespace {

using testing::waitUntil;

class X11Pasteboard : public ::testing::Test {
protected:
    void SetUp() override {
        QUILLMORE_REQUIRE(desktop.ready(), "Xvfb, D-Bus or AT-SPI bus launcher");
    }
    QStringList read(const QStringList& formats) {
        return desktop.run(PASTEBOARD_CHECK_PATH, QStringList{"read"} + formats).value_or("").split('\n', Qt::SkipEmptyParts);
    }
    // The first multi-line or one-line text field of the application of `pid`.
    std::optional<AccessibleElement> field(AtspiAccessibility& service, qint64 pid, AccessibleRole wanted) {
        // The app's own timeout is for a user's desktop; a test window on a loaded machine may
        // take longer to answer.
        service.setTimeout(std::chrono::milliseconds(5000));
        std::optional<AccessibleElement> found;
        waitUntil(
            [&] {
                const auto app = service.application(pid);
                if (!app) return false;
                QList<AccessibleElement> todo{*app};
                for (int visited = 0; !todo.isEmpty() && visited < 500 && !found; ++visited) {
                    const AccessibleElement at = todo.takeFirst();
                    if (service.role(at) == wanted) found = at;
                    todo = service.children(at).value_or(QList<AccessibleElement>()) + todo;
                }
                return found.has_value();
            },
            15000);
        return found;
    }

    testing::AccessibilityDesktop desktop;
};

TEST_F(X11Pasteboard, AThreeFormatClipboardComesBackByteIdentical) {
    const QStringList formats{"text/plain", "text/html", "application/x-quillmore-test"};
    const QStringList offered{QByteArray("plain words").toHex(), QByteArray("<b>bold words</b>").toHex(),
                              QByteArray("\x00\x01\xff binary", 10).toHex()};
    const qint64 owner = desktop.launch(PASTEBOARD_CHECK_PATH, {"own"});
    ASSERT_NE(owner, 0);
    ASSERT_TRUE(waitUntil([&] { return read(formats) == offered; }, 10000)) << "the owner never offered them";

    QTemporaryDir dir;
    const QString marker = dir.filePath("restored");
    ASSERT_NE(desktop.launch(PASTEBOARD_CHECK_PATH, {"restore", marker}), 0);
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(marker); }, 10000)) << "no snapshot of three formats";
    // The first owner goes: what is read now is the restored copy.
    ::kill(static_cast<pid_t>(owner), SIGTERM);
    EXPECT_TRUE(waitUntil([&] { return read(formats) == offered; }, 10000)) << read(formats).join(' ').toStdString();
}

TEST_F(X11Pasteboard, OneSyntheticPasteReachesTheWindowInFront) {
    const qint64 pid = desktop.launch(FIELDS_QT_PATH, {"--title", "Paste target"}, {"QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1"});
    ASSERT_NE(pid, 0);
    AtspiAccessibility service;
    const auto area = field(service, pid, AccessibleRole::textArea);
    ASSERT_TRUE(area);
    // The check serves the clipboard until the desktop ends it, however late the window reads it.
    ASSERT_NE(desktop.launch(PASTEBOARD_CHECK_PATH, {"paste", "pasted words", "Paste target"}), 0);
    EXPECT_TRUE(waitUntil([&] { return service.value(*area) == "pasted words"; }, 15000))
        << service.value(*area).value_or("(unreadable)").toStdString();
}

TEST_F(X11Pasteboard, PrimaryComesFromTheGtkFieldItsOwnerSaysWhichProcess) {
    const qint64 pid = desktop.launch("/usr/bin/python3", {FIELDS_GTK_PATH}, {"GTK_MODULES=gail:atk-bridge"});
    ASSERT_NE(pid, 0);
    AtspiAccessibility service;
    const auto area = field(service, pid, AccessibleRole::textArea);
    ASSERT_TRUE(area);
    ASSERT_TRUE(service.replace(*area, {0, 0}, "choose these words"));
    ASSERT_TRUE(waitUntil([&] { return service.value(*area) == "choose these words"; }, 10000));
    ASSERT_TRUE(service.setSelectedRange(*area, {7, 5}));
    EXPECT_TRUE(waitUntil(
        [&] { return desktop.run(PASTEBOARD_CHECK_PATH, {"primary"}) == QString("%1 these\n").arg(pid); }, 5000))
        << desktop.run(PASTEBOARD_CHECK_PATH, {"primary"}).value_or("failed").toStdString();
}

}  // namespace
}  // namespace quillmore
