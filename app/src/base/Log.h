// The app's log: time-stamped lines appended to app.log in the log folder, written on a
// thread of their own so that any thread may log without waiting for the file.
#pragma once

#include <QString>
#include <QVariantMap>

namespace quillmore::Log {

// Appends "HH:mm:ss.SSS <message>" to app.log; the time is taken at the call.
void info(const QString& message);

// The log folder, fixed at first use and private to the user; app.log and engine.log live there:
// the developer log folder that the information dictionary names ("QuillmoreDevLogDir", a
// non-empty text), else $XDG_STATE_HOME/Quillmore/logs (normally ~/.local/state/Quillmore/logs).
QString directory();
// The same choice from a given dictionary and state folder.
QString directoryFor(const QVariantMap& info, const QString& stateHome);

// Returns once every line logged so far has been written (on quit, and in tests).
void flush();

}  // namespace quillmore::Log
