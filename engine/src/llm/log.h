// Diagnostic lines of the model worker on standard error, each written whole.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace quillmore_engine::llm {

inline void log_line(std::string_view text) {
    std::string line(text);
    line.push_back('\n');
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace quillmore_engine::llm
