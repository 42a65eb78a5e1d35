// The explain command: the rule behind one fix taught in two or three sentences (in English or
// the learner's native language) with one new example sentence, checked and kept in a
// process-wide answer cache, so that a fix asked again is answered at once, also without a model.
#pragma once

#include "assist/answer_cache.h"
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

namespace quillmore_engine::explain {

// The cleaned request.
struct Ask {
    std::string original;     // never empty
    std::string replacement;  // empty for a removal
    std::string category;
    std::string message;  // the hint the checker showed
    std::string sentence;
    std::optional<std::string> level;
    std::optional<std::string> native_language;
    bool in_native_language = false;

    static Result<Ask> from_request(const protocol::Request& request);

    // The native language when asked for and known, else "English".
    std::string explanation_language() const;
    std::string system_prompt() const;
    std::string user_prompt() const;
    std::string cache_key() const;
};

struct Explanation {
    std::string explanation;
    std::string example;  // may be empty
    bool operator==(const Explanation&) const = default;
};

// The one process-wide cache.
AnswerCache<Explanation>& cache();

const llm::Shots& shots();
const std::string& grammar();

// The model's text checked: "bad explain JSON (...)", "explanation too short", or the answer,
// whose example is emptied when it is too short, repeats the learner's sentence or holds the
// mistake.
Result<Explanation> parse(std::string_view generated, const Ask& ask);

nlohmann::json reply(std::uint64_t id, const Explanation& answer, std::uint64_t ms, bool cached);

// The command: "missing original" and cached answers at once, otherwise one generation.
Reply handle(const protocol::Request& request, const std::optional<llm::JobSender>& jobs, const ModelStatus& status);

// Text helpers (white-space cleaning, comparison form, whole-word containment).
std::string clean(std::string_view text, std::size_t max_chars);
std::string norm(std::string_view text);
bool contains_phrase(std::string_view text, std::string_view phrase);

}  // namespace quillmore_engine::explain
