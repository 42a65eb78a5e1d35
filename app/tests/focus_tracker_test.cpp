// The focus tracker on a fake desktop: which fields it follows, what it reports for events and
// poll ticks, the app's own windows, and applications whose events cannot be observed.
#include "checking/FocusTracker.h"
#include "fields/AX.h"
#include "platform/fake/FakeAccessibility.h"
#include "platform/fake/FakeWorkspace.h"
#include "platform/fake/ManualTime.h"
#include "support/LogReader.h"

#include <gtest/gtest.h>

namespace quillmore {
namespace {

class FocusTrackerTest : public ::testing::Test {
protected:
    // Registers one application with two text fields and makes the callbacks do nothing but
    // record. The process id 700 is the link between the accessibility object and writerApp.
    void SetUp() override {
        writer = service.addApplication(700, ":1.700");
        FakeField f;
        f.text = "first words";
        field = service.addField(writer, f);
        f.text = "other words";
        otherField = service.addField(writer, f);
        tracker.onFocusChange = [this](const std::optional<AccessibleElement>& e, const std::optional<RunningApplication>& a) {
            focusChanges.append({e, a});
        };
        tracker.onTextChange = [this](const AccessibleElement&) { ++textChanges; };
        tracker.onSelectionChange = [this](const AccessibleElement&) { ++selectionChanges; };
        tracker.onGeometryChange = [this](bool placeKnown) { geometryChanges << placeKnown; };
    }

    // Focus and front application are set before start, so start itself reports the field. Tests
    // that begin here therefore already have one entry in focusChanges, unless they clear it.
    void startWithFieldFocused() {
        service.focus(writer, field);
        workspace.frontmost = writerApp;
        tracker.start();
    }

