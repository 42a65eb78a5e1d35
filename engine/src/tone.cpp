// Tone names.
#include "tone.h"

#include "chars.h"

namespace quillmore_engine::tone {

std::string normalize(std::optional<std::string_view> tone) {
    if (!tone) return "neutral";
    std::string name(chars::trim(*tone));
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    // "neutral" needs no test of its own: it falls through to the default, as do empty and unknown
    // names.
    if (name == "casual" || name == "formal" || name == "spoken") return name;
    return "neutral";
}

}  // namespace quillmore_engine::tone
