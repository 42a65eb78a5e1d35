// The learner database through the binary: files that cannot be used as they are, a file: URI,
// the modes of what the engine creates, a request line past the bound, and a "never" answer
// that outlasts the dictionary.
#include "engine_process.h"

#include "../test_support.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <thread>

namespace quillmore_engine::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

EngineOptions with_db(const std::string& db) { return EngineOptions{{"--db", db}, {{"QUILLMORE_MODEL", std::nullopt}}}; }

std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// A database with one word in it, as an earlier run of the engine left it.
void database_with_a_word(const std::string& db) {
    EngineProcess engine(with_db(db));
    engine.expect_ready();
    ASSERT_EQ(engine.request(R"({"id":1,"cmd":"add_word","word":"quillmore"})")["ok"], true);
}

std::vector<std::string> broken_beside(const std::string& db) {
    std::vector<std::string> found;
    const std::string prefix = std::filesystem::path(db).filename().string() + ".broken-";
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(db).parent_path())) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path().string());
    }
    return found;
}

// A database with a word, many answers and an item, whose last page of answers is then
// overwritten: opening reads none of it, so only a check of the whole file finds the damage.
std::string database_with_a_damaged_page(const TempDir& dir) {
    const std::string db = dir.file("q.sqlite");
    database_with_a_word(db);
    int last_leaf = 0;
    int page_size = 0;
    {
        RawDb raw(db);
        raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                 "INSERT INTO events (ts, kind, category, source, original, outcome) "
                 "SELECT i, 'grammar', 'c' || (i % 7), 'rules', printf('%.200c', 'x'), 'dismissed' FROM n");
        raw.exec("INSERT INTO items (pattern, category, kind, original, replacement, first_seen, last_seen) "
                 "VALUES ('c|a=>b', 'c', 'grammar', 'a', 'b', 1, 1)");
        raw.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        last_leaf = static_cast<int>(raw.integer("SELECT max(pageno) FROM dbstat WHERE name = 'events' AND pagetype = 'leaf'"));
        page_size = static_cast<int>(raw.integer("PRAGMA page_size"));
    }
    std::fstream file(db, std::ios::in | std::ios::out | std::ios::binary);
    file.seekp(std::streamoff(last_leaf - 1) * page_size);
    const std::string garbage(static_cast<std::size_t>(page_size), '\xff');
    file.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    return db;
}

// What status, a write and the files show for a database that cannot be used as it is. `hold`
// runs while the engine starts and answers, for a lock another connection keeps.
struct DamagedCase {
    const char* name;
    std::function<std::string(const TempDir&)> make;  // gives the --db path
    bool persistent;
    std::string reason;        // the start of the reason in status, when not persistent
    json write_reply;          // the reply to add_word
    bool moved_aside;          // the original bytes are found in a .broken- file beside a new one
    std::vector<std::string> words;  // list_words after the write
    std::chrono::milliseconds lock_for{0};
    std::string reset_reason = "";   // when moved aside: why, as status tells it (a pattern)
};

