// The "Network activity" page: its texts under en_US in UTC (counts, addresses, times, sizes,
// answers, the watched processes), what the live card and the requests card show for each state,
// the copy buttons' "Copied" and its reset, the privacy pane's summary, and the live dot.
#include "network/LiveDot.h"
#include "network/NetworkActivitySection.h"
#include "network/NetworkActivityView.h"
#include "network/NetworkActivityWindowController.h"
#include "platform/fake/FakeAppearance.h"
#include "platform/fake/FakeConnectionSampler.h"
#include "platform/fake/FakeFileReveal.h"
#include "platform/fake/FakePasteboard.h"
#include "platform/fake/ManualTime.h"

#include "engine/ModelState.h"
#include "preferences/Theme.h"
#include "support/EngineHarness.h"
#include "ui/Controls.h"
#include "widgets/SettingsLabel.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace quillmore;
using quillmore::testing::waitUntil;
using View = NetworkActivityView;

namespace {

// Locale and zone are passed into the text functions by hand, so the expected strings do not
// depend on the machine the tests run on.
const QLocale kUS("en_US");
const QTimeZone kUTC("UTC");
// 15:04:05 on 28 December. The expected strings are worked out from it: an hour earlier reads 2:04
// PM, and a day earlier gains its date, "Dec 27, 3:04 PM".
const QDateTime kLogNow(QDate(2026, 12, 28), QTime(15, 4, 5), kUTC);
// ICU writes a narrow no-break space before the day period.
const QString kPM = QString::fromUtf8("\u202FPM");

// A request still waiting for its answer, begun at 14:04:05. End, status, received bytes and
// repeats are left unset, and each test fills in what its case needs.
NetworkLog::Entry entry(qint64 bytesSent = 0) {
    NetworkLog::Entry e{QUuid::createUuid(), kLogNow.addSecs(-3600), "Got the list of AI models", "GET",
                        "https://models.example/download/manifest.json", {}, bytesSent};
    return e;
}

// One row of the live list. The 2048 is bytes in and the 512 bytes out, which the traffic text
// prints the other way round, sent before received. With no name given, the row stands for a
// server that no lookup has named.
NetworkActivityModel::Seen seen(bool open, std::optional<QString> name = std::nullopt) {
    return {{"quillmore-engine", "TCP", "203.0.113.7", 443, 51000}, name, kLogNow, kLogNow, open, 2048, 512};
}

}  // namespace

TEST(NetworkActivityText, RequestsTheirTimesSizesAndAnswers) {
    NetworkLog::Entry pending = entry();
    NetworkLog::Entry repeated = entry();
    repeated.finished = kLogNow;
    repeated.status = 200;
    repeated.bytesReceived = 512;
    // Three requests folded into one entry: the first at 2:04, the last 60 seconds before kLogNow,
    // at 3:03. That gives the range "2:04–3:03" after "×3".
    repeated.repeats = 3;
    repeated.lastDate = kLogNow.addSecs(-60);
    // Has both a status and an error, to show that the error's text takes the place of "HTTP 500".
    // The 1200 bytes sent come out as "1 KB".
    NetworkLog::Entry failed = entry(1200);
    failed.finished = kLogNow;
    failed.status = 500;
    failed.error = "The server stopped answering";
    // Zero is not the same as unset: a count of 0 is printed as "0 bytes back", while the entries
    // that leave it unset print no size at all.
    failed.bytesReceived = 0;
    failed.date = kLogNow.addDays(-1);
    NetworkLog::Entry done = entry();
    done.finished = kLogNow;
    // Copied after the end was set, so it differs from the finished entry in its repeats alone.
    // Without a last date there is no range to show, yet the answer still counts the 2 times.
    NetworkLog::Entry foldedWithoutEnd = done;
    foldedWithoutEnd.repeats = 2;
    // The table refers to the entries above instead of copying them, so they have to be named
    // locals that outlive it.
    const struct {
        const char* why;
        const NetworkLog::Entry& entry;
        QString when, sizes, answer;
    } cases[] = {
        {"pending, nothing sent", pending, "2:04" + kPM, "", QString::fromUtf8("Waiting\u2026")},
        {"repeated", repeated, QString::fromUtf8("\u00D73  2:04") + kPM + QString::fromUtf8("\u20133:03") + kPM,
         QString::fromUtf8("\u2193 512 bytes"), "HTTP 200, 512 bytes back (each of the 3 times)"},
        {"an error over a status, on another day", failed, "Dec 27, 3:04" + kPM,
         QString::fromUtf8("\u2191 1 KB  \u2193 0 bytes"), "The server stopped answering, 0 bytes back"},
        {"finished without a status", done, "2:04" + kPM, "", "Done"},
        {"repeats without their last date", foldedWithoutEnd, "2:04" + kPM, "", "Done (each of the 2 times)"},
    };
    // The three texts are checked per entry, and the reason is printed on failure because the
    // loop's line number would not tell the cases apart.
    for (const auto& c : cases) {
        EXPECT_EQ(View::whenText(c.entry, kLogNow, kUS), c.when) << c.why;
        EXPECT_EQ(View::sizes(c.entry), c.sizes) << c.why;
        EXPECT_EQ(View::answer(c.entry), c.answer) << c.why;
    }
    // Items in the sent list are not enough for the "Sent as JSON" line; it depends on the byte
    // count. With 0 bytes the text is empty, with 1200 it reads "1 KB in all".
    NetworkLog::Entry query = entry();
    query.sent = {{"v", "57", "to compare"}};
    EXPECT_EQ(View::sentTotal(query), "") << "a GET's query items are not sent as JSON";
    query.bytesSent = 1200;
    EXPECT_EQ(View::sentTotal(query), "Sent as JSON, 1 KB in all.");
}

