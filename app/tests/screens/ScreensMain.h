// What the screen tests share: the folder their pictures go to, set by their common main.
#pragma once

#include <QString>

namespace quillmore::testing {

extern QString shotsFolder;

}  // namespace quillmore::testing
