// The meetings list from folders on disk, the three lines of each row, and the meetings window:
// its rows and the confirmation before a deletion.
#include "preferences/Theme.h"
#include "platform/fake/FakeAppearance.h"
#include "meetings/MeetingList.h"
#include "meetings/MeetingWindowView.h"
#include "meetings/reports/MeetingReportView.h"
#include "support/MeetingFolders.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QLabel>
#include <QScopeGuard>
#include <QTimer>
#include <QPushButton>
#include <QSignalSpy>

#include <unicode/locid.h>

using namespace quillmore;
using quillmore::testing::MeetingFolders;

namespace {

const QString kStart = "2025-03-04T09:15:02Z";

TEST(MeetingList, EachFolderReadsAsItsFilesSay) {
    MeetingFolders m;
    const QByteArray meta = MeetingFolders::meta(kStart, 75);
    // The report wins where both files speak, as with a length of 149 s over the meta file's 75.
    // One wrongly typed field spoils the whole report: with "mistakes":3 its good "started" goes
    // unused, and "checked":3.0 leaves the row with the meta file's time and length. Without a
    // usable report, a meta file that is a JSON object means the recording was stopped, even with
    // wrong types inside; without such an object it counts as interrupted.
    const struct {
        const char* name;
        QList<std::pair<QString, QByteArray>> files;
        QString title;
        bool dated;
        QString length;
        // With no mistakes the status depends on how much was checked: 5 checked and 0 skipped
        // gives "Nothing to fix", 0 checked "Nothing checked", and 5 checked with 6 skipped, or a
        // rules-only report, "Partly checked". Mistakes come first: two of them read "2 to fix"
        // even when the report is rules-only.
        QString status;
        DynamicColor color;
    } cases[] = {
        {"interrupted", {}, "Meeting", false, "", "Recording interrupted", Theme::pink.strong},
        {"stopped, not transcribed", {{"meta.json", meta}}, "Meeting at ", true, "1 min", "Preparing\u2026",
         Theme::inkSoft},
        {"transcribing", {{"meta.json", meta}, {"report.json", MeetingFolders::report("transcribing")}}, "Meeting at ",
         true, "1 min", "Preparing\u2026", Theme::inkSoft},
        {"analyzing with its length",
         {{"meta.json", meta}, {"report.json", MeetingFolders::report("analyzing", 0, {}, 149)}}, "Meeting at ", true,
         "2 min", "Preparing\u2026", Theme::inkSoft},
        {"needs you", {{"report.json", MeetingFolders::report("needsYou", 0, "Standup")}}, "Standup", true, "",
         "Which voice is yours?", Theme::pink.strong},
        {"ready with three", {{"report.json", MeetingFolders::report("ready", 3, "Planning", 90)}}, "Planning", true,
         "2 min", "3 to fix", Theme::amber.strong},
        {"ready with none", {{"report.json", MeetingFolders::report("ready", 0, "", 20)}}, "Meeting at ", true, "20 s",
         "Nothing to fix", Theme::mint.strong},
        {"ready with none checked",
         {{"report.json", MeetingFolders::report("ready").replace("\"checked\":5,\"skippedUnclear\":0",
                                                                  "\"checked\":0,\"skippedUnclear\":4")}},
         "Meeting at ", true, "", "Nothing checked", Theme::inkSoft},
        {"ready with none, mostly unclear",
         {{"report.json", MeetingFolders::report("ready").replace("\"skippedUnclear\":0", "\"skippedUnclear\":6")}},
         "Meeting at ", true, "", "Partly checked", Theme::inkSoft},
        {"ready with none, rules only",
         {{"report.json", MeetingFolders::report("ready").replace("\"skippedUnclear\":0", "\"skippedUnclear\":0,\"rulesOnly\":true")}},
         "Meeting at ", true, "", "Partly checked", Theme::inkSoft},
        {"ready with two, rules only",
         {{"report.json", MeetingFolders::report("ready", 2).replace("\"skippedUnclear\":0", "\"skippedUnclear\":0,\"rulesOnly\":true")}},
         "Meeting at ", true, "", "2 to fix", Theme::amber.strong},
        {"failed", {{"report.json", MeetingFolders::report("failed")}}, "Meeting at ", true, "", "Couldn't be made",
         Theme::pink.strong},
        {"ill-typed meta and report",
         {{"meta.json", R"({"started": 5, "seconds": "75"})"},
          {"report.json", R"({"started":"2025-03-04T09:15:02Z","stage":"ready","mistakes":3})"}},
         "Meeting", false, "", "Preparing\u2026", Theme::inkSoft},
        {"a report with an integer written as 3.0",
         {{"meta.json", meta}, {"report.json", MeetingFolders::report("ready").replace("\"checked\":5", "\"checked\":3.0")}},
         "Meeting at ", true, "1 min", "Preparing\u2026", Theme::inkSoft},
        {"a meta that is no object", {{"meta.json", "[1,2]"}}, "Meeting", false, "", "Recording interrupted",
         Theme::pink.strong},
        {"zero seconds", {{"meta.json", MeetingFolders::meta(kStart, 0)}}, "Meeting at ", true, "", "Preparing\u2026",
         Theme::inkSoft},
    };
    for (const auto& c : cases) {
        const QString folder = m.meeting(c.name, c.files);
        MeetingList list(m.root(), {});
        const MeetingList::Entry e = list.entry(folder);
        EXPECT_TRUE(MeetingList::name(e).startsWith(c.title)) << c.name << ": " << MeetingList::name(e).toStdString();
        // The wording of the day is taken from the result itself: "D · 1 min" gives "D", and the
        // whole must equal "D", the separator and the expected length. That alone would accept a
        // missing day, so a later check asks for one exactly when the case is dated.
        const QString when = MeetingList::when(e);
        // No day: the length alone; a day: the day, then " · " and the length when there is one.
        const QString expected = c.dated ? when.section(" \u00B7 ", 0, 0) + (c.length.isEmpty() ? "" : " \u00B7 " + c.length)
                                         : c.length;
        EXPECT_EQ(when, expected) << c.name;
        // Any text starts with an empty one, so for a case without a length a line break is looked
        // for instead; otherwise a dated row without a length would fail here.
        EXPECT_EQ(c.dated, !when.isEmpty() && !when.startsWith(c.length.isEmpty() ? "\n" : c.length)) << c.name;
        EXPECT_EQ(MeetingList::status(e).text, c.status) << c.name;
        EXPECT_EQ(MeetingList::status(e).color, c.color) << c.name;
        EXPECT_FALSE(e.recording) << c.name << ": nobody is recording";
    }
}

// A process started under C.UTF-8: Qt's locale is C while ICU's own default is en_US_POSIX.
struct PosixLocale {
    // The initialisers save the old defaults before the body replaces them. Both defaults hold for
    // the whole process, so without the destructor later tests would run under this locale too.
    PosixLocale() : qt(QLocale()), icu(icu::Locale::getDefault()) {
        QLocale::setDefault(QLocale::c());
        // ICU does nothing when the status passed in already holds an error, so it has to start as
        // U_ZERO_ERROR.
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu::Locale("en_US_POSIX"), status);
    }
    ~PosixLocale() {
        QLocale::setDefault(qt);
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale::setDefault(icu, status);
    }
    QLocale qt;
    // This member shares its name with the ICU namespace. Before "::" the compiler looks only for
    // namespaces, types and templates, so icu::Locale still resolves, while the bare icu in the
    // destructor is the saved locale.
    icu::Locale icu;
};

