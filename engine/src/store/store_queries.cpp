// Read-side queries of the learner store: due items, examples, skill trends and the personal
// dictionary. Counters and tests swallow failures; list reads for practice pass them up.
#include "store/store.h"

#include "common/unicode.h"
#include "protocol/text.h"
#include "store/items.h"
#include "store/sqlite.h"
#include "store/store_sql.h"

#include <sqlite3.h>

namespace quillmore_engine::store {

// Answers what is due for practice, which examples belong to a pattern, whether a skill is rising
// and which words the personal dictionary holds. The three due queries splice in the same
// kPracticable condition, so the count, the next time and the list agree on which items qualify.
// Item rows pass through read_item, whose column positions must stay in step with kItemColumns.
// Adding or removing a word also changes the retired state of the items for that word, inside the
// same transaction as the dictionary change.
Result<practice::Item> read_item(Statement& stmt) {
    practice::Item item;
    Status read = stmt.texts(0, {&item.pattern, &item.category, &item.original, &item.replacement, &item.message});
    if (read) read = stmt.integers(5, {&item.wild_count, &item.last_seen, &item.box, &item.practiced});
    if (!read) return read.error();
    return item;
}

// Zero means either that nothing is due or that the query failed. An item due exactly at now is
// counted here and left out by next_due, which looks strictly later.
std::int64_t Store::due_count(std::int64_t now) {
    auto count = query_integer(db_, sql({"SELECT COUNT(*) FROM items WHERE ", kPracticable, " AND due <= ?1"}), now);
    return count ? *count : 0;
}

std::optional<std::int64_t> Store::next_due(std::int64_t now) {
    // MIN over no rows still yields one row holding NULL, hence the nullable read; a failed query
    // also ends as nullopt.
    auto due = query_nullable_integer(db_, sql({"SELECT MIN(due) FROM items WHERE ", kPracticable, " AND due > ?1"}), now);
    return due ? *due : std::nullopt;
}

Result<std::vector<practice::Item>> Store::due_items(std::int64_t now, std::int64_t limit) {
    std::vector<practice::Item> items;
    // The term (practiced = 0) sorts as 0 for practiced items and 1 for the others, so items
    // already practiced come first and fresh ones fill what is left of the limit.
    Status walked = for_each_row(prepare_bound(db_,
                                               sql({"SELECT ", kItemColumns, " FROM items WHERE ", kPracticable,
                                                    " AND due <= ?1 ORDER BY (practiced = 0) ASC, wild_count DESC, "
                                                    "last_seen DESC, pattern ASC LIMIT ?2"}),
                                               now, limit),
                                 [&](Statement& row) -> Status {
                                     auto item = read_item(row);
                                     if (!item) return item.error();
                                     items.push_back(std::move(*item));
                                     return {};
                                 });
    if (!walked) return walked.error();
    return items;
}

Result<std::vector<practice::Example>> Store::examples(std::string_view pattern) {
    std::vector<practice::Example> examples;
    Status walked = for_each_row(
        prepare_bound(db_,
                      "SELECT before, wrong, answer, after, source FROM examples WHERE pattern = ?1 "
                      "ORDER BY ts ASC, id ASC",
                      pattern),
        [&](Statement& row) -> Status {
            practice::Example e;
            if (Status s = row.texts(0, {&e.before, &e.wrong, &e.answer, &e.after, &e.source}); !s) return s;
            examples.push_back(std::move(e));
            return {};
        });
    if (!walked) return walked.error();
    return examples;
}

bool Store::skill_rising(std::string_view skill, std::int64_t now) {
    // Both forms take the same two parameters; the clarity form names ?2 in a term that always holds.
    std::string category_test = skill == "clarity"
                                    ? "category IN (" + clarity::sql_list() + ") AND (?2 IS NULL OR ?2 IS NOT NULL)"
                                    : std::string("category = ?2");
    // An event exactly 604800 seconds old falls in the newer week and one exactly 1209600 seconds
    // old in the older. COALESCE is needed because SUM over no rows is NULL.
    auto row = first_row(
        db_,
        sql({"SELECT COALESCE(SUM(CASE WHEN ts >= ?1 - 604800 THEN 1 ELSE 0 END), 0), "
             "COALESCE(SUM(CASE WHEN ts < ?1 - 604800 THEN 1 ELSE 0 END), 0) FROM events WHERE ",
             category_test, " AND outcome IN ('accepted', 'acknowledged', 'observed') AND ts >= ?1 - 1209600"}),
        now, skill);
    if (!row) return false;
    auto this_week = row->integer(0);
    auto week_before = row->integer(1);
    // The rise must be strict: 3 against 3, or 0 against 0, is not rising.
    return this_week && week_before && *this_week > *week_before;
}

std::set<std::string> Store::user_words() {
    std::set<std::string> words;
    // A statement that fails gives no words, even after some rows; an unreadable row is skipped.
    Status walked = for_each_row(Statement::prepare(db_, "SELECT word FROM user_words"), [&](Statement& row) {
        if (auto word = row.text(0)) words.insert(std::move(*word));
    });
    if (!walked) return {};
    return words;
}

Status Store::add_word(std::string_view word) {
    auto tx = Transaction::begin(db_);
    if (!tx) return tx.error();
    // The word is stored in lower case, the form remove_word searches for.
    auto inserted = execute(db_, "INSERT OR IGNORE INTO user_words (word) VALUES (?1)", common::unicode::to_lower(word));
    if (!inserted) return inserted.error();
    if (Status s = set_word_items_retired(word, true); !s) return s;
    return tx->commit();
}

Result<std::vector<std::string>> Store::list_words() {
    std::vector<std::string> words;
    Status walked = for_each_row(Statement::prepare(db_, "SELECT word FROM user_words ORDER BY word ASC"),
                                 [&](Statement& row) {
                                     if (auto word = row.text(0)) words.push_back(std::move(*word));
                                 });
    if (!walked) return walked.error();
    return words;
}

Result<bool> Store::remove_word(std::string_view word) {
    // Trimmed and lowered to match the stored form, so " Foo " removes "foo".
    const std::string lower_word = common::unicode::to_lower(text::trim(word));
    auto tx = Transaction::begin(db_);
    if (!tx) return tx.error();
    auto deleted = execute(db_, "DELETE FROM user_words WHERE word = ?1", lower_word);
    if (!deleted) return deleted.error();
    // A word that was not in the dictionary leaves the items as they are; the caller gets false,
    // which is distinct from an error.
    if (*deleted == 0) {
        if (Status s = tx->commit(); !s) return s.error();
        return false;
    }
    if (Status s = set_word_items_retired(lower_word, false); !s) return s.error();
    if (Status s = tx->commit(); !s) return s.error();
    return true;
}

}  // namespace quillmore_engine::store
