// Opening the learner database (migrating, moving a damaged file aside, a newer engine's file
// read-only) and the operations that record answers.
#include "store/store.h"

#include "common/unicode.h"
#include "protocol/text.h"
#include "store/schema.h"
#include "store/sqlite.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <thread>
#include <unordered_map>

namespace quillmore_engine::store {
namespace {

constexpr int kOpenFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
constexpr int kReadOnlyFlags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX;
constexpr int kBusyTimeoutMs = 3000;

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

int primary_code(sqlite3* db) { return sqlite3_errcode(db) & 0xff; }

// Runs a step of opening again while the file is locked, until `wait` has passed. Two connections
// switching a new file to WAL at once get "database is locked" at once, past the busy timeout, and
// another engine's start-up transaction holds the file for as long as its migrations and back-fill
// take.
template <class Step>
auto while_locked(sqlite3* db, std::chrono::milliseconds wait, Step step) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        auto result = step();
        if (result.ok() || primary_code(db) != SQLITE_BUSY || std::chrono::steady_clock::now() >= deadline) {
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A failure that says the file holds no database we can read.
bool damaged(int code) { return code == SQLITE_NOTADB || code == SQLITE_CORRUPT; }

// The missing folders of `folder`, made 0700 whatever the umask. A folder that cannot be made is
// left for the open to report.
void make_private_folders(const std::filesystem::path& folder) {
    std::filesystem::path made;
    for (const auto& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) == 0) (void)::chmod(made.c_str(), 0700);
    }
}

// A missing database file made empty and 0600 before SQLite opens it: SQLite would make it 0644
// less the umask, and it gives the -wal and -shm files the mode of the database file. A file
// that is there already keeps its mode.
void create_private_file(const std::string& file) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) return;
    (void)::fchmod(fd, 0600);  // a umask such as 0277 would leave it unwritable
    ::close(fd);
}

// The quick check's first finding as one line: without the heading of the schema it was found
// in, its lines joined, so that status and the panel can show it.
std::string finding_of(std::string_view checked) {
    constexpr std::string_view kHeading = "*** in database ";
    if (checked.substr(0, kHeading.size()) == kHeading) {
        const std::size_t line = checked.find('\n');
        checked.remove_prefix(line == std::string_view::npos ? checked.size() : line + 1);
    }
    std::string finding(checked);
    std::replace(finding.begin(), finding.end(), '\n', ' ');
    return finding;
}

// What a file that is not a regular file is, for the error that refuses it.
std::string_view kind_of_file(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "a special file";
}

// A "file:" URI that opens its file read-only, which must not be created.
bool opens_read_only(std::string_view path) {
    return path.substr(0, 5) == "file:" && path.find("mode=ro") != std::string_view::npos;
}

// The file and its write-ahead log moved to <file>.broken-YYYYMMDD-HHMMSS (then -2, -3, ...
// should that be taken), none of them overwriting anything, and made private: the copy is the
// learner's history. The shared-memory index, made again from the log by whoever opens the copy,
// goes, and so does a log that holds nothing. Gives the new name.
Result<std::string> move_aside(const std::string& file) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    const std::string base = file + ".broken-" + stamp;
    for (int n = 1; n < 1000; ++n) {
        const std::string target = n == 1 ? base : base + "-" + std::to_string(n);
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0) {
            (void)::chmod(target.c_str(), 0600);
            const std::string log = file + "-wal";
            const std::string kept_log = target + "-wal";
            struct stat log_stat{};
            if (::stat(log.c_str(), &log_stat) == 0 && log_stat.st_size > 0 &&
                ::renameat2(AT_FDCWD, log.c_str(), AT_FDCWD, kept_log.c_str(), RENAME_NOREPLACE) == 0) {
                (void)::chmod(kept_log.c_str(), 0600);
            }
            for (const char* suffix : {"-wal", "-shm"}) (void)::unlink((file + suffix).c_str());
            return target;
        }
        if (errno != EEXIST) return Error{std::string("cannot move the damaged database aside: ") + std::strerror(errno)};
    }
    return Error{"cannot move the damaged database aside: every name is taken"};
}

// A read-only connection to `uri`, or none with its error in `failure`.
sqlite3* open_read_only(const std::string& uri, Error& failure) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(uri.c_str(), &db, kReadOnlyFlags, nullptr) == SQLITE_OK) return db;
    failure = error_of(db);
    sqlite3_close(db);
    return nullptr;
}

