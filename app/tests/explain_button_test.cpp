// The explain button: which mouse and key gestures offer it, which selections it takes, where it
// appears, when it goes, and what a click on it hands on.
#include "cards/ExplainButtonController.h"
#include "platform/fake/FakeInputMonitor.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/fake/ManualTime.h"
#include "preferences/Settings.h"
#include "support/Screens.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QTemporaryDir>

using namespace quillmore;
using namespace quillmore::testing;
using MouseKind = MouseEvent::Kind;

namespace {

// Stands in for the focused field. The controller reads it again for every gesture, so a test that
// sets the text between two events plays an application changing its selection.
class ScriptedSelection final : public FieldSelection {
public:
    std::optional<QString> text;
    Geometry shape;
    QString sentence;
    std::optional<QString> selectedText() override { return text; }
    Geometry geometry() override { return shape; }
    QString context() override { return sentence; }
};

// A 1440 × 900 screen whose visible frame leaves 25 points at the top; y-up.
class ExplainButton : public ::testing::Test {
public:
    // Sets up a situation in which the button is allowed: an identified application whose pid, 42,
    // differs from the 7 given as this process's own. Each test then changes only what it is
    // about. The shortcut is passed as a function, so a test can still set it after the controller
    // is built.
    ExplainButton() {
        workspace.frontmost = RunningApplication{"org.example.Editor", "Editor", 42, ""};
        field.text = "letter";
        field.sentence = "I got a letter.";
        controller = std::make_unique<ExplainButtonController>(ExplainButtonServices{
            settings, input, time, workspace, field, [] { return QList<ExplainScreen>{kLaptopScreen}; },
            [this] { return shortcut; }, 7});
        controller->onExplain = [this](const QString& text, const QString& context, const QRectF& anchor) {
            explained.append({text, context, anchor});
        };
        controller->start();
    }
    // A press and release at `at` (y-down, as the pointer reports), `clicks` clicks in.
    void click(QPoint at, int clicks = 1) {
        // A double click is sent as one press and release carrying the count 2, without the single
        // click that comes first on a real desktop.
        input.mouse(MouseKind::leftDown, at, clicks);
        input.mouse(MouseKind::leftUp, at, clicks);
    }
    // Drags across text, selecting other words.
    void drag(QPoint from, QPoint to) {
        input.mouse(MouseKind::leftDown, from);
        // The text changes between press and release because a drag that leaves the selection as
        // it was offers nothing. Switching between two texts makes this hold for repeated drags
        // too: "letter" becomes "a letter", then "the letter".
        field.text = field.text == "a letter" ? "the letter" : "a letter";
        input.mouse(MouseKind::leftUp, to);
    }
    // The selection is read only after a delay, so nothing shows straight after a gesture. Manual
    // time moves past that delay without waiting.
    bool shownAfterRead() {
        time.advance(ExplainButtonController::kReadDelay.count());
        return controller->isShown();
    }

    struct Explained {
        QString text, context;
        QRectF anchor;
    };
    // The order of these members matters: the settings file lives in the directory above it, and
    // the controller comes last so that it is destroyed before the services it was given.
    QTemporaryDir dir;
    Settings settings{dir.filePath("settings.json")};
    FakeInputMonitor input;
    ManualTime time;
    FakeWorkspace workspace;
    ScriptedSelection field;
    std::optional<QString> shortcut;
    QList<Explained> explained;
    std::unique_ptr<ExplainButtonController> controller;
};

}  // namespace

