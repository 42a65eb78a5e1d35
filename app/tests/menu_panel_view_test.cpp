// The menu panel's card in each state of its model and settings, and what its buttons call.
#include "base/AppVersion.h"
#include "meetings/Microphones.h"
#include "panel/MenuPanelRules.h"
#include "panel/MenuPanelView.h"
#include "panel/PanelBlocks.h"
#include "panel/ToneSegments.h"
#include "platform/fake/FakeAppearance.h"
#include "platform/fake/FakeAudioDevices.h"
#include "platform/fake/FakeUpdateFramework.h"
#include "platform/fake/ManualTime.h"
#include "preferences/KnownApps.h"
#include "preferences/Settings.h"
#include "support/EngineHarness.h"
#include "updates/Updater.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLabel>
#include <QLayout>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

using namespace quillmore;

namespace {

// Gives a std::string, which compares by content with the UTF-8 literals below and prints readably
// when a check fails.
std::string utf8(const QString& s) { return s.toStdString(); }

// Holds one card with its model, settings and clock. A test changes the model or the settings and
// then looks at the card through the helpers, each of which refreshes it first, so no test has to
// wait for a change signal. The card need not be on screen, as the helpers ask whether a child
// would be visible if the card were.
class MenuPanelViewTest : public ::testing::Test {
protected:
    // With reduce set, rows that go are gone at once; otherwise they fade out and would still be
    // found just after a change. The model starts ready, so each test only sets what it wants to
    // differ.
    void SetUp() override {
        appearance.reduce = true;
        Theme::setAppearance(&appearance);
        model.setEngineReady(true);
        model.setLlmStatus("ready");
        model.setAiModel({ModelState::Case::ready});
    }
    // The theme holds a plain pointer to the fixture's appearance, which must be cleared before
    // that member is destroyed.
    void TearDown() override { Theme::setAppearance(nullptr); }

    // The card is made at the first call, so a test may set up the model beforehand or put its own
    // card in view_. Each call refreshes, which means that any lookup through the helpers sees the
    // latest state.
    MenuPanelView& view() {
        if (!view_) view_ = std::make_unique<MenuPanelView>(model, settings, time);
        view_->refresh();
        return *view_;
    }
    // A child shown in the card now (rows replaced at a refresh wait hidden for their deletion).
    QWidget* shown(const char* name) {
        // Visibility is asked relative to the card, because in most tests the card itself is never
        // shown and isVisible() would be false for every child. Several children can share a name
        // after a rebuild; the first one not hidden is returned, or null if there is none.
        for (QWidget* w : view().findChildren<QWidget*>(name))
            if (w->isVisibleTo(view_.get())) return w;
        return nullptr;
    }
    // Gives an empty text when the label is absent, so comparing with the expected words also
    // proves that the label is shown.
    QString text(const char* name) {
        auto* l = qobject_cast<QLabel*>(shown(name));
        return l ? l->text() : QString();
    }
    // The shown button with this text.
    QAbstractButton* button(const QString& title) {
        // The title must match exactly, including any count in it. Null means no such button is
        // shown, which tests use to check that one is absent.
        for (QAbstractButton* b : view().findChildren<QAbstractButton*>())
            if (b->text() == title && b->isVisibleTo(view_.get())) return b;
        return nullptr;
    }
    // Both are needed: the settings list applications by id, while the card's texts use the name.
    void focusApp(const QString& id, const QString& name) {
        model.setAppID(id);
        model.setAppName(name);
    }

    FakeAppearance appearance;
    QTemporaryDir dir;
    // The file lies in the fixture's own temporary folder, so tests share no settings. dir is
    // declared before this member because the path is taken from it, and it outlives the settings.
    Settings settings{dir.filePath("settings.json")};
    // The clock stands at 10:30 on 10 March 2026 in London and does not move by itself, so
    // "tomorrow" below is 11 March and computed pause ends can be compared exactly.
    ManualTime time{QDateTime(QDate(2026, 3, 10), QTime(10, 30), QTimeZone("Europe/London"))};
    MenuPanelModel model;
    // Declared last so that it is destroyed first, while the model, settings and clock it was
    // built on still exist.
    std::unique_ptr<MenuPanelView> view_;
};

// The total is independent of the parts, so a mix can have questions but no skills. The minutes
// are fixed at 5, which is where "about 5 min" comes from.
PracticeMix mixOf(qint64 total, QList<PracticeMix::Part> skills, QString reason = {}) {
    PracticeMix mix;
    mix.total = total;
    mix.minutes = 5;
    mix.skills = std::move(skills);
    mix.reason = std::move(reason);
    return mix;
}

}  // namespace

// The pause and the application are set on purpose: each would show something of its own, and
// missing accessibility must hide both.
TEST_F(MenuPanelViewTest, WithoutAccessibilityOnlyTheAccessBannerShows) {
    model.setAxTrusted(false);
    settings.setPaused(true);
    focusApp("org.example.Notes", "Notes");
    int setUps = 0;
    model.setUpAccess = [&] { ++setUps; };
    EXPECT_EQ(utf8(text("statusLine")), "Waiting for Accessibility");
    EXPECT_EQ(utf8(text("bannerText")), "Allow Accessibility to start checking");
    EXPECT_EQ(shown("appSection"), nullptr);
    ASSERT_NE(button("Set up"), nullptr);
    button("Set up")->click();
    EXPECT_EQ(setUps, 1);
}

