// The learner store: everything the engine learns about the learner, in one SQLite database.
// Answers to findings (events), recurring mistakes with their spaced-repetition state (items),
// example sentences, practice attempts and the personal dictionary. A Store owns one connection and
// is used by the thread that opened it only; other threads open their own.
#pragma once

#include "protocol/protocol.h"
#include "protocol/result.h"
#include "store/items.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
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

// How a store may be opened.
struct OpenOptions {
    // How long opening goes on trying while another connection holds the file locked (each try
    // waits the 3 s busy timeout): the engine's start-up waits out another engine's start-up
    // transaction or back-fill.
    std::chrono::milliseconds lock_wait{3000};
    // A file that is not a database, is malformed, or fails SQLite's quick check (damage that
    // opening does not read, such as one broken page of a table), is moved aside unchanged
    // (<file>.broken-YYYYMMDD-HHMMSS) and a new database is made in its place. Only the engine's
    // own start-up does this, before any other connection is opened.
    bool repair = false;
    // How long each statement of opening waits on another connection's lock (the store then
    // waits 3 s).
    std::chrono::milliseconds busy_timeout{3000};
    // Opening writes once (the schema's version, as it is) to learn whether the file takes
    // writes: a full disk may let the file open, as when a crash left its log and index beside it.
    bool try_write = false;
};

// Where a store's writes go.
enum class Persistence {
    File,      // the database file
    ReadOnly,  // a file that cannot be written (its permissions) or of a newer engine's schema:
               // read, never written (writes fail); or an empty store in memory that takes no
               // writes, for a file another process held locked before it could be read
    Memory,    // an in-memory database: gone when the process ends
};

// A damaged file that opening moved aside, so that the store starts empty.
struct Reset {
    std::string kept_as;  // the file it was moved to
    std::string reason;   // what SQLite found wrong with it
};

// The file a --db path names: the path itself, or the file of a "file:" URI (its query and
// fragment dropped, percent escapes decoded); none for an in-memory database.
std::optional<std::string> database_file(std::string_view path);

class Store {
public:
    // Opens or creates the file (and its missing folders), WAL journal, the schema migrated to
    // this engine's version in one transaction. A file of a newer version, or one that cannot be
    // written (nor locked for writing within the lock wait), is opened read-only; one held locked
    // that cannot yet be read as this schema (another engine making or migrating it) gives an
    // empty store that takes no writes until it is opened again. What this creates is private
    // to the user: folders 0700, the file 0600 (and so its -wal and -shm files, which take its
    // mode), whatever the umask.
    static Result<Store> open(const std::string& path, const OpenOptions& options = {});
    // A new in-memory database with the full schema; stops the process when that cannot be made.
    static Store in_memory();

    Persistence persistence() const { return persistence_; }
    // Why a read-only store is read-only.
    const std::string& read_only_reason() const { return read_only_reason_; }
    // Read-only only because its file could not be written when it was opened (a read-only
    // mount, a full disk): opening it again may give a store that writes.
    bool writable_later() const { return writable_later_; }
    // The damaged file this open moved aside, if it did.
    const std::optional<Reset>& reset() const { return reset_; }
    // Whether another connection holds the file locked for writing, so that a write would wait
    // and fail; `wait` is how long a lock may last before it counts.
    bool write_locked(std::chrono::milliseconds wait);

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
    // Events per category from a time on, of the given outcomes (all of them when none are given):
    // read from the daily totals and that first day's events, never from the whole history.
    Result<std::map<std::string, std::int64_t>> events_since(std::int64_t from,
                                                             std::span<const std::string_view> outcomes);
    // Practice answers on the items of the given categories, and how many of them were correct.
    Result<std::pair<std::int64_t, std::int64_t>> practice_totals(std::span<const std::string_view> categories);
    StreakInfo streak_info(std::int64_t now, std::int64_t utc_offset);
    // The rows of the learner profile that the store's own tables give; practice::learner_profile
    // adds the clarity block and the focus list.
    Result<nlohmann::json> profile(std::int64_t now);

private:
    Store(sqlite3* db, Persistence persistence) : db_(db), persistence_(persistence) {}
    static Result<Store> open_file(const std::string& path, const OpenOptions& options, int* failure_code);
    // An existing file of this engine's schema that opening for writing failed on (`why`), read only.
    static Result<Store> open_unwritable(const std::string& file, const std::string& why);
    // An empty store in memory that refuses writes, read-only until the locked file can be opened.
    static Store waiting_for_lock(const std::string& why);
    Status init();
    Status backfill_items();
    Result<std::vector<std::int64_t>> practice_days(std::int64_t utc_offset, std::int64_t max_days);

    sqlite3* db_ = nullptr;
    Persistence persistence_ = Persistence::File;
    std::string read_only_reason_;
    bool writable_later_ = false;
    std::optional<Reset> reset_;
};

// The failure text of a write that the file itself refused (a full disk, a read-only file or
// mount, an input or output error), as opposed to one of the data or of a lock.
bool is_storage_failure(std::string_view message);
// The failure text of a write that another connection's lock kept out.
bool is_lock_failure(std::string_view message);

}  // namespace quillmore_engine::store
