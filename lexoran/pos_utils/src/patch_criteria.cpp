// Evaluation of patch criteria; allocation-free, since it runs for every candidate position.
#include "patch_criteria.h"

#include <algorithm>

namespace lexoran_pos_utils {
namespace {

// The position an offset points at from `index`, or nothing when it lies before the start.
std::optional<std::size_t> target(std::size_t index, std::int64_t offset) {
    // A zero or positive offset counts forward with no upper check here, so each caller compares
    // the result with the length of its own list.
    if (offset >= 0) return index + static_cast<std::size_t>(offset);
    // The magnitude of the most negative offset still fits an unsigned 64-bit value.
    auto back = static_cast<std::uint64_t>(-(offset + 1)) + 1;
    // Tested before the subtraction, which is unsigned and would wrap: index 1 with offset -3
    // gives back 3 and no position, while offset -1 gives position 0.
    if (index < back) return std::nullopt;
    return index - back;
}

// A word without a tag matches no wanted tag, just like a position past the end.
bool tag_at(std::span<const std::optional<UPOS>> tags, std::size_t pos, UPOS wanted) {
    return pos < tags.size() && tags[pos].has_value() && *tags[pos] == wanted;
}

// Decodes one scalar value of well-formed UTF-8 at `pos` and moves past it.
char32_t next_scalar(std::string_view text, std::size_t& pos) {
    auto b0 = static_cast<unsigned char>(text[pos]);
    // The lead byte tells how many continuation bytes follow: 0xC3 one, 0xE2 two. For C3 A9 the
    // payload 3 is shifted by six bits and joined with 0x29, which gives 0xE9, é.
    int extra = b0 < 0x80 ? 0 : b0 < 0xE0 ? 1 : b0 < 0xF0 ? 2 : 3;
    char32_t c = extra == 0 ? b0 : extra == 1 ? (b0 & 0x1F) : extra == 2 ? (b0 & 0x0F) : (b0 & 0x07);
    ++pos;
    for (int k = 0; k < extra && pos < text.size(); ++k, ++pos) {
        c = (c << 6) | (static_cast<unsigned char>(text[pos]) & 0x3F);
    }
    return c;
}

char32_t ascii_lower(char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; }

struct Evaluator {
    std::span<const std::string> words;
    std::span<const std::optional<UPOS>> tags;
    const std::vector<bool>& np_flags;
    std::size_t index;

    bool operator()(const criteria::WordIsTaggedWith& c) const {
        auto t = target(index, c.relative);
        return t && tag_at(tags, *t, c.is_tagged);
    }
    bool operator()(const criteria::AnyWordIsTaggedWith& c) const {
        auto end = target(index, c.max_relative);
        if (!end) return false;
        // The range is half-open. From index 5, max_relative -2 tests positions 3 and 4, while +2
        // tests 5 and 6, so the word itself counts only when looking forward; 0 tests nothing.
        std::size_t lo = std::min(index, *end);
        std::size_t hi = std::min(std::max(index, *end), tags.size());
        for (std::size_t p = lo; p < hi; ++p) {
            if (tag_at(tags, p, c.is_tagged)) return true;
        }
        return false;
    }
    bool operator()(const criteria::SandwichTaggedWith& c) const {
        if (index == 0 || index + 1 >= tags.size()) return false;
        return tag_at(tags, index - 1, c.prev_word_tagged) && tag_at(tags, index + 1, c.post_word_tagged);
    }
    bool operator()(const criteria::WordIs& c) const {
        auto t = target(index, c.relative);
        return t && *t < words.size() && word_is_match(words[*t], c.word);
    }
    bool operator()(const criteria::NounPhraseAt& c) const {
        auto t = target(index, c.relative);
        // With empty flags this is false for either value of is_np, not only for true.
        return t && *t < np_flags.size() && np_flags[*t] == c.is_np;
    }
    bool operator()(const criteria::Combined& c) const {
        // Recurses through fulfils, so conjunctions may nest; both pointers must be set.
        return c.a->fulfils(words, tags, np_flags, index) && c.b->fulfils(words, tags, np_flags, index);
    }
};

}  // namespace

bool word_is_match(std::string_view word, std::string_view wanted) {
    std::size_t i = 0, j = 0;
    while (i < word.size() && j < wanted.size()) {
        // Each text keeps its own cursor, since the compared scalar values may differ in byte
        // length.
        if (ascii_lower(next_scalar(word, i)) != ascii_lower(next_scalar(wanted, j))) return false;
    }
    // An empty text on either side skips the loop and therefore matches any word.
    return true;
}

bool PatchCriteria::fulfils(std::span<const std::string> words, std::span<const std::optional<UPOS>> tags,
                            const std::vector<bool>& np_flags, std::size_t index) const {
    return std::visit(Evaluator{words, tags, np_flags, index}, value);
}

}  // namespace lexoran_pos_utils
