// Stands in for the model worker in command tests: a job channel whose generation jobs the test
// takes out, and a writer that keeps the replies written at once.
#pragma once

#include "llm/jobs.h"
#include "llm/model_status.h"
#include "protocol/output.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace quillmore_engine::testing {

class GenerationCapture {
public:
    GenerationCapture() {
        auto [tx, rx] = llm::make_channel<llm::Job>();
        sender.emplace(std::move(tx));
        receiver_.emplace(std::move(rx));
    }

    // The next generation job that was queued, or nothing.
    std::optional<llm::GenerateJob> take() {
        auto next = receiver_->try_recv();
        auto* job = std::get_if<llm::Job>(&next);
        if (!job) return std::nullopt;
        auto* generate = std::get_if<llm::Job::Generate>(&job->kind);
        if (!generate) return std::nullopt;
        return std::move(generate->job);
    }

    // After this the worker counts as gone: sends fail.
    void stop() { receiver_.reset(); }

    OutputWriter writer() {
        return [this](const nlohmann::json& line) { replies.push_back(line); };
    }

    std::optional<llm::JobSender> sender;
    ModelStatus status{"ready"};
    std::vector<nlohmann::json> replies;

private:
    std::optional<llm::JobReceiver> receiver_;
};

}  // namespace quillmore_engine::testing
