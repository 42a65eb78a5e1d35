// What the vocabulary sections' lists share: they show at most 60 entries, with a note counting
// the rest, and a filter field from 9 entries on that matches regardless of case.
#pragma once

#include <QLabel>
#include <QString>

namespace quillmore {

inline constexpr int kListCut = 60;
inline constexpr int kFilterFrom = 9;

// The line under a list cut at 60 entries: "and <n> more; type to filter".
QLabel* moreNote(int count);

namespace SettingsLists {

// The filter as it is matched: spaces and tabs trimmed at both ends (line breaks kept).
QString trimmedFilter(const QString& filter);
// Whether `text` holds `filter` (already trimmed), both lowercased under the current locale.
bool matches(const QString& text, const QString& filter);

}  // namespace SettingsLists
}  // namespace quillmore
