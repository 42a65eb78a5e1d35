// The voiceprint: the voice nearest to it, learning (means for ten meetings, a tenth after,
// written privately and whole, logged only once written, none lost to a learning at the same
// time), forgetting, and the settings section that shows it.
#include "meetings/MeetingVoiceSection.h"
#include "meetings/MyVoice.h"
#include "support/Files.h"
#include "support/LogReader.h"
#include "widgets/SettingsLabel.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cmath>
#include <thread>

using namespace quillmore;
using namespace quillmore::testing;
using quillmore::testing::LogReader;

namespace {

// Apart from the nearest-voice search, which works in memory, the tests run against real files in
// temporary folders and check the stored result, what is returned or shown, and the log. stored()
// writes the file's JSON by hand, so a case can begin at any meeting count without learning that
// often, and a cut-off copy serves as a damaged file. A LogReader is made just before the action
// it watches, since it is expected to give only the lines logged from then on. The settings
// section works on the same file: it reads it when shown and removes it after a confirmation.
QByteArray stored(const QString& centroid, qint64 meetings) {
    return QString(R"({"centroid":[%1],"meetings":%2,"updated":"2025-03-04T09:15:02Z"})").arg(centroid).arg(meetings).toUtf8();
}

}  // namespace

TEST(MyVoice, TheNearestVoiceWinsWithoutALimit) {
    // The distance is 1 minus the cosine, so against {1, 0} the opposite voice is at 2, a
    // perpendicular one at 1, and {1, 0.1} at about 0.005. A voice at 2 is still returned when it
    // is the only one; the distance comes with it. The map runs in rising id order, so of two
    // equal voices the lower id is met first. An empty centroid has no direction, and gives 1
    // instead of a division by zero.
    const MyVoice::Print print{{1, 0}, 2, QDateTime::currentDateTimeUtc()};
    using Voices = std::map<qint64, std::vector<float>>;
    const struct {
        const char* name;
        Voices voices;
        std::optional<MyVoice::Print> print;
        std::optional<qint64> id;
        float distance;
    } cases[] = {
        {"no voiceprint", {{1, {1, 0}}}, std::nullopt, std::nullopt, 0},
        {"no voices", {}, print, std::nullopt, 0},
        {"one voice however far", {{4, {-1, 0}}}, print, 4, 2},
        {"the nearer of two", {{1, {0, 1}}, {2, {1, 0.1f}}}, print, 2, 1 - 1 / std::sqrt(1.01f)},
        {"equally near: the first met", {{3, {0, 1}}, {5, {0, -1}}}, print, 3, 1},
        {"an empty centroid is 1 from every voice", {{7, {1, 0}}}, MyVoice::Print{{}, 1, {}}, 7, 1},
    };
    for (const auto& c : cases) {
        const auto found = MyVoice::nearest(c.voices, c.print);
        EXPECT_EQ(found ? std::optional(found->id) : std::nullopt, c.id) << c.name;
        // Rows that expect no voice carry a 0 that is never compared.
        if (found) {
            EXPECT_NEAR(found->distance, c.distance, 1e-6) << c.name;
        }
    }
}

