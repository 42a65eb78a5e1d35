// Statements, column reads and transactions over one SQLite connection.
#include "store/sqlite.h"

#include <fmt/format.h>

namespace quillmore_engine::store {
namespace {

const char* storage_class_name(int type) {
    switch (type) {
        case SQLITE_INTEGER: return "Integer";
        case SQLITE_FLOAT: return "Real";
        case SQLITE_TEXT: return "Text";
        case SQLITE_BLOB: return "Blob";
        default: return "Null";
    }
}

// Reads consecutive columns from `first` on into the targets, stopping at the first failure.
template <class T, class Read>
Status read_columns(int first, std::initializer_list<T*> targets, Read read) {
    // On a failure the targets before the failing column already hold new values, while it and
    // those after it are untouched.
    int column = first;
    for (T* target : targets) {
        auto value = read(column++);
        if (!value) return value.error();
        *target = std::move(*value);
    }
    return {};
}

}  // namespace

// The handle is null when sqlite3_open_v2 could not allocate a connection. Call this before
// anything else uses the connection, as a later call may replace the message.
Error error_of(sqlite3* db) { return Error{db ? sqlite3_errmsg(db) : "out of memory"}; }

Result<Statement> Statement::prepare(sqlite3* db, std::string_view sql) {
    sqlite3_stmt* stmt = nullptr;
    // The length is passed because a string_view need not end in a NUL. Only the first statement
    // of the text is compiled; scripts go through exec.
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return error_of(db);
    }
    return Statement(db, stmt);
}

// The source is left with a null statement, which its destructor finalizes harmlessly; otherwise
// both objects would finalize the same one.
Statement::Statement(Statement&& other) noexcept : db_(other.db_), stmt_(other.stmt_) { other.stmt_ = nullptr; }

Statement::~Statement() { sqlite3_finalize(stmt_); }

Status Statement::bind(int index, std::int64_t value) {
    if (sqlite3_bind_int64(stmt_, index, value) != SQLITE_OK) return error_of(db_);
    return {};
}

Status Statement::bind(int index, std::string_view value) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so a temporary string may be bound and be gone
    // before the step.
    if (sqlite3_bind_text64(stmt_, index, value.data(), value.size(), SQLITE_TRANSIENT, SQLITE_UTF8) != SQLITE_OK) {
        return error_of(db_);
    }
    return {};
}

Result<bool> Statement::step() {
    int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    return error_of(db_);
}

Status Statement::reset() {
    // sqlite3_reset repeats the error of a failed step, so a failure here may be that earlier one.
    if (sqlite3_reset(stmt_) != SQLITE_OK) return error_of(db_);
    return {};
}

Error Statement::column_type_error(int column) const {
    const char* name = sqlite3_column_name(stmt_, column);
    return Error{fmt::format("Invalid column type {} at index: {}, name: {}",
                             storage_class_name(sqlite3_column_type(stmt_, column)), column, name ? name : "")};
}

Result<std::int64_t> Statement::integer(int column) {
    // Checked first because SQLite would otherwise convert without complaint: the text 'abc' would
    // read as 0.
    if (sqlite3_column_type(stmt_, column) != SQLITE_INTEGER) return column_type_error(column);
    return static_cast<std::int64_t>(sqlite3_column_int64(stmt_, column));
}

Result<std::string> Statement::text(int column) {
    if (sqlite3_column_type(stmt_, column) != SQLITE_TEXT) return column_type_error(column);
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The explicit length keeps any NUL inside the text.
    return std::string(bytes ? bytes : "", static_cast<size_t>(sqlite3_column_bytes(stmt_, column)));
}

Result<std::optional<std::int64_t>> Statement::nullable_integer(int column) {
    if (sqlite3_column_type(stmt_, column) == SQLITE_NULL) return std::optional<std::int64_t>();
    auto value = integer(column);
    if (!value) return value.error();
    return std::optional<std::int64_t>(*value);
}

Status Statement::texts(int first, std::initializer_list<std::string*> targets) {
    return read_columns(first, targets, [this](int column) { return text(column); });
}

Status Statement::integers(int first, std::initializer_list<std::int64_t*> targets) {
    return read_columns(first, targets, [this](int column) { return integer(column); });
}

Status exec(sqlite3* db, const char* sql) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        // The message is copied into the error before it is freed. Statements of the script that
        // ran before the failing one stay in effect unless a surrounding transaction is rolled
        // back.
        Error error{message ? message : sqlite3_errmsg(db)};
        sqlite3_free(message);
        return error;
    }
    return {};
}

Result<Transaction> Transaction::begin(sqlite3* db) {
    // Autocommit is off while a transaction is open. The joined object does not own it, so its
    // commit and destructor leave the outcome to the outer one, as when Store::record reaches
    // add_example.
    if (!sqlite3_get_autocommit(db)) return Transaction(db, false);
    if (Status s = exec(db, "BEGIN IMMEDIATE"); !s) return s.error();
    return Transaction(db, true);
}

Transaction::Transaction(Transaction&& other) noexcept : db_(other.db_), owner_(other.owner_), open_(other.open_) {
    // Keeps the destructor of the moved-from object from rolling back the transaction that now
    // belongs to the new one.
    other.open_ = false;
}

Transaction::~Transaction() {
    // SQLite rolls back by itself on some errors, such as a full disk; autocommit is then on again
    // and there is nothing left to undo.
    if (open_ && owner_ && !sqlite3_get_autocommit(db_)) (void)exec(db_, "ROLLBACK");
}

Status Transaction::commit() {
    open_ = false;
    if (!owner_) return {};
    if (Status s = exec(db_, "COMMIT"); !s) {
        // A COMMIT that fails, for instance on a busy file, can leave the transaction open. The
        // destructor no longer acts once open_ is false, so it is rolled back here; otherwise the
        // next begin would join the leftover.
        if (!sqlite3_get_autocommit(db_)) (void)exec(db_, "ROLLBACK");
        return s;
    }
    return {};
}

}  // namespace quillmore_engine::store