// An engine that is merely not ready has no banner; the line alone says so. The model status stays
// "starting" throughout, so the change from a still dot to a pulsing one comes from the engine
// flag alone.
TEST_F(MenuPanelViewTest, EngineNotReadyShowsStartingWithAStillDot) {
    model.setEngineReady(false);
    model.setLlmStatus("starting");
    EXPECT_EQ(utf8(text("statusLine")), "Starting…");
    // The pointer is kept over later refreshes, as the header's dot is updated in place and not
    // rebuilt.
    auto* dot = view().findChild<StatusDot*>("statusDot");
    EXPECT_FALSE(dot->isPulsing());
    EXPECT_EQ(shown("banner"), nullptr);

    model.setEngineReady(true);
    EXPECT_EQ(utf8(text("statusLine")), "Loading AI…");
    EXPECT_TRUE(dot->isPulsing());
    EXPECT_EQ(utf8(view().findChild<QWidget*>("statusRow")->toolTip()),
              "Spelling and grammar are checked while the AI model loads");
}

// The reason has three states: nullopt means that data is kept and no banner shows, an empty
// string shows the banner without a cause, and any other text is added after a colon.
TEST_F(MenuPanelViewTest, AStoreThatKeepsNothingShowsItsBannerBesideThePausedOne) {
    EXPECT_EQ(shown("unsavedBanner"), nullptr);
    settings.setPaused(true);
    model.setUnsavedBecause(QString("the database /d/q.sqlite cannot be opened: database is locked"));
    EXPECT_NE(shown("unsavedBanner"), nullptr);
    EXPECT_EQ(utf8(text("unsavedText")),
              "Learner data from this session will not be kept: the database /d/q.sqlite cannot be opened: "
              "database is locked.");
    EXPECT_EQ(utf8(text("bannerText")), "Paused until you resume") << "both banners show";
    model.setUnsavedBecause(QString());
    EXPECT_EQ(utf8(text("unsavedText")), "Learner data from this session will not be kept.");
    model.setUnsavedBecause(std::nullopt);
    EXPECT_EQ(shown("unsavedBanner"), nullptr);
}

TEST_F(MenuPanelViewTest, AResetHistorySaysWhyAndWhereTheOldFileIs) {
    EXPECT_EQ(shown("resetBanner"), nullptr);
    // The path starts at the real home folder of whoever runs the test, because the card shortens
    // it to ~ and the expected text must hold on every machine.
    model.setStoreReset(StoreReset{QDir::homePath() + "/.local/share/Quillmore/quillmore.sqlite.broken-20261229-101500",
                                   "database disk image is malformed"});
    EXPECT_NE(shown("resetBanner"), nullptr);
    EXPECT_EQ(utf8(text("resetText")),
              "Your learning history was reset: its file could not be read (database disk image is malformed). The old "
              "file is kept as ~/.local/share/Quillmore/quillmore.sqlite.broken-20261229-101500.");
    EXPECT_EQ(shown("unsavedBanner"), nullptr) << "the new history is kept";
    model.setStoreReset(std::nullopt);
    EXPECT_EQ(shown("resetBanner"), nullptr);
}

TEST_F(MenuPanelViewTest, PausedShowsTheBannerAndHidesTheFieldRows) {
    // An application, a field and limited access would normally bring up both the access row and
    // the issues row, so their absence below is due to the pause alone. The tone choice stays,
    // since it is a setting of the application and not of the field.
    focusApp("org.example.Notes", "Notes");
    model.setHasField(true);
    model.setAccess(TextAccess::noPositions);
    settings.setPaused(true);
    int resumes = 0;
    model.resume = [&] { ++resumes; };
    EXPECT_EQ(utf8(text("statusLine")), "Paused");
    EXPECT_EQ(utf8(text("bannerText")), "Paused until you resume");
    auto* pause = view().findChild<IconCircleButton*>("pauseButton");
    EXPECT_EQ(utf8(pause->symbol()), "filled/player-play");
    EXPECT_EQ(utf8(pause->toolTip()), "Resume checking");
    EXPECT_EQ(shown("accessRow"), nullptr);
    EXPECT_EQ(shown("issuesRow"), nullptr);
    EXPECT_NE(shown("toneSegments"), nullptr);
    // The closure only counts and does not end the pause, so the card stays paused and the Resume
    // button is still there for the second click.
    pause->click();
    button("Resume")->click();
    EXPECT_EQ(resumes, 2);

    // The end lies an hour ahead on the same day, so the day is not named. Only the start of the
    // text is compared, because the form of the time depends on the locale.
    settings.setPausedUntil(QDateTime(QDate(2026, 3, 10), QTime(11, 30), QTimeZone("Europe/London")));
    EXPECT_TRUE(text("bannerText").startsWith("Paused until "));
    EXPECT_FALSE(text("bannerText").contains("tomorrow"));
}

TEST_F(MenuPanelViewTest, PauseButtonFoldsTheOptionsAndEachOptionPauses) {
    std::vector<std::optional<QDateTime>> pauses;
    // The closure records the end time without pausing anything. The settings therefore stay
    // unpaused and the options stay open, so that all three can be clicked in turn.
    model.pause = [&](std::optional<QDateTime> until) { pauses.push_back(until); };
    EXPECT_EQ(shown("pauseOptions"), nullptr);
    view().findChild<IconCircleButton*>("pauseButton")->click();
    EXPECT_TRUE(model.showPauseOptions());
    ASSERT_NE(shown("pauseOptions"), nullptr);
    EXPECT_EQ(utf8(button("Today")->toolTip()), "Until 8:00 tomorrow");
    button("1 hour")->click();
    button("Today")->click();
    button("Until I resume")->click();
    ASSERT_EQ(pauses.size(), 3u);
    // From the fixed clock, 1 hour ends at 11:30 today, Today ends at 8:00 on 11 March, and the
    // last option passes no end at all.
    EXPECT_EQ(pauses[0], time.now().addSecs(3600));
    EXPECT_EQ(pauses[1], QDateTime(QDate(2026, 3, 11), QTime(8, 0), QTimeZone("Europe/London")));
    EXPECT_EQ(pauses[2], std::nullopt);
    view().findChild<IconCircleButton*>("pauseButton")->click();
    EXPECT_FALSE(model.showPauseOptions());
    EXPECT_EQ(shown("pauseOptions"), nullptr);
    // While paused the options stay folded whatever the model says.
    model.setShowPauseOptions(true);
    settings.setPaused(true);
    EXPECT_EQ(shown("pauseOptions"), nullptr);
}

