// The learner store: opening and upgrading files, recording answers, practice attempts, examples,
// the personal dictionary and the queries over practicable items.
#include "store/store.h"

#include "learning/vocab.h"
#include "schema_support.h"
#include "store/schema.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <random>
#include <thread>

namespace quillmore_engine::store {
namespace {

using protocol::Feedback;
using testing::RawDb;
using testing::TempDir;

// Reads the whole file in binary mode, so two calls can be compared to show that not a byte
// changed. A file that cannot be opened gives an empty string rather than an error.
std::string bytes_of(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Makes the parent folders first because ofstream does not create them. An existing file is
// replaced, and the temporary stream closes at the end of its statement, so the bytes are in the
// file before a caller opens it.
void write_bytes(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The files beside `path` whose names start with its name and ".broken-".
std::vector<std::string> moved_aside(const std::string& path) {
    // The entries come in whatever order the directory iterator gives, so a caller expecting
    // several has to sort them. The parent folder must exist, or the iterator throws.
    std::vector<std::string> found;
    const std::string prefix = std::filesystem::path(path).filename().string() + ".broken-";
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path())) {
        const std::string name = entry.path().filename().string();
        // rfind with position 0 can match at the very start and nowhere else, which makes this a
        // starts-with test.
        if (name.rfind(prefix, 0) == 0) found.push_back(entry.path().string());
    }
    return found;
}

// A fixed time in whole seconds. The tests pass the time into the store's calls instead of reading
// the clock, so due times can be checked to the second. It lies 80,000 s into its UTC day, which
// leaves room for small offsets before the day number changes.
constexpr std::int64_t T0 = 1'700'000'000;

// Builds an answer as the store receives it. The kind follows from the category: "spelling" stays
// spelling and any other category becomes "grammar". The source is "rules" and the message "msg"
// unless a test changes them afterwards, and without a before and after text there is no sentence
// around the mistake.
Feedback fb(std::string category, std::string original, std::string replacement, std::string outcome,
            std::string before = "", std::string after = "") {
    return Feedback{category, category == "spelling" ? "spelling" : "grammar", "rules", std::move(original),
                    std::move(replacement), "msg", std::move(outcome), std::move(before), std::move(after)};
}

// Gives the keys of the due items in the order due_items returns them, so that comparing the
// vector checks the ranking as well as the selection. The result is dereferenced without a check,
// so this is for stores whose rows can be read, and it sees at most 60 items.
std::vector<std::string> patterns(Store& store, std::int64_t now) {
    std::vector<std::string> out;
    auto due = store.due_items(now, 60);
    for (const auto& item : *due) out.push_back(item.pattern);
    return out;
}

// Gives each test its own temporary folder. The path lies two folders deep in it, and neither of
// them is made here, so Store::open has to create them. dir must stay declared before path, whose
// initialiser uses it.
class StoreFile : public ::testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file("data/Quillmore/quillmore.sqlite");
};

// The inner block closes the store before the raw connection looks at the file, so what is checked
// is what was left on disk and not the state of an open store.
TEST_F(StoreFile, OpenCreatesFoldersFileAndSchema) {
    {
        auto store = Store::open(path);
        ASSERT_TRUE(store.ok()) << store.error().message;
    }
    RawDb raw(path);
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM pragma_table_info('events')"), 11);
    // cid counts from zero, so cid 10 is the last of the eleven columns. The pattern column stands
    // at the end, where ALTER TABLE would also add it to an older table.
    EXPECT_EQ(raw.text("SELECT name FROM pragma_table_info('events') WHERE cid = 10"), "pattern");
    EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name IN "
                          "('events_cat', 'examples_pattern')"),
              2);
    // Asks for each table by itself, so a failure points at one missing name, where a single total
    // would only be too small.
    for (const char* table : {"user_words", "items", "examples", "attempts", "vocab_counts", "vocab_words", "lessons"}) {
        EXPECT_EQ(raw.integer(std::string("SELECT COUNT(*) FROM sqlite_master WHERE name = '") + table + "'"), 1);
    }
}

// The version in the file must equal the number of migrations. A migration added to the list
// therefore raises schema_version() by one, and one left out of the count fails here.
TEST_F(StoreFile, ANewFileHasTheLatestSchemaVersion) {
    { ASSERT_TRUE(Store::open(path).ok()); }
    RawDb raw(path);
    EXPECT_EQ(raw.integer("PRAGMA user_version"), schema_version());
    EXPECT_EQ(schema_version(), static_cast<int>(migrations().size())) << "migrations are numbered 1, 2, 3, ...";
}

// Each earlier version's file, with rows in every table it had, opens with all of them kept and
// the running totals made from them.
TEST_F(StoreFile, OpensAFileOfEachEarlierVersionWithEverythingInIt) {
    // Stops one short of the current version, which other tests cover by opening new files. A
    // version added later joins the loop by itself.
    for (int version = 1; version < schema_version(); ++version) {
        const std::string file = dir.file("v" + std::to_string(version) + ".sqlite");
        testing::database_at_version(file, version);
        {
            // The raw connection lives in its own block so that it is closed before the store
            // opens and upgrades the file.
            RawDb raw(file);
            raw.exec("INSERT INTO events (ts, app, kind, category, source, original, replacement, outcome, pattern) "
                     "VALUES (10, 'mail', 'grammar', 'article', 'rules', 'a egg', 'an egg', 'accepted', "
                     "'article|a egg=>an egg'), (20, 'mail', 'grammar', 'article', 'llm', 'x', 'y', 'dismissed', "
                     "'article|x=>y')");
            raw.exec("INSERT INTO items (pattern, category, kind, original, replacement, wild_count, first_seen, "
                     "last_seen) VALUES ('article|a egg=>an egg', 'article', 'grammar', 'a egg', 'an egg', 1, 10, 10)");
            // One right and one wrong answer to the same key. They give the 2 attempts and the
            // accuracy of 1 / 2 = 0.5 expected from the profile below.
            raw.exec("INSERT INTO attempts (ts, pattern, exercise, correct) VALUES "
                     "(30, 'article|a egg=>an egg', 'fill', 1), (40, 'article|a egg=>an egg', 'fill', 0)");
            raw.exec("INSERT INTO user_words (word) VALUES ('quillmore')");
            raw.exec("INSERT INTO examples (pattern, ts, source, before, wrong, answer, after) VALUES "
                     "('article|a egg=>an egg', 10, 'own', 'I ate ', 'a egg', 'an egg', '.')");
        }
        auto store = Store::open(file);
        ASSERT_TRUE(store.ok()) << store.error().message;
        EXPECT_EQ(store->persistence(), Persistence::File);
        EXPECT_EQ(*store->list_words(), std::vector<std::string>{"quillmore"}) << "version " << version;
        EXPECT_EQ(store->examples("article|a egg=>an egg")->size(), 1u);
        auto stats = store->stats(100).value();
        // Both events count towards the total, but one was accepted and the other dismissed, so
        // the accepted figure of the category is 1.
        EXPECT_EQ(stats["total"], 2);
        EXPECT_EQ(stats["by_category"][0]["accepted"], 1);
        auto profile = store->profile(100).value();
        EXPECT_EQ(profile["categories"][0]["practice_attempts"], 2);
        EXPECT_EQ(profile["categories"][0]["practice_accuracy"], 0.5);
        RawDb raw(file);
        EXPECT_EQ(raw.integer("PRAGMA user_version"), schema_version());
        EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM sqlite_master WHERE name IN ('vocab_counts', 'vocab_words', "
                              "'lessons')"),
                  3)
            << "version " << version;
    }
}

