// The stats, streak and profile summaries, with the time passed in.
#include "learning/profile.h"
#include "store/store.h"

#include <gtest/gtest.h>

namespace quillmore_engine::store {
namespace {

using protocol::Feedback;

// Times in the cases are whole seconds, so a window edge can be probed by moving one second past a
// multiple of this constant.
constexpr std::int64_t kDay = 86'400;
// A day boundary in UTC, so day arithmetic in the cases reads plainly.
constexpr std::int64_t T0 = 19'700 * kDay;

// Fills the record by position, so a change to the field order of Feedback must be matched here.
// The second field stays "grammar" whatever the category is, and the message is "msg", which the
// expected JSON rows below repeat.
Feedback fb(std::string category, std::string original, std::string replacement, std::string outcome,
            std::string source = "rules") {
    return Feedback{category, "grammar", source, original, replacement, "msg", outcome, "", ""};
}

// GoogleTest builds a new fixture object for each test, so every case starts with an empty
// in-memory database and no rows leak between tests. Cases write feedback and attempts with
// explicit times, then read a summary for an explicit now. Tests that need several independent
// databases open their own inside the body.
class Summaries : public ::testing::Test {
protected:
    Store store = Store::in_memory();

    // The replacement is fixed at "b", so calls with the same category and original repeat one
    // mistake: the defaults for grammar give the pattern grammar|a=>b used by the practice cases.
    // A failed ASSERT here returns from this helper only; the calling test carries on.
    void accept(const std::string& category, std::int64_t ts, const std::string& app = "",
                const std::string& original = "a") {
        ASSERT_TRUE(store.record(app, fb(category, original, "b", "accepted"), ts).ok());
    }
};

TEST_F(Summaries, EmptyDatabase) {
    // Without rows the lists must be empty arrays rather than null, whereas the clarity entry of
    // the learner profile below is null.
    EXPECT_EQ(store.stats(T0).value(), nlohmann::json::parse(R"({"by_category":[],"recent":[],"total":0})"));
    EXPECT_EQ(practice::learner_profile(store, T0).value(), nlohmann::json::parse(R"({
        "apps": [], "categories": [], "clarity": null, "due": 0, "focus": [], "learning": 0, "mastered": 0,
        "prev_week_mistakes": 0, "recurring": [], "rejected": [], "streak_days": 0, "week_mistakes": 0})"));
    StreakInfo info = store.streak_info(T0, 0);
    EXPECT_EQ(info.streak_days, 0u);
    EXPECT_FALSE(info.practiced_today);
    EXPECT_EQ(info.last_practice, std::nullopt);
}

TEST_F(Summaries, StatsCountByCategoryAndListRecentFixes) {
    accept("grammar", T0 - 8 * kDay);
    accept("grammar", T0 - kDay);
    // The newest row of all, but dismissed: it raises the grammar count to 3 and its last7days to
    // 2, leaves accepted at 2, and must not appear among the recent fixes.
    ASSERT_TRUE(store.record("", fb("grammar", "x", "y", "dismissed"), T0).ok());
    accept("spelling", T0 - 7 * kDay);  // exactly a week ago still counts as the last week
    for (int i = 0; i < 35; ++i) accept("article", T0 - 10 * kDay + i);
    nlohmann::json stats = store.stats(T0).value();
    // 3 grammar, 1 spelling and 35 article rows, whatever their outcome.
    EXPECT_EQ(stats["total"], 39);
    EXPECT_EQ(stats["by_category"], nlohmann::json::parse(R"([
        {"accepted": 35, "category": "article", "count": 35, "last7days": 0},
        {"accepted": 2, "category": "grammar", "count": 3, "last7days": 2},
        {"accepted": 1, "category": "spelling", "count": 1, "last7days": 1}])"));
    // There are 38 accepted fixes and the list stops at 30, newest first, so the grammar fix from
    // a day ago leads and the week-old spelling fix follows.
    ASSERT_EQ(stats["recent"].size(), 30u);
    EXPECT_EQ(stats["recent"][0], nlohmann::json::parse(R"({"category": "grammar", "message": "msg",
        "original": "a", "outcome": "accepted", "replacement": "b", "ts": )" + std::to_string(T0 - kDay) + "}"));
    EXPECT_EQ(stats["recent"][1]["category"], "spelling");
}

TEST_F(Summaries, StatsKeepTwentyCategories) {
    for (int c = 0; c < 25; ++c) {
        // Category number c gets c + 1 fixes, so no two counts tie and the order is fixed: cat124
        // leads with 25, and the twentieth row is cat105 with 6.
        for (int i = 0; i <= c; ++i) accept("cat" + std::to_string(100 + c), T0);
    }
    nlohmann::json rows = store.stats(T0).value()["by_category"];
    ASSERT_EQ(rows.size(), 20u);
    EXPECT_EQ(rows[0]["category"], "cat124");
    EXPECT_EQ(rows[19]["category"], "cat105");
}

TEST_F(Summaries, CategoryTrend) {
    struct Case {
        int recent;
        int previous;
        const char* trend;
    };
    // Three recent fixes are enough for "worse" when nothing came before, two are not. Against
    // three earlier fixes, four is still "steady" and five is "worse". The null trend in the 0/0
    // case is read as "steady" by the check below.
    const Case cases[] = {
        {2, 0, "steady"}, {3, 0, "worse"}, {2, 3, "improving"}, {4, 3, "steady"}, {5, 3, "worse"}, {0, 0, nullptr},
    };
    for (const Case& c : cases) {
        Store fresh = Store::in_memory();
        // Exactly 14 days ago still belongs to the recent window, and exactly 28 days ago to the
        // previous one.
        for (int i = 0; i < c.recent; ++i) ASSERT_TRUE(fresh.record("", fb("grammar", "a", "b", "accepted"), T0 - 14 * kDay).ok());
        for (int i = 0; i < c.previous; ++i) {
            ASSERT_TRUE(fresh.record("", fb("grammar", "a", "b", "accepted"), T0 - 28 * kDay).ok());
        }
        // Older fixes count only in the total.
        ASSERT_TRUE(fresh.record("", fb("grammar", "a", "b", "accepted"), T0 - 28 * kDay - 1).ok());
        nlohmann::json rows = fresh.profile(T0).value()["categories"];
        // The older fix alone keeps the category listed in the 0/0 case, with a total of 1.
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0]["recent"], c.recent);
        EXPECT_EQ(rows[0]["previous"], c.previous);
        EXPECT_EQ(rows[0]["total"], c.recent + c.previous + 1);
        EXPECT_EQ(rows[0]["trend"], c.trend ? c.trend : "steady") << c.recent << "/" << c.previous;
    }
}

