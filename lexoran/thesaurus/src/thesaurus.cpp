// Building the thesaurus from its compressed text, and the frequency ordering.
#include "thesaurus.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <zstd.h>

#include "common/utf8.h"
#include "lexoran_thesaurus_data.h"

namespace lexoran_thesaurus {
namespace {

// Calls `line` for every line: ended by a line feed (a carriage return before it is not part
// of the line), the last one also without.
template <class F>
void for_each_line(std::string_view text, F&& line) {
    std::size_t start = 0;
    // Text that ends in a line feed gives no extra empty line, and empty text gives no call at
    // all: "a\r\nb\n" yields "a" and "b". Empty lines in between are passed on.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::string_view l = text.substr(start, end - start);
        // `end` is below the size only when a line feed was found, so a carriage return at the
        // very end of the text stays part of the last line.
        if (end < text.size() && !l.empty() && l.back() == '\r') l.remove_suffix(1);
        line(l);
        start = next;
    }
}

std::string decompress(std::span<const std::byte> frame) {
    if (ZSTD_getFrameContentSize(frame.data(), frame.size()) == ZSTD_CONTENTSIZE_ERROR) {
        throw std::runtime_error("Unknown frame descriptor");  // the frame's header does not read
    }
    std::unique_ptr<ZSTD_DCtx, decltype(&ZSTD_freeDCtx)> ctx(ZSTD_createDCtx(), &ZSTD_freeDCtx);
    std::string out;
    std::vector<char> buffer(ZSTD_DStreamOutSize());
    ZSTD_inBuffer in{frame.data(), frame.size(), 0};
    // The decoder's last answer: 0 once a frame is complete and flushed, otherwise non-zero. It
    // starts at 1 so that nothing counts as complete before the decoder has said so.
    size_t left = 1;
    while (in.pos < in.size) {
        ZSTD_outBuffer o{buffer.data(), buffer.size(), 0};
        left = ZSTD_decompressStream(ctx.get(), &o, &in);
        if (ZSTD_isError(left)) throw std::runtime_error("Compressed thesaurus is a valid ZSTD file");
        // Only the first o.pos bytes of the buffer were written by this call.
        out.append(buffer.data(), o.pos);
    }
    // Flush what the decoder still holds; a frame cut short never reaches its end.
    while (left != 0) {
        ZSTD_outBuffer o{buffer.data(), buffer.size(), 0};
        left = ZSTD_decompressStream(ctx.get(), &o, &in);
        // No input is left at this point, so a call that yields no output and still wants more
        // means a frame cut short. Without this test the loop would never end.
        if (ZSTD_isError(left) || (o.pos == 0 && left != 0)) {
            throw std::runtime_error("Compressed thesaurus is a valid ZSTD file");
        }
        out.append(buffer.data(), o.pos);
    }
    return out;
}

// Lowers A to Z and leaves all other bytes alone, so multi-byte UTF-8 characters come through
// unchanged.
std::string ascii_lower(std::string_view word) {
    std::string out(word);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
    }
    return out;
}

}  // namespace

// Gives a word its number, adding it on first sight. The number is the count of words before it,
// so the first word gets 0, and equal words share one stored copy.
std::uint32_t Thesaurus::position_of(std::string_view word) {
    if (auto found = index_.find(word); found != index_.end()) return found->second;
    auto position = static_cast<std::uint32_t>(words_.size());
    const std::string& stored = words_.emplace_back(word);
    // Keyed from the stored copy and not from the argument, which in from_text() is a slice of the
    // caller's text.
    index_.emplace(stored, position);
    return position;
}

