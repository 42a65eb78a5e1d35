// Follows the focused text field of the front application and tells its owner when the tracked
// field changes, its text or selection changes, or the front window moves. Events come from
// the accessibility service where the application sends them, and a 0.5-second poll of the
// field's text covers applications that send none. It decides nothing about checking; it only
// leaves out the app's own windows and focused objects that are not checkable text.
#pragma once

#include "base/RepeatingTimer.h"
#include "platform/Scheduler.h"
#include "platform/Accessibility.h"
#include "platform/Workspace.h"

#include <QList>
#include <QObject>
#include <QPair>

#include <functional>
#include <optional>

namespace quillmore {

class AX;

class FocusTracker : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kPollInterval{500};
    // How long after the focus left the field for no text the tracker looks again before it
    // takes the field for lost.
    static constexpr std::chrono::milliseconds kFocusLossWait{300};

    // `ownPid` is the app's own process: never asked anything, since its accessible objects
    // answer on the same main thread that would be waiting for them.
    FocusTracker(AX& ax, Workspace& workspace, Scheduler& scheduler, qint64 ownPid, QObject* parent = nullptr);

    // The tracked field changed, was lost, or was taken again by a forced refresh.
    std::function<void(const std::optional<AccessibleElement>&, const std::optional<RunningApplication>&)>
        onFocusChange;
    std::function<void(const AccessibleElement&)> onTextChange;
    std::function<void(const AccessibleElement&)> onSelectionChange;
    // The front window moved; `placeKnown` as in Workspace::onFrontWindowMoved.
    std::function<void(bool placeKnown)> onGeometryChange;

    // The application given to the last attach, the app itself included.
    const std::optional<RunningApplication>& app() const { return app_; }
    const std::optional<AccessibleElement>& element() const { return element_; }
    // The role of the application's focused object, also when it is not checkable text.
    const std::optional<AccessibleRole>& focusedRole() const { return focusedRole_; }

    // Sets the call timeout, follows the front application and starts the poll. Once.
    void start();
    // Reads the application's focused object again; `force` reports even an unchanged field.
    void refreshFocus(bool force);
    // While a fix is pasted, the application fetches the clipboard from the app and answers no
    // call until it has it: a poll then would only wait and fail, and take the field for lost.
    void holdPoll(bool held) { pollHeld_ = held; }
    // While the application waits for the clipboard the events it sends are kept, and handled
    // in their order once it has it.
    void holdEvents(bool held);

private:
    void attach(const std::optional<RunningApplication>& app);
    // Finds the application on the accessibility service and observes it; false when it is not
    // there (yet).
    bool connectToApplication();
    void detach();
    void poll();
    void handle(AccessibilityEvent event, const AccessibleElement& source);
    void take(const AccessibleElement& candidate);
    bool isOwn(const RunningApplication& app) const;

    AX& ax_;
    Workspace& workspace_;
    Scheduler& scheduler_;
    qint64 ownPid_;
    RepeatingTimer pollTimer_;
    std::optional<RunningApplication> app_;
    std::optional<AccessibleElement> element_;
    std::optional<AccessibleRole> focusedRole_;
    std::optional<AccessibleElement> observedApp_;
    std::optional<QString> lastPolledText_;
    bool pollHeld_ = false;
    bool eventsHeld_ = false;
    QList<QPair<AccessibilityEvent, AccessibleElement>> heldEvents_;
    // The look again after the focus left the field for no text, and whether it runs now.
    std::optional<ScheduledWork> lossCheck_;
    bool confirming_ = false;
};

}  // namespace quillmore