TEST_F(MenuPanelViewTest, ANeverReadApplicationHasATagAndNoControls) {
    // The test rests on this id being in the list; if it were taken out, the failure would appear
    // here and not as puzzling missing rows below.
    ASSERT_TRUE(KnownApps::neverChecked().contains("org.gnome.Terminal"));
    focusApp("org.gnome.Terminal", "Terminal");
    ASSERT_NE(shown("appSection"), nullptr);
    EXPECT_NE(shown("neverRead"), nullptr);
    EXPECT_EQ(utf8(text("deniedText")), "Terminals and password managers are never read.");
    EXPECT_EQ(shown("appSwitch"), nullptr);
    EXPECT_EQ(shown("toneSegments"), nullptr);
    // This line belongs to applications the user has switched off, not to those that can never be
    // read.
    EXPECT_EQ(shown("notChecked"), nullptr);
}

TEST_F(MenuPanelViewTest, TheSwitchTurnsCheckingOffAndOnForTheApplication) {
    focusApp("org.example.Notes", "Notes");
    int changes = 0;
    model.settingsChanged = [&] { ++changes; };
    // The switch is looked up once and clicked twice, so it must survive the refresh after the
    // first click, when the rest of the section changes around it.
    auto* toggle = view().findChild<StickerSwitch*>("appSwitch");
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(utf8(toggle->toolTip()), "Check in Notes");
    toggle->click();
    EXPECT_TRUE(settings.disabledApps().contains("org.example.Notes"));
    EXPECT_EQ(changes, 1);
    // A second Settings object reads the file afresh, which proves that the click wrote the change
    // to disk and not only to memory.
    Settings reread(dir.filePath("settings.json"));
    EXPECT_TRUE(reread.disabledApps().contains("org.example.Notes"));
    EXPECT_EQ(utf8(text("notChecked")), "Not checked in Notes.");
    EXPECT_EQ(shown("toneSegments"), nullptr);
    EXPECT_FALSE(toggle->isOn());

    toggle->click();
    EXPECT_FALSE(settings.disabledApps().contains("org.example.Notes"));
    EXPECT_EQ(changes, 2);
    EXPECT_NE(shown("toneSegments"), nullptr);
    EXPECT_EQ(shown("notChecked"), nullptr);
}

// The row needs a focused field, not just an application. Its text for a clean field depends on
// whether the AI check could have run, and the Review link comes only with a count above zero.
TEST_F(MenuPanelViewTest, IssuesRowCountsAndOffersReview) {
    focusApp("org.example.Notes", "Notes");
    EXPECT_EQ(shown("issuesRow"), nullptr);
    model.setHasField(true);
    EXPECT_EQ(utf8(text("issuesText")), "No issues in this field");
    EXPECT_EQ(shown("reviewLink"), nullptr);
    // Two separate causes lead to the narrower wording: a model that is not ready, and AI checks
    // switched off in the settings. Each is undone before the next step so that it is seen alone.
    model.setAiModel({ModelState::Case::noAddress});
    EXPECT_EQ(utf8(text("issuesText")), "No issues found by the spelling and grammar rules") << "no model";
    model.setAiModel({ModelState::Case::ready});
    settings.setDeepChecks(false);
    EXPECT_EQ(utf8(text("issuesText")), "No issues found by the spelling and grammar rules") << "AI checks off";
    settings.setDeepChecks(true);
    int reviews = 0;
    model.reviewIssues = [&] { ++reviews; };
    model.setIssueCount(1);
    EXPECT_EQ(utf8(text("issuesText")), "1 issue in this field");
    ASSERT_NE(shown("reviewLink"), nullptr);
    static_cast<QAbstractButton*>(shown("reviewLink"))->click();
    EXPECT_EQ(reviews, 1);
    model.setIssueCount(3);
    EXPECT_EQ(utf8(text("issuesText")), "3 issues in this field");
}

// The row depends on the access level and needs no field to be set. Its advice changes with the
// shortcut: without one it names the menu entry, with one it names the keys.
TEST_F(MenuPanelViewTest, AccessRowExplainsALimitedField) {
    focusApp("org.example.Notes", "Notes");
    EXPECT_EQ(shown("accessRow"), nullptr);
    model.setAccess(TextAccess::unreadable);
    EXPECT_EQ(utf8(text("accessText")),
              "Notes doesn't share what you type, so it isn't checked as you type. Select text and choose Check in "
              "the Quillmore menu.");
    view().setShortcuts({.checkSelection = "Ctrl+Alt+G"});
    view().refresh();
    EXPECT_TRUE(text("accessText").endsWith("Select text and press Ctrl+Alt+G."));
    model.setAccess(TextAccess::full);
    EXPECT_EQ(shown("accessRow"), nullptr);
}

// A field without an application id is not enough, because every row of the section concerns an
// application.
TEST_F(MenuPanelViewTest, NoApplicationNoSection) {
    model.setHasField(true);
    EXPECT_EQ(shown("appSection"), nullptr);
}

