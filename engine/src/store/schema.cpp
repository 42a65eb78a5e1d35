// The migrations of the learner database, oldest first.
#include "store/schema.h"

#include "store/sqlite.h"

#include <sqlite3.h>

#include <string>

namespace quillmore_engine::store {
namespace {

// Version 1, the learner store. Files from before versions were numbered hold some of these tables
// already (without events.pattern, which the step adds), so every statement keeps what exists.
constexpr const char* kLearnerStore = R"sql(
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

// Adds the column unless the table has it already.
Status ensure_column(sqlite3* db, std::string_view table, std::string_view column, std::string_view declaration) {
    // SQLite's ADD COLUMN has no IF NOT EXISTS, so the table's present columns are read first.
    // Identifiers cannot be bound as parameters, which is why the names are pasted into the SQL
    // here and in the ALTER below; they have to be plain identifiers. A table that does not exist
    // yields no rows here, and the ALTER then reports it.
    auto info = Statement::prepare(db, "PRAGMA table_info(" + std::string(table) + ")");
    if (!info) return info.error();
    for (;;) {
        auto row = info->step();
        if (!row) return row.error();
        if (!*row) break;
        // Each row of table_info describes one column, with its position in field 0 and its name
        // in field 1. The comparison is exact although SQLite ignores case in column names, so
        // pass the name spelled as the table has it; otherwise the ALTER fails on a duplicate
        // column.
        auto name = info->text(1);
        if (name && *name == column) return {};
    }
    // Reached only when no row matched. A NOT NULL declaration needs a default that is not NULL,
    // as SQLite refuses to add such a column to a table with rows. Rows already there then read as
    // that default.
    const std::string alter = "ALTER TABLE " + std::string(table) + " ADD COLUMN " + std::string(column) + " " +
                              std::string(declaration);
    return exec(db, alter.c_str());
}

// Both a new file and an old one end with the same events columns: the script creates the table
// without pattern, and the second step adds it where it is missing. Events from before the column
// existed keep an empty pattern, which is why the back-fill in Store::init works out its keys from
// the texts instead of reading this column.
Status learner_store(sqlite3* db) {
    // Has to run first, since the ALTER needs the events table to exist. IF NOT EXISTS looks only
    // at the name: an events table that is already there keeps its own columns, whatever this
    // script lists.
    if (Status s = exec(db, kLearnerStore); !s) return s;
    return ensure_column(db, "events", "pattern", "TEXT NOT NULL DEFAULT ''");
}

// Version 2, the indexes and running totals behind stats and profile, so that neither reads the
// whole history. Triggers keep the totals as rows of events, items and attempts come and go, in
// the transaction of the row that changes them.
constexpr const char* kSummaries = R"sql(
CREATE INDEX events_outcome_ts ON events(outcome, ts, category);
CREATE INDEX events_ts ON events(ts, category);
CREATE INDEX items_recurring ON items(wild_count DESC, last_seen DESC, pattern);
-- The practicable items (the store's kPracticable, written out) by due time, and the ones not
-- retired by box, for the due, learning and mastered counts.
CREATE INDEX items_practicable ON items(due) WHERE retired = 0
    AND (category NOT IN ('spelling', 'capitalization', 'punctuation') OR wild_count >= 2)
    AND (category <> 'long_sentence' OR wild_count >= 3);
CREATE INDEX items_mastery ON items(box, last_seen) WHERE retired = 0;
CREATE INDEX attempts_pattern ON attempts(pattern);
CREATE INDEX attempts_ts ON attempts(ts);

-- Events by every key the summaries group them by.
CREATE TABLE event_totals (
    category TEXT NOT NULL,
    source TEXT NOT NULL,
    app TEXT NOT NULL,
    outcome TEXT NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (category, source, app, outcome)
) WITHOUT ROWID;
INSERT INTO event_totals (category, source, app, outcome, count)
    SELECT category, source, app, outcome, COUNT(*) FROM events GROUP BY category, source, app, outcome;
CREATE TRIGGER event_totals_count AFTER INSERT ON events BEGIN
    INSERT INTO event_totals (category, source, app, outcome, count)
        VALUES (NEW.category, NEW.source, NEW.app, NEW.outcome, 1)
        ON CONFLICT DO UPDATE SET count = count + 1;
END;
CREATE TRIGGER event_totals_uncount AFTER DELETE ON events BEGIN
    UPDATE event_totals SET count = count - 1
        WHERE category = OLD.category AND source = OLD.source AND app = OLD.app AND outcome = OLD.outcome;
    DELETE FROM event_totals
        WHERE category = OLD.category AND source = OLD.source AND app = OLD.app AND outcome = OLD.outcome
          AND count <= 0;
END;

-- Events by day (whole days since the epoch, rounded down), category and outcome: a time window
-- adds up its whole days here and reads only the events of its first, partial day.
CREATE TABLE event_days (
    day INTEGER NOT NULL,
    category TEXT NOT NULL,
    outcome TEXT NOT NULL,
    count INTEGER NOT NULL,
    PRIMARY KEY (day, category, outcome)
) WITHOUT ROWID;
INSERT INTO event_days (day, category, outcome, count)
    SELECT CASE WHEN ts >= 0 THEN ts / 86400 ELSE -1 - (-1 - ts) / 86400 END, category, outcome, COUNT(*)
    FROM events GROUP BY 1, 2, 3;
CREATE TRIGGER event_days_count AFTER INSERT ON events BEGIN
    INSERT INTO event_days (day, category, outcome, count)
        VALUES (CASE WHEN NEW.ts >= 0 THEN NEW.ts / 86400 ELSE -1 - (-1 - NEW.ts) / 86400 END,
                NEW.category, NEW.outcome, 1)
        ON CONFLICT DO UPDATE SET count = count + 1;
END;
CREATE TRIGGER event_days_uncount AFTER DELETE ON events BEGIN
    UPDATE event_days SET count = count - 1
        WHERE day = CASE WHEN OLD.ts >= 0 THEN OLD.ts / 86400 ELSE -1 - (-1 - OLD.ts) / 86400 END
          AND category = OLD.category AND outcome = OLD.outcome;
    DELETE FROM event_days
        WHERE day = CASE WHEN OLD.ts >= 0 THEN OLD.ts / 86400 ELSE -1 - (-1 - OLD.ts) / 86400 END
          AND category = OLD.category AND outcome = OLD.outcome AND count <= 0;
END;

-- Practice answers by the category of their item: the attempts whose pattern has an item, at
-- whatever time the item was made.
CREATE TABLE practice_totals (
    category TEXT PRIMARY KEY,
    attempts INTEGER NOT NULL,
    correct INTEGER NOT NULL
) WITHOUT ROWID;
INSERT INTO practice_totals (category, attempts, correct)
    SELECT i.category, COUNT(*), SUM(a.correct) FROM attempts a JOIN items i ON a.pattern = i.pattern
    GROUP BY i.category;
CREATE TRIGGER practice_totals_attempt AFTER INSERT ON attempts BEGIN
    INSERT INTO practice_totals (category, attempts, correct)
        SELECT category, 1, NEW.correct FROM items WHERE pattern = NEW.pattern
        ON CONFLICT DO UPDATE SET attempts = attempts + 1, correct = correct + excluded.correct;
END;
CREATE TRIGGER practice_totals_item AFTER INSERT ON items BEGIN
    INSERT INTO practice_totals (category, attempts, correct)
        SELECT NEW.category, COUNT(*), COALESCE(SUM(correct), 0) FROM attempts WHERE pattern = NEW.pattern
        ON CONFLICT DO UPDATE SET attempts = attempts + excluded.attempts, correct = correct + excluded.correct;
END;
CREATE TRIGGER practice_totals_unattempt AFTER DELETE ON attempts BEGIN
    UPDATE practice_totals SET attempts = attempts - 1, correct = correct - OLD.correct
        WHERE category = (SELECT category FROM items WHERE pattern = OLD.pattern);
END;
CREATE TRIGGER practice_totals_unitem AFTER DELETE ON items BEGIN
    UPDATE practice_totals
        SET attempts = attempts - (SELECT COUNT(*) FROM attempts WHERE pattern = OLD.pattern),
            correct = correct - (SELECT COALESCE(SUM(correct), 0) FROM attempts WHERE pattern = OLD.pattern)
        WHERE category = OLD.category;
END;
)sql";

// Its statements have no IF NOT EXISTS, so a second run would fail; user_version keeps it to one
// run per file. Seeding the totals and creating the triggers share the transaction of Store::init,
// so no event falls between them or counts twice. SQL division truncates toward zero, hence the
// CASE for negative times: ts -1 gives day -1 and ts -86401 gives day -2, where plain division
// would give 0 and -1. The triggers follow inserts and deletes only, so an UPDATE that changes a
// grouped column, or the pattern of an item or attempt, would leave the totals wrong.
Status summaries(sqlite3* db) { return exec(db, kSummaries); }

// Version 3, the weak-word counts by day and the lesson cache. Engines of version 2 made these
// tables at first use, so a file of version 2 may hold them already, rows and all.
constexpr const char* kVocabularyAndLessons = R"sql(
CREATE TABLE IF NOT EXISTS vocab_counts (
    day INTEGER NOT NULL,
    word_group TEXT NOT NULL,
    count INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (day, word_group)
);
CREATE TABLE IF NOT EXISTS vocab_words (
    day INTEGER PRIMARY KEY,
    words INTEGER NOT NULL DEFAULT 0
);
CREATE TABLE IF NOT EXISTS lessons (
    category TEXT PRIMARY KEY,
    ts INTEGER NOT NULL,
    level TEXT NOT NULL DEFAULT '',
    body TEXT NOT NULL
);
)sql";

// Rows already in these tables survive, because IF NOT EXISTS skips a table that is present. It
// would skip one with different columns just as silently, so a later change to these tables needs
// a migration of its own and not an edit of this script.
Status vocabulary_and_lessons(sqlite3* db) { return exec(db, kVocabularyAndLessons); }

// Store::init walks this array in order and skips each version the file already has: a new file,
// whose user_version is 0, runs all three, and a file at 1 runs 2 and 3. It then stores the last
// number once. Each function runs inside the transaction init opened, so a script must contain no
// BEGIN or COMMIT: the first would fail, and the second would make a half-finished upgrade
// permanent. The names appear in init's error message when a migration fails.
constexpr Migration kMigrations[] = {
    {1, "learner store", learner_store},
    {2, "summary indexes and totals", summaries},
    {3, "vocabulary counts and lessons", vocabulary_and_lessons},
};

}  // namespace

// The span points at a constant array that lives as long as the program, so callers may keep it.
std::span<const Migration> migrations() { return kMigrations; }

// Takes the last entry and not the largest number, so the array has to stay in ascending order.
// The result is both what Store::init writes to user_version and the limit above which a file
// counts as written by a newer engine. Were it too low, the next opening would run a finished
// migration again, and the plain CREATE statements of version 2 would fail.
int schema_version() { return kMigrations[std::size(kMigrations) - 1].version; }

}  // namespace quillmore_engine::store