TEST_F(Summaries, CategoryPracticeFigures) {
    accept("grammar", T0);
    accept("article", T0);
    // No attempts gives a null accuracy, not 0, so an unpractised category can be told from one
    // that was always answered wrongly.
    EXPECT_EQ(store.profile(T0).value()["categories"][0]["practice_accuracy"], nullptr);
    EXPECT_EQ(store.profile(T0).value()["categories"][0]["practice_attempts"], 0);
    for (bool correct : {true, true, false, true}) {
        // An attempt names no category; its pattern is the only link to the grammar row. Three
        // correct out of four gives 0.75, and the article row stays untouched.
        ASSERT_TRUE(store.record_attempt("grammar|a=>b", "fill", correct, "", T0).ok());
    }
    nlohmann::json rows = store.profile(T0).value()["categories"];
    ASSERT_EQ(rows.size(), 2u);
    // Both categories have one fix, and the tie puts article before grammar.
    EXPECT_EQ(rows[1]["category"], "grammar");
    EXPECT_EQ(rows[1]["practice_attempts"], 4);
    EXPECT_DOUBLE_EQ(rows[1]["practice_accuracy"].get<double>(), 0.75);
    EXPECT_EQ(rows[0]["practice_accuracy"], nullptr);
}

TEST_F(Summaries, ProfileCategoriesSkipEmptyNamesAndKeepTwelve) {
    accept("", T0);
    for (int c = 0; c < 14; ++c) {
        for (int i = 0; i <= c; ++i) accept("cat" + std::to_string(100 + c), T0);
    }
    nlohmann::json rows = store.profile(T0).value()["categories"];
    // Fourteen named categories are cut to twelve, led by cat113 with its 14 fixes.
    ASSERT_EQ(rows.size(), 12u);
    EXPECT_EQ(rows[0]["category"], "cat113");
    EXPECT_EQ(rows[0]["total"], 14);
}

TEST_F(Summaries, MasteredAfterThreeWeeksAwayInAHighBox) {
    // Two accepted fixes are needed for the mistake to show up under recurring, where its status
    // is read.
    for (int i = 0; i < 2; ++i) accept("grammar", T0);
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(store.record_attempt("grammar|a=>b", "fill", true, "", T0 + i).ok());
    // 21 days after T0, the time of the fixes. The limit is strict: at exactly 21 days the item is
    // still learning, one second later it is mastered. Counted from the last attempt at T0 + 4,
    // the change would come four seconds later.
    const std::int64_t boundary = T0 + 1'814'400;
    nlohmann::json at = store.profile(boundary).value();
    EXPECT_EQ(at["mastered"], 0);
    EXPECT_EQ(at["learning"], 1);
    EXPECT_EQ(at["recurring"][0]["status"], "learning");
    nlohmann::json after = store.profile(boundary + 1).value();
    EXPECT_EQ(after["mastered"], 1);
    EXPECT_EQ(after["learning"], 0);
    EXPECT_EQ(after["recurring"][0]["status"], "mastered");
}

