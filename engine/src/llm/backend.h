// The narrow interface between the model worker and the model library: the worker's queue policy
// talks only to this, so it runs the same over llama.cpp and over a scripted fake.
#pragma once

#include "llm/jobs.h"
#include "protocol/result.h"

#include <cstdint>
#include <optional>
#include <string>

namespace quillmore_engine::llm {

// A text's summed log-probability (natural log) and the number of tokens it was scored over,
// the start token included.
struct LogProb {
    double total = 0.0;
    std::uint32_t tokens = 0;
};

// The loaded model with the worker's main context, the tokens its memory holds and the model's
// two flags (partial memory reuse, thinking template). The main context holds two sequences: the
// main one, whose prompt prefix carries over from job to job, and a side one for the natural
// pass, so that its rewrite and scoring leave the deep check's prefix in place. Used by the
// worker thread only.
class Backend {
public:
    virtual ~Backend() = default;

    // The prompt text in the model's chat format: system message, shots, user message, and the
    // opening of the assistant's turn.
    virtual Result<std::string> build_prompt(const std::string& system, const Shots& shots,
                                             const std::string& user) = 0;

    // Greedy generation in the main context, reusing the prompt prefix its memory already holds.
    virtual Result<std::string> generate(const std::string& prompt,
                                         const std::optional<std::string>& grammar,
                                         unsigned max_tokens) = 0;

    // The same in the main context's side sequence; the main sequence keeps what it holds unless
    // the two do not fit together.
    virtual Result<std::string> generate_aside(const std::string& prompt,
                                               const std::optional<std::string>& grammar,
                                               unsigned max_tokens) = 0;

    // The same in a temporary large context made for this call; the main context is untouched.
    virtual Result<std::string> generate_long(const std::string& prompt,
                                              const std::optional<std::string>& grammar,
                                              unsigned max_tokens) = 0;

    // Scores a text in the main context's side sequence, which it leaves empty.
    virtual Result<LogProb> logprob(const std::string& text) = 0;

    // Empties the main context's memory (both sequences) and the record of what it holds; after any
    // failure.
    virtual void clear_memory() = 0;
};

}  // namespace quillmore_engine::llm
