// The exact writing of the files the app writes with nlohmann's writer (the meeting files): a
// float as the shortest decimal that reads back as it, text as UTF-8.
#pragma once

#include <QString>

#include <string>

namespace quillmore::JsonWriting {

// A float as the shortest decimal that reads back as it (0.4f is written 0.4, not 0.400000006).
double shortest(float value);
std::string utf8(const QString& text);

}  // namespace quillmore::JsonWriting
