/*
 * Turns a shortcut press into an action and answers with a line for the log. The three selection
 * actions go straight to the owner's callbacks. The two caret actions look at the open card and
 * the followed field, and ask Hover for the issue when the card gives none. An accepted fix goes
 * through the writer's runOrQueue, so the answer tells what was started, not that it was written.
 */
#include "checking/HotkeyActions.h"

#include "cards/SuggestionCard.h"
#include "checking/FieldWriter.h"
#include "checking/Hover.h"
#include "platform/Beep.h"

#include <QPointer>

namespace quillmore {

HotkeyActions::HotkeyActions(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {}

QString HotkeyActions::press(Hotkeys::Action action) {
    switch (action) {
        case Hotkeys::Action::checkSelection: onCheckSelection(); return "checking the selection";
        case Hotkeys::Action::rewriteSelection: onRewriteSelection(); return "rewriting the selection";
        case Hotkeys::Action::explainSelection: onExplainSelection(); return "explaining the selection";
        case Hotkeys::Action::showAtCaret: return showAtCaret();
        case Hotkeys::Action::acceptAtCaret: return acceptAtCaret();
    }
    return {};
}

QString HotkeyActions::showAtCaret() {
    SuggestionCard& card = services_.card;
    // Checked before the field, so the shortcut closes an open card even when no field is
    // followed.
    if (card.isShown()) {
        card.hide();
        return "hid the card";
    }
    // The element is tested first because issueAtCaret, asked without one, still answers with the
    // first issue of the list.
    const auto issue = services_.field.element ? services_.hover.issueAtCaret() : std::nullopt;
    if (issue) {
        services_.hover.showCard(*issue);
        return "showed the card of the " + issue->kind + " issue at the caret";
    }
    services_.beep.beep();
    return services_.field.element ? "no issue in the field" : "no field followed";
}

QString HotkeyActions::acceptAtCaret() {
    SuggestionCard& card = services_.card;
    std::optional<Issue> target;
    if (services_.field.element)
        target = card.isShown() && !card.shownIssues().isEmpty() ? card.shownIssues().first()
                                                                  : services_.hover.issueAtCaret();
    if (!target || target->suggestions.isEmpty()) {
        services_.beep.beep();
        if (!services_.field.element) return "no field followed";
        return target ? "the issue at the caret has no fix" : "no issue in the field";
    }
    card.hide();
    QPointer<HotkeyActions> self(this);
    // A copy, because the queued work may outlive this call and its locals.
    const Issue issue = *target;
    services_.writer.runOrQueue([self, issue] {
        if (self) self->services_.accept(issue);
    });
    return "accepting the first fix of the " + issue.kind + " issue at the caret";
}

}  // namespace quillmore
