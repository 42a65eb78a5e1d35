/*
 * Prints a float as its shortest text and parses that back as a double; strings go through Qt's
 * UTF-8 conversion.
 */
#include "base/JsonWriting.h"

#include <charconv>
#include <cstdlib>

namespace quillmore::JsonWriting {

double shortest(float value) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    *written.ptr = '\0';
    return std::strtod(text, nullptr);
}

std::string utf8(const QString& text) { return text.toStdString(); }

}  // namespace quillmore::JsonWriting
