// The model worker's job loop: which waiting jobs run, which are answered as superseded and in
// which order, cycle by cycle; and the run of one generation job.
#pragma once

#include "llm/backend.h"
#include "llm/jobs.h"
#include "protocol/output.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace quillmore_engine::llm::runner {

// Runs one deep check and writes its reply.
using CheckRunner = std::function<void(Backend&, CheckJob)>;
// Runs one practice-sentence job; it has no reply.
using PracticeRunner = std::function<void(Backend&, Job::PracticeSentences)>;

// The whole milliseconds since start, for the log lines of a job.
inline std::uint64_t whole_ms_since(std::chrono::steady_clock::time_point start) {
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

// At most this many practice-sentence jobs wait for an idle cycle.
inline constexpr std::size_t max_waiting_practice_jobs = 20;

// Runs cycles until every sender is gone. Each cycle takes every waiting job; of its checks only
// the newest runs (the older ones are answered as superseded), then its generations in arrival
// order; only a cycle with neither runs one waiting practice job. Practice jobs wait at most 20,
// one per item pattern. Once stop is raised nothing more runs: every generation not yet run gets
// its reply callback with the error "llm worker stopped", so that callbacks which record something
// (fix chains) still do; checks and practice jobs not yet run are dropped.
void job_loop(Backend& backend, JobReceiver& jobs, const OutputWriter& write,
              const CheckRunner& run_check, const PracticeRunner& run_practice,
              const std::atomic<bool>& stop);

// One generation job: prompt, generation in the main or a temporary large context, the log
// lines, the reply callback and the write of its reply. After a failure the main memory is
// cleared.
void run_generation(Backend& backend, GenerateJob job, const OutputWriter& write);

// After the model failed to start: closes the channel for senders and answers every job that was
// already waiting with the start-up error.
void answer_waiting(JobReceiver& jobs, const std::string& error, const OutputWriter& write);

}  // namespace quillmore_engine::llm::runner
