// The first-run setup's window content and its controller, on fakes: the rail, each step's page
// and buttons, and when the setup opens, floats, moves on and ends.
#include "learner/NativeNotes.h"
#include "onboarding/SetupController.h"
#include "onboarding/SetupParts.h"
#include "onboarding/SetupRail.h"
#include "onboarding/SetupView.h"
#include "onboarding/TryItStep.h"
#include "platform/fake/FakeAppearance.h"
#include "platform/fake/FakeWindowOps.h"
#include "preferences/Settings.h"
#include "preferences/Theme.h"
#include "support/EngineHarness.h"
#include "support/SetupFixture.h"
#include "ui/DefaultAction.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

using namespace quillmore;
using namespace quillmore::testing;
using Step = SetupModel::Step;
using Access = SetupModel::Access;

namespace {

// The visible button of `widget` with this text; none when there is none.
// New views of a shown window show once the events are handled.
QAbstractButton* button(QWidget* widget, const QString& text) {
    QCoreApplication::processEvents();
    // isVisibleTo asks whether the button would show if `widget` did, so a button on a hidden part
    // inside is passed over while `widget` itself need not be on the screen. The first match wins.
    for (QAbstractButton* b : widget->findChildren<QAbstractButton*>())
        if (b->text() == text && b->isVisibleTo(widget)) return b;
    return nullptr;
}

// The texts of the visible buttons with this object name, in the order findChildren gives them, so
// a test can compare a whole list and catch a row that is extra, hidden or out of place.
QStringList texts(QWidget* widget, const char* name) {
    QCoreApplication::processEvents();
    QStringList shown;
    for (QAbstractButton* b : widget->findChildren<QAbstractButton*>(name))
        if (b->isVisibleTo(widget)) shown.append(b->text());
    return shown;
}

// An empty result can mean no such label, a hidden one or one without text, and the tests' isEmpty
// checks accept all three. Only the first label with the name is looked at.
QString labelText(QWidget* widget, const char* name) {
    QCoreApplication::processEvents();
    QLabel* label = widget->findChild<QLabel*>(name);
    return label && label->isVisibleTo(widget) ? label->text() : QString();
}

// The key goes straight to `widget`, whatever has the focus, and is handled before this returns.
// Tests pass the whole view, so it is the view's default button that answers and not a focused
// row.
void pressReturn(QWidget* widget) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

// Sends only the enter event, with no pointer moved and no leave event for a widget hovered
// before. Hovering a second word therefore tests that the step itself moves on from the first.
void hover(QWidget* widget) {
    QEnterEvent enter(QPointF(2, 2), widget->mapToGlobal(QPointF(2, 2)), widget->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(widget, &enter);
}

// Drives SetupView and SetupModel without a controller: the model's callbacks only count, so a
// test sets by hand what a controller would bring about, such as a new access state. The member
// `model` hides the fixture's own, which is reached as SetupFixture::model.
class SetupWindowTest : public ::testing::Test, protected SetupFixture {
protected:
    // The second argument is the computer's languages; "pt-BR" is why Portuguese leads the
    // language list in the tests below.
    SetupWindowTest() : model(settings, {"pt-BR"}) {
        Theme::setAppearance(&appearance);
        model.finish = [this] { ++finishes; };
        model.requestAccess = [this] { ++requests; };
        model.openSettings = [this] { ++settingsOpened; };
        // The flag says whether access is already on. With true the access step starts out done,
        // as the rail test shows.
        model.reset(SetupModel::kAllSteps, false);
    }
    // Theme holds a pointer to a member of this test, so it is taken back here, before the member
    // is destroyed.
    ~SetupWindowTest() override { Theme::setAppearance(nullptr); }

    // Builds a new view on the model as it stands, so a test first goes to its step and then calls
    // this. The reference lasts until the next call, which replaces the view.
    SetupView& view(bool canOpenSettings = true) {
        shown = std::make_unique<SetupView>(model, viewServices(canOpenSettings));
        shown->show();
        return *shown;
    }
    // Ask again after a change of step or a new run: the view then has another page, and a pointer
    // kept from before is stale.
    QWidget* page() {
        QCoreApplication::processEvents();
        return shown->page();
    }
    // Leaves the step and comes back, as the learner would through the rail.
    void leaveAndComeBack(Step step, Step other) {
        // The old page is deleted later, by a posted event that processEvents leaves alone when no
        // event loop is running. Sending those events here makes sure that the page that was left
        // is really gone.
        model.go(other);
        model.go(step);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    FakeAppearance appearance;
    SetupModel model;
    // Declared after the model and the appearance, so it is destroyed before them and the view
    // does not outlive the model it shows.
    std::unique_ptr<SetupView> shown;
    int finishes = 0;
    int requests = 0;
    int settingsOpened = 0;
};

TEST_F(SetupWindowTest, TheRailListsTheRunsStepsWithMarksAnswersAndReach) {
    // A level that is not among the known ones, set before the reset, so that the rail's answer
    // for it can be checked further down.
    settings.setLevel("zz");
    model.reset({Step::language, Step::level}, false);
    SetupView& v = view();
    EXPECT_EQ(v.size(), QSize(712, 500));
    QStringList sections;
    for (QLabel* label : v.rail()->findChildren<QLabel*>("railSection")) sections.append(label->text());
    EXPECT_EQ(sections, QStringList{"ABOUT YOU"});
    EXPECT_EQ(texts(v.rail(), "railRow"), (QStringList{"Native language", "English level"}));

    // Now a full run with access already on: the rail must mark a step done although the two
    // before it are still open.
    model.reset(SetupModel::kAllSteps, true);
    QCoreApplication::processEvents();
    EXPECT_EQ(texts(v.rail(), "railRow").size(), 5);
    const auto row = [&](const QString& title) { return button(v.rail(), title); };
    const struct {
        const char* title;
        bool enabled;
        bool current;
        const char* value;
    } rows[] = {
        {"Native language", true, true, ""},  {"English level", false, false, ""},
        {"Allow Accessibility", true, false, "done"}, {"Try a fix", false, false, ""},
        {"Shortcuts and tray", false, false, ""},
    };
    // A row can be clicked when its step is current or done. Here that is the language, which is
    // current, and access, which is done; the other three are disabled.
    for (const auto& r : rows) {
        ASSERT_TRUE(row(r.title)) << r.title;
        EXPECT_EQ(row(r.title)->isEnabled(), r.enabled) << r.title;
        EXPECT_EQ(row(r.title)->isChecked(), r.current) << r.title;
        EXPECT_EQ(row(r.title)->accessibleDescription(), r.value) << r.title;
    }
    QStringList answers;
    for (QLabel* label : v.rail()->findChildren<QLabel*>("railAnswer")) answers.append(label->text());
    EXPECT_EQ(answers, QStringList{"On"});

    // An empty language completed without a save is what makes a skipped step. completeStep moves
    // on to the level, and saveLevel then keeps "zz", which gives the three answers expected
    // below.
    model.setLanguage("");
    model.completeStep();
    model.saveLevel();
    QCoreApplication::processEvents();
    // The list still holds the "On" read before; without clearing it the comparison would see four
    // answers.
    answers.clear();
    for (QLabel* label : v.rail()->findChildren<QLabel*>("railAnswer")) answers.append(label->text());
    EXPECT_EQ(answers, (QStringList{"Skipped", "zz", "On"}))
        << "a skipped language says so; an unknown level is itself";
    EXPECT_EQ(row("Native language")->accessibleDescription(), "skipped");
    EXPECT_FALSE(row("Native language")->findChild<setupparts::Marker*>()->isDone()) << "no tick for a skipped step";
    EXPECT_TRUE(row("English level")->findChild<setupparts::Marker*>()->isDone());
    row("Native language")->click();
    EXPECT_EQ(model.step(), Step::language);
}

TEST_F(SetupWindowTest, TheLanguageStepPicksTypesAndSaves) {
    SetupView& v = view();
    QWidget* p = page();
    QStringList rows = texts(p, "languageRow");
    // Portuguese first, as the computer's language, then the others, and the row for English last.
    // A typed language adds a row of its own, which makes the 17 further down.
    ASSERT_EQ(rows.size(), 16);
    EXPECT_EQ(rows.first(), "Portugu\u00EAs");
    EXPECT_EQ(rows.last(), "English is my first language");
    EXPECT_FALSE(labelText(p, "computerNoteText").isEmpty());
    EXPECT_EQ(labelText(p, "languageExplanation"),
              "Cards add a hint when your language explains a mistake, and Explain can translate into it.");
    // The same page is read before and after, so its text has to follow the engine's status while
    // it is on show.
    SetupFixture::model.setEngineStatus("no model configured");
    EXPECT_EQ(labelText(p, "languageExplanation"),
              "Cards add a hint when your language explains a mistake, and with the AI model, Explain can translate "
              "into it.")
        << "translating needs the model";
    SetupFixture::model.setEngineStatus("ready");

    auto* search = p->findChild<QLineEdit*>("languageSearch");
    // No row matches, so the list offers the typed text itself. The English row stays whatever is
    // searched for.
    search->setText("Swahili");
    EXPECT_EQ(texts(p, "languageRow"), (QStringList{"Use \u201CSwahili\u201D", "English is my first language"}));
    button(p, "Use \u201CSwahili\u201D")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(search->text(), "");
    rows = texts(p, "languageRow");
    EXPECT_EQ(rows.first(), "Swahili");
    EXPECT_EQ(rows.size(), 17);
    EXPECT_EQ(labelText(p, "hintText"), "No hints for Swahili yet. With the AI model, Explain can still translate into it.");
    EXPECT_TRUE(labelText(p, "computerNoteText").isEmpty());
    auto* box = p->findChild<QCheckBox*>("explainInNative");
    EXPECT_EQ(box->text(), "Also explain rules in Swahili");
    box->setChecked(true);

    // Rows are found by the language's own name, but the model holds the English one: "Deutsch" is
    // picked and "German" is stored.
    search->setText("Deutsch");
    button(p, "Deutsch")->click();
    EXPECT_EQ(search->text(), "Deutsch") << "a language row leaves the search alone";
    EXPECT_EQ(model.language(), "German");

    // The search is the page's own: it starts empty when the step is shown again.
    leaveAndComeBack(Step::language, Step::level);
    EXPECT_EQ(page()->findChild<QLineEdit*>("languageSearch")->text(), "");

    pressReturn(&v);
    EXPECT_EQ(settings.nativeLanguage(), "German");
    // The box was ticked while Swahili was picked; the choice holds through the change to German
    // and the rebuilt page.
    EXPECT_TRUE(settings.explainInNativeLanguage());
    EXPECT_EQ(model.step(), Step::level);

    // A new run shows its first page afresh, even the page on show.
    model.go(Step::language);
    // Text is left in the search on purpose. The reset leads to the step already on show, so a
    // view that only rebuilt its page on a change of step would keep "deu".
    page()->findChild<QLineEdit*>("languageSearch")->setText("deu");
    model.reset(SetupModel::kAllSteps, false);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(page()->findChild<QLineEdit*>("languageSearch")->text(), "");
}

// The list is built anew on every pick; the row clicked had the keyboard's focus, and as the old
// rows went the focus ran down the list, which scrolled after it.
TEST_F(SetupWindowTest, PickingALanguageLeavesTheListWhereItWas) {
    SetupView& v = view();
    // The scrolling to be caught follows the keyboard's focus, and a widget gets that only in an
    // active window.
    v.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&v));
    QWidget* p = page();
    auto* list = p->findChild<QScrollArea*>("languageList");
    ASSERT_NE(list, nullptr);
    QScrollBar* bar = list->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "the list must be taller than its area";
    // From the top and from the middle, since a list that jumped back to the top on each pick
    // would pass the first round.
    for (const int from : {0, bar->maximum() / 2}) {
        bar->setValue(from);
        QAbstractButton* row = nullptr;
        // Ends on the last row that can be seen in the list's area; rows scrolled out of it have
        // an empty visible region. Portuguese is left out because it is already picked at the
        // start. The rows are looked up anew in each round, as a pick replaces them.
        for (QAbstractButton* b : p->findChildren<QAbstractButton*>("languageRow"))
            if (b->isVisibleTo(p) && !b->visibleRegion().isEmpty() && b->text() != "Portugu\u00EAs") row = b;
        ASSERT_NE(row, nullptr);
        // Copied before the click, which may delete the row.
        const QString picked = row->text();
        // A real mouse click, because it gives the row the focus as a learner's click does.
        // Calling click() would not, and the test would pass without trying anything.
        QTest::mouseClick(row, Qt::LeftButton);
        QCoreApplication::processEvents();
        EXPECT_EQ(NativeNotes::endonyms().value(model.language()), picked);
        EXPECT_EQ(bar->value(), from) << "after a click on " << picked.toStdString();
    }
}

// Uses a model of its own with no computer languages, so that nothing is picked beforehand. The
// stored "Polish" is there to show whether Skip writes to the settings.
TEST_F(SetupWindowTest, WithoutALanguageContinueWaitsAndSkipSavesNothing) {
    settings.setNativeLanguage("Polish");
    SetupModel bare(settings, {});
    bare.finish = [] {};
    bare.reset(SetupModel::kAllSteps, false);
    bare.setLanguage("");
    SetupView v(bare, viewServices());
    v.show();
    QCoreApplication::processEvents();
    QWidget* p = v.page();
    EXPECT_FALSE(button(p, "Continue")->isEnabled());
    EXPECT_FALSE(p->findChild<QCheckBox*>("explainInNative")->isEnabled());
    EXPECT_EQ(p->findChild<QCheckBox*>("explainInNative")->text(), "Also explain rules in my language");
    pressReturn(&v);
    EXPECT_EQ(bare.step(), Step::language) << "Return does nothing while Continue is disabled";

    // English is a pick, so Continue is enabled, yet Skip afterwards drops it: the model's
    // language is empty again, the step counts as done and "Polish" stays stored.
    button(p, "English is my first language")->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(p->findChild<QCheckBox*>("explainInNative")) << "English needs no explanations in it";
    EXPECT_TRUE(button(p, "Continue")->isEnabled());
    button(p, "Skip")->click();
    EXPECT_EQ(settings.nativeLanguage(), "Polish");
    EXPECT_TRUE(bare.isDone(Step::language));
    EXPECT_EQ(bare.language(), "");
    EXPECT_EQ(bare.step(), Step::level);
}

TEST_F(SetupWindowTest, TheLevelCheckScoresSixOfSixAndUsesItsLevel) {
    model.go(Step::level);
    SetupView& v = view();
    QWidget* p = page();
    EXPECT_EQ(texts(p, "levelCard").size(), 5);
    // A card changes the model alone. The settings keep their "B1" until Continue or one of the
    // check's "Use" buttons saves.
    button(p, "C1")->click();
    EXPECT_EQ(model.level(), "C1");
    EXPECT_EQ(settings.level(), "B1") << "only Continue saves";

    button(p, "Not sure? 1-minute check")->click();
    // B, C, A, B, C, B.
    for (int option : {1, 2, 0, 1, 2, 1}) {
        QCoreApplication::processEvents();
        // Asked for in each round, since the default button changes with the question: it starts
        // disabled and is enabled by an answer.
        QAbstractButton* next = v.defaultAction().button();
        ASSERT_TRUE(next);
        EXPECT_FALSE(next->isEnabled()) << "nothing picked yet";
        const QStringList options = texts(p, "checkOption");
        ASSERT_EQ(options.size(), 3);
        button(p, options[option])->click();
        QCoreApplication::processEvents();
        // A second click on another option, for example index 0 after 2, because (2 + 1) % 3 is 0.
        // The score of 6 below shows that the first answer is the one that counts.
        button(p, options[(option + 1) % 3])->click();
        QCoreApplication::processEvents();
        EXPECT_FALSE(labelText(p, "checkRule").isEmpty());
        EXPECT_TRUE(v.defaultAction().button()->isEnabled());
        // The index runs from 0 to 5, so 5 is the last question and its button leads to the
        // result.
        EXPECT_EQ(v.defaultAction().button()->text(), model.levelCheck()->index == 5 ? "See my level" : "Next question");
        pressReturn(&v);
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(labelText(p, "checkScore"), "You got 6 of 6 right");
    ASSERT_TRUE(button(p, "Use C2"));
    // Takes the check's level over into the cards without saving it, unlike the "Use" button,
    // which saves and moves on.
    button(p, "Pick it myself")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(model.level(), "C2");
    EXPECT_TRUE(button(p, "C2")->isChecked());
    EXPECT_EQ(settings.level(), "B1");

    button(p, "Not sure? 1-minute check")->click();
    QCoreApplication::processEvents();
    button(p, "Skip, I\u2019ll pick my level")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(model.level(), "C2") << "skipping keeps the level";
    button(p, "Not sure? 1-minute check")->click();
    // Puts the check straight at its result: index 6 is one past the last question, and 4 right
    // answers give B2, where 6 gave C2.
    model.setLevelCheck(LevelCheck{6, std::nullopt, 4});
    QCoreApplication::processEvents();
    button(p, "Use B2")->click();
    EXPECT_EQ(settings.level(), "B2");
    EXPECT_EQ(model.step(), Step::access);
}

TEST_F(SetupWindowTest, TheAccessStepExplainsWaitsAndMovesOnOnceGranted) {
    model.go(Step::access);
    SetupView& v = view();
    QWidget* p = page();
    ASSERT_TRUE(button(p, "Not now"));
    pressReturn(&v);
    EXPECT_EQ(requests, 1);

    // The request above was only counted, so the state that follows it is set by hand.
    model.setAccess(Access::switchOn);
    QCoreApplication::processEvents();
    EXPECT_FALSE(labelText(p, "accessHint").isEmpty());
    EXPECT_EQ(labelText(p, "accessStatusText"), "Waiting for access. This moves on by itself.");
    EXPECT_EQ(v.defaultAction().button(), nullptr) << "Return waits for the grant";
    button(p, "Open Accessibility Settings")->click();
    EXPECT_EQ(settingsOpened, 1);
    // While waiting, Back returns to the step's own explanation and not to the step before.
    button(p, "Back")->click();
    EXPECT_EQ(model.access(), Access::why);

    // The grant arrives while the explanation is on show, so the page must go to its granted state
    // without passing through the waiting one again.
    model.setAccess(Access::granted);
    QCoreApplication::processEvents();
    EXPECT_EQ(labelText(p, "accessStatusText"), "All set. Checking is on.");
    EXPECT_TRUE(labelText(p, "accessHint").isEmpty());
    EXPECT_FALSE(button(p, "Back"));
    pressReturn(&v);
    EXPECT_TRUE(model.isDone(Step::access));
    EXPECT_EQ(model.step(), Step::tryIt);
}

// The access step must still offer a way back when the services cannot open the system's settings.
TEST_F(SetupWindowTest, WithoutASettingsProgramThereIsNoButtonToOpenIt) {
    model.go(Step::access);
    model.setAccess(Access::switchOn);
    view(false);
    EXPECT_FALSE(button(page(), "Open Accessibility Settings"));
    EXPECT_TRUE(button(page(), "Back"));
}

TEST_F(SetupWindowTest, NotNowOnALaterRunEndsTheSetup) {
    // Every other step is done, so "Not now" has nothing to move on to and finishes the run. On a
    // finish the access step stays open, since access was not given.
    model.setDone({Step::language, Step::level, Step::tryIt, Step::shortcuts});
    model.go(Step::access);
    view();
    button(page(), "Not now")->click();
    EXPECT_EQ(finishes, 1);
    EXPECT_FALSE(model.isDone(Step::access));
    // The finish callback here only counts, so the view is still there and Back can be tried; from
    // the explanation it goes to the step before.
    button(page(), "Back")->click();
    EXPECT_EQ(model.step(), Step::level);
}

TEST_F(SetupWindowTest, TryItFixesBothWordsAndTheLightOfTheFirstOutlivesNothing) {
    model.markDone(Step::access);
    model.go(Step::tryIt);
    SetupView& v = view();
    auto* step = qobject_cast<TryItStep*>(page());
    ASSERT_TRUE(step);
    EXPECT_EQ(button(step, "Skip")->text(), "Skip");
    QList<QAbstractButton*> words = step->findChildren<QAbstractButton*>("practiceWord");
    ASSERT_EQ(words.size(), 2);
    EXPECT_EQ(words[0]->accessibleName(), "report, possible mistake");
    // Hovering opens a word's card, and only one is open at a time: `open` holds the index of the
    // word, 1 after the second hover. That also leaves a single visible "Fix" to find.
    hover(words[0]);
    hover(words[1]);
    EXPECT_EQ(step->state().open, 1);
    ASSERT_TRUE(button(step, "Fix"));
    button(step, "Fix")->click();
    EXPECT_EQ(words[1]->text(), "have");
    EXPECT_EQ(words[1]->accessibleName(), "have");
    // With the second word fixed, the card of the one still wrong opens by itself.
    EXPECT_EQ(step->state().open, 0);
    // The second fix comes 500 after the first. The advance of 700 then takes the clock to 1200
    // after the first, when its light is due to go out, and the last 500 to 1200 after the second.
    time.advance(500);
    QCoreApplication::processEvents();
    button(step, "Fix")->click();
    EXPECT_EQ(words[0]->text(), "the report");
    EXPECT_EQ(step->state().glow, 0);
    time.advance(700);
    EXPECT_EQ(step->state().glow, 0) << "the first fix's reset leaves the second lit";
    time.advance(500);
    // `glow` is an optional index, so this asks whether a light is on at all. Comparing with 0
    // would ask about the first word.
    EXPECT_FALSE(step->state().glow);
    QCoreApplication::processEvents();
    EXPECT_TRUE(step->findChild<QWidget*>("completion"));
    EXPECT_EQ(v.defaultAction().button()->text(), "Continue");

    // A fix whose light is still on when the step is left: its reset is dropped with the step.
    leaveAndComeBack(Step::tryIt, Step::level);
    auto* again = qobject_cast<TryItStep*>(page());
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->state().fixed.isEmpty()) << "coming back starts afresh";
    hover(again->findChildren<QAbstractButton*>("practiceWord")[0]);
    button(again, "Fix")->click();
    model.go(Step::level);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A reset still pending here would run against a deleted step in the advance that follows.
    EXPECT_EQ(time.pendingCount(), 0);
    time.advance(2000);
}

TEST_F(SetupWindowTest, TryItNotesFollowTheSettingAndTheLanguage) {
    model.markDone(Step::access);
    model.go(Step::tryIt);
    view();
    auto* step = qobject_cast<TryItStep*>(page());
    ASSERT_TRUE(step);
    model.setLanguage("Russian");
    // Read before the setting is touched and checked at the end: without a note to begin with, the
    // two checks for none would prove nothing.
    const bool russian = step->note(0).has_value();
    settings.setShowNativeNotes(false);
    EXPECT_FALSE(step->note(0));
    settings.setShowNativeNotes(true);
    model.pickEnglish();
    EXPECT_FALSE(step->note(0));
    EXPECT_TRUE(russian) << "Russian has a note on articles";
}

TEST_F(SetupWindowTest, ShortcutsFollowTheStoreAndReturnStartsWriting) {
    model.setDone({Step::language, Step::level, Step::access, Step::tryIt});
    model.go(Step::shortcuts);
    SetupView& v = view();
    QWidget* p = page();
    QStringList shown;
    // Takes in hidden labels too, and joins them below, so that "menu bar" is found wherever on
    // the page it might be.
    for (QLabel* label : p->findChildren<QLabel*>()) shown << label->text();
    EXPECT_TRUE(shown.contains("Shortcuts and the tray")) << "this desktop has no menu bar";
    EXPECT_FALSE(shown.join('\n').contains("menu bar"));
    EXPECT_EQ(p->findChildren<QWidget*>("shortcutKey").size(), 4);
    // An action without a shortcut loses its key, which takes the count from 4 to 3. The deferred
    // deletions must run first, because findChildren still counts the widgets of the replaced
    // rows.
    hotkeys.set(std::nullopt, Hotkeys::Action::checkSelection);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(p->findChildren<QWidget*>("shortcutKey").size(), 3);
    int menus = 0;
    // Set after the view was built, so the button has to use the callback the model has at the
    // time of the click.
    model.showMenu = [&] { ++menus; };
    button(p, "Open menu")->click();
    EXPECT_EQ(menus, 1);
    pressReturn(&v);
    EXPECT_EQ(finishes, 1);
    button(p, "Back")->click();
    EXPECT_EQ(model.step(), Step::tryIt);
}

// Runs the real controller on fake windows, clock and accessibility. The controller is declared
// after the fakes it uses and so is destroyed before them; `menus` counts how often it asks for
// the menu.
class SetupControllerTest : public ::testing::Test, protected SetupFixture {
protected:
    SetupControllerTest() {
        appearance.reduce = true;
        Theme::setAppearance(&appearance);
    }
    ~SetupControllerTest() override { Theme::setAppearance(nullptr); }

