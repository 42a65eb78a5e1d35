// The one list of issues the user sees: rule and model findings merged, what the user silenced
// dropped, sorted; pushed to the underlines, the owner and the card. Also the card's following of
// that list, its highlight, the badge's list and the card's answers to the engine.
#include "checking/CheckScope.h"
#include "checking/Coordinator.h"
#include "core/Settings.h"
#include "platform/InputMonitor.h"

#include <QPointer>

namespace quillmore {

QString Coordinator::sessionKey(const Issue& issue) {
    return issue.original + "|" + issue.category + "|" + issue.suggestions.value(0);
}

QString Coordinator::ignoreKey(const Issue& issue) { return issue.category + "|" + issue.original.toLower(); }

void Coordinator::refresh() {
    QList<Issue> deep;
    for (const Chunk& chunk : Chunks::of(field_.text)) {
        const auto cached = deepResults_.constFind(chunk.text);
        if (cached == deepResults_.constEnd()) continue;
        for (Issue issue : *cached) {
            issue.start += chunk.range.location;
            issue.end += chunk.range.location;
            deep << issue;
        }
    }
    const QSet<QString> ignored = settings_.ignored();
    const QSet<QString> muted = settings_.mutedCategories();
    QList<Issue> shown;
    for (const Issue& issue : Issue::merge(fastIssues_, deep)) {
        if (ignored.contains(ignoreKey(issue)) || sessionDismissed_.contains(sessionKey(issue)) ||
            muted.contains(issue.category))
            continue;
        shown << issue;
    }
    CheckScope::sortIssues(shown);
    field_.issues = shown;
    onIssuesChanged(static_cast<int>(field_.issues.size()));
    if (!field_.issues.isEmpty())
        overlay_.show(field_.issues, field_.element);
    else
        overlay_.hide();
    syncCard();
    updateHighlight();
}

void Coordinator::syncCard() {
    SuggestionCard& card = services_.card;
    if (!card.isShown()) return;
    if (cardListsAll_) {
        QList<Issue> list;
        for (const Issue& issue : field_.issues)
            if (!cardActed_.contains(issue)) list << issue;
        if (list.isEmpty() && card.fixed().isEmpty()) {
            if (cardEmptyWork_) return;
            QPointer<Coordinator> self(this);
            cardEmptyWork_ = services_.scheduler.after(kCardEmptyHide, this, [self] {
                if (!self) return;
                self->services_.card.hide();
                self->cardEmptyWork_.reset();
            });
            return;
        }
        if (cardEmptyWork_) {
            cardEmptyWork_->cancel();
            cardEmptyWork_.reset();
        }
        card.update(list);
        return;
    }
    QList<Issue> list;
    for (const Issue& shown : card.shownIssues()) {
        if (cardActed_.contains(shown)) continue;
        std::optional<Issue> kept;
        if (field_.issues.contains(shown)) {
            kept = shown;
        } else if (shown.start >= 0 && shown.end <= field_.text.size() &&
                   field_.text.mid(shown.start, shown.end - shown.start) == shown.original) {
            for (const Issue& issue : field_.issues)
                if (issue.start < shown.end && shown.start < issue.end) {
                    kept = issue;
                    break;
                }
        }
        if (kept && !list.contains(*kept) && !cardActed_.contains(*kept)) list << *kept;
    }
    if (!list.isEmpty() || !card.fixed().isEmpty())
        card.update(list);
    else
        card.hide();
}

void Coordinator::updateHighlight() {
    SuggestionCard& card = services_.card;
    if (!card.isShown()) {
        overlay_.highlight(std::nullopt);
        hover_.restoreFieldSelection();
        return;
    }
    if (cardHover_ && !card.shownIssues().contains(*cardHover_)) cardHover_.reset();
    std::optional<Issue> target = cardHover_;
    if (!target && card.shownIssues().size() == 1) target = card.shownIssues().first();
    const bool placed = overlay_.highlight(target);
    // A field without word positions gets the words selected instead.
    if (cardHover_ && !placed)
        hover_.selectInField(*cardHover_);
    else
        hover_.restoreFieldSelection();
}

void Coordinator::showIssueList() {
    if (field_.issues.isEmpty()) return;
    const QPointF pointer = services_.input.pointerPosition();
    QRectF anchor(ax_.toCocoa(QRectF(pointer, QSizeF(0, 0))));
    if (overlay_.badge().isVisible()) {
        anchor = overlay_.badge().frame();
    } else if (field_.element) {
        if (const auto selection = ax_.selectedRange(*field_.element))
            if (const auto caret = ax_.bounds({std::max<qint64>(selection->location - 1, 0), 1}, *field_.element))
                anchor = ax_.toCocoa(*caret);
    }
    resetCardState(true);
    services_.correction.hide();
    services_.card.show(field_.issues, anchor);
    updateHighlight();
}

void Coordinator::showCard(const Issue& issue, const QRectF& anchor) {
    resetCardState(false);
    services_.correction.hide();
    services_.card.show({issue}, anchor);
    updateHighlight();
}

void Coordinator::resetCardState(bool listsAll) {
    cardListsAll_ = listsAll;
    cardActed_.clear();
    if (cardEmptyWork_) cardEmptyWork_->cancel();
    cardEmptyWork_.reset();
}

void Coordinator::cardFocus(const Issue& issue, bool focused) {
    if (focused)
        cardHover_ = issue;
    else if (cardHover_ == issue)
        cardHover_.reset();
    updateHighlight();
}

void Coordinator::sendFeedback(const Issue& issue, const QString& outcome) {
    services_.engine.feedback(issue, QString(), outcome, field_.bundleID, std::nullopt);
}

void Coordinator::dismiss(const Issue& issue, const QString& outcome) {
    sessionDismissed_.insert(sessionKey(issue));
    sendFeedback(issue, outcome);
    refresh();
}

void Coordinator::never(const Issue& issue) {
    QSet<QString> ignored = settings_.ignored();
    ignored.insert(ignoreKey(issue));
    settings_.setIgnored(ignored);
    sendFeedback(issue, "never");
    refresh();
}

void Coordinator::addWord(const Issue& issue) {
    services_.engine.addWord(issue.original);
    const QString word = issue.original.toLower();
    fastIssues_.removeIf([&](const Issue& i) { return i.kind == "spelling" && i.original.toLower() == word; });
    sendFeedback(issue, "added_word");
    refresh();
}

}  // namespace quillmore
