// The one entry through which every model feature queues a generation, and the generic
// "generate" command built on it.
#pragma once

#include "llm/jobs.h"
#include "llm/model_status.h"
#include "protocol/reply.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quillmore_engine {

// The failure of an explanation, meaning, translation or rewrite whose answer holds no letter.
inline constexpr std::string_view kNoUsableAnswer = "The local model gave no usable answer.";

// Queues one generation for the model worker; never blocks. Without a worker the reply to write
// at once is "local model unavailable: <status>"; once the worker has ended, "llm worker stopped".
// In both cases the reply callback is dropped without being called. Otherwise there is no reply
// now: the worker runs the job later and writes the reply the callback returns.
Reply llm_generate_in(const std::optional<llm::JobSender>& sender, const ModelStatus& status, std::uint64_t id,
                      std::string system, llm::Shots shots, std::string user, std::optional<std::string> grammar,
                      unsigned max_tokens, bool long_context, llm::ReplyCallback reply);

// The generate command's reply: {"id", "ms", "ok": true, "text"} or {"error", "id", "ok": false}.
llm::ReplyCallback generate_reply(std::uint64_t id);

namespace llm {

// The generate command's token budget from its "max_tokens" value (null when the key is absent):
// a non-negative JSON integer capped at 1500, otherwise 400.
unsigned generate_max_tokens(const nlohmann::json* value);

// The generate command's "long" flag: a JSON boolean, otherwise false.
bool generate_long_context(const nlohmann::json* value);

}  // namespace llm
}  // namespace quillmore_engine
