// The learner's summaries: the stats of the progress history, the practice streak and the profile.
#include "store/store.h"

#include "store/sqlite.h"
#include "store/store_sql.h"

#include <algorithm>
#include <limits>
#include <span>
#include <string>

namespace quillmore_engine::store {
namespace {

// Builds the learner's summaries by combining running totals with raw rows. All-time figures come
// from the total tables, while time windows join whole days from event_days with single events of
// the window's first day; since computes the bounds and events_since_sql the matching subquery.
// The bounds must be bound in the order from, day, next_day, starting at the parameter number
// given to the subquery. Practice days are collected newest first by practice_days and turned into
// a streak by streak_from, for both streak_info and profile. Most failed reads end a summary with
// an error, but the helper count_or_zero and streak_info fall back to empty values.
constexpr std::int64_t kWeek = 604'800;
constexpr std::int64_t kTwoWeeks = 1'209'600;
constexpr std::int64_t kFourWeeks = 2'419'200;
constexpr std::int64_t kDay = 86'400;
// 14 hours in seconds, the furthest streak_info lets an offset move the day boundary in either
// direction.
constexpr std::int64_t kUtcOffsetBound = 50'400;
// The number of days read also caps the streak: a run of 100 days shows as 100 in streak_info but
// as 60 in profile, which reads kProfileStreakDays.
constexpr std::int64_t kStreakDaysRead = 400;
constexpr std::int64_t kProfileStreakDays = 60;

// Mastered: in a high box and not seen in the learner's writing for three weeks (?1 is the time
// three weeks ago); it reads the index items_mastery.
constexpr std::string_view kMastered = "retired = 0 AND box >= 5 AND last_seen < ?1";
// 21 days of 86400 seconds. item_status holds the same figure as a literal, so the two must change
// together for the counts and the status labels to agree.
constexpr std::int64_t kMasteredAfter = 1'814'400;

// The events per category from a time on: the whole days after its day from the daily totals,
// and the events of its own day from the time index. Parameter `first` is the time, the next its
// day, the one after the start of the following day (Since); `outcome` is empty or an
// " AND outcome = ..." term.
std::string events_since_sql(std::string_view outcome, std::string_view index, int first) {
    // Three consecutive parameter numbers let one statement hold several windows: profile uses 1
    // to 3 for one and 4 to 6 for the other.
    const std::string time = "?" + std::to_string(first);
    const std::string day = "?" + std::to_string(first + 1);
    const std::string next_day = "?" + std::to_string(first + 2);
    // For a window from 100000, the day is 1 and the next day starts at 172800: events from 100000
    // to 172799 are counted singly, and days 2 onwards come from the totals, so nothing is counted
    // twice. UNION ALL matters, because a category with 4 in both halves must add up to 8, and
    // UNION would drop one of the equal rows. The outcome term goes into both halves to filter
    // them alike.
    return sql({"SELECT category, SUM(n) AS n FROM (SELECT category, SUM(count) AS n FROM event_days WHERE day > ", day,
                outcome, " GROUP BY category UNION ALL SELECT category, COUNT(*) FROM events INDEXED BY ", index,
                " WHERE ts >= ", time, " AND ts < ", next_day, outcome, " GROUP BY category) GROUP BY category"});
}

// The texts as a list of SQL string literals: "'a', 'b'".
std::string literals(std::span<const std::string_view> texts) {
    std::string list;
    for (std::string_view text : texts) {
        // Even an empty text adds its two quotes, so a list that is still empty means that this is
        // the first text.
        if (!list.empty()) list += ", ";
        list += '\'';
        for (char c : text) {
            // A quote inside a text is doubled, as SQL requires: it's becomes 'it''s'.
            if (c == '\'') list += '\'';
            list += c;
        }
        list += '\'';
    }
    return list;
}

// ?1, ?2 and ?3 of events_since for a time.
struct Since {
    std::int64_t from, day, next_day;
};

Since since(std::int64_t from) {
    // Rounds down for negative times too, where plain division would round towards zero: -1 gives
    // day -1 and -86401 gives day -2. Writing it as -1 - from also avoids overflow at the smallest
    // 64-bit value.
    const std::int64_t day = from >= 0 ? from / kDay : -1 - (-1 - from) / kDay;
    std::int64_t next_day = 0;
    // Close to the largest time the next day's start does not fit in 64 bits; the maximum then
    // stands in as the upper bound.
    if (__builtin_mul_overflow(day + 1, kDay, &next_day)) next_day = std::numeric_limits<std::int64_t>::max();
    return {from, day, next_day};
}

// Fewer recent events count as better. With 10 before, 6 now is improving, 12 is steady and 15 is
// worse. The added 1.0 damps small numbers: going from 2 to 3 stays steady because the bar is 3.6,
// while going from 2 to 4 is worse. Below three events in total there is no verdict but steady.
const char* trend(std::int64_t recent, std::int64_t previous) {
    if (recent + previous < 3) return "steady";
    if (static_cast<double>(previous) * 0.7 >= static_cast<double>(recent)) return "improving";
    if (static_cast<double>(recent) >= static_cast<double>(previous) * 1.3 + 1.0) return "worse";
    return "steady";
}

// Mastery is tested first and does not look at practiced. An item in box 5 last seen exactly 21
// days ago is not mastered yet, since the comparison is strict, as in kMastered.
const char* item_status(const practice::Item& item, std::int64_t now) {
    if (item.box >= 5 && now - item.last_seen > 1'814'400) return "mastered";
    return item.practiced != 0 ? "learning" : "new";
}

// Consecutive days ending at the latest practice day; none when that day is before yesterday.
std::uint64_t streak_from(const std::vector<std::int64_t>& days_desc, std::int64_t today) {
    // Yesterday is still accepted, so a streak does not drop to zero before the learner has
    // practised today. With today 100 and days 99, 98, 96 the result is 2.
    if (days_desc.empty() || days_desc.front() < today - 1) return 0;
    std::uint64_t run = 1;
    // Relies on strictly falling days: a repeated day would end the run early.
    for (size_t i = 1; i < days_desc.size() && days_desc[i] == days_desc[i - 1] - 1; ++i) ++run;
    return run;
}

// A failed query reads as 0, so one broken counter does not cost the caller the whole profile.
std::int64_t count_or_zero(sqlite3* db, const std::string& statement, std::int64_t now) {
    auto count = query_integer(db, statement, now);
    return count ? *count : 0;
}

}  // namespace

// The counts come from the running totals; only the last week's answers are read, through the
// time index.
Result<nlohmann::json> Store::stats(std::int64_t now) {
    // Covers every category, whereas the list below stops at 20, so the listed counts can add up
    // to less than this total.
    auto total = query_integer(db_, "SELECT COALESCE(SUM(count), 0) FROM event_totals");
    if (!total) return total.error();

    nlohmann::json categories = nlohmann::json::array();
    const Since week = since(now - kWeek);
    // The LEFT JOIN keeps categories that had no event in the last week; their missing w.n becomes
    // 0. The three bounds are bound in the order that events_since_sql numbers its parameters.
    Status walked = for_each_row(
        prepare_bound(db_,
                      sql({"SELECT t.category, t.count, t.accepted, COALESCE(w.n, 0) FROM "
                           "(SELECT category, SUM(count) AS count, "
                           "SUM(CASE WHEN outcome = 'accepted' THEN count ELSE 0 END) AS accepted "
                           "FROM event_totals GROUP BY category) AS t LEFT JOIN (",
                           events_since_sql("", "events_ts", 1),
                           ") AS w ON w.category = t.category ORDER BY t.count DESC, t.category ASC LIMIT 20"}),
                      week.from, week.day, week.next_day),
        [&](Statement& row) -> Status {
            std::string category;
            std::int64_t count = 0, accepted = 0, last7days = 0;
            // An unreadable row fails the whole call rather than leaving a gap in the figures.
            if (Status s = row.texts(0, {&category}); !s) return s;
            if (Status s = row.integers(1, {&count, &accepted, &last7days}); !s) return s;
            categories.push_back(
                {{"category", category}, {"count", count}, {"accepted", accepted}, {"last7days", last7days}});
            return {};
        });
    if (!walked) return walked.error();

    nlohmann::json recent = nlohmann::json::array();
    // Events that share a second are ordered by id, so the choice of the newest 30 stays stable.
    walked = for_each_row(
        Statement::prepare(db_,
                           "SELECT ts, category, original, replacement, message, outcome FROM events "
                           "WHERE outcome = 'accepted' ORDER BY ts DESC, id DESC LIMIT 30"),
        [&](Statement& row) -> Status {
            std::int64_t ts = 0;
            std::string category, original, replacement, message, outcome;
            if (Status s = row.integers(0, {&ts}); !s) return s;
            if (Status s = row.texts(1, {&category, &original, &replacement, &message, &outcome}); !s) return s;
            recent.push_back({{"ts", ts},
                              {"category", category},
                              {"original", original},
                              {"replacement", replacement},
                              {"message", message},
                              {"outcome", outcome}});
            return {};
        });
    if (!walked) return walked.error();
    return nlohmann::json{{"total", *total}, {"by_category", categories}, {"recent", recent}};
}

// Categories without a matching event are absent from the map, so a caller has to read a missing
// key as zero.
Result<std::map<std::string, std::int64_t>> Store::events_since(std::int64_t from,
                                                                std::span<const std::string_view> outcomes) {
    // An empty list of outcomes means no filter at all, so every outcome counts.
    const std::string term = outcomes.empty() ? std::string() : " AND outcome IN (" + literals(outcomes) + ")";
    const Since window = since(from);
    std::map<std::string, std::int64_t> counts;
    // INDEXED BY makes SQLite reject a statement that cannot use the named index, so the index has
    // to be chosen along with the outcome term.
    Status walked = for_each_row(
        prepare_bound(db_, events_since_sql(term, outcomes.empty() ? "events_ts" : "events_outcome_ts", 1),
                      window.from, window.day, window.next_day),
        [&](Statement& row) -> Status {
            std::string category;
            std::int64_t count = 0;
            if (Status s = row.texts(0, {&category}); !s) return s;
            if (Status s = row.integers(1, {&count}); !s) return s;
            // The outer GROUP BY yields each category once, so emplace has no duplicate to drop.
            counts.emplace(std::move(category), count);
            return {};
        });
    if (!walked) return walked.error();
    return counts;
}

Result<std::pair<std::int64_t, std::int64_t>> Store::practice_totals(std::span<const std::string_view> categories) {
    // With no categories the condition reads IN (), which SQLite accepts and which matches
    // nothing; the sums then come out as 0 through COALESCE.
    auto row = first_row(db_, "SELECT COALESCE(SUM(attempts), 0), COALESCE(SUM(correct), 0) FROM practice_totals "
                              "WHERE category IN (" + literals(categories) + ")");
    if (!row) return row.error();
    std::int64_t attempts = 0, correct = 0;
    if (Status s = row->integers(0, {&attempts, &correct}); !s) return s.error();
    return std::pair{attempts, correct};
}

// The latest practice days, newest first. Each day is found with one index seek: the latest
// answer before the start of the day found last. Days divide as SQLite does, truncating towards
// zero, so day 0 spans the second either side of the epoch.
Result<std::vector<std::int64_t>> Store::practice_days(std::int64_t utc_offset, std::int64_t max_days) {
    std::vector<std::int64_t> days;
    auto latest = Statement::prepare(db_, "SELECT MAX(ts) FROM attempts WHERE ts < ?1");
    if (!latest) return latest.error();
    std::int64_t before = std::numeric_limits<std::int64_t>::max();
    while (static_cast<std::int64_t>(days.size()) < max_days) {
        // The one prepared statement is reused for each day, with a bound that falls on every
        // pass; that is what ends the loop when max_days is not reached.
        if (Status s = latest->bind(1, before); !s) return s.error();
        auto ready = latest->step();
        if (!ready) return ready.error();
        auto ts = latest->nullable_integer(0);
        if (!ts) return ts.error();
        // The value has been read by now, and SQLite refuses a new binding on a stepped statement
        // until it is reset.
        if (Status s = latest->reset(); !s) return s.error();
        // MAX over no rows gives NULL, which here means that no earlier answer exists.
        if (!*ts) break;
        std::int64_t shifted = 0;
        if (__builtin_add_overflow(**ts, utc_offset, &shifted)) {
            before = **ts;  // no day of its own: the answers before it are looked at next
            continue;
        }
        const std::int64_t day = shifted / kDay;
        days.push_back(day);
        // First second of the day under truncating division. Day 2 starts at 172800, day 0 at
        // -86399 and day -1 at -172799.
        const std::int64_t first = day > 0 ? day * kDay : day * kDay - (kDay - 1);
        // Takes the day's start back to stored time. With an offset of 3600, an answer at 90000
        // shifts to 93600, which is day 1 starting at 86400, so the next search looks before
        // 82800. If the subtraction overflows, no earlier time can be represented and the walk is
        // complete.
        if (__builtin_sub_overflow(first, utc_offset, &before)) break;
    }
    return days;
}

StreakInfo Store::streak_info(std::int64_t now, std::int64_t utc_offset) {
    // The clamped offset serves both the day list and today below; using different offsets would
    // make the two day numbers incomparable.
    const std::int64_t offset = std::clamp(utc_offset, -kUtcOffsetBound, kUtcOffsetBound);
    StreakInfo info;
    auto days = practice_days(offset, kStreakDaysRead);
    // A failed read becomes an empty list, which gives a streak of 0 and practiced_today false.
    std::vector<std::int64_t> list = days ? std::move(*days) : std::vector<std::int64_t>{};

    if (auto last = query_nullable_integer(db_, "SELECT MAX(ts) FROM attempts")) info.last_practice = *last;
    const std::int64_t today = (now + offset) / kDay;
    info.streak_days = streak_from(list, today);
    info.practiced_today = !list.empty() && list.front() == today;
    return info;
}

Result<nlohmann::json> Store::profile(std::int64_t now) {
    // Category rows with their trend and practice figures.
    nlohmann::json categories = nlohmann::json::array();
    // Accepted fixes since two weeks ago, and since four.
    constexpr std::string_view kAccepted = " AND outcome = 'accepted'";
    // Both windows start at an exact second, not at a day boundary, so that one can be subtracted
    // from the other below.
    const Since two_weeks = since(now - kTwoWeeks);
    const Since four_weeks = since(now - kFourWeeks);
    // The four-week count includes the last two weeks, so previous is the difference: 9 since four
    // weeks ago and 4 since two give recent 4 and previous 5. The six bound values must follow the
    // numbering of the two subqueries, two weeks first.
    Status walked = for_each_row(
        prepare_bound(
            db_,
            sql({"SELECT t.category, t.total, COALESCE(r.n, 0), COALESCE(o.n, 0) - COALESCE(r.n, 0), "
                 "COALESCE(p.attempts, 0), COALESCE(p.correct, 0) FROM "
                 "(SELECT category, SUM(count) AS total FROM event_totals WHERE outcome = 'accepted' AND category <> '' "
                 "GROUP BY category) AS t LEFT JOIN (",
                 events_since_sql(kAccepted, "events_outcome_ts", 1), ") AS r ON r.category = t.category LEFT JOIN (",
                 events_since_sql(kAccepted, "events_outcome_ts", 4), ") AS o ON o.category = t.category "
                 "LEFT JOIN practice_totals AS p ON p.category = t.category "
                 "ORDER BY t.total DESC, t.category ASC LIMIT 12"}),
            two_weeks.from, two_weeks.day, two_weeks.next_day, four_weeks.from, four_weeks.day, four_weeks.next_day),
        [&](Statement& row) -> Status {
            std::string category;
            std::int64_t total = 0, recent = 0, previous = 0, attempts = 0, correct = 0;
            if (Status s = row.texts(0, {&category}); !s) return s;
            if (Status s = row.integers(1, {&total, &recent, &previous, &attempts, &correct}); !s) return s;
            // Null says the category has not been practised, which differs from an accuracy of 0,
            // and it avoids dividing by zero. Three correct out of four gives 0.75.
            nlohmann::json accuracy = attempts >= 1 ? nlohmann::json(static_cast<double>(correct) /
                                                                     static_cast<double>(attempts))
                                                    : nlohmann::json(nullptr);
            categories.push_back({{"category", category},
                                  {"total", total},
                                  {"recent", recent},
                                  {"previous", previous},
                                  {"trend", trend(recent, previous)},
                                  {"practice_attempts", attempts},
                                  {"practice_accuracy", accuracy}});
            return {};
        });
    if (!walked) return walked.error();

    // Recurring mistakes.
    nlohmann::json recurring = nlohmann::json::array();
    // The threshold is two sightings for every category here, so this list does not match the
    // practicable set, where some categories need only one.
    walked = for_each_row(
        Statement::prepare(db_, sql({"SELECT ", kItemColumns,
                                     " FROM items WHERE retired = 0 AND wild_count >= 2 AND category <> 'long_sentence' "
                                     "ORDER BY wild_count DESC, last_seen DESC, pattern ASC LIMIT 15"})),
        [&](Statement& row) {
            auto item = read_item(row);
            // An unreadable item is left out and the walk goes on; in the category rows above, the
            // same failure ends the profile.
            if (!item) return;
            recurring.push_back({{"category", item->category},
                                 {"count", item->wild_count},
                                 {"last_seen", item->last_seen},
                                 {"message", item->message},
                                 {"original", item->original},
                                 {"pattern", item->pattern},
                                 {"replacement", item->replacement},
                                 {"status", item_status(*item, now)}});
        });
    if (!walked) return walked.error();

    // Suggestions the learner mostly turns down.
    nlohmann::json rejected = nlohmann::json::array();
    // HAVING demands at least five shown, which keeps rates from tiny samples out and guarantees a
    // divisor above zero.
    walked = for_each_row(
        Statement::prepare(
            db_,
            "SELECT category, source, SUM(count), SUM(CASE WHEN outcome IN ('dismissed', 'never') THEN count ELSE 0 END) "
            "FROM event_totals WHERE outcome IN ('accepted', 'acknowledged', 'dismissed', 'never') "
            "GROUP BY category, source HAVING SUM(count) >= 5 ORDER BY category ASC, source ASC"),
        [&](Statement& row) {
            std::string category, source;
            std::int64_t shown = 0, turned_down = 0;
            if (!row.texts(0, {&category, &source}) || !row.integers(2, {&shown, &turned_down})) return;
            double rate = static_cast<double>(turned_down) / static_cast<double>(shown);
            // Three of five turned down is exactly 0.6 and is listed; two of five is not.
            if (rate < 0.6) return;
            rejected.push_back({{"category", category}, {"source", source}, {"rejected_rate", rate}, {"shown", shown}});
        });
    if (!walked) return walked.error();

    // Applications with the most accepted fixes.
    nlohmann::json apps = nlohmann::json::array();
    walked = for_each_row(Statement::prepare(db_,
                                             "SELECT app, SUM(count) FROM event_totals WHERE outcome = 'accepted' "
                                             "AND app <> '' GROUP BY app ORDER BY SUM(count) DESC, app ASC LIMIT 6"),
                          [&](Statement& row) {
                              std::string app;
                              std::int64_t count = 0;
                              if (!row.texts(0, {&app}) || !row.integers(1, {&count})) return;
                              apps.push_back({{"app", app}, {"count", count}});
                          });
    if (!walked) return walked.error();

    // Learning: practicable and not mastered, counted as the practicable ones less the mastered ones
    // among them, so that both counts read an index.
    const std::int64_t mastered_after = now - kMasteredAfter;
    auto practicable = query_integer(db_, sql({"SELECT COUNT(*) FROM items WHERE ", kPracticable}));
    // With 12 practicable items, 3 of them mastered, learning is 9. The second query needs both
    // conditions, because a mastered item need not be practicable and would otherwise be
    // subtracted without having been counted.
    const std::int64_t learning =
        (practicable ? *practicable : 0) -
        count_or_zero(db_, sql({"SELECT COUNT(*) FROM items WHERE ", kPracticable, " AND ", kMastered}), mastered_after);
    // Counts mastered items whether or not they are practicable, so learning and mastered need not
    // add up to the practicable count.
    const std::int64_t mastered = count_or_zero(db_, sql({"SELECT COUNT(*) FROM items WHERE ", kMastered}), mastered_after);

    // Offset 0 puts day boundaries at midnight UTC, so this streak can differ from streak_info,
    // which uses the caller's offset. A failure here also fails the whole profile.
    auto days = practice_days(0, kProfileStreakDays);
    if (!days) return days.error();
    const std::uint64_t streak_days = streak_from(*days, now / kDay);

    const std::int64_t week_mistakes = count_or_zero(
        db_, "SELECT COUNT(*) FROM events WHERE outcome = 'accepted' AND ts >= ?1 - 604800", now);
    // The upper bound is the lower bound of the week above, so an event exactly 604800 seconds old
    // belongs to the newer week and to no other.
    const std::int64_t prev_week_mistakes = count_or_zero(
        db_, "SELECT COUNT(*) FROM events WHERE outcome = 'accepted' AND ts >= ?1 - 1209600 AND ts < ?1 - 604800", now);

    return nlohmann::json{
        {"apps", apps},
        {"categories", categories},
        {"due", due_count(now)},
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