TEST_F(ExplainButton, GesturesThatOfferTheButton) {
    // A drag counts from 5 points on, so 4 is still a click. Ctrl+A must have no other modifier.
    // On a layout without a Latin A, the last argument of key() decides, telling whether the key
    // is the one in the A position.
    struct Case {
        const char* name;
        std::function<void(ExplainButton&)> gesture;
        bool shown;
    } cases[] = {
        {"a single click", [](ExplainButton& t) { t.click({500, 300}); }, false},
        {"a double click", [](ExplainButton& t) { t.click({500, 300}, 2); }, true},
        {"a triple click", [](ExplainButton& t) { t.click({500, 300}, 3); }, true},
        {"a drag of 4 points", [](ExplainButton& t) { t.drag({500, 300}, {504, 300}); }, false},
        {"a drag of 5 points", [](ExplainButton& t) { t.drag({500, 300}, {505, 300}); }, true},
        {"Ctrl+A", [](ExplainButton& t) { t.input.key('A', "a", Qt::ControlModifier); }, true},
        {"Ctrl+Shift+A", [](ExplainButton& t) { t.input.key('A', "a", Qt::ControlModifier | Qt::ShiftModifier); }, false},
        {"A alone", [](ExplainButton& t) { t.input.key('A', "a"); }, false},
        {"Ctrl with the A key of a Cyrillic layout",
         [](ExplainButton& t) { t.input.key(Qt::Key_unknown, QString::fromUtf8("ф"), Qt::ControlModifier, true); }, true},
        {"Ctrl with another Cyrillic key",
         [](ExplainButton& t) { t.input.key(Qt::Key_unknown, QString::fromUtf8("ы"), Qt::ControlModifier, false); }, false},
        {"Ctrl+B", [](ExplainButton& t) { t.input.key('B', "b", Qt::ControlModifier); }, false},
    };
    for (const Case& c : cases) {
        // Without this the button of the case before could still be up, and a gesture that offers
        // nothing would seem to work.
        controller->hide();
        c.gesture(*this);
        EXPECT_EQ(shownAfterRead(), c.shown) << c.name;
    }
}

TEST_F(ExplainButton, SelectionsItTakes) {
    // The text is trimmed before it is judged and handed on. It needs at least one letter, so
    // "12.5 - 3" is refused, and it may have up to 800 characters, the limit included.
    struct Case {
        std::optional<QString> text;
        bool shown;
        QString explained;
    } cases[] = {
        {"  letter \n", true, "letter"},
        {std::nullopt, false, ""},
        {" \n ", false, ""},
        {"12.5 - 3", false, ""},
        {QString(800, 'a'), true, QString(800, 'a')},
        {QString(801, 'a'), false, ""},
    };
    for (const Case& c : cases) {
        controller->hide();
        field.text = c.text;
        click({500, 300}, 2);
        // Stops at a mismatch, because the selection is dereferenced next and exists only while
        // the button is shown.
        ASSERT_EQ(shownAfterRead(), c.shown) << (c.text ? c.text->left(20).toStdString() : "none");
        if (c.shown) {
            EXPECT_EQ(controller->selection()->first, c.explained);
        }
    }
}

TEST_F(ExplainButton, ADragThatLeavesTheSelectionAsItWasShowsNothing) {
    // The press notes what is selected and the release is compared with it. The first drag finds
    // "letter" both times, while the second finds new text and gets the button.
    input.mouse(MouseKind::leftDown, {500, 300});
    input.mouse(MouseKind::leftUp, {600, 300});  // a window dragged; "letter" stays selected
    EXPECT_FALSE(shownAfterRead());
    input.mouse(MouseKind::leftDown, {500, 300});
    field.text = "a letter";
    input.mouse(MouseKind::leftUp, {600, 300});
    EXPECT_TRUE(shownAfterRead());
}

// A busy application makes the gesture's selection late (and a busy accessibility bus answers
// late): the button comes once the selection is there, within the wait.
TEST_F(ExplainButton, ASelectionTheApplicationMakesLateStillGetsTheButton) {
    // The read delay also serves as the unit of time here, since the selection is read again and
    // again until it appears or the wait runs out.
    const qint64 step = ExplainButtonController::kReadDelay.count();
    const qint64 wait = ExplainButtonController::kSelectionWait.count();
    struct Case {
        const char* name;
        std::function<void(ExplainButton&)> gesture;
        std::optional<QString> before;  // the selection until the application makes the new one
        qint64 lateMs;
        bool shown;
    } cases[] = {
        {"a double click, selected late", [](ExplainButton& t) { t.click({500, 300}, 2); }, std::nullopt, 8 * step, true},
        {"a drag over the old selection, selected late", [](ExplainButton& t) {
             // Written out instead of using drag(), which would change the text before the
             // release. Here the old "letter" is still selected at that point and must not be
             // taken for the new selection.
             t.input.mouse(MouseKind::leftDown, {500, 300});
             t.input.mouse(MouseKind::leftUp, {600, 300});
         }, "letter", 8 * step, true},
        {"Ctrl+A, selected late", [](ExplainButton& t) { t.input.key('A', "a", Qt::ControlModifier); }, std::nullopt,
         8 * step, true},
        {"a double click, selected after the wait", [](ExplainButton& t) { t.click({500, 300}, 2); }, std::nullopt,
         wait + step, false},
    };
    for (const Case& c : cases) {
        controller->hide();
        field.text = c.before;
        c.gesture(*this);
        // Stops half a step early so that the change falls between two reads. With a lateness of 8
        // steps, the button is still absent at 7.5, the text changes, and by 8.5 a read has found
        // it. In the last case the text changes half a step after the wait has ended, so no read
        // is left to notice it.
        time.advance(c.lateMs - step / 2);
        EXPECT_FALSE(controller->isShown()) << c.name;
        field.text = "a letter";
        time.advance(step);
        EXPECT_EQ(controller->isShown(), c.shown) << c.name;
        if (c.shown) {
            EXPECT_EQ(controller->selection()->first, "a letter") << c.name;
        }
    }
}

