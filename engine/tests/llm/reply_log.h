// Collects what an OutputWriter was given, and lets a test wait for a number of lines.
#pragma once

#include "protocol/output.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace quillmore_engine::llm {

class ReplyLog {
public:
    OutputWriter writer() {
        return [state = state_](const nlohmann::json& value) {
            {
                std::lock_guard<std::mutex> guard(state->mutex);
                state->lines.push_back(value);
            }
            state->changed.notify_all();
        };
    }

    std::vector<nlohmann::json> lines() const {
        std::lock_guard<std::mutex> guard(state_->mutex);
        return state_->lines;
    }

    // Waits until at least n lines were written (at most a minute, so a fault fails the test
    // instead of hanging it).
    std::vector<nlohmann::json> wait_for(std::size_t n) const {
        std::unique_lock<std::mutex> lock(state_->mutex);
        state_->changed.wait_for(lock, std::chrono::minutes(1), [&] { return state_->lines.size() >= n; });
        return state_->lines;
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable changed;
        std::vector<nlohmann::json> lines;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace quillmore_engine::llm
