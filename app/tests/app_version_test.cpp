// The version strings and the log folder, read from an information dictionary.
#include "base/AppInfo.h"
#include "base/AppVersion.h"
#include "base/Log.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QRegularExpression>

using namespace quillmore;

// Checks how the version text and the log folder are derived from an information dictionary, and
// what reaches the log file. The derivations take the dictionary as an argument, so their tables
// need no real build information. The log tests write through Log, flush, and read the file back.
// That file may hold older lines, so they look at its end.
TEST(AppVersion, ReadsTheDictionaryWithItsFallbacks) {
    // Each part falls back alone: with only the short version given, build and commit become "?".
    // A value of another type counts as missing even where it could be converted, so the number
    // 2.4 gives "dev" and not "2.4".
    const struct {
        QVariantMap info;
        const char* full;
    } cases[] = {
        {{}, "dev (build ?, ?)"},
        {{{"CFBundleShortVersionString", "2.4"}, {"CFBundleVersion", "311"}, {"QuillmoreCommit", "abc123"}},
         "2.4 (build 311, abc123)"},
        {{{"CFBundleShortVersionString", 2.4}, {"CFBundleVersion", QStringList{"311"}}, {"QuillmoreCommit", true}},
         "dev (build ?, ?)"},
        {{{"CFBundleShortVersionString", "2.4"}}, "2.4 (build ?, ?)"},
    };
    for (const auto& c : cases) EXPECT_EQ(VersionStrings::from(c.info).full(), c.full);
}

TEST(AppVersion, ThisBuildNamesItsVersion) {
    EXPECT_FALSE(AppVersion::shortVersion().isEmpty());
    EXPECT_EQ(AppVersion::full(),
              AppVersion::shortVersion() + " (build " + AppVersion::build() + ", " + AppVersion::commit() + ")");
    // "dev" is the fallback, so seeing it here would mean that the dictionary has no version.
    EXPECT_NE(AppVersion::shortVersion(), "dev") << "the build puts its version into the dictionary";
}

TEST(LogDirectory, TheDeveloperFolderWinsWhenItIsANonEmptyText) {
    // Passed in, so the result does not depend on the folders of the machine running the test.
    const QString state = "/tmp/state-home";
    // An empty text and the number 5 are both passed over for the state folder. A folder that is
    // used loses its trailing slash.
    const struct {
        QVariantMap info;
        QString folder;
    } cases[] = {
        {{}, "/tmp/state-home/Quillmore/logs"},
        {{{"QuillmoreDevLogDir", ""}}, "/tmp/state-home/Quillmore/logs"},
        {{{"QuillmoreDevLogDir", 5}}, "/tmp/state-home/Quillmore/logs"},
        {{{"QuillmoreDevLogDir", "/tmp/dev-logs/"}}, "/tmp/dev-logs"},
    };
    for (const auto& c : cases) EXPECT_EQ(Log::directoryFor(c.info, state), c.folder);
}

TEST(LogDirectory, LinesAreTimedAndAppended) {
    Log::info("first line of this test");
    Log::info("second line of this test");
    // Needed before reading, or the last lines might not be in the file yet.
    Log::flush();
    QFile file(QDir(Log::directory()).filePath("app.log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    // The lines are counted from the end below, which needs at least two.
    ASSERT_GE(lines.size(), 2);
    // Hours, minutes, seconds and milliseconds, one space, then the message as the captured group.
    const QRegularExpression timed(R"(^\d\d:\d\d:\d\d\.\d\d\d (.*)$)");
    const auto first = timed.match(lines[lines.size() - 2]);
    const auto second = timed.match(lines.last());
    ASSERT_TRUE(first.hasMatch() && second.hasMatch());
    EXPECT_EQ(first.captured(1), "first line of this test");
    EXPECT_EQ(second.captured(1), "second line of this test");
    // The mask keeps the read and write bits of group and others, and none may be set.
    EXPECT_EQ(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0)
        << "private to the user";
}

TEST(LogDirectory, ALineThatIsNoValidTextIsDroppedAndTheOthersAreKept) {
    Log::info("before the broken line");
    // A high surrogate followed by a space is not valid UTF-16, and neither is the lone low one in
    // the next line. The two together, D83D DE00, are U+1F600, which the fourth line carries
    // whole.
    Log::info(QString("half a pair ") + QChar(0xD83D) + " here");
    Log::info(QString("a lone low half ") + QChar(0xDE00));
    Log::info(QString("a whole pair \U0001F600 is fine"));
    Log::flush();
    QFile file(QDir(Log::directory()).filePath("app.log"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Searched in the raw bytes, before decoding could replace anything invalid.
    EXPECT_FALSE(bytes.contains("half a pair"));
    EXPECT_FALSE(bytes.contains("a lone low half"));
    const QStringList lines = QString::fromUtf8(bytes).split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    // The two valid lines are neighbours, so the dropped ones left no partial line between them.
    EXPECT_TRUE(lines[lines.size() - 2].endsWith(" before the broken line"));
    EXPECT_TRUE(lines.last().endsWith(QString(" a whole pair \U0001F600 is fine")));
}
