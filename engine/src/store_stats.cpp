// The learner's summaries: the stats of the progress history, the practice streak and the profile.
#include "store.h"

#include "clarity.h"
#include "sqlite.h"
#include "store_sql.h"

#include <algorithm>

namespace quillmore_engine::store {
namespace {

// Computes the learner's summaries directly from the rows of events, attempts and items, grouping
// and counting in SQL and stepping through the results. Each main query is prepared, bound where
// it has parameters, and stepped until it reports no more rows; a failing step ends the call with
// an error. profile gathers the category, mistake, rejection and application lists, then adds
// counters that fall back to zero, and derives the focus areas from the category rows. The day
// numbers from practice_days must arrive newest first and without repeats, because streak_from
// compares neighbours.
constexpr std::int64_t kWeek = 604'800;
constexpr std::int64_t kTwoWeeks = 1'209'600;
constexpr std::int64_t kFourWeeks = 2'419'200;
constexpr std::int64_t kDay = 86'400;
// Equals 14 hours; larger offsets in either direction are cut to this by streak_info.
constexpr std::int64_t kUtcOffsetBound = 50'400;
constexpr std::int64_t kStreakDaysRead = 400;
// Also the longest streak profile can report, since streak_from counts only the days it is given.
constexpr std::int64_t kProfileStreakDays = 60;

// Mastered: in a high box and not seen in the learner's writing for three weeks.
constexpr std::string_view kMastered = "(box >= 5 AND ?1 - last_seen > 1814400)";

// Compares two periods of equal length. With 4 before, 2 now is improving (2 is under 2.8), 5 is
// steady and 7 is worse (the bar is 6.2). Totals under three are always steady, so a single new
// mistake raises no alarm.
const char* trend(std::int64_t recent, std::int64_t previous) {
    if (recent + previous < 3) return "steady";
    if (static_cast<double>(previous) * 0.7 >= static_cast<double>(recent)) return "improving";
    if (static_cast<double>(recent) >= static_cast<double>(previous) * 1.3 + 1.0) return "worse";
    return "steady";
}

// The mastered test mirrors kMastered and has to change with it. An item in a high box that turned
// up again within the three weeks falls back to learning, or to new if it has no practice.
const char* item_status(const practice::Item& item, std::int64_t now) {
    if (item.box >= 5 && now - item.last_seen > 1'814'400) return "mastered";
    return item.practiced != 0 ? "learning" : "new";
}

// Consecutive days ending at the latest practice day; none when that day is before yesterday.
std::uint64_t streak_from(const std::vector<std::int64_t>& days_desc, std::int64_t today) {
    // The latest day may be today or yesterday: for today 50, a list starting at 49 still counts,
    // while one starting at 48 gives 0.
    if (days_desc.empty() || days_desc.front() < today - 1) return 0;
    std::uint64_t run = 1;
    // Stops at the first gap, so days 49, 48, 47, 45 make a run of 3.
    for (size_t i = 1; i < days_desc.size() && days_desc[i] == days_desc[i - 1] - 1; ++i) ++run;
    return run;
}

std::int64_t count_or_zero(sqlite3* db, const std::string& statement, std::int64_t now) {
    auto count = query_integer(db, statement, now);
    return count ? *count : 0;
}

}  // namespace

Result<nlohmann::json> Store::stats(std::int64_t now) {
    // Counts all events, while the category list stops at 20 rows, so the two can differ.
    auto total = query_integer(db_, "SELECT COUNT(*) FROM events");
    if (!total) return total.error();

    auto by_category = Statement::prepare(
        db_,
        "SELECT category, COUNT(*), SUM(CASE WHEN outcome = 'accepted' THEN 1 ELSE 0 END), "
        "SUM(CASE WHEN ts >= ?1 THEN 1 ELSE 0 END) FROM events GROUP BY category "
        "ORDER BY COUNT(*) DESC, category ASC LIMIT 20");
    if (!by_category) return by_category.error();
    // The bound has no upper end, and an event exactly one week old is included in last7days.
    if (Status s = by_category->bind(1, now - kWeek); !s) return s.error();
    nlohmann::json categories = nlohmann::json::array();
    for (;;) {
        auto row = by_category->step();
        if (!row) return row.error();
        // False from step marks the end of the rows, which is distinct from the error handled just
        // above.
        if (!*row) break;
        auto category = by_category->text(0);
        if (!category) return category.error();
        auto count = by_category->integer(1);
        if (!count) return count.error();
        auto accepted = by_category->integer(2);
        if (!accepted) return accepted.error();
        auto last7days = by_category->integer(3);
        if (!last7days) return last7days.error();
        categories.push_back(
            {{"category", *category}, {"count", *count}, {"accepted", *accepted}, {"last7days", *last7days}});
    }

    auto recent = Statement::prepare(db_,
                                     "SELECT ts, category, original, replacement, message, outcome FROM events "
                                     "WHERE outcome = 'accepted' ORDER BY ts DESC, id DESC LIMIT 30");
    if (!recent) return recent.error();
    nlohmann::json recent_rows = nlohmann::json::array();
    for (;;) {
        auto row = recent->step();
        if (!row) return row.error();
        if (!*row) break;
        auto ts = recent->integer(0);
        if (!ts) return ts.error();
        nlohmann::json entry{{"ts", *ts}};
        const char* keys[] = {"category", "original", "replacement", "message", "outcome"};
        // keys[i] names column i + 1, because column 0 is ts; the array and the SELECT list must
        // keep the same order.
        for (int i = 0; i < 5; ++i) {
            auto t = recent->text(i + 1);
            if (!t) return t.error();
            entry[keys[i]] = std::move(*t);
        }
        recent_rows.push_back(std::move(entry));
    }
    return nlohmann::json{{"total", *total}, {"by_category", categories}, {"recent", recent_rows}};
}

Result<std::vector<std::int64_t>> Store::practice_days(std::int64_t utc_offset, std::int64_t max_days) {
    // The offset is added before the division so that days change at the learner's midnight: with
    // an offset of 3600, an answer at 82800 already belongs to day 1. DISTINCT and the descending
    // order give streak_from the strictly falling list it needs.
    auto stmt = Statement::prepare(
        db_, "SELECT DISTINCT (ts + ?1) / 86400 AS day FROM attempts ORDER BY day DESC LIMIT ?2");
    if (!stmt) return stmt.error();
    if (Status s = stmt->bind_all(utc_offset, max_days); !s) return s.error();
    std::vector<std::int64_t> days;
    for (;;) {
        auto row = stmt->step();
        if (!row) return row.error();
        if (!*row) break;
        if (auto day = stmt->integer(0)) days.push_back(*day);
    }
    return days;
}

StreakInfo Store::streak_info(std::int64_t now, std::int64_t utc_offset) {
    // Cut once and then used for both the stored answers and today, so their day numbers can be
    // compared.
    const std::int64_t offset = std::clamp(utc_offset, -kUtcOffsetBound, kUtcOffsetBound);
    StreakInfo info;
    auto days = practice_days(offset, kStreakDaysRead);
    // If the days cannot be read, the list stays empty and the result shows no streak instead of
    // an error.
    std::vector<std::int64_t> list = days ? std::move(*days) : std::vector<std::int64_t>{};

    if (auto stmt = Statement::prepare(db_, "SELECT MAX(ts) FROM attempts"); stmt) {
        if (auto row = stmt->step(); row && *row) {
            // MAX over an empty table returns a row with NULL, so the value is read as nullable.
            if (auto last = stmt->nullable_integer(0)) info.last_practice = *last;
        }
    }
    const std::int64_t today = (now + offset) / kDay;
    info.streak_days = streak_from(list, today);
    info.practiced_today = !list.empty() && list.front() == today;
    return info;
}

// Practice figures reach a category through the item an attempt belongs to, so attempts whose
// pattern has no item are not counted. Failures in the main queries end the call, while rows that
// cannot be read in the recurring, rejected and application lists are passed over.
Result<nlohmann::json> Store::profile(std::int64_t now) {
    // Category rows with their trend and practice figures.
    auto by_category = Statement::prepare(
        db_,
        "SELECT e.category, COUNT(*) AS total, "
        "SUM(CASE WHEN e.ts >= ?1 THEN 1 ELSE 0 END), "
        "SUM(CASE WHEN e.ts >= ?2 AND e.ts < ?1 THEN 1 ELSE 0 END), "
        "(SELECT COUNT(*) FROM attempts a JOIN items i ON a.pattern = i.pattern WHERE i.category = e.category), "
        "(SELECT COALESCE(SUM(a.correct), 0) FROM attempts a JOIN items i ON a.pattern = i.pattern "
        "WHERE i.category = e.category) "
        "FROM events e WHERE e.outcome = 'accepted' AND e.category <> '' GROUP BY e.category "
        "ORDER BY total DESC, e.category ASC LIMIT 12");
    if (!by_category) return by_category.error();
    // The order matters: ?1 is two weeks ago and ?2 four weeks ago. An event at exactly ?1 counts
    // as recent and not as previous.
    if (Status s = by_category->bind_all(now - kTwoWeeks, now - kFourWeeks); !s) return s.error();
    nlohmann::json categories = nlohmann::json::array();
    for (;;) {
        auto row = by_category->step();
        if (!row) return row.error();
        if (!*row) break;
        auto category = by_category->text(0);
        if (!category) return category.error();
        std::int64_t numbers[5];
        for (int i = 0; i < 5; ++i) {
            auto n = by_category->integer(i + 1);
            if (!n) return n.error();
            numbers[i] = *n;
        }
        // The names follow the SELECT order of columns 1 to 5; moving a column in the statement
        // means moving its name here.
        auto [total, recent, previous, attempts, correct] = numbers;
        // Without attempts the accuracy is null instead of 0, so an unpractised category does not
        // look like one answered wrongly throughout.
        nlohmann::json accuracy = attempts >= 1
                                      ? nlohmann::json(static_cast<double>(correct) / static_cast<double>(attempts))
                                      : nlohmann::json(nullptr);
        categories.push_back({{"category", *category},
                              {"total", total},
                              {"recent", recent},
                              {"previous", previous},
                              {"trend", trend(recent, previous)},
                              {"practice_attempts", attempts},
                              {"practice_accuracy", accuracy}});
    }

    // Recurring mistakes.
    auto recurring_stmt = Statement::prepare(
        db_, sql({"SELECT ", kItemColumns,
                  " FROM items WHERE retired = 0 AND wild_count >= 2 AND category <> 'long_sentence' "
                  "ORDER BY wild_count DESC, last_seen DESC, pattern ASC LIMIT 15"}));
    if (!recurring_stmt) return recurring_stmt.error();
    nlohmann::json recurring = nlohmann::json::array();
    for (;;) {
        auto row = recurring_stmt->step();
        if (!row) return row.error();
        if (!*row) break;
        auto item = read_item(*recurring_stmt);
        // Only this row is dropped; the list can therefore hold fewer entries than the query
        // returned.
        if (!item) continue;
        recurring.push_back({{"category", item->category},
                             {"count", item->wild_count},
                             {"last_seen", item->last_seen},
                             {"message", item->message},
                             {"original", item->original},
                             {"pattern", item->pattern},
                             {"replacement", item->replacement},
                             {"status", item_status(*item, now)}});
    }

    // Suggestions the learner mostly turns down.
    auto rejected_stmt = Statement::prepare(
        db_,
        "SELECT category, source, COUNT(*), SUM(CASE WHEN outcome IN ('dismissed', 'never') THEN 1 ELSE 0 END) "
        "FROM events WHERE outcome IN ('accepted', 'acknowledged', 'dismissed', 'never') "
        "GROUP BY category, source HAVING COUNT(*) >= 5 ORDER BY category ASC, source ASC");
    if (!rejected_stmt) return rejected_stmt.error();
    nlohmann::json rejected = nlohmann::json::array();
    for (;;) {
        auto row = rejected_stmt->step();
        if (!row) return row.error();
        if (!*row) break;
        auto category = rejected_stmt->text(0);
        auto source = rejected_stmt->text(1);
        auto shown = rejected_stmt->integer(2);
        auto turned_down = rejected_stmt->integer(3);
        if (!category || !source || !shown || !turned_down) continue;
        // The divisor is at least 5 because of the HAVING clause.
        double rate = static_cast<double>(*turned_down) / static_cast<double>(*shown);
        // The limit itself is included: 6 of 10 is listed, 5 of 10 is not.
        if (rate < 0.6) continue;
        rejected.push_back({{"category", *category}, {"source", *source}, {"rejected_rate", rate}, {"shown", *shown}});
    }

    // Applications with the most accepted fixes.
    auto apps_stmt = Statement::prepare(db_,
                                        "SELECT app, COUNT(*) FROM events WHERE outcome = 'accepted' AND app <> '' "
                                        "GROUP BY app ORDER BY COUNT(*) DESC, app ASC LIMIT 6");
    if (!apps_stmt) return apps_stmt.error();
    nlohmann::json apps = nlohmann::json::array();
    for (;;) {
        auto row = apps_stmt->step();
        if (!row) return row.error();
        if (!*row) break;
        auto app = apps_stmt->text(0);
        auto count = apps_stmt->integer(1);
        if (!app || !count) continue;
        apps.push_back({{"app", *app}, {"count", *count}});
    }

    // NOT has to cover both halves of kMastered, which is why that text carries its own
    // parentheses; without them it would negate the box test alone.
    const std::int64_t learning = count_or_zero(
        db_, sql({"SELECT COUNT(*) FROM items WHERE ", kPracticable, " AND NOT ", kMastered}), now);
    // kMastered does not look at retired, so the condition is added here; the learning count gets
    // it from kPracticable.
    const std::int64_t mastered =
        count_or_zero(db_, sql({"SELECT COUNT(*) FROM items WHERE retired = 0 AND ", kMastered}), now);

    // Days are split at midnight UTC here, matching now / kDay below, so both sides of the
    // comparison use the same day numbers.
    auto days = practice_days(0, kProfileStreakDays);
    if (!days) return days.error();
    const std::uint64_t streak_days = streak_from(*days, now / kDay);

    const std::int64_t week_mistakes = count_or_zero(
        db_, "SELECT COUNT(*) FROM events WHERE outcome = 'accepted' AND ts >= ?1 - 604800", now);
    // Ends just before the week above begins, so no event is counted in both and the two figures
    // can be compared directly.
    const std::int64_t prev_week_mistakes = count_or_zero(
        db_, "SELECT COUNT(*) FROM events WHERE outcome = 'accepted' AND ts >= ?1 - 1209600 AND ts < ?1 - 604800", now);

    // Null until the clarity statistics are kept; the merge still keeps the clarity categories
    // out of the focus list, where they belong to the one "clarity" row.
    const nlohmann::json clarity_block = nullptr;
    // The merged rows go only into the focus areas; the "categories" key below is filled from the
    // local array.
    nlohmann::json focus = practice::focus_areas(clarity::merge_categories(categories, clarity_block));

    return nlohmann::json{
        {"apps", apps},
        {"categories", categories},
        {"clarity", clarity_block},
        {"due", due_count(now)},
        {"focus", focus},
        {"learning", learning},
        {"mastered", mastered},
        {"prev_week_mistakes", prev_week_mistakes},
        {"recurring", recurring},
        {"rejected", rejected},
        {"streak_days", streak_days},
        {"week_mistakes", week_mistakes},
    };
}

}  // namespace quillmore_engine::store
