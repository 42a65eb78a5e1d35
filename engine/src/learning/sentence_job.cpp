// The practice-sentence job on the model worker.
#include "learning/sentence_job.h"

#include "checking/curated_rules.h"
#include "checking/rules.h"
#include "learning/session.h"
#include "llm/log.h"
#include "store/store.h"

#include <fmt/format.h>

#include <chrono>
#include <memory>
#include <set>
#include <utility>

namespace quillmore_engine::practice {
namespace {

// Has the model write practice sentences for one item and stores those that pass the checks.
// sentence_runner opens the store once and returns a callable that handles each job through
// run_practice_sentences. The store and the rule checker live in one state shared by all those
// calls without a lock, so they must stay on one thread.
constexpr unsigned kPracticeSentenceTokens = 900;

// What the runner keeps between jobs, on the worker thread only.
struct SentenceState {
    // Empty when there is no path or the store did not open; jobs then still run, but their
    // sentences are not kept.
    std::optional<store::Store> store;
    std::unique_ptr<rules::RuleChecker> checker;  // built on first use: the curated set is slow to build
};

void run_practice_sentences(llm::Backend& backend, llm::Job::PracticeSentences job, SentenceState& state) {
    const auto start = std::chrono::steady_clock::now();
    const Item& item = job.item;
    // The steps sit in a lambda so that a failure in any of them returns early and ends in the one
    // log and cleanup branch below.
    auto examples = [&]() -> Result<std::vector<Example>> {
        const std::string system = exercise_prompt(item, job.count, job.level, job.native_language);
        auto prompt = backend.build_prompt(system, {}, "Write the sentences now.");
        if (!prompt) return prompt.error();
        auto text = backend.generate(*prompt, practice_grammar(), kPracticeSentenceTokens);
        if (!text) return text.error();
        // A reference to the pointer in state, so a checker built here serves later jobs too. It
        // is built only after the model has answered.
        auto& checker = state.checker;
        if (!checker) checker = std::make_unique<rules::RuleChecker>(rules::curated_rule_group(), std::set<std::string>{});
        return parse_generated(*text, item, [&checker](std::string_view sentence) {
            return no_mistake(*checker, sentence);
        });
    }();
    if (!examples) {
        llm::log_line(fmt::format("[llm] practice sentences for {} failed: {}", item.pattern, examples.error().message));
        backend.clear_memory();
        return;
    }
    if (!state.store) return;
    // A failed write is passed over and the next example is still tried, so the count logged below
    // is of sentences that passed the checks.
    for (const Example& example : *examples) (void)state.store->add_example(item.pattern, "generated", example);
    llm::log_line(fmt::format("[llm] {} practice sentences for {} in {} ms", examples->size(), item.pattern,
                              llm::runner::whole_ms_since(start)));
}

}  // namespace

llm::runner::PracticeRunner sentence_runner(const std::optional<std::string>& db_path) {
    // Every copy of the returned runner shares this state, which lives until the last copy is
    // gone.
    auto state = std::make_shared<SentenceState>();
    if (db_path) {
        if (auto opened = store::Store::open(*db_path)) state->store.emplace(std::move(*opened));
    }
    return [state](llm::Backend& backend, llm::Job::PracticeSentences job) {
        run_practice_sentences(backend, std::move(job), *state);
    };
}

}  // namespace quillmore_engine::practice