    // An empty element together with an app means that the application is in front but none of its
    // fields is followed.
    struct FocusChange {
        std::optional<AccessibleElement> element;
        std::optional<RunningApplication> app;
    };
    // The order of these members matters: the service uses the time, AX uses both, and the tracker
    // uses AX, so each is built after what it depends on and destroyed before it.
    ManualTime time;
    FakeAccessibility service{&time};
    FakeWorkspace workspace;
    AX ax{service, time, [] { return 800.0; }};
    // The last argument is the app's own process id. It matches self below, which is how the
    // tracker recognises the app's own windows.
    FocusTracker tracker{ax, workspace, time, 1};
    RunningApplication writerApp{"org.example.Writer", "Writer", 700};
    RunningApplication self{"app.quillmore.Quillmore", "Quillmore", 1};
    AccessibleElement writer;
    AccessibleElement field;
    AccessibleElement otherField;
    QList<FocusChange> focusChanges;
    int textChanges = 0;
    int selectionChanges = 0;
    QList<bool> geometryChanges;
};

TEST_F(FocusTrackerTest, AttachingReportsTheFocusedFieldAndSetsTheTimeout) {
    // Set to another value first, so the comparison with kTimeout proves that start changed it.
    service.timeout = std::chrono::milliseconds(5000);
    testing::LogReader log;
    startWithFieldFocused();
    EXPECT_EQ(service.timeout, AX::kTimeout);
    ASSERT_EQ(focusChanges.size(), 1);
    EXPECT_EQ(focusChanges[0].element, field);
    EXPECT_EQ(focusChanges[0].app, writerApp);
    // The log gives the length of the text and not the text itself: "first words" has 11
    // characters.
    EXPECT_EQ(log.count("focus: org.example.Writer role=text chars=11"), 1);
    EXPECT_TRUE(service.isObserving());
}

TEST_F(FocusTrackerTest, OwnWindowsDetachAndReturningReportsTheFieldAgain) {
    startWithFieldFocused();
    // Forgets the reads made by start, so the count below covers only the time in the app's own
    // window.
    service.resetCalls();
    workspace.activate(self);
    EXPECT_EQ(tracker.app(), self);
    EXPECT_FALSE(tracker.element());
    EXPECT_FALSE(service.isObserving());
    time.advance(2000);
    EXPECT_EQ(service.calls("value") + service.calls("focusedElement") + service.calls("application"), 0)
        << "the app's own process is never asked";
    // The tracker lets go of the field without a callback, so its owner hears nothing while the
    // user is in the app's own window.
    EXPECT_EQ(focusChanges.size(), 1);

    workspace.activate(writerApp);
    ASSERT_EQ(focusChanges.size(), 2) << "the same field again, by force";
    EXPECT_EQ(focusChanges[1].element, field);
}

TEST_F(FocusTrackerTest, FocusTable) {
    FakeField password;
    password.role = AccessibleRole::password;
    password.text = "secret";
    const AccessibleElement secret = service.addField(writer, password);
    const AccessibleElement window = service.focusedWindow(writer).value();
    startWithFieldFocused();
    // Drops the report made by start, so the indexes below count from the first event of this
    // test.
    focusChanges.clear();

    service.send(AccessibilityEvent::focusChanged, field);
    EXPECT_TRUE(focusChanges.isEmpty()) << "a focus event for the tracked field";

    // focus changes only what the service answers when asked. The tracker learns of it through the
    // event sent next, or at a poll tick.
    service.focus(writer, secret);
    service.send(AccessibilityEvent::focusChanged, secret);
    // Moving to a password field is reported at once. No time passes in this test, so the loss
    // does not wait for kFocusLossWait.
    ASSERT_EQ(focusChanges.size(), 1);
    EXPECT_FALSE(focusChanges[0].element) << "a password field is never tracked";

    service.focus(writer, window);
    service.send(AccessibilityEvent::focusChanged, window);
    EXPECT_EQ(focusChanges.size(), 1) << "none to none makes no callback";
    EXPECT_EQ(tracker.focusedRole(), AccessibleRole::window) << "the role is kept though not tracked";

    service.focus(writer, otherField);
    // The event comes from an object that is not followed, so it counts as a hint that the focus
    // moved and not as a text change.
    service.send(AccessibilityEvent::valueChanged, window);
    ASSERT_EQ(focusChanges.size(), 2) << "a value event from another object re-reads the focus";
    EXPECT_EQ(focusChanges[1].element, otherField);
    EXPECT_EQ(textChanges, 0);
}

// A browser gives the focus to its window and back to the field when a global shortcut takes the
// keyboard for a moment: a focus that leaves the field for no text counts only once it is still
// away a moment later.
TEST_F(FocusTrackerTest, AFocusThatLeavesForNoTextCountsOnlyOnceItStaysAway) {
    const AccessibleElement window = service.focusedWindow(writer).value();
    startWithFieldFocused();
    focusChanges.clear();

    service.focus(writer, window);
    service.send(AccessibilityEvent::focusChanged, window);
    service.focus(writer, field);
    service.send(AccessibilityEvent::focusChanged, field);
    // The full wait passes here, which shows that the loss was called off when the field came back
    // and not merely put off.
    time.advance(FocusTracker::kFocusLossWait.count());
    EXPECT_TRUE(focusChanges.isEmpty()) << "away and back again is no change";
    EXPECT_EQ(tracker.element(), field);

    service.focus(writer, window);
    service.send(AccessibilityEvent::focusChanged, window);
    EXPECT_TRUE(focusChanges.isEmpty());
    time.advance(FocusTracker::kFocusLossWait.count());
    ASSERT_EQ(focusChanges.size(), 1) << "still away a moment later";
    EXPECT_FALSE(focusChanges[0].element);

    // Only a loss has to wait. Gaining a field is reported with the event, without any time
    // passing.
    service.focus(writer, field);
    service.send(AccessibilityEvent::focusChanged, field);
    ASSERT_EQ(focusChanges.size(), 2) << "a field taken again after a loss is reported";
    EXPECT_EQ(focusChanges[1].element, field);
}

TEST_F(FocusTrackerTest, TextEventsAndPollTicks) {
    startWithFieldFocused();
    service.send(AccessibilityEvent::valueChanged, field);
    EXPECT_EQ(textChanges, 1) << "an event with unchanged text still reports";
    time.advance(500);
    EXPECT_EQ(textChanges, 1) << "a tick with unchanged text does not";
    service.type(field, "first words!");
    service.send(AccessibilityEvent::valueChanged, field);
    // The event has already handled "first words!", so the tick finds nothing new and the count
    // stays at 2.
    time.advance(500);
    EXPECT_EQ(textChanges, 2) << "a tick after an event does not report the same text again";
    service.type(field, "typed without events");
    time.advance(500);
    EXPECT_EQ(textChanges, 3);

    service.send(AccessibilityEvent::selectionChanged, field);
    // This field belongs to the same application but is not the followed one, so its selection is
    // ignored.
    service.send(AccessibilityEvent::selectionChanged, otherField);
    EXPECT_EQ(selectionChanges, 1) << "only the tracked field's selection";

    workspace.moveFrontWindow(false);
    workspace.moveFrontWindow(true);
    EXPECT_EQ(geometryChanges, (QList<bool>{false, true})) << "with whether the window knows its place";
}

TEST_F(FocusTrackerTest, MovesAreReportedWithoutAField) {
    workspace.frontmost = writerApp;
    tracker.start();
    ASSERT_FALSE(tracker.element());
    // A move concerns the front window, so it is passed on even while no field is followed.
    workspace.moveFrontWindow();
    EXPECT_EQ(geometryChanges.size(), 1);
}

TEST_F(FocusTrackerTest, WithoutEventsThePollFollowsTextAndLostFields) {
    // Has to be set before start, because that is where observing is tried and its failure logged.
    service.observeFails = true;
    testing::LogReader log;
    startWithFieldFocused();
    EXPECT_EQ(log.count("observing accessibility events failed for org.example.Writer"), 1);
    ASSERT_EQ(focusChanges.size(), 1);

    service.type(field, "new text");
    time.advance(500);
    EXPECT_EQ(textChanges, 1) << "text changes reach the owner within 0.5 s";

    service.focus(writer, otherField);
    // Two ticks pass. Each finds the old field still readable and looks no further, so without
    // events the move to the other field stays unnoticed.
    time.advance(1000);
    EXPECT_EQ(focusChanges.size(), 1) << "a readable tracked field keeps the poll on its text";

    // No text at all means unreadable, which is different from an empty text. Only the former
    // makes the poll ask for the focus again.
    service.field(field).text = std::nullopt;
    time.advance(500);
    ASSERT_EQ(focusChanges.size(), 2) << "once unreadable, the focus is read again";
    EXPECT_EQ(focusChanges[1].element, otherField);
}

TEST_F(FocusTrackerTest, LateApplicationsAreFoundByThePoll) {
    startWithFieldFocused();
    const RunningApplication late{"org.example.Late", "Late", 800};
    // Process 800 is not registered with the service yet, so the tracker can only report that the
    // old field is gone.
    workspace.activate(late);
    ASSERT_EQ(focusChanges.size(), 2);
    EXPECT_FALSE(focusChanges[1].element) << "the field of the application behind is no longer followed";
    const AccessibleElement app = service.addApplication(800, ":1.800");
    FakeField f;
    // An empty text is still a text, so the empty field is followed as soon as a tick finds the
    // application. No event is sent for it.
    f.text = QString();
    const AccessibleElement lateField = service.addField(app, f);
    service.focus(app, lateField);
    time.advance(500);
    ASSERT_EQ(focusChanges.size(), 3);
    EXPECT_EQ(focusChanges[2].element, lateField);
}

TEST_F(FocusTrackerTest, LogLineForAnApplicationWithoutIdentity) {
    testing::LogReader log;
    service.field(field).text = "abc";
    service.focus(writer, field);
    // The process id still leads to the writer, so the field is followed, and "?" takes the place
    // of the missing name in the log.
    workspace.frontmost = RunningApplication{"", "", 700};
    tracker.start();
    EXPECT_EQ(log.count("focus: ? role=text chars=3"), 1);
}

// A loaded machine: the application misses the timeout for a while. Its focus has not moved, so
// the field stays followed (the owner keeps its card and Undo); an application that quits does not
// time out, and loses its field at once (below).
TEST_F(FocusTrackerTest, AnApplicationTooBusyToAnswerKeepsItsField) {
    startWithFieldFocused();
    service.hung = true;
    service.timeout = std::chrono::milliseconds(0);  // the poll's time moves only by the ticks
    time.advance(1000);
    // The two events make the tracker ask again on top of its ticks, so the timeouts reach it by
    // both ways.
    service.send(AccessibilityEvent::focusChanged, field);
    service.send(AccessibilityEvent::valueChanged, otherField);
    EXPECT_GT(service.timeouts(), 0u);
    EXPECT_EQ(focusChanges.size(), 1) << "a read that timed out is no change of focus";
    EXPECT_EQ(tracker.element(), field);

    service.hung = false;
    service.type(field, "answered again");
    // The first tick that gets an answer compares the text with the one known before the hang, and
    // so reports one text change and no change of focus.
    time.advance(500);
    EXPECT_EQ(focusChanges.size(), 1);
    EXPECT_EQ(textChanges, 1) << "the field is followed as before";
}

TEST_F(FocusTrackerTest, EventsHeldAreHandledInTheirOrderAtTheRelease) {
    startWithFieldFocused();
    service.resetCalls();
    // While events are held they are only queued, without a single question to the application.
    tracker.holdEvents(true);
    service.type(field, "first words typed");
    service.send(AccessibilityEvent::valueChanged, field);
    service.send(AccessibilityEvent::selectionChanged, field);
    service.send(AccessibilityEvent::valueChanged, field);
    // The focus moves last. At the release the text and selection events therefore have to be
    // handled first, while the field they came from is still the followed one.
    service.focus(writer, otherField);
    service.send(AccessibilityEvent::focusChanged, otherField);
    EXPECT_EQ(service.allCalls(), 0) << "nothing asked while held";
    EXPECT_EQ(textChanges + selectionChanges, 0);
    EXPECT_EQ(focusChanges.size(), 1);

    tracker.holdEvents(false);
    // Three text and selection events were queued, and the repeated value event is merged with the
    // first, leaving one of each kind.
    EXPECT_EQ(textChanges, 1) << "the same event twice counts once";
    EXPECT_EQ(selectionChanges, 1);
    ASSERT_EQ(focusChanges.size(), 2);
    EXPECT_EQ(focusChanges[1].element, otherField);
    service.send(AccessibilityEvent::valueChanged, otherField);
    EXPECT_EQ(textChanges, 2) << "events go through again";
}

TEST_F(FocusTrackerTest, AnApplicationThatQuitsLeavesNoField) {
    startWithFieldFocused();
    service.quit(writer);
    // Quitting sends no event here, so a poll tick has to discover it. The report still names the
    // writer, because the workspace has not changed its front application.
    time.advance(500);
    ASSERT_EQ(focusChanges.size(), 2);
    EXPECT_FALSE(focusChanges[1].element);
    EXPECT_EQ(focusChanges[1].app, writerApp);
}

}  // namespace
}  // namespace quillmore
