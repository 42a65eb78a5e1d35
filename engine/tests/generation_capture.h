// Stands in for the model worker in command tests: a job channel whose generation jobs the test
// takes out, and the list of the replies the commands gave at once.
#pragma once

#include "llm/jobs.h"
#include "llm/model_status.h"
#include "protocol/reply.h"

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

    // Keeps a command's reply when it gave one at once.
    void answer(Reply reply) {
        if (reply) replies.push_back(std::move(*reply));
    }

    std::optional<llm::JobSender> sender;
    ModelStatus status{"ready"};
    std::vector<nlohmann::json> replies;

private:
    std::optional<llm::JobReceiver> receiver_;
};

}  // namespace quillmore_engine::testing
