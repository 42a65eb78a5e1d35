// The global shortcuts' presses: the fix at the caret shown, hidden or accepted, and the
// selection actions handed on.
#include "checking/Coordinator.h"

#include "platform/Beep.h"

#include <QPointer>

namespace quillmore {

void Coordinator::hotkey(Hotkeys::Action action) {
    SuggestionCard& card = services_.card;
    switch (action) {
        case Hotkeys::Action::checkSelection: onCheckSelection(); return;
        case Hotkeys::Action::rewriteSelection: onRewriteSelection(); return;
        case Hotkeys::Action::explainSelection: onExplainSelection(); return;
        case Hotkeys::Action::showAtCaret: {
            if (card.isShown()) {
                card.hide();
                return;
            }
            if (const auto issue = issueAtCaret())
                showCard(*issue);
            else
                services_.beep.beep();
            return;
        }
        case Hotkeys::Action::acceptAtCaret: {
            const std::optional<Issue> target =
                card.isShown() && !card.shownIssues().isEmpty() ? card.shownIssues().first() : issueAtCaret();
            if (!target || target->suggestions.isEmpty()) {
                services_.beep.beep();
                return;
            }
            card.hide();
            QPointer<Coordinator> self(this);
            const Issue issue = *target;
            runOrQueue([self, issue] {
                if (self) self->accept(issue, issue.suggestions.first(), true, [](std::optional<PendingFix>) {});
            });
            return;
        }
    }
}

}  // namespace quillmore
