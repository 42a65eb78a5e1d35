// This app's own identity on the desktop: the id of its desktop file, which names its
// notifications, its autostart entry and its place in the lists of known applications.
#pragma once

#include <QString>

namespace quillmore {

inline const QString appIdentifier = QStringLiteral("app.quillmore.Quillmore");

}  // namespace quillmore
