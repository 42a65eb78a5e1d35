// Clarity categories and their fold into the profile.
#include "learning/clarity.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace quillmore_engine::clarity {
namespace {

bool is_clarity_category(const nlohmann::json& row) {
    if (!row.is_object() || !row.contains("category") || !row["category"].is_string()) return false;
    const std::string& category = row["category"].get_ref<const std::string&>();
    return std::find(CLARITY_CATEGORIES.begin(), CLARITY_CATEGORIES.end(), category) != CLARITY_CATEGORIES.end();
}

std::int64_t int_or_zero(const nlohmann::json& block, const char* key) {
    if (!block.is_object() || !block.contains(key)) return 0;
    const nlohmann::json& v = block[key];
    if (v.is_number_unsigned()) {
        auto u = v.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ? 0 : static_cast<std::int64_t>(u);
    }
    return v.is_number_integer() ? v.get<std::int64_t>() : 0;
}

nlohmann::json copy_or_null(const nlohmann::json& block, const char* key) {
    return block.is_object() && block.contains(key) ? block[key] : nlohmann::json(nullptr);
}

std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
    std::int64_t sum;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    }
    return sum;
}

}  // namespace

std::string sql_list() {
    std::string list;
    for (std::string_view category : CLARITY_CATEGORIES) {
        if (!list.empty()) list += ", ";
        list += '\'';
        list += category;
        list += '\'';
    }
    return list;
}

nlohmann::json merge_categories(const nlohmann::json& categories, const nlohmann::json& clarity) {
    nlohmann::json rows = nlohmann::json::array();
    if (categories.is_array()) {
        for (const nlohmann::json& row : categories) {
            if (!is_clarity_category(row)) rows.push_back(row);
        }
    }
    if (clarity.is_null()) return rows;
    std::int64_t recent = int_or_zero(clarity, "recent");
    std::int64_t previous = int_or_zero(clarity, "previous");
    rows.push_back(nlohmann::json{
        {"category", "clarity"},
        {"recent", recent},
        {"total", saturating_add(recent, previous)},
        {"trend", copy_or_null(clarity, "trend")},
        {"practice_accuracy", copy_or_null(clarity, "practice_accuracy")},
    });
    return rows;
}

}  // namespace quillmore_engine::clarity