// Engines of version 2 made the vocabulary and lesson tables at first use, outside the
// migrations: such a file opens with their rows, and the tables work as before.
TEST_F(StoreFile, AFileWhoseVocabularyAndLessonTablesWereMadeAtFirstUseKeepsTheirRows) {
    const std::string file = dir.file("v2.sqlite");
    testing::database_at_version(file, 2);
    {
        RawDb raw(file);
        // These statements create the tables by hand on a version 2 file. The upgrade then meets
        // tables that exist already and hold rows, so a migration that insisted on creating them,
        // or dropped them first, would fail here.
        raw.exec("CREATE TABLE IF NOT EXISTS vocab_counts (\nday INTEGER NOT NULL,\nword_group TEXT NOT NULL,\n"
                 "count INTEGER NOT NULL DEFAULT 0,\nPRIMARY KEY (day, word_group)\n);\n"
                 "CREATE TABLE IF NOT EXISTS vocab_words (\nday INTEGER PRIMARY KEY,\nwords INTEGER NOT NULL "
                 "DEFAULT 0\n);");
        raw.exec("CREATE TABLE IF NOT EXISTS lessons (\n      category TEXT PRIMARY KEY,\n      ts INTEGER NOT "
                 "NULL,\n      level TEXT NOT NULL DEFAULT '',\n      body TEXT NOT NULL\n    );");
        raw.exec("INSERT INTO vocab_counts (day, word_group, count) VALUES (100, 'very', 5)");
        raw.exec("INSERT INTO vocab_words (day, words) VALUES (100, 300)");
        raw.exec("INSERT INTO lessons (category, ts, level, body) VALUES ('article', 10, 'B1', '{}')");
    }
    auto store = Store::open(file);
    ASSERT_TRUE(store.ok()) << store.error().message;
    // Adds to a day that has rows already: "very" goes from 5 to 5 + 2 = 7 and the words from 300
    // to 300 + 10 = 310. Replacing the rows instead would give 2 and 10.
    ASSERT_TRUE(vocab::add_counts(store->connection(), 100, {{"very", 2}}, 10).ok());
    // add_counts takes a day number while windows takes a time in seconds, so day 100 is passed
    // here as its first second, 100 * 86,400.
    auto counted = vocab::windows(store->connection(), 100 * 86'400);
    ASSERT_TRUE(counted.ok()) << counted.error().message;
    EXPECT_EQ(counted->current.counts.at("very"), 7);
    EXPECT_EQ(counted->current.words, 310);
    RawDb raw(file);
    EXPECT_EQ(raw.integer("PRAGMA user_version"), schema_version());
    EXPECT_EQ(raw.text("SELECT level || ' ' || body FROM lessons WHERE category = 'article'"), "B1 {}");
}

// Recording, practice answers and the back-fill all keep the running totals equal to what the
// whole history says, whatever the order.
TEST_F(StoreFile, TheRunningTotalsAlwaysMatchTheHistory) {
    const std::string file = dir.file("totals.sqlite");
    {
        RawDb old(file);
        // A hand-made events table without the pattern column. Opening the file has to add the
        // column, back-fill the items from the history and build the totals, all before the first
        // new answer is recorded.
        old.exec("CREATE TABLE events (id INTEGER PRIMARY KEY, ts INTEGER NOT NULL, app TEXT NOT NULL DEFAULT '', "
                 "kind TEXT NOT NULL, category TEXT NOT NULL, source TEXT NOT NULL, original TEXT NOT NULL, "
                 "replacement TEXT NOT NULL DEFAULT '', message TEXT NOT NULL DEFAULT '', outcome TEXT NOT NULL)");
        old.exec("INSERT INTO events (ts, app, kind, category, source, original, replacement, outcome) VALUES "
                 "(1, 'mail', 'grammar', 'article', 'rules', 'a egg', 'an egg', 'accepted'), "
                 "(2, '', 'spelling', 'spelling', 'rules', 'teh', 'the', 'never')");
        old.exec("CREATE TABLE attempts (id INTEGER PRIMARY KEY, ts INTEGER NOT NULL, pattern TEXT NOT NULL, "
                 "exercise TEXT NOT NULL, correct INTEGER NOT NULL, answer TEXT NOT NULL DEFAULT '')");
        // This attempt has a time before the event whose key it names, and the file has no items
        // table yet. It can count in practice_totals only once the back-fill has made the item.
        old.exec("INSERT INTO attempts (ts, pattern, exercise, correct) VALUES (0, 'article|a egg=>an egg', 'fill', 1)");
    }
    auto store = Store::open(file);
    ASSERT_TRUE(store.ok()) << store.error().message;
    // A fixed seed gives the same sequence on every run. No statement below draws more than one
    // number, so the order in which a compiler evaluates arguments cannot change it either.
    std::mt19937 random(3);
    const char* categories[] = {"article", "spelling", "preposition", "capitalization"};
    const char* outcomes[] = {"accepted", "dismissed", "never", "acknowledged", "added_word"};
    for (int i = 0; i < 300; ++i) {
        const std::string category = categories[random() % 4];
        // Twelve originals in four categories give at most 48 different corrections for 300
        // answers, so the same ones come back often and with different outcomes.
        const std::string original = "w" + std::to_string(random() % 12);
        Feedback f = fb(category, original, original + "x", outcomes[random() % 5]);
        f.source = random() % 2 ? "rules" : "llm";
        // About a third of the answers carry an empty app name, which has to form a group of its
        // own in the totals. The 300 seconds from T0 stay within one day, so in event_days the new
        // rows share a day and the two old events lie on day 0.
        ASSERT_TRUE(store->record(random() % 3 ? "mail" : "", f, T0 + i).ok());
        if (random() % 3 == 0) {
            // Originals 12 and 13 never get an item; the others may get theirs before or after.
            const std::string n = std::to_string(random() % 14);
            // Builds the key with the same function the store's keys are compared with elsewhere,
            // and appends "x" as the replacement above does. Number 3 gives "w3" and "w3x", which
            // matches an item if that correction has been accepted in this category.
            const std::string key = practice::pattern_key(category, "w" + n, "w" + n + "x");
            ASSERT_TRUE(store->record_attempt(key, "fill", random() % 2, "a", T0 + i).ok());
        }
    }
    RawDb raw(file);
    // Turns each query's rows into one sorted text, so that a row missing, left over or with
    // another count makes the two differ. Both queries must call their single column r.
    const auto same = [&](const std::string& totals, const std::string& history) {
        EXPECT_EQ(raw.text("SELECT group_concat(r, ' ') FROM (" + totals + " ORDER BY 1)"),
                  raw.text("SELECT group_concat(r, ' ') FROM (" + history + " ORDER BY 1)"));
    };
    const auto all_same = [&] {
        // The GROUP BY on the history gives no row for a group without events. A totals row that
        // stayed behind with a count of 0 would therefore show up as a difference, so emptied
        // groups must lose their row. The same holds for event_days below.
        same("SELECT category || '/' || source || '/' || app || '/' || outcome || '=' || count AS r FROM event_totals",
             "SELECT category || '/' || source || '/' || app || '/' || outcome || '=' || COUNT(*) AS r FROM events "
             "GROUP BY category, source, app, outcome");
        same("SELECT day || '/' || category || '/' || outcome || '=' || count AS r FROM event_days",
             "SELECT (ts / 86400) || '/' || category || '/' || outcome || '=' || COUNT(*) AS r FROM events "
             "GROUP BY ts / 86400, category, outcome");
        // The join leaves out attempts whose key has no item. An attempt made before its item must
        // be counted once the item appears, and one whose item goes must be taken off. Rows at
        // zero attempts may stay in this table, so they are filtered out.
        same("SELECT category || '=' || attempts || '/' || correct AS r FROM practice_totals WHERE attempts > 0",
             "SELECT i.category || '=' || COUNT(*) || '/' || SUM(a.correct) AS r FROM attempts a JOIN items i "
             "ON a.pattern = i.pattern GROUP BY i.category");
    };
    all_same();
    // Two empty texts would also be equal, so this makes sure that the random run really produced
    // practice answers that reached items.
    EXPECT_GT(raw.integer("SELECT SUM(attempts) FROM practice_totals"), 10);
    // Rows that go take themselves off the totals.
    raw.exec("DELETE FROM events WHERE id % 3 = 0");
    // These deletions run as plain SQL on a second connection, without any Store method. The
    // totals can follow only if the database itself adjusts them.
    raw.exec("DELETE FROM attempts WHERE id % 4 = 0");
    // The attempts on these items stay in their table but no longer join to anything, so the
    // category has to drop out of the practice totals even though none of its attempts is deleted
    // here.
    raw.exec("DELETE FROM items WHERE category = 'preposition'");
    all_same();
}

// A version number above the known one is no damage. The store is opened with repair switched on
// to show that such a file is still not moved aside or replaced.
TEST_F(StoreFile, AFileOfANewerVersionIsReadButNeverWritten) {
    {
        ASSERT_TRUE(Store::open(path)->add_word("quillmore").ok());
        RawDb raw(path);
        raw.exec("PRAGMA user_version = " + std::to_string(schema_version() + 1));
    }
    // Taken after the block above has closed both connections. The last connection to close a WAL
    // database folds the log back into the main file, so these bytes hold the word and the raised
    // version number.
    const std::string before = bytes_of(path);
    {
        auto store = Store::open(path, {.repair = true});
        ASSERT_TRUE(store.ok()) << store.error().message;
        EXPECT_EQ(store->persistence(), Persistence::ReadOnly);
        EXPECT_EQ(store->read_only_reason(),
                  "the database was written by a newer version of Quillmore (schema " +
                      std::to_string(schema_version() + 1) + ", this engine knows " + std::to_string(schema_version()) +
                      "); it is read but not written");
        EXPECT_EQ(*store->list_words(), std::vector<std::string>{"quillmore"});
        // The refusal comes as an ordinary error from the write itself, while reading goes on
        // working, as the word list just above shows.
        Status added = store->add_word("other");
        ASSERT_FALSE(added.ok());
        EXPECT_EQ(added.error().message, "attempt to write a readonly database");
    }
    // Compared after the read-only store is closed, so a change made while closing would be
    // noticed too.
    EXPECT_EQ(bytes_of(path), before);
}

// A file that is no database, or a damaged one, is kept as it was beside a new database; opening
// without repair leaves it alone and fails.
TEST_F(StoreFile, ADamagedFileIsMovedAsideAndANewOneMade) {
    // One kind of damage: make leaves a bad file at the path it is given, and error is the exact
    // message open must give for it. The same text has to appear in the line logged by a repair.
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* error;
    };
    const Case cases[] = {
        {"random bytes",
         [](const std::string& file) {
             // A fixed seed, so the file holds the same bytes in every run and a failure can be
             // repeated.
             std::mt19937 random(11);
             std::string bytes(8192, '\0');
             for (char& c : bytes) c = static_cast<char>(random());
             write_bytes(file, bytes);
         },
         "file is not a database"},
        {"truncated",
         [](const std::string& file) {
             { ASSERT_TRUE(Store::open(file).ok()); }
             {
                 RawDb raw(file);
                 // Counts from 1 to 3000 and inserts a word for each number, so the table spreads
                 // over many pages and cutting the file in half takes away pages the database
                 // still refers to.
                 raw.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) "
                          "INSERT INTO user_words (word) SELECT 'word number ' || i FROM n");
             }
             // Both connections are closed by now, so the words are in the main file and not in a
             // log beside it. The start of the file survives the cut, which is why the error
             // speaks of a malformed image and not of a file that is no database.
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         },
         "database disk image is malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.file(std::string("damaged/") + c.name + ".sqlite");
        c.make(file);
        const std::string before = bytes_of(file);

        // Opens without repair first. This has to come before the repairing open, which moves the
        // damaged file away and would leave nothing to refuse.
        auto refused = Store::open(file);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error().message, c.error);
        EXPECT_EQ(bytes_of(file), before);
        EXPECT_TRUE(moved_aside(file).empty());

        ::testing::internal::CaptureStderr();
        auto repaired = Store::open(file, {.repair = true});
        const std::string logged = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(repaired.ok()) << repaired.error().message;
        EXPECT_EQ(repaired->persistence(), Persistence::File);
        // Writes to the new database, to show that it is a working file and not one opened for
        // reading.
        EXPECT_TRUE(repaired->add_word("fresh").ok());
        const std::vector<std::string> moved = moved_aside(file);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(bytes_of(moved[0]), before) << "not a byte of the damaged file changed";
        // The whole captured text is compared, so the repair must log exactly one line, and that
        // line must name the old path, the reason and the new place.
        EXPECT_EQ(logged, "[engine] the database " + file + " is damaged (" + c.error + "); moved it to " + moved[0] +
                              " and started a new one\n");
    }
}