// No mix at all and a mix with a total of 0 both count as caught up, and neither offers Start. The
// line about the next review appears only when a due time is known.
TEST_F(MenuPanelViewTest, CaughtUpWithAndWithoutTheNextReview) {
    EXPECT_NE(shown("caughtUp"), nullptr);
    EXPECT_EQ(shown("nextReview"), nullptr);
    PracticeMix none = mixOf(0, {});
    none.nextDue = QDateTime(QDate(2026, 3, 11), QTime(9, 0), QTimeZone("Europe/London")).toSecsSinceEpoch();
    model.setMix(none);
    EXPECT_EQ(utf8(text("nextReview")), "Next review tomorrow");
    // From 10:30 on 10 March this is less than 38 hours ahead, but two calendar dates on, hence
    // "in 2 days". Setting the changed copy again is needed, as the model got the earlier value.
    none.nextDue = QDateTime(QDate(2026, 3, 12), QTime(0, 5), QTimeZone("Europe/London")).toSecsSinceEpoch();
    model.setMix(none);
    EXPECT_EQ(utf8(text("nextReview")), "Next review in 2 days");
    none.nextDue.reset();
    model.setMix(none);
    EXPECT_NE(shown("caughtUp"), nullptr);
    EXPECT_EQ(shown("nextReview"), nullptr);
    EXPECT_EQ(shown("startButton"), nullptr);
}

// Start calls practice for the whole mix, while a legend chip or a part of the bar calls
// practiceSkill with the skill's key. A skill with a count of 0 still has a chip and a part that
// can be clicked.
TEST_F(MenuPanelViewTest, TodaysMixStartsPracticeOfAllOrOneSkill) {
    QStringList picked;
    int starts = 0;
    model.practiceSkill = [&](const QString& skill) { picked.append(skill); };
    model.practice = [&] { ++starts; };
    model.setMix(mixOf(8, {{"verb_tense", 6}, {"articles", 0}}, "Tenses keep coming back."));
    EXPECT_EQ(utf8(text("mixSummary")), "8 · about 5 min");
    EXPECT_EQ(utf8(text("mixReason")), "Tenses keep coming back.");
    ASSERT_NE(button("Verb tense 6"), nullptr);
    EXPECT_EQ(utf8(button("Verb tense 6")->toolTip()), "Practise only verb tense");
    ASSERT_NE(button("Articles 0"), nullptr);
    button("Articles 0")->click();
    button("Start")->click();
    EXPECT_EQ(starts, 1);

    QWidget* bar = shown("mixBar");
    ASSERT_NE(bar, nullptr);
    // Verb tense takes 6/8 of the room; articles (0) the 8-point minimum after a 3-point gap,
    // which leaves the rest of the bar empty.
    const int verbEnd = qFloor((bar->width() - 3) * 0.75);
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(2, 5));
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(verbEnd + 3 + 4, 5));
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(verbEnd + 3 + 8 + 10, 5));
    // The first "articles" comes from the chip clicked above and the other two entries from the
    // bar. The third click on the bar adds nothing, because empty room starts no practice.
    EXPECT_EQ(picked, (QStringList{"articles", "verb_tense", "articles"}));
}

// The total decides whether practice is offered, not the list of skills. With 3 questions and no
// skills the header, the bar and Start remain; the legend has no chips, and an empty reason takes
// no row.
TEST_F(MenuPanelViewTest, AMixWithoutSkillsOrReason) {
    model.setMix(mixOf(3, {}));
    EXPECT_NE(shown("mixHeader"), nullptr);
    EXPECT_NE(shown("mixBar"), nullptr);
    EXPECT_TRUE(view().findChild<QWidget*>("legend")->findChildren<QAbstractButton*>().isEmpty());
    EXPECT_EQ(shown("mixReason"), nullptr);
    EXPECT_NE(button("Start"), nullptr);
}

TEST_F(MenuPanelViewTest, MeetingLines) {
    model.setMeetingAvailable(true);
    EXPECT_EQ(shown("meetingMicMenu"), nullptr) << "no microphones known";
    FakeAudioDevices devices;
    // The headset is the system's default input through defaultID, so a menu that simply followed
    // the default would read "BT Headset" and fail the check below.
    devices.devices = {{7, "testmic", "TestMic", false, true}, {9, "bt", "BT Headset", true, false}};
    devices.defaultID = 9;
    Microphones mics(devices, settings);
    // The card keeps a plain pointer to this local object, so the last line of the test takes it
    // back before the object is destroyed.
    view().setMicrophones(&mics);
    auto* micMenu = qobject_cast<QToolButton*>(shown("meetingMicMenu"));
    ASSERT_NE(micMenu, nullptr);
    EXPECT_EQ(micMenu->text(), "TestMic") << "Automatic's microphone, not the headset";
    EXPECT_EQ(utf8(text("meetingTitle")), "Meeting report");
    EXPECT_EQ(utf8(button("Record")->toolTip()),
              "Record your microphone and the call's sound; afterwards you get a report on how you spoke");
    EXPECT_EQ(button("Last report"), nullptr);
    model.setHasLastReport(true);
    EXPECT_NE(button("Last report"), nullptr);

    // A report being made carries its own link.
    model.setMeetingStatus(MeetingStatus{"Transcribing", true});
    EXPECT_EQ(button("Last report"), nullptr);
    EXPECT_NE(shown("meetingStatus"), nullptr);
    EXPECT_NE(button("Open"), nullptr);

    int toggles = 0;
    model.toggleMeeting = [&] { ++toggles; };
    // The start is set 3725 seconds before the fixed clock, which gives 62 minutes and 5 seconds;
    // the minutes run on past 60. The report status set earlier is still in the model, but the row
    // for it is hidden while recording.
    model.setMeetingStarted(time.now().addSecs(-3725));
    EXPECT_EQ(utf8(text("meetingTitle")), "Recording meeting · 62:05");
    EXPECT_EQ(shown("meetingStatus"), nullptr);
    EXPECT_EQ(shown("meetingMicMenu"), nullptr) << "the recording's microphone is not changed under it";
    EXPECT_NE(button("Reports"), nullptr);
    EXPECT_EQ(utf8(button("Stop")->toolTip()), "Stop and make the report");
    button("Stop")->click();
    EXPECT_EQ(toggles, 1);
    // During a recording the header's status dot gives way, while the status text stays.
    EXPECT_EQ(shown("statusDot"), nullptr);
    EXPECT_NE(shown("statusLine"), nullptr);

    model.setMeetingNote("Microphone access is off.");
    EXPECT_EQ(utf8(text("meetingNote")), "Microphone access is off.");
    model.setMeetingStarted(std::nullopt);
    EXPECT_NE(shown("meetingMicMenu"), nullptr) << "stopped: the menu is back";
    // The microphones and devices are locals and go before the fixture's card does, so the card
    // must let go of them here.
    view().setMicrophones(nullptr);
}