// `from` copied to `to`, made private: the copy is the learner's history.
bool copy_private(const std::string& from, const std::string& to) {
    std::error_code error;
    if (!std::filesystem::copy_file(from, to, error)) return false;
    return ::chmod(to.c_str(), 0600) == 0;
}

// The image of `file` with what its log holds, read from a private copy that is removed again;
// the caller frees it with sqlite3_free.
unsigned char* image_with_log(const std::string& file, sqlite3_int64& size, Error& failure) {
    std::error_code error;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(error);
    if (error) return nullptr;
    std::string folder = (temp / "quillmore-db-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) return nullptr;
    const std::string copy = folder + "/copy.sqlite";
    unsigned char* bytes = nullptr;
    if (copy_private(file, copy) && copy_private(file + "-wal", copy + "-wal")) {
        if (sqlite3* db = open_read_only(copy, failure)) {
            bytes = sqlite3_serialize(db, "main", &size, 0);
            if (bytes == nullptr) failure = error_of(db);
            sqlite3_close(db);
        }
    }
    std::filesystem::remove_all(folder, error);
    return bytes;
}

// The file with what its write-ahead log holds, in memory, for a folder where SQLite can neither
// find nor make the log's shared-memory index (a read-only mount that kept the log of a crash but
// not its index): read from a private copy beside which the index can be made, then removed.
sqlite3* read_through_copy(const std::string& file, Error& failure) {
    std::error_code error;
    if (std::filesystem::file_size(file + "-wal", error) == 0 || error) return nullptr;
    sqlite3_int64 size = 0;
    unsigned char* bytes = image_with_log(file, size, failure);
    if (bytes == nullptr || size < 20) {
        sqlite3_free(bytes);
        return nullptr;
    }
    // The image is read as a file of the rollback journal: memory has no log.
    bytes[18] = 1;
    bytes[19] = 1;
    sqlite3* memory = nullptr;
    if (sqlite3_open_v2(":memory:", &memory, kOpenFlags, nullptr) != SQLITE_OK) {
        failure = error_of(memory);
        sqlite3_close(memory);
        sqlite3_free(bytes);
        return nullptr;
    }
    // Given SQLITE_DESERIALIZE_FREEONCLOSE, SQLite frees the image even when it refuses it.
    if (sqlite3_deserialize(memory, "main", bytes, size, size,
                            SQLITE_DESERIALIZE_FREEONCLOSE | SQLITE_DESERIALIZE_READONLY) != SQLITE_OK) {
        failure = error_of(memory);
        sqlite3_close(memory);
        return nullptr;
    }
    return memory;
}

std::string newer_version_reason(std::int64_t version) {
    return fmt::format(
        "the database was written by a newer version of Quillmore (schema {}, this engine knows {}); it is read but "
        "not written",
        version, schema_version());
}

int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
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

std::optional<std::string> database_file(std::string_view path) {
    if (path == ":memory:" || path.empty()) return std::nullopt;
    if (path.substr(0, 5) != "file:") return std::string(path);
    std::string_view rest = path.substr(5);
    const std::size_t end = rest.find_first_of("?#");
    const std::string_view query = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    rest = rest.substr(0, end);
    if (query.find("mode=memory") != std::string_view::npos) return std::nullopt;
    // "file://host/path": SQLite takes only an empty host or "localhost".
    if (rest.substr(0, 2) == "//") {
        const std::size_t slash = rest.find('/', 2);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
    }
    std::string file;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        if (rest[i] == '%' && i + 2 < rest.size() && hex_value(rest[i + 1]) >= 0 && hex_value(rest[i + 2]) >= 0) {
            file.push_back(static_cast<char>(hex_value(rest[i + 1]) * 16 + hex_value(rest[i + 2])));
            i += 2;
        } else {
            file.push_back(rest[i]);
        }
    }
    if (file.empty() || file == ":memory:") return std::nullopt;
    return file;
}