TEST_F(StoreFile, MovingAsideNeverOverwritesAnEarlierDamagedFile) {
    // After every open the path holds a new, valid database, so the next round first overwrites it
    // with bad bytes again. Each round writes its own number, which makes a lost or overwritten
    // copy visible.
    for (int round = 0; round < 3; ++round) {
        write_bytes(path, "not a database, round " + std::to_string(round) + std::string(600, '.'));
        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(Store::open(path, {.repair = true}).ok());
        ::testing::internal::GetCapturedStderr();
    }
    std::vector<std::string> moved = moved_aside(path);
    ASSERT_EQ(moved.size(), 3u);
    std::vector<std::string> contents;
    // The text before the dots has 23 characters, so 30 characters keep the round number and seven
    // dots.
    for (const std::string& file : moved) contents.push_back(bytes_of(file).substr(0, 30));
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"not a database, round 0.......", "not a database, round 1.......",
                                                  "not a database, round 2......."}));
}

// Another engine's start-up transaction is waited out for as long as the options say, beyond the
// 3 s busy timeout of a single statement.
TEST_F(StoreFile, OpeningWaitsOutALockForTheLockWaitOnly) {
    { ASSERT_TRUE(Store::open(path).ok()); }
    // BEGIN IMMEDIATE takes the write lock at once. In WAL mode other connections can still read,
    // and that is what lets the open without a wait fall back to reading.
    RawDb holder(path);
    holder.exec("BEGIN IMMEDIATE");
    std::thread release([&holder] {
        // Holds the lock for 4.5 s, longer than one statement's 3 s timeout, so an open that
        // succeeds in writing must have gone on waiting after a first timeout.
        std::this_thread::sleep_for(std::chrono::milliseconds(4500));
        holder.exec("COMMIT");
    });
    const auto started = std::chrono::steady_clock::now();
    // Past the wait the history is read, and the file is written once a later open gets it.
    auto short_wait = Store::open(path, {.lock_wait = std::chrono::milliseconds(0)});
    ASSERT_TRUE(short_wait.ok()) << short_wait.error().message;
    EXPECT_EQ(short_wait->persistence(), Persistence::ReadOnly);
    // The reason differs from that of a newer file: this state can end, so the text says "until it
    // can be" and writable_later() is true.
    EXPECT_EQ(short_wait->read_only_reason(),
              "the database file cannot be written (database is locked); it is read but not written until it can be");
    EXPECT_TRUE(short_wait->writable_later());
    EXPECT_TRUE(short_wait->list_words().ok());
    // Thirty seconds is far more than the lock is held, so this open ends because the lock was
    // released and not because its own wait ran out.
    auto long_wait = Store::open(path, {.lock_wait = std::chrono::seconds(30)});
    EXPECT_TRUE(long_wait.ok()) << long_wait.error().message;
    EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(4500));
    release.join();
}

