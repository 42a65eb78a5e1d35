#include "checking/HotkeyActions.h"

#include "cards/SuggestionCard.h"
#include "checking/FieldWriter.h"
#include "checking/Hover.h"
#include "core/Log.h"
#include "platform/Beep.h"

#include <QPointer>

namespace quillmore {

HotkeyActions::HotkeyActions(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {}

void HotkeyActions::press(Hotkeys::Action action) {
    Log::info("hotkey " + Hotkeys::caseName(action));
    switch (action) {
        case Hotkeys::Action::checkSelection: onCheckSelection(); return;
        case Hotkeys::Action::rewriteSelection: onRewriteSelection(); return;
        case Hotkeys::Action::explainSelection: onExplainSelection(); return;
        case Hotkeys::Action::showAtCaret: showAtCaret(); return;
        case Hotkeys::Action::acceptAtCaret: acceptAtCaret(); return;
    }
}

void HotkeyActions::showAtCaret() {
    SuggestionCard& card = services_.card;
    if (card.isShown()) {
        card.hide();
        return;
    }
    const auto issue = services_.field.element ? services_.hover.issueAtCaret() : std::nullopt;
    if (issue) {
        services_.hover.showCard(*issue);
        return;
    }
    Log::info(services_.field.element ? "hotkey showAtCaret: no issue here" : "hotkey showAtCaret: no field followed");
    services_.beep.beep();
}

void HotkeyActions::acceptAtCaret() {
    SuggestionCard& card = services_.card;
    std::optional<Issue> target;
    if (services_.field.element)
        target = card.isShown() && !card.shownIssues().isEmpty() ? card.shownIssues().first()
                                                                  : services_.hover.issueAtCaret();
    if (!target || target->suggestions.isEmpty()) {
        Log::info(services_.field.element ? "hotkey acceptAtCaret: no fix here" : "hotkey acceptAtCaret: no field followed");
        services_.beep.beep();
        return;
    }
    card.hide();
    QPointer<HotkeyActions> self(this);
    const Issue issue = *target;
    services_.writer.runOrQueue([self, issue] {
        if (self) self->services_.accept(issue);
    });
}

}  // namespace quillmore
