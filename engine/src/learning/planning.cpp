// Planning a practice session from the due items, and ranking the profile's focus areas.
#include "learning/session.h"

#include "learning/clarity.h"
#include "store/store.h"

#include <algorithm>

namespace quillmore_engine::practice {
namespace {

// Turns the store's due items into practice exercises and ranks profile rows into a short focus
// list. plan narrows the due items to one skill if asked, has select_items cap and interleave
// them, and builds an exercise for each from the stored examples that pass its filter. The skill
// filter runs before the cap, so items of other skills take no places in a single-skill session.
// focus_areas is independent of that path and works on JSON rows alone.
constexpr std::int64_t kDuePool = 60;
// With 3 practised and 9 new items due and a limit of 10, this cap gives 3 + 5 = 8 items, not 10.
constexpr std::size_t kMostNewItems = 5;
constexpr std::uint64_t kSeedMix = 0x9E3779B97F4A7C15;

}  // namespace

std::string skill_of(std::string_view category) {
    return clarity::is_clarity(category) ? std::string("clarity") : std::string(category);
}

// Practised items go in first and new ones after them, each group in the order of due, so a tight
// limit drops new items before practised ones.
std::vector<Item> select_items(const std::vector<Item>& due, std::size_t limit) {
    std::vector<Item> candidates;
    for (const Item& item : due) {
        if (item.practiced > 0) candidates.push_back(item);
    }
    std::size_t new_items = 0;
    for (const Item& item : due) {
        if (item.practiced <= 0 && new_items < kMostNewItems) {
            candidates.push_back(item);
            ++new_items;
        }
    }
    // The cut comes before the interleaving, so mixing the categories changes only the order and
    // never which items are chosen.
    if (candidates.size() > limit) candidates.resize(limit);

    // Interleaved: each place takes the first remaining item of another category than the one
    // before it, when there is one.
    std::vector<Item> order;
    // Categories A A B C come out as A B A C. Once only one category is left its items follow each
    // other: A A A B gives A B A A.
    while (!candidates.empty()) {
        auto next = candidates.begin();
        if (!order.empty()) {
            auto other = std::find_if(candidates.begin(), candidates.end(),
                                      [&](const Item& item) { return item.category != order.back().category; });
            if (other != candidates.end()) next = other;
        }
        order.push_back(std::move(*next));
        candidates.erase(next);
    }
    return order;
}

// Only a failed read of the due items is returned as an error. The result can be shorter than
// limit, or empty, because an item whose exercise cannot be built is left out.
Result<std::vector<Planned>> plan(store::Store& store, std::int64_t now, std::size_t limit,
                                  const std::optional<std::string>& skill, std::uint64_t& counter,
                                  const NoMistake& no_mistake) {
    auto due = store.due_items(now, kDuePool);
    if (!due) return due.error();
    std::vector<Item> pool;
    for (Item& item : *due) {
        if (!skill || skill_of(item.category) == *skill) pool.push_back(std::move(item));
    }
    std::vector<Planned> planned;
    for (const Item& item : select_items(pool, limit)) {
        // A failed read of the examples does not end the plan: the list stays empty and
        // build_exercise decides whether the item alone is enough.
        auto stored = store.examples(item.pattern);
        std::vector<Example> examples;
        if (stored) {
            for (Example& example : *stored) {
                // Examples of these two categories skip the rule check. A vocab answer can hold
                // several alternatives joined by "|", as checked_vocab writes them, so the joined
                // text need not be one sentence.
                const bool keep = item.category == "vocab" || item.category == "long_sentence" ||
                                  no_mistake(join(example.before, example.answer, example.after));
                if (keep) examples.push_back(std::move(example));
            }
        }
        // The counter moves on for each selected item, even when no exercise comes of it, so
        // exercise numbers can have gaps but do not repeat.
        const std::uint64_t n = ++counter;
        // The multiplication wraps modulo 2^64. As the factor is odd, different n give different
        // seeds for the same now.
        const std::uint64_t seed = (n * kSeedMix) ^ static_cast<std::uint64_t>(now);
        if (auto exercise = build_exercise(item, examples, n, seed)) planned.push_back(Planned{item, std::move(*exercise)});
    }
    return planned;
}

nlohmann::json focus_areas(const nlohmann::json& rows) {
    struct Scored {
        double score;
        const nlohmann::json* row;
    };
    std::vector<Scored> scored;
    if (rows.is_array()) {
        for (const nlohmann::json& row : rows) {
            if (!row.is_object() || !row.contains("recent") || !row.contains("total")) continue;
            // A row whose counts are not readable as integers is skipped, and the other rows are
            // still ranked.
            const std::optional<std::int64_t> recent = protocol::signed_integer(row["recent"]);
            const std::optional<std::int64_t> total = protocol::signed_integer(row["total"]);
            if (!recent || !total) continue;
            if (*recent == 0 && *total < 3) continue;
            double accuracy = 0.5;
            if (row.contains("practice_accuracy") && row["practice_accuracy"].is_number()) {
                accuracy = row["practice_accuracy"].get<double>();
            }
            // With recent 4, total 10 and accuracy 0.5 the score is (8 + 5) * 0.7 = 9.1; at
            // accuracy 0.9 it falls to 13 * 0.3 = 3.9. A recent mistake weighs four times as much
            // as one in the total.
            const double score =
                (static_cast<double>(*recent) * 2.0 + static_cast<double>(*total) * 0.5) * (1.2 - accuracy);
            // The pointer refers into rows, so nothing here may copy or change rows before the
            // list is built.
            scored.push_back({score, &row});
        }
    }
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) { return a.score > b.score; });
    nlohmann::json focus = nlohmann::json::array();
    for (std::size_t i = 0; i < scored.size() && i < 3; ++i) {
        const nlohmann::json& row = *scored[i].row;
        nlohmann::json area = nlohmann::json::object();
        for (const char* key : {"category", "recent", "trend"}) area[key] = row.contains(key) ? row[key] : nullptr;
        focus.push_back(std::move(area));
    }
    return focus;
}

}  // namespace quillmore_engine::practice