TEST(NetworkActivityText, AddressesCountsAndProcesses) {
    const struct {
        const char* url;
        const char* shown;
    } addresses[] = {
        {"https://models.example:8443/download/a%20b.json?v=57#top", "models.example/download/a b.json?v=57"},
        {"https://user@updates.example/feed", "updates.example/feed"},
        {"download/manifest.json", "download/manifest.json"},
        {"http://[bad", "http://[bad"},
    };
    // Scheme, user, port and fragment are dropped, the query is kept and %20 is decoded to a
    // space. Text without a host, or that does not parse as an address, comes back unchanged.
    for (const auto& c : addresses) EXPECT_EQ(View::shortURL(c.url), c.shown) << c.url;

    NetworkLog log(std::nullopt);
    // With no requests there is no date to count from, so the text gives the limit of 500 instead.
    EXPECT_EQ(View::countText(log, kUTC, kUS), "Kept on this computer, the last 500");
    const QUuid id = log.begin("Got the list", "GET", QUrl("https://models.example/m"), {}, 0, std::nullopt);
    // The test gives the log no clock of its own, so the checks below match the start and the end
    // of the text and leave out the date between them.
    log.finish(id, 200, 1, std::nullopt);
    EXPECT_TRUE(View::countText(log, kUTC, kUS).startsWith("1 request since "));
    EXPECT_TRUE(View::countText(log, kUTC, kUS).endsWith(", kept on this computer"));
    // The same request with the same answer is folded into the first entry. The count has to add
    // up repeats, since counting entries would still give 1.
    log.finish(log.begin("Got the list", "GET", QUrl("https://models.example/m"), {}, 0, std::nullopt), 200, 1,
               std::nullopt);
    EXPECT_TRUE(View::countText(log, kUTC, kUS).startsWith("2 requests since ")) << "a folded repeat counts";

    const QString lead = "Read every second from the system's own connection tables for ";
    const QString rest = ", so it shows every connection, including any the list below didn't record. Connections "
                         "stay here while this window is open.";
    // An empty process list still names the app, just without a process number. One process stands
    // alone, and three are joined with commas and a final "and".
    EXPECT_EQ(View::watchedText({}, kUS), lead + "Quillmore" + rest);
    EXPECT_EQ(View::watchedText({{812, "Quillmore"}}, kUS), lead + "Quillmore (812)" + rest);
    EXPECT_EQ(View::watchedText({{812, "Quillmore"}, {813, "quillmore-engine"}, {820, "sleep"}}, kUS),
              lead + "Quillmore (812), quillmore-engine (813), and sleep (820)" + rest);

    EXPECT_EQ(View::endpointText(seen(true)), QString::fromUtf8("203.0.113.7 port 443 \u00B7 TCP \u00B7 quillmore-engine"));
    EXPECT_EQ(View::stateText(seen(true), kUTC, kUS), "Open");
    // A closed row shows the moment it was last seen, to the second, unlike the request times,
    // which stop at the minute.
    EXPECT_EQ(View::stateText(seen(false), kUTC, kUS), "Closed 3:04:05" + kPM);
    EXPECT_EQ(View::traffic(seen(true)), QString::fromUtf8("\u2191 512 bytes  \u2193 2 KB"));
    EXPECT_EQ(View::command(), "ss -tunp | grep -i quillmore");
}

