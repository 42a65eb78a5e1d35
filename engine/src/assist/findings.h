// The deep check's model answer (mistakes with corrections, and logic questions) turned into
// issues placed in the checked text.
#pragma once

#include "protocol/protocol.h"
#include "protocol/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace quillmore_engine::deep_check {

// One mistake as the model reports it.
struct LlmEdit {
    std::string original;  // the words of the text, as the model quotes them
    std::string replacement;
    std::string category;
    std::string explanation;
};

// One logic problem: a connector, a contradiction, tense drift or an unclear pronoun.
struct LlmLogic {
    std::string span;
    std::string type;
    std::string question;
    std::string fix;  // for connector and tense_drift: the words that should replace the span
};

struct LlmOutput {
    std::vector<LlmEdit> edits;
    std::vector<LlmLogic> logic;
};

// Edits first, then logic items, each in the model's order. Findings that cannot be placed in
// the text are dropped; an answer that does not read as one LlmOutput fails with
// "bad LLM JSON: <reader's fault>: <first 300 characters of the answer>".
Result<std::vector<protocol::Issue>> to_issues(std::string_view text, std::string_view generated);

}  // namespace quillmore_engine::deep_check