Result<Store> Store::open(const std::string& path, const OpenOptions& options) {
    // Checked first: the folders below would otherwise be made for the part before the NUL.
    if (path.find('\0') != std::string::npos) return Error{"path contains a NUL character"};
    const std::optional<std::string> file = database_file(path);
    // SQLite would wait on a FIFO for ever, and a folder or a device is no database either.
    struct stat at_path{};
    if (file && ::stat(file->c_str(), &at_path) == 0 && !S_ISREG(at_path.st_mode)) {
        return Error{fmt::format("it is {}, not a regular file", kind_of_file(at_path.st_mode))};
    }
    int code = SQLITE_OK;
    auto open_made = [&] {
        if (file) {
            make_private_folders(std::filesystem::path(*file).parent_path());
            if (!opens_read_only(path)) create_private_file(*file);
        }
        return open_file(path, options, &code);
    };
    auto opened = open_made();
    std::error_code missing;
    const bool unwritable = code == SQLITE_CANTOPEN || code == SQLITE_IOERR || code == SQLITE_FULL ||
                            code == SQLITE_READONLY || code == SQLITE_BUSY;
    if (!opened && file && unwritable && std::filesystem::exists(*file, missing) && !opens_read_only(path)) {
        // A read-only mount, a full disk or a lock held past the wait: the history is shown, and
        // writes wait until the file can be written again.
        if (auto read = open_unwritable(*file, opened.error().message)) return read;
        // Another engine making or migrating the file holds it until its transaction ends.
        if (code == SQLITE_BUSY) return waiting_for_lock(opened.error().message);
    }
    if (opened || !options.repair || !file || !damaged(code)) return opened;
    auto moved = move_aside(*file);
    if (!moved) return moved.error();
    std::fprintf(stderr, "[engine] the database %s is damaged (%s); moved it to %s and started a new one\n",
                 file->c_str(), opened.error().message.c_str(), moved->c_str());
    auto fresh = open_made();
    if (fresh) fresh->reset_ = Reset{*moved, opened.error().message};
    return fresh;
}

