// The exercises and grades shared by planning, grading, vocabulary, clarity and lessons, and the
// small text functions they all rely on: the comparison form of answers and the sentence helpers.
// The items and examples they are made from, with their keys, are the store's (store/items.h).
#pragma once

#include "protocol/protocol.h"
#include "store/items.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmore_engine::rules {
class RuleChecker;
}

namespace quillmore_engine::practice {

// One task of a practice session. The expected answer and the accepted positions never leave the
// engine.
struct Exercise {
    std::string id;  // "x" and the engine's exercise counter
    std::string pattern;
    std::string type;  // "choose", "fill", "fix", "find" or "split"
    std::string category;
    std::string before;
    std::string after;
    std::string wrong;
    std::vector<std::string> options;
    std::string explanation;
    std::string source;
    std::int64_t seen = 0;
    std::vector<std::string> words;
    std::vector<std::uint64_t> positions;
    std::string answer;
};

struct Grade {
    bool correct = false;
    std::string note;
    std::string expected;
    std::string explanation;
};

nlohmann::json to_json(const Exercise& exercise);  // "words" only when not empty
nlohmann::json to_json(const std::vector<Exercise>& exercises);
nlohmann::json to_json(const Grade& grade);

// The form answers are compared by: straight quotes, norm_for, trailing blanks and end marks dropped.
std::string norm_answer_for(std::string_view category, std::string_view text);
// Whether the words occur in the text as a run of whole words.
bool contains_words(std::string_view text, std::string_view words);
// before + middle + after, without a double blank where an empty middle was.
std::string join(std::string_view before, std::string_view middle, std::string_view after);
// The parts around a gap, with one blank towards the gap except against punctuation and quotes.
std::pair<std::string, std::string> tidy_parts(std::string_view before, std::string_view after);

// A sentence the rules see no mistake in: every issue found, if any, is of kind "style".
bool no_mistake(rules::RuleChecker& checker, std::string_view sentence);
// Whether the sentence around an accepted fix may become an example of the learner's own.
bool fit_for_practice(rules::RuleChecker& checker, const protocol::Feedback& feedback);

// A fill answer one small slip away from the expected one (both in comparison form).
bool is_typo(std::string_view a, std::string_view b);
std::size_t levenshtein(std::string_view a, std::string_view b);

// The profile's focus list: at most three category rows, highest score first, as
// {"category", "recent", "trend"}.
nlohmann::json focus_areas(const nlohmann::json& rows);

}  // namespace quillmore_engine::practice