// A plain path comes back unchanged. For a URI the scheme, an empty or "localhost" host, the query
// and the fragment are removed and %20 becomes a space. In "100%.sqlite" no two hex digits follow
// the percent sign, so it stays as it is. Databases in memory have no file and give nullopt,
// whether named by :memory: or by mode=memory.
TEST(DatabaseFile, APathOrTheFileOfAUri) {
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"/data/q.sqlite", "/data/q.sqlite"},
        {"rel/q.sqlite", "rel/q.sqlite"},
        {"file:/data/q.sqlite", "/data/q.sqlite"},
        {"file:///data/q.sqlite?mode=rwc", "/data/q.sqlite"},
        {"file://localhost/data/my%20notes.sqlite#x", "/data/my notes.sqlite"},
        {"file:rel/q.sqlite?cache=private", "rel/q.sqlite"},
        {"file:/data/100%.sqlite", "/data/100%.sqlite"},
        {":memory:", std::nullopt},
        {"file::memory:?cache=shared", std::nullopt},
        {"file:q.sqlite?mode=memory", std::nullopt},
    };
    for (const auto& [path, file] : cases) EXPECT_EQ(database_file(path), file) << path;
}

// The folder's name has a space, so it must be decoded before the folders are made. Otherwise a
// folder with "%20" in its name would appear and the file would not be where the check looks.
TEST_F(StoreFile, AUriMakesTheFoldersOfItsFile) {
    const std::string folder = dir.file("uri folder/sub");
    std::string escaped = folder;
    // The search starts again at the same position after a replacement. That ends because "%20"
    // holds no space. Spaces in the temporary folder's own path are escaped as well.
    for (std::size_t at = 0; (at = escaped.find(' ', at)) != std::string::npos;) escaped.replace(at, 1, "%20");
    {
        auto store = Store::open("file:" + escaped + "/q.sqlite?mode=rwc");
        ASSERT_TRUE(store.ok()) << store.error().message;
    }
    EXPECT_TRUE(std::filesystem::exists(folder + "/q.sqlite"));
    // Taking the URI for a plain path would create a folder called "file:" in the working
    // directory.
    EXPECT_FALSE(std::filesystem::exists("file:"));
}

// A pasted wall of text makes a key of at most three cut parts; a real fix's key is unchanged.
TEST_F(StoreFile, KeysStaySmallWhateverTheTextsAre) {
    auto store = Store::open(path);
    const std::string wall(1'000'000, 'x');
    for (int i = 0; i < 3; ++i) {
        // The three originals differ only in their last character, far behind the cut, so they get
        // the same key.
        ASSERT_TRUE(store->record("", fb("grammar", wall + std::to_string(i), wall, "accepted"), T0).ok());
    }
    ASSERT_TRUE(store->record("", fb("spelling", " Teh ", "the", "accepted"), T0).ok());
    RawDb raw(path);
    // The parts are "grammar" with 7 characters, "|" with 1, the original cut to 200, "=>" with 2
    // and the replacement cut to 200, which makes 410.
    EXPECT_EQ(raw.integer("SELECT MAX(length(pattern)) FROM events"), 7 + 1 + 200 + 2 + 200);
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM items WHERE category = 'grammar'"), 1) << "the cut keys are one";
    // The blanks around the original and its capital are gone from the key, so " Teh " and "teh"
    // belong to one item.
    EXPECT_EQ(raw.text("SELECT pattern FROM items WHERE category = 'spelling'"), "spelling|teh=>the");
    // The texts handed in come to about six million characters, and the file with its log must
    // stay below one million bytes, so the stored texts have to be cut as well as the keys. The
    // store is still open here; once the last connection closes, the -wal file is normally gone
    // and file_size would throw.
    EXPECT_LT(std::filesystem::file_size(path) + std::filesystem::file_size(path + "-wal"), 1'000'000u);
}

TEST_F(StoreFile, OpenFailsOnAFileThatIsNotADatabase) {
    // fopen does not make folders, and no store has been opened in this one yet.
    std::filesystem::create_directories(dir.path() / "data");
    FILE* f = std::fopen(dir.file("data/junk.sqlite").c_str(), "w");
    std::fputs("this is not a database file, just some text that is long enough to look like a header", f);
    std::fclose(f);
    auto store = Store::open(dir.file("data/junk.sqlite"));
    ASSERT_FALSE(store.ok());
    EXPECT_EQ(store.error().message, "file is not a database");
}

// A plain file stands where a folder is needed, so "plain-file/sub" cannot be created. The failure
// must arrive as an error from open, worded as SQLite words it, and not as a filesystem exception.
TEST_F(StoreFile, OpenFailsWhenTheFolderCannotBeMade) {
    FILE* f = std::fopen(dir.file("plain-file").c_str(), "w");
    std::fclose(f);
    auto store = Store::open(dir.file("plain-file/sub/q.sqlite"));
    ASSERT_FALSE(store.ok());
    EXPECT_EQ(store.error().message, "unable to open database file");
}

TEST_F(StoreFile, OpenFailsOnAPathWithANulAndMakesNoFolders) {
    using namespace std::string_literals;
    // The s suffix keeps the NUL and the 13 characters after it. As a plain C string the literal
    // would count as empty, and the path would simply end in "sub".
    auto store = Store::open(dir.file("sub") + "\0tail/q.sqlite"s);
    ASSERT_FALSE(store.ok());
    EXPECT_EQ(store.error().message, "path contains a NUL character");
    // Code that read the path as a C string would have stopped at the NUL and worked with "sub".
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "sub"));
}

