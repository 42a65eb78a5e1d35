// Display texts of the word-file errors.
#include "lexicon/wordfile/error.h"

#include <fmt/format.h>

namespace lexoran_core::spell::wordfile {

// Turns whichever error alternative is held into one line of display text. Two alternatives are
// tested for first, so the closing std::get can only meet InvalidCondition; a further alternative
// added to the variant would make it throw.
std::string display(const Error& error) {
    if (std::holds_alternative<InvalidItemCount>(error)) return "The provided file's item count was malformed.";
    if (const auto* json = std::get_if<InvalidJson>(&error)) {
        return fmt::format("Received malformed JSON at line {}, column {}: {}", json->line, json->column,
                           json->message);
    }
    return fmt::format("An error occurred with a condition: {}", display(std::get<InvalidCondition>(error).error));
}

}  // namespace lexoran_core::spell::wordfile
