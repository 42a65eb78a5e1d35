// Sizes of files as people read them: decimal units (1 KB is 1,000 bytes), as the desktop's file
// managers show them ("4.7 GB", "120 KB", "512 bytes").
#pragma once

#include <QString>

namespace quillmore::ByteCount {

// Below 1 KB the count itself ("1 byte", "999 bytes"); from there KB with no fraction digit, MB
// with one and GB and larger units with two, trailing zeros dropped, in the user's locale.
QString file(qint64 bytes);

}  // namespace quillmore::ByteCount