namespace {

// Members are built in this order and destroyed in reverse. The model and the view work on the
// objects declared above them, so they must stay below: the view goes first, then the model, then
// what both use. The folder likewise outlasts the log that saves into it.
struct PageFixture {
    FakeConnectionSampler sampler;
    QTemporaryDir folder;
    NetworkLog log{folder.filePath("network-log.json")};
    // One manual clock is handed over for both time parameters of the model and the view, so a
    // single advance moves everything that depends on time.
    ManualTime time{kLogNow};
    FakePasteboard pasteboard;
    FakeFileReveal reveal;
    NetworkActivityModel model{sampler, log, time, time, [] { return std::nullopt; }};
    ModelState modelState;
    View view{{model, log, pasteboard, time, time, reveal, modelState, {}}, false};

    // Scripts one reading and waits for it to be taken in. The first call starts the model, which
    // samples at once; later calls move the clock by one interval. An empty string is a good
    // reading with no connections, while nullopt is a reading that failed. The assertion ends this
    // helper alone, so a test goes on after it fails.
    void sample(std::optional<QString> reading) {
        sampler.script({std::move(reading)});
        if (!model.isRunning()) model.start();
        else time.advance(NetworkActivityModel::kIntervalMs);
        ASSERT_TRUE(waitUntil([&] { return !model.isSampling(); }));
    }
};

const QString kRows = "1,quillmore-engine.813,,,0,0,\n1,tcp4 10.0.0.2.51000<->203.0.113.7.443,,,2048,512,\n";

}  // namespace

TEST(NetworkActivityPage, TheLiveCardShowsRowsOrWhyThereAreNone) {
    PageFixture f;
    f.sample(QString());
    EXPECT_EQ(f.view.liveBox(), "No internet connections. Quillmore and its AI engine aren't talking to any server.");
    EXPECT_FALSE(f.view.liveDot()->isActive());
    // The same page goes from empty to one row, so the message has to be cleared as well as the
    // row added. No name is scripted for the address, hence "Unnamed server".
    f.sample(kRows);
    EXPECT_EQ(f.view.liveBox(), "");
    ASSERT_EQ(f.view.connectionRows().size(), 1);
    EXPECT_TRUE(f.view.connectionRows()[0].startsWith("Unnamed server, 203.0.113.7 port 443"));
    EXPECT_TRUE(f.view.liveDot()->isActive());
    // After a failed reading the model still holds the row, now closed. The page must show the
    // reason in place of the list, not a closed row that looks like a fresh result.
    f.sample(std::nullopt);
    EXPECT_EQ(f.view.liveBox(), "Couldn't read connections from the system's connection tables.");
    EXPECT_TRUE(f.view.connectionRows().isEmpty()) << "the remembered rows are not shown";
    EXPECT_FALSE(f.view.liveDot()->isActive()) << "every row is closed";
}

