// The learner's summaries: the stats of the progress history, the practice streak and the profile.
#include "store/store.h"

#include "learning/clarity.h"
#include "store/sqlite.h"
#include "store/store_sql.h"

#include <algorithm>

namespace quillmore_engine::store {
namespace {

constexpr std::int64_t kWeek = 604'800;
constexpr std::int64_t kTwoWeeks = 1'209'600;
constexpr std::int64_t kFourWeeks = 2'419'200;
constexpr std::int64_t kDay = 86'400;
constexpr std::int64_t kUtcOffsetBound = 50'400;
constexpr std::int64_t kStreakDaysRead = 400;
constexpr std::int64_t kProfileStreakDays = 60;

// Mastered: in a high box and not seen in the learner's writing for three weeks.
constexpr std::string_view kMastered = "(box >= 5 AND ?1 - last_seen > 1814400)";

const char* trend(std::int64_t recent, std::int64_t previous) {
    if (recent + previous < 3) return "steady";
    if (static_cast<double>(previous) * 0.7 >= static_cast<double>(recent)) return "improving";
    if (static_cast<double>(recent) >= static_cast<double>(previous) * 1.3 + 1.0) return "worse";
    return "steady";
}

const char* item_status(const practice::Item& item, std::int64_t now) {
    if (item.box >= 5 && now - item.last_seen > 1'814'400) return "mastered";
    return item.practiced != 0 ? "learning" : "new";
}

// Consecutive days ending at the latest practice day; none when that day is before yesterday.
std::uint64_t streak_from(const std::vector<std::int64_t>& days_desc, std::int64_t today) {
    if (days_desc.empty() || days_desc.front() < today - 1) return 0;
    std::uint64_t run = 1;
    for (size_t i = 1; i < days_desc.size() && days_desc[i] == days_desc[i - 1] - 1; ++i) ++run;
    return run;
}

std::int64_t count_or_zero(sqlite3* db, const std::string& statement, std::int64_t now) {
    auto count = query_integer(db, statement, now);
    return count ? *count : 0;
}

}  // namespace

Result<nlohmann::json> Store::stats(std::int64_t now) {
    auto total = query_integer(db_, "SELECT COUNT(*) FROM events");
    if (!total) return total.error();

    nlohmann::json categories = nlohmann::json::array();
    Status walked = for_each_row(
        prepare_bound(db_,
                      "SELECT category, COUNT(*), SUM(CASE WHEN outcome = 'accepted' THEN 1 ELSE 0 END), "
                      "SUM(CASE WHEN ts >= ?1 THEN 1 ELSE 0 END) FROM events GROUP BY category "
                      "ORDER BY COUNT(*) DESC, category ASC LIMIT 20",
                      now - kWeek),
        [&](Statement& row) -> Status {
            std::string category;
            std::int64_t count = 0, accepted = 0, last7days = 0;
            if (Status s = row.texts(0, {&category}); !s) return s;
            if (Status s = row.integers(1, {&count, &accepted, &last7days}); !s) return s;
            categories.push_back(
                {{"category", category}, {"count", count}, {"accepted", accepted}, {"last7days", last7days}});
            return {};
        });
    if (!walked) return walked.error();

    nlohmann::json recent = nlohmann::json::array();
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

Result<std::vector<std::int64_t>> Store::practice_days(std::int64_t utc_offset, std::int64_t max_days) {
    std::vector<std::int64_t> days;
    Status walked = for_each_row(
        prepare_bound(db_, "SELECT DISTINCT (ts + ?1) / 86400 AS day FROM attempts ORDER BY day DESC LIMIT ?2",
                      utc_offset, max_days),
        [&](Statement& row) {
            if (auto day = row.integer(0)) days.push_back(*day);
        });
    if (!walked) return walked.error();
    return days;
}

StreakInfo Store::streak_info(std::int64_t now, std::int64_t utc_offset) {
    const std::int64_t offset = std::clamp(utc_offset, -kUtcOffsetBound, kUtcOffsetBound);
    StreakInfo info;
    auto days = practice_days(offset, kStreakDaysRead);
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
    Status walked = for_each_row(
        prepare_bound(
            db_,
            "SELECT e.category, COUNT(*) AS total, "
            "SUM(CASE WHEN e.ts >= ?1 THEN 1 ELSE 0 END), "
            "SUM(CASE WHEN e.ts >= ?2 AND e.ts < ?1 THEN 1 ELSE 0 END), "
            "(SELECT COUNT(*) FROM attempts a JOIN items i ON a.pattern = i.pattern WHERE i.category = e.category), "
            "(SELECT COALESCE(SUM(a.correct), 0) FROM attempts a JOIN items i ON a.pattern = i.pattern "
            "WHERE i.category = e.category) "
            "FROM events e WHERE e.outcome = 'accepted' AND e.category <> '' GROUP BY e.category "
            "ORDER BY total DESC, e.category ASC LIMIT 12",
            now - kTwoWeeks, now - kFourWeeks),
        [&](Statement& row) -> Status {
            std::string category;
            std::int64_t total = 0, recent = 0, previous = 0, attempts = 0, correct = 0;
            if (Status s = row.texts(0, {&category}); !s) return s;
            if (Status s = row.integers(1, {&total, &recent, &previous, &attempts, &correct}); !s) return s;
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
    walked = for_each_row(
        Statement::prepare(db_, sql({"SELECT ", kItemColumns,
                                     " FROM items WHERE retired = 0 AND wild_count >= 2 AND category <> 'long_sentence' "
                                     "ORDER BY wild_count DESC, last_seen DESC, pattern ASC LIMIT 15"})),
        [&](Statement& row) {
            auto item = read_item(row);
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
    walked = for_each_row(
        Statement::prepare(
            db_,
            "SELECT category, source, COUNT(*), SUM(CASE WHEN outcome IN ('dismissed', 'never') THEN 1 ELSE 0 END) "
            "FROM events WHERE outcome IN ('accepted', 'acknowledged', 'dismissed', 'never') "
            "GROUP BY category, source HAVING COUNT(*) >= 5 ORDER BY category ASC, source ASC"),
        [&](Statement& row) {
            std::string category, source;
            std::int64_t shown = 0, turned_down = 0;
            if (!row.texts(0, {&category, &source}) || !row.integers(2, {&shown, &turned_down})) return;
            double rate = static_cast<double>(turned_down) / static_cast<double>(shown);
            if (rate < 0.6) return;
            rejected.push_back({{"category", category}, {"source", source}, {"rejected_rate", rate}, {"shown", shown}});
        });
    if (!walked) return walked.error();

    // Applications with the most accepted fixes.
    nlohmann::json apps = nlohmann::json::array();
    walked = for_each_row(Statement::prepare(db_,
                                             "SELECT app, COUNT(*) FROM events WHERE outcome = 'accepted' AND app <> '' "
                                             "GROUP BY app ORDER BY COUNT(*) DESC, app ASC LIMIT 6"),
                          [&](Statement& row) {
                              std::string app;
                              std::int64_t count = 0;
                              if (!row.texts(0, {&app}) || !row.integers(1, {&count})) return;
                              apps.push_back({{"app", app}, {"count", count}});
                          });
    if (!walked) return walked.error();

    const std::int64_t learning = count_or_zero(
        db_, sql({"SELECT COUNT(*) FROM items WHERE ", kPracticable, " AND NOT ", kMastered}), now);
    const std::int64_t mastered =
        count_or_zero(db_, sql({"SELECT COUNT(*) FROM items WHERE retired = 0 AND ", kMastered}), now);

    auto days = practice_days(0, kProfileStreakDays);
    if (!days) return days.error();
    const std::uint64_t streak_days = streak_from(*days, now / kDay);

    const std::int64_t week_mistakes = count_or_zero(
        db_, "SELECT COUNT(*) FROM events WHERE outcome = 'accepted' AND ts >= ?1 - 604800", now);
    const std::int64_t prev_week_mistakes = count_or_zero(
        db_, "SELECT COUNT(*) FROM events WHERE outcome = 'accepted' AND ts >= ?1 - 1209600 AND ts < ?1 - 604800", now);

    auto clarity_block = clarity::profile(*this, now);
    if (!clarity_block) return clarity_block.error();
    // The clarity categories count in the focus list as one "clarity" row; "categories" keeps them.
    nlohmann::json focus = practice::focus_areas(clarity::merge_categories(categories, *clarity_block));

    return nlohmann::json{
        {"apps", apps},
        {"categories", categories},
        {"clarity", std::move(*clarity_block)},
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
