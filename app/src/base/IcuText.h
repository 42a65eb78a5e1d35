// ICU's strings as Qt's: the formatters the app borrows from ICU write UnicodeStrings.
#pragma once

#include <QString>

#include <unicode/unistr.h>

#include <string>

namespace quillmore {

inline QString fromIcu(const icu::UnicodeString& text) {
    std::string utf8;
    text.toUTF8String(utf8);
    return QString::fromStdString(utf8);
}

}  // namespace quillmore
