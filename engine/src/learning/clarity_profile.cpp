// The clarity block of the learner profile: clarity issues of the last two weeks against the two
// before, per 1000 words when enough was written, the leading kinds with a tip, and practice
// accuracy; and its fold into the profile's category rows.
#include "learning/clarity.h"

#include "learning/vocab.h"
#include "store/sqlite.h"
#include "store/store.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quillmore_engine::clarity {
namespace {

// In seconds (14 × 86,400), so now and the ts column must be in seconds as well.
constexpr std::int64_t kTwoWeeks = 1'209'600;
constexpr std::int64_t kFourWeeks = 2'419'200;
// Applies to the current window for the rate, and to both windows for a trend by rate.
constexpr std::int64_t kMinWords = 200;

struct Tip {
    std::string_view category;
    std::string_view text;
};

// Looked up by tip(), which takes the first match. A category without an entry, such as "logic",
// gets kDefaultTip.
constexpr Tip kTips[] = {
    {"connector", "Pick the connector by meaning: however = contrast, so / therefore = result, because = reason."},
    {"redundancy", "Cut words that add nothing: “very unique” is just “unique”."},
    {"tense_drift", "Stay in one tense: a story in the past keeps its verbs in the past."},
    {"vague_pronoun", "When “it” or “this” could mean two things, name the thing."},
    {"contradiction", "Reread: two sentences shouldn't say opposite things."},
    {"long_sentence", "One idea per sentence. Split long sentences at “, and” or “, but”."},
};
constexpr std::string_view kDefaultTip = "Make each sentence say one thing clearly.";

struct Type {
    std::string category;
    std::int64_t count;
};

// By counts alone, when too few words were written for rates.
const char* count_trend(std::int64_t recent, std::int64_t previous) {
    // One or two events in four weeks are too few to call a trend. This also keeps a lone new
    // event after an empty window from reading as "worse".
    if (recent + previous < 3) return "steady";
    const double r = static_cast<double>(recent);
    const double p = static_cast<double>(previous);
    // Getting better takes a drop of 30 percent; getting worse takes a rise of 30 percent plus one
    // event. From 10 previous events, 7 or fewer is "improving", 8 to 13 "steady" and 14 or more
    // "worse".
    if (0.7 * p >= r) return "improving";
    if (1.3 * p + 1.0 <= r) return "worse";
    return "steady";
}

// A missing key, a value that isn't an integer and a block that isn't an object all count as 0, so
// the fold still gives a row for a damaged block.
std::int64_t int_or_zero(const nlohmann::json& block, const char* key) {
    if (!block.is_object() || !block.contains(key)) return 0;
    return protocol::signed_integer(block[key]).value_or(0);
}

// A missing value becomes an explicit null, so the merged row has the same keys whatever the block
// holds.
nlohmann::json copy_or_null(const nlohmann::json& block, const char* key) {
    return block.is_object() && block.contains(key) ? block[key] : nlohmann::json(nullptr);
}

std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
    std::int64_t sum;
    // Two numbers of opposite sign can't overflow, so on overflow both have the same sign and b
    // alone tells which limit was passed.
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

}  // namespace

