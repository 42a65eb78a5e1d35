// The universal part-of-speech tags. Their numbers are part of the interface: the chunker
// derives its tag index from a tag's position, and tags sort by number.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace lexoran_pos_utils {

enum class UPOS : std::uint8_t {
    ADJ,
    ADP,
    ADV,
    AUX,
    CCONJ,
    DET,
    INTJ,
    NOUN,
    NUM,
    PART,
    PRON,
    PROPN,
    PUNCT,
    SCONJ,
    SYM,
    VERB,
};

inline constexpr std::size_t UPOS_COUNT = 16;

// Every tag in number order, and its name as written in data files and rule texts.
inline constexpr std::array<UPOS, UPOS_COUNT> ALL_UPOS = {
    UPOS::ADJ,  UPOS::ADP,  UPOS::ADV,  UPOS::AUX,   UPOS::CCONJ, UPOS::DET,   UPOS::INTJ, UPOS::NOUN,
    UPOS::NUM,  UPOS::PART, UPOS::PRON, UPOS::PROPN, UPOS::PUNCT, UPOS::SCONJ, UPOS::SYM,  UPOS::VERB,
};
inline constexpr std::array<std::string_view, UPOS_COUNT> UPOS_NAMES = {
    "ADJ", "ADP", "ADV", "AUX", "CCONJ", "DET", "INTJ", "NOUN",
    "NUM", "PART", "PRON", "PROPN", "PUNCT", "SCONJ", "SYM", "VERB",
};

constexpr std::string_view name(UPOS tag) { return UPOS_NAMES[static_cast<std::size_t>(tag)]; }

// The tag whose name is exactly `text` (case-sensitive), or nothing.
std::optional<UPOS> upos_from_name(std::string_view text);

}  // namespace lexoran_pos_utils