Result<Store> Store::open_file(const std::string& path, const OpenOptions& options, int* failure_code) {
    sqlite3* db = nullptr;
    if (int rc = sqlite3_open_v2(path.c_str(), &db, kOpenFlags, nullptr); rc != SQLITE_OK) {
        Error error{db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        *failure_code = rc & 0xff;
        sqlite3_close(db);
        return error;
    }
    Store store(db, Persistence::File);
    sqlite3_busy_timeout(db, static_cast<int>(options.busy_timeout.count()));
    // Until the file is known sound, closing it neither checkpoints nor deletes its -wal: SQLite
    // opens a -wal beside any file, and a damaged file is moved aside with its log as they were.
    if (options.repair) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    auto failed = [&](const Error& error) -> Result<Store> {
        *failure_code = primary_code(db);
        return error;
    };
    // Read before anything is written: a newer engine's file is left exactly as it is.
    auto version = while_locked(db, options.lock_wait, [&] { return query_integer(db, "PRAGMA user_version"); });
    if (!version) return failed(version.error());
    if (sqlite3_db_readonly(db, "main") == 1 && *version <= schema_version()) {
        if (*version < schema_version()) {
            *failure_code = SQLITE_READONLY;
            return Error{"the database file cannot be written, and it needs upgrading to this engine's version"};
        }
        store.persistence_ = Persistence::ReadOnly;
        store.read_only_reason_ = "the database file cannot be written (it is read-only); it is read but not written";
        store.writable_later_ = true;
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        return store;
    }
    if (*version > schema_version()) {
        sqlite3* reader = nullptr;
        if (int rc = sqlite3_open_v2(path.c_str(), &reader, kReadOnlyFlags, nullptr); rc != SQLITE_OK) {
            Error error{reader ? sqlite3_errmsg(reader) : sqlite3_errstr(rc)};
            *failure_code = rc & 0xff;
            sqlite3_close(reader);
            return error;
        }
        sqlite3_busy_timeout(reader, kBusyTimeoutMs);
        Store read_only(reader, Persistence::ReadOnly);
        read_only.read_only_reason_ = newer_version_reason(*version);
        return read_only;
    }
    if (options.repair) {
        // Damage that opening does not read (one broken page of a table) would otherwise make every
        // later write fail with "database disk image is malformed".
        auto checked = while_locked(db, options.lock_wait, [&] {
            auto row = first_row(db, "PRAGMA quick_check");
            return row ? row->text(0) : Result<std::string>(row.error());
        });
        if (!checked) return failed(checked.error());
        if (*checked != "ok") {
            *failure_code = SQLITE_CORRUPT;
            return Error{fmt::format("{}: {}", sqlite3_errstr(SQLITE_CORRUPT), finding_of(*checked))};
        }
    }
    if (Status s = while_locked(db, std::max(options.lock_wait, options.busy_timeout),
                                [&] { return exec(db, "PRAGMA journal_mode=WAL;"); });
        !s) {
        return failed(s.error());
    }
    if (Status s = while_locked(db, options.lock_wait, [&] { return store.init(); }); !s) return failed(s.error());
    if (options.try_write) {
        const std::string same = fmt::format("PRAGMA user_version = {}", schema_version());
        if (Status s = exec(db, same.c_str()); !s) return failed(s.error());
    }
    if (options.repair) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    return store;
}

Result<Store> Store::open_unwritable(const std::string& file, const std::string& why) {
    // Read-only first, which reads a write-ahead log left beside the file; then, when the log's
    // shared-memory index is missing and cannot be made there, a copy read into memory; last as
    // an immutable file, which needs no index and so leaves out what such a log holds.
    std::string uri = "file:";
    for (unsigned char c : file) {
        if (std::isalnum(c) || std::strchr("/-_.~", c) != nullptr) {
            uri.push_back(static_cast<char>(c));
        } else {
            uri += fmt::format("%{:02X}", c);
        }
    }
    Error last{why};
    const std::function<sqlite3*()> readers[] = {
        [&] { return open_read_only(uri + "?mode=ro", last); },
        [&] { return read_through_copy(file, last); },
        [&] { return open_read_only(uri + "?mode=ro&immutable=1", last); },
    };
    for (const auto& reader : readers) {
        sqlite3* db = reader();
        if (db == nullptr) continue;
        sqlite3_busy_timeout(db, kBusyTimeoutMs);
        Store store(db, Persistence::ReadOnly);
        auto version = query_integer(db, "PRAGMA user_version");
        if (!version) {
            last = version.error();
            continue;
        }
        if (*version < schema_version()) return Error{why};
        if (*version > schema_version()) {
            store.read_only_reason_ = newer_version_reason(*version);
            return store;
        }
        store.read_only_reason_ =
            fmt::format("the database file cannot be written ({}); it is read but not written until it can be", why);
        store.writable_later_ = true;
        return store;
    }
    return last;
}

bool Store::write_locked(std::chrono::milliseconds wait) {
    if (persistence_ != Persistence::File || sqlite3_get_autocommit(db_) == 0) return false;
    sqlite3_busy_timeout(db_, static_cast<int>(wait.count()));
    const int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    if (rc == SQLITE_OK) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return (rc & 0xff) == SQLITE_BUSY;
}

bool is_lock_failure(std::string_view message) { return message == sqlite3_errstr(SQLITE_BUSY); }

bool is_storage_failure(std::string_view message) {
    for (int code : {SQLITE_FULL, SQLITE_READONLY, SQLITE_IOERR, SQLITE_CANTOPEN}) {
        if (message == sqlite3_errstr(code)) return true;
    }
    return false;
}

Store Store::in_memory() {
    sqlite3* db = nullptr;
    if (int rc = sqlite3_open_v2(":memory:", &db, kOpenFlags, nullptr); rc != SQLITE_OK) {
        std::fprintf(stderr, "in-memory sqlite: %s\n", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        std::exit(1);
    }
    Store store(db, Persistence::Memory);
    if (Status s = store.init(); !s) {
        std::fprintf(stderr, "schema: %s\n", s.error().message.c_str());
        std::exit(1);
    }
    return store;
}

Store Store::waiting_for_lock(const std::string& why) {
    Store store = in_memory();
    if (Status s = exec(store.db_, "PRAGMA query_only = 1"); !s) {
        std::fprintf(stderr, "in-memory sqlite: %s\n", s.error().message.c_str());
        std::exit(1);
    }
    store.persistence_ = Persistence::ReadOnly;
    store.read_only_reason_ =
        fmt::format("the database file cannot be read yet ({}); it is read and written once it can be", why);
    store.writable_later_ = true;
    return store;
}

Store::Store(Store&& other) noexcept
    : db_(other.db_),
      persistence_(other.persistence_),
      read_only_reason_(std::move(other.read_only_reason_)),
      writable_later_(other.writable_later_),
      reset_(std::move(other.reset_)) {
    other.db_ = nullptr;
}

Store& Store::operator=(Store&& other) noexcept {
    if (this != &other) {
        sqlite3_close(db_);
        db_ = other.db_;
        persistence_ = other.persistence_;
        read_only_reason_ = std::move(other.read_only_reason_);
        writable_later_ = other.writable_later_;
        reset_ = std::move(other.reset_);
        other.db_ = nullptr;
    }
    return *this;
}

Store::~Store() { sqlite3_close(db_); }

// The migrations the file has not had, then the back-fill, in one transaction; the version is
// read again inside it, as another engine may have migrated the file meanwhile.
Status Store::init() {
    auto tx = Transaction::begin(db_);
    if (!tx) return tx.error();
    auto version = query_integer(db_, "PRAGMA user_version");
    if (!version) return version.error();
    if (*version > schema_version()) return Error{"the database was migrated by a newer engine meanwhile"};
    for (const Migration& migration : migrations()) {
        if (migration.version <= *version) continue;
        if (Status s = migration.apply(db_); !s) {
            return Error{fmt::format("migration {} ({}): {}", migration.version, migration.name, s.error().message)};
        }
    }
    if (*version < schema_version()) {
        const std::string set = fmt::format("PRAGMA user_version = {}", schema_version());
        if (Status s = exec(db_, set.c_str()); !s) return s;
    }
    if (Status s = backfill_items(); !s) return s;
    return tx->commit();
}

// Replays the accepted answers into items, as noting each mistake in turn would, but one item
// at a time: each key's answers are gathered first, so a long history back-fills in one pass.
Status Store::backfill_items() {
    auto items = query_integer(db_, "SELECT COUNT(*) FROM items");
    if (!items) return items.error();
    if (*items > 0) return {};

    struct Gathered {
        std::string key;
        protocol::Feedback first;  // the oldest answer: the item's texts
        std::string message;       // the latest non-empty message
        std::int64_t first_seen = 0;
        std::int64_t last_seen = 0;
        std::int64_t count = 0;
    };
    std::vector<Gathered> gathered;
    std::unordered_map<std::string, std::size_t> by_key;
    Status walked = for_each_row(
        Statement::prepare(db_,
                           "SELECT ts, kind, category, source, original, replacement, message FROM events "
                           "WHERE outcome = 'accepted' ORDER BY ts, id"),
        [&](Statement& row) {
            std::int64_t ts = 0;
            protocol::Feedback f;
            if (!row.integers(0, {&ts}) ||
                !row.texts(1, {&f.kind, &f.category, &f.source, &f.original, &f.replacement, &f.message})) {
                return;
            }
            if (!practice::is_practicable(f.category, f.original, f.replacement)) return;
            std::string key = practice::pattern_key(f.category, f.original, f.replacement);
            auto [at, fresh] = by_key.try_emplace(key, gathered.size());
            if (fresh) {
                Gathered g;
                g.key = std::move(key);
                g.message = f.message;
                g.first = std::move(f);
                g.first_seen = ts;
                gathered.push_back(std::move(g));
            } else if (!f.message.empty()) {
                gathered[at->second].message = std::move(f.message);
            }
            Gathered& g = gathered[at->second];
            g.last_seen = ts;
            ++g.count;
        });
    if (!walked) return walked;
    auto insert = Statement::prepare(db_,
                                     "INSERT INTO items (pattern, category, kind, original, replacement, message, "
                                     "wild_count, first_seen, last_seen, due) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?8)");
    if (!insert) return insert.error();
    for (const Gathered& g : gathered) {
        if (Status s = insert->bind_all(g.key, g.first.category, g.first.kind, cut(g.first.original, kPhraseChars),
                                        cut(g.first.replacement, kPhraseChars), cut(g.message, kMessageChars), g.count,
                                        g.first_seen, g.last_seen);
            !s) {
            return s;
        }
        if (auto done = insert->step(); !done) return done.error();
        if (Status s = insert->reset(); !s) return s;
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
        // Compared in the key's form, so an original written with blanks around it still counts.
        const std::string word_form = practice::norm_for("spelling", word);
        for (;;) {
            auto row = never->step();
            if (!row) return row.error();
            if (!*row) break;
            auto original = never->text(0);
            if (original && practice::norm_for("spelling", *original) == word_form) return {};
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