TEST(MeetingList, ARowWritesItsTimeAndLengthAsTheReportHeaderDoes) {
    MeetingFolders m;
    PosixLocale posix;
    // Below 30 s the length is in whole seconds, cut off and not rounded (29.9 gives 29). From 30
    // s on it is rounded to minutes: 30 / 60 = 0.5 gives 1, 75 / 60 = 1.25 gives 1 and 149 / 60 =
    // 2.48 gives 2.
    const struct {
        double seconds;
        QString length;
    } cases[] = {{23, "23 s"}, {29.9, "29 s"}, {30, "1 min"}, {75, "1 min"}, {149, "2 min"}, {3600, "60 min"}};
    for (const auto& c : cases) {
        const QByteArray report = MeetingFolders::report("ready", 0, "", c.seconds);
        const QString folder = m.meeting(QString::number(c.seconds), {{"report.json", report}});
        const MeetingList::Entry e = MeetingList(m.root(), {}).entry(folder);
        const QString header = MeetingReportView::subtitle(*MeetingReport::decode(report));
        EXPECT_TRUE(MeetingList::when(e).endsWith(" \u00B7 " + c.length)) << MeetingList::when(e).toStdString();
        EXPECT_TRUE(header.endsWith(" \u00B7 " + c.length)) << header.toStdString();
        // What follows the prefix is the time alone. The header, made from the same bytes as the
        // row, must contain it right before a separator.
        const QString time = MeetingList::name(e).mid(QString("Meeting at ").size());
        EXPECT_TRUE(header.contains(time + " \u00B7")) << time.toStdString() << " in " << header.toStdString();
    }
}

