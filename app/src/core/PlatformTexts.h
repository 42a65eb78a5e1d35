// The app's texts that name the Mac, macOS or its settings, in the words a Linux desktop user
// expects: one table, so that each text is written once as the app shows it and once as its
// source wrote it.
#pragma once

#include <QString>

namespace quillmore::PlatformTexts {

// The Linux wording of `text` when the table has it; `text` unchanged otherwise.
QString forLinux(const char* text);

// A shortcut as Linux desktops write it ("Ctrl+Alt+G", "Ctrl+Alt+Return"), from its modifier
// bits (control 0x1000, option 0x800, shift 0x200, command 0x100) and its key's name.
QString shortcut(quint32 modifiers, const QString& keyName);

}  // namespace quillmore::PlatformTexts