TEST(MyVoice, LearningAveragesTenMeetingsThenMovesATenthEachTime) {
    // With n meetings stored, the centroid moves towards the new embedding by 1/(n + 1), but by no
    // less than a tenth. From (1, 0) to (0, 1), one stored meeting gives a half and (0.5, 0.5);
    // ten give (0.9, 0.1), where a plain mean would give about (0.91, 0.09). Embeddings of
    // different lengths can't be averaged, so the new one replaces the old, yet the count still
    // goes from 4 to 5. Only a damaged file loses its count.
    const struct {
        const char* name;
        std::optional<QByteArray> before;
        std::vector<float> embedding;
        QList<float> centroid;
        qint64 meetings;
        const char* logged;
    } cases[] = {
        {"the first learning", std::nullopt, {0.5f, -1}, {0.5f, -1}, 1, "meeting: learned your voice (1 meeting)"},
        {"the second: the mean of two", stored("1,0", 1), {0, 1}, {0.5f, 0.5f}, 2, "meeting: learned your voice (2 meetings)"},
        {"the eleventh: a tenth of the way", stored("1,0", 10), {0, 1}, {0.9f, 0.1f}, 11, "meeting: learned your voice (11 meetings)"},
        {"another length replaces the centroid", stored("1,0", 4), {0.25f, 0.5f, 1}, {0.25f, 0.5f, 1}, 5,
         "meeting: learned your voice (5 meetings)"},
        {"a stored count of 0 replaces it", stored("1,0", 0), {0, 1}, {0, 1}, 1, "meeting: learned your voice (1 meeting)"},
        {"a damaged file starts over", stored("1,0", 4).left(20), {0, 1}, {0, 1}, 1, "meeting: learned your voice (1 meeting)"},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        // Each row has its own folder, and "speech" does not exist yet in the first one, so learn
        // has to create it.
        const QString file = dir.filePath("speech/my-voice.json");
        if (c.before) writeBytes(file, *c.before);
        LogReader log;
        // The second of slack allows for a file that keeps whole seconds, as stored() does: a
        // learning at 02.7 would read back as 02.0, before the moment taken here.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
        MyVoice::learn(c.embedding, file);
        const auto print = MyVoice::read(file);
        ASSERT_TRUE(print) << c.name;
        // Checked with an assertion because the loop below indexes both lists by the expected
        // length.
        ASSERT_EQ(print->centroid.size(), c.centroid.size()) << c.name;
        for (qsizetype i = 0; i < c.centroid.size(); ++i) EXPECT_NEAR(print->centroid[i], c.centroid[i], 1e-6) << c.name;
        EXPECT_EQ(print->meetings, c.meetings) << c.name;
        EXPECT_GE(print->updated, before) << c.name;
        EXPECT_EQ(log.lines(), QStringList{c.logged}) << c.name;
    }
    QTemporaryDir dir;
    LogReader log;
    MyVoice::learn({}, dir.filePath("my-voice.json"));
    EXPECT_FALSE(QFile::exists(dir.filePath("my-voice.json"))) << "an empty embedding changes nothing";
    EXPECT_TRUE(log.lines().isEmpty());
}

TEST(MyVoice, TheVoiceprintIsWrittenPrivatelyWholeAndOnlyThenLogged) {
    QTemporaryDir dir;
    const QString folder = dir.filePath("speech");
    const QString file = QDir(folder).filePath("my-voice.json");
    MyVoice::learn({1, 2}, file);
    // Keeps only the permission bits. A failed stat gives 0, which matches neither expected mode,
    // so a missing file fails the test.
    auto mode = [](const QString& path) {
        struct stat info {};
        return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0u;
    };
    EXPECT_EQ(mode(file), 0600u);
    EXPECT_EQ(mode(folder), 0700u);
    // Hidden files are listed too, or a leftover temporary file with a leading dot would go
    // unseen.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{"my-voice.json"}) << "no temporary file is left";
    QFile in(file);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    EXPECT_FALSE(in.readAll().contains('\n')) << "written without indentation";

    // A folder in place of the file: the write fails, and no learning is claimed.
    const QString blocked = dir.filePath("blocked/my-voice.json");
    QDir().mkpath(blocked + "/inside");
    LogReader log;
    MyVoice::learn({1, 2}, blocked);
    ASSERT_EQ(log.lines().size(), 1);
    // Only the start is compared, because the reason after the colon depends on the system.
    EXPECT_TRUE(log.lines()[0].startsWith("meeting: couldn't save your voice: ")) << log.lines()[0].toStdString();
}

TEST(MyVoice, LearningsAtTheSameTimeAreNotLost) {
    QTemporaryDir dir;
    const QString file = dir.filePath("my-voice.json");
    std::vector<std::thread> threads;
    // Each learning reads the file, averages and writes it back. Unless those steps are one locked
    // unit, two threads can both read 7 and both write 8, and the count ends below 4 × 10 = 40.
    // Replacing the file whole does not prevent that. All threads learn the same embedding, so
    // their order makes no difference.
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10; ++i) MyVoice::learn({1, 1}, file);
        });
    for (auto& thread : threads) thread.join();
    ASSERT_TRUE(MyVoice::read(file));
    EXPECT_EQ(MyVoice::read(file)->meetings, 40);
}

