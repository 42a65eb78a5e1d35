// The applications the app knows by identity on a Linux desktop: which ones are never checked,
// which tone each writing application starts with, and which browsers are Chromium-based.
// An identity is the application's desktop-file id, else its window's WM_CLASS instance, else its
// executable name (see platform/Workspace.h); the tables list the forms each application takes.
#pragma once

#include "platform/AppIdentity.h"
#include "preferences/Tone.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace quillmore::KnownApps {

// Terminals, password managers and this app itself: never checked, whatever the user chooses.
const QSet<QString>& neverChecked();

// Writing applications with a tone of their own: chat is casual, mail and word processors neutral.
const QHash<QString, Tone>& defaultTones();

// Chromium-based browsers, which build their accessibility tree only when asked to.
const QSet<QString>& chromiumBrowsers();

}  // namespace quillmore::KnownApps
