// Queueing generations for the worker, and the generate command's arguments and reply.
#include "llm/generate.h"

#include <algorithm>
#include <utility>

namespace quillmore_engine {

// The sender is empty when there is no model worker, and the status text is read at the moment of
// the call, so the reply names the state the model is in then.
Reply llm_generate_in(const std::optional<llm::JobSender>& sender, const ModelStatus& status, std::uint64_t id,
                      std::string system, llm::Shots shots, std::string user, std::optional<std::string> grammar,
                      unsigned max_tokens, bool long_context, llm::ReplyCallback reply) {
    if (!sender) return nlohmann::json{{"id", id}, {"ok", false}, {"error", "local model unavailable: " + status.get()}};
    // The values are matched to the fields of GenerateJob by position. system and user are both
    // strings, so swapping them would still compile.
    llm::GenerateJob job{std::move(system), std::move(shots), std::move(user), std::move(grammar),
                         max_tokens,        long_context,     std::move(reply), id};
    if (!sender->send(llm::Job{llm::Job::Generate{std::move(job)}})) {
        return nlohmann::json{{"id", id}, {"ok", false}, {"error", llm::kWorkerStopped}};
    }
    return std::nullopt;
}

llm::ReplyCallback generate_reply(std::uint64_t id) {
    // The id is captured by value because the callback runs on the worker thread after this
    // function has returned.
    return [id](llm::GenerationResult result, std::uint64_t ms) -> nlohmann::json {
        if (!result) return {{"id", id}, {"ok", false}, {"error", result.error().message}};
        return {{"id", id}, {"ok", true}, {"text", std::move(result).value()}, {"ms", ms}};
    };
}

namespace llm {

unsigned generate_max_tokens(const nlohmann::json* value) {
    constexpr unsigned default_budget = 400;
    constexpr unsigned most = 1500;
    if (!value) return default_budget;
    if (value->is_number_unsigned()) {
        // The cap is applied in 64 bits before narrowing: 4294967297 gives 1500, where a plain
        // cast would give 1.
        return static_cast<unsigned>(std::min<std::uint64_t>(value->get<std::uint64_t>(), most));
    }
    if (value->is_number_integer() && value->get<std::int64_t>() >= 0) {
        return static_cast<unsigned>(std::min<std::int64_t>(value->get<std::int64_t>(), most));
    }
    // Negative numbers, fractions such as 12.5 and strings end here. Zero does not: it stays a
    // budget of 0.
    return default_budget;
}

// The type test must come before get<bool>, which throws on another type; 1 and "true" therefore
// count as false.
bool generate_long_context(const nlohmann::json* value) {
    return value && value->is_boolean() && value->get<bool>();
}

}  // namespace llm
}  // namespace quillmore_engine
