// The clarity skill as the store sees it: its seven categories, as a list and as SQL, and folding
// them into one "clarity" row of the profile's category rows.
#pragma once

#include <nlohmann/json.hpp>

#include <array>
#include <string>
#include <string_view>

namespace quillmore_engine::clarity {

inline constexpr std::array<std::string_view, 7> CLARITY_CATEGORIES = {
    "connector", "tense_drift", "vague_pronoun", "contradiction", "logic", "redundancy", "long_sentence",
};

// "'connector', 'tense_drift', ...": the categories quoted for an SQL IN list.
std::string sql_list();

// A copy of the rows without the clarity categories, plus one "clarity" row made from the block
// unless the block is null.
nlohmann::json merge_categories(const nlohmann::json& categories, const nlohmann::json& clarity);

}  // namespace quillmore_engine::clarity
