// Reading the irregular-form tables.
#include "lexicon/irregular_tables.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <fmt/format.h>

#include "common/json.h"
#include "text/utf8_text.h"

namespace lexoran_core {

// Parses the whole text first, stops the program if that fails, and then copies out the entries
// that fit, in their original order. `table` serves only the error message.
std::vector<std::vector<std::u32string>> read_irregular_table(std::string_view json_text, std::size_t width,
                                                              std::string_view table) {
    common::json::Reader reader(json_text);
    const bool is_array = reader.peek() == common::json::Kind::Array;
    const nlohmann::json document = is_array ? reader.read_any() : nlohmann::json();
    reader.finish();
    // Checked after `finish`, so an error noted at any stage of reading ends here, before
    // `document` is used.
    if (!is_array || reader.failed()) {
        fmt::print(stderr, "Failed to parse irregular {} JSON\n", table);
        std::abort();
    }

    std::vector<std::vector<std::u32string>> entries;
    for (const nlohmann::json& element : document) {
        // With width 2, ["child", "children"] passes and ["go", "went", "gone"] is skipped. The
        // array test is needed as well, since `size()` of a plain JSON string is 1.
        if (!element.is_array() || element.size() != width) continue;
        if (!std::all_of(element.begin(), element.end(), [](const nlohmann::json& v) { return v.is_string(); })) continue;
        std::vector<std::u32string> entry;
        for (const nlohmann::json& form : element) entry.push_back(decode_utf8_lossy(form.get<std::string>()));
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace lexoran_core
