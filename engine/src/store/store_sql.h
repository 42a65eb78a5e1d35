// SQL pieces that several store operations splice into their statements.
#pragma once

#include "protocol/result.h"
#include "store/items.h"
#include "store/sqlite.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace quillmore_engine::store {

// Practicable items: spelling, capitalization and punctuation mistakes need two sightings, long
// sentences three, every other category one; retired items never count. The index
// items_practicable repeats this condition word for word, so that queries which splice it in
// read the index.
inline constexpr std::string_view kPracticable =
    "retired = 0 "
    "AND (category NOT IN ('spelling', 'capitalization', 'punctuation') OR wild_count >= 2) "
    "AND (category <> 'long_sentence' OR wild_count >= 3)";

// The columns of an Item, in its field order.
inline constexpr std::string_view kItemColumns =
    "pattern, category, original, replacement, message, wild_count, last_seen, box, practiced";

inline std::string sql(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (std::string_view p : parts) out += p;
    return out;
}

// Reads the kItemColumns of the current row.
Result<practice::Item> read_item(Statement& stmt);

}  // namespace quillmore_engine::store