TEST(MeetingList, OnlyTheRecordersOwnFolderIsRecording) {
    MeetingFolders m;
    const QString live = m.meeting("2025-03-04T10-00-00Z");
    const QString left = m.meeting("2025-03-04T09-00-00Z");
    // Both folders are empty on disk; what tells them apart is the answer of this function. The
    // folder it names is recording, the other counts as interrupted.
    MeetingList list(m.root(), [live] { return std::optional(live); });
    ASSERT_EQ(list.entries().size(), 2);
    const MeetingList::Entry& recording = list.entries()[0];
    EXPECT_TRUE(recording.recording);
    EXPECT_EQ(MeetingList::name(recording), "This meeting");
    EXPECT_EQ(MeetingList::when(recording), "");
    EXPECT_EQ(MeetingList::status(recording).text, "Recording now\u2026");
    EXPECT_TRUE(list.entries()[1].interrupted);
    EXPECT_EQ(list.entries()[1].id(), "2025-03-04T09-00-00Z");
}

TEST(MeetingList, ReloadTellsOfRealChangesOnly) {
    MeetingFolders m;
    m.meeting("2025-03-04T09-00-00Z", {{"meta.json", MeetingFolders::meta(kStart, 60)}});
    MeetingList list(m.root(), {});
    QSignalSpy changed(&list, &MeetingList::entriesChanged);
    // The constructor has already read the folder, so reading it again unchanged must stay silent.
    list.reload();
    EXPECT_EQ(changed.count(), 0);
    m.meeting("2025-03-05T09-00-00Z", {{"meta.json", MeetingFolders::meta(kStart, 60)}});
    list.reload();
    EXPECT_EQ(changed.count(), 1);
    // Both meta files give the same start, so the order comes from the folder names, the latest
    // first.
    EXPECT_EQ(list.entries().first().id(), "2025-03-05T09-00-00Z");
}

// Returns name, time and status in that order, so the tests read them by index 0, 1 and 2. The
// labels are found by object name; if one is renamed, findChild gives null and the call on it
// crashes the test.
QStringList rowTexts(const MeetingRow& row) {
    QStringList out;
    for (const char* name : {"meetingName", "meetingWhen", "meetingStatus"})
        out << row.findChild<QLabel*>(name)->text();
    return out;
}