TEST(EngineStore, DatabasesThatCannotBeUsedAsTheyAre) {
    // Root may write any file, whatever its mode.
    const bool root = ::geteuid() == 0;
    const std::string read_only_reason = "the database file cannot be written (it is read-only)";
    // A refused write says why the file is only read.
    const json refused_write = {{"error", "attempt to write a readonly database: " + read_only_reason +
                                              "; it is read but not written"},
                                {"id", 2},
                                {"ok", false}};
    const DamagedCase cases[] = {
        {"random bytes",
         [](const TempDir& dir) {
             std::mt19937 random(5);
             std::string bytes(16384, '\0');
             for (char& c : bytes) c = static_cast<char>(random());
             std::ofstream(dir.file("q.sqlite"), std::ios::binary) << bytes;
             return dir.file("q.sqlite");
         },
         true, "", json{{"id", 2}, {"ok", true}}, true, {"fresh"}, 0s, "file is not a database"},
        {"truncated",
         [](const TempDir& dir) {
             const std::string db = dir.file("q.sqlite");
             database_with_a_word(db);
             {
                 RawDb raw(db);
                 raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                          "INSERT INTO user_words (word) SELECT 'word number ' || i FROM n");
             }
             std::filesystem::resize_file(db, std::filesystem::file_size(db) / 2);
             return db;
         },
         true, "", json{{"id", 2}, {"ok", true}}, true, {"fresh"}, 0s, "database disk image is malformed"},
        // The check's finding is told on one line.
        {"one damaged page that opening does not read", database_with_a_damaged_page, true, "",
         json{{"id", 2}, {"ok", true}}, true, {"fresh"}, 0s,
         R"(database disk image is malformed: Page \d+: btreeInitPage\(\) returns error code 11)"},
        {"a file that cannot be written",
         [](const TempDir& dir) {
             const std::string db = dir.file("q.sqlite");
             database_with_a_word(db);
             std::filesystem::permissions(db, std::filesystem::perms::owner_read | std::filesystem::perms::group_read |
                                                  std::filesystem::perms::others_read);
             return db;
         },
         root, root ? "" : read_only_reason, root ? json{{"id", 2}, {"ok", true}} : refused_write, false,
         root ? std::vector<std::string>{"fresh", "quillmore"} : std::vector<std::string>{"quillmore"}},
        {"a file: URI that opens the file read-only",
         [](const TempDir& dir) {
             const std::string db = dir.file("q.sqlite");
             database_with_a_word(db);
             return "file:" + db + "?mode=ro";
         },
         false, read_only_reason, refused_write, false, {"quillmore"}},
        {"folder that cannot be made",
         [](const TempDir& dir) {
             std::ofstream(dir.file("plain")) << "a file where the folder should be";
             return dir.file("plain/q.sqlite");
         },
         false, "the database ", json{{"id", 2}, {"ok", true}, {"stored", "memory"}}, false, {"fresh"}},
        {"locked at start",
         [](const TempDir& dir) {
             database_with_a_word(dir.file("q.sqlite"));
             return dir.file("q.sqlite");
         },
         false, "the database file cannot be written (database is locked); it is read but not written until it can be",
         json{{"error", "attempt to write a readonly database: the database file cannot be written (database is "
                        "locked); it is read but not written until it can be"},
              {"id", 2},
              {"ok", false}},
         false, {"quillmore"}, 40s},
        {"newer version",
         [](const TempDir& dir) {
             const std::string db = dir.file("q.sqlite");
             database_with_a_word(db);
             RawDb(db).exec("PRAGMA user_version = 999");
             return db;
         },
         false, "the database was written by a newer version of Quillmore",
         json{{"error", "attempt to write a readonly database: the database was written by a newer version of "
                        "Quillmore (schema 999, this engine knows "},
              {"id", 2},
              {"ok", false}},
         false, {"quillmore"}},
    };
    for (const DamagedCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string db = c.make(dir);
        const std::string before = bytes_of(db);

        std::optional<RawDb> holder;
        if (c.lock_for > 0ms) {
            holder.emplace(db);
            holder->exec("BEGIN IMMEDIATE");
        }
        {
            EngineProcess engine(with_db(db));
            engine.expect_ready();
            json store = engine.request(R"({"id":1,"cmd":"status"})")["store"];
            EXPECT_EQ(store["persistent"], c.persistent);
            if (c.persistent) {
                EXPECT_FALSE(store.contains("reason"));
            } else {
                EXPECT_EQ(store["reason"].get<std::string>().rfind(c.reason, 0), 0u) << store;
            }
            if (c.reset_reason.empty()) {
                EXPECT_FALSE(store.contains("reset")) << store;
            } else {
                // Said until the app has shown it, with the file the old history is kept in.
                const std::vector<std::string> moved = broken_beside(db);
                ASSERT_EQ(moved.size(), 1u);
                EXPECT_EQ(store["reset"]["kept_as"], moved[0]);
                EXPECT_TRUE(std::regex_match(store["reset"]["reason"].get<std::string>(), std::regex(c.reset_reason)))
                    << store;
                EXPECT_EQ(engine.request(R"({"id":1,"cmd":"status"})")["store"]["reset"], store["reset"]);
                EXPECT_EQ(engine.request(R"({"id":1,"cmd":"store_reset_shown"})"), (json{{"id", 1}, {"ok", true}}));
                EXPECT_EQ(engine.request(R"({"id":1,"cmd":"status"})")["store"], (json{{"persistent", true}}));
            }
            json written = engine.request(R"({"id":2,"cmd":"add_word","word":"fresh"})");
            // The newer version's number is this engine's own: its text is compared up to there.
            if (written.contains("error") && c.write_reply.contains("error")) {
                const std::string expected = c.write_reply["error"];
                EXPECT_EQ(written["error"].get<std::string>().substr(0, expected.size()), expected);
                written["error"] = expected;
            }
            EXPECT_EQ(written, c.write_reply);
            EXPECT_EQ(engine.request(R"({"id":3,"cmd":"list_words"})")["words"], json(c.words));
        }
        if (holder) holder->exec("ROLLBACK");
        holder.reset();

        if (c.moved_aside) {
            const std::vector<std::string> moved = broken_beside(db);
            ASSERT_EQ(moved.size(), 1u);
            EXPECT_EQ(bytes_of(moved[0]), before) << "not a byte of the damaged file changed";
            EngineProcess again(with_db(db));
            again.expect_ready();
            EXPECT_EQ(again.request(R"({"id":4,"cmd":"list_words"})")["words"], json({"fresh"})) << "the new file keeps";
        } else if (!before.empty() && !c.persistent) {
            EXPECT_EQ(bytes_of(db), before) << "the file is untouched";
            EXPECT_TRUE(broken_beside(db).empty());
        }
    }
}

