// A thin layer over the SQLite C interface for the store: prepared statements with bound
// parameters, typed column reads, and transactions, all reporting failures as values.
#pragma once

#include "protocol/result.h"

#include <sqlite3.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace quillmore_engine::store {

// The connection's current error message.
Error error_of(sqlite3* db);

class Statement {
public:
    static Result<Statement> prepare(sqlite3* db, std::string_view sql);
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    ~Statement();

    // Parameters count from 1.
    Status bind(int index, std::int64_t value);
    Status bind(int index, std::string_view value);

    template <class... Args>
    Status bind_all(const Args&... args) {
        int index = 0;
        Status status;
        ((status.ok() ? (status = bind(++index, args), 0) : 0), ...);
        return status;
    }

    // True when a row is ready, false when the statement is done.
    Result<bool> step();
    // Makes the statement ready to run again; its parameters keep their values until bound anew.
    Status reset();

    // Columns count from 0; a value of another storage class is an error naming the column.
    Result<std::int64_t> integer(int column);
    Result<std::string> text(int column);
    // A column that may hold NULL, as aggregates over no rows do.
    Result<std::optional<std::int64_t>> nullable_integer(int column);
    // Consecutive columns from `first` on, one into each target in order.
    Status texts(int first, std::initializer_list<std::string*> targets);
    Status integers(int first, std::initializer_list<std::int64_t*> targets);

private:
    Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
    Error column_type_error(int column) const;

    sqlite3* db_;
    sqlite3_stmt* stmt_;
};

// Runs a script of statements without parameters.
Status exec(sqlite3* db, const char* sql);

// Prepares a statement and binds `args` to its parameters in order.
template <class... Args>
Result<Statement> prepare_bound(sqlite3* db, std::string_view sql, const Args&... args) {
    auto stmt = Statement::prepare(db, sql);
    if (!stmt) return stmt.error();
    if (Status s = stmt->bind_all(args...); !s) return s.error();
    return stmt;
}

// Walks the rows of a statement, calling `on_row(statement)` at each. The first failure (of
// preparing the statement, of a step, or a failed Status that `on_row` gives back) ends the walk
// and is its result; an `on_row` that gives nothing back never ends it.
template <class OnRow>
Status for_each_row(Result<Statement> statement, OnRow on_row) {
    if (!statement) return statement.error();
    for (;;) {
        auto ready = statement->step();
        if (!ready) return ready.error();
        if (!*ready) return {};
        if constexpr (std::is_void_v<std::invoke_result_t<OnRow&, Statement&>>) {
            on_row(*statement);
        } else if (Status s = on_row(*statement); !s) {
            return s;
        }
    }
}

// Runs a statement up to its first row; a statement without rows is an error.
template <class... Args>
Result<Statement> first_row(sqlite3* db, std::string_view sql, const Args&... args) {
    auto stmt = prepare_bound(db, sql, args...);
    if (!stmt) return stmt.error();
    auto row = stmt->step();
    if (!row) return row.error();
    if (!*row) return Error{"Query returned no rows"};
    return stmt;
}

// Runs a statement and reads the first column of its one row as an integer.
template <class... Args>
Result<std::int64_t> query_integer(sqlite3* db, std::string_view sql, const Args&... args) {
    auto stmt = first_row(db, sql, args...);
    if (!stmt) return stmt.error();
    return stmt->integer(0);
}

// The same for an aggregate that is NULL over no rows (MIN, MAX).
template <class... Args>
Result<std::optional<std::int64_t>> query_nullable_integer(sqlite3* db, std::string_view sql, const Args&... args) {
    auto stmt = first_row(db, sql, args...);
    if (!stmt) return stmt.error();
    return stmt->nullable_integer(0);
}

// Runs a statement that returns no rows; gives the number of rows it changed.
template <class... Args>
Result<std::int64_t> execute(sqlite3* db, std::string_view sql, const Args&... args) {
    auto stmt = prepare_bound(db, sql, args...);
    if (!stmt) return stmt.error();
    auto row = stmt->step();
    if (!row) return row.error();
    return static_cast<std::int64_t>(sqlite3_changes64(db));
}

// One unit of writing: BEGIN IMMEDIATE (so a writer waits on the busy timeout up front instead of
// failing on a lock upgrade), COMMIT, and a rollback when dropped uncommitted. Inside a transaction
// that is already open it joins that one.
class Transaction {
public:
    static Result<Transaction> begin(sqlite3* db);
    Transaction(Transaction&& other) noexcept;
    Transaction& operator=(Transaction&&) = delete;
    ~Transaction();
    Status commit();

private:
    Transaction(sqlite3* db, bool owner) : db_(db), owner_(owner) {}
    sqlite3* db_;
    bool owner_;
    bool open_ = true;
};

}  // namespace quillmore_engine::store
