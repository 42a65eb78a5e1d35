// The worker thread's entry: start-up, the job loop, the practice-sentence jobs, and the answer to
// jobs that waited for a model that failed to load.
#include "llm/runner.h"

#include "checking/curated_rules.h"
#include "learning/session.h"
#include "llm/check.h"
#include "llm/job_loop.h"
#include "llm/llama_backend.h"
#include "llm/log.h"
#include "store/store.h"

#include <fmt/format.h>

#include <pthread.h>

#include <chrono>
#include <memory>
#include <set>
#include <system_error>
#include <utility>

namespace quillmore_engine::llm::runner {
namespace {

constexpr unsigned kPracticeSentenceTokens = 900;

// New example sentences for one item: written by the model, checked with the worker's own rule
// checker and kept in the worker's store.
void run_practice_sentences(Backend& backend, Job::PracticeSentences job, store::Store* store,
                            std::unique_ptr<rules::RuleChecker>& checker) {
    const auto start = std::chrono::steady_clock::now();
    const practice::Item& item = job.item;
    auto examples = [&]() -> Result<std::vector<practice::Example>> {
        const std::string system = practice::exercise_prompt(item, job.count, job.level, job.native_language);
        auto prompt = backend.build_prompt(system, {}, "Write the sentences now.");
        if (!prompt) return prompt.error();
        auto text = backend.generate(*prompt, practice::practice_grammar(), kPracticeSentenceTokens);
        if (!text) return text.error();
        if (!checker) checker = std::make_unique<rules::RuleChecker>(rules::curated_rule_group(), std::set<std::string>{});
        return practice::parse_generated(*text, item, [&checker](std::string_view sentence) {
            return practice::no_mistake(*checker, sentence);
        });
    }();
    if (!examples) {
        log_line(fmt::format("[llm] practice sentences for {} failed: {}", item.pattern, examples.error().message));
        backend.clear_memory();
        return;
    }
    if (store == nullptr) return;
    for (const practice::Example& example : *examples) (void)store->add_example(item.pattern, "generated", example);
    log_line(fmt::format("[llm] {} practice sentences for {} in {} ms", examples->size(), item.pattern,
                         whole_ms_since(start)));
}

}  // namespace

std::optional<std::string> worker(const BackendLoader& load, const std::string& model_path,
                                  const std::optional<std::string>& db_path, JobReceiver& jobs,
                                  ModelStatus& status, const OutputWriter& write, const std::atomic<bool>& stop) {
    status.set("loading");
    auto backend = load(model_path, stop);
    if (!backend) return backend.error().message;
    status.set("ready");
    DeepCheckCache cache;
    CheckRunner check = [&write, &cache](Backend& b, CheckJob job) {
        run_check(b, cache, std::move(job), write);
    };
    // The worker's own connection to the learner database; without one, sentences are written
    // and checked but not kept.
    std::optional<store::Store> store;
    if (db_path) {
        if (auto opened = store::Store::open(*db_path)) store.emplace(std::move(*opened));
    }
    std::unique_ptr<rules::RuleChecker> checker;  // built on first use: the curated set is slow to build
    PracticeRunner practice = [&store, &checker](Backend& b, Job::PracticeSentences job) {
        run_practice_sentences(b, std::move(job), store ? &*store : nullptr, checker);
    };
    job_loop(**backend, jobs, write, check, practice, stop);
    return std::nullopt;
}

Result<Worker> spawn_with(BackendLoader load, std::string model_path,
                          std::optional<std::string> db_path, SharedModelStatus status,
                          OutputWriter write) {
    auto [sender, receiver] = make_channel<Job>();
    auto stop = std::make_shared<std::atomic<bool>>(false);
    // Set here as well as on the thread, so that no status request between this call and the
    // thread's start still sees the text from before.
    status->set("loading");
    try {
        std::thread thread([load = std::move(load), model_path = std::move(model_path),
                            db_path = std::move(db_path), status = std::move(status),
                            write = std::move(write), jobs = std::move(receiver), stop]() mutable {
            pthread_setname_np(pthread_self(), "llm");
            if (auto error = worker(load, model_path, db_path, jobs, *status, write, *stop)) {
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

Result<Worker> spawn(std::string model_path, std::optional<std::string> db_path,
                     SharedModelStatus status, OutputWriter write) {
    return spawn_with(load_llama_backend, std::move(model_path), std::move(db_path),
                      std::move(status), std::move(write));
}

}  // namespace quillmore_engine::llm::runner
