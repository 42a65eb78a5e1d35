// JSON objects the tests write as text, as the engine's replies arrive.
#pragma once

#include <QJsonDocument>
#include <QJsonObject>

namespace quillmore::testing {

inline QJsonObject jsonObject(const char* text) { return QJsonDocument::fromJson(text).object(); }

}  // namespace quillmore::testing
