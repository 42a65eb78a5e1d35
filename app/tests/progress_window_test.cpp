// The progress window and its model over a scripted engine: what each show asks for, the tab it
// opens on, replies in any order and failed ones, the one lesson window, and the tab pills.
#include "progress/ProgressWindowController.h"

#include "lessons/LessonWindowController.h"
#include "platform/fake/FakeAppearance.h"
#include "platform/fake/FakeWorkspace.h"
#include "support/ReadyModel.h"
#include "support/EngineHarness.h"
#include "support/ProgressFixtures.h"
#include "support/ScriptedEngine.h"

#include <gtest/gtest.h>

#include <QEnterEvent>
#include <QTest>

using namespace quillmore;
using namespace quillmore::testing;
using Tab = ProgressTab;

namespace {

using Asked = std::pair<qsizetype, qsizetype>;

// Drives the controller as the application would, through show() and the engine's replies, and
// judges most steps by how far the request counts from asked() have moved. The controller comes
// last among the members because it is built from references to the ones above.
class ProgressWindowTest : public ::testing::Test {
protected:
    ProgressWindowTest() : controller(engine.client, engine.settings, modelState, engine.time, engine.time, workspace) {
        Theme::setAppearance(&appearance);
    }
    ~ProgressWindowTest() override { Theme::setAppearance(nullptr); }

    ProgressModel& model() { return controller.model(); }
    // Closing may take a while to hide the window, so the helper waits for it; a show() sent too
    // early would meet a window that is still visible. A failed ASSERT here leaves only this
    // helper, and the calling test goes on.
    void close() {
        controller.window()->close();
        ASSERT_TRUE(waitUntil([&] { return !controller.window()->isVisible(); }));
    }
    // Requests of each kind so far.
    Asked asked() const { return {engine.count("stats"), engine.count("profile")}; }

    FakeAppearance appearance;
    FakeWorkspace workspace;
    ScriptedEngine engine;
    ReadyModel modelState;
    ProgressWindowController controller;
};

}  // namespace

TEST_F(ProgressWindowTest, EachShowOpensTheTabAskedForAndAsksOnceForStatsAndProfile) {
    // The window is made by the first show(), not by the constructor, so there is no pointer to
    // read before that.
    EXPECT_FALSE(controller.window());
    controller.show(Tab::history);
    StickerWindow* window = controller.window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "Your progress");
    EXPECT_EQ(window->size(), QSize(680, 640));
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
    EXPECT_TRUE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(model().tab(), Tab::history);
    EXPECT_EQ(controller.view()->scrollArea(Tab::history)->isVisible(), true);
    EXPECT_EQ(asked(), Asked(1, 1));

    // The window is already open here. Asking for another tab still counts as a show and sends one
    // more pair of requests.
    controller.show(Tab::insights);
    EXPECT_EQ(model().tab(), Tab::insights);
    EXPECT_TRUE(controller.view()->pill(Tab::insights)->isSelected());
    EXPECT_FALSE(controller.view()->pill(Tab::history)->isSelected());
    EXPECT_EQ(asked(), Asked(2, 2));

    close();
    controller.show(Tab::insights);
    // Closing only hides the window: the next show() returns the same pointer and asks again,
    // which makes three pairs so far.
    EXPECT_EQ(controller.window(), window) << "the same window comes back";
    EXPECT_EQ(asked(), Asked(3, 3));

    // Back from the task bar: the numbers are asked for again; a show that restores it asks once.
    window->showMinimized();
    // Clears only the minimized bit and keeps the other state flags, which is how a restore that
    // does not go through show() looks to the window.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    EXPECT_EQ(asked(), Asked(4, 4));
    window->showMinimized();
    // Here two reasons to reload coincide, the show and the restore it causes. Together they may
    // add only one pair, from 4 to 5.
    controller.show(Tab::insights);
    EXPECT_EQ(asked(), Asked(5, 5));
    EXPECT_FALSE(window->isMinimized());
}

