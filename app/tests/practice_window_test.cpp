// The practice window's controller: the window it makes, and when showing it starts a new
// session and when the running one goes on.
#include "practice/PracticeWindowController.h"

#include "support/EngineHarness.h"
#include "support/PracticeFixtures.h"
#include "support/ScriptedEngine.h"

#include <gtest/gtest.h>

#include <QLabel>

using namespace quillmore;
using namespace quillmore::testing;
using PracticePhase = PracticeModel::Phase;

namespace {

// The controller is built from references into the engine, so engine must stay declared above it:
// members are constructed in that order and destroyed in reverse, which lets the controller go
// first. The onClose callback captures this, and closes is already zero when the constructor body
// sets the callback.
class PracticeWindowTest : public ::testing::Test {
protected:
    PracticeWindowTest() : controller(engine.client, engine.settings) {
        controller.onClose = [this] { ++closes; };
    }

    // The window as the learner leaves it before the second show.
    enum class Left { question, loading, answered, done, empty, closed, minimised };

    // Expects c to have been shown just before, so that a practice_session request is waiting for
    // its answer; each case then drives the model on from there. The replies hold two exercises
    // wherever the session has to stay open after the first answer.
    void leave(PracticeWindowController& c, Left state) {
        const QList<Exercise> two{goedHome(), goedHome("x2")};
        switch (state) {
            // Leaves the request unanswered, which is what keeps the model loading.
            case Left::loading: return;
            case Left::question: return engine.answerLast("practice_session", sessionReply(two));
            case Left::answered:
                engine.answerLast("practice_session", sessionReply(two));
                c.model().submit("I went home.");
                return engine.answerLast("practice_answer", gradeReply(true, "I went home."));
            // With a single exercise in the reply, next() after its answer has nothing left to
            // show, and that ends the session. Two exercises here would only move on to the second
            // question.
            case Left::done:
                engine.answerLast("practice_session", sessionReply({goedHome()}));
                c.model().submit("I went home.");
                engine.answerLast("practice_answer", gradeReply(true, "I went home."));
                return c.model().next();
            case Left::empty: return engine.answerLast("practice_session", jsonObject(R"({"ok":true,"exercises":[]})"));
            case Left::closed:
                engine.answerLast("practice_session", sessionReply(two));
                return close(c);
            case Left::minimised:
                engine.answerLast("practice_session", sessionReply(two));
                return c.window()->showMinimized();
        }
    }

    // The close is animated, so onClose arrives some time after close() returns and the helper has
    // to wait for it. It compares with the count on entry because closes keeps growing through a
    // test. A timeout ends only this helper, as ASSERT_TRUE returns from the function it stands
    // in.
    void close(PracticeWindowController& c) {
        const int before = closes;
        c.window()->close();
        ASSERT_TRUE(waitUntil([&] { return closes > before; }));
    }

    ScriptedEngine engine;
    PracticeWindowController controller;
    int closes = 0;
};

}  // namespace

TEST_F(PracticeWindowTest, TheFirstShowMakesThePracticeWindowAndStartsASession) {
    EXPECT_FALSE(controller.window());
    controller.show(std::nullopt);
    StickerWindow* window = controller.window();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "Practice");
    EXPECT_EQ(window->size(), QSize(600, 540));
    // Equal minimum and maximum sizes leave the user no room to resize.
    EXPECT_EQ(window->minimumSize(), window->maximumSize()) << "fixed size";
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(window->windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(engine.count("practice_session"), 1);
    // Showing without a skill leaves the key out of the request altogether.
    EXPECT_FALSE(engine.last("practice_session").contains("skill"));
    // The first request is still unanswered here, so this show finds the session loading and the
    // window on screen.
    controller.show(std::nullopt);
    EXPECT_EQ(controller.window(), window) << "made once";
}