// Text can only be judged as cut or whole once it has a real width, so this test gives the card
// its window width, shows it and lets the layout run.
TEST_F(MenuPanelViewTest, EveryStatusTextAndThePracticeChatHintAreShownWhole) {
    view().resize(MenuPanelRules::kWindowWidth, 700);
    view().show();
    QCoreApplication::processEvents();
    // The practice section's rows are rebuilt at each change: the newest hint is the one drawn.
    auto* hint = view().findChildren<QLabel*>("chatHint").last();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(utf8(hint->text()), "interview, standup, small talk");
    const QWidget* section = view().findChild<QWidget*>("practiceSection");
    EXPECT_LE(hint->sizeHint().width(), section->contentsRect().width()) << "the hint's own line holds it whole";
    // Each row sets all four values, so nothing carries over from the row before and the order of
    // the rows does not matter.
    const struct {
        bool axTrusted;
        bool engineReady;
        bool gaveUp;
        const char* llm;
        const char* line;
    } cases[] = {
        {true, true, false, "no model configured", "Spelling and grammar only"},
        {false, true, false, "ready", "Waiting for Accessibility"},
        {true, false, true, "starting", "Engine could not start"},
        {true, true, false, "loading", "Loading AI…"},
    };
    const QWidget* header = view().findChild<QWidget*>("header");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        model.setAxTrusted(c.axTrusted);
        model.setEngineReady(c.engineReady);
        model.setEngineGaveUp(c.gaveUp);
        model.setLlmStatus(c.llm);
        // The header is laid out again on the next turns of the event loop.
        for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
        // text() is the full text the label was given and shownText() is what fits and gets drawn,
        // so both must equal the line: the first proves the right status, the second that it was
        // not shortened.
        auto* line = qobject_cast<ElidingLabel*>(shown("statusLine"));
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(utf8(line->text()), c.line);
        EXPECT_EQ(utf8(line->shownText()), c.line) << "no ellipsis";
        // The label's right edge is converted to the header's coordinates, since a label could
        // hold its whole text and still stick out of the header.
        EXPECT_LE(line->mapTo(header, QPoint(line->width(), 0)).x(), header->width());
    }
}

// The name must give way, not the switch or the card. The checks follow that order: the text is
// shortened with an ellipsis, the shortened text fits the label, the label ends before the switch,
// and the section is no wider than the card.
TEST_F(MenuPanelViewTest, ALongApplicationNameEndsInAnEllipsisBeforeTheSwitch) {
    focusApp("org.example.Long", "Quarterly Planning Spreadsheet Editor Professional Edition");
    view().resize(MenuPanelRules::kWindowWidth, 700);
    view().show();
    QCoreApplication::processEvents();
    auto* name = qobject_cast<ElidingLabel*>(shown("appName"));
    ASSERT_NE(name, nullptr);
    // The label still knows the full name; only the drawn text is cut.
    EXPECT_EQ(utf8(name->text()), "Quarterly Planning Spreadsheet Editor Professional Edition");
    EXPECT_TRUE(name->shownText().endsWith(QChar(0x2026))) << utf8(name->shownText());
    EXPECT_LE(name->fontMetrics().horizontalAdvance(name->shownText()), name->contentsRect().width());
    const QWidget* section = shown("appSection");
    const QWidget* toggle = shown("appSwitch");
    ASSERT_NE(toggle, nullptr);
    EXPECT_LE(name->mapTo(section, QPoint(name->width(), 0)).x(), toggle->mapTo(section, QPoint(0, 0)).x());
    EXPECT_LE(section->width(), MenuPanelRules::kCardWidth) << "the card keeps its width";
}

// The state is optional: unset means that subtitles are not offered and there is no line, false
// offers to turn them on, and true to turn them off. A failure changes the hint but not the
// button.
TEST_F(MenuPanelViewTest, SubtitlesLineOnlyWhereOffered) {
    EXPECT_EQ(shown("subtitlesLine"), nullptr);
    model.setSubtitlesOn(false);
    EXPECT_EQ(utf8(text("subtitlesHint")), "for any video");
    EXPECT_NE(button("Turn on"), nullptr);
    model.setSubtitlesOn(true);
    EXPECT_EQ(utf8(text("subtitlesHint")), "on");
    EXPECT_NE(button("Turn off"), nullptr);
    model.setSubtitlesFailed(true);
    EXPECT_EQ(utf8(text("subtitlesHint")), "can't listen") << "the bar is up but hears nothing";
    EXPECT_NE(button("Turn off"), nullptr) << "and can still be closed";
}

