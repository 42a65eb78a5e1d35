// The app's texts that name the Mac, macOS or its settings, in the words a Linux desktop user
// expects: one table, so that each text is written once as the app shows it and once as its
// source wrote it.
#pragma once

#include <QString>

namespace quillmore::PlatformTexts {

// The Linux wording of `text` when the table has it; `text` unchanged otherwise.
QString forLinux(const char* text);

}  // namespace quillmore::PlatformTexts
