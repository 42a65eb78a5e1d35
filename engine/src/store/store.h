// The learner store: everything the engine learns about the learner, in one SQLite database.
// Answers to findings (events), recurring mistakes with their spaced-repetition state (items),
// example sentences, practice attempts and the personal dictionary. A Store owns one connection and
// is used by the thread that opened it only; other threads open their own.
#pragma once

#include "learning/practice.h"
#include "protocol/protocol.h"
#include "protocol/result.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct sqlite3;

namespace quillmore_engine::store {

// Whole seconds since the Unix epoch; 0 when the clock reads earlier.
std::int64_t now();

struct StreakInfo {
    std::optional<std::int64_t> last_practice;  // time of the latest attempt
    std::uint64_t streak_days = 0;
    bool practiced_today = false;
};

class Store {
public:
    // Opens or creates the file (and its missing folders), waits up to 3 s on locks, WAL journal.
    static Result<Store> open(const std::string& path);
    // A new in-memory database with the full schema; stops the process when that cannot be made.
    static Store in_memory();

    Store(Store&& other) noexcept;
    Store& operator=(Store&& other) noexcept;
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;
    ~Store();

    // Recording answers. Times default to the clock; tests pass their own.
    Status record(std::string_view app, const protocol::Feedback& feedback, std::int64_t now = store::now());
    Status note_mistake(const protocol::Feedback& feedback, std::int64_t now);
    Status add_example(std::string_view pattern, std::string_view source, const practice::Example& example,
                       std::int64_t now = store::now());
    Status record_attempt(std::string_view pattern, std::string_view exercise, bool correct, std::string_view answer,
                          std::int64_t now);
    Status set_word_items_retired(std::string_view word, bool retired);
    std::uint64_t generated_count(std::string_view pattern);
    Result<std::uint64_t> forget_sentences();

    // Queries over practicable items and examples.
    std::int64_t due_count(std::int64_t now);
    std::optional<std::int64_t> next_due(std::int64_t now);
    Result<std::vector<practice::Item>> due_items(std::int64_t now, std::int64_t limit);
    Result<std::vector<practice::Example>> examples(std::string_view pattern);
    bool skill_rising(std::string_view skill, std::int64_t now);

    // The personal dictionary, stored lower-cased.
    std::set<std::string> user_words();
    Status add_word(std::string_view word);
    Result<std::vector<std::string>> list_words();
    Result<bool> remove_word(std::string_view word);

    // The connection, for the features that keep tables of their own in the learner database.
    sqlite3* connection() { return db_; }

    // Summaries for the app.
    Result<nlohmann::json> stats(std::int64_t now = store::now());
    StreakInfo streak_info(std::int64_t now, std::int64_t utc_offset);
    Result<nlohmann::json> profile(std::int64_t now);

private:
    explicit Store(sqlite3* db) : db_(db) {}
    Status init();
    Status ensure_column(std::string_view table, std::string_view column, std::string_view declaration);
    Status backfill_items();
    Result<std::vector<std::int64_t>> practice_days(std::int64_t utc_offset, std::int64_t max_days);

    sqlite3* db_ = nullptr;
};

}  // namespace quillmore_engine::store