TEST_F(Summaries, RecurringRows) {
    // A single fix does not recur, so this one is left out.
    accept("grammar", T0, "", "once");
    for (int i = 0; i < 2; ++i) accept("grammar", T0 + i, "", "twice");
    for (int i = 0; i < 3; ++i) accept("spelling", T0, "", "thrice");
    // Left out of the expected rows in spite of having the highest count.
    for (int i = 0; i < 4; ++i) accept("long_sentence", T0, "", "long");
    for (int i = 0; i < 2; ++i) accept("grammar", T0, "", "retired");
    // One "never" answer drops the pattern even though it has two accepted fixes.
    ASSERT_TRUE(store.record("", fb("grammar", "retired", "b", "never"), T0).ok());
    // A wrong answer is enough to move the status from "new" to "learning".
    ASSERT_TRUE(store.record_attempt("spelling|thrice=>b", "fill", false, "", T0).ok());
    nlohmann::json recurring = store.profile(T0 + 10).value()["recurring"];
    // Higher counts come first, and last_seen is the latest fix: T0 + 1 for the pair recorded at
    // T0 and T0 + 1.
    EXPECT_EQ(recurring, nlohmann::json::parse(R"([
        {"category": "spelling", "count": 3, "last_seen": )" + std::to_string(T0) + R"(, "message": "msg",
         "original": "thrice", "pattern": "spelling|thrice=>b", "replacement": "b", "status": "learning"},
        {"category": "grammar", "count": 2, "last_seen": )" + std::to_string(T0 + 1) + R"(, "message": "msg",
         "original": "twice", "pattern": "grammar|twice=>b", "replacement": "b", "status": "new"}])"));
}

TEST_F(Summaries, RejectedNeedsFiveShownAndSixtyPercent) {
    // The lambda must return void for ASSERT_TRUE to compile in it, and a failure leaves only the
    // lambda.
    auto answer = [this](const char* category, const char* source, const char* outcome, int n) {
        for (int i = 0; i < n; ++i) ASSERT_TRUE(store.record("", fb(category, "a", "b", outcome, source), T0).ok());
    };
    answer("four", "rules", "dismissed", 4);
    // For rules, two dismissed and one never make 3 rejections out of 5 shown, or 0.6, which just
    // qualifies. The accepted and acknowledged answers count as shown but not as rejected.
    answer("sixty", "rules", "dismissed", 2);
    answer("sixty", "rules", "never", 1);
    answer("sixty", "rules", "accepted", 1);
    answer("sixty", "rules", "acknowledged", 1);
    // Sources are rated apart: 5 of 5 gives llm its own row at 1.0, listed first because the
    // higher rate leads.
    answer("sixty", "llm", "dismissed", 5);
    // Shown ten times but rejected at only 0.5, so it stays out.
    answer("half", "rules", "dismissed", 5);
    answer("half", "rules", "accepted", 5);
    // Nine added_word answers produce no row, so they do not act as rejections.
    answer("other", "rules", "added_word", 9);
    nlohmann::json rejected = store.profile(T0).value()["rejected"];
    EXPECT_EQ(rejected, nlohmann::json::parse(R"([
        {"category": "sixty", "rejected_rate": 1.0, "shown": 5, "source": "llm"},
        {"category": "sixty", "rejected_rate": 0.6, "shown": 5, "source": "rules"}])"));
}

TEST_F(Summaries, AppsWithTheMostAcceptedFixes) {
    accept("grammar", T0, "");
    for (int a = 0; a < 8; ++a) {
        // App number a gets a + 1 fixes; the six largest run from app7 with 8 down to app2 with 3.
        for (int i = 0; i <= a; ++i) accept("grammar", T0, "app" + std::to_string(a));
    }
    ASSERT_TRUE(store.record("dismisser", fb("grammar", "a", "b", "dismissed"), T0).ok());
    nlohmann::json apps = store.profile(T0).value()["apps"];
    ASSERT_EQ(apps.size(), 6u);
    EXPECT_EQ(apps[0], nlohmann::json::parse(R"({"app": "app7", "count": 8})"));
    EXPECT_EQ(apps[5]["app"], "app2");
}

