// The pointer's rests and clicks on underlines, the caret's issue and the field highlight.
#include "checking/Hover.h"

#include "base/Log.h"
#include "cards/SuggestionCard.h"
#include "checking/FieldWriter.h"
#include "checking/OverlayController.h"
#include "fields/AX.h"
#include "platform/InputMonitor.h"

#include <QPointer>

namespace quillmore {

Hover::Hover(Services services, QObject* parent)
    : QObject(parent), services_(services), pointerPoll_(services.scheduler) {}

// The position at the start is recorded first, so this poll reports nothing for a pointer that
// already rests on an underline until it moves.
void Hover::followPointer() {
    polledAt_ = services_.input.pointerPosition();
    pointerPoll_.start(kPointerPoll, this, [this] {
        const QPoint at = services_.input.pointerPosition();
        if (at == polledAt_) return;
        polledAt_ = at;
        mouseMoved(services_.ax.toCocoa(QRectF(at, QSizeF(0, 0))).topLeft());
    });
}

void Hover::mouseMoved(const QPointF& point) {
    SuggestionCard& card = services_.card;
    const std::optional<Issue> hit = services_.overlay.issue(point);
    if (card.isShown()) {
        // Followed while the card is up too, so that coming straight back to the underline once
        // the card has closed counts as a new arrival; resting on it as the card closes does not.
        hoverIssue_ = hit;
        // The margins let the pointer cross from the underline to the card without closing it. An
        // anchor 40 wide and 2 tall keeps the card open over an area 48 by 18.
        const QRectF keepCard = card.frame().adjusted(-10, -10, 10, 10);
        const QRectF keepAnchor = card.anchor().adjusted(-4, -8, 4, 8);
        if (keepCard.contains(point) || keepAnchor.contains(point)) {
            if (hideWork_) hideWork_->cancel();
            hideWork_.reset();
            return;
        }
        // Further moves outside don't restart the wait: the card closes 350 ms after the first
        // move that left it, however much the pointer moves meanwhile.
        if (hideWork_) return;
        QPointer<Hover> self(this);
        hideWork_ = services_.scheduler.after(kHoverAbsence, this, [self] {
            if (!self) return;
            self->hideWork_.reset();
            self->services_.card.hide();
        });
        return;
    }
    // Moves within one underline end here, so the 300 ms count from the arrival on it and small
    // movements don't put the card off.
    if (hit == hoverIssue_) return;
    hoverIssue_ = hit;
    services_.overlay.highlight(hit);
    if (hoverWork_) hoverWork_->cancel();
    hoverWork_.reset();
    if (!hit) return;
    QPointer<Hover> self(this);
    const Issue issue = *hit;
    hoverWork_ = services_.scheduler.after(kHoverRest, this, [self, issue] {
        if (!self) return;
        self->hoverWork_.reset();
        // Compared again because moves made while a card is up change hoverIssue_ without
        // cancelling this wait.
        if (self->hoverIssue_ == issue) self->showCard(issue);
    });
}

void Hover::mouseDown(const QPointF& point) {
    SuggestionCard& card = services_.card;
    // A press on the badge is the badge's own click, which opens the list: the monitor may tell of
    // it only once the list is open.
    const IssueBadge& badge = services_.overlay.badge();
    const bool onBadge = badge.isVisible() && badge.frame().contains(point);
    if (card.isShown() && !card.frame().contains(point) && !onBadge) card.hide();
    const std::optional<Issue> hit = services_.overlay.issue(point);
    if (!hit) return;
    QPointer<Hover> self(this);
    // The issue is fixed at the press, so a pointer that moves on during the 50 ms doesn't change
    // which card opens.
    const Issue issue = *hit;
    services_.scheduler.after(kClickDelay, this, [self, issue] {
        if (self) self->showCard(issue);
    });
}

std::optional<QRectF> Hover::caretRect() {
    const auto& element = services_.field.element;
    if (!element) return std::nullopt;
    AX& ax = services_.ax;
    const auto selection = ax.selectedRange(*element);
    if (!selection) return std::nullopt;
    // With the caret at 7 this is the unit at 6. At 0 there is none before it, so the unit at 0
    // stands in.
    const TextRange unit{std::max<qint64>(0, selection->location - 1), 1};
    auto rect = ax.ownBounds(unit, *element);
    if (!rect) rect = ax.runBounds(unit, *element);
    if (!rect) return std::nullopt;
    return ax.toCocoa(*rect);
}

void Hover::showCard(const Issue& issue) {
    std::optional<QRectF> anchor = services_.overlay.rect(issue);
    if (!anchor) anchor = caretRect();
    if (!anchor) anchor = services_.ax.toCocoa(QRectF(QPointF(services_.input.pointerPosition()), QSizeF(0, 0)));
    // A hide still waiting was meant for the card as it was. Left running, it would close the one
    // about to open.
    if (hideWork_) hideWork_->cancel();
    hideWork_.reset();
    onShowCard(issue, *anchor);
}

// Picks in three steps: an issue the caret touches, else the first in the list that starts at or
// after it, else the last one. With issues at 4-9 and 20-25, a caret at 9 gives the first, since
// both ends count, 12 gives the second and 30 falls back to the last. An unreadable selection
// counts as a caret at 0.
std::optional<Issue> Hover::issueAtCaret() {
    const QList<Issue>& issues = services_.field.issues;
    const auto& element = services_.field.element;
    if (!element) return issues.isEmpty() ? std::nullopt : std::optional<Issue>(issues.first());
    const auto selection = services_.ax.selectedRange(*element);
    const qint64 caret = selection ? selection->location : 0;
    for (const Issue& issue : issues)
        if (issue.start <= caret && caret <= issue.end) return issue;
    for (const Issue& issue : issues)
        if (issue.start >= caret) return issue;
    if (issues.isEmpty()) return std::nullopt;
    return issues.last();
}

void Hover::selectInField(const Issue& issue) {
    if (fieldSelection_ && fieldSelection_->issue == issue) return;
    const auto& element = services_.field.element;
    const QString& app = services_.field.bundleID;
    if (!element) return;
    AX& ax = services_.ax;
    const std::optional<QString> value = ax.value(*element);
    if (!value) return;
    // The words are looked up in the value just read, and the range found is selected rather than
    // the issue's own, as the text may have changed since the check.
    const auto found = FieldWriter::findWords(*value, issue.start, issue.original, issue.end - issue.start);
    if (!found || issue.original.isEmpty()) return;
    std::optional<TextRange> before;
    // When the card goes from one issue to another, the field's selection is the one made here for
    // the previous issue. The user's own is therefore carried over from the first time and not
    // read again.
    if (fieldSelection_)
        before = fieldSelection_->before;
    else
        before = ax.selectedRange(*element);
    if (!before) {
        Log::info("highlight: couldn't select the words in " + app);
        return;
    }
    const auto selected = ax.select(*element, *found, issue.original, *value, services_.shifts.value(app));
    if (!selected) {
        Log::info("highlight: couldn't select the words in " + app);
        return;
    }
    // Kept per application and handed to the next select there. Words found at 40 but selected at
    // 42 store a shift of 2.
    services_.shifts[app] = selected->location - found->location;
    fieldSelection_ = FieldSelection{issue, *selected, *before};
    Log::info("highlight: no text positions in " + app + ", selected the words instead");
}

std::optional<TextRange> Hover::usersSelection(const AccessibleElement& element) {
    if (fieldSelection_) return fieldSelection_->before;
    return services_.ax.selectedRange(element);
}

void Hover::restoreFieldSelection() {
    if (!fieldSelection_) return;
    const FieldSelection was = *fieldSelection_;
    // Forgotten before the field is checked, so a selection whose field is gone is never put back
    // into a later one, and a second call does nothing.
    fieldSelection_.reset();
    const auto& element = services_.field.element;
    if (!element) return;
    services_.ax.service().moveSelection(*element, was.shown, was.before);
}

}  // namespace quillmore
