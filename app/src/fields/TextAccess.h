// How much of the focused field the app can use, and the standing note the menu panel shows for
// the two limited levels.
#pragma once

#include <QString>

#include <optional>

namespace quillmore {

enum class TextAccess {
    full,         // the text and where its words are on screen: underlines work
    noPositions,  // the text, but not where its words are: issues are found, not underlined
    unreadable,   // not even the text: nothing is checked as the user types
};

// The instruction for checking text by hand, from the check-selection shortcut's label (none
// when that shortcut is turned off).
QString checkHint(const std::optional<QString>& checkShortcut);

// The menu panel's note for a level; none for full access.
std::optional<QString> accessNote(TextAccess access, const QString& appName, const std::optional<QString>& checkShortcut);

}  // namespace quillmore