TEST_F(StoreFile, UpgradesAnOldEventsTableAndBackfillsItems) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    {
        RawDb raw(path);
        raw.exec("CREATE TABLE events (id INTEGER PRIMARY KEY, ts INTEGER NOT NULL, app TEXT NOT NULL DEFAULT '', "
                 "kind TEXT NOT NULL, category TEXT NOT NULL, source TEXT NOT NULL, original TEXT NOT NULL, "
                 "replacement TEXT NOT NULL DEFAULT '', message TEXT NOT NULL DEFAULT '', outcome TEXT NOT NULL)");
        // The rows are out of time order on purpose. By time, "teh" is accepted at 100, refused
        // for good at 200 and accepted again at 300, which leaves a live item seen twice. Replayed
        // in row order the "never" answer would come last and leave it retired. The other three
        // rows make no item: their outcomes are not acceptances, or the category is not one that
        // is practised.
        raw.exec("INSERT INTO events (ts, kind, category, source, original, replacement, message, outcome) VALUES "
                 "(300, 'spelling', 'spelling', 'rules', 'teh', 'the', 'm3', 'accepted'),"
                 "(100, 'spelling', 'spelling', 'rules', 'Teh', 'the', 'm1', 'accepted'),"
                 "(200, 'spelling', 'spelling', 'rules', 'teh', 'the', 'm2', 'never'),"
                 "(250, 'grammar', 'article', 'rules', 'a apple', 'an apple', '', 'added_word'),"
                 "(260, 'logic', 'contradiction', 'llm', 'yes', 'no', '', 'accepted'),"
                 "(270, 'grammar', 'grammar', 'rules', 'go', 'goes', 'g', 'dismissed')");
    }
    {
        auto store = Store::open(path);
        ASSERT_TRUE(store.ok()) << store.error().message;
    }
    RawDb raw(path);
    EXPECT_EQ(raw.text("SELECT name FROM pragma_table_info('events') WHERE cid = 10"), "pattern");
    // The upgrade adds the column but leaves it empty in the six old rows, although the back-fill
    // works out keys for the items.
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM events WHERE pattern = ''"), 6);
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM items"), 1);
    EXPECT_EQ(raw.text("SELECT pattern FROM items"), "spelling|teh=>the");
    EXPECT_EQ(raw.integer("SELECT wild_count FROM items"), 2);
    EXPECT_EQ(raw.integer("SELECT first_seen FROM items"), 100);
    // The item is due from its first acceptance, while last_seen and the message come from the
    // latest one, at 300.
    EXPECT_EQ(raw.integer("SELECT due FROM items"), 100);
    EXPECT_EQ(raw.integer("SELECT last_seen FROM items"), 300);
    EXPECT_EQ(raw.integer("SELECT box FROM items"), 0);
    EXPECT_EQ(raw.integer("SELECT retired FROM items"), 0);
    EXPECT_EQ(raw.text("SELECT message FROM items"), "m3");
    // The old table had no text before and after a mistake, so there is nothing to make example
    // sentences from.
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM examples"), 0);

    // A second open finds items and does not replay the events again.
    { ASSERT_TRUE(Store::open(path).ok()); }
    // Counting the two acceptances a second time would give 4.
    EXPECT_EQ(raw.integer("SELECT wild_count FROM items"), 2);
}

TEST_F(StoreFile, BackfillRunsAgainWhileItemsStayEmpty) {
    {
        auto store = Store::open(path);
        // An accepted contradiction is stored as an event but makes no item, so the items table is
        // still empty at the next open.
        ASSERT_TRUE(store->record("", fb("contradiction", "a", "b", "accepted"), T0).ok());
    }
    RawDb raw(path);
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM items"), 0);
    // Adds a practicable event behind the store's back. The next open finds no items, goes through
    // the history again and makes one from this row, so an empty items table is what starts the
    // back-fill, and having been opened before does not prevent it.
    raw.exec("INSERT INTO events (ts, kind, category, source, original, replacement, outcome) VALUES "
             "(5, 'grammar', 'article', 'rules', 'a egg', 'an egg', 'accepted')");
    { ASSERT_TRUE(Store::open(path).ok()); }
    EXPECT_EQ(raw.text("SELECT pattern FROM items"), "article|a egg=>an egg");
}

TEST_F(StoreFile, TwoConnectionsWaitForEachOther) {
    auto main_store = Store::open(path);
    auto worker_store = Store::open(path);
    ASSERT_TRUE(main_store.ok() && worker_store.ok());
    RawDb holder(path);
    holder.exec("BEGIN IMMEDIATE");
    std::thread release([&holder] {
        // A hold of 300 ms is well within the busy timeout, so the blocked write has time to go
        // through.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        holder.exec("COMMIT");
    });
    // Blocked by the open transaction, the write waits for it instead of failing.
    EXPECT_TRUE(main_store->record("", fb("spelling", "teh", "the", "accepted"), T0).ok());
    release.join();
    EXPECT_TRUE(worker_store->record("", fb("spelling", "teh", "the", "accepted"), T0 + 1).ok());
    // Both connections accepted the same correction, so the second must have raised the first
    // one's item to 2 and not made another.
    EXPECT_EQ(holder.integer("SELECT wild_count FROM items"), 2);
}

// The main thread and the model worker open their stores side by side at start-up; on a new file
// both switch it to WAL, and neither may lose that race and fall back to memory.
TEST_F(StoreFile, TwoStoresOpeningOneNewFileAtOnceBothSucceed) {
    // A race shows itself only now and then, so it is run 40 times, each time on a file that does
    // not exist yet.
    for (int round = 0; round < 40; ++round) {
        const std::string file = dir.file("race/" + std::to_string(round) + ".sqlite");
        std::string errors[2];
        std::thread openers[2];
        for (int i = 0; i < 2; ++i) {
            // The capture binds error to this thread's own slot straight away, since i changes
            // while the thread runs. The threads share no slot, and the slots are read after both
            // joins, so they need no lock.
            openers[i] = std::thread([&file, &error = errors[i]] {
                auto store = Store::open(file);
                if (!store) error = store.error().message;
            });
        }
        for (std::thread& t : openers) t.join();
        EXPECT_EQ(errors[0], "") << "round " << round;
        EXPECT_EQ(errors[1], "") << "round " << round;
        if (!errors[0].empty() || !errors[1].empty()) break;
    }
}

TEST_F(StoreFile, AFailedRecordingLeavesNothingHalfWritten) {
    auto store = Store::open(path);
    ASSERT_TRUE(store.ok());
    RawDb raw(path);
    // Takes the items table away under the open store, so that recording an accepted correction
    // fails part of the way through.
    raw.exec("DROP TABLE items");
    Status s = store->record("", fb("spelling", "teh", "the", "accepted"), T0);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().message, "no such table: items");
    // The event must be gone together with the failed item, so both are written in one
    // transaction. Otherwise the history would count an answer whose item was never made.
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM events"), 0);
    // Answers that do not touch items still record.
    EXPECT_TRUE(store->record("", fb("spelling", "teh", "the", "dismissed"), T0).ok());
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM events"), 1);
}

TEST(StoreNow, ReadsTheClockInWholeSeconds) {
    auto before = std::chrono::duration_cast<std::chrono::seconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
    // The clock is read once before the call and the result may be up to two seconds later, which
    // allows for a second ticking over in between. A time in milliseconds would be far outside the
    // range.
    std::int64_t t = now();
    EXPECT_GE(t, before);
    EXPECT_LE(t, before + 2);
}

// Gives each test an empty store in memory. Nothing here needs a file, apart from the test that
// spoils a row and opens one of its own.
class StoreMemory : public ::testing::Test {
protected:
    Store store = Store::in_memory();

    // Looks about 115 days past T0. The longest wait after an answer is 60 days, so an item
    // practised around T0 is due by then. It counts what due_items returns, so retired items and
    // those not seen often enough are missing.
    std::int64_t items() { return static_cast<std::int64_t>(store.due_items(T0 + 10'000'000, 1000)->size()); }
};

