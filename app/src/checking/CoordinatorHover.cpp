// The issue card by the pointer and the caret: a rest on an underline opens it, leaving it and
// its underline closes it, a click on an underline opens it at once, and the caret's issue is
// what the shortcuts act on. Fields without word positions get the words selected instead of a
// highlighted underline, and the user's selection back afterwards.
#include "checking/Coordinator.h"

#include "core/Log.h"
#include "platform/InputMonitor.h"

#include <QPointer>

namespace quillmore {

// Opens and closes the card from pointer moves and presses, and finds the issue the caret stands
// for. While a card is shown, mouseMoved minds only the closing timer; otherwise it follows the
// underline beneath the pointer and starts the opening timer. hideWork_ and hoverWork_ are set
// only while their timers wait, so each callback resets its own. selectInField and
// restoreFieldSelection share fieldSelection_, which holds the user's selection until it can be
// put back.
void Coordinator::mouseMoved(const QPointF& point) {
    SuggestionCard& card = services_.card;
    if (card.isShown()) {
        // The card counts as 10 larger on each side, and its anchor as 4 wider at the sides and 8
        // taller above and below, so that small slips off the edge do not start the closing timer.
        const QRectF keepCard = card.frame().adjusted(-10, -10, 10, 10);
        const QRectF keepAnchor = card.anchor().adjusted(-4, -8, 4, 8);
        if (keepCard.contains(point) || keepAnchor.contains(point)) {
            if (hideWork_) hideWork_->cancel();
            hideWork_.reset();
            return;
        }
        // A waiting timer is not started anew, or steady movement outside would keep the card
        // open.
        if (hideWork_) return;
        QPointer<Coordinator> self(this);
        hideWork_ = services_.scheduler.after(kHoverAbsence, this, [self] {
            if (!self) return;
            self->hideWork_.reset();
            self->services_.card.hide();
        });
        return;
    }
    const std::optional<Issue> hit = overlay_.issue(point);
    // Moves within one underline stop here, so the rest is timed from entering it and small
    // movements do not put the card off.
    if (hit == hoverIssue_) return;
    hoverIssue_ = hit;
    overlay_.highlight(hit);
    if (hoverWork_) hoverWork_->cancel();
    hoverWork_.reset();
    if (!hit) return;
    QPointer<Coordinator> self(this);
    const Issue issue = *hit;
    hoverWork_ = services_.scheduler.after(kHoverRest, this, [self, issue] {
        if (!self) return;
        self->hoverWork_.reset();
        // The pointer may have gone to another underline by now; only the one it still rests on
        // opens.
        if (self->hoverIssue_ == issue) self->showCard(issue);
    });
}

void Coordinator::mouseDown(const QPointF& point) {
    SuggestionCard& card = services_.card;
    // A press on the badge is the badge's own click, which opens the list: the monitor may tell of
    // it only once the list is open.
    const IssueBadge& badge = overlay_.badge();
    const bool onBadge = badge.isVisible() && badge.frame().contains(point);
    if (card.isShown() && !card.frame().contains(point) && !onBadge) card.hide();
    const std::optional<Issue> hit = overlay_.issue(point);
    if (!hit) return;
    QPointer<Coordinator> self(this);
    const Issue issue = *hit;
    services_.scheduler.after(kClickDelay, this, [self, issue] {
        if (self) self->showCard(issue);
    });
}

// Measures the character before the caret, as a caret has no extent of its own: at location 5 that
// is the range 4–5, and at 0 the first character.
std::optional<QRectF> Coordinator::caretRect() {
    if (!element_) return std::nullopt;
    const auto selection = ax_.selectedRange(*element_);
    if (!selection) return std::nullopt;
    const TextRange unit{std::max<qint64>(0, selection->location - 1), 1};
    auto rect = ax_.ownBounds(unit, *element_);
    if (!rect) rect = ax_.runBounds(unit, *element_);
    if (!rect) return std::nullopt;
    return ax_.toCocoa(*rect);
}

void Coordinator::showCard(const Issue& issue) {
    // The underline is the best place, then the caret; the pointer's position is the last resort,
    // so that there is an anchor in any case.
    std::optional<QRectF> anchor = overlay_.rect(issue);
    if (!anchor) anchor = caretRect();
    if (!anchor) anchor = ax_.toCocoa(QRectF(QPointF(services_.input.pointerPosition()), QSizeF(0, 0)));
    // A closing timer left from the card before would hide this one.
    if (hideWork_) hideWork_->cancel();
    hideWork_.reset();
    resetCardState(false);
    services_.card.show({issue}, *anchor);
    updateHighlight();
}

// Takes the issue touching the caret, else the next one after it, else the last. With issues at
// 3–7 and 12–15, a caret at 7 gives the first, and carets at 9 and at 20 give the second. This
// needs issues_ in text order. An unreadable selection counts as a caret at 0.
std::optional<Issue> Coordinator::issueAtCaret() {
    if (!element_) return issues_.isEmpty() ? std::nullopt : std::optional<Issue>(issues_.first());
    const auto selection = ax_.selectedRange(*element_);
    const qint64 caret = selection ? selection->location : 0;
    for (const Issue& issue : issues_)
        if (issue.start <= caret && caret <= issue.end) return issue;
    for (const Issue& issue : issues_)
        if (issue.start >= caret) return issue;
    if (issues_.isEmpty()) return std::nullopt;
    return issues_.last();
}

void Coordinator::selectInField(const Issue& issue) {
    if (fieldSelection_ && fieldSelection_->issue == issue) return;
    if (!element_) return;
    const std::optional<QString> value = ax_.value(*element_);
    if (!value) return;
    const auto found = findWords(*value, issue.start, issue.original, issue.end - issue.start);
    if (!found || issue.original.isEmpty()) return;
    std::optional<TextRange> before;
    // When the highlight passes from one issue to another, the field's current selection is the
    // one made here, so the user's own is taken over from the earlier record.
    if (fieldSelection_)
        before = fieldSelection_->before;
    else
        before = ax_.selectedRange(*element_);
    // Without knowing the user's selection it could not be put back, so the field is left as it
    // is.
    if (!before) {
        Log::info("highlight: couldn't select the words in " + bundleID_);
        return;
    }
    const auto selected = ax_.select(*element_, *found, issue.original, *value, selectionShift_.value(bundleID_));
    if (!selected) {
        Log::info("highlight: couldn't select the words in " + bundleID_);
        return;
    }
    // Remembers for each application how far the selection landed from where it was asked for:
    // asked at 10 and found at 12 gives 2, which is handed to the next select call.
    selectionShift_[bundleID_] = selected->location - found->location;
    fieldSelection_ = FieldSelection{issue, *selected, *before};
    Log::info("highlight: no text positions in " + bundleID_ + ", selected the words instead");
}

void Coordinator::restoreFieldSelection() {
    if (!fieldSelection_) return;
    const FieldSelection was = *fieldSelection_;
    // Cleared even if nothing is put back, so that the next highlight reads the user's selection
    // afresh.
    fieldSelection_.reset();
    if (!element_) return;
    const auto now = ax_.selectedRange(*element_);
    // Put back only while the field still shows the selection made here; if it has changed since,
    // the newer one stays.
    if (now && *now == was.shown) ax_.service().setSelectedRange(*element_, was.before);
}

}  // namespace quillmore
