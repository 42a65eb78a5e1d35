// Opening the learner database, its schema and upgrade, and the operations that record answers.
#include "store/store.h"

#include "common/unicode.h"
#include "store/sqlite.h"
#include "text.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <thread>

namespace quillmore_engine::store {
namespace {

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
constexpr int kBusyTimeoutMs = 3000;

// The events table is created without its pattern column, which the upgrade step adds, so old and
// new files end with the same column order.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS events (
    id INTEGER PRIMARY KEY,
    ts INTEGER NOT NULL,
    app TEXT NOT NULL DEFAULT '',
    kind TEXT NOT NULL,
    category TEXT NOT NULL,
    source TEXT NOT NULL,
    original TEXT NOT NULL,
    replacement TEXT NOT NULL DEFAULT '',
    message TEXT NOT NULL DEFAULT '',
    outcome TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS events_cat ON events(category);
CREATE TABLE IF NOT EXISTS user_words (
    word TEXT PRIMARY KEY
);
CREATE TABLE IF NOT EXISTS items (
    pattern TEXT PRIMARY KEY,
    category TEXT NOT NULL,
    kind TEXT NOT NULL,
    original TEXT NOT NULL,
    replacement TEXT NOT NULL,
    message TEXT NOT NULL DEFAULT '',
    wild_count INTEGER NOT NULL DEFAULT 0,
    first_seen INTEGER NOT NULL,
    last_seen INTEGER NOT NULL,
    box INTEGER NOT NULL DEFAULT 0,
    due INTEGER NOT NULL DEFAULT 0,
    practiced INTEGER NOT NULL DEFAULT 0,
    correct INTEGER NOT NULL DEFAULT 0,
    streak INTEGER NOT NULL DEFAULT 0,
    last_practiced INTEGER NOT NULL DEFAULT 0,
    retired INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS examples (
    id INTEGER PRIMARY KEY,
    pattern TEXT NOT NULL,
    ts INTEGER NOT NULL,
    source TEXT NOT NULL,
    before TEXT NOT NULL,
    wrong TEXT NOT NULL,
    answer TEXT NOT NULL,
    after TEXT NOT NULL
);
CREATE INDEX IF NOT EXISTS examples_pattern ON examples(pattern);
CREATE TABLE IF NOT EXISTS attempts (
    id INTEGER PRIMARY KEY,
    ts INTEGER NOT NULL,
    pattern TEXT NOT NULL,
    exercise TEXT NOT NULL,
    correct INTEGER NOT NULL,
    answer TEXT NOT NULL DEFAULT ''
);
)sql";

// Seconds until an item of each box is due again after a correct answer.
constexpr std::array<std::int64_t, 7> kBoxInterval = {0, 86'400, 259'200, 604'800, 1'209'600, 2'592'000, 5'184'000};
constexpr std::int64_t kTopBox = 6;
constexpr std::int64_t kWrongAnswerDelay = 600;
constexpr std::int64_t kLongSentenceWrongDelay = 86'400;

constexpr size_t kPhraseChars = 80;
constexpr size_t kMessageChars = 200;
constexpr size_t kContextChars = 160;
constexpr size_t kAnswerChars = 300;
constexpr std::int64_t kMaxOwnExamples = 5;

// Due times far in the future stop at the largest time rather than wrapping into the past.
std::int64_t later(std::int64_t now, std::int64_t seconds) {
    std::int64_t due;
    return __builtin_add_overflow(now, seconds, &due) ? std::numeric_limits<std::int64_t>::max() : due;
}

// Two connections switching a new file to WAL at once: SQLite answers the loser "database is locked"
// at once, past the busy timeout, so the switch is retried for as long as that timeout would wait.
Status use_wal(sqlite3* db) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
    for (;;) {
        Status s = exec(db, "PRAGMA journal_mode=WAL;");
        if (s || sqlite3_errcode(db) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) return s;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

std::string cut(std::string_view text, size_t n) { return std::string(text::first_chars(text, n)); }

// Items whose key starts with the given key (an empty-replacement key names every replacement).
constexpr const char* kPrefixMatch = "substr(pattern, 1, length(?1)) = ?1";

Status retire_items_with_prefix(sqlite3* db, std::string_view prefix, bool retired) {
    auto changed = execute(db, std::string("UPDATE items SET retired = ?2 WHERE ") + kPrefixMatch, prefix,
                           std::int64_t{retired ? 1 : 0});
    if (!changed) return changed.error();
    return {};
}

}  // namespace

std::int64_t now() {
    auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    return seconds.count() < 0 ? 0 : static_cast<std::int64_t>(seconds.count());
}

Result<Store> Store::open(const std::string& path) {
    // Checked first: the folders below would otherwise be made for the part before the NUL.
    if (path.find('\0') != std::string::npos) return Error{"path contains a NUL character"};
    std::error_code ignored;
    std::filesystem::path parent = std::filesystem::path(path).parent_path();
    if (!parent.empty()) std::filesystem::create_directories(parent, ignored);

    sqlite3* db = nullptr;
    if (int rc = sqlite3_open_v2(path.c_str(), &db, kOpenFlags, nullptr); rc != SQLITE_OK) {
        Error error{db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        sqlite3_close(db);
        return error;
    }
    Store store(db);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    if (Status s = use_wal(db); !s) return s.error();
    if (Status s = store.init(); !s) return s.error();
    return store;
}

Store Store::in_memory() {
    sqlite3* db = nullptr;
    if (int rc = sqlite3_open_v2(":memory:", &db, kOpenFlags, nullptr); rc != SQLITE_OK) {
        std::fprintf(stderr, "in-memory sqlite: %s\n", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        std::exit(1);
    }
    Store store(db);
    if (Status s = store.init(); !s) {
        std::fprintf(stderr, "schema: %s\n", s.error().message.c_str());
        std::exit(1);
    }
    return store;
}

Store::Store(Store&& other) noexcept : db_(other.db_) { other.db_ = nullptr; }

Store& Store::operator=(Store&& other) noexcept {
    if (this != &other) {
        sqlite3_close(db_);
        db_ = other.db_;
        other.db_ = nullptr;
    }
    return *this;
}

Store::~Store() { sqlite3_close(db_); }

Status Store::init() {
    auto tx = Transaction::begin(db_);
    if (!tx) return tx.error();
    if (Status s = exec(db_, kSchema); !s) return s;
    if (Status s = ensure_column("events", "pattern", "TEXT NOT NULL DEFAULT ''"); !s) return s;
    if (Status s = backfill_items(); !s) return s;
    return tx->commit();
}

Status Store::ensure_column(std::string_view table, std::string_view column, std::string_view declaration) {
    auto info = Statement::prepare(db_, "PRAGMA table_info(" + std::string(table) + ")");
    if (!info) return info.error();
    for (;;) {
        auto row = info->step();
        if (!row) return row.error();
        if (!*row) break;
        auto name = info->text(1);
        if (name && *name == column) return {};
    }
    std::string alter = "ALTER TABLE " + std::string(table) + " ADD COLUMN " + std::string(column) + " " +
                        std::string(declaration);
    return exec(db_, alter.c_str());
}

Status Store::backfill_items() {
    auto items = query_integer(db_, "SELECT COUNT(*) FROM items");
    if (!items) return items.error();
    if (*items > 0) return {};

    struct Accepted {
        std::int64_t ts = 0;
        protocol::Feedback feedback;
    };
    std::vector<Accepted> accepted;
    Status walked = for_each_row(
        Statement::prepare(db_,
                           "SELECT ts, kind, category, source, original, replacement, message FROM events "
                           "WHERE outcome = 'accepted' ORDER BY ts, id"),
        [&](Statement& row) {
            Accepted a;
            protocol::Feedback& f = a.feedback;
            if (!row.integers(0, {&a.ts}) ||
                !row.texts(1, {&f.kind, &f.category, &f.source, &f.original, &f.replacement, &f.message})) {
                return;
            }
            f.outcome = "accepted";
            accepted.push_back(std::move(a));
        });
    if (!walked) return walked;
    for (const Accepted& a : accepted) {
        if (Status s = note_mistake(a.feedback, a.ts); !s) return s;
    }
    return {};
}

Status Store::record(std::string_view app, const protocol::Feedback& feedback, std::int64_t now) {
    auto tx = Transaction::begin(db_);
    if (!tx) return tx.error();
    const std::string key = practice::pattern_key(feedback.category, feedback.original, feedback.replacement);
    auto inserted = execute(db_,
                            "INSERT INTO events (ts, app, kind, category, source, original, replacement, message, "
                            "outcome, pattern) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10)",
                            now, app, feedback.kind, feedback.category, feedback.source,
                            cut(feedback.original, kPhraseChars), cut(feedback.replacement, kPhraseChars),
                            cut(feedback.message, kMessageChars), feedback.outcome, key);
    if (!inserted) return inserted.error();

    if (feedback.outcome == "accepted") {
        if (Status s = note_mistake(feedback, now); !s) return s;
    } else if (feedback.outcome == "never" || feedback.outcome == "added_word") {
        if (!text::is_blank(feedback.replacement)) {
            auto changed = execute(db_, "UPDATE items SET retired = 1 WHERE pattern = ?1", key);
            if (!changed) return changed.error();
        } else {
            std::string prefix = practice::pattern_key(feedback.category, feedback.original, "");
            if (Status s = retire_items_with_prefix(db_, prefix, true); !s) return s;
        }
    }
    return tx->commit();
}

Status Store::note_mistake(const protocol::Feedback& feedback, std::int64_t now) {
    if (!practice::is_practicable(feedback.category, feedback.original, feedback.replacement)) return {};
    const std::string key = practice::pattern_key(feedback.category, feedback.original, feedback.replacement);
    auto upserted = execute(db_,
                            "INSERT INTO items (pattern, category, kind, original, replacement, message, wild_count, "
                            "first_seen, last_seen, due) VALUES (?1, ?2, ?3, ?4, ?5, ?6, 1, ?7, ?7, ?7) "
                            "ON CONFLICT(pattern) DO UPDATE SET "
                            "wild_count = wild_count + 1, "
                            "last_seen = excluded.last_seen, "
                            "message = CASE WHEN excluded.message <> '' THEN excluded.message ELSE message END, "
                            "streak = 0, "
                            "retired = 0, "
                            "box = CASE WHEN practiced > 0 THEN 1 ELSE box END, "
                            "due = CASE WHEN practiced > 0 THEN excluded.last_seen ELSE due END",
                            key, feedback.category, feedback.kind, cut(feedback.original, kPhraseChars),
                            cut(feedback.replacement, kPhraseChars), cut(feedback.message, kMessageChars), now);
    if (!upserted) return upserted.error();
    if (feedback.before.empty() && feedback.after.empty()) return {};

    auto own = query_integer(db_, "SELECT COUNT(*) FROM examples WHERE pattern = ?1 AND source = 'own'", key);
    if (!own) return own.error();
    if (*own >= kMaxOwnExamples) return {};
    practice::Example example{
        std::string(text::last_chars(feedback.before, kContextChars)),
        cut(feedback.original, kPhraseChars),
        cut(feedback.replacement, kPhraseChars),
        cut(feedback.after, kContextChars),
        "own",
    };
    return add_example(key, "own", example, now);
}

Status Store::add_example(std::string_view pattern, std::string_view source, const practice::Example& example,
                          std::int64_t now) {
    auto tx = Transaction::begin(db_);
    if (!tx) return tx.error();
    auto existing = query_integer(db_,
                                  "SELECT COUNT(*) FROM examples WHERE pattern = ?1 AND before = ?2 AND after = ?3",
                                  pattern, example.before, example.after);
    if (!existing) return existing.error();
    if (*existing > 0) return tx->commit();
    auto inserted = execute(db_,
                            "INSERT INTO examples (pattern, ts, source, before, wrong, answer, after) "
                            "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                            pattern, now, source, example.before, example.wrong, example.answer, example.after);
    if (!inserted) return inserted.error();
    return tx->commit();
}

Status Store::record_attempt(std::string_view pattern, std::string_view exercise, bool correct,
                             std::string_view answer, std::int64_t now) {
    auto tx = Transaction::begin(db_);
    if (!tx) return tx.error();
    auto inserted = execute(db_,
                            "INSERT INTO attempts (ts, pattern, exercise, correct, answer) VALUES (?1, ?2, ?3, ?4, ?5)",
                            now, pattern, exercise, std::int64_t{correct ? 1 : 0}, cut(answer, kAnswerChars));
    if (!inserted) return inserted.error();

    auto item = prepare_bound(db_, "SELECT box, category FROM items WHERE pattern = ?1", pattern);
    if (!item) return item.error();
    auto found = item->step();
    if (!found) return found.error();
    if (!*found) return tx->commit();
    auto box = item->integer(0);
    if (!box) return box.error();
    auto category = item->text(1);
    if (!category) return category.error();

    std::int64_t new_box = *box;
    std::int64_t due = 0;
    if (*category == "long_sentence" && !correct) {
        due = later(now, kLongSentenceWrongDelay);
    } else if (correct) {
        new_box = *box >= kTopBox ? kTopBox : std::max<std::int64_t>(*box + 1, 0);
        due = later(now, kBoxInterval[static_cast<size_t>(new_box)]);
    } else {
        new_box = 1;
        due = later(now, kWrongAnswerDelay);
    }
    auto updated = execute(db_,
                           "UPDATE items SET box = ?2, due = ?3, practiced = practiced + 1, correct = correct + ?4, "
                           "streak = CASE WHEN ?4 = 1 THEN streak + 1 ELSE 0 END, last_practiced = ?5 "
                           "WHERE pattern = ?1",
                           pattern, new_box, due, std::int64_t{correct ? 1 : 0}, now);
    if (!updated) return updated.error();
    return tx->commit();
}

Status Store::set_word_items_retired(std::string_view word, bool retired) {
    const std::string prefix = practice::pattern_key("spelling", word, "");
    if (!retired) {
        // A "never" answer to the word's spelling finding outlasts removing it from the dictionary.
        auto never = Statement::prepare(db_, "SELECT original FROM events WHERE outcome = 'never' AND category = 'spelling'");
        if (!never) return never.error();
        const std::string lower_word = common::unicode::to_lower(word);
        for (;;) {
            auto row = never->step();
            if (!row) return row.error();
            if (!*row) break;
            auto original = never->text(0);
            if (original && common::unicode::to_lower(*original) == lower_word) return {};
        }
    }
    return retire_items_with_prefix(db_, prefix, retired);
}

std::uint64_t Store::generated_count(std::string_view pattern) {
    auto count = query_integer(db_, "SELECT COUNT(*) FROM examples WHERE pattern = ?1 AND source = 'generated'", pattern);
    return count && *count > 0 ? static_cast<std::uint64_t>(*count) : 0;
}

Result<std::uint64_t> Store::forget_sentences() {
    auto deleted = execute(db_, "DELETE FROM examples");
    if (!deleted) return deleted.error();
    return static_cast<std::uint64_t>(*deleted);
}

}  // namespace quillmore_engine::store