TEST_F(Summaries, WeeklyMistakes) {
    accept("grammar", T0 - 7 * kDay);      // this week, at its first second
    accept("grammar", T0 - 7 * kDay - 1);  // last week
    accept("grammar", T0 - 14 * kDay);     // last week, at its first second
    accept("grammar", T0 - 14 * kDay - 1); // older
    ASSERT_TRUE(store.record("", fb("grammar", "a", "b", "dismissed"), T0).ok());
    nlohmann::json profile = store.profile(T0).value();
    EXPECT_EQ(profile["week_mistakes"], 1);
    EXPECT_EQ(profile["prev_week_mistakes"], 2);
    // The four accepted fixes share one pattern, so they make one due item, not four.
    EXPECT_EQ(profile["due"], 1);
}

TEST_F(Summaries, StreakInTheProfileCountsUtcDays) {
    // Days are compared by calendar date, not by hours elapsed.
    for (int d = 1; d <= 3; ++d) ASSERT_TRUE(store.record_attempt("p", "fill", true, "", T0 - d * kDay + 100).ok());
    EXPECT_EQ(store.profile(T0 - kDay + 200).value()["streak_days"], 3);  // today is the last practice day
    EXPECT_EQ(store.profile(T0 + 100).value()["streak_days"], 3);         // last practice yesterday
    EXPECT_EQ(store.profile(T0 + kDay + 100).value()["streak_days"], 0);  // the day before yesterday

    Store long_run = Store::in_memory();
    for (int d = 0; d < 70; ++d) ASSERT_TRUE(long_run.record_attempt("p", "fill", true, "", T0 - d * kDay).ok());
    // The profile caps the streak at 60 days, while streak_info reports all 70.
    EXPECT_EQ(long_run.profile(T0).value()["streak_days"], 60);
    EXPECT_EQ(long_run.streak_info(T0, 0).streak_days, 70u);
}

TEST_F(Summaries, StreakInfo) {
    struct Case {
        std::vector<std::int64_t> attempts;  // times
        std::int64_t now;
        std::int64_t offset;
        std::uint64_t streak;
        bool today;
    };
    // The offset is added to both the attempt and now before the day is taken. Clamped to 50'400,
    // an offset of 90'000 puts T0 - 50'400 exactly on T0, the same day as now; unclamped, now
    // would slip into the following day. One second earlier lands on the day before. In the last
    // case now falls on the local day before the attempt, and the streak is still 1.
    const Case cases[] = {
        {{T0 + 100, T0 - kDay + 100}, T0 + 200, 0, 2, true},
        {{T0 - kDay + 100}, T0 + 200, 0, 1, false},
        {{T0 - 2 * kDay + 100}, T0 + 200, 0, 0, false},
        {{T0 - 2 * kDay, T0}, T0, 0, 1, true},  // a gap ends the run
        // 23:30 UTC with an offset of one hour is the next local day.
        {{T0 - 1800}, T0 + 100, 3600, 1, true},
        {{T0 - 1800}, T0 + 100, 0, 1, false},
        // Offsets beyond fourteen hours are clamped.
        {{T0 - 50'400}, T0 + 100, 90'000, 1, true},
        {{T0 - 50'401}, T0 + 100, 90'000, 1, false},
        {{T0 + 50'400}, T0 + 100, -90'000, 1, false},
    };
    for (const Case& c : cases) {
        Store fresh = Store::in_memory();
        // Every answer is wrong, so these streaks show that practising counts, not being right.
        for (std::int64_t t : c.attempts) ASSERT_TRUE(fresh.record_attempt("p", "fill", false, "", t).ok());
        StreakInfo info = fresh.streak_info(c.now, c.offset);
        EXPECT_EQ(info.streak_days, c.streak) << c.now << " " << c.offset;
        EXPECT_EQ(info.practiced_today, c.today) << c.now << " " << c.offset;
        // The time comes back as recorded, without the offset applied, whatever order the attempts
        // were stored in.
        EXPECT_EQ(info.last_practice, *std::max_element(c.attempts.begin(), c.attempts.end()));
    }
}

TEST_F(Summaries, FocusCountsTheClarityCategoriesAsOneRow) {
    for (int i = 0; i < 3; ++i) accept("connector", T0);
    for (int i = 0; i < 2; ++i) accept("redundancy", T0);
    for (int i = 0; i < 3; ++i) accept("grammar", T0);
    nlohmann::json profile = practice::learner_profile(store, T0).value();
    // Merging happens in focus and clarity only; connector and redundancy keep separate category
    // rows. Their 3 and 2 fixes add up to 5, which ranks clarity above grammar with 3.
    EXPECT_EQ(profile["categories"].size(), 3u);
    EXPECT_EQ(profile["clarity"]["recent"], 5);
    EXPECT_EQ(profile["focus"], nlohmann::json::parse(R"([{"category": "clarity", "recent": 5, "trend": "worse"},
                                                           {"category": "grammar", "recent": 3, "trend": "worse"}])"));
}

}  // namespace
}  // namespace quillmore_engine::store