TEST(NetworkActivityPage, TheRequestsCardListsNewestFirstAndOpensARow) {
    PageFixture f;
    EXPECT_FALSE(f.view.copyLogButton()->isVisibleTo(&f.view)) << "nothing to copy";
    EXPECT_FALSE(f.view.showFileButton()->isVisibleTo(&f.view)) << "no file yet";
    // Five hosts, one more than the tags show. The report below goes to a.example again, which
    // makes its count 2.
    for (const char* host : {"a.example", "b.example", "c.example", "d.example", "e.example"})
        f.log.begin("Checked " + QString(host), "GET", QUrl(QString("https://%1/x").arg(host)), {}, 0, std::nullopt);
    // The id is kept because it is needed twice: to finish the request and to open its row.
    const QUuid post = f.log.begin("Sent a report", "POST", QUrl("https://a.example/report"),
                                   {{"version", "57", "to compare"}}, 1200, QString("Nothing else is sent."));
    // The file button is expected to appear once there is a file, so the save has to be done
    // before the log changes again and the page is checked.
    f.log.waitForSaves();
    f.log.finish(post, 204, 0, std::nullopt);
    // Newest first: the report, begun last, is row 0, and a.example's check, begun first, is row
    // 5. The answer of 0 bytes is still spelled out.
    const QStringList rows = f.view.requestRows();
    ASSERT_EQ(rows.size(), 6);
    EXPECT_EQ(rows[0], "Sent a report, POST a.example/report, HTTP 204, 0 bytes back");
    EXPECT_TRUE(rows[5].startsWith("Checked a.example"));
    QStringList tags;
    // Searches the whole page, so the comparison also fails if a tag turns up anywhere else. The
    // host left out is e.example, although it was asked later than b, c and d.
    for (const Tag* tag : f.view.findChildren<Tag*>()) tags << tag->text();
    EXPECT_EQ(tags, (QStringList{QString::fromUtf8("a.example \u00B7 2"), QString::fromUtf8("b.example \u00B7 1"),
                                 QString::fromUtf8("c.example \u00B7 1"), QString::fromUtf8("d.example \u00B7 1")}))
        << "the first four hosts";
    EXPECT_TRUE(f.view.showFileButton()->isVisibleTo(&f.view));
    f.view.showFileButton()->click();
    EXPECT_EQ(f.reveal.revealed, QStringList{*f.log.file()});

    // Collected afresh on each call, because opening a row changes which labels exist. The search
    // finds hidden labels too, so a closed row must have its details out of the widget tree at
    // once, not merely hidden or waiting for the event loop to delete them.
    const auto texts = [&] {
        QStringList out;
        for (const QLabel* label : f.view.findChildren<QLabel*>()) out << label->text();
        return out;
    };
    EXPECT_FALSE(texts().contains("Sent as JSON, 1 KB in all."));
    // The first toggle opens the row with its size, its note and the reason for the sent item; the
    // second closes it again.
    f.view.toggle(post);
    EXPECT_TRUE(texts().contains("Sent as JSON, 1 KB in all."));
    EXPECT_TRUE(texts().contains("Nothing else is sent."));
    EXPECT_TRUE(texts().contains("to compare"));
    f.view.toggle(post);
    EXPECT_FALSE(texts().contains("Nothing else is sent."));
}

// On the test's clock the list is copied at 0 ms and the command at 1000 and again at 2000. The
// list's reset falls due at 1500 and must not clear the command's "Copied". The command's own goes
// at 2500, which is 1500 after its first copy, so copying again does not extend it.
TEST(NetworkActivityPage, CopiedShowsOnTheLastButtonCopiedFor1500Ms) {
    PageFixture f;
    // The copy button is hidden while the log is empty, so there has to be a request first.
    f.log.finish(f.log.begin("Got the list", "GET", QUrl("https://models.example/m"), {}, 0, std::nullopt), 200, 5,
                 std::nullopt);
    f.view.copyLogButton()->click();
    EXPECT_EQ(f.pasteboard.text(), f.log.text());
    EXPECT_EQ(f.view.copyLogButton()->text(), "Copied");
    f.time.advance(1000);
    f.view.copyCommandButton()->click();
    EXPECT_EQ(f.pasteboard.text(), "ss -tunp | grep -i quillmore");
    EXPECT_EQ(f.view.copyLogButton()->text(), "Copy as text") << "the other button takes over at once";
    EXPECT_EQ(f.view.copyCommandButton()->text(), "Copied");
    f.time.advance(500);
    EXPECT_EQ(f.view.copyCommandButton()->text(), "Copied") << "the list's reset leaves the command's alone";
    f.time.advance(500);
    f.view.copyCommandButton()->click();
    f.time.advance(499);
    EXPECT_EQ(f.view.copyCommandButton()->text(), "Copied");
    f.time.advance(1);
    EXPECT_EQ(f.view.copied(), std::nullopt) << "gone 1.5 seconds after the first of two copies a second apart";
    EXPECT_EQ(f.view.copyCommandButton()->text(), "Copy");
}

