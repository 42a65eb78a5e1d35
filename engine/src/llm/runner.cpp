// The worker thread's entry: start-up, the job loop, and the answer to jobs that waited for a
// model that failed to load.
#include "llm/runner.h"

#include "llm/check.h"
#include "llm/job_loop.h"
#include "llm/llama_backend.h"
#include "llm/log.h"

#include <fmt/format.h>

#include <pthread.h>

#include <system_error>
#include <utility>

namespace quillmore_engine::llm::runner {

std::optional<std::string> worker(const BackendLoader& load, const std::string& model_path,
                                  const std::optional<std::string>& /*db_path*/, JobReceiver& jobs,
                                  ModelStatus& status, const OutputWriter& write) {
    status.set("loading");
    auto backend = load(model_path);
    if (!backend) return backend.error().message;
    status.set("ready");
    DeepCheckCache cache;
    CheckRunner check = [&write, &cache](Backend& b, CheckJob job) {
        run_check(b, cache, std::move(job), write);
    };
    // Writing practice sentences needs the practice module's prompt and answer checks, which
    // this build does not have yet; such a job ends the way a failed one does, storing nothing.
    PracticeRunner practice = [](Backend&, Job::PracticeSentences job) {
        log_line(fmt::format("[llm] practice sentences for {} failed: {}", job.item.pattern,
                             "practice sentence writing is not part of this build"));
    };
    job_loop(**backend, jobs, write, check, practice);
    return std::nullopt;
}

Result<Worker> spawn_with(BackendLoader load, std::string model_path,
                          std::optional<std::string> db_path, SharedModelStatus status,
                          OutputWriter write) {
    auto [sender, receiver] = make_channel<Job>();
    // Set here as well as on the thread, so that no status request between this call and the
    // thread's start still sees the text from before.
    status->set("loading");
    try {
        std::thread thread([load = std::move(load), model_path = std::move(model_path),
                            db_path = std::move(db_path), status = std::move(status),
                            write = std::move(write), jobs = std::move(receiver)]() mutable {
            pthread_setname_np(pthread_self(), "llm");
            if (auto error = worker(load, model_path, db_path, jobs, *status, write)) {
                log_line(fmt::format("[llm] worker stopped: {}", *error));
                status->set("error: " + *error);
                answer_waiting(jobs, *error, write);
            }
        });
        return Worker{std::move(sender), std::move(thread)};
    } catch (const std::system_error&) {
        return Error{"spawn llm thread"};
    }
}

Result<Worker> spawn(std::string model_path, std::optional<std::string> db_path,
                     SharedModelStatus status, OutputWriter write) {
    return spawn_with(load_llama_backend, std::move(model_path), std::move(db_path),
                      std::move(status), std::move(write));
}

}  // namespace quillmore_engine::llm::runner
