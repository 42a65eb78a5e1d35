// The native languages the app has notes for: turning whatever the learner typed as their native
// language into one of the fifteen names ("es", "Español" and "my mother tongue is Spanish" all
// name Spanish), and each language's name for itself. The notes themselves come with the
// vocabulary features.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

namespace quillmore::NativeNotes {

// The fifteen English names, in alphabetical order.
const QStringList& languages();
// One of the fifteen names, or none when the text names none of them.
std::optional<QString> canonicalLanguage(const QString& typed);
// Each language's own name for itself ("Español" for Spanish).
const QHash<QString, QString>& endonyms();

}  // namespace quillmore::NativeNotes