TEST_F(StoreMemory, AcceptedTwiceMakesOneItem) {
    ASSERT_TRUE(store.record("app", fb("spelling", "teh", "the", "accepted"), T0).ok());
    // The capital and the blank at the end disappear in the key, so this is a second sighting of
    // the same item and not a new one.
    ASSERT_TRUE(store.record("app", fb("spelling", "Teh ", "the", "accepted"), T0 + 50).ok());
    auto stats = store.stats(T0 + 60);
    EXPECT_EQ((*stats)["total"], 2);
    auto due = store.due_items(T0 + 60, 60);
    ASSERT_EQ(due->size(), 1u);
    const auto& item = due->front();
    EXPECT_EQ(item.pattern, "spelling|teh=>the");
    EXPECT_EQ(item.wild_count, 2);
    EXPECT_EQ(item.box, 0);
    EXPECT_EQ(item.last_seen, T0 + 50);
    EXPECT_EQ(item.original, "teh");
    // Due since the first acceptance.
    EXPECT_EQ(store.due_count(T0), 1);
    EXPECT_EQ(store.due_count(T0 - 1), 0);
}

TEST_F(StoreMemory, OnlyPracticableAcceptedFixesMakeItems) {
    struct Case {
        Feedback feedback;
        std::vector<std::string> items;  // due, practicable patterns after recording it twice
    };
    // "Teh" to "teh" changes nothing but case, so as a spelling correction it makes no item, while
    // under capitalization the key keeps its case and the same pair is practicable. Outcomes are
    // compared exactly, so "Accepted" with a capital does not count as an acceptance.
    const Case cases[] = {
        {fb("spelling", "teh", "the", "dismissed"), {}},
        {fb("spelling", "teh", "the", "acknowledged"), {}},
        {fb("spelling", "Teh", "teh", "accepted"), {}},
        {fb("capitalization", "Teh", "teh", "accepted"), {"capitalization|Teh=>teh"}},
        {fb("contradiction", "yes", "no", "accepted"), {}},
        {fb("grammar", "he go", "he goes", "Accepted"), {}},
    };
    for (const Case& c : cases) {
        Store fresh = Store::in_memory();
        ASSERT_TRUE(fresh.record("", c.feedback, T0).ok());
        // Recorded twice because spelling and capitalization items need two sightings before they
        // are due. With one, an empty result would prove nothing.
        ASSERT_TRUE(fresh.record("", c.feedback, T0 + 1).ok());
        EXPECT_EQ(patterns(fresh, T0 + 2), c.items) << c.feedback.category << " " << c.feedback.outcome;
        // An answer counts in the statistics whether or not it makes an item.
        EXPECT_EQ((*fresh.stats(T0))["total"], 2);
    }
}

TEST_F(StoreMemory, NeverRetiresOneItemOrAllOfTheOriginal) {
    for (const char* replacement : {"the", "ten"}) {
        ASSERT_TRUE(store.record("", fb("spelling", "teh", replacement, "accepted"), T0).ok());
        // The second acceptance makes the spelling items practicable. The grammar item below needs
        // only one.
        ASSERT_TRUE(store.record("", fb("spelling", "teh", replacement, "accepted"), T0).ok());
    }
    ASSERT_TRUE(store.record("", fb("grammar", "teh", "x", "accepted"), T0).ok());
    ASSERT_TRUE(store.record("", fb("spelling", "tehx", "y", "accepted"), T0).ok());
    ASSERT_TRUE(store.record("", fb("spelling", "tehx", "y", "accepted"), T0).ok());
    EXPECT_EQ(store.due_count(T0), 4);

    // With a replacement given, "never" retires that one pair, and "teh" to "ten" stays due.
    ASSERT_TRUE(store.record("", fb("spelling", "teh", "the", "never"), T0).ok());
    EXPECT_EQ(patterns(store, T0), (std::vector<std::string>{"spelling|teh=>ten", "spelling|tehx=>y", "grammar|teh=>x"}));

    // A blank replacement retires every spelling item of this original, whatever its case. The
    // original must match as a whole, so "tehx" stays, and so does the grammar item for "teh".
    ASSERT_TRUE(store.record("", fb("spelling", "TEH", "  ", "added_word"), T0).ok());
    EXPECT_EQ(patterns(store, T0), (std::vector<std::string>{"spelling|tehx=>y", "grammar|teh=>x"}));

    // Accepted again, a retired item comes back.
    ASSERT_TRUE(store.record("", fb("spelling", "teh", "the", "accepted"), T0 + 5).ok());
    EXPECT_EQ(patterns(store, T0 + 5),
              (std::vector<std::string>{"spelling|teh=>the", "spelling|tehx=>y", "grammar|teh=>x"}));
}

