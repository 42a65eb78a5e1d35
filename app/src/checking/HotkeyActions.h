// What a press of each global shortcut does: the fix at the caret shown, hidden or accepted
// here, the selection's check, rewrite and explain handed to the owner. The caret's shortcuts
// need a field followed for checking: without one they beep, so that nothing is ever written
// into a window the user is not in. Main thread.
#pragma once

#include "checking/CheckedField.h"
#include "engine/Models.h"
#include "shortcuts/Hotkeys.h"

#include <QObject>

#include <functional>

namespace quillmore {

class Beep;
class FieldWriter;
class Hover;
class SuggestionCard;

class HotkeyActions : public QObject {
    Q_OBJECT

public:
    struct Services {
        SuggestionCard& card;
        Hover& hover;
        FieldWriter& writer;
        Beep& beep;
        const CheckedField& field;
        // Writes the issue's first suggestion and confirms the fix once the field shows it.
        std::function<void(const Issue&)> accept;
    };

    explicit HotkeyActions(Services services, QObject* parent = nullptr);

    // Returns what the press started, or why it started nothing, for the log.
    QString press(Hotkeys::Action action);
    std::function<void()> onCheckSelection = [] {};
    std::function<void()> onRewriteSelection = [] {};
    std::function<void()> onExplainSelection = [] {};

private:
    QString showAtCaret();
    QString acceptAtCaret();

    Services services_;
};

}  // namespace quillmore
