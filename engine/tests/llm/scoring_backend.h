// A scripted backend that also scores texts by a table, for the natural pass.
#pragma once

#include "scripted_backend.h"

#include <map>
#include <string>

namespace quillmore_engine::llm {

class ScoringBackend : public ScriptedBackend {
public:
    // Log-probabilities by text; a text that is not listed scores {-100, 10}.
    std::map<std::string, Result<LogProb>> scores;

    Result<LogProb> logprob(const std::string& text) override {
        (void)ScriptedBackend::logprob(text);  // records the call
        if (auto s = scores.find(text); s != scores.end()) return s->second;
        return LogProb{-100.0, 10};
    }
};

}  // namespace quillmore_engine::llm
