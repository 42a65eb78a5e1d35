// Helpers shared by the engine's tests: a temporary folder and raw SQL on a database file.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace quillmore_engine::testing {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillmore-test-XXXXXX").string();
        // mkdtemp replaces the six X's inside the buffer it is given, so it needs writable
        // characters, and pattern holds the real folder name only once the call has succeeded.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        // A test may have taken rights away from the folder, which would block deleting what is in
        // it, so the owner gets them back first. The error_code overloads report failures instead
        // of throwing out of a destructor.
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, perhaps while the other object still uses
    // it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A plain connection for setting up and inspecting a database file behind the store's back.
class RawDb {
public:
    explicit RawDb(const std::string& path) {
        if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
        // A lock held by another connection is waited for up to three seconds before the statement
        // fails as busy.
        sqlite3_busy_timeout(db_, 3000);
    }
    ~RawDb() { sqlite3_close(db_); }
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    void exec(const std::string& sql) {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            // The text is copied first because SQLite allocated the message and it must be freed
            // before the throw.
            std::string text = message ? message : "?";
            sqlite3_free(message);
            throw std::runtime_error(text + " in: " + sql);
        }
    }

    // Returns the first column of the first row. No row and a failed step both give -1, so a
    // stored -1 looks the same; NULL reads as 0.
    std::int64_t integer(const std::string& sql) {
        sqlite3_stmt* stmt = prepare(sql);
        std::int64_t value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
        sqlite3_finalize(stmt);
        return value;
    }

    std::string text(const std::string& sql) {
        sqlite3_stmt* stmt = prepare(sql);
        std::string value;
        if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0)) {
            value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        return value;
    }

private:
    // The caller owns the statement and must finalize it, or sqlite3_close refuses to close the
    // connection.
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            throw std::runtime_error(std::string(sqlite3_errmsg(db_)) + " in: " + sql);
        }
        return stmt;
    }

    sqlite3* db_ = nullptr;
};

}  // namespace quillmore_engine::testing
