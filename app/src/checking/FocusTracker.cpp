// Attaching to the front application, re-reading its focus, its events and the poll.
#include "checking/FocusTracker.h"

#include "base/Log.h"
#include "fields/AX.h"
#include "platform/AppIdentity.h"

#include <QPointer>

#include <utility>

namespace quillmore {

FocusTracker::FocusTracker(AX& ax, Workspace& workspace, Scheduler& scheduler, qint64 ownPid, QObject* parent)
    : QObject(parent), ax_(ax), workspace_(workspace), scheduler_(scheduler), ownPid_(ownPid), pollTimer_(scheduler) {}

void FocusTracker::start() {
    ax_.service().setTimeout(AX::kTimeout);
    QPointer<FocusTracker> self(this);
    workspace_.onActivate = [self](const std::optional<RunningApplication>& app) {
        if (self) self->attach(app);
    };
    workspace_.onFrontWindowMoved = [self](bool placeKnown) {
        if (self && self->onGeometryChange) self->onGeometryChange(placeKnown);
    };
    if (auto front = workspace_.frontmostApplication()) attach(front);
    pollTimer_.start(kPollInterval, this, [this] { poll(); });
}

bool FocusTracker::isOwn(const RunningApplication& app) const {
    return app.identifier == appIdentifier || (app.pid != 0 && app.pid == ownPid_);
}

void FocusTracker::attach(const std::optional<RunningApplication>& app) {
    detach();
    app_ = app;
    // A window in front that says nothing of its application (no class, no process) may be any
    // application at all: the field followed so far is no longer in front, and none is followed.
    if (!app) {
        if (onFocusChange) onFocusChange(std::nullopt, std::nullopt);
        return;
    }
    if (isOwn(*app)) return;
    // An application that is not on the accessibility service has no field to follow, and the
    // one followed so far belongs to an application that is no longer in front.
    if (!connectToApplication() && onFocusChange) onFocusChange(std::nullopt, app_);
}

bool FocusTracker::connectToApplication() {
    ax_.enableAccessibilityTree(app_->identifier);
    observedApp_ = ax_.service().application(app_->pid);
    if (!observedApp_) return false;
    QPointer<FocusTracker> self(this);
    const bool observing = ax_.service().observe(*observedApp_, [self](AccessibilityEvent event,
                                                                        const AccessibleElement& source) {
        if (self) self->handle(event, source);
    });
    if (!observing)
        Log::info("observing accessibility events failed for " + (app_->identifier.isEmpty() ? "?" : app_->identifier));
    refreshFocus(true);
    return true;
}

void FocusTracker::detach() {
    if (lossCheck_) lossCheck_->cancel();
    lossCheck_.reset();
    heldEvents_.clear();
    if (observedApp_) ax_.service().stopObserving();
    observedApp_.reset();
    element_.reset();
    focusedRole_.reset();
    lastPolledText_.reset();
}

void FocusTracker::refreshFocus(bool force) {
    if (!observedApp_) return;
    const quint64 timeoutsBefore = ax_.service().timeouts();
    std::optional<AccessibleElement> candidate;
    if (auto focused = ax_.service().focusedElement(*observedApp_)) {
        focusedRole_ = ax_.service().role(*focused);
        if (ax_.isCheckableText(*focused)) candidate = focused;
    } else {
        focusedRole_.reset();
    }
    if (!candidate) {
        if (!element_) {
            if (force && onFocusChange) onFocusChange(std::nullopt, app_);
            return;
        }
        // An application too busy to answer in time has not moved its focus: the field stays
        // followed (its card and its Undo with it), and the next event or poll tick asks again.
        if (ax_.service().timeouts() != timeoutsBefore) return;
        // A focus that leaves the field for no text at all (the page, the window) may be only
        // the application's own refocus: a browser gives the focus to its window and back to the
        // field when a global shortcut takes the keyboard for a moment. The field stays followed
        // unless the focus is still away a moment later. Another text field or a password field
        // takes over at once.
        const bool noText = focusedRole_ == AccessibleRole::window || focusedRole_ == AccessibleRole::other;
        if (noText && !confirming_) {
            if (!lossCheck_) {
                QPointer<FocusTracker> self(this);
                lossCheck_ = scheduler_.after(kFocusLossWait, this, [self] {
                    if (!self) return;
                    self->lossCheck_.reset();
                    self->confirming_ = true;
                    self->refreshFocus(false);
                    self->confirming_ = false;
                });
            }
            return;
        }
        element_.reset();
        lastPolledText_.reset();
        if (onFocusChange) onFocusChange(std::nullopt, app_);
        return;
    }
    if (element_ && *element_ == *candidate && !force) return;
    take(*candidate);
}

void FocusTracker::take(const AccessibleElement& candidate) {
    element_ = candidate;
    lastPolledText_ = ax_.value(candidate);
    const QString id = app_ && !app_->identifier.isEmpty() ? app_->identifier : "?";
    const QString role = ax_.service().roleName(candidate).value_or("?");
    Log::info(QString("focus: %1 role=%2 chars=%3").arg(id, role).arg(lastPolledText_ ? lastPolledText_->size() : 0));
    if (onFocusChange) onFocusChange(element_, app_);
}

void FocusTracker::holdEvents(bool held) {
    eventsHeld_ = held;
    if (held) return;
    for (const auto& [event, source] : std::exchange(heldEvents_, {})) handle(event, source);
}

void FocusTracker::handle(AccessibilityEvent event, const AccessibleElement& source) {
    if (eventsHeld_) {
        // An event seen again says nothing more.
        if (!heldEvents_.contains({event, source})) heldEvents_.append({event, source});
        return;
    }
    switch (event) {
        case AccessibilityEvent::focusChanged: refreshFocus(false); return;
        case AccessibilityEvent::valueChanged:
            if (!element_ || source != *element_) {
                refreshFocus(false);
                return;
            }
            lastPolledText_ = ax_.value(*element_);
            if (onTextChange) onTextChange(*element_);
            return;
        case AccessibilityEvent::selectionChanged:
            if (element_ && source == *element_ && onSelectionChange) onSelectionChange(*element_);
            return;
    }
}

void FocusTracker::poll() {
    if (pollHeld_) return;
    if (!observedApp_) {
        // An application reaches the accessibility service some time after its window appears.
        if (app_ && !isOwn(*app_)) connectToApplication();
        return;
    }
    if (!element_) {
        refreshFocus(false);
        return;
    }
    const auto text = ax_.value(*element_);
    if (!text) {
        refreshFocus(false);
        return;
    }
    if (lastPolledText_ && *lastPolledText_ == *text) return;
    lastPolledText_ = text;
    if (onTextChange) onTextChange(*element_);
}

}  // namespace quillmore
