// The meeting store on real folders: the listing and its order, the newest report, the seven-day
// audio retention, what may be deleted, and new folders that never share a name.
#include "meetings/MeetingStore.h"
#include "support/LogReader.h"
#include "support/MeetingFolders.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimeZone>

using namespace quillmore;
using quillmore::testing::LogReader;
using quillmore::testing::MeetingFolders;

namespace {

// Cuts paths down to their last part and keeps their order, so listings can be compared without
// the temporary root.
QStringList names(const QStringList& folders) {
    QStringList out;
    for (const QString& f : folders) out << QFileInfo(f).fileName();
    return out;
}

// Seven days before this is 2025-03-04 09:00, the limit the retention test works around.
const QDateTime kStoreNow = QDateTime(QDate(2025, 3, 11), QTime(9, 0), QTimeZone::utc());

TEST(MeetingStore, FoldersLieInTheDataFolderTheSupportFolderNames) {
    MeetingFolders meetings;
    EXPECT_EQ(MeetingStore::meetingsFolder(), meetings.home() + "/Quillmore/meetings");
    EXPECT_EQ(MeetingStore::speechFolder(), meetings.home() + "/Quillmore/speech");
    EXPECT_FALSE(QFileInfo::exists(MeetingStore::speechFolder())) << "the getters create nothing";
    // A second data folder keeps its meetings and its voice apart from the first.
    const QString other = meetings.home() + "/other data";
    // Set while the test runs, so a getter that cached its first answer would fail. The named
    // folder is used as it is, with nothing put between it and meetings or speech.
    qputenv("QUILLMORE_SUPPORT_DIR", other.toUtf8());
    EXPECT_EQ(MeetingStore::meetingsFolder(), other + "/meetings");
    EXPECT_EQ(MeetingStore::speechFolder(), other + "/speech");
    EXPECT_FALSE(QFileInfo::exists(other)) << "the getters create nothing";
}

TEST(MeetingStore, ListsMeetingFoldersNewestFirstAndNothingElse) {
    MeetingFolders meetings;
    meetings.meeting("2025-03-04T09-15-02Z");
    meetings.meeting("2025-03-04T16-40-00Z");
    // A leading dot doesn't hide a folder from the listing. It comes last because the order is by
    // name, descending, and a dot sorts below the digits.
    meetings.meeting(".hidden-folder");
    MeetingFolders::write(meetings.root() + "/.DS_Store", "x");
    MeetingFolders::write(meetings.root() + "/notes.txt", "x");
    const QString elsewhere = meetings.home() + "/elsewhere";
    QDir().mkpath(elsewhere);
    // The link points to a real folder and its name would sort first, so it would lead the list if
    // links were accepted.
    QFile::link(elsewhere, meetings.root() + "/2030-01-01T00-00-00Z");

    EXPECT_EQ(names(MeetingStore::folders(meetings.root())),
              QStringList({"2025-03-04T16-40-00Z", "2025-03-04T09-15-02Z", ".hidden-folder"}));
    // A root that doesn't exist counts as having no meetings and isn't an error.
    EXPECT_TRUE(MeetingStore::folders(meetings.home() + "/missing").isEmpty());
}

TEST(MeetingStore, TheLastReportIsTheNewestFolderHoldingOne) {
    MeetingFolders meetings;
    EXPECT_FALSE(MeetingStore::lastReportFolder());
    meetings.meeting("2025-03-01T10-00-00Z", {{"report.json", "{}"}});
    const QString reported = meetings.meeting("2025-03-02T10-00-00Z", {{"report.json", "{}"}, {"meta.json", "{}"}});
    meetings.meeting("2025-03-03T10-00-00Z", {{"meta.json", "{}"}});  // still being transcribed
    meetings.meeting("2025-03-04T10-00-00Z");                          // being recorded
    // Going from newest to oldest, March 4 and March 3 hold no report.json and are passed over;
    // March 2 is taken although March 1 has a report too.
    EXPECT_EQ(MeetingStore::lastReportFolder(), reported);
}

TEST(MeetingStore, AudioOlderThanSevenDaysGoesAndTheRestStays) {
    MeetingFolders meetings;
    LogReader log;
    // The oldest time that is still kept. The files are set one second before it, exactly on it
    // and one second after it, because the comparison is strict: audio goes only when it is older
    // than this.
    const QDateTime exactly = kStoreNow.addSecs(-MeetingStore::audioKeptSeconds);
    const QString old = meetings.meeting("2025-03-01T10-00-00Z", {{"mic.wav", "m"}, {"system.wav", "s"},
                                                                  {"meta.json", "{}"}, {"report.json", "{}"}});
    const QString edge = meetings.meeting("2025-03-04T09-00-00Z", {{"mic.wav", "m"}, {"system.wav", "s"}});
    // Files just written carry the real time, so their times are set by hand. The two JSON files
    // are made as old as the audio, which shows that they are spared for what they are and not for
    // their age.
    for (const char* file : {"mic.wav", "system.wav", "meta.json", "report.json"})
        MeetingFolders::touch(old + '/' + file, exactly.addSecs(-1));
    MeetingFolders::touch(edge + "/mic.wav", exactly);
    MeetingFolders::touch(edge + "/system.wav", exactly.addSecs(1));

    MeetingStore::removeOldAudio(kStoreNow);

    EXPECT_FALSE(QFileInfo::exists(old + "/mic.wav"));
    EXPECT_FALSE(QFileInfo::exists(old + "/system.wav"));
    for (const char* kept : {"/meta.json", "/report.json"}) EXPECT_TRUE(QFileInfo::exists(old + kept)) << kept;
    EXPECT_TRUE(QFileInfo::exists(edge + "/mic.wav")) << "exactly seven days old stays";
    EXPECT_TRUE(QFileInfo::exists(edge + "/system.wav"));
    EXPECT_EQ(log.lines(), QStringList({"meeting: removed old audio 2025-03-01T10-00-00Z/mic.wav",
                                        "meeting: removed old audio 2025-03-01T10-00-00Z/system.wav"}));
    EXPECT_EQ(MeetingStore::lastReportFolder(), old) << "a report outlives its audio";
}

TEST(MeetingStore, AFailedRemovalOfOldAudioIsLoggedAsAFailure) {
    MeetingFolders meetings;
    LogReader log;
    // A folder in place of the track cannot be removed as a file.
    const QString folder = meetings.meeting("2025-03-01T10-00-00Z");
    QDir().mkpath(folder + "/mic.wav");
    // With something in it, the folder withstands a plain directory removal as well.
    MeetingFolders::write(folder + "/mic.wav/inside", "x");
    // Set last, because adding a file to a folder renews the folder's modification time and would
    // make it look new.
    MeetingFolders::touch(folder + "/mic.wav", kStoreNow.addDays(-30));

    MeetingStore::removeOldAudio(kStoreNow);

    EXPECT_TRUE(QFileInfo::exists(folder + "/mic.wav/inside"));
    // A single line: the missing system.wav is passed over in silence.
    ASSERT_EQ(log.lines().size(), 1);
    // Just the start is compared, which leaves the wording of the reason after the colon open.
    EXPECT_TRUE(log.lines().first().startsWith("meeting: couldn't remove old audio 2025-03-01T10-00-00Z/mic.wav: "))
        << log.lines().first().toStdString();
}

TEST(MeetingStore, OnlyAMeetingFolderDirectlyInsideTheMeetingsFolderIsDeleted) {
    MeetingFolders meetings;
    const QString outside = meetings.home() + "/precious";
    QDir().mkpath(outside);
    MeetingFolders::write(outside + "/keep.txt", "x");
    // It lies in the right place under a valid meeting name, so being a link is the one thing that
    // can rule it out.
    const QString linkToOutside = meetings.root() + "/2025-03-05T10-00-00Z";
    QFile::link(outside, linkToOutside);
    // Has neither a meeting name nor a meta.json. Either one is enough, as the folder with the -2
    // suffix and the one renamed by hand show.
    const QString plain = meetings.meeting("photos", {{"keep.txt", "x"}});
    // Has a valid name, but its parent is another meeting and not the meetings folder itself.
    const QString nested = meetings.meeting("2025-03-06T10-00-00Z/2025-03-06T10-00-00Z", {{"mic.wav", "x"}});
    const QString named = meetings.meeting("2025-03-04T09-15-02Z-2", {{"mic.wav", "x"}});
    const QString withMeta = meetings.meeting("renamed by hand", {{"meta.json", "{}"}});
    // A link inside a meeting is removed, never followed.
    const QString linking = meetings.meeting("2025-03-07T10-00-00Z");
    QFile::link(outside, linking + "/inside");

    const struct {
        QString folder;
        bool gone;  // afterwards
        QString line;
    } cases[] = {
        {named, true, "meeting: deleted 2025-03-04T09-15-02Z-2"},
        {withMeta, true, "meeting: deleted renamed by hand"},
        {linking, true, "meeting: deleted 2025-03-07T10-00-00Z"},
        {linkToOutside, false, "meeting: couldn't delete 2025-03-05T10-00-00Z: It isn't a folder."},
        {plain, false, "meeting: couldn't delete photos: It isn't a meeting folder."},
        {nested, false, "meeting: couldn't delete 2025-03-06T10-00-00Z: It isn't in the meetings folder."},
        {outside, false, "meeting: couldn't delete precious: It isn't in the meetings folder."},
        {meetings.root() + "/2025-01-01T00-00-00Z", true,
         "meeting: couldn't delete 2025-01-01T00-00-00Z: The folder doesn't exist."},
    };
    for (const auto& c : cases) {
        // A reader per case, so the one expected line belongs to this folder. The folder of the
        // last case never existed: it counts as gone, and the log still reports that it couldn't
        // be deleted.
        LogReader log;
        MeetingStore::deleteFolder(c.folder);
        EXPECT_EQ(log.lines(), QStringList{c.line}) << c.folder.toStdString();
        // exists() follows links and is false for one whose target is missing, so isSymLink() is
        // asked as well to be sure that the link itself is gone.
        EXPECT_EQ(!QFileInfo(c.folder).exists() && !QFileInfo(c.folder).isSymLink(), c.gone) << c.folder.toStdString();
    }
    // Three cases could have reached this file: the link inside a meeting, the link in place of a
    // meeting and the folder itself.
    EXPECT_TRUE(QFileInfo::exists(outside + "/keep.txt"));
}

TEST(MeetingStore, StartsInTheSameSecondGetFoldersOfTheirOwn) {
    MeetingFolders meetings;
    // The 700 ms are cut off, not rounded up to second 03, so starts within one second share a
    // base name.
    const QDateTime start(QDate(2025, 3, 4), QTime(9, 15, 2, 700), QTimeZone::utc());
    EXPECT_EQ(MeetingStore::folderName(start), "2025-03-04T09-15-02Z");
    QStringList made;
    for (int i = 0; i < 3; ++i) {
        QString error;
        // The start time stays the same, so the first folder takes the plain name and the later
        // ones count on from -2. Callers must use the returned path, which needn't end in
        // folderName().
        const auto folder = MeetingStore::createFolder(meetings.root(), start, &error);
        ASSERT_TRUE(folder) << error.toStdString();
        made << QFileInfo(*folder).fileName();
    }
    EXPECT_EQ(made, QStringList({"2025-03-04T09-15-02Z", "2025-03-04T09-15-02Z-2", "2025-03-04T09-15-02Z-3"}));
    // The suffixed names sort after the plain one and -3 after -2, so in the descending list the
    // latest of these starts comes first.
    EXPECT_EQ(names(MeetingStore::folders(meetings.root())).first(), "2025-03-04T09-15-02Z-3");
    for (const QString& name : made) EXPECT_TRUE(MeetingStore::isMeetingName(name)) << name.toStdString();
    // Recordings are private to their owner: neither the group nor others may read the folder.
    EXPECT_EQ(QFileInfo(meetings.root() + '/' + made.first()).permissions() & (QFile::ReadOther | QFile::ReadGroup), 0);
}

TEST(MeetingStore, AFolderThatCannotBeMadeSaysWhy) {
    MeetingFolders meetings;
    // A regular file as the parent makes the creation fail whatever the user's rights; a folder
    // without write permission would not stop root.
    MeetingFolders::write(meetings.home() + "/file", "x");
    QString error;
    EXPECT_FALSE(MeetingStore::createFolder(meetings.home() + "/file/meetings", kStoreNow, &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
