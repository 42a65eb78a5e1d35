// The rewrite command: a selected passage rewritten by the local model in one of four styles
// (natural, formal, friendly, shorter), and the checks that vet the model's answer before the
// user sees it (comments, length, paragraphs, lists, lost facts), with the passage's own line
// breaks and surrounding white space put back.
#pragma once

#include "llm/jobs.h"
#include "llm/model_status.h"
#include "protocol/reply.h"
#include "protocol/protocol.h"
#include "protocol/result.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace quillmore_engine::rewrite {

class Style {
public:
    enum Value { Natural = 0, Formal = 1, Friendly = 2, Shorter = 3 };

    constexpr Style(Value value) : value_(value) {}
    // Absent or blank: natural; trimmed and ASCII-case-insensitive; "short" is shorter too.
    static Result<Style> parse(std::optional<std::string_view> name);

    Value value() const { return value_; }
    std::string_view name() const;
    bool operator==(const Style&) const = default;

private:
    Value value_;
};

// The style's character budget for a passage of `chars` characters.
std::size_t budget(Style style, std::size_t chars);

// The passage made ready for the model, and what restores the answer into the user's layout.
struct Input {
    std::string leading;   // white space before the passage, as sent
    std::string body;      // trimmed, line breaks turned into "\n"
    std::string trailing;  // white space after the passage, as sent
    std::string_view newline = "\n";  // "\r\n", "\r" or "\n": the passage's own line break
};

// Refuses an empty passage, one of more than 2500 characters and one without a letter.
Result<Input> prepare(std::string_view text);

std::string system_prompt(Style style, const std::optional<std::string>& level,
                          const std::optional<std::string>& native_language);
llm::Shots shots(Style style);
// "TEXT:", a line break and the body; natural and shorter rewrites of a passage with a tone get
// a "TONE: " line first.
std::string user_message_in_tone(Style style, std::string_view body, const std::optional<std::string>& tone);
std::string grammar(Style style, std::string_view body);
unsigned max_tokens(Style style, std::string_view body);

// What the vetting of an answer gives when the user's passage is kept as it is.
struct Unchanged {};
using Outcome = std::variant<std::string, Unchanged>;

// The whole vetting of the model's answer: the rewritten passage in the user's layout, the
// outcome unchanged, or the message for the user.
Result<Outcome> parse(const Input& input, Style style, std::string_view answer);

// One fact of a passage that a rewrite must keep, with the other spellings that also keep it.
struct Keep {
    std::string text;
    std::vector<std::string> alternatives;  // lower case
    bool operator==(const Keep&) const = default;
};

std::optional<std::string> missing_fact(std::string_view passage, std::string_view rewritten);
std::vector<Keep> keep_tokens(std::string_view passage);
// Without the commas that group digits in threes ("1,234,567" -> "1234567").
std::string join_digit_groups(std::string_view text);
// The byte offset where a list item's text starts, when the line is one.
std::optional<std::size_t> list_marker(std::string_view line);
std::size_t list_items(std::string_view text);
std::size_t paragraphs(std::string_view text);
std::size_t text_lines(std::string_view text);

// The reply callback of a rewrite generation: vets the answer and builds the reply.
llm::ReplyCallback rewrite_reply(std::uint64_t id, Style style, Input input, std::string text);

// The command on the main thread: style and passage errors at once, otherwise one generation.
Reply handle(const protocol::Request& request, const std::optional<llm::JobSender>& jobs, const ModelStatus& status);

}  // namespace quillmore_engine::rewrite
