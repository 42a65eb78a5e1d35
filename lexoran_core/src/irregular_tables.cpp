// Reading the irregular-form tables.
#include "irregular_tables.h"

#include <algorithm>

#include "common/json.h"
#include "utf8_text.h"

namespace lexoran_core {

// None means the document as a whole was rejected; a readable array without usable rows gives an
// empty table instead.
std::optional<std::vector<std::vector<std::u32string>>> read_irregular_table(std::string_view json_text,
                                                                             std::size_t width) {
    common::json::Reader reader(json_text);
    if (reader.peek() != common::json::Kind::Array) return std::nullopt;
    nlohmann::json document = reader.read_any();
    // Failure is tested once, after both the read and finish(), and it discards the whole table.
    reader.finish();
    if (reader.failed()) return std::nullopt;

    std::vector<std::vector<std::u32string>> entries;
    for (const nlohmann::json& element : document) {
        // A bad row is dropped without affecting the others: with width 2, ["a","b"] is kept while
        // ["a"] and ["a",1] are skipped.
        if (!element.is_array() || element.size() != width) continue;
        if (!std::all_of(element.begin(), element.end(), [](const nlohmann::json& v) { return v.is_string(); })) continue;
        std::vector<std::u32string> entry;
        for (const nlohmann::json& form : element) entry.push_back(decode_utf8_lossy(form.get<std::string>()));
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace lexoran_core