// The line takes the first entry of the focus list, and none when the list is empty. The link
// passes on the category's key, not its display name; "logic" has its own title and no lesson
// link.
TEST_F(MenuPanelViewTest, FocusLineOffersALessonExceptForLogic) {
    Profile profile;
    model.setProfile(profile);
    EXPECT_EQ(shown("focusLine"), nullptr);
    QStringList lessons;
    model.lesson = [&](const QString& category) { lessons.append(category); };
    profile.focus = {{"verb_tense", 4, "up"}, {"articles", 2, "flat"}};
    model.setProfile(profile);
    EXPECT_EQ(utf8(text("focusText")), "Focus: Verb tense");
    button("5-min lesson")->click();
    EXPECT_EQ(lessons, QStringList{"verb_tense"});
    profile.focus = {{"logic", 1, "up"}};
    model.setProfile(profile);
    EXPECT_EQ(utf8(text("focusText")), "Focus: Does this follow?");
    EXPECT_EQ(button("5-min lesson"), nullptr);
}

// Closures are set for every action, including those that must not run, so a rewrite or explain
// tile that still started its work would put a wrong word in the list.
TEST_F(MenuPanelViewTest, WithoutTheModelItsRowsSaySoAndLeadToItsSetupInsteadOfStarting) {
    QStringList calls;
    model.chat = [&] { calls.append("chat"); };
    model.lesson = [&](const QString&) { calls.append("lesson"); };
    model.rewriteSelection = [&] { calls.append("rewrite"); };
    model.explainSelection = [&] { calls.append("explain"); };
    model.checkSelection = [&] { calls.append("check"); };
    model.setUpModel = [&] { calls.append("set up"); };
    Profile profile;
    profile.focus = {{"verb_tense", 4, "up"}};
    model.setProfile(profile);
    model.setLlmStatus("no model configured");
    model.setAiModel({ModelState::Case::noAddress});
    EXPECT_EQ(shown("chatStart"), nullptr) << "no chat that cannot answer";
    EXPECT_EQ(utf8(text("chatHint")), "Needs the AI model");
    EXPECT_EQ(utf8(text("lessonHintText")), "A new lesson needs the AI model")
        << "a kept lesson still opens, so the link stays";
    EXPECT_EQ(utf8(text("modelNoteText")), "Rewrite and Explain need the AI model");
    // The tile's accessible name carries the need as well, so a screen reader says it without the
    // note below the tiles.
    EXPECT_EQ(view().findChild<QuickAction*>("rewriteAction")->accessibleName(), "Rewrite, needs the AI model");
    for (const char* name : {"chatSetUp", "lessonSetUp", "modelNoteSetUp"}) {
        auto* link = qobject_cast<QAbstractButton*>(shown(name));
        ASSERT_NE(link, nullptr) << name;
        EXPECT_EQ(utf8(link->text()), "Set up AI model") << name;
        link->click();
    }
    for (const char* name : {"rewriteAction", "explainAction", "checkAction"})
        view().findChild<QAbstractButton*>(name)->click();
    button("5-min lesson")->click();
    // The first three entries come from the three setup links and the next two from the rewrite
    // and explain tiles, which lead to the setup while the model is missing. The check tile and
    // the lesson link keep their own actions.
    EXPECT_EQ(calls, (QStringList{"set up", "set up", "set up", "set up", "set up", "check", "lesson"}))
        << "the spelling and grammar check works without the model";

    // Only the model's state is set back; the status text still says "no model configured". The
    // rows follow the state, not the text.
    model.setAiModel({ModelState::Case::ready});
    EXPECT_NE(shown("chatStart"), nullptr);
    EXPECT_EQ(shown("modelNote"), nullptr);
    EXPECT_EQ(shown("lessonHint"), nullptr);
}

// The rows under the scrolling part keep the card's right padding, as the tiles do: the note of
// what needs the model ran its link to the card's edge.
TEST_F(MenuPanelViewTest, TheRowsUnderTheTilesKeepTheCardsPadding) {
    // The note and its link are shown only while the model is missing, so this state is needed to
    // have them to measure.
    model.setAiModel({ModelState::Case::noAddress});
    view().resize(MenuPanelRules::kWindowWidth, 700);
    view().show();
    for (int turn = 0; turn < 3; ++turn) QCoreApplication::processEvents();
    // The furthest right a row may reach, in the card's own coordinates: its width less the
    // padding on one side.
    const int inner = MenuPanelView::kWidth - MenuPanelView::kPadding;
    for (const char* name : {"explainAction", "modelNoteText", "modelNoteSetUp"}) {
        SCOPED_TRACE(name);
        const QWidget* w = shown(name);
        ASSERT_NE(w, nullptr);
        EXPECT_LE(w->mapTo(&view(), QPoint(w->width(), 0)).x(), inner);
    }
}