TEST_F(ProgressWindowTest, RepliesLandInTheOrderTheyComeAndAFailureEmptiesItsField) {
    controller.show(Tab::insights);
    engine.answerLast("profile", profileReply(bareProfile(4)));
    engine.answerLast("stats", statsReply({categoryStat("article", 3)}));
    // The profile was answered before the stats, the reverse of what a fixed order might expect.
    // ASSERT is used because the next line reads through the value.
    ASSERT_TRUE(model().profile());
    EXPECT_EQ(model().profile()->due, 4);
    ASSERT_TRUE(model().stats());
    EXPECT_EQ(model().stats()->byCategory.size(), 1);

    // Two reloads whose replies cross: each one replaces what came before.
    model().reload();
    model().reload();
    // Gives the positions of all profile requests so far, oldest first. The last two belong to the
    // two reloads above.
    const QList<qsizetype> profiles = engine.indexesOf("profile");
    // The newer request is answered first with 7 and the older one second with 5. The model keeps
    // 5, so it does not match replies to the order of the requests.
    engine.answer(profiles.last(), profileReply(bareProfile(7)));
    engine.answer(profiles[profiles.size() - 2], profileReply(bareProfile(5)));
    EXPECT_EQ(model().profile()->due, 5) << "applied as it came, not by when it was asked";

    // Each reply serves both commands. The second one claims success but holds a number where the
    // stats belong and a string as the due count, so it must be treated like an error when it is
    // read.
    const struct {
        const char* name;
        QJsonObject reply;
    } failures[] = {
        {"an error", failure("store unavailable")},
        {"a value that does not read", QJsonObject{{"ok", true}, {"stats", 3}, {"profile", QJsonObject{{"due", "x"}}}}},
    };
    for (const auto& row : failures) {
        SCOPED_TRACE(row.name);
        model().reload();
        engine.answerLast("stats", row.reply);
        engine.answerLast("profile", row.reply);
        EXPECT_FALSE(model().stats());
        EXPECT_FALSE(model().profile());
        // Some requests are still open, such as the stats of the two crossed reloads. They are
        // answered here too, so that none is left over for the next round.
        for (qsizetype i = 0; i < engine.requests.size(); ++i)
            if (!engine.requests[i].answered) engine.answer(i, row.reply);
    }

    // With the engine not running both fail within the call.
    EngineClient down(engine.settings, engine.time, engine.time);
    // Built on a client of its own and not the scripted one. It is declared after that client, so
    // it is destroyed first and never outlives the reference it holds.
    ProgressModel offline(down, engine.settings, modelState, engine.time, engine.time);
    offline.reload();
    EXPECT_FALSE(offline.stats());
    EXPECT_FALSE(offline.profile());
}

TEST_F(ProgressWindowTest, OneLessonWindowServesEveryOpenerAndAFinishedLessonReloads) {
    LessonWindowController& lessons = model().lessons();
    EXPECT_EQ(&model().lessons(), &lessons) << "made once";
    EXPECT_FALSE(controller.window()) << "the lessons need no progress window";
    // Walks a lesson to its end without the progress window: show() sends the request, the reply
    // fills the lesson, start() begins it, and the answer is graded before next() moves on.
    lessons.show("article");
    engine.answerLast("lesson", lessonReply(lessonJson(1)));
    lessons.model().start();
    lessons.model().practice().submit("an");
    engine.answerLast("practice_answer", gradeReply(true, "an"));
    // Taken after the grade has come in, so the difference below belongs to next() alone, which
    // finishes the lesson.
    const auto before = asked();
    lessons.model().practice().next();
    EXPECT_EQ(asked(), Asked(before.first + 1, before.second + 1)) << "reloaded with the window never shown";
}

// A practice answer, a fix, a word added or removed, sentences forgotten: the open window's
// counts are asked for again ("Practice now · 1" after that one item was practised).
// A reload that brings what the window already shows rebuilds no tab, so its scroll and focus
// stay; a reply that differs is shown anew.
TEST_F(ProgressWindowTest, OnlyAReplyThatDiffersRebuildsItsTab) {
    controller.show(Tab::insights);
    engine.answerLast("profile", profileReply(bareProfile(4)));
    engine.answerLast("stats", statsReply({categoryStat("article", 3)}));
    // Looks up the content widget afresh on each call. A rebuild puts a new widget into the scroll
    // area, so comparing pointers tells whether one took place.
    const auto tab = [&](Tab t) { return controller.view()->scrollArea(t)->widget(); };
    QWidget* insights = tab(Tab::insights);
    QWidget* history = tab(Tab::history);

    // The replies repeat the first ones value for value, so both tabs must keep their widgets.
    model().reload();
    engine.answerLast("profile", profileReply(bareProfile(4)));
    engine.answerLast("stats", statsReply({categoryStat("article", 3)}));
    EXPECT_EQ(tab(Tab::insights), insights);
    EXPECT_EQ(tab(Tab::history), history);

    model().reload();
    engine.answerLast("profile", profileReply(bareProfile(5)));
    // Only one number differs in each reply, 5 for 4 in the profile and 4 for 3 in the stats, and
    // that is enough to rebuild the tab it belongs to.
    engine.answerLast("stats", statsReply({categoryStat("article", 4)}));
    EXPECT_NE(tab(Tab::insights), insights);
    EXPECT_NE(tab(Tab::history), history);
}

