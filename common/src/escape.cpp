// Escapes of single bytes for fault texts.
#include "common/escape.h"

#include <fmt/format.h>

namespace common {

// Appends the escaped form of a quote, a backslash or an ASCII control byte and returns true; any
// other byte returns false with nothing appended, so the caller writes it itself.
bool append_escape(std::string& out, unsigned char byte) {
    switch (byte) {
    case '"': out += "\\\""; return true;
    case '\\': out += "\\\\"; return true;
    case '\n': out += "\\n"; return true;
    case '\r': out += "\\r"; return true;
    case '\t': out += "\\t"; return true;
    case '\0': out += "\\0"; return true;
    default:
        if (byte >= 0x20 && byte != 0x7f) return false;
        out += fmt::format("\\u{{{:x}}}", byte);
        return true;
    }
}

}  // namespace common