TEST(MeetingWindow, RowsOpenMeetingsAndDeletionIsConfirmedFirst) {
    MeetingFolders m;
    const QString live = m.meeting("2025-03-05T09-00-00Z");
    const QString done = m.meeting("2025-03-04T09-15-02Z", {{"meta.json", MeetingFolders::meta(kStart, 61)}});
    MeetingList list(m.root(), [live] { return std::optional(live); });
    QStringList opened, deleted;
    // The first two functions just record the folder they are given, so the test can tell a
    // request to open or delete from its effect. The label made by the third belongs to the parent
    // passed in.
    MeetingWindowView view(
        list, [&](const QString& f) { opened << f; }, [&](const QString& f) { deleted << f; },
        [](const QString&, QWidget* parent) { return new QLabel("report", parent); });

    ASSERT_EQ(view.rows().size(), 2);
    MeetingRow* recording = view.rows()[0];
    EXPECT_FALSE(recording->isEnabled());
    EXPECT_EQ(recording->toolTip(), "Its report is made when you stop recording");
    // A meeting being recorded cannot be opened, yet its row still carries a delete action.
    EXPECT_FALSE(recording->onDelete == nullptr);
    MeetingRow* stopped = view.rows()[1];
    EXPECT_TRUE(rowTexts(*stopped)[0].startsWith("Meeting at "));
    EXPECT_TRUE(rowTexts(*stopped)[1].endsWith(" \u00B7 1 min"));
    EXPECT_EQ(rowTexts(*stopped)[2], "Preparing\u2026");
    EXPECT_EQ(view.findChild<QLabel*>("noMeetings")->text(), "No meetings yet");

    // A click hands the folder to the caller. The selection and the report view are checked after
    // setCurrent() on the list, which the test calls itself.
    stopped->click();
    EXPECT_EQ(opened, QStringList{done});
    list.setCurrent(done);
    EXPECT_TRUE(view.rows()[1]->isSelected());
    ASSERT_TRUE(qobject_cast<QLabel*>(view.detail()));
    EXPECT_EQ(qobject_cast<QLabel*>(view.detail())->text(), "report") << "the report view of the meeting shown";

    // askToDelete() returns while the dialog is still open, and deleting() holds the entry in
    // question until there is an answer. Rejecting clears the entry without calling the delete
    // function.
    view.askToDelete(view.rows()[1]->entry());
    ASSERT_TRUE(view.deleteDialog());
    EXPECT_EQ(view.deleting()->folder, done);
    EXPECT_TRUE(view.deleteDialog()->informativeText().endsWith(
        " \u2014 its report and recording will be removed from this computer. Mistakes you added to Practice stay."));
    EXPECT_GE(view.deleteDialog()->sizeHint().width(), 360) << "an alert's width, not a column of words";
    view.deleteDialog()->reject();
    EXPECT_FALSE(view.deleting());
    EXPECT_TRUE(deleted.isEmpty()) << "dismissed: nothing is deleted";

    // After a dismissal the same meeting can be asked about again. This time the click passes its
    // folder to the delete function and clears the entry.
    view.askToDelete(view.rows()[1]->entry());
    for (QAbstractButton* button : view.deleteDialog()->buttons())
        if (button->text() == "Delete") button->click();
    EXPECT_EQ(deleted, QStringList{done});
    EXPECT_FALSE(view.deleting());
}