TEST_F(ExplainButton, NeverOfferedWhereItIsNotWanted) {
    // Each setup spoils a single condition, so a failure points at the check that is missing. The
    // denylisted identifier is taken from the list itself and holds whatever its entries are.
    struct Case {
        const char* name;
        std::function<void(ExplainButton&)> setUp;
    } cases[] = {
        {"the setting off", [](ExplainButton& t) { t.settings.setExplainButton(false); }},
        {"paused", [](ExplainButton& t) { t.settings.setPaused(true); }},
        {"this app", [](ExplainButton& t) { t.workspace.frontmost->pid = 7; }},
        {"an app without an identity", [](ExplainButton& t) { t.workspace.frontmost->identifier.clear(); }},
        {"a disabled app", [](ExplainButton& t) { t.settings.setDisabledApps({"org.example.Editor"}); }},
        {"a denylisted app", [](ExplainButton& t) { t.workspace.frontmost->identifier = *Settings::defaultDenylist().cbegin(); }},
    };
    // Settings and the frontmost application outlast a case, so all of them are restored before
    // the next one is spoiled.
    for (const Case& c : cases) {
        settings.setExplainButton(true);
        settings.setPaused(false);
        settings.setDisabledApps({});
        workspace.frontmost = RunningApplication{"org.example.Editor", "Editor", 42, ""};
        c.setUp(*this);
        click({500, 300}, 2);
        EXPECT_FALSE(shownAfterRead()) << c.name;
    }
}