// A refresh keeps the widgets of a section that shows the same, and makes anew only those of one
// whose content changed; the model announces only a value that differs.
TEST_F(MenuPanelViewTest, ARefreshThatShowsTheSameKeepsTheWidgets) {
    model.setMix(mixOf(8, {{"verb_tense", 6}}, "Tenses keep coming back."));
    model.setSubtitlesOn(true);
    view().setShortcuts({.showAtCaret = "Ctrl+Alt+F"});
    // The addresses are kept to tell a widget that stayed from one made anew with the same
    // content.
    QWidget* start = shown("startButton");
    QWidget* caps = shown("fixKeys");
    ASSERT_NE(start, nullptr);
    ASSERT_NE(caps, nullptr);

    int announced = 0;
    // Counts the model's change signals, so that setting a value equal to the current one can be
    // told apart from a real change.
    QObject::connect(&model, &MenuPanelModel::changed, [&] { ++announced; });
    // Each entry writes something that must leave the practice section and the footer alone: equal
    // values for the first three, and a real change that concerns another section for the last.
    const struct {
        const char* name;
        std::function<void()> write;
    } same[] = {
        {"the same subtitles state", [&] {
             model.setSubtitlesOn(true);
             model.setSubtitlesFailed(false);
         }},
        {"the same mix", [&] { model.setMix(mixOf(8, {{"verb_tense", 6}}, "Tenses keep coming back.")); }},
        {"the same shortcuts", [&] { view().setShortcuts({.showAtCaret = "Ctrl+Alt+F"}); }},
        {"a change elsewhere", [&] { model.setIssueCount(3); }},
    };
    for (const auto& c : same) {
        SCOPED_TRACE(c.name);
        c.write();
        view().refresh();
        EXPECT_EQ(shown("startButton"), start);
        EXPECT_EQ(shown("fixKeys"), caps);
    }
    // Equal subtitles and an equal mix are not announced, and the shortcuts go to the card and not
    // through the model. The count going from 0 to 3 is the one signal.
    EXPECT_EQ(announced, 1) << "only the issue count differed";

    model.setMix(mixOf(9, {{"verb_tense", 7}}, "Tenses keep coming back."));
    // Comparing addresses is sound because the replaced button still waits for its deletion: no
    // events are processed in between, so its memory cannot have been given to the new one.
    EXPECT_NE(shown("startButton"), start) << "a new mix is shown anew";
    view().setShortcuts({.showAtCaret = "Ctrl+Alt+H"});
    view().refresh();
    EXPECT_NE(shown("fixKeys"), caps);
    EXPECT_EQ(shown("fixKeys")->accessibleName(), "Show the fix at the caret: Ctrl+Alt+H");
}

