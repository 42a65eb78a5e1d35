// The register a text is checked in: "casual", "formal", "spoken" or "neutral".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quillmore_engine::tone {

// The tone name of a request's "tone": trimmed and ASCII-lower-cased, one of the four names;
// anything else, and nothing, is "neutral".
std::string normalize(std::optional<std::string_view> tone);

}  // namespace quillmore_engine::tone
