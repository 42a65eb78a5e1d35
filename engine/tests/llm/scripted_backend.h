// A Backend that follows a script instead of running a model, and records what it was asked.
#pragma once

#include "llm/backend.h"

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace quillmore_engine::llm {

class ScriptedBackend : public Backend {
public:
    // The prompt of a user message is "<prompt:" + user + ">"; a user message listed here fails
    // to render with the given error instead.
    std::map<std::string, std::string> prompt_errors;
    // Generation answers by prompt; a prompt that is not listed gets "answer to " + prompt.
    std::map<std::string, GenerationResult> answers;

    Result<std::string> build_prompt(const std::string& system, const Shots& shots,
                                     const std::string& user) override {
        record("build_prompt " + user + " (system " + system + ", " + std::to_string(shots.size()) +
               " shots)");
        if (auto e = prompt_errors.find(user); e != prompt_errors.end()) return Error{e->second};
        return "<prompt:" + user + ">";
    }

    Result<std::string> generate(const std::string& prompt, const std::optional<std::string>& grammar,
                                 unsigned max_tokens) override {
        record("generate " + prompt + describe(grammar, max_tokens));
        return answer(prompt);
    }

    Result<std::string> generate_aside(const std::string& prompt, const std::optional<std::string>& grammar,
                                       unsigned max_tokens) override {
        record("generate_aside " + prompt + describe(grammar, max_tokens));
        return answer(prompt);
    }

    Result<std::string> generate_long(const std::string& prompt,
                                      const std::optional<std::string>& grammar,
                                      unsigned max_tokens) override {
        record("generate_long " + prompt + describe(grammar, max_tokens));
        return answer(prompt);
    }

    Result<LogProb> logprob(const std::string& text) override {
        record("logprob " + text);
        return LogProb{-1.0, 2};
    }

    void clear_memory() override { record("clear_memory"); }

    std::vector<std::string> calls() const {
        std::lock_guard<std::mutex> guard(mutex_);
        return calls_;
    }

private:
    static std::string describe(const std::optional<std::string>& grammar, unsigned max_tokens) {
        return " [" + (grammar ? "grammar " + *grammar : std::string("free")) + ", " +
               std::to_string(max_tokens) + "]";
    }

    GenerationResult answer(const std::string& prompt) const {
        if (auto a = answers.find(prompt); a != answers.end()) return a->second;
        return "answer to " + prompt;
    }

    void record(std::string call) {
        std::lock_guard<std::mutex> guard(mutex_);
        calls_.push_back(std::move(call));
    }

    mutable std::mutex mutex_;
    std::vector<std::string> calls_;
};

}  // namespace quillmore_engine::llm