TEST(NetworkActivitySection, SumsUpTheLog) {
    EXPECT_EQ(NetworkActivitySection::summary(NetworkLog(std::nullopt)), "No requests yet.");
    // This entry reaches the log through a file, which lets the test choose its date. The
    // summaries below keep saying "since Dec 28, 2026" while requests are added after it.
    NetworkLog::Entry first{QUuid::createUuid(), kLogNow, "Got", "GET", "https://models.example/list", {}, 0};
    first.finished = kLogNow;
    first.status = 200;
    QTemporaryDir folder;
    QFile file(folder.filePath("network-log.json"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(NetworkLog::encode({first}));
    file.close();
    NetworkLog log(file.fileName());
    int shown = 0;
    NetworkActivitySection section(log, {true, true}, [&] { ++shown; });
    // Begins and finishes a request with status 200, like the stored entry. A repeat of the stored
    // address is folded into it even though that entry has no received size and this one has 1
    // byte.
    const auto get = [&](const char* url) {
        log.finish(log.begin("Got", "GET", QUrl(url), {}, 0, std::nullopt), 200, 1, std::nullopt);
    };
    const QString day = "Dec 28, 2026";
    EXPECT_EQ(NetworkActivitySection::summary(log, kUTC, kUS), "1 request since " + day + ", to models.example.");
    get("https://models.example/list");
    ASSERT_EQ(log.entries().size(), 1) << "folded into the first";
    EXPECT_EQ(NetworkActivitySection::summary(log, kUTC, kUS), "2 requests since " + day + ", to models.example.");
    get("https://updates.example/feed");
    // Requests are counted with their repeats, hosts once each: two to models.example and one to
    // updates.example make 3 requests and two names.
    EXPECT_EQ(NetworkActivitySection::summary(log, kUTC, kUS),
              "3 requests since " + day + ", to models.example and updates.example.");
    // Both sides use the default locale and zone here, so this checks that the label was updated,
    // not how the text is worded.
    EXPECT_EQ(section.label()->caption(), NetworkActivitySection::summary(log)) << "it follows the log";
    section.showButton()->click();
    EXPECT_EQ(shown, 1);
}

// What the page and the privacy pane say of where checks run and what goes online follows the
// build and the model: a plain build has no model and neither address.
TEST(NetworkActivityPage, SaysWhereChecksRunAndWhatGoesOnlineAsThisBuildDoes) {
    // The pane's text opens with this sentence in every case, whatever the model's state. The
    // sentence about the rules belongs to the page and is used while the model is not ready.
    const QString kept = "What you type, your corrections, practice and meetings never leave this computer. ";
    const QString rules = "Checks run on this computer, by the spelling and grammar rules. ";
    const struct {
        const char* why;
        // The first flag stands for a download address and the second for an update feed, as the
        // cases show.
        GoesOnline::Uses uses;
        bool modelReady;
        QString page, pane;
    } cases[] = {
        {"a plain build", {}, false,
         rules + "This build has no address to download the AI model or updates from, so Quillmore doesn't go online.",
         kept + "This build has no address to download the AI model or updates from, so Quillmore doesn't go online."},
        {"both addresses, the model ready", {true, true}, true,
         "Checks run on the AI model on this computer. Quillmore goes online only to download the AI model and "
         "updates. Every one of those requests is listed below.",
         kept + "Quillmore goes online only to download the AI model and updates. Every request is listed."},
        {"a download address only", {true, false}, false,
         rules + "Quillmore goes online only to download the AI model. Every one of those requests is listed below.",
         kept + "Quillmore goes online only to download the AI model. Every request is listed."},
        {"an update feed only", {false, true}, true,
         "Checks run on the AI model on this computer. Quillmore goes online only to check for updates and download "
         "them. Every one of those requests is listed below.",
         kept + "Quillmore goes online only to check for updates and download them. Every request is listed."},
    };
    // Everything is built anew for each case, because the uses are given to the view when it is
    // made and the model's state must not carry over.
    for (const auto& c : cases) {
        FakeConnectionSampler sampler;
        NetworkLog log(std::nullopt);
        ManualTime time{kLogNow};
        FakePasteboard pasteboard;
        FakeFileReveal reveal;
        NetworkActivityModel model{sampler, log, time, time, [] { return std::nullopt; }};
        ModelState modelState;
        // Set before the view exists, so these cases check the text a new page starts with. The
        // change further down, made after the view is built, checks that an open page updates
        // itself.
        if (c.modelReady) modelState.setEngineStatus("ready");
        View view({model, log, pasteboard, time, time, reveal, modelState, c.uses}, false);
        EXPECT_EQ(view.staysNote(), c.page) << c.why;
        // The footer is given the uses and no model state, so it cannot say where checks run.
        EXPECT_EQ(NetworkActivitySection::footer(c.uses), c.pane) << c.why;
        if (c.modelReady) continue;
        modelState.setEngineStatus("ready");
        EXPECT_TRUE(view.staysNote().startsWith("Checks run on the AI model on this computer."))
            << c.why << ": it follows the model";
    }
}

// The window's controller over fake sampling, an empty log and a clock of the test's.
class NetworkActivityWindowControllerTest : public ::testing::Test {
protected:
    FakeConnectionSampler sampler;
    NetworkLog log{std::nullopt};
    ManualTime time{kLogNow};
    FakePasteboard pasteboard;
    FakeFileReveal reveal;
    ModelState modelState;
    // Declared last because it is handed the members above: it is built after them and destroyed
    // before them. The tests reach the sampling through its model.
    NetworkActivityWindowController controller{
        {sampler, log, pasteboard, time, time, reveal, [] { return std::nullopt; }, modelState, {}}};
};

// The window's page scrolls as far as its last card and its margin, no further.
TEST_F(NetworkActivityWindowControllerTest, ThePageScrollsToItsLastCardAndNoFurther) {
    sampler.script({QString()});
    controller.show();
    ASSERT_TRUE(waitUntil([&] { return !controller.model().isSampling(); }));
    // The window's opening size and a smaller one, since a narrower page can wrap its text and
    // change height.
    for (const QSize size : {QSize(660, 720), QSize(560, 480)}) {
        controller.window()->resize(size);
        // Lets the resize and the layout take effect before anything is measured.
        QCoreApplication::processEvents();
        auto* scroll = controller.window()->findChild<QScrollArea*>();
        ASSERT_TRUE(scroll);
        QWidget* page = scroll->widget();
        // Finds the lower edge of the lowest visible part. QRect's bottom is top plus height minus
        // 1, hence the 1 added. Direct children alone are taken, because their geometry is in the
        // page's own coordinates.
        int last = 0;
        for (QWidget* part : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (part->isVisibleTo(page)) last = std::max(last, part->geometry().bottom() + 1);
        // Makes sure the page is taller than its viewport, so that the next check measures the
        // height of the content and not a page stretched to fill the window.
        EXPECT_GT(page->height(), scroll->viewport()->height()) << "the page scrolls at " << size.height();
        EXPECT_LE(page->height(), last + 24) << "nothing but the bottom margin below the last card at "
                                               << size.height();
    }
}

TEST(LiveDot, ARingOnlyWhileActiveAndStillWithReduceMotion) {
    FakeAppearance appearance;
    // Theme keeps this pointer for the whole program while the object is local to the test, so it
    // is set back to null at the end.
    Theme::setAppearance(&appearance);
    for (const bool reduce : {false, true}) {
        // Chosen before the dot is made, so that each dot starts under the setting being tested.
        appearance.reduce = reduce;
        LiveDot dot(true);
        dot.show();
        EXPECT_EQ(dot.isPulsing(), !reduce);
        if (reduce) {
            EXPECT_EQ(dot.ringOpacity(), 0.6) << "a still ring";
            EXPECT_EQ(dot.ringScale(), 1.0);
        }
        EXPECT_EQ(dot.accessibleName(), "Connected");
        // Turning the dot off must remove the ring in both rounds, including the still one that
        // stood at 0.6.
        dot.setActive(false);
        EXPECT_EQ(dot.ringOpacity(), 0) << "an inactive dot shows no ring";
        EXPECT_EQ(dot.accessibleName(), "Not connected");
    }
    Theme::setAppearance(nullptr);
}

TEST_F(NetworkActivityWindowControllerTest, ShowingStartsSamplingClosingStopsIt) {
    sampler.script({kRows});
    controller.show();
    ASSERT_TRUE(controller.window());
    EXPECT_EQ(controller.window()->windowTitle(), "Network activity");
    EXPECT_EQ(controller.window()->size(), QSize(660, 720));
    ASSERT_TRUE(waitUntil([&] { return controller.model().seen().size() == 1; }));
    // Shorter than the one-second interval, so no second snapshot is due. A restart on showing
    // again would begin a new list.
    time.advance(300);
    controller.show();
    EXPECT_EQ(controller.model().seen().size(), 1) << "showing it again while open keeps the list";
    // A size other than the default 660 by 720, so that the later check can tell a kept window
    // from a new one.
    controller.window()->resize(600, 500);
    controller.window()->close();
    // Checked without waiting, unlike the window's visibility below, because the sampling has to
    // end with the close itself.
    EXPECT_FALSE(controller.model().isRunning()) << "closing stops the sampling at once";
    ASSERT_TRUE(waitUntil([&] { return !controller.window()->isVisible(); }));
    sampler.script({QString()});
    // Moves the clock while nothing is sampled, so the new start time differs from the first. With
    // an empty reading scripted, the old row would show if the list had been carried over.
    time.advance(5000);
    controller.show();
    EXPECT_EQ(controller.model().since(), time.now()) << "a new list";
    EXPECT_EQ(controller.window()->size(), QSize(600, 500)) << "the same window, as it was left";
    ASSERT_TRUE(waitUntil([&] { return !controller.model().isSampling(); }));
    EXPECT_TRUE(controller.model().seen().isEmpty());
}
