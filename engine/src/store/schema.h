// The learner database's schema as numbered migrations. A file records the number of the last
// migration it has had in its `user_version`; opening it runs the later ones, all in one
// transaction. A file with a number above the last one here was written by a newer engine.
//
// Adding a table or column: append a migration with the next number (never edit one that has
// shipped), and test that a database made with the migrations before it opens with everything
// in it (tests/schema_support.h makes such a file; store_test.cpp shows the test).
#pragma once

#include "protocol/result.h"

#include <span>
#include <string_view>

struct sqlite3;

namespace quillmore_engine::store {

struct Migration {
    int version;            // 1, 2, 3, ... in order
    std::string_view name;  // what it adds, for messages
    Status (*apply)(sqlite3* db);
};

std::span<const Migration> migrations();

// The version of the schema this engine writes: the number of the last migration.
int schema_version();

}  // namespace quillmore_engine::store