// Each line is a head word followed by its synonyms, separated by commas. In a new thesaurus
// "big,large,huge" stores the words as 0, 1 and 2 and the entry 0 -> {1, 2}. A line without a
// comma makes an entry with an empty list, and a comma at the end adds an empty word.
Thesaurus Thesaurus::from_text(std::string_view text) {
    if (!common::utf8::is_valid(text)) throw std::runtime_error("Thesaurus content is valid UTF-8");
    Thesaurus t;
    for_each_line(text, [&](std::string_view line) {
        std::size_t comma = line.find(',');
        std::uint32_t head = t.position_of(line.substr(0, comma));
        std::vector<std::uint32_t> list;
        while (comma != std::string_view::npos) {
            std::size_t start = comma + 1;
            comma = line.find(',', start);
            list.push_back(t.position_of(line.substr(start, comma == std::string_view::npos ? comma : comma - start)));
        }
        // Only heads must be unique: a word already met as a synonym can still get its own entry.
        // An empty line counts as an entry for the empty word, so a second one throws.
        if (!t.synonyms_.emplace(head, std::move(list)).second) {
            throw std::runtime_error("Only one entry per word in thesaurus");
        }
    });
    return t;
}

Thesaurus Thesaurus::from_compressed(std::span<const std::byte> frame) { return from_text(decompress(frame)); }

Thesaurus Thesaurus::new_embedded() { return from_compressed(data::thesaurus()); }

std::optional<std::vector<std::string_view>> Thesaurus::get_synonyms(std::string_view word) const {
    auto found = index_.find(word);
    if (found == index_.end()) return std::nullopt;
    auto entry = synonyms_.find(found->second);
    // The word is known merely as somebody's synonym. That gives no value, while a head without
    // synonyms gives an empty list.
    if (entry == synonyms_.end()) return std::nullopt;
    std::vector<std::string_view> out;
    out.reserve(entry->second.size());
    // The views point into the stored words, so they must not outlive this thesaurus.
    for (std::uint32_t p : entry->second) out.push_back(words_[p]);
    return out;
}

std::optional<std::vector<std::string_view>> Thesaurus::get_synonyms_freq_sorted(std::string_view word) const {
    auto list = get_synonyms(word);
    if (!list || list->size() < 2) return list;
    std::vector<std::pair<std::uint32_t, std::string_view>> ranked;
    ranked.reserve(list->size());
    // Ranks are looked up once per word here, not again in every comparison of the sort.
    for (auto s : *list) ranked.emplace_back(frequency_rank(s), s);
    // A stable sort, so words of equal rank, the unranked ones among them, keep the order of the
    // entry.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t k = 0; k < ranked.size(); ++k) (*list)[k] = ranked[k].second;
    return list;
}

const Thesaurus& thesaurus() {
    static const Thesaurus instance = Thesaurus::new_embedded();
    return instance;
}

// Maps each line to its zero-based number, so a smaller number means an earlier line. When a word
// is repeated the last line wins: "the", "a", "the" gives 2 for "the" and 1 for "a".
std::unordered_map<std::string, std::uint32_t, common::SeededHash, std::equal_to<>> read_word_freq(std::string_view text) {
    std::unordered_map<std::string, std::uint32_t, common::SeededHash, std::equal_to<>> map;
    std::uint64_t line_number = 0;
    for_each_line(text, [&](std::string_view line) {
        // Checked before the cast, which would otherwise wrap round to small ranks.
        if (line_number > UINT32_MAX) throw std::runtime_error("frequency list line number out of range");
        map.insert_or_assign(std::string(line), static_cast<std::uint32_t>(line_number));
        ++line_number;
    });
    return map;
}

const std::unordered_map<std::string, std::uint32_t, common::SeededHash, std::equal_to<>>& word_freq_map() {
    static const auto map = read_word_freq(
        std::string_view(reinterpret_cast<const char*>(data::word_freq().data()), data::word_freq().size()));
    return map;
}

// Lowers the word asked for but not the list, so "The" and "the" share the rank of the line "the".
std::uint32_t frequency_rank(std::string_view word) {
    const auto& map = word_freq_map();
    auto found = map.find(ascii_lower(word));
    return found == map.end() ? UNRANKED : found->second;
}

}  // namespace lexoran_thesaurus