TEST_F(MenuPanelViewTest, ShortcutsShowOnTheTilesAndInTheFooter) {
    // Reads the keys of the three tiles in a fixed order; nullopt is a tile without a shortcut.
    const auto tileKeys = [&] {
        QList<std::optional<QString>> keys;
        for (const char* name : {"checkAction", "rewriteAction", "explainAction"})
            keys.append(view().findChild<QuickAction*>(name)->keys());
        return keys;
    };
    EXPECT_EQ(tileKeys(), (QList<std::optional<QString>>{std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(shown("fixKeys"), nullptr);
    EXPECT_EQ(shown("acceptKeys"), nullptr);
    EXPECT_NE(button("Your progress"), nullptr);

    // Each footer cap depends on its own shortcut, so the accept keys appear without the fix keys.
    view().setShortcuts({.acceptAtCaret = "Ctrl+Alt+Y"});
    view().refresh();
    EXPECT_EQ(shown("fixKeys"), nullptr);
    EXPECT_NE(shown("acceptKeys"), nullptr);

    // Given by position: check, rewrite, explain, show at the caret, accept at the caret. The gap
    // in second place proves that a missing shortcut leaves its own tile bare and does not shift
    // the later ones.
    view().setShortcuts({"Ctrl+Alt+G", std::nullopt, "Ctrl+Alt+E", "Ctrl+Alt+F", "Ctrl+Alt+Y"});
    view().refresh();
    EXPECT_EQ(tileKeys(), (QList<std::optional<QString>>{"Ctrl+Alt+G", std::nullopt, "Ctrl+Alt+E"}));
    ASSERT_NE(shown("fixKeys"), nullptr);
    // A screen reader names each cap by what its keys do.
    EXPECT_EQ(shown("fixKeys")->accessibleName(), "Show the fix at the caret: Ctrl+Alt+F");
    EXPECT_EQ(shown("acceptKeys")->accessibleName(), "Accept the first fix at the caret: Ctrl+Alt+Y");
}

// Every key cap keeps its whole text: labels too long to stand beside the progress link go on a line
// of their own under it.
TEST_F(MenuPanelViewTest, FooterKeysKeepTheirWidthOnTheLineTheyFit) {
    struct Case {
        const char* fix;
        // The first row has short symbols that fit beside the link; the second has labels long
        // enough to need a line of their own.
        const char* accept;
        bool ownLine;
    };
    const Case cases[] = {
        {"⌃⌥F", "⌃⌥Y", false},
        {"Ctrl+Alt+Space", "Ctrl+Alt+Return", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.accept);
        view().setShortcuts({"Ctrl+Alt+G", "Ctrl+Alt+R", "Ctrl+Alt+E", QString(c.fix), QString(c.accept)});
        view().refresh();
        // The card is not shown here, so no event lays it out. It is given its fitting height and
        // the layouts are activated by hand, from the outside in, because the footer's rows can
        // only be placed once the footer has its size.
        view().resize(MenuPanelView::kWidth, view().fittingHeight());
        view().layout()->activate();
        for (QWidget* w : {view().findChild<QWidget*>("footer"), view().findChild<QWidget*>("footerKeys")})
            w->layout()->activate();
        const QWidget* link = shown("progressLink");
        const QWidget* keys = shown("footerKeys");
        ASSERT_NE(keys, nullptr);
        const QRect linkFrame(link->mapTo(&view(), QPoint()), link->size());
        const QRect keysFrame(keys->mapTo(&view(), QPoint()), keys->size());
        // The keys are on their own line when they start left of the link's right end and also lie
        // lower than its top. Beside the link neither should hold, and both frames are in the
        // card's coordinates so that they can be compared.
        EXPECT_EQ(keysFrame.left() < linkFrame.right() && keysFrame.top() > linkFrame.top(), c.ownLine);
        EXPECT_LE(keysFrame.right(), MenuPanelView::kWidth - 14);
        for (const char* name : {"fixKeys", "acceptKeys"}) {
            const QWidget* cap = shown(name);
            ASSERT_NE(cap, nullptr);
            // A cap narrower than its size hint would cut its text, so the caps must not be
            // squeezed to make the line fit.
            EXPECT_GE(cap->width(), cap->sizeHint().width()) << name;
        }
    }
}

// Every closure adds a different word, so one list checks both that each button reaches its own
// action and that it does so once. Chat, rewrite and explain run directly here because the
// fixture's model is ready.
TEST_F(MenuPanelViewTest, EachActionReachesItsClosure) {
    QStringList calls;
    model.settings = [&] { calls.append("settings"); };
    model.quit = [&] { calls.append("quit"); };
    model.chat = [&] { calls.append("chat"); };
    model.progress = [&] { calls.append("progress"); };
    model.checkSelection = [&] { calls.append("check"); };
    model.rewriteSelection = [&] { calls.append("rewrite"); };
    model.explainSelection = [&] { calls.append("explain"); };
    model.toggleSubtitles = [&] { calls.append("subtitles"); };
    // Without a subtitles state there is no line, and so no "Turn on" button to click at the end.
    model.setSubtitlesOn(false);
    view().findChild<QAbstractButton*>("settingsButton")->click();
    view().findChild<QAbstractButton*>("quitButton")->click();
    view().findChild<QAbstractButton*>("chatStart")->click();
    button("Your progress")->click();
    view().findChild<QAbstractButton*>("checkAction")->click();
    view().findChild<QAbstractButton*>("rewriteAction")->click();
    view().findChild<QAbstractButton*>("explainAction")->click();
    button("Turn on")->click();
    EXPECT_EQ(calls, (QStringList{"settings", "quit", "chat", "progress", "check", "rewrite", "explain", "subtitles"}));
    EXPECT_EQ(utf8(view().findChild<QWidget*>("selectionRow")->toolTip()), "Works on the text selected in any app");
}

TEST_F(MenuPanelViewTest, RowsFadeOutBeforeTheyGo) {
    // Turns the fades back on, which the fixture switches off for the other tests.
    appearance.reduce = false;
    focusApp("org.example.Notes", "Notes");
    model.setHasField(true);
    ASSERT_NE(shown("issuesRow"), nullptr);
    settings.setPaused(true);
    view();
    EXPECT_NE(shown("issuesRow"), nullptr);  // still fading out
    // Each poll calls shown(), which refreshes the card again, so the fade has to run to its end
    // through repeated refreshes and not start over.
    EXPECT_TRUE(quillmore::testing::waitUntil([&] { return shown("issuesRow") == nullptr; }));
}

TEST_F(MenuPanelViewTest, TheHeaderNamesTheVersion) {
    EXPECT_EQ(text("version"), AppVersion::shortVersion());
    EXPECT_EQ(shown("version")->toolTip(), AppVersion::full());
}

TEST_F(MenuPanelViewTest, TheCardOfAWaitingUpdateShowsOnlyWhileOneWaits) {
    FakeUpdateFramework framework;
    Updater updater(&framework, nullptr);
    // Put in place before the first call of view(), which would otherwise make a card without the
    // updater.
    view_ = std::make_unique<MenuPanelView>(model, settings, time, &updater);
    EXPECT_EQ(shown("updateCard"), nullptr);
    // The key is taken while no update waits, to be compared once the card for it has come; a key
    // that stayed equal would not tell the panel to change its size.
    const QList<bool> before = view().layoutKey();
    updater.willHandleShowingUpdate(false, {"2.4", "311", 0, QUrl("https://updates.example.org/q.tar.gz"), {}, {}});
    ASSERT_NE(shown("updateCard"), nullptr);
    EXPECT_NE(view().layoutKey(), before) << "the card's coming resizes the panel";
    // Once the user has attended to the update it no longer waits, so its card goes, although the
    // update itself is the same.
    updater.didReceiveUserAttention({"2.4", "311", 0, QUrl("https://updates.example.org/q.tar.gz"), {}, {}});
    EXPECT_EQ(shown("updateCard"), nullptr);
}

// Uses a bare model without the fixture, whose setup would already have changed the engine, the
// status and the model state. Access counts as granted until reported otherwise, so a new card
// does not open with the accessibility banner, while the engine counts as not ready until it says
// so.
TEST(MenuPanelModelStart, AssumesAccessAndPracticeUntilToldAndKnowsNothingElse) {
    const MenuPanelModel model;
    EXPECT_TRUE(model.axTrusted());
    EXPECT_FALSE(model.engineReady());
    EXPECT_EQ(utf8(model.llmStatus()), "starting");
    EXPECT_TRUE(model.appID().isEmpty());
    EXPECT_TRUE(model.appName().isEmpty());
    EXPECT_TRUE(model.appIcon().isNull());
    EXPECT_FALSE(model.hasField());
    EXPECT_EQ(model.access(), TextAccess::full);
    EXPECT_EQ(model.issueCount(), 0);
    EXPECT_FALSE(model.profile().has_value());
    EXPECT_FALSE(model.mix().has_value());
    EXPECT_TRUE(model.practicedToday());
    EXPECT_FALSE(model.showPauseOptions());
    EXPECT_EQ(model.subtitlesOn(), std::nullopt);
    EXPECT_FALSE(model.meetingAvailable());
    EXPECT_EQ(model.meetingStarted(), std::nullopt);
    EXPECT_TRUE(model.meetingNote().isEmpty());
    EXPECT_FALSE(model.hasLastReport());
    EXPECT_FALSE(model.meetingStatus().has_value());
}