// Frames are y-up, so y is the bottom edge. The button sits 6 points right of the pointer with its
// top 10 below it: 500 + 6 is 506, and 600 - 10 - 32 is 558. At the right edge x is held to 1440 -
// 4 - 30, or 1406. From y 20 the button would reach -22, so it goes 14 points above the pointer
// instead, to 34.
TEST_F(ExplainButton, AppearsByThePointerInsideTheVisibleFrame) {
    const QSizeF size(30, 32);
    struct Case {
        const char* name;
        QPointF p;  // y-up
        QRectF frame;
    } cases[] = {
        {"right of and below the pointer", {500, 600}, {506, 558, 30, 32}},
        {"4 points inside the right edge", {1430, 600}, {1406, 558, 30, 32}},
        {"14 points above the pointer near the bottom", {500, 20}, {506, 34, 30, 32}},
        {"4 points inside the left edge", {-50, 600}, {4, 558, 30, 32}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExplainButtonController::place(c.p, size, {kLaptopScreen}), c.frame) << c.name;
    EXPECT_EQ(ExplainButtonController::place({10, 10}, size, {}), QRectF(16, -32, 30, 32)) << "no screen: unclamped";

    click({500, 300}, 2);  // y-down 300 is y-up 600
    ASSERT_TRUE(shownAfterRead());
    EXPECT_EQ(controller->frame(), QRectF(506, 558, 30, 32));
}

TEST_F(ExplainButton, TheEndOfASelectAllSelection) {
    using G = FieldSelection::Geometry;
    // The geometry holds whether there is a range, the last character's rectangle and the field's.
    // The end is the character's bottom-right corner, 300 + 8 and 500. A character at y 900 lies
    // above the field's top of 700, so its position is not believed and a corner of the field is
    // used.
    struct Case {
        const char* name;
        G geometry;
        std::optional<QPointF> end;
    } cases[] = {
        {"its last character", {true, QRectF(300, 500, 8, 16), QRectF(100, 400, 600, 300)}, QPointF(308, 500)},
        {"a character outside the field: its bottom-left corner", {true, QRectF(300, 900, 8, 16), QRectF(100, 400, 600, 300)},
         QPointF(100, 400)},
        {"an unknown character: the field's bottom-right corner", {true, std::nullopt, QRectF(100, 400, 600, 300)},
         QPointF(700, 400)},
        {"neither: none", {true, std::nullopt, std::nullopt}, std::nullopt},
        {"no range: none", {false, QRectF(300, 500, 8, 16), QRectF(100, 400, 600, 300)}, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ExplainButtonController::selectionEnd(c.geometry), c.end) << c.name;

    // Without an end, the pointer.
    input.pointer = QPoint(200, 300);
    // There is a range but neither rectangle, so selectionEnd gives nothing and the button has to
    // fall back on the pointer.
    field.shape = {true, std::nullopt, std::nullopt};
    input.key('A', "a", Qt::ControlModifier);
    ASSERT_TRUE(shownAfterRead());
    // The pointer's y-down 300 is y-up 600, which gives 206 and 558 by the usual offsets. QRectF's
    // topLeft is the corner with the smallest y, the bottom one on screen here.
    EXPECT_EQ(controller->frame().topLeft(), QPointF(206, 558));
}

TEST_F(ExplainButton, GoesAfterFourSecondsUnlessThePointerRestsOnIt) {
    click({500, 300}, 2);
    ASSERT_TRUE(shownAfterRead());
    // Checks both sides of the limit: one millisecond before four seconds the button is still
    // there, and at four seconds it is gone.
    time.advance(3999);
    EXPECT_TRUE(controller->isShown());
    time.advance(1);
    EXPECT_FALSE(controller->isShown());

    click({500, 300}, 2);
    ASSERT_TRUE(shownAfterRead());
    // Enter and leave are sent straight to the button, as no real pointer moves in the test.
    // Entering stops the countdown, and leaving starts a full four seconds again, whatever time
    // had passed before.
    QEnterEvent enter(QPointF(15, 15), QPointF(15, 15), QPointF(15, 15));
    QCoreApplication::sendEvent(controller->button(), &enter);
    time.advance(5000);
    EXPECT_TRUE(controller->isShown());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(controller->button(), &leave);
    time.advance(3999);
    EXPECT_TRUE(controller->isShown());
    time.advance(1);
    EXPECT_FALSE(controller->isShown());
}

TEST_F(ExplainButton, ScrollingRightClickingOrTypingHidesIt) {
    const std::function<void()> events[] = {
        [&] { input.mouse(MouseKind::wheel, {10, 10}); },
        [&] { input.mouse(MouseKind::rightDown, {10, 10}); },
        [&] { input.key('X', "x"); },
        [&] { input.mouse(MouseKind::leftDown, {10, 10}); },
    };
    // Each event hides the button, so every round has to bring it up again first. A left press
    // counts even though a new gesture may begin with it.
    for (const auto& event : events) {
        click({500, 300}, 2);
        ASSERT_TRUE(shownAfterRead());
        event();
        EXPECT_FALSE(controller->isShown());
    }
    // A read still waiting is cancelled too.
    click({500, 300}, 2);
    // The wheel turns before the read delay has passed. If the pending read were not cancelled,
    // the button would appear after the user had already scrolled away.
    input.mouse(MouseKind::wheel, {10, 10});
    EXPECT_FALSE(shownAfterRead());
}

TEST_F(ExplainButton, AClickHandsTheSelectionOnAndHides) {
    // Set after the controller was built, so the tooltip proves that the shortcut is asked for
    // later and not kept from the start.
    shortcut = QString("Ctrl+Alt+E");
    click({500, 300}, 2);
    ASSERT_TRUE(shownAfterRead());
    EXPECT_EQ(controller->button()->toolTip(), "Explain the selection (Ctrl+Alt+E)");
    // The click is delivered before this call returns, so the result can be checked at once. The
    // anchor is the button's own y-up frame, handed on even though the button is hidden by the
    // same click.
    controller->button()->click();
    ASSERT_EQ(explained.size(), 1);
    EXPECT_EQ(explained[0].text, "letter");
    EXPECT_EQ(explained[0].context, "I got a letter.");
    EXPECT_EQ(explained[0].anchor, QRectF(506, 558, 30, 32));
    EXPECT_FALSE(controller->isShown());
}