TEST_F(PracticeWindowTest, ShowingAgainRestartsOnlyWhenTheSkillChangedTheWindowWasGoneOrTheSessionEnded) {
    struct Row {
        const char* name;
        std::optional<QString> first, second;
        Left left;
        bool restarts;
    } rows[] = {
        {"same skill, question", std::nullopt, std::nullopt, Left::question, false},
        {"same skill, loading", QString("clarity"), QString("clarity"), Left::loading, false},
        {"same skill, answered", std::nullopt, std::nullopt, Left::answered, false},
        {"minimised counts as on screen", std::nullopt, std::nullopt, Left::minimised, false},
        {"another skill", std::nullopt, QString("clarity"), Left::question, true},
        {"a skill dropped", QString("clarity"), std::nullopt, Left::question, true},
        {"other skill text", QString("clarity"), QString("articles"), Left::answered, true},
        {"done", std::nullopt, std::nullopt, Left::done, true},
        {"empty", QString("clarity"), QString("clarity"), Left::empty, true},
        {"window closed", std::nullopt, std::nullopt, Left::closed, true},
    };
    // All rows share the fixture's engine, so its request counts run on from row to row and only
    // differences mean anything.
    for (const Row& row : rows) {
        // Each row starts from a new controller, as the app makes one.
        PracticeWindowController c(engine.client, engine.settings);
        // close(c) waits on the fixture's counter, so this controller needs its own callback;
        // without it the "window closed" row would wait until it timed out.
        c.onClose = [this] { ++closes; };
        c.show(row.first);
        // Taken after the first show, whose request is thereby left out. In the "another skill"
        // row four sessions came before, so this is 5 and the second show must make it 6.
        const qsizetype before = engine.count("practice_session");
        leave(c, row.left);
        // Read after leave(), so a row that goes on must come back in exactly the phase it was
        // left in, such as answered.
        const PracticePhase phase = c.model().phase();
        c.show(row.second);
        EXPECT_EQ(engine.count("practice_session"), before + (row.restarts ? 1 : 0)) << row.name;
        if (!row.restarts) {
            EXPECT_EQ(c.model().phase(), phase) << row.name;
        }
        EXPECT_TRUE(c.window()->isVisible()) << row.name;
        EXPECT_FALSE(c.window()->isMinimized()) << row.name << ": brought back";
        // Without a restart the last request is still the one from the first show, which carried
        // the same skill, so the check holds for both kinds of row.
        if (row.second) {
            EXPECT_EQ(engine.last("practice_session").value("skill"), *row.second) << row.name;
        }
    }
}

TEST_F(PracticeWindowTest, ClosingKeepsTheSessionAndReportsEveryClose) {
    controller.show(std::nullopt);
    engine.answerLast("practice_session", sessionReply({goedHome(), goedHome("x2")}));
    controller.model().submit("I went home.");
    engine.answerLast("practice_answer", gradeReply(true, "I went home."));
    close(controller);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(controller.model().phase(), PracticePhase::answered) << "closing touches no session state";
    EXPECT_EQ(controller.model().correctCount(), 1);
    // Same skill and a session still under way: only the closed window makes this show start
    // again.
    controller.show(std::nullopt);
    EXPECT_EQ(controller.model().phase(), PracticePhase::loading);
    engine.answerLast("practice_session", jsonObject(R"({"ok":true,"exercises":[]})"));
    // The empty state's Close goes through the window's animated close.
    ASSERT_TRUE(controller.view());
    // Widgets handed to deleteLater() stay children until that event is delivered. Delivering it
    // now keeps a button of the previous state from being found in place of the current one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(controller.view()->defaultButton());
    controller.view()->defaultButton()->click();
    // One close came from the helper above and the second from this button.
    ASSERT_TRUE(waitUntil([&] { return closes == 2; }));
    EXPECT_FALSE(controller.window()->isVisible());
}

#ifdef QUILLMORE_ENGINE_PATH

namespace {

// The controller over the real engine, with a data folder of its own.
class PracticeWithRealEngine : public EngineHarness {
protected:
    QByteArray engineExecutable() const override { return QUILLMORE_ENGINE_PATH; }
    void SetUp() override {
        // The variable is changed before the harness starts, since a process inherits the
        // environment as it is at its launch. TearDown goes the other way round: the harness
        // first, then the old value.
        saved = qgetenv("QUILLMORE_SUPPORT_DIR");
        qputenv("QUILLMORE_SUPPORT_DIR", data.path().toUtf8());
        EngineHarness::SetUp();
    }
    void TearDown() override {
        EngineHarness::TearDown();
        qputenv("QUILLMORE_SUPPORT_DIR", saved);
    }
    // GoogleTest makes a new fixture object for each test, so every test gets an empty folder,
    // removed again with the object.
    QTemporaryDir data;
    QByteArray saved;
};

}  // namespace

TEST_F(PracticeWithRealEngine, AFreshDataFolderHasNothingToPractise) {
    startReady();
    // Being local, the controller is destroyed when the test body ends, before TearDown runs and
    // while the client and settings it refers to still exist.
    PracticeWindowController controller(*client, *settings);
    controller.show(std::nullopt);
    ASSERT_TRUE(waitUntil([&] { return controller.model().phase() == PracticePhase::empty; }));
    // Waited for separately, so the test does not depend on whether the profile or the empty
    // session arrives first.
    ASSERT_TRUE(waitUntil([&] { return controller.model().profile().has_value(); })) << "the profile came";
    EXPECT_EQ(controller.model().profile()->learning, 0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QStringList shown;
    // findChildren searches the whole tree below the view, so labels nested in layouts and inner
    // widgets are collected too.
    for (QLabel* label : controller.view()->findChildren<QLabel*>()) shown.append(label->text());
    EXPECT_TRUE(shown.contains("Nothing to practice right now"));
    // filter() matches part of a text, so a label that merely contains these words would fail the
    // check.
    EXPECT_FALSE(shown.filter("You're working on").size()) << "nothing is being learnt";
}

#endif
