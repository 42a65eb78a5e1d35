// The issue card by the pointer and the caret: a rest on an underline opens it, leaving it and
// its underline closes it, a click on an underline opens it at once, and the caret's issue is
// what the shortcuts act on. Fields without word positions get the words selected instead of a
// highlighted underline, and the user's selection back afterwards. Pointer positions are y-up
// screen coordinates. The pointer is also read on a short poll: X11 tells of no move that warps
// it, so without the poll a pointer put on an underline would open nothing until it moved again,
// and one taken off the card would leave it open. Main thread.
#pragma once

#include "base/RepeatingTimer.h"
#include "checking/CheckedField.h"
#include "engine/Models.h"
#include "platform/Scheduler.h"

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRectF>

#include <chrono>
#include <functional>
#include <optional>

namespace quillmore {

class AX;
class InputMonitor;
class OverlayController;
class SuggestionCard;

class Hover : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds kHoverRest{300};
    static constexpr std::chrono::milliseconds kHoverAbsence{350};
    static constexpr std::chrono::milliseconds kClickDelay{50};
    static constexpr std::chrono::milliseconds kPointerPoll{100};

    struct Services {
        AX& ax;
        SuggestionCard& card;
        OverlayController& overlay;
        InputMonitor& input;
        Scheduler& scheduler;
        const CheckedField& field;
        SelectionShifts& shifts;
    };

    explicit Hover(Services services, QObject* parent = nullptr);

    // Opens the card for one issue under `anchor`; set by the owner.
    std::function<void(const Issue&, const QRectF& anchor)> onShowCard = [](const Issue&, const QRectF&) {};

    // Starts the poll of the pointer: a position that changed since the last poll is a move.
    void followPointer();
    void mouseMoved(const QPointF& point);
    void mouseDown(const QPointF& point);
    // Anchored at the issue's underline, else at the caret, else at the pointer.
    void showCard(const Issue& issue);
    std::optional<Issue> issueAtCaret();
    // The caret's rectangle: the unit before it.
    std::optional<QRectF> caretRect();
    void selectInField(const Issue& issue);
    void restoreFieldSelection();
    // The user's own caret or selection in the field: the one from before the card selected the
    // words, else the field's.
    std::optional<TextRange> usersSelection(const AccessibleElement& element);
    // A write selected the words itself: nothing is to be restored.
    void dropFieldSelection() { fieldSelection_.reset(); }
    const std::optional<Issue>& hoverIssue() const { return hoverIssue_; }

private:
    Services services_;
    std::optional<Issue> hoverIssue_;
    std::optional<ScheduledWork> hoverWork_;
    std::optional<ScheduledWork> hideWork_;
    RepeatingTimer pointerPoll_;
    QPoint polledAt_;
    struct FieldSelection {
        Issue issue;
        TextRange shown;
        TextRange before;
    };
    std::optional<FieldSelection> fieldSelection_;
};

}  // namespace quillmore
