// The one list of issues the user sees: rule and model findings merged, what the user silenced
// dropped, sorted; pushed to the underlines, the owner and the card. Also the card's following of
// that list, its highlight, the badge's list, the card's answers to the engine and the sentence
// of an issue for the explain card.
#include "checking/CheckScope.h"
#include "checking/Coordinator.h"
#include "checking/IssueText.h"
#include "platform/InputMonitor.h"
#include "preferences/Settings.h"

#include <QPointer>

namespace quillmore {

// Builds the visible list from fastIssues_ and the deep cache, stores it in field_.issues and
// passes it on to everything that shows it. dismiss, never and addWord change a source or a filter
// and then call refresh(), instead of editing the list itself. cardState_ tells whether an open
// card follows the whole list or a single issue, and cardEmptyWork_ delays the closing of a list
// that ran empty. updateHighlight comes after the card's update, because it reads the issues the
// card shows.
void Coordinator::refresh() {
    const QSet<QString> ignored = settings_.ignored();
    const QSet<QString> muted = settings_.mutedCategories();
    QList<Issue> shown;
    for (const Issue& issue : Issue::merge(fastIssues_, deepCache_.issuesIn(field_.text))) {
        if (ignored.contains(IssueText::ignoreKey(issue)) ||
            sessionDismissed_.contains(IssueText::sessionKey(issue)) || muted.contains(issue.category))
            continue;
        shown << issue;
    }
    CheckScope::sortIssues(shown);
    field_.issues = shown;
    onIssuesChanged(static_cast<int>(field_.issues.size()));
    if (!field_.issues.isEmpty())
        overlay_.show(field_.issues, field_.element, field_.text);
    else
        overlay_.hide();
    syncCard();
    updateHighlight();
}

// A card for the whole list stays open for kCardEmptyHide after running empty, as the next check
// may bring issues again, while a card for one issue closes at once. Rows of fixes already made
// keep either kind open.
void Coordinator::syncCard() {
    SuggestionCard& card = services_.card;
    if (!card.isShown()) return;
    const QList<Issue> list = cardState_.list(field_, card.shownIssues());
    if (cardState_.listsAll()) {
        if (list.isEmpty() && card.fixed().isEmpty()) {
            // The wait runs from the first time the list was empty; further refreshes do not
            // lengthen it.
            if (cardEmptyWork_) return;
            QPointer<Coordinator> self(this);
            cardEmptyWork_ = services_.scheduler.after(kCardEmptyHide, this, [self] {
                if (!self) return;
                self->services_.card.hide();
                self->cardEmptyWork_.reset();
            });
            return;
        }
        // Issues or fixed rows are there again, so the planned closing must not happen.
        if (cardEmptyWork_) {
            cardEmptyWork_->cancel();
            cardEmptyWork_.reset();
        }
        card.update(list);
        return;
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
    const IssueCardState::Highlight target = cardState_.highlight(card.shownIssues());
    // The result tells whether the issue has an underline to highlight, which decides below
    // between highlighting and selecting.
    const bool placed = overlay_.highlight(target.issue);
    // A field without word positions gets the words selected instead.
    if (target.focused && !placed)
        hover_.selectInField(*target.issue);
    else
        hover_.restoreFieldSelection();
}

// The badge is the first choice of anchor, then the character before the caret; the pointer's
// position stands when neither can be had.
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
    openCard(true);
    services_.card.show(field_.issues, anchor);
    updateHighlight();
}

// openCard comes first, since updateHighlight asks cardState_, which must already know that this
// card shows one issue.
void Coordinator::showCard(const Issue& issue, const QRectF& anchor) {
    openCard(false);
    services_.card.show({issue}, anchor);
    updateHighlight();
}

// Also drops a planned closing, which would otherwise hide the card just opened.
void Coordinator::openCard(bool listsAll) {
    cardState_.open(listsAll);
    if (cardEmptyWork_) cardEmptyWork_->cancel();
    cardEmptyWork_.reset();
}

void Coordinator::cardFocus(const Issue& issue, bool focused) {
    cardState_.focus(issue, focused);
    updateHighlight();
}

void Coordinator::sendFeedback(const Issue& issue, const QString& outcome) {
    services_.engine.feedback(issue, QString(), outcome, field_.bundleID, std::nullopt);
}

// Silences the issue through sessionDismissed_, which refresh() tests by session key; unlike
// never, it leaves the settings untouched.
void Coordinator::dismiss(const Issue& issue, const QString& outcome) {
    sessionDismissed_.insert(IssueText::sessionKey(issue));
    sendFeedback(issue, outcome);
    refresh();
}

// Adds the key to a copy of the ignored set and stores that back before refresh(), which reads the
// settings anew and so drops the issue at once.
void Coordinator::never(const Issue& issue) {
    QSet<QString> ignored = settings_.ignored();
    ignored.insert(IssueText::ignoreKey(issue));
    settings_.setIgnored(ignored);
    sendFeedback(issue, "never");
    refresh();
}

void Coordinator::addWord(const Issue& issue) {
    services_.engine.addWord(issue.original);
    const QString word = issue.original.toLower();
    // Clears the word's other spelling issues without waiting for the next check. Case does not
    // matter: adding "Foo" also removes the issues on "foo" and "FOO".
    fastIssues_.removeIf([&](const Issue& i) { return i.kind == "spelling" && i.original.toLower() == word; });
    sendFeedback(issue, "added_word");
    refresh();
}

// The issue may be older than the field's text, so its words must still stand at its offsets. The
// sides come without outer spaces but keep those next to the words, so the three parts join into
// the sentence as written.
std::optional<QString> Coordinator::sentenceOf(const Issue& issue) const {
    const qint64 length = issue.end - issue.start;
    if (issue.start < 0 || length < 0 || issue.end > field_.text.size() || field_.text.mid(issue.start, length) != issue.original)
        return std::nullopt;
    const FeedbackContext around = IssueText::sentenceContext(field_.text, {issue.start, length}, false);
    return around.before + issue.original + around.after;
}

}  // namespace quillmore