TEST(MyVoice, ForgettingSaysSoOnlyOnceTheFileIsGone) {
    QTemporaryDir dir;
    const QString file = dir.filePath("my-voice.json");
    // The rows share one path and depend on their order: the first removes the file, so the second
    // finds none, which still counts as forgotten. The third puts a folder with something in it
    // there, which can't be deleted as a file and stays behind, so it has to come last.
    const struct {
        const char* name;
        std::function<void()> arrange;
        bool gone;
        const char* logged;
    } cases[] = {
        {"a saved voiceprint", [&] { writeBytes(file, stored("1", 1)); }, true, "meeting: forgot your voice"},
        {"no file is none", [] {}, true, "meeting: forgot your voice"},
        {"a file that cannot be removed", [&] { QDir().mkpath(file + "/inside"); }, false, "meeting: couldn't forget your voice: "},
    };
    for (const auto& c : cases) {
        c.arrange();
        LogReader log;
        EXPECT_EQ(MyVoice::forget(file), c.gone) << c.name;
        ASSERT_EQ(log.lines().size(), 1) << c.name;
        EXPECT_TRUE(log.lines()[0].startsWith(c.logged)) << c.name << ": " << log.lines()[0].toStdString();
    }
}

TEST(MeetingVoiceSection, ShowsWhetherTheVoiceIsSavedEachTimeItIsShown) {
    QTemporaryDir dir;
    const QString file = dir.filePath("my-voice.json");
    const struct {
        std::optional<QByteArray> file;
        const char* title;
        const char* captionStart;
        bool button;
    } cases[] = {
        {std::nullopt, "No fingerprint of your voice yet", "After a call, Quillmore saves a fingerprint of your voice", false},
        {stored("1", 1), "Your voice is saved", "Learned from 1 meeting, last on ", true},
        {stored("1", 3), "Your voice is saved", "Learned from 3 meetings, last on ", true},
        {stored("1", 3).left(25), "No fingerprint of your voice yet", "After a call", false},
    };
    MeetingVoiceSection section(nullptr, file);
    section.show();
    for (const auto& c : cases) {
        // Without this the file of the row before would still be there for a row that has none.
        QFile::remove(file);
        if (c.file) writeBytes(file, *c.file);
        // Showing a widget that is already visible sends no show event, so the section must be
        // hidden first to read the file again.
        section.hide();
        section.show();
        EXPECT_EQ(section.label()->title(), c.title);
        EXPECT_TRUE(section.label()->caption().value_or("").startsWith(c.captionStart)) << section.label()->caption().value_or("").toStdString();
        // isVisible is true only while the parents are visible too, so this check relies on the
        // section being shown.
        EXPECT_EQ(section.forgetButton()->isVisible(), c.button) << c.captionStart;
    }
    // A fixed locale and time keep the text the same on every machine; noon UTC is still 4 March
    // from UTC-12 up to just short of UTC+12.
    EXPECT_EQ(MeetingVoiceSection::caption(MyVoice::Print{{1}, 2, QDateTime(QDate(2025, 3, 4), QTime(12, 0), Qt::UTC)}, QLocale("en_US")),
              "Learned from 2 meetings, last on Mar 4, 2025. It finds you when several people share a microphone. It stays on "
              "this computer.");
}

TEST(MeetingVoiceSection, ForgetAsksFirstThenForgetsAndReadsTheFileAgain) {
    QTemporaryDir dir;
    const QString file = dir.filePath("my-voice.json");
    writeBytes(file, stored("1", 2));
    MeetingVoiceSection section(nullptr, file);
    section.show();
    // Clicks the first button whose role fits: the destructive one for true, another one for
    // false. The return leaves the lambda at the click, so the failure at its end is reached only
    // if no button fits.
    auto answer = [&](bool destructive) {
        QMessageBox* box = section.confirmation();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Forget your voice?");
        EXPECT_EQ(box->informativeText(), "Quillmore learns it again from your next meeting.");
        for (QAbstractButton* button : box->buttons())
            if ((box->buttonRole(button) == QMessageBox::DestructiveRole) == destructive) return button->click();
        FAIL() << "no such button";
    };
    EXPECT_EQ(section.forgetButton()->text(), "Forget\u2026");
    // The click has to return while the question is still open, since the test answers it
    // afterwards; a box run with a blocking exec would hold the test here.
    section.forgetButton()->click();
    answer(false);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_EQ(section.label()->title(), "Your voice is saved");
    LogReader log;
    section.forgetButton()->click();
    answer(true);
    EXPECT_FALSE(QFile::exists(file));
    // Nothing hides and shows the section in between, so it must have read the file again by
    // itself after forgetting.
    EXPECT_EQ(section.label()->title(), "No fingerprint of your voice yet");
    EXPECT_FALSE(section.forgetButton()->isVisible());
    EXPECT_EQ(log.lines(), QStringList{"meeting: forgot your voice"});
    // No events are processed since the answer, so the section has to let go of the box at once
    // and not wait for a deferred deletion.
    EXPECT_EQ(section.confirmation(), nullptr);
}