TEST_F(StoreMemory, PracticeAnswersMoveBoxes) {
    const std::string key = "grammar|he go=>he goes";
    ASSERT_TRUE(store.record("", fb("grammar", "he go", "he goes", "accepted"), T0).ok());
    struct Step {
        bool correct;
        std::int64_t box;
        std::int64_t due_after;  // seconds after the answer
    };
    // A right answer moves the item up one box, and boxes 1 to 6 wait 1, 3, 7, 14, 30 and 60 days.
    // A wrong answer from box 4 goes back to box 1 and is due after 600 s, not after that box's
    // full day. The next right answer leads to box 2 as usual. In box 6 a right answer changes
    // nothing but the due time.
    const Step steps[] = {
        {true, 1, 86'400},    {true, 2, 259'200},   {true, 3, 604'800},   {true, 4, 1'209'600},
        {false, 1, 600},      {true, 2, 259'200},   {true, 3, 604'800},   {true, 4, 1'209'600},
        {true, 5, 2'592'000}, {true, 6, 5'184'000}, {true, 6, 5'184'000},
    };
    std::int64_t t = T0;
    for (const Step& step : steps) {
        // Each answer comes 1000 s after the last, mostly long before the item is due. The box
        // moves all the same, and the wait is counted from the answer and not from the old due
        // time.
        t += 1000;
        ASSERT_TRUE(store.record_attempt(key, "fill", step.correct, "answer", t).ok());
        auto due = store.due_items(t + step.due_after, 60);
        ASSERT_EQ(due->size(), 1u);
        EXPECT_EQ(due->front().box, step.box);
        // One second before the due time the item must still be missing, so together with the
        // check above the time is exact.
        EXPECT_EQ(store.due_count(t + step.due_after - 1), 0);
        EXPECT_EQ(store.next_due(t), t + step.due_after);
    }
    // All eleven answers count as practice, right or wrong.
    EXPECT_EQ(store.due_items(t + 5'184'000, 60)->front().practiced, 11);

    // Accepted again after practice: back to box 1, due at once.
    ASSERT_TRUE(store.record("", fb("grammar", "he go", "he goes", "accepted"), t + 10).ok());
    auto due = store.due_items(t + 10, 60);
    ASSERT_EQ(due->size(), 1u);
    EXPECT_EQ(due->front().box, 1);
    // One acceptance at the start and one now. Practice answers do not count as sightings.
    EXPECT_EQ(due->front().wild_count, 2);
}

TEST_F(StoreMemory, LongSentenceWrongAnswerKeepsItsBox) {
    const std::string key = "long_sentence|split=>";
    // A long sentence needs three sightings before it is practicable.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(store.record("", fb("long_sentence", "split", "x", "accepted"), T0).ok());
    const std::string item = "long_sentence|split=>x";
    ASSERT_TRUE(store.record_attempt(item, "split", true, "", T0 + 1).ok());
    // Unlike in other categories, a wrong answer here leaves the item in box 1 with a full day's
    // wait, so it is due at T0 + 2 + 86,400. The usual 600 s would make it due at T0 + 602.
    ASSERT_TRUE(store.record_attempt(item, "split", false, "", T0 + 2).ok());
    auto due = store.due_items(T0 + 2 + 86'400, 60);
    ASSERT_EQ(due->size(), 1u);
    EXPECT_EQ(due->front().box, 1);
    EXPECT_EQ(store.due_count(T0 + 2 + 86'399), 0);
}

TEST_F(StoreMemory, DueTimesSaturate) {
    ASSERT_TRUE(store.record("", fb("grammar", "a", "b", "accepted"), T0).ok());
    const std::int64_t end = std::numeric_limits<std::int64_t>::max();
    // A right answer from box 0 adds a day, but only 10 s are left before the largest 64-bit
    // value. The sum has to stop at that value, as signed overflow is undefined and could give a
    // due time in the past.
    ASSERT_TRUE(store.record_attempt("grammar|a=>b", "fill", true, "", end - 10).ok());
    EXPECT_EQ(store.next_due(T0), end);
}

TEST_F(StoreMemory, AnAttemptWithoutItemOnlyRecordsTheAttempt) {
    // The key has no item, which is not an error: the attempt still counts for the practice streak
    // but creates nothing to practise.
    ASSERT_TRUE(store.record_attempt("grammar|x=>y", "fill", true, std::string(400, 'a'), T0).ok());
    EXPECT_EQ(store.streak_info(T0, 0).last_practice, T0);
    EXPECT_EQ(items(), 0);
}

TEST_F(StoreMemory, KeepsAtMostFiveOwnExamples) {
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(store
                        .record("", fb("spelling", "teh", "the", "accepted", "Sentence " + std::to_string(i) + " ", " end."),
                                T0 + i)
                        .ok());
    }
    auto examples = store.examples("spelling|teh=>the");
    ASSERT_EQ(examples->size(), 5u);
    // The first sentence is still there after six were offered, so reaching the limit does not
    // push out the oldest.
    EXPECT_EQ(examples->front().before, "Sentence 0 ");
    EXPECT_EQ(examples->front().wrong, "teh");
    EXPECT_EQ(examples->front().answer, "the");
    EXPECT_EQ(examples->front().after, " end.");
    EXPECT_EQ(examples->front().source, "own");

    Store other = Store::in_memory();
    for (int i = 0; i < 2; ++i) {
        // The two answers carry the same sentence and differ only in time, so one example is
        // stored.
        ASSERT_TRUE(other.record("", fb("grammar", "go", "goes", "accepted", "He ", " home."), T0 + i).ok());
    }
    EXPECT_EQ(other.examples("grammar|go=>goes")->size(), 1u);
}

TEST_F(StoreMemory, CutsStoredTextsByCharacters) {
    // The text has 200 characters and 160 are kept. They are the last ones, nearest to the
    // mistake, so the 40 leading x disappear. From the text after the mistake the first 160 are
    // kept.
    std::string before = std::string(40, 'x') + std::string(160, 'y');
    std::string long_phrase;
    // Each of these letters takes two bytes in UTF-8. Cutting 90 of them to 80 characters keeps
    // 160 bytes, while a cut at 80 bytes would keep just 40 letters.
    for (int i = 0; i < 90; ++i) long_phrase += "\u00E9";
    std::string after(170, 'z');
    ASSERT_TRUE(store.record("", fb("grammar", long_phrase, "e", "accepted", before, after), T0).ok());
    // The key is made from the full 90 letters, not from the 80 that are stored, so building a key
    // from an item's stored original would not find this one.
    auto examples = store.examples(practice::pattern_key("grammar", long_phrase, "e"));
    ASSERT_EQ(examples->size(), 1u);
    EXPECT_EQ(examples->front().before, std::string(160, 'y'));
    EXPECT_EQ(examples->front().after, std::string(160, 'z'));
    std::string eighty;
    for (int i = 0; i < 80; ++i) eighty += "\u00E9";
    EXPECT_EQ(examples->front().wrong, eighty);
    EXPECT_EQ(store.due_items(T0, 60)->front().original, eighty);
    EXPECT_EQ((*store.stats(T0))["recent"][0]["original"], eighty);
}

TEST_F(StoreMemory, AddExampleSkipsTheSameSentence) {
    // The last field says "ignored", yet the example is stored as "generated": the source comes
    // from the argument and not from the example.
    practice::Example a{"He ", "go", "goes", " home.", "ignored"};
    ASSERT_TRUE(store.add_example("grammar|go=>goes", "generated", a, T0).ok());
    // Only the wrong word differs from the first example. Both read "He goes home." once answered,
    // so this one is skipped, and the call still succeeds.
    practice::Example b{"He ", "went", "goes", " home.", ""};
    ASSERT_TRUE(store.add_example("grammar|go=>goes", "generated", b, T0).ok());
    practice::Example c{"She ", "go", "goes", " home.", ""};
    ASSERT_TRUE(store.add_example("grammar|go=>goes", "own", c, T0 + 1).ok());
    EXPECT_EQ(store.generated_count("grammar|go=>goes"), 1u);
    auto examples = store.examples("grammar|go=>goes");
    ASSERT_EQ(examples->size(), 2u);
    EXPECT_EQ(examples->at(0).source, "generated");
    EXPECT_EQ(examples->at(1).source, "own");

    // Returns how many sentences were deleted, counting the learner's own as well as the generated
    // ones, so a second call gives 0.
    EXPECT_EQ(store.forget_sentences().value(), 2u);
    EXPECT_EQ(store.forget_sentences().value(), 0u);
    EXPECT_EQ(store.generated_count("grammar|go=>goes"), 0u);
}

TEST_F(StoreMemory, PersonalDictionaryIsLowerCasedAndRetiresSpellingItems) {
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(store.record("", fb("spelling", "Quillmore", "Quill more", "accepted"), T0).ok());
    EXPECT_EQ(store.due_count(T0), 1);

    ASSERT_TRUE(store.add_word("QuillMore").ok());
    // Adding a word that is there already in another case succeeds and leaves one entry.
    ASSERT_TRUE(store.add_word("quillmore").ok());
    // The accented capital must become lower case too, which SQLite's built-in lower() does not
    // do, as it changes ASCII letters only.
    ASSERT_TRUE(store.add_word("\u00C9COLE").ok());
    EXPECT_EQ(*store.list_words(), (std::vector<std::string>{"quillmore", "\u00E9cole"}));
    EXPECT_EQ(store.user_words(), (std::set<std::string>{"quillmore", "\u00E9cole"}));
    EXPECT_EQ(store.due_count(T0), 0);

    // A word that is not in the list is no error: the result holds false and no item comes back.
    EXPECT_EQ(store.remove_word("absent").value(), false);
    EXPECT_EQ(store.due_count(T0), 0);  // the word's items stay retired
    // Blanks and case are ignored here as well. Removing the word brings back the spelling items
    // that adding it had retired.
    EXPECT_EQ(store.remove_word("  QUILLMORE ").value(), true);
    EXPECT_EQ(store.due_count(T0), 1);
    EXPECT_EQ(*store.list_words(), (std::vector<std::string>{"\u00E9cole"}));
}

TEST_F(StoreMemory, ANeverAnswerOutlastsRemovingTheWord) {
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(store.record("", fb("spelling", "\u00C9cole", "Ecole", "accepted"), T0).ok());
    ASSERT_TRUE(store.record("", fb("spelling", "\u00C9COLE", "", "never"), T0).ok());
    // The item is retired already by the "never" answer, and adding the word retires it for a
    // second reason. Removing the word takes away that reason only, so the removal has to look for
    // earlier "never" answers before it brings items back.
    ASSERT_TRUE(store.add_word("\u00E9cole").ok());
    EXPECT_EQ(store.remove_word("\u00C9cole").value(), true);
    // The never answer was written in capitals; the comparison lower-cases both sides fully.
    EXPECT_EQ(store.due_count(T0), 0);
}

TEST_F(StoreMemory, ANeverAnswerWithBlanksAroundItsOriginalOutlastsRemovingTheWord) {
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(store.record("", fb("spelling", "teh", "the", "accepted"), T0).ok());
    // The original ends in a line break, which SQLite's trim() leaves in place when called without
    // a list of characters. Both sides have to be trimmed alike, or this answer would not be found
    // when the word is removed.
    ASSERT_TRUE(store.record("", fb("spelling", "  teh \n", "", "never"), T0).ok());
    EXPECT_EQ(store.due_count(T0), 0);
    ASSERT_TRUE(store.add_word("teh").ok());
    EXPECT_EQ(store.remove_word("teh").value(), true);
    EXPECT_EQ(store.due_count(T0), 0) << "the never answer still holds";
}

TEST_F(StoreMemory, AnEmptyDictionaryListsNothing) {
    EXPECT_TRUE(store.list_words()->empty());
    EXPECT_TRUE(store.user_words().empty());
}

TEST_F(StoreMemory, PracticableItemsNeedEnoughSightings) {
    struct Case {
        const char* category;
        int sightings_needed;
    };
    const Case cases[] = {{"spelling", 2}, {"capitalization", 2}, {"punctuation", 2},
                          {"long_sentence", 3}, {"grammar", 1}, {"word_choice", 1}};
    for (const Case& c : cases) {
        Store fresh = Store::in_memory();
        // Records the same correction up to three times and checks after each one. A long sentence
        // is not due at 1 and 2 sightings and is due at 3, while grammar is due from the first.
        for (int seen = 1; seen <= 3; ++seen) {
            ASSERT_TRUE(fresh.record("", fb(c.category, "a b", "c d", "accepted"), T0).ok());
            bool practicable = seen >= c.sightings_needed;
            EXPECT_EQ(fresh.due_count(T0), practicable ? 1 : 0) << c.category << " " << seen;
            EXPECT_EQ(fresh.due_items(T0, 60)->size(), practicable ? 1u : 0u);
            // Nor is it considered for the next due time before it qualifies.
            EXPECT_EQ(fresh.next_due(T0 - 1), practicable ? std::optional<std::int64_t>(T0) : std::nullopt);
        }
    }
}

TEST_F(StoreMemory, DueAtNowAndNextDueStrictlyLater) {
    ASSERT_TRUE(store.record("", fb("grammar", "a", "b", "accepted"), T0).ok());
    ASSERT_TRUE(store.record("", fb("grammar", "c", "d", "accepted"), T0).ok());
    // Both items are due exactly at T0, and next_due looks for times strictly after the one given,
    // so there is none.
    EXPECT_EQ(store.next_due(T0), std::nullopt);
    // The wrong answer moves this item to T0 + 600 and leaves the other one due now.
    ASSERT_TRUE(store.record_attempt("grammar|c=>d", "fill", false, "", T0).ok());
    EXPECT_EQ(store.due_count(T0), 1);
    EXPECT_EQ(store.next_due(T0), T0 + 600);
    EXPECT_EQ(store.due_count(T0 + 600), 2);
    EXPECT_EQ(store.next_due(T0 + 600), std::nullopt);

    ASSERT_TRUE(store.record("", fb("grammar", "a", "b", "never"), T0).ok());
    EXPECT_EQ(store.due_count(T0 + 600), 1);
}

TEST_F(StoreMemory, DueItemsPutPractisedOnesFirst) {
    for (int i = 0; i < 9; ++i) ASSERT_TRUE(store.record("", fb("grammar", "often", "x", "accepted"), T0 + i).ok());
    ASSERT_TRUE(store.record("", fb("grammar", "once", "x", "accepted"), T0).ok());
    ASSERT_TRUE(store.record("", fb("grammar", "recent", "x", "accepted"), T0 + 20).ok());
    // This item was seen once but has been practised, and its wrong answer makes it due at T0 -
    // 1000 + 600 = T0 - 400. Practice puts it ahead of the item seen nine times. Among those not
    // practised, nine sightings come before one, although the other was seen later.
    ASSERT_TRUE(store.record_attempt("grammar|once=>x", "fill", false, "", T0 - 1000).ok());
    EXPECT_EQ(patterns(store, T0 + 30),
              (std::vector<std::string>{"grammar|once=>x", "grammar|often=>x", "grammar|recent=>x"}));
    EXPECT_EQ(store.due_items(T0 + 30, 2)->size(), 2u);
}

TEST_F(StoreMemory, DueItemsReportUnreadableRows) {
    // A text column holding a blob cannot be read as an item, but the counters still count it.
    TempDir dir;
    std::string path = dir.file("q.sqlite");
    auto store_file = Store::open(path);
    ASSERT_TRUE(store_file->record("", fb("grammar", "a", "b", "accepted"), T0).ok());
    RawDb raw(path);
    // SQLite stores a blob in a text column as it is, so the column then holds a value that cannot
    // be read as text.
    raw.exec("UPDATE items SET message = x'00'");
    auto items = store_file->due_items(T0, 60);
    ASSERT_FALSE(items.ok());
    // The index counts the selected columns from zero, so 4 is the fifth. The whole query fails,
    // and the row is not silently left out.
    EXPECT_EQ(items.error().message, "Invalid column type Blob at index: 4, name: message");
    EXPECT_EQ(store_file->due_count(T0), 1);
}

TEST_F(StoreMemory, SkillRisingComparesTheLastTwoWeeks) {
    const std::int64_t now = T0;
    auto add = [this](const char* category, const char* outcome, std::int64_t ts) {
        ASSERT_TRUE(store.record("", fb(category, "a", "b", outcome), ts).ok());
    };
    // With no events at all the skill is not rising.
    EXPECT_FALSE(store.skill_rising("grammar", now));
    for (int i = 0; i < 3; ++i) add("grammar", "accepted", now - 100);
    // These two lie 100 s beyond the one-week line and belong to the earlier week, so the
    // comparison is 3 against 2.
    for (int i = 0; i < 2; ++i) add("grammar", "acknowledged", now - 604'800 - 100);
    EXPECT_TRUE(store.skill_rising("grammar", now));
    // Now it is 3 against 3, and an equal number is not a rise.
    add("grammar", "observed", now - 1'209'600);  // the first second of the window counts
    EXPECT_FALSE(store.skill_rising("grammar", now));
    add("grammar", "accepted", now - 1'209'601);  // older than two weeks
    // Dismissed and "never" answers are not counted as mistakes. If they were, the last week would
    // have 5 against 3 and the skill would be rising.
    add("grammar", "dismissed", now);
    add("grammar", "never", now);
    EXPECT_FALSE(store.skill_rising("grammar", now));
    EXPECT_FALSE(store.skill_rising("spelling", now));

    add("connector", "accepted", now);
    add("long_sentence", "observed", now);
    // No event has the category "clarity". A skill gathers events of other categories, so its name
    // need not be one that was ever recorded.
    EXPECT_TRUE(store.skill_rising("clarity", now));
}

}  // namespace
}  // namespace quillmore_engine::store
