// The annotated word list: a count line, then one `word/FLAGS` entry per line, with "#" comments.
#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "lexicon/wordfile/error.h"

namespace lexoran_core::spell::wordfile {

struct AnnotatedWord {
    std::u32string letters;      // as written, spaces inside included
    std::u32string annotations;  // one flag per character, in written order
    bool operator==(const AnnotatedWord&) const = default;
};

// The entries in file order, or InvalidItemCount. The count line only sizes the reservation.
std::variant<std::vector<AnnotatedWord>, Error> parse_word_list(std::string_view text);

}  // namespace lexoran_core::spell::wordfile