std::filesystem::perms mode_of(const std::string& path) {
    return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
}

// The umask of this process, and so of the engines it starts, for as long as it lives.
class Umask {
public:
    explicit Umask(mode_t mask) : before_(::umask(mask)) {}
    ~Umask() { ::umask(before_); }

private:
    mode_t before_;
};

// The learner's history is the user's alone: the database, its -wal and -shm files, the copies of
// a damaged one and the folders made for them, under the widest umask and under one that would
// leave a new file unwritable.
TEST(EngineStore, WhatItCreatesIsPrivateWhateverTheUmask) {
    using std::filesystem::perms;
    for (mode_t mask : {mode_t{0000}, mode_t{0277}}) {
        SCOPED_TRACE(mask);
        TempDir dir;
        Umask umask(mask);
        const std::string db = dir.file("new/nested/q.sqlite");
        {
            EngineProcess engine(with_db(db));
            engine.expect_ready();
            ASSERT_EQ(engine.request(R"({"id":1,"cmd":"add_word","word":"fresh"})"), (json{{"id", 1}, {"ok", true}}));
            for (const std::string& file : {db, db + "-wal", db + "-shm"}) {
                EXPECT_EQ(mode_of(file), perms::owner_read | perms::owner_write) << file;
            }
        }
        for (const char* folder : {"new", "new/nested"}) EXPECT_EQ(mode_of(dir.file(folder)), perms::owner_all) << folder;

        // A damaged file and its log, as readable as they were made, are moved aside private.
        std::filesystem::remove(db + "-shm");
        for (const std::string& file : {db, db + "-wal"}) {
            std::ofstream(file, std::ios::binary | std::ios::trunc) << std::string(8192, '\x5a');
            std::filesystem::permissions(file, perms::owner_read | perms::owner_write | perms::group_read |
                                                   perms::others_read);
        }
        {
            EngineProcess engine(with_db(db));
            engine.expect_ready();
            EXPECT_EQ(engine.request(R"({"id":1,"cmd":"status"})")["store"]["persistent"], true);
        }
        const std::vector<std::string> moved = broken_beside(db);
        ASSERT_EQ(moved.size(), 2u);  // the file and its -wal, kept as it was
        const auto log = std::find_if(moved.begin(), moved.end(), [](const std::string& f) { return f.ends_with("-wal"); });
        ASSERT_NE(log, moved.end());
        EXPECT_EQ(bytes_of(*log), std::string(8192, '\x5a'));
        for (const std::string& file : moved) EXPECT_EQ(mode_of(file), perms::owner_read | perms::owner_write) << file;
        EXPECT_EQ(mode_of(db), perms::owner_read | perms::owner_write) << "the new database";
    }
}

