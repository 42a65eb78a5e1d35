// The deep check of one check_deep job on the model worker: the model's mistakes and logic
// questions, fitted to the text's tone, with the natural pass's findings, sorted and cached.
#pragma once

#include "llm/backend.h"
#include "llm/job_loop.h"
#include "llm/jobs.h"
#include "protocol/output.h"
#include "protocol/protocol.h"

#include <cstddef>
#include <string>
#include <unordered_map>
#include <vector>

namespace quillmore_engine::deep_check {

// The final issues of each computed check, per level, tone and text, for the worker's life.
// Storing into a cache of more than 500 entries empties it first, so it never holds more than 501.
class DeepCheckCache {
public:
    static constexpr std::size_t kMaxEntriesBeforeStore = 500;

    // Level, tone and text; an absent level, an empty one and two different ones never share a key.
    static std::string key(const llm::CheckJob& job);

    const std::vector<protocol::Issue>* find(const std::string& key) const;
    void store(std::string key, std::vector<protocol::Issue> issues);
    std::size_t size() const { return entries_.size(); }

private:
    std::unordered_map<std::string, std::vector<protocol::Issue>> entries_;
};

// The system prompt for a level and a native language ("intermediate" and "unknown" when absent).
std::string check_system_prompt(const std::optional<std::string>& level,
                                const std::optional<std::string>& native_language);
// The one example exchange ahead of the real text.
const llm::Shots& check_shots();
// The answer's grammar: at most 10 edits and 5 logic items.
const std::string& check_grammar();

// Runs the check and writes its one reply, success or failure.
void run_check(llm::Backend& backend, DeepCheckCache& cache, llm::CheckJob job, const OutputWriter& write);

// The model worker's runner of check_deep jobs, with a cache of its own that lives as long as it.
llm::runner::CheckRunner check_runner(OutputWriter write);

}  // namespace quillmore_engine::deep_check
