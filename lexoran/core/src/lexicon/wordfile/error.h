// Errors of reading the annotated word list and the affix annotations.
#pragma once

#include <cstddef>
#include <string>
#include <variant>

#include "lexicon/wordfile/matcher.h"

namespace lexoran_core::spell::wordfile {

// The word list is empty or its first line is not an unsigned decimal count.
struct InvalidItemCount {
    bool operator==(const InvalidItemCount&) const = default;
};

// The annotations are not valid JSON or not of the expected shape; the reader's own text
// (ending in its position) and the position of the fault.
struct InvalidJson {
    std::string message;
    std::size_t line = 0;
    std::size_t column = 0;
    bool operator==(const InvalidJson&) const = default;
};

// A replacement's condition could not be parsed.
struct InvalidCondition {
    MatcherError error;
    bool operator==(const InvalidCondition&) const = default;
};

using Error = std::variant<InvalidItemCount, InvalidJson, InvalidCondition>;

std::string display(const Error& error);

}  // namespace lexoran_core::spell::wordfile