// What is at the path is no file SQLite can read: refused at once (a FIFO was read for ever,
// before "ready"), the path named, the session in memory.
TEST(EngineStore, APathThatIsNoRegularFileIsRefusedAtOnce) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* kind;
    } cases[] = {
        {"a FIFO", [](const std::string& db) { ASSERT_EQ(::mkfifo(db.c_str(), 0600), 0); }, "a FIFO"},
        {"a folder", [](const std::string& db) { std::filesystem::create_directory(db); }, "a folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string db = dir.file("q.sqlite");
        c.make(db);
        EngineProcess engine(with_db(db));
        engine.expect_ready();
        EXPECT_EQ(engine.request(R"({"id":1,"cmd":"status"})")["store"],
                  (json{{"persistent", false},
                        {"reason", "the database " + db + " cannot be opened: it is " + c.kind + ", not a regular file"}}));
        EXPECT_EQ(engine.request(R"({"id":2,"cmd":"add_word","word":"fresh"})"),
                  (json{{"id", 2}, {"ok", true}, {"stored", "memory"}}));
    }
}

// Another process holding the file locked at start: the engine answers at once, from the file it
// reads or, while another engine makes or migrates it, from nothing, saying so; once the lock
// ends it writes the file and checks with its words.
TEST(EngineStore, ALockHeldAtStartIsToldWhileItLastsAndTheFileTakenOnceItEnds) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> make;
        std::string reason;
        json words_meanwhile;
    } cases[] = {
        {"a file of this version",
         [](const std::string& db) {
             database_with_a_word(db);
             RawDb(db).exec("INSERT INTO user_words (word) VALUES ('frobnitzle')");
         },
         "the database file cannot be written (database is locked); it is read but not written until it can be",
         json({"frobnitzle", "quillmore"})},
        // An engine from before the schema had versions kept words only.
        {"a file of an earlier version, as another engine migrating it holds it",
         [](const std::string& db) {
             RawDb(db).exec("CREATE TABLE user_words (word TEXT PRIMARY KEY); "
                            "INSERT INTO user_words (word) VALUES ('frobnitzle'), ('quillmore')");
         },
         "the database file cannot be read yet (database is locked); it is read and written once it can be",
         json::array()},
    };
    const std::string check = R"({"id":9,"cmd":"check_fast","text":"I like frobnitzle."})";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string db = dir.file("q.sqlite");
        c.make(db);
        auto holder = std::make_unique<RawDb>(db);
        holder->exec("BEGIN IMMEDIATE");
        EngineProcess engine(with_db(db));
        engine.expect_ready();
        EXPECT_EQ(engine.request(R"({"id":1,"cmd":"ping"})"), (json{{"id", 1}, {"ok", true}}));
        EXPECT_EQ(engine.request(R"({"id":2,"cmd":"status"})")["store"], (json{{"persistent", false}, {"reason", c.reason}}));
        EXPECT_EQ(engine.request(R"({"id":3,"cmd":"add_word","word":"fresh"})"),
                  (json{{"error", "attempt to write a readonly database: " + c.reason}, {"id", 3}, {"ok", false}}));
        EXPECT_EQ(engine.request(R"({"id":4,"cmd":"list_words"})")["words"], c.words_meanwhile);
        holder->exec("COMMIT");
        holder.reset();
        // The file is opened for writing again at most once a second.
        json store;
        for (int id = 5; id < 100; ++id) {
            store = engine.request(json{{"id", id}, {"cmd", "status"}}.dump())["store"];
            if (store == json{{"persistent", true}}) break;
            std::this_thread::sleep_for(100ms);
        }
        EXPECT_EQ(store, (json{{"persistent", true}}));
        EXPECT_EQ(engine.request(R"({"id":6,"cmd":"list_words"})")["words"], json({"frobnitzle", "quillmore"}));
        EXPECT_EQ(engine.request(check)["issues"], json::array()) << "the checker knows the file's words";
        EXPECT_EQ(engine.request(R"({"id":7,"cmd":"add_word","word":"fresh"})"), (json{{"id", 7}, {"ok", true}}));
        engine.close_input();
        EXPECT_EQ(engine.wait_exit(), 0);
        EngineProcess again(with_db(db));
        again.expect_ready();
        EXPECT_EQ(again.request(R"({"id":8,"cmd":"list_words"})")["words"], json({"fresh", "frobnitzle", "quillmore"}));
    }
}

