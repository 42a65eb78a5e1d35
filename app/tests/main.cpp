// Test entry: a headless Qt application with private data, log and settings folders, so that no
// test touches the user's own files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

namespace {

// The app's event loop deletes what deleteLater() handed it at once; the tests run no loop, so
// each test's leftovers go when it ends. Kept alive, a page a test left behind would still watch
// the appearance and redraw itself from the fixture that is gone in a later test.
class DeferredDeletes final : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

}  // namespace

int main(int argc, char** argv) {
    static QTemporaryDir home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_STATE_HOME", (home.path() + "/state").toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/data").toUtf8());
    qputenv("QUILLMORE_SUPPORT_DIR", (home.path() + "/support").toUtf8());
    qunsetenv("QUILLMORE_ENGINE");
    qunsetenv("QUILLMORE_MODEL");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new DeferredDeletes);
    return RUN_ALL_TESTS();
}
