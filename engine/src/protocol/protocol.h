// The JSON-lines protocol between app and engine: the request envelope, the Issue record the engine
// sends and the Feedback record it receives.
#pragma once

#include "protocol/result.h"

#include "common/json.h"
#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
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

// Reads a Feedback from an object of its fields (other keys skipped) or an array of 7 to 9 strings.
void read_value(common::json::Reader& reader, Feedback& out);

// The outcomes the app sends; the engine itself records others ("chained", "style", "observed").
inline constexpr std::string_view kAppOutcomes[] = {"accepted", "dismissed", "acknowledged", "never", "added_word"};

// The kinds and sources of the issues the engine reports, which an answer names.
inline constexpr std::string_view kIssueKinds[] = {"grammar", "spelling", "style", "logic"};
inline constexpr std::string_view kIssueSources[] = {"rules", "llm"};

// A decoded Feedback that cannot be a learner's answer: an empty category, original or outcome,
// an outcome the app does not send, or a kind or source (when given) that no issue has. The error names the field
// under `name` ("feedback").
Status check_answer(const Feedback& feedback, std::string_view name);

// The "fixes" of a fix chain: a list of Feedback (empty when the value is not an array), or the
// first fault of an element, named by its place ("fixes[1].outcome: ...").
Result<std::vector<Feedback>> feedback_list(const nlohmann::json& value);

// One request line. Keys other than the typed ones are kept as they came in `extra`; a typed key
// of the wrong type makes the line a bad request, an extra key of the wrong type only counts as
// absent for the command that reads it.
struct Request {
    std::uint64_t id = 0;
    std::string cmd;
    std::string text;
    std::string app;
    std::optional<std::string> word;
    std::optional<std::string> level;
    std::optional<std::uint64_t> limit;
    std::optional<std::string> answer;
    std::optional<Feedback> feedback;
    std::optional<std::string> exercise_id;
    std::optional<std::string> native_language;
    common::json::ExtraMembers extra;

    // The extra key's value, or null when the request has none.
    const nlohmann::json* arg(std::string_view key) const;
    // The extra key's text when it holds a JSON string, unchanged.
    std::optional<std::string> arg_str(std::string_view key) const;
    // Whether the extra key holds JSON true; anything else, or no key, reads as false.
    bool arg_true(std::string_view key) const;
};

// A JSON integer within the signed 64-bit range; none for any other value.
std::optional<std::int64_t> signed_integer(const nlohmann::json& value);

void read_value(common::json::Reader& reader, Request& out);

// Decodes a whole line as one request; the error is the reader's description with the place of
// the value at fault and its position ("feedback.category: invalid type: null, expected a string
// at line 1 column 52").
Result<Request> decode_request(std::string_view line);

// The "id" of a line that does not decode as a request, when it can still be read: the line is
// one JSON object whose "id", given once, is an unsigned integer.
std::optional<std::uint64_t> readable_id(std::string_view line);

}  // namespace quillmore_engine::protocol
