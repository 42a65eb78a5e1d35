// The engine state, owned by the main thread for the whole run, and the dispatch of request
// lines to the commands that answer them.
#pragma once

#include "answering_thread.h"
#include "checking/rules.h"
#include "common/lru_cache.h"
#include "input_queue.h"
#include "learning/lesson.h"
#include "learning/session.h"
#include "llm/jobs.h"
#include "llm/model_status.h"
#include "protocol/output.h"
#include "protocol/protocol.h"
#include "protocol/reply.h"
#include "store/store.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmore_engine {

inline constexpr std::string_view kVersion = QUILLMORE_VERSION;
// How long a lock may last before status says writes fail, and before opening the file for
// writing, at start-up and again later, gives up until the next try.
inline constexpr std::chrono::milliseconds kReopenLockWait{100};

class Engine {
public:
    // Opens the store on db_path (reading a file another process holds locked, moving a damaged file aside;
    // falling back to memory, with a line on standard error and the reason in status), reads the
    // personal dictionary and makes the rule checker. build_rules builds the curated rule set now,
    // the slow step of start-up; without it the checker has no rules and finds nothing.
    static Engine with_rules(std::optional<std::string> db_path, std::optional<std::string> model_path,
                             std::optional<llm::JobSender> jobs, SharedModelStatus status, OutputWriter write,
                             bool build_rules);

    // Writes {"event":"ready","version":...}.
    void announce();
    // One input line: false to stop reading. Blank lines are not answered, undecodable ones with
    // their id when it can be read, else 0.
    bool handle_line(std::string_view line);
    // One decoded request: false only for shutdown.
    bool handle(const protocol::Request& request);
    // Every command name the engine answers, shutdown included.
    static std::vector<std::string_view> command_names();
    // The commands that may wait for the model before they are answered.
    static std::vector<std::string_view> model_command_names();
    // The commands that write the learner's data.
    static std::vector<std::string_view> writing_command_names();
    // From now on, while a long check_fast runs, a thread of its own answers from `queue` the
    // status requests that wait, and keeps the checks of the same text, which get the check's
    // findings, as long as no request before them may change what they report.
    void answer_during_checks(InputQueue& queue);

private:
    Engine(std::optional<std::string> db_path, std::optional<std::string> model_path,
           std::optional<llm::JobSender> jobs, SharedModelStatus status, OutputWriter write, store::Store store,
           std::string memory_reason, rules::RuleChecker rules);

    // Every command has this one shape; the dispatcher writes the reply it gives back.
    using Handler = Reply (Engine::*)(const protocol::Request&);
    struct Command {
        std::string_view name;
        Handler handler;
        bool writes;  // records learner data: an ok reply from an in-memory store says so
        bool model;   // may wait for the model: the app gives its reply minutes instead of seconds
        bool read_only;  // changes nothing a later status or check reads: may be passed over meanwhile
    };
    static std::span<const Command> commands();
    static const Command* find_command(std::string_view name);
    // {"persistent": true} for the database file, else false and why; with the damaged file that
    // opening moved aside ("reset") until the app has shown it.
    nlohmann::json store_status();
    // A store that could not write when it was opened is opened again, at most once a second,
    // and takes the place of the read-only one once it writes; the checker reads the personal
    // dictionary from it before the next command that is not status.
    void reopen_unwritable_store();
    // What the reply of a command that writes says of the file: a write it refused is kept for
    // status until a write goes through again.
    void note_write(nlohmann::json& reply);
    // The rules' findings in `text`, while the answering thread answers the requests that may be
    // answered meanwhile; the checks of the same text among them are kept in `same`, with when
    // they were taken, to be answered after the check itself.
    std::vector<protocol::Issue> check_meanwhile(const std::string& text,
                                                 std::vector<std::pair<protocol::Request, std::chrono::steady_clock::time_point>>& same);
    // What check_meanwhile does with a waiting line while `text` is checked.
    static InputQueue::Verdict verdict_during_check(const InputQueue::Entry& entry, std::string_view text);

    Reply ping(const protocol::Request& request);
    Reply status(const protocol::Request& request);
    Reply store_reset_shown(const protocol::Request& request);
    Reply stats(const protocol::Request& request);
    Reply profile(const protocol::Request& request);
    Reply feedback(const protocol::Request& request);
    Reply add_word(const protocol::Request& request);
    Reply remove_word(const protocol::Request& request);
    Reply list_words(const protocol::Request& request);
    Reply check_fast(const protocol::Request& request);
    Reply forget_sentences(const protocol::Request& request);
    Reply check_deep(const protocol::Request& request);
    Reply generate(const protocol::Request& request);
    Reply rewrite(const protocol::Request& request);
    Reply explain(const protocol::Request& request);
    Reply meaning(const protocol::Request& request);
    Reply feedback_chain(const protocol::Request& request);
    Reply vocab(const protocol::Request& request);
    Reply clarity(const protocol::Request& request);
    Reply practice_session(const protocol::Request& request);
    Reply practice_preview(const protocol::Request& request);
    Reply practice_answer(const protocol::Request& request);
    Reply lesson(const protocol::Request& request);
    Reply chat(const protocol::Request& request);

    // Whether the main rule checker sees no mistake in a sentence.
    practice::NoMistake no_mistake();

    std::optional<std::string> db_path_;     // kept for features that open connections of their own
    std::optional<std::string> model_path_;  // kept even when the file was not found
    std::optional<llm::JobSender> jobs_;     // absent when no model worker runs
    SharedModelStatus model_status_;
    OutputWriter write_;
    store::Store store_;
    std::string memory_reason_;  // why the store is in memory, when it is
    bool reset_shown_ = false;   // the app has shown the note of a damaged file moved aside
    std::optional<std::string> write_failure_;  // why the file refused the latest write, until one goes through
    std::chrono::steady_clock::time_point next_reopen_{};
    // The store was opened again (maybe on the answering thread, while a check runs): the checker
    // has yet to read the personal dictionary from it.
    bool words_unread_ = false;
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
    InputQueue* queue_ = nullptr;  // where the lines wait, once requests are answered during checks
    std::unique_ptr<AnsweringThread> answering_;
};

}  // namespace quillmore_engine
