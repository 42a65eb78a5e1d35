// Makes a database file as an engine of an earlier schema version left it, for the tests that
// open such a file and expect everything in it: the migrations up to `version`, nothing after.
#pragma once

#include "store/schema.h"
#include "store/sqlite.h"

#include <sqlite3.h>

#include <stdexcept>
#include <string>

namespace quillmore_engine::testing {

inline void database_at_version(const std::string& path, int version) {
    sqlite3* db = nullptr;
    if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot open " + path);
    for (const store::Migration& migration : store::migrations()) {
        if (migration.version > version) break;
        if (Status s = migration.apply(db); !s) throw std::runtime_error(s.error().message);
    }
    const std::string set = "PRAGMA user_version = " + std::to_string(version);
    sqlite3_exec(db, set.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace quillmore_engine::testing
