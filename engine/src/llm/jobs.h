// The work items of the model worker and the channel they travel through. The engine's main thread
// and the model features send jobs; only the worker thread "llm" receives them.
#pragma once

#include "llm/channel.h"
#include "protocol/result.h"
#include "store/items.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace quillmore_engine::llm {

// One check_deep request.
struct CheckJob {
    std::string text;
    std::string tone;  // already normalised: "casual", "formal", "spoken" or "neutral"
    std::optional<std::string> level;
    std::optional<std::string> native_language;
    std::uint64_t id = 0;
};

// Example exchanges placed between the system message and the final user message:
// each a user text and the assistant's answer.
using Shots = std::vector<std::pair<std::string, std::string>>;

// The generated text, or the error text of a failed generation.
using GenerationResult = Result<std::string>;

// Runs on the worker thread after the generation, with the result and the elapsed whole
// milliseconds; returns the complete reply object, which the worker writes. Called at most once.
using ReplyCallback = std::function<nlohmann::json(GenerationResult, std::uint64_t ms)>;

// One generation with its reply callback.
struct GenerateJob {
    std::string system;
    Shots shots;
    std::string user;
    std::optional<std::string> grammar;  // GBNF with the start rule root; absent means free text
    unsigned max_tokens = 0;
    bool long_context = false;  // run in a temporary large context instead of the main one
    ReplyCallback reply;
    std::uint64_t id = 0;  // the request's id, for log lines
};

struct Job {
    struct Check {
        CheckJob job;
    };
    // New example sentences for one practice item; background work with no reply. The item's
    // pattern is the job's identity in the practice queue.
    struct PracticeSentences {
        practice::Item item;
        std::optional<std::string> level;
        std::optional<std::string> native_language;
        unsigned count = 4;
    };
    struct Generate {
        GenerateJob job;
    };

    std::variant<Check, PracticeSentences, Generate> kind;
};

using JobSender = Sender<Job>;
using JobReceiver = Receiver<Job>;

// Raised by the engine's main thread at shutdown or at the end of its input, before it drops its
// sender: the worker stops the running generation at its next token and runs nothing more, so the
// engine exits well inside the app's grace time.
using StopFlag = std::shared_ptr<std::atomic<bool>>;

// The error of every generation that the stop cut short or that never ran.
inline constexpr const char* kWorkerStopped = "llm worker stopped";

}  // namespace quillmore_engine::llm