    // A second call replaces the controller but keeps the settings and the count of menus, which
    // is how a test plays the next launch.
    SetupController& make() {
        controller = std::make_unique<SetupController>(services(windows, {"de-DE"}));
        controller->onShowMenu = [this] { ++menus; };
        return *controller;
    }
    // There may be no window at all, as after a launch that has nothing to set up.
    bool shown() const { return controller->window() && controller->window()->isOnScreen(); }
    // Needs a window that exists. Closing may take a while, so it waits for the window to go. A
    // failed ASSERT leaves only this helper, and the test goes on.
    void closeWindow() {
        controller->window()->close();
        ASSERT_TRUE(waitUntil([&] { return !controller->window()->isVisible(); }));
    }

    FakeAppearance appearance;
    FakeWindowOps windows;
    std::unique_ptr<SetupController> controller;
    int menus = 0;
};

TEST_F(SetupControllerTest, StartUpDecidesTheRunFromTheStoredStateAndTheTrust) {
    // An unfinished setup runs all the steps, or just language and level if the tour was shown,
    // plus access when it is not trusted. A finished one comes back only without trust, at the
    // access step with the rest done; with trust nothing opens.
    const struct {
        bool setupDone;
        bool trusted;
        bool tourShown;
        bool shows;
        QList<Step> steps;
        QSet<Step> done;
        Step step;
    } cases[] = {
        {false, true, false, true, SetupModel::kAllSteps, {Step::access}, Step::language},
        {false, false, false, true, SetupModel::kAllSteps, {}, Step::language},
        {false, true, true, true, {Step::language, Step::level}, {Step::access}, Step::language},
        {false, false, true, true, {Step::language, Step::level, Step::access}, {}, Step::language},
        {true, false, false, true, SetupModel::kAllSteps, {Step::language, Step::level, Step::tryIt, Step::shortcuts},
         Step::access},
        {true, true, true, false, SetupModel::kAllSteps, {}, Step::language},
    };
    for (const auto& c : cases) {
        {
            // The block closes the file, so its contents are written out before Settings reads
            // them.
            QFile file(folder.filePath("settings.json"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(QJsonDocument(QJsonObject{{"setupDone", c.setupDone}, {"tourShown", c.tourShown}}).toJson());
        }
        Settings reread(folder.filePath("settings.json"));
        controller = std::make_unique<SetupController>(services(windows, {}, &reread));
        accessibility.enabled = c.trusted;
        controller->launch(c.trusted);
        EXPECT_EQ(shown(), c.shows) << c.setupDone << c.trusted << c.tourShown;
        // With no window there is no run to compare; the steps in such a row are only fillers.
        if (!c.shows) continue;
        EXPECT_EQ(controller->model().steps(), c.steps);
        EXPECT_EQ(controller->model().done(), c.done);
        EXPECT_EQ(controller->model().step(), c.step);
        EXPECT_EQ(controller->isFirstRun(), !c.setupDone);
        controller.reset();
    }
}

TEST_F(SetupControllerTest, TheWindowOpensUnderThePointerAndFloatsAfterTheAccessStep) {
    // Two screens side by side. The pointer at x 1500 is on the second, which starts at 1280.
    windows.areas = {{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)}, {QRect(1280, 0, 1280, 800), QRect(1280, 0, 1280, 800)}};
    windows.at = QPoint(1500, 300);
    accessibility.enabled = false;
    make().launch(false);
    StickerWindow* window = controller->window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "Set up Quillmore");
    EXPECT_GE(window->frameGeometry().left(), 1280) << "on the screen under the pointer";
    EXPECT_FALSE(windows.isFloating(window));
    EXPECT_GE(windows.activations, 1);
    // The window floats while the practice step is on show and stops when the learner goes back to
    // access, so it depends on the current step and not on what is done.
    controller->model().markDone(Step::access);
    controller->model().go(Step::tryIt);
    EXPECT_TRUE(windows.isFloating(window));
    controller->model().go(Step::access);
    EXPECT_FALSE(windows.isFloating(window));
}

TEST_F(SetupControllerTest, ContinueOnAccessSwitchesItOnAndMovesOnAfterAMoment) {
    accessibility.enabled = false;
    make().launch(false);
    SetupModel& model = controller->model();
    model.go(Step::access);
    // This callback is the controller's own: it switches the fake access on, sees the grant and
    // starts the wait before moving on.
    model.requestAccess();
    EXPECT_TRUE(accessibility.enabled);
    EXPECT_EQ(model.access(), Access::granted);
    EXPECT_TRUE(model.isDone(Step::access));
    // One short of the 1400 the step stays on show, and the last one moves it, which pins the
    // length of the wait.
    time.advance(1399);
    EXPECT_EQ(model.step(), Step::access);
    time.advance(1);
    EXPECT_EQ(model.step(), Step::tryIt);

    // Left before the moment is up: the setup stays where the learner went.
    model.go(Step::access);
    controller->granted();
    model.go(Step::level);
    time.advance(1400);
    EXPECT_EQ(model.step(), Step::level);
}

TEST_F(SetupControllerTest, GrantedElsewhereOnlyMarksTheStep) {
    accessibility.enabled = false;
    make().launch(false);
    SetupModel& model = controller->model();
    // On another step a grant must not start the wait, or the learner would be moved away from the
    // page being read.
    model.go(Step::level);
    controller->granted();
    EXPECT_EQ(model.access(), Access::granted);
    EXPECT_TRUE(model.isDone(Step::access));
    EXPECT_EQ(time.pendingCount(), 0);

    // After the setup was finished, with the window closed, nothing comes up.
    settings.setSetupDone(true);
    closeWindow();
    model.go(Step::access);
    controller->granted();
    EXPECT_FALSE(shown());
}

TEST_F(SetupControllerTest, AFirstRunIntroducesTheMenuOnceHoweverItEnds) {
    accessibility.enabled = true;
    make().launch(true);
    SetupModel& model = controller->model();
    // With language and level answered and access trusted, closing counts as finishing, even on
    // the practice step. The test after this one closes before the level is answered, and the
    // setup stays open.
    model.markDone(Step::language);
    model.markDone(Step::level);
    model.go(Step::tryIt);
    closeWindow();
    EXPECT_TRUE(settings.setupDone()) << "closed after the answers while trusted";
    EXPECT_TRUE(settings.menuIntroduced());
    EXPECT_EQ(menus, 1);

    // By now the menu has been introduced. It opens when asked for, which makes 2, but finishing
    // this run does not open it again.
    controller->restart();
    model.go(Step::shortcuts);
    model.showMenu();
    EXPECT_EQ(menus, 2) << "a later run opens the menu by itself";
    model.finish();
    EXPECT_EQ(menus, 2);
}

TEST_F(SetupControllerTest, ClosingEarlyLeavesTheSetupForTheNextLaunch) {
    accessibility.enabled = true;
    make().launch(true);
    controller->model().go(Step::level);
    closeWindow();
    EXPECT_FALSE(settings.setupDone());
    EXPECT_TRUE(settings.menuIntroduced());
    EXPECT_EQ(menus, 1);
    make().launch(true);
    EXPECT_TRUE(shown());
    // The setup is not done, yet this is no first run any more, because the menu was introduced
    // when the window closed.
    EXPECT_FALSE(controller->isFirstRun());
}

TEST_F(SetupControllerTest, ATwoStepRunEndsWithTheLevel) {
    accessibility.enabled = true;
    {
        // Only the shown tour is stored, which with access trusted gives a run of language and
        // level alone.
        QFile file(folder.filePath("settings.json"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(R"({"tourShown": true})");
    }
    Settings reread(folder.filePath("settings.json"));
    controller = std::make_unique<SetupController>(services(windows, {}, &reread));
    controller->onShowMenu = [this] { ++menus; };
    controller->launch(true);
    SetupModel& model = controller->model();
    model.saveLanguage();
    // The level is the last step here, so saving it ends the run: the settings are written and the
    // menu opens at once, while the window may take longer to close.
    model.saveLevel();
    EXPECT_TRUE(reread.setupDone());
    EXPECT_TRUE(reread.menuIntroduced());
    EXPECT_EQ(menus, 1);
    ASSERT_TRUE(waitUntil([&] { return !controller->window()->isVisible(); }));
    EXPECT_EQ(menus, 1) << "the close that follows opens nothing more";
}

TEST_F(SetupControllerTest, ShowAccessOpensTheStepAfterAFinishedSetupOrOnlyRaisesTheWindow) {
    settings.setSetupDone(true);
    accessibility.enabled = false;
    // No window is open yet, so this starts a run at the access step with the others marked done.
    make().showAccess();
    SetupModel& model = controller->model();
    EXPECT_TRUE(shown());
    EXPECT_EQ(model.step(), Step::access);
    EXPECT_EQ(model.done(), (QSet<Step>{Step::language, Step::level, Step::tryIt, Step::shortcuts}));
    model.go(Step::level);
    controller->showAccess();
    EXPECT_EQ(model.step(), Step::level) << "an open window is only brought forward";
    model.go(Step::access);
    model.openSettings();
    EXPECT_EQ(accessibilitySettings.opens, 1);
    // With no settings program installed the call does nothing, and the count stays at 1.
    accessibilitySettings.installed.reset();
    model.openSettings();
    EXPECT_EQ(accessibilitySettings.opens, 1);
}

}  // namespace
