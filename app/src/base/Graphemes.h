// Counting user-perceived characters (grapheme clusters), as the logs and the native notes count
// text: an accented letter or a flag is one, however many UTF-16 units it takes.
#pragma once

#include <QString>

namespace quillmore {

qsizetype graphemeCount(const QString& text);

}  // namespace quillmore