// Another process holding the file locked after start-up: status says writes fail while the
// lock lasts, and only then.
TEST(EngineStore, ALockTakenAfterStartIsToldInStatusWhileItLasts) {
    TempDir dir;
    const std::string db = dir.file("q.sqlite");
    database_with_a_word(db);
    EngineProcess engine(with_db(db));
    engine.expect_ready();
    const json kept = {{"persistent", true}};
    const json locked = {{"persistent", false}, {"reason", "writes to the database file fail: database is locked"}};
    EXPECT_EQ(engine.request(R"({"id":1,"cmd":"status"})")["store"], kept);
    RawDb holder(db);
    holder.exec("BEGIN IMMEDIATE");
    EXPECT_EQ(engine.request(R"({"id":2,"cmd":"status"})")["store"], locked);
    EXPECT_EQ(engine.request(R"({"id":3,"cmd":"add_word","word":"fresh"})"),
              (json{{"error", "database is locked"}, {"id", 3}, {"ok", false}}));
    EXPECT_EQ(engine.request(R"({"id":4,"cmd":"status"})")["store"], locked);
    EXPECT_EQ(engine.request(R"({"id":5,"cmd":"list_words"})")["words"], json({"quillmore"}));
    holder.exec("COMMIT");
    EXPECT_EQ(engine.request(R"({"id":6,"cmd":"status"})")["store"], kept);
    EXPECT_EQ(engine.request(R"({"id":7,"cmd":"add_word","word":"fresh"})"), (json{{"id", 7}, {"ok", true}}));
}

TEST(EngineStore, AFileUriMakesTheFolderOfItsFile) {
    TempDir dir;
    EngineProcess engine(with_db("file:" + dir.file("new%20folder/q.sqlite") + "?mode=rwc"));
    engine.expect_ready();
    EXPECT_EQ(engine.request(R"({"id":1,"cmd":"status"})")["store"], (json{{"persistent", true}}));
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(), 0);
    EXPECT_TRUE(std::filesystem::exists(dir.file("new folder/q.sqlite")));
    EXPECT_FALSE(std::filesystem::exists("file:")) << "no folder named after the scheme";
}

TEST(EngineStore, ALineLongerThanTheBoundIsDroppedAndReadingGoesOn) {
    TempDir dir;
    EngineProcess engine(with_db(dir.file("q.sqlite")));
    engine.expect_ready();
    const std::string text(16 * 1024 * 1024, 'a');
    engine.write_raw(R"({"id":1,"cmd":"add_word","word":")" + text + "\"}\n");
    EXPECT_EQ(engine.read_json(30s),
              (json{{"error", "bad request: line longer than 16777216 bytes"}, {"id", 0}, {"ok", false}}));
    EXPECT_EQ(engine.request(R"({"id":2,"cmd":"ping"})"), (json{{"id", 2}, {"ok", true}}));
    EXPECT_EQ(engine.request(R"({"id":3,"cmd":"list_words"})")["words"], json::array()) << "nothing was kept";
}

// "never" on a spelling finding keeps its word's items retired after the word leaves the
// dictionary, also when the app sent the original with blanks around it.
TEST(EngineStore, ANeverAnswerWithBlanksOutlastsRemovingTheWord) {
    TempDir dir;
    EngineProcess engine(with_db(dir.file("q.sqlite")));
    engine.expect_ready();
    const std::string accepted =
        R"({"cmd":"feedback","feedback":{"category":"spelling","kind":"spelling","source":"rules",)"
        R"("original":"teh","replacement":"the","outcome":"accepted"}})";
    for (int id = 1; id <= 2; ++id) {
        json request = json::parse(accepted);
        request["id"] = id;
        ASSERT_EQ(engine.request(request.dump())["ok"], true);
    }
    EXPECT_EQ(engine.request(R"({"id":3,"cmd":"status"})")["due"], 1);
    ASSERT_EQ(engine.request(R"({"id":4,"cmd":"feedback","feedback":{"category":"spelling","kind":"spelling",)"
                             R"("source":"rules","original":"  teh ","replacement":"","outcome":"never"}})")["ok"],
              true);
    ASSERT_EQ(engine.request(R"({"id":5,"cmd":"add_word","word":"teh"})")["ok"], true);
    EXPECT_EQ(engine.request(R"({"id":6,"cmd":"remove_word","word":"teh"})")["removed"], true);
    EXPECT_EQ(engine.request(R"({"id":7,"cmd":"status"})")["due"], 0) << "the item stays retired";
}

}  // namespace
}  // namespace quillmore_engine::testing
