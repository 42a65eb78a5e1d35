// The global shortcuts' presses: the fix at the caret shown, hidden or accepted, and the
// selection actions handed on.
#include "checking/Coordinator.h"

#include "platform/Beep.h"

#include <QPointer>

namespace quillmore {

// Carries out a shortcut's press and returns a short line telling what was done. The selection
// actions go straight to their callbacks, while the two caret actions look at the card first and
// then at issueAtCaret(), with a beep when there is nothing to act on. Accepting goes through
// runOrQueue, so its line tells of a start and not of a result.
QString Coordinator::hotkey(Hotkeys::Action action) {
    SuggestionCard& card = services_.card;
    switch (action) {
        case Hotkeys::Action::checkSelection: onCheckSelection(); return "checking the selection";
        case Hotkeys::Action::rewriteSelection: onRewriteSelection(); return "rewriting the selection";
        case Hotkeys::Action::explainSelection: onExplainSelection(); return "explaining the selection";
        case Hotkeys::Action::showAtCaret: {
            if (card.isShown()) {
                card.hide();
                return "hid the card";
            }
            const auto issue = issueAtCaret();
            if (!issue) {
                services_.beep.beep();
                return "no issue in the field";
            }
            showCard(*issue);
            return "showed the card of the " + issue->kind + " issue at the caret";
        }
        case Hotkeys::Action::acceptAtCaret: {
            // The first issue on an open card goes before the one at the caret, so the key accepts
            // what the user is looking at.
            const std::optional<Issue> target =
                card.isShown() && !card.shownIssues().isEmpty() ? card.shownIssues().first() : issueAtCaret();
            if (!target || target->suggestions.isEmpty()) {
                services_.beep.beep();
                return target ? "the issue at the caret has no fix" : "no issue in the field";
            }
            // target is a copy, so it outlives whatever hiding does to the card's list.
            card.hide();
            QPointer<Coordinator> self(this);
            const Issue issue = *target;
            runOrQueue([self, issue] {
                // Recording is asked for with true: the fix is confirmed as soon as it is written,
                // because no card row is there to confirm it later.
                if (self) self->accept(issue, issue.suggestions.first(), true, [](std::optional<PendingFix>) {});
            });
            return "accepting the first fix of the " + issue.kind + " issue at the caret";
        }
    }
    return {};
}

}  // namespace quillmore
