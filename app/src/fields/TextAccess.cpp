// The wording of the access notes.
#include "fields/TextAccess.h"

namespace quillmore {

// Returns a clause without a full stop, because accessNote puts its own stop after it: with the
// label "Ctrl+J" the note ends in "Select text and press Ctrl+J."
QString checkHint(const std::optional<QString>& checkShortcut) {
    if (checkShortcut) return "Select text and press " + *checkShortcut;
    return "Select text and choose Check in the Quillmore menu";
}

std::optional<QString> accessNote(TextAccess access, const QString& appName, const std::optional<QString>& checkShortcut) {
    switch (access) {
        case TextAccess::full: return std::nullopt;
        case TextAccess::noPositions:
            return appName + " doesn't say where words are, so there are no underlines. Use the count badge or Review.";
        case TextAccess::unreadable:
            return appName + " doesn't share what you type, so it isn't checked as you type. " +
                   checkHint(checkShortcut) + ".";
    }
    // Reached by a value outside the three named levels, since each case above returns.
    return std::nullopt;
}

}  // namespace quillmore
