// Base-tag lookup with full Unicode lower-casing (ICU, root locale).
#include "tagger/freq_dict.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace lexoran_pos_utils {

std::string lowercase_full(std::string_view word) {
    bool ascii_lower = true;
    for (char c : word) {
        // Text with neither capitals nor bytes from 0x80 up is already lower-case, so it skips the
        // conversion through ICU's UTF-16 strings.
        if (static_cast<unsigned char>(c) >= 0x80 || (c >= 'A' && c <= 'Z')) {
            ascii_lower = false;
            break;
        }
    }
    if (ascii_lower) return std::string(word);
    std::string out;
    icu::UnicodeString::fromUTF8(icu::StringPiece(word.data(), static_cast<int32_t>(word.size())))
        .toLower(icu::Locale::getRoot())
        .toUTF8String(out);
    return out;
}

std::optional<UPOS> FreqDict::get(std::string_view word) const {
    // Only the looked-up word is folded. The keys must already be lower-case: an entry stored as
    // "The" would not be found.
    auto found = mapping.find(lowercase_full(word));
    if (found == mapping.end()) return std::nullopt;
    return found->second;
}

}  // namespace lexoran_pos_utils
