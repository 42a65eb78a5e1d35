// The worker's cycle policy and the run of a generation job.
#include "llm/job_loop.h"

#include "llm/log.h"

#include <fmt/format.h>

#include <chrono>
#include <deque>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace quillmore_engine::llm::runner {
namespace {

nlohmann::json superseded_reply(std::uint64_t id) {
    return {{"id", id}, {"ok", true}, {"superseded", true}, {"issues", nlohmann::json::array()}};
}

void answer_stopped(GenerateJob& job, const OutputWriter& write) {
    if (job.reply) write(job.reply(Error{kWorkerStopped}, 0));
}

// The shutdown answer to generations taken in the cycle that found the channel closed.
void answer_stopped(std::vector<Job>& taken, const OutputWriter& write) {
    for (Job& job : taken) {
        if (auto* generate = std::get_if<Job::Generate>(&job.kind)) answer_stopped(generate->job, write);
    }
}

// Queues a practice job unless its pattern already waits or the queue is full.
void offer_practice(std::deque<Job::PracticeSentences>& queue, Job::PracticeSentences job) {
    // The job already waiting keeps its place and the new one is dropped.
    for (const auto& waiting : queue) {
        if (waiting.item.pattern == job.item.pattern) return;
    }
    if (queue.size() >= max_waiting_practice_jobs) return;
    queue.push_back(std::move(job));
}

}  // namespace

void job_loop(Backend& backend, JobReceiver& jobs, const OutputWriter& write,
              const CheckRunner& run_check, const PracticeRunner& run_practice,
              const std::atomic<bool>& stop) {
    // Lives across cycles and is touched only by this thread, so it needs no lock.
    std::deque<Job::PracticeSentences> practice;
    for (;;) {
        // After the stop the worker only waits for the channel to close.
        if (stop) practice.clear();
        std::vector<Job> taken;
        // With practice jobs waiting the worker looks at the channel without waiting, so that
        // requests get the model first.
        if (practice.empty()) {
            // Blocks until a job arrives. An empty result ends the loop, with nothing taken that
            // would need an answer.
            std::optional<Job> first = jobs.recv();
            if (!first) return;
            taken.push_back(std::move(*first));
        }
        // Empties the channel without blocking, so that the choice among checks below sees
        // everything that waits at this moment.
        for (;;) {
            auto next = jobs.try_recv();
            if (auto* job = std::get_if<Job>(&next)) {
                taken.push_back(std::move(*job));
                continue;
            }
            if (std::get<ChannelEmpty>(next) == ChannelEmpty::Closed) {
                answer_stopped(taken, write);
                return;
            }
            break;
        }

        std::optional<CheckJob> pending_check;
        std::vector<GenerateJob> generations;
        for (Job& job : taken) {
            if (auto* check = std::get_if<Job::Check>(&job.kind)) {
                // For checks 1, 2 and 3 in one cycle, 1 and 2 are answered here, before 3 starts
                // to run.
                if (pending_check) write(superseded_reply(pending_check->id));
                pending_check = std::move(check->job);
            } else if (auto* sentences = std::get_if<Job::PracticeSentences>(&job.kind)) {
                offer_practice(practice, std::move(*sentences));
            } else if (auto* generate = std::get_if<Job::Generate>(&job.kind)) {
                generations.push_back(std::move(generate->job));
            }
        }
        // Practice jobs do not count, so a cycle that took nothing else is idle and may run one of
        // them at once.
        const bool idle = !pending_check && generations.empty();
        if (pending_check && !stop) run_check(backend, std::move(*pending_check));
        for (GenerateJob& job : generations) {
            // Read again for each job, because the flag can be raised while an earlier generation
            // is running.
            if (stop) {
                answer_stopped(job, write);
            } else {
                run_generation(backend, std::move(job), write);
            }
        }
        // One job per cycle: the loop then looks at the channel again, so a request that arrives
        // meanwhile waits for one practice job at most.
        if (idle && !practice.empty() && !stop) {
            Job::PracticeSentences next = std::move(practice.front());
            // Once removed, the pattern no longer counts as waiting, and a later job for it can be
            // queued again.
            practice.pop_front();
            run_practice(backend, std::move(next));
        }
    }
}

void run_generation(Backend& backend, GenerateJob job, const OutputWriter& write) {
    const auto start = std::chrono::steady_clock::now();
    // The lambda joins both sources of failure, prompt building and generation, into one result,
    // so they share the log line, the clearing and the reply below.
    GenerationResult result = [&]() -> GenerationResult {
        auto prompt = backend.build_prompt(job.system, job.shots, job.user);
        if (!prompt) return Error{prompt.error().message};
        return job.long_context ? backend.generate_long(*prompt, job.grammar, job.max_tokens)
                                : backend.generate(*prompt, job.grammar, job.max_tokens);
    }();
    if (!result) {
        log_line(fmt::format("[llm] generate {} failed: {}", job.id, result.error().message));
        // A failed generation can leave tokens in the memory that the cache does not list.
        // Clearing makes the next job decode its prompt from the start instead of reusing a wrong
        // prefix.
        backend.clear_memory();
    }
    const std::uint64_t ms = whole_ms_since(start);
    log_line(fmt::format("[llm] generate {} in {} ms", job.id, ms));
    // The callback is optional, and calling an empty std::function would throw.
    if (job.reply) write(job.reply(std::move(result), ms));
}

void answer_waiting(JobReceiver& jobs, const std::string& error, const OutputWriter& write) {
    // Closing comes first so that no job can slip in behind the last look at the channel and stay
    // unanswered.
    jobs.close();
    for (;;) {
        auto next = jobs.try_recv();
        auto* job = std::get_if<Job>(&next);
        // Empty and closed both mean that nothing is left to answer.
        if (!job) return;
        if (auto* check = std::get_if<Job::Check>(&job->kind)) {
            write({{"id", check->job.id}, {"ok", false}, {"error", error}});
        } else if (auto* generate = std::get_if<Job::Generate>(&job->kind)) {
            // Practice jobs have no reply and are simply discarded. The 0 stands for the elapsed
            // time, since nothing ran.
            if (generate->job.reply) write(generate->job.reply(Error{error}, 0));
        }
    }
}

}  // namespace quillmore_engine::llm::runner
