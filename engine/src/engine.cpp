// The engine state and the commands it answers from its own store and rule checker, and the
// hand-over of model commands to the model worker.
#include "engine.h"

#include "assist/chain.h"
#include "assist/explain.h"
#include "assist/meaning.h"
#include "assist/rewrite.h"
#include "assist/tone.h"
#include "checking/curated_rules.h"
#include "common/unicode.h"
#include "common/utf8.h"
#include "learning/chat.h"
#include "learning/clarity.h"
#include "learning/lesson.h"
#include "learning/practice.h"
#include "learning/profile.h"
#include "learning/vocab.h"
#include "llm/generate.h"
#include "protocol/text.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <atomic>
#include <future>
#include <limits>
#include <mutex>
#include <utility>

namespace quillmore_engine {
namespace {

// A text as it can be shown: bytes that are not UTF-8 become replacement characters.
std::string displayed(std::string_view bytes) { return common::utf8::encode(text::decode(bytes)); }

// The request's "utc_offset" when it is a JSON integer within the signed 64-bit range, else 0.
std::int64_t utc_offset(const protocol::Request& request) {
    const nlohmann::json* value = request.arg("utc_offset");
    if (value == nullptr) return 0;
    // The JSON parser stores an integer without a minus sign as unsigned, so 3600 takes this
    // branch and -3600 the last line. A value above the signed maximum gives 0, since the cast
    // would make it negative.
    if (value->is_number_unsigned()) {
        auto u = value->get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? 0 : static_cast<std::int64_t>(u);
    }
    return value->is_number_integer() ? value->get<std::int64_t>() : 0;
}

// A session of 10 exercises unless asked, at least 1 and at most 30.
std::size_t session_limit(const protocol::Request& request) {
    // No limit gives 10, 0 gives 1 and 100 gives 30.
    return static_cast<std::size_t>(std::clamp<std::uint64_t>(request.limit.value_or(10), 1, 30));
}

// The longest text check_fast takes, in UTF-16 units: past it a check's time, its reply and the
// memory it holds grow beyond what one request may cost. The app sends at most 40,000.
constexpr std::uint64_t kCheckFastLimit = 200'000;
// From this length on, in UTF-16 units, a check may keep the engine from answering for long
// (words the list lacks cost milliseconds each), so requests are answered meanwhile; below it
// handing them over would cost more than the check.
constexpr std::uint64_t kAnsweredMeanwhileFrom = 500;

// Bounds the cache of sentence verdicts that no_mistake fills, so that a long-running engine does
// not keep one for every sentence it has judged.
constexpr std::size_t kVerdictsKept = 2'000;
constexpr std::uint64_t kGeneratedEnough = 3;    // an item with more generated examples gets no new ones
constexpr unsigned kSentencesAskedFor = 4;

// A personal word longer than this is no word: every check would carry it in the checker's set.
constexpr std::size_t kMaxWordChars = 100;

// A missing word and one of white space alone both give none, so callers have a single failure to
// report. The trimming makes " quill " and "quill" the same word for adding and removing. The
// result is a copy, as the trimmed view points into the request.
std::optional<std::string> trimmed_word(const protocol::Request& request) {
    if (!request.word) return std::nullopt;
    std::string_view word = text::trim(*request.word);
    if (word.empty()) return std::nullopt;
    return std::string(word);
}

}  // namespace

// Only takes over what it is given; with_rules opens the store and builds the checker beforehand.
// memory_reason is passed for a store with a file too, but store_status shows it for a memory
// store alone.
Engine::Engine(std::optional<std::string> db_path, std::optional<std::string> model_path,
               std::optional<llm::JobSender> jobs, SharedModelStatus status, OutputWriter write, store::Store store,
               std::string memory_reason, rules::RuleChecker rules)
    : db_path_(std::move(db_path)),
      model_path_(std::move(model_path)),
      jobs_(std::move(jobs)),
      model_status_(std::move(status)),
      write_(std::move(write)),
      store_(std::move(store)),
      memory_reason_(std::move(memory_reason)),
      rules_(std::move(rules)),
      verdicts_(std::make_unique<common::LruCache<std::string, bool>>(kVerdictsKept)) {}

// A database that cannot be opened does not stop the start: the engine then works on a memory
// store, and the reason is kept for status to show.
Engine Engine::with_rules(std::optional<std::string> db_path, std::optional<std::string> model_path,
                          std::optional<llm::JobSender> jobs, SharedModelStatus status, OutputWriter write,
                          bool build_rules) {
    std::optional<store::Store> store;
    std::string memory_reason = "the engine was started without a database file";
    if (db_path) {
        // A lock is not waited out: the engine answers meanwhile, from the file read or an empty
        // store that says why, and opens the file for writing again later.
        auto opened = store::Store::open(*db_path, {.lock_wait = kReopenLockWait,
                                                    .repair = true,
                                                    .busy_timeout = kReopenLockWait,
                                                    .try_write = true});
        if (opened) {
            store.emplace(std::move(opened).value());
        } else {
            std::fprintf(stderr, "[engine] cannot open db %s: %s; using memory\n", displayed(*db_path).c_str(),
                         opened.error().message.c_str());
            memory_reason = "the database " + displayed(*db_path) + " cannot be opened: " + opened.error().message;
        }
    }
    // Reached without a store both when no path was given and when opening failed; memory_reason
    // already tells the two apart.
    if (!store) store.emplace(store::Store::in_memory());
    // The personal words are read before the store is moved into the engine below. Without
    // build_rules the checker has no group and finds no issues in any text.
    rules::RuleChecker rules(build_rules ? rules::curated_rule_group() : nullptr, store->user_words());
    return Engine(std::move(db_path), std::move(model_path), std::move(jobs), std::move(status), std::move(write),
                  std::move(*store), std::move(memory_reason), std::move(rules));
}

// Exchanges a read-only store for a writable one once the file allows it. handle calls this before
// commands that write and before status, so such a command already works on the new store. A store
// in memory is never exchanged here, so what it holds is not dropped in favour of a file.
void Engine::reopen_unwritable_store() {
    if (!db_path_ || store_.persistence() != store::Persistence::ReadOnly || !store_.writable_later()) return;
    const auto now = std::chrono::steady_clock::now();
    // At most one attempt a second: each may wait for a lock, and a run of writes would otherwise
    // pay for that wait every time. The time is set before the attempt, so a failed one counts
    // too.
    if (now < next_reopen_) return;
    next_reopen_ = now + std::chrono::seconds(1);
    auto opened = store::Store::open(
        *db_path_, {.lock_wait = kReopenLockWait, .busy_timeout = kReopenLockWait, .try_write = true});
    // An open that succeeds but is still not writable brings nothing, so the present store stays.
    if (!opened || opened->persistence() != store::Persistence::File) return;
    std::fprintf(stderr, "[engine] the database %s can be written again\n", displayed(*db_path_).c_str());
    store_ = std::move(*opened);
    // The words in the file may differ from those the checker holds. They are not loaded here
    // because this can run on the answering thread for a status request, while the checker is in
    // use; handle loads them before the next other command.
    words_unread_ = true;
}

// Keeps write_failure_ in step with the latest write. A success clears it and a storage or lock
// failure sets it, which makes store_status report the store as not persistent. Other errors, such
// as "missing word", say nothing about the file and leave it as it was.
void Engine::note_write(nlohmann::json& reply) {
    if (reply.value("ok", false)) {
        write_failure_.reset();
        return;
    }
    const std::string error = reply.value("error", "");
    if (!store::is_storage_failure(error) && !store::is_lock_failure(error)) return;
    // For a read-only store the persistence state already tells status what is wrong, so the
    // reason goes into this reply and write_failure_ stays untouched.
    if (store_.persistence() == store::Persistence::ReadOnly) {
        reply["error"] = error + ": " + store_.read_only_reason();
    } else {
        write_failure_ = error;
    }
}

// With a file in use, a failure remembered from a write is treated by its sort. A lock is tested
// again on each call, so the report recovers as soon as the other process lets go, without a
// write. A storage failure is not tested again and stays until note_write sees a write succeed.
nlohmann::json Engine::store_status() {
    nlohmann::json out;
    switch (store_.persistence()) {
    case store::Persistence::File:
        // Another process's lock is looked at now: writes fail while it lasts, and only then.
        if (!write_failure_ || store::is_lock_failure(*write_failure_)) {
            if (store_.write_locked(kReopenLockWait)) {
                write_failure_ = "database is locked";
            } else {
                write_failure_.reset();
            }
        }
        out = write_failure_ ? nlohmann::json{{"persistent", false},
                                              {"reason", "writes to the database file fail: " + *write_failure_}}
                             : nlohmann::json{{"persistent", true}};
        break;
    case store::Persistence::ReadOnly: out = {{"persistent", false}, {"reason", store_.read_only_reason()}}; break;
    case store::Persistence::Memory: out = {{"persistent", false}, {"reason", memory_reason_}}; break;
    }
    // Repeated in each status until the app confirms with store_reset_shown, so a status reply
    // that nobody displayed does not lose the notice.
    if (const auto& reset = store_.reset(); reset && !reset_shown_) {
        out["reset"] = {{"kept_as", displayed(reset->kept_as)}, {"reason", reset->reason}};
    }
    return out;
}

void Engine::announce() { write_(nlohmann::json{{"event", "ready"}, {"version", kVersion}}); }

// The result tells the caller whether to go on: it is false only after "shutdown". A line that
// cannot be decoded gets an error reply and a blank one gets none, and both keep the engine
// running.
bool Engine::handle_line(std::string_view line) {
    if (!common::utf8::is_valid(line)) {
        write_(nlohmann::json{{"error", "bad request: stream did not contain valid UTF-8"}, {"id", 0}, {"ok", false}});
        return true;
    }
    if (text::is_blank(line)) return true;
    auto request = protocol::decode_request(line);
    if (!request) {
        // The id, when it can still be read, lets the app fail the request it is waiting on.
        write_(nlohmann::json{{"error", "bad request: " + request.error().message},
                              {"id", protocol::readable_id(line).value_or(0)},
                              {"ok", false}});
        return true;
    }
    return handle(*request);
}

// The flags steer more than the lookup. writes brings the attempt to reopen the store, the
// tracking of write failures and the "stored" mark; read_only decides whether requests behind the
// command may be answered during a running check. "shutdown" has no row, as handle answers it
// itself. The array is static, so the returned span and the pointers from find_command stay valid.
std::span<const Engine::Command> Engine::commands() {
    static constexpr Command kCommands[] = {
        // name, handler, writes, model, read_only
        {"ping", &Engine::ping, false, false, true},
        {"status", &Engine::status, false, false, true},
        {"store_reset_shown", &Engine::store_reset_shown, false, false, false},
        {"stats", &Engine::stats, false, false, true},
        {"profile", &Engine::profile, false, false, true},
        {"feedback", &Engine::feedback, true, false, false},
        {"add_word", &Engine::add_word, true, false, false},
        {"list_words", &Engine::list_words, false, false, true},
        {"remove_word", &Engine::remove_word, true, false, false},
        {"check_fast", &Engine::check_fast, false, false, true},
        {"forget_sentences", &Engine::forget_sentences, true, false, false},
        {"check_deep", &Engine::check_deep, false, true, true},
        {"generate", &Engine::generate, false, true, false},
        {"rewrite", &Engine::rewrite, false, true, false},
        {"explain", &Engine::explain, false, true, false},
        {"meaning", &Engine::meaning, false, true, false},
        {"feedback_chain", &Engine::feedback_chain, true, true, false},
        {"vocab_scan", &Engine::vocab, false, false, true},
        {"vocab_count", &Engine::vocab, true, false, false},
        {"vocab_profile", &Engine::vocab, false, false, false},
        {"clarity_long", &Engine::clarity, true, false, false},
        {"practice_session", &Engine::practice_session, false, false, false},
        {"practice_preview", &Engine::practice_preview, false, false, false},
        {"practice_answer", &Engine::practice_answer, true, false, false},
        {"lesson", &Engine::lesson, false, true, false},
        {"chat_scenarios", &Engine::chat, false, false, false},
        {"chat_turn", &Engine::chat, false, true, false},
    };
    return kCommands;
}

const Engine::Command* Engine::find_command(std::string_view name) {
    for (const Command& command : commands()) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

std::vector<std::string_view> Engine::command_names() {
    // Added by hand because the table has no row for it.
    std::vector<std::string_view> names{"shutdown"};
    for (const Command& command : commands()) names.push_back(command.name);
    return names;
}

std::vector<std::string_view> Engine::model_command_names() {
    std::vector<std::string_view> names;
    for (const Command& command : commands()) {
        if (command.model) names.push_back(command.name);
    }
    return names;
}

std::vector<std::string_view> Engine::writing_command_names() {
    std::vector<std::string_view> names;
    for (const Command& command : commands()) {
        if (command.writes) names.push_back(command.name);
    }
    return names;
}

// The order counts: reopen the store, bring the checker's words up to date, run the handler, judge
// the outcome of a write, then send the reply. This also runs on the answering thread for status
// during a check, so nothing on the path of status may touch rules_ or verdicts_.
bool Engine::handle(const protocol::Request& request) {
    if (request.cmd == "shutdown") {
        write_(ok_reply(request.id));
        return false;
    }
    const Command* command = find_command(request.cmd);
    if (command && (command->writes || command->handler == &Engine::status)) reopen_unwritable_store();
    // Status, the one command answered while a check runs, reads nothing of the checker.
    if (words_unread_ && !(command && command->handler == &Engine::status)) {
        rules_.set_user_words(store_.user_words());
        // The cached verdicts were reached with the old words: a sentence judged faulty for an
        // unknown word may have none now.
        verdicts_->clear();
        words_unread_ = false;
    }
    Reply reply =
        command ? (this->*command->handler)(request) : failure_reply(request.id, "unknown cmd " + request.cmd);
    // No reply means that the handler has written its own, as check_fast does, or that the model
    // worker answers later under the request's id.
    if (!reply) return true;
    // A memory store has no file whose writes could fail, so its errors pass through unchanged.
    if (command && command->writes && store_.persistence() != store::Persistence::Memory) note_write(*reply);
    // Learner data kept only until the engine ends is never reported as simply stored.
    if (command && command->writes && store_.persistence() == store::Persistence::Memory &&
        reply->value("ok", false)) {
        (*reply)["stored"] = "memory";
    }
    write_(*reply);
    return true;
}

Reply Engine::ping(const protocol::Request& request) { return ok_reply(request.id); }

Reply Engine::status(const protocol::Request& request) {
    const std::string llm = model_status_->get();
    const store::StreakInfo streak = store_.streak_info(store::now(), utc_offset(request));
    const std::int64_t due = store_.due_count(store::now());
    // The keys are present in every reply: last_practice and model are null when there is no
    // value, so the app can tell that from a key it misread.
    return ok_reply(request.id, {
                                    {"due", due},
                                    {"last_practice", streak.last_practice ? nlohmann::json(*streak.last_practice) : nullptr},
                                    {"llm", llm},
                                    {"model", model_path_ ? nlohmann::json(displayed(*model_path_)) : nullptr},
                                    {"practiced_today", streak.practiced_today},
                                    {"store", store_status()},
                                    {"streak_days", streak.streak_days},
                                });
}

Reply Engine::store_reset_shown(const protocol::Request& request) {
    reset_shown_ = true;
    return ok_reply(request.id);
}

Reply Engine::stats(const protocol::Request& request) {
    auto stats = store_.stats();
    if (!stats) return failure_reply(request.id, stats.error().message);
    return ok_reply(request.id, {{"stats", std::move(*stats)}});
}

Reply Engine::profile(const protocol::Request& request) {
    auto profile = practice::learner_profile(store_, store::now());
    if (!profile) return failure_reply(request.id, profile.error().message);
    return ok_reply(request.id, {{"profile", std::move(*profile)}});
}

Reply Engine::feedback(const protocol::Request& request) {
    if (!request.feedback) return failure_reply(request.id, "missing feedback");
    if (Status s = protocol::check_answer(*request.feedback, "feedback"); !s) {
        return failure_reply(request.id, s.error().message);
    }
    protocol::Feedback feedback = *request.feedback;
    // The feedback is recorded either way. When it is unfit for practice, only its two texts are
    // emptied, on the copy, since the request is constant.
    if (!practice::fit_for_practice(rules_, feedback)) {
        feedback.before.clear();
        feedback.after.clear();
    }
    if (Status s = store_.record(request.app, feedback); !s) return failure_reply(request.id, s.error().message);
    return ok_reply(request.id);
}

Reply Engine::add_word(const protocol::Request& request) {
    auto word = trimmed_word(request);
    if (!word) return failure_reply(request.id, "missing word");
    // Counted in characters after the trimming, so 100 accented letters pass although they take
    // 200 bytes.
    if (text::char_count(*word) > kMaxWordChars) {
        return failure_reply(request.id, fmt::format("word: longer than {} characters", kMaxWordChars));
    }
    // A word the store could not keep is reported and left out of the checker too, so the two agree.
    if (Status s = store_.add_word(*word); !s) return failure_reply(request.id, s.error().message);
    rules_.add_user_word(common::unicode::to_lower(*word));
    // An added word can turn a sentence judged faulty into a clean one, and nothing tells which
    // cached sentences contain it, so all verdicts go.
    verdicts_->clear();
    return ok_reply(request.id);
}

Reply Engine::remove_word(const protocol::Request& request) {
    auto word = trimmed_word(request);
    if (!word) return failure_reply(request.id, "missing word");
    auto removed = store_.remove_word(*word);
    if (!removed) return failure_reply(request.id, removed.error().message);
    // Done whatever the store answered; for a word the checker does not hold, the erase changes
    // nothing.
    rules_.remove_user_word(common::unicode::to_lower(*word));
    verdicts_->clear();
    return ok_reply(request.id, {{"removed", *removed}});
}

Reply Engine::list_words(const protocol::Request& request) {
    auto words = store_.list_words();
    if (!words) return failure_reply(request.id, words.error().message);
    return ok_reply(request.id, {{"words", std::move(*words)}});
}

// Writes its replies itself and returns none, so handle sends nothing more, except when the text
// is over the limit. A short text, or any text before answer_during_checks was called, is checked
// directly; from 500 units on, check_meanwhile lets other requests be answered while the check
// runs.
Reply Engine::check_fast(const protocol::Request& request) {
    // The offset just past the last byte is the length of the text in UTF-16 units, the measure of
    // both limits. It is taken before the check so that a text over the limit costs no rule work.
    const std::uint64_t units = text::utf16_offset_of_byte(request.text, request.text.size());
    if (units > kCheckFastLimit) {
        return failure_reply(request.id, fmt::format("text too long: {} UTF-16 units, check_fast takes at most {}", units,
                                                     kCheckFastLimit));
    }
    const auto started = std::chrono::steady_clock::now();
    std::vector<std::pair<protocol::Request, std::chrono::steady_clock::time_point>> same;
    const std::vector<protocol::Issue> found = queue_ && units >= kAnsweredMeanwhileFrom
                                                   ? check_meanwhile(request.text, same)
                                                   : rules_.check(request.text);
    // Each reply in its own tone, with the time since its request was taken.
    auto reply = [&found](const protocol::Request& checked, std::chrono::steady_clock::time_point taken) {
        // The findings do not depend on the tone, which is applied to each request afterwards.
        // This is what lets one check serve several requests for the same text with different
        // tones.
        std::vector<protocol::Issue> issues = tone::filter_rule_issues(found, checked.arg_str("tone"), checked.text);
        const auto spent = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - taken);
        return ok_reply(checked.id,
                        {{"issues", protocol::to_json(issues)}, {"us", static_cast<std::uint64_t>(spent.count())}});
    };
    write_(reply(request, started));
    // These joined while the check was running, so their time counts from that moment and is
    // shorter than that of the request that started it.
    for (const auto& [checked, taken] : same) write_(reply(checked, taken));
    return std::nullopt;
}

void Engine::answer_during_checks(InputQueue& queue) {
    // Only the address is kept, so the queue must outlive the checks of this engine.
    queue_ = &queue;
    answering_ = std::make_unique<AnsweringThread>();
}

// Runs the check on the calling thread while the answering thread goes through the waiting input.
// A status request is answered at once; a check_fast for the same text is collected in same, and
// check_fast replies to it from the one result. The caller may read same only after the return,
// because until then the other thread may still append to it.
std::vector<protocol::Issue> Engine::check_meanwhile(
    const std::string& text, std::vector<std::pair<protocol::Request, std::chrono::steady_clock::time_point>>& same) {
    queue_->begin_judging();
    // Until the check has ended the answering thread uses only what status reads, and the check
    // only the rule checker.
    std::atomic<bool> checked = false;
    // The task refers to checked, text and same in this frame, so it has to end before the
    // function returns.
    std::future<void> answered = answering_->run([&] {
        const auto judge = [&text](const InputQueue::Entry& entry) { return verdict_during_check(entry, text); };
        while (!checked) {
            for (const InputQueue::Entry& entry : queue_->take_judged(judge)) {
                // Used without a test for failure: verdict_during_check gives Take only to lines
                // that decode.
                auto request = protocol::decode_request(entry.line);
                if (request->cmd == "check_fast") {
                    same.emplace_back(std::move(*request), std::chrono::steady_clock::now());
                } else {
                    // Only status gets here, which makes handle skip the reload of the words, so
                    // the checker is left to the running check.
                    handle(*request);
                }
            }
        }
    });
    // However the check ends, the answering thread has stopped before the check replies.
    struct StopAnswering {
        std::atomic<bool>& checked;
        InputQueue& queue;
        std::future<void>& answered;
        // The flag is set before the wake, so that the loop, once woken, sees it and ends instead
        // of asking the queue again. The wait then holds the function until the last reply in
        // progress is written. As a destructor this also runs when the check throws.
        ~StopAnswering() {
            checked = true;
            queue.wake();
            answered.wait();
        }
    } stop{checked, *queue_, answered};
    // The result is built first. stop is then destroyed before answered and checked, since locals
    // go in reverse order of declaration, so the thread ends while all it refers to still exists.
    return rules_.check(text);
}

// Decides what may overtake the running check. Stop goes to input that may change later answers: a
// check_fast for the same text that follows add_word must not share a result found without that
// word. Leave goes to lines that change nothing and can wait for their turn.
InputQueue::Verdict Engine::verdict_during_check(const InputQueue::Entry& entry, std::string_view text) {
    using Verdict = InputQueue::Verdict;
    if (entry.outcome == InputQueue::Outcome::End) return Verdict::Stop;
    // A line that is no request is answered in its turn, and changes nothing.
    if (entry.outcome != InputQueue::Outcome::Line || !common::utf8::is_valid(entry.line)) return Verdict::Leave;
    const auto request = protocol::decode_request(entry.line);
    if (!request) return Verdict::Leave;
    // The whole text must be equal, as a shared result carries offsets into it. Level, tone and
    // other fields may differ.
    if (request->cmd == "status" || (request->cmd == "check_fast" && request->text == text)) return Verdict::Take;
    const Command* command = find_command(request->cmd);
    // An unknown command only earns an error reply, so it can wait; "shutdown" is told apart here
    // because it has no row in the table.
    if (!command) return request->cmd == "shutdown" ? Verdict::Stop : Verdict::Leave;
    // A command that alters state must not be marked read_only in the table, or requests behind it
    // would be answered as if it had already run.
    return command->read_only ? Verdict::Leave : Verdict::Stop;
}

Reply Engine::forget_sentences(const protocol::Request& request) {
    auto deleted = store_.forget_sentences();
    if (!deleted) return failure_reply(request.id, deleted.error().message);
    return ok_reply(request.id, {{"deleted", *deleted}});
}

Reply Engine::check_deep(const protocol::Request& request) {
    // Without a model worker the reply is an empty list together with the model's status, by which
    // the app can tell a missing model from a text without issues.
    if (!jobs_) return ok_reply(request.id, {{"issues", nlohmann::json::array()}, {"llm", model_status_->get()}});
    llm::CheckJob job{request.text, tone::normalize(request.arg_str("tone")), request.level, request.native_language,
                      request.id};
    // A job that was not taken gets no answer from the worker, so the failure is reported at once;
    // otherwise the app would wait on this id. After a successful send the worker replies, with
    // the id carried in the job.
    if (!jobs_->send(llm::Job{llm::Job::Check{std::move(job)}})) return failure_reply(request.id, "llm worker stopped");
    return std::nullopt;
}

Reply Engine::generate(const protocol::Request& request) {
    return llm_generate_in(jobs_, *model_status_, request.id, request.arg_str("system").value_or(""), {}, request.text,
                           request.arg_str("grammar"), llm::generate_max_tokens(request.arg("max_tokens")),
                           llm::generate_long_context(request.arg("long")), generate_reply(request.id));
}

// This handler and those for explain, meaning and chat pass on only the request, the job sender
// and the model status; they touch neither the store nor the rule checker.
Reply Engine::rewrite(const protocol::Request& request) { return rewrite::handle(request, jobs_, *model_status_); }

Reply Engine::explain(const protocol::Request& request) { return explain::handle(request, jobs_, *model_status_); }

Reply Engine::meaning(const protocol::Request& request) { return meaning::handle(request, jobs_, *model_status_); }

// Serves three commands of the table, so the whole request goes along for the name to be told from
// it. vocab_last_sync_ belongs to the engine and carries over from one call to the next.
Reply Engine::vocab(const protocol::Request& request) {
    return vocab::handle(store_.connection(), request, store::now(), vocab_last_sync_);
}

Reply Engine::clarity(const protocol::Request& request) { return clarity::handle(store_, request, store::now()); }

Reply Engine::feedback_chain(const protocol::Request& request) {
    // The completion on the worker records into the file; with no file in use it records nothing.
    const bool file = store_.persistence() == store::Persistence::File;
    return chain::handle(request, store_, rules_, file ? db_path_ : std::nullopt, jobs_, *model_status_);
}

// The returned function judges a sentence with the rule checker and remembers the result under the
// sentence's exact text. A verdict holds only for the present personal words, which is why each
// change of them clears the cache. The function refers to this engine, so it must not outlive or
// be kept beyond it.
practice::NoMistake Engine::no_mistake() {
    return [this](std::string_view sentence) {
        std::string key(sentence);
        // get returns a pointer, so a cached false is told apart from a sentence not judged yet.
        if (const bool* known = verdicts_->get(key)) return *known;
        const bool clean = practice::no_mistake(rules_, sentence);
        verdicts_->put(std::move(key), clean);
        return clean;
    };
}

// Starts a new round of exercises and keeps each in pending_ under its id, because the app later
// sends back only the id and the answer. Sentences asked of the model here do not hold up the
// reply.
Reply Engine::practice_session(const protocol::Request& request) {
    const std::int64_t now = store::now();
    (void)vocab::sync_items(store_.connection(), now);  // items are derived again from the counts next time
    auto planned = practice::plan(store_, now, session_limit(request), request.arg_str("skill"), exercise_counter_,
                                  no_mistake());
    if (!planned) return failure_reply(request.id, planned.error().message);
    // Cleared only after the planning succeeded, so a failed request leaves the earlier session
    // answerable. After a success the old exercises are gone, and an answer to one is refused as
    // unknown.
    pending_.clear();
    nlohmann::json exercises = nlohmann::json::array();
    for (const practice::Planned& p : *planned) {
        pending_.insert_or_assign(p.exercise.id, p.exercise);
        exercises.push_back(practice::to_json(p.exercise));
        const bool wants_sentences = p.item.category != "spelling" && p.item.category != "long_sentence";
        // With 3 generated examples an item is still asked for, and 4 more are requested; with 4
        // it is not. Spelling and long-sentence items never ask for any.
        if (jobs_ && wants_sentences && store_.generated_count(p.item.pattern) <= kGeneratedEnough) {
            // A job the worker no longer takes is dropped: sentences are asked for again next session.
            (void)jobs_->send(llm::Job{llm::Job::PracticeSentences{p.item, request.level, request.native_language,
                                                                   kSentencesAskedFor}});
        }
    }
    return ok_reply(request.id, {{"due", store_.due_count(now)}, {"exercises", std::move(exercises)}});
}

// Uses the same limit and the same sentence test as practice_session but leaves pending_ alone, so
// a look at the preview does not end a session under way.
Reply Engine::practice_preview(const protocol::Request& request) {
    const std::int64_t now = store::now();
    (void)vocab::sync_items(store_.connection(), now);  // items are derived again from the counts next time
    auto mix = practice::preview(store_, now, session_limit(request), no_mistake());
    if (!mix) return failure_reply(request.id, mix.error().message);
    return ok_reply(request.id, {{"mix", std::move(*mix)}});
}

// Takes the exercise out of its map before grading, so that a second answer to it is refused
// instead of being recorded twice. If the attempt cannot be stored, the exercise goes back to the
// map it came from and the app gets the error, not the grade.
Reply Engine::practice_answer(const protocol::Request& request) {
    if (!request.exercise_id || !request.answer) return failure_reply(request.id, "missing exercise_id or answer");
    std::optional<practice::Exercise> exercise;
    bool from_lesson = false;
    if (auto found = pending_.find(*request.exercise_id); found != pending_.end()) {
        exercise = std::move(found->second);
        pending_.erase(found);
    } else {
        // The lesson exercises are shared with the lesson code, hence the lock. It ends with this
        // branch, so neither the grading, which may run the rules, nor the write to the store
        // holds it.
        std::lock_guard<std::mutex> lock(lesson_exercises_->mutex);
        auto& map = lesson_exercises_->exercises;
        if (auto in_lesson = map.find(*request.exercise_id); in_lesson != map.end()) {
            exercise = std::move(in_lesson->second);
            map.erase(in_lesson);
            from_lesson = true;
        }
    }
    if (!exercise) return failure_reply(request.id, "unknown or already answered exercise");
    const practice::Grade grade = practice::grade(*exercise, *request.answer, no_mistake());
    if (Status s = store_.record_attempt(exercise->pattern, exercise->type, grade.correct, *request.answer, store::now());
        !s) {
        // The attempt was not recorded: the same exercise can be answered again.
        if (from_lesson) {
            // The lock was given up after the lookup, so it is taken anew to put the exercise
            // back.
            std::lock_guard<std::mutex> lock(lesson_exercises_->mutex);
            lesson_exercises_->exercises.insert_or_assign(exercise->id, std::move(*exercise));
        } else {
            pending_.insert_or_assign(exercise->id, std::move(*exercise));
        }
        return failure_reply(request.id, s.error().message);
    }
    return ok_reply(request.id, {{"grade", practice::to_json(grade)}});
}

Reply Engine::lesson(const protocol::Request& request) {
    // The completion on the worker saves its lesson into the file; with no file in use it saves none.
    const bool file = store_.persistence() == store::Persistence::File;
    // lesson_exercises_ is the same object practice_answer looks into, so exercises placed there
    // for a lesson can be answered like those of a session.
    return lesson::handle(request, store_, file ? db_path_ : std::nullopt, lesson_exercises_, jobs_, *model_status_);
}

Reply Engine::chat(const protocol::Request& request) { return chat::handle(request, jobs_, *model_status_); }

}  // namespace quillmore_engine
