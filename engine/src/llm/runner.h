// Starting the model worker thread "llm": it loads the model, then runs the job loop until every
// job sender is gone.
#pragma once

#include "llm/backend.h"
#include "llm/job_loop.h"
#include "llm/jobs.h"
#include "llm/model_status.h"
#include "protocol/output.h"
#include "protocol/result.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace quillmore_engine::llm::runner {

// Loads the model and creates the main context; logs the load line. The backend gives up its
// running model call once stop is raised. Errors: "backend: ...", "load <path>: ...", "context: ...".
using BackendLoader =
    std::function<Result<std::unique_ptr<Backend>>(const std::string& model_path, const std::atomic<bool>& stop)>;

// What runs the jobs of the features above the worker: the deep check and the practice sentences.
struct FeatureRunners {
    CheckRunner check;
    PracticeRunner practice;
};
// Makes the runners on the worker thread once the model is ready, so that what they keep (a
// cache, a connection to the learner database) belongs to that thread; they write replies with
// the worker's writer.
using MakeRunners = std::function<FeatureRunners(const OutputWriter& write)>;

struct Worker {
    JobSender sender;
    std::thread thread;
    StopFlag stop;  // raise it before dropping the sender
};

// Creates the job channel and starts the worker thread over the llama.cpp backend. The only
// error is "spawn llm thread", when the thread cannot be started.
Result<Worker> spawn(std::string model_path, MakeRunners runners, SharedModelStatus status, OutputWriter write);

// The same over another backend (tests and benchmarks use a fake).
Result<Worker> spawn_with(BackendLoader load, std::string model_path, MakeRunners runners,
                          SharedModelStatus status, OutputWriter write);

// The worker itself: status "loading", load, status "ready", the runners, then the job loop.
// Returns the start-up error, or nothing when the channel closed.
std::optional<std::string> worker(const BackendLoader& load, const std::string& model_path,
                                  const MakeRunners& runners, JobReceiver& jobs, ModelStatus& status,
                                  const OutputWriter& write, const std::atomic<bool>& stop);

}  // namespace quillmore_engine::llm::runner
