// Turning a system message, example exchanges and a user message into the prompt text, in the
// model's own chat format.
#pragma once

#include "llm/jobs.h"
#include "protocol/result.h"

#include <string>
#include <string_view>

struct llama_model;

namespace quillmore_engine::llm::runner {

// Renders with the model's built-in chat template, or in the ChatML form when it has none.
// With the thinking flag the prompt ends with an empty think block. Errors: "chat message: ..."
// (a text holds a NUL character), "chat template: ..." (a template llama.cpp cannot render).
Result<std::string> build_prompt(const llama_model* model, const std::string& system,
                                 const Shots& shots, const std::string& user, bool thinking);

// The same for a template text given directly (null: no template).
Result<std::string> render_prompt(const char* chat_template, const std::string& system,
                                  const Shots& shots, const std::string& user, bool thinking);

// Appends an empty think block unless the text, trailing whitespace aside, already ends with
// "</think>".
std::string with_empty_think_block(std::string prompt);

// Whether a chat template asks for a think block.
bool is_thinking_template(std::string_view chat_template);

}  // namespace quillmore_engine::llm::runner
