// The engine state, owned by the main thread for the whole run, and the dispatch of request
// lines to the commands that answer them.
#pragma once

#include "checking/rules.h"
#include "common/lru_cache.h"
#include "learning/lesson.h"
#include "learning/session.h"
#include "llm/jobs.h"
#include "llm/model_status.h"
#include "protocol/output.h"
#include "protocol/protocol.h"
#include "store/store.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace quillmore_engine {

inline constexpr std::string_view kVersion = QUILLMORE_VERSION;

class Engine {
public:
    // Opens the store on db_path (falling back to memory, with a line on standard error), reads the
    // personal dictionary and makes the rule checker. build_rules builds the curated rule set now,
    // the slow step of start-up; without it the checker has no rules and finds nothing.
    static Engine with_rules(std::optional<std::string> db_path, std::optional<std::string> model_path,
                             std::optional<llm::JobSender> jobs, SharedModelStatus status, OutputWriter write,
                             bool build_rules);

    // Writes {"event":"ready","version":...}.
    void announce();
    // One input line: false to stop reading. Blank lines are not answered, undecodable ones with id 0.
    bool handle_line(std::string_view line);
    // One decoded request: false only for shutdown.
    bool handle(const protocol::Request& request);

private:
    Engine(std::optional<std::string> db_path, std::optional<std::string> model_path,
           std::optional<llm::JobSender> jobs, SharedModelStatus status, OutputWriter write, store::Store store,
           rules::RuleChecker rules);

    void reply(const protocol::Request& request, nlohmann::json members = nlohmann::json::object());
    void fail(const protocol::Request& request, std::string error);

    using Command = void (Engine::*)(const protocol::Request&);
    static const Command* find_command(std::string_view name);

    void ping(const protocol::Request& request);
    void status(const protocol::Request& request);
    void stats(const protocol::Request& request);
    void profile(const protocol::Request& request);
    void feedback(const protocol::Request& request);
    void add_word(const protocol::Request& request);
    void remove_word(const protocol::Request& request);
    void list_words(const protocol::Request& request);
    void check_fast(const protocol::Request& request);
    void forget_sentences(const protocol::Request& request);
    void check_deep(const protocol::Request& request);
    void generate(const protocol::Request& request);
    void rewrite(const protocol::Request& request);
    void explain(const protocol::Request& request);
    void meaning(const protocol::Request& request);
    void feedback_chain(const protocol::Request& request);
    void practice_session(const protocol::Request& request);
    void practice_preview(const protocol::Request& request);
    void practice_answer(const protocol::Request& request);
    void lesson(const protocol::Request& request);
    void chat(const protocol::Request& request);

    // Whether the main rule checker sees no mistake in a sentence.
    practice::NoMistake no_mistake();

    std::optional<std::string> db_path_;     // kept for features that open connections of their own
    std::optional<std::string> model_path_;  // kept even when the file was not found
    std::optional<llm::JobSender> jobs_;     // absent when no model worker runs
    SharedModelStatus model_status_;
    OutputWriter write_;
    store::Store store_;
    rules::RuleChecker rules_;
    std::int64_t vocab_last_sync_ = 0;  // when vocab_count last turned overused words into items
    std::map<std::string, practice::Exercise> pending_;  // the latest session's unanswered exercises
    std::uint64_t exercise_counter_ = 0;                 // the number of the latest exercise id
    // Verdicts of the no-mistake check by sentence: every session checks all examples of its items
    // again. Only the personal dictionary changes a verdict, so a change there empties it.
    std::unique_ptr<common::LruCache<std::string, bool>> verdicts_;
    // The latest lesson's exercises, also filled by the model worker; practice_answer looks there
    // after the session's.
    lesson::SharedLessonExercises lesson_exercises_ = std::make_shared<lesson::LessonExercises>();
};

}  // namespace quillmore_engine
