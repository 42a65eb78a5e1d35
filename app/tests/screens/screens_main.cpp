// The screen tests' main: a real QApplication with the app's rounded font, and the pictures'
// folder from the last argument (the system's temporary folder without one).
#include "ScreensMain.h"

#include "preferences/Theme.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>

namespace quillmore::testing {

QString shotsFolder;

}  // namespace quillmore::testing

int main(int argc, char** argv) {
    using quillmore::testing::shotsFolder;
    QApplication app(argc, argv);
    quillmore::Theme::useRoundedFontForStandardControls();
    shotsFolder = argc > 1 && argv[argc - 1][0] != '-' ? QString::fromLocal8Bit(argv[argc - 1]) : QDir::tempPath();
    QDir().mkpath(shotsFolder);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
