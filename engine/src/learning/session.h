// Practice sessions: which due items a session takes and in which order, the exercise each item
// becomes, the grading of answers, the preview of the next session, and the practice sentences
// the model writes for items with few examples.
#pragma once

#include "learning/practice.h"
#include "protocol/result.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quillmore_engine::store {
class Store;
}

namespace quillmore_engine::practice {

// Whether the rules see no mistake in a sentence (only issues of kind "style", or none).
using NoMistake = std::function<bool(std::string_view sentence)>;

// "clarity" for the clarity categories, otherwise the category itself.
std::string skill_of(std::string_view category);

struct Planned {
    Item item;
    Exercise exercise;
};

// Reviews first, then at most five new items, cut to the limit, categories interleaved.
std::vector<Item> select_items(const std::vector<Item>& due, std::size_t limit);
// One exercise for each chosen due item; the counter grows by one for every item tried.
Result<std::vector<Planned>> plan(store::Store& store, std::int64_t now, std::size_t limit,
                                  const std::optional<std::string>& skill, std::uint64_t& counter,
                                  const NoMistake& no_mistake);

// The built-in wrong choices for an answer: articles, prepositions or connectors, or none.
std::span<const std::string_view> distractors(std::string_view category, std::string_view answer);
// A "choose", "fill", "fix", "find" or "split" exercise for the item, or none when it gives no task.
std::optional<Exercise> build_exercise(const Item& item, const std::vector<Example>& examples, std::uint64_t n,
                                       std::uint64_t seed);

Grade grade(const Exercise& exercise, std::string_view answer, const NoMistake& no_mistake);

// What the next session would hold: {"minutes", "next_due", "reason", "skills", "total"}.
Result<nlohmann::json> preview(store::Store& store, std::int64_t now, std::size_t limit,
                               const NoMistake& no_mistake);

// The answer shape of practice sentences: 1 to 6 items of before, answer, wrong and after.
const std::string& practice_grammar();
// The prompt asking for n new practice sentences of the item.
std::string exercise_prompt(const Item& item, std::uint64_t n, const std::optional<std::string>& level,
                            const std::optional<std::string>& native_language);
// The model's sentences that pass every check, as examples with the source "generated".
Result<std::vector<Example>> parse_generated(std::string_view answer, const Item& item, const NoMistake& no_mistake);

}  // namespace quillmore_engine::practice
