// Reading the irregular-form tables: a JSON array whose entries are arrays of a fixed number of
// strings; comment strings and malformed elements are skipped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lexoran_core {

// The entries with exactly `width` strings, decoded. Text that is not a JSON array stops the
// program with "Failed to parse irregular <table> JSON".
std::vector<std::vector<std::u32string>> read_irregular_table(std::string_view json_text, std::size_t width,
                                                              std::string_view table);

}  // namespace lexoran_core
