// The worker thread's entry: start-up, the job loop, and the answer to jobs that waited for a
// model that failed to load.
#include "llm/runner.h"

#include "llm/llama_backend.h"
#include "llm/log.h"

#include <fmt/format.h>

#include <pthread.h>

#include <memory>
#include <system_error>
#include <utility>

namespace quillmore_engine::llm::runner {

std::optional<std::string> worker(const BackendLoader& load, const std::string& model_path,
                                  const MakeRunners& runners, JobReceiver& jobs, ModelStatus& status,
                                  const OutputWriter& write, const std::atomic<bool>& stop) {
    status.set("loading");
    auto backend = load(model_path, stop);
    if (!backend) return backend.error().message;
    status.set("ready");
    const FeatureRunners features = runners(write);
    job_loop(**backend, jobs, write, features.check, features.practice, stop);
    return std::nullopt;
}

Result<Worker> spawn_with(BackendLoader load, std::string model_path, MakeRunners runners,
                          SharedModelStatus status, OutputWriter write) {
    auto [sender, receiver] = make_channel<Job>();
    auto stop = std::make_shared<std::atomic<bool>>(false);
    // Set here as well as on the thread, so that no status request between this call and the
    // thread's start still sees the text from before.
    status->set("loading");
    try {
        std::thread thread([load = std::move(load), model_path = std::move(model_path),
                            runners = std::move(runners), status = std::move(status),
                            write = std::move(write), jobs = std::move(receiver), stop]() mutable {
            pthread_setname_np(pthread_self(), "llm");
            if (auto error = worker(load, model_path, runners, jobs, *status, write, *stop)) {
                log_line(fmt::format("[llm] worker stopped: {}", *error));
                status->set("error: " + *error);
                answer_waiting(jobs, *error, write);
            }
        });
        return Worker{std::move(sender), std::move(thread), std::move(stop)};
    } catch (const std::system_error&) {
        return Error{"spawn llm thread"};
    }
}

Result<Worker> spawn(std::string model_path, MakeRunners runners, SharedModelStatus status, OutputWriter write) {
    return spawn_with(load_llama_backend, std::move(model_path), std::move(runners), std::move(status),
                      std::move(write));
}

}  // namespace quillmore_engine::llm::runner