TEST_F(ProgressWindowTest, WhileOpenEveryChangeOfTheLearnersDataReloads) {
    controller.show(Tab::insights);
    const QJsonObject ok{{"ok", true}};
    // What counts is a successful reply to a command that changes the learner's data. The same
    // practice_answer reloads when it succeeds and not when it fails, and check_fast and
    // practice_preview never do.
    const struct {
        const char* cmd;
        QJsonObject reply;
        bool reloads;
    } cases[] = {
        {"practice_answer", gradeReply(true, "an"), true},
        {"feedback", ok, true},
        {"feedback_chain", ok, true},
        {"add_word", ok, true},
        {"remove_word", ok, true},
        {"forget_sentences", ok, true},
        {"practice_answer", failure("unknown exercise"), false},
        {"check_fast", ok, false},
        {"practice_preview", ok, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cmd);
        const Asked before = asked();
        // The callback does nothing, so the reload cannot come from the sender; it has to come
        // from the model's side noticing the reply on the shared client.
        engine.client.send(c.cmd, {}, [](const QJsonObject&) {});
        engine.answerLast(c.cmd, c.reply);
        EXPECT_EQ(asked(), c.reloads ? Asked(before.first + 1, before.second + 1) : before);
    }

    close();
    // The count is taken after the window has gone, so a reload caused by the reply below would
    // show.
    const Asked closed = asked();
    engine.client.send("practice_answer", {}, [](const QJsonObject&) {});
    engine.answerLast("practice_answer", gradeReply(true, "an"));
    EXPECT_EQ(asked(), closed) << "a closed window asks when it opens again";
}

TEST_F(ProgressWindowTest, APillClickChangesTheTabWithoutScalingUnderReduceMotion) {
    controller.show(Tab::insights);
    for (bool reduce : {false, true}) {
        SCOPED_TRACE(reduce ? "reduce motion" : "full motion");
        appearance.reduce = reduce;
        TabPill* history = controller.view()->pill(Tab::history);
        EXPECT_EQ(history->focusPolicy(), Qt::NoFocus);
        // Press and release are sent apart so that the scale can be read while the button is held
        // down.
        QTest::mousePress(history, Qt::LeftButton, {}, history->rect().center());
        if (reduce) {
            // Checked at once and without waiting: under reduce motion the press must not start
            // any scaling. The other branch has to wait because the pill shrinks over time.
            EXPECT_EQ(history->shownScale(), 1);
        } else {
            EXPECT_TRUE(waitUntil([&] { return history->shownScale() < 0.96; })) << "shrinks while pressed";
        }
        // The release inside the pill completes the click, and the tab changes only then.
        QTest::mouseRelease(history, Qt::LeftButton, {}, history->rect().center());
        EXPECT_EQ(model().tab(), Tab::history);
        EXPECT_TRUE(history->isSelected());
        // Goes back to insights so that the second round starts from the same tab as the first.
        controller.view()->pill(Tab::insights)->click();
        EXPECT_EQ(model().tab(), Tab::insights);
    }
}

TEST(TabPill, ColoursOfEachState) {
    FakeAppearance appearance;
    // There is no fixture here, so the test sets the appearance itself before any colour is read
    // and clears the pointer at its end, before the local object goes out of scope.
    Theme::setAppearance(&appearance);
    EXPECT_EQ(TabPill::fill(true, false), Theme::butter.current());
    EXPECT_EQ(TabPill::fill(false, true), Theme::card.current());
    // A pill that is neither selected nor hovered has no fill of its own; an alpha of 0 lets the
    // background show through.
    EXPECT_EQ(TabPill::fill(false, false).alpha(), 0);
    EXPECT_EQ(TabPill::labelColor(true, true), Theme::onButter.current());
    EXPECT_EQ(TabPill::labelColor(false, true), Theme::ink.current());
    EXPECT_EQ(TabPill::labelColor(false, false), Theme::inkSoft.current());
    TabPill pill("History");
    EXPECT_EQ(pill.sizeHint().height(), 30);
    // The events are sent straight to the pill, so the hover state is tested without a real
    // pointer and without showing the widget.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&pill, &enter);
    EXPECT_TRUE(pill.isHovering());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&pill, &leave);
    EXPECT_FALSE(pill.isHovering());
    Theme::setAppearance(nullptr);
}
