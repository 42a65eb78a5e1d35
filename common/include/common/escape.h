// How fault texts show a piece of the text they found: quotes, backslashes and control
// characters are escaped, so that a message never carries raw control characters.
#pragma once

#include <string>

namespace common {

// Appends the escape of one byte (\" \\ \n \r \t \0, or \u{1b} for another ASCII control
// character or DEL) and gives true; gives false, appending nothing, for a byte that stands as
// itself.
bool append_escape(std::string& out, unsigned char byte);

}  // namespace common
