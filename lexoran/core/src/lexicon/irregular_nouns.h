// The embedded table of irregular singular and plural noun pairs ("child", "children").
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace lexoran_core {

class IrregularNouns {
public:
    // Entries are the two-string arrays of a JSON array; strings and other elements are skipped.
    // Text that is not a JSON array stops the program.
    static IrregularNouns from_json_file(std::string_view json_text);
    static std::shared_ptr<const IrregularNouns> uncached_inner_new();
    // The shared table, built on first use.
    static const std::shared_ptr<const IrregularNouns>& curated();

    // The first entry in table order whose form equals the word, ignoring ASCII case.
    std::optional<std::u32string_view> plural_of(std::u32string_view singular) const;
    std::optional<std::u32string_view> singular_of(std::u32string_view plural) const;

    // (singular, plural) in table order.
    const std::vector<std::pair<std::u32string, std::u32string>>& entries() const { return entries_; }

private:
    std::vector<std::pair<std::u32string, std::u32string>> entries_;
};

}  // namespace lexoran_core