TEST(MeetingWindow, ItsRowMenuAndDeleteDialogFollowTheAppearance) {
    FakeAppearance appearance;
    appearance.scheme = ColorScheme::dark;
    Theme::setAppearance(&appearance);
    // Theme is given a pointer to a local object. The guard is declared after that object and
    // before the widgets, so on leaving the test the widgets go first, then the pointer is reset,
    // and the appearance is destroyed last.
    const auto restore = qScopeGuard([] { Theme::setAppearance(nullptr); });
    MeetingFolders m;
    m.meeting("2025-03-04T09-15-02Z", {{"meta.json", MeetingFolders::meta(kStart, 61)}});
    MeetingList list(m.root(), {});
    MeetingWindowView view(
        list, [](const QString&) {}, [](const QString&) {},
        [](const QString&, QWidget* parent) { return new QLabel("report", parent); });
    ASSERT_EQ(view.rows().size(), 1);
    const QColor face = Theme::card.resolve(ColorScheme::dark), ink = Theme::ink.resolve(ColorScheme::dark);

    std::optional<QPalette> menu;
    // A menu that runs its own event loop keeps sendEvent() from returning until it closes, so the
    // timer is queued beforehand to fire inside that loop. It copies the palette, since the popup
    // may not outlive its closing. With no popup open, `menu` stays empty and the assertion below
    // reports it.
    QTimer::singleShot(0, [&] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            menu = popup->palette();
            popup->close();
        }
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(4, 4), view.rows()[0]->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(view.rows()[0], &click);
    ASSERT_TRUE(menu) << "the row's menu opened";
    EXPECT_EQ(menu->color(QPalette::Window), face);
    EXPECT_EQ(menu->color(QPalette::WindowText), ink);

    view.askToDelete(view.rows()[0]->entry());
    ASSERT_TRUE(view.deleteDialog());
    EXPECT_EQ(view.deleteDialog()->palette().color(QPalette::Window), face);
    EXPECT_EQ(view.deleteDialog()->palette().color(QPalette::WindowText), ink);
    view.deleteDialog()->reject();
}

// How many pixels of the label's drawing are near `color`.
int drawnIn(QLabel* label, const QColor& color) {
    const QImage image = label->grab().toImage();
    int near = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The differences of the three channels are added up and the comparison counts as 0 or
            // 1: 10 + 10 + 10 = 30 is near, 20 + 10 + 10 = 40 is not. Smoothed edges of letters
            // can fall outside, so callers ask for more than 10 pixels and not for an exact
            // number.
            near += std::abs(c.red() - color.red()) + std::abs(c.green() - color.green()) + std::abs(c.blue() - color.blue()) < 40;
        }
    return near;
}

// The rows sit inside buttons, whose text colour their labels must not take.
TEST(MeetingWindow, EachLineOfARowIsDrawnInItsOwnColour) {
    MeetingFolders m;
    const QString live = m.meeting("2025-03-05T09-00-00Z");
    // Each folder gives another status: the live one, this one with a meta file, and an empty one.
    // Their names run from latest to earliest, which puts the rows in the order of the table
    // below.
    m.meeting("2025-03-04T09-15-02Z", {{"meta.json", MeetingFolders::meta(kStart, 61)}});
    m.meeting("2025-03-03T09-00-00Z");
    MeetingList list(m.root(), [live] { return std::optional(live); });
    MeetingWindowView view(list, [](const QString&) {}, [](const QString&) {}, {});
    view.resize(760, 540);
    view.show();
    const struct {
        const char* status;
        DynamicColor title, when, color;
    } rows[] = {
        {"Recording now\u2026", Theme::ink, Theme::inkSoft, Theme::pink.strong},
        {"Preparing\u2026", Theme::ink, Theme::inkSoft, Theme::inkSoft},
        {"Recording interrupted", Theme::ink, Theme::inkSoft, Theme::pink.strong},
    };
    ASSERT_EQ(view.rows().size(), 3);
    for (std::size_t i = 0; i < 3; ++i) {
        MeetingRow& row = *view.rows()[qsizetype(i)];
        SCOPED_TRACE(rows[i].status);
        // The text is asserted first, so that a row in another place is not judged by the wrong
        // colours.
        ASSERT_EQ(rowTexts(row)[2], QString(rows[i].status));
        EXPECT_GT(drawnIn(row.findChild<QLabel*>("meetingName"), rows[i].title.current()), 10);
        // The recording and the interrupted row have neither day nor length, so their label has no
        // text whose colour could be counted.
        if (!rowTexts(row)[1].isEmpty()) {
            EXPECT_GT(drawnIn(row.findChild<QLabel*>("meetingWhen"), rows[i].when.current()), 10);
        }
        EXPECT_GT(drawnIn(row.findChild<QLabel*>("meetingStatus"), rows[i].color.current()), 10);
    }
}

}  // namespace