Result<nlohmann::json> profile(store::Store& store, std::int64_t now) {
    sqlite3* db = store.connection();
    const std::int64_t t14 = now - kTwoWeeks;
    const std::int64_t t28 = now - kFourWeeks;
    // Put into the text of both statements, so events and attempts are counted over the same
    // categories.
    const std::string list = sql_list();

    // Ordered by category, so kinds of equal count come in the same order every time.
    auto counts = store::prepare_bound(db,
                                       "SELECT category,\n"
                                       "                    SUM(CASE WHEN ts >= ?1 THEN 1 ELSE 0 END),\n"
                                       "                    SUM(CASE WHEN ts >= ?2 AND ts < ?1 THEN 1 ELSE 0 END)\n"
                                       "             FROM events WHERE category IN (" +
                                           list +
                                           ") AND outcome IN ('accepted', 'acknowledged', 'observed')\n"
                                           "               AND ts >= ?2\n"
                                           "             GROUP BY category ORDER BY category",
                                       t14, t28);
    if (!counts) return counts.error();
    std::int64_t recent_total = 0;
    std::int64_t previous_total = 0;
    std::vector<Type> types;
    for (;;) {
        auto row = counts->step();
        if (!row || !*row) break;  // a failing step ends the rows, as the end would
        std::string category;
        std::int64_t recent = 0;
        std::int64_t previous = 0;
        // A row whose columns can't be read is skipped, and the remaining rows still count.
        if (!counts->texts(0, {&category}) || !counts->integers(1, {&recent, &previous})) continue;
        recent_total += recent;
        previous_total += previous;
        // "logic" adds to the totals, and so to the rate and the trend, but is not listed as a
        // kind and can't choose the tip. Kinds seen only in the older window are left out as well.
        if (category != "logic" && recent > 0) types.push_back(Type{std::move(category), recent});
    }

    // Practice has no time window: attempts of any age count. SUM over no rows is NULL in SQL,
    // hence the COALESCE to 0.
    auto practice = store::first_row(db,
                                     "SELECT COUNT(*), COALESCE(SUM(a.correct), 0) FROM attempts a JOIN items i ON "
                                     "a.pattern = i.pattern\n"
                                     "             WHERE i.category IN (" +
                                         list + ")");
    if (!practice) return practice.error();
    std::int64_t attempts = 0;
    std::int64_t correct = 0;
    if (Status s = practice->integers(0, {&attempts, &correct}); !s) return s.error();

    // One attempt, however old, is enough to give a block, even with no events in the four weeks.
    if (attempts == 0 && recent_total + previous_total == 0) return nlohmann::json(nullptr);

    // Stable, so that equal counts keep the category order of the query. The first entry chooses
    // the tip, which would otherwise be free to change between calls.
    std::stable_sort(types.begin(), types.end(), [](const Type& a, const Type& b) { return a.count > b.count; });

    auto words = vocab::words_windows(db, now);
    if (!words) return words.error();
    const auto [current_words, previous_words] = *words;

    nlohmann::json per_1k = nullptr;
    // Events per 1000 words, rounded to one decimal: 7 events in 1300 words give 5.38, stored as
    // 5.4. Below the minimum the value stays null, which also rules out dividing by zero.
    if (current_words >= kMinWords) {
        const double rate = std::round(static_cast<double>(recent_total) * 1000.0 /
                                       static_cast<double>(current_words) * 10.0) /
                            10.0;
        if (std::isfinite(rate)) per_1k = rate;
    }
    // The casts to unsigned happen only after both counts are known to be at least kMinWords, so a
    // negative count can't turn into a huge one. If either window is too short, the raw counts
    // decide.
    const char* trend = current_words >= kMinWords && previous_words >= kMinWords
                            ? vocab::rate_trend(recent_total, static_cast<std::uint64_t>(current_words),
                                                previous_total, static_cast<std::uint64_t>(previous_words))
                            : count_trend(recent_total, previous_total);

    nlohmann::json type_list = nlohmann::json::array();
    for (const Type& type : types) type_list.push_back({{"category", type.category}, {"count", type.count}});

    // practice_accuracy is a fraction, not a percentage, and is null without attempts, so "never
    // practised" differs from "always wrong". The tip is chosen by the most frequent recent kind,
    // or is the default one when there is none.
    return nlohmann::json{
        {"recent", recent_total},
        {"previous", previous_total},
        {"words", current_words},
        {"per_1k", per_1k},
        {"trend", trend},
        {"types", type_list},
        {"tip", tip(types.empty() ? std::string_view() : std::string_view(types.front().category))},
        {"practice_attempts", attempts},
        {"practice_accuracy", attempts >= 1 ? nlohmann::json(static_cast<double>(correct) / static_cast<double>(attempts))
                                            : nlohmann::json(nullptr)},
    };
}

nlohmann::json merge_categories(const nlohmann::json& categories, const nlohmann::json& clarity) {
    nlohmann::json rows = nlohmann::json::array();
    // Anything but an array counts as no rows, and the clarity row can still be added.
    if (categories.is_array()) {
        for (const nlohmann::json& row : categories) {
            // The order of the tests matters: get_ref throws on a value that isn't a string. Rows
            // without a string category are not clarity rows and pass through unchanged.
            const bool folded = row.is_object() && row.contains("category") && row["category"].is_string() &&
                                is_clarity(row["category"].get_ref<const std::string&>());
            if (!folded) rows.push_back(row);
        }
    }
    // The clarity categories are already gone at this point, so a null block removes their rows
    // without a replacement.
    if (clarity.is_null()) return rows;
    const std::int64_t recent = int_or_zero(clarity, "recent");
    const std::int64_t previous = int_or_zero(clarity, "previous");
    // total covers the four weeks of the two windows, not the whole history.
    rows.push_back(nlohmann::json{
        {"category", "clarity"},
        {"recent", recent},
        {"total", saturating_add(recent, previous)},
        {"trend", copy_or_null(clarity, "trend")},
        {"practice_accuracy", copy_or_null(clarity, "practice_accuracy")},
    });
    return rows;
}

std::string_view tip(std::string_view category) {
    for (const Tip& t : kTips) {
        // The view points to constant text, not into the argument, so it stays valid after a
        // temporary category string is gone.
        if (t.category == category) return t.text;
    }
    return kDefaultTip;
}

}  // namespace quillmore_engine::clarity
