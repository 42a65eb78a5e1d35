// The JSON-lines protocol between app and engine: the request envelope, the Issue record the engine
// sends and the Feedback record it receives.
#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <vector>

namespace quillmore_engine::protocol {

// One finding in a checked text. Offsets count UTF-16 code units of the text as the request
// carried it; end is exclusive.
struct Issue {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    std::string original;
    std::vector<std::string> suggestions;  // preferred first; may be empty
    std::string kind;                      // "grammar", "spelling", "style" or "logic"
    std::string category;
    std::string message;
    std::string source;    // "rules" or "llm"
    std::string severity;  // "error", "warning" or "question"
};

// All nine members, always; an empty text or list stands for no value.
nlohmann::json to_json(const Issue& issue);
nlohmann::json to_json(const std::vector<Issue>& issues);

// The learner's answer to one finding, fields in their wire order (the array form's positions).
struct Feedback {
    std::string category;
    std::string kind;
    std::string source;
    std::string original;
    std::string replacement;
    std::string message;
    std::string outcome;  // "accepted", "dismissed", "acknowledged", "never", "added_word", ...
    std::string before;
    std::string after;
};

}  // namespace quillmore_engine::protocol
