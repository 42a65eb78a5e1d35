// Packing a word map into flat arrays and reading it back.
//
// Layout, every number in the machine's own byte order:
//   "LXWORDS3", u32 record size, u32 entries, u32 distinct records, u32 spelling bytes,
//   u32 trie nodes, u64 id[entries], u32 spelling end[entries], UTF-8 spellings[spelling bytes],
//   u32 record of entry[entries] (top bit: the entry has a headword), u64 headword id[entries],
//   records[distinct records], u32 spelling order[entries], then the trie of the spellings in
//   that order: char32 label[trie nodes], u32 first child, child end and key[trie nodes] each.
// The headword id is kept apart from the records, as nearly every headword has one of its own.
#include "lexicon/packed_word_map.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "common/utf8.h"

namespace lexoran_core::spell::packed_word_map {
namespace {

// `record_bytes` and `unpack` copy records as raw memory, which the language allows only for
// trivially copyable types. A string or vector member added to the metadata would put pointers
// into the packed data.
static_assert(std::is_trivially_copyable_v<DictWordMetadata>, "records are stored as their bytes");

constexpr char kMagic[8] = {'L', 'X', 'W', 'O', 'R', 'D', 'S', '3'};
// The flag shares a 32-bit number with the record index, which leaves 31 bits for the index.
// Readers must mask the flag off before using the number as an index.
constexpr std::uint32_t kHasHeadword = 0x80000000;
// 8 bytes of magic and five 4-byte counts make 28 bytes, so the 8-byte ids that follow do not
// start on a multiple of 8.
constexpr std::size_t kHeaderSize = sizeof(kMagic) + 5 * sizeof(std::uint32_t);

// Appends the value's bytes with no alignment gap. The width written is that of T, which is why
// callers cast sizes to `std::uint32_t` first.
template <typename T>
void put(std::string& out, const T& value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof(T));
}

// An empty optional's storage holds whatever bytes were there before; zeroed, equal records
// have equal bytes and are stored once.
template <typename... T>
void clear_empty(std::optional<T>&... values) {
    ((values ? void() : void(std::memset(static_cast<void*>(&values), 0, sizeof(values)))), ...);
}

// Gives equal metadata equal bytes, which `pack` relies on to find duplicates. It works on a copy
// and goes from the inside out: the optionals within each part that is present, then the empty
// parts as a whole, then padding. An optional field added to the metadata needs a place here too,
// or records that are equal may be stored more than once.
std::string record_bytes(const DictWordMetadata& metadata) {
    DictWordMetadata m = metadata;
    if (m.noun) {
        NounData& n = *m.noun;
        clear_empty(n.is_proper, n.is_singular, n.is_plural, n.is_countable, n.is_mass, n.is_possessive);
    }
    if (m.pronoun) {
        PronounData& p = *m.pronoun;
        clear_empty(p.is_personal, p.is_singular, p.is_plural, p.is_possessive, p.is_reflexive, p.person,
                    p.is_subject, p.is_object);
    }
    if (m.verb) clear_empty(m.verb->is_linking, m.verb->is_auxiliary, m.verb->verb_form);
    if (m.adjective) clear_empty(m.adjective->degree);
    if (m.adverb) clear_empty(m.adverb->is_manner, m.adverb->is_frequency, m.adverb->is_degree);
    if (m.determiner) {
        clear_empty(m.determiner->is_demonstrative, m.determiner->is_possessive, m.determiner->is_quantifier);
    }
    if (m.affix) clear_empty(m.affix->is_prefix, m.affix->is_suffix);
    clear_empty(m.noun, m.pronoun, m.verb, m.adjective, m.adverb, m.conjunction, m.determiner, m.affix, m.swear,
                m.abbreviation, m.derived_from, m.np_member, m.pos_tag);
    // Bytes between members belong to no field and may differ between equal values, so they are
    // zeroed last, just before the object is read as bytes.
    __builtin_clear_padding(&m);
    return std::string(reinterpret_cast<const char*>(&m), sizeof(m));
}

// Reads fixed-size values in turn; the caller has checked the size first.
class Cursor {
public:
    explicit Cursor(const std::byte* at) : at_(at) {}
    template <typename T>
    T next() {
        T value;
        // Copied out and not read through a cast pointer, because the values in the packed bytes
        // need not be aligned for T.
        std::memcpy(&value, at_, sizeof(T));
        at_ += sizeof(T);
        return value;
    }
    // Returns where the skipped part began, so `skip(0)` gives the current position without
    // moving.
    const std::byte* skip(std::size_t bytes) {
        const std::byte* start = at_;
        at_ += bytes;
        return start;
    }

private:
    const std::byte* at_;
};

// The index counts values of T, not bytes: index 3 of 32-bit numbers is read at byte 12.
template <typename T>
T read_at(const std::byte* base, std::size_t index) {
    T value;
    std::memcpy(&value, base + index * sizeof(T), sizeof(T));
    return value;
}

template <typename T>
void put_all(std::string& out, const std::vector<T>& values) {
    out.append(reinterpret_cast<const char*>(values.data()), values.size() * sizeof(T));
}

template <typename T>
std::vector<T> read_all(const std::byte* base, std::size_t count) {
    std::vector<T> values(count);
    std::memcpy(values.data(), base, count * sizeof(T));
    return values;
}

// Where each part of checked bytes begins.
struct Parts {
    // The pointers lead into the caller's bytes and own nothing, so those bytes must outlive this
    // struct.
    std::uint32_t entry_count, record_count, spelling_bytes, trie_nodes;
    const std::byte *ids, *ends, *spellings, *record_of, *headwords, *records, *spelling_order, *trie;
};

// Checks the header and the total size before any part is located. The values inside the parts are
// not looked at here; `unpack` checks each index as it reads it.
std::variant<Parts, Malformed> parts_of(std::span<const std::byte> bytes) {
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) {
        return Malformed{"not a packed word map"};
    }
    Cursor cursor(bytes.data() + sizeof(kMagic));
    Parts parts{};
    const auto record_size = cursor.next<std::uint32_t>();
    parts.entry_count = cursor.next<std::uint32_t>();
    parts.record_count = cursor.next<std::uint32_t>();
    parts.spelling_bytes = cursor.next<std::uint32_t>();
    parts.trie_nodes = cursor.next<std::uint32_t>();
    // Records are raw memory, so data written with another metadata layout size cannot be read
    // back. This also comes before the record size is used in the sum below.
    if (record_size != sizeof(DictWordMetadata)) return Malformed{"metadata records of another size"};
    // An entry takes 28 bytes outside the spellings and records (two 8-byte ids, three 4-byte
    // numbers) and a trie node 16. With 2 entries, 9 spelling bytes, 1 record and 5 nodes that is
    // 28 + 56 + 9 + 80 = 173 bytes plus one record. The products are taken in 64 bits so that
    // large counts cannot wrap to a size that happens to match.
    const std::uint64_t expected =
        kHeaderSize + std::uint64_t(parts.entry_count) * (2 * sizeof(std::uint64_t) + 3 * sizeof(std::uint32_t)) +
        parts.spelling_bytes + std::uint64_t(parts.record_count) * record_size +
        std::uint64_t(parts.trie_nodes) * (sizeof(char32_t) + 3 * sizeof(std::uint32_t));
    if (bytes.size() != expected) return Malformed{"size does not match its counts"};

    // These skips must follow the order in which `pack` writes the parts; a change to one needs
    // the same change to the other.
    parts.ids = cursor.skip(parts.entry_count * sizeof(std::uint64_t));
    parts.ends = cursor.skip(parts.entry_count * sizeof(std::uint32_t));
    parts.spellings = cursor.skip(parts.spelling_bytes);
    parts.record_of = cursor.skip(parts.entry_count * sizeof(std::uint32_t));
    parts.headwords = cursor.skip(parts.entry_count * sizeof(std::uint64_t));
    parts.records = cursor.skip(std::size_t(parts.record_count) * record_size);
    parts.spelling_order = cursor.skip(parts.entry_count * sizeof(std::uint32_t));
    parts.trie = cursor.skip(0);
    return parts;
}

}  // namespace

std::string pack(const WordMap& map) {
    const std::vector<WordMapEntry>& entries = map.entries();
    std::vector<std::uint32_t> record_of;
    record_of.reserve(entries.size());
    std::vector<std::string> records;
    std::unordered_map<std::string, std::uint32_t> record_index;
    std::string spellings;
    std::vector<std::uint32_t> ends;
    ends.reserve(entries.size());
    for (const WordMapEntry& entry : entries) {
        DictWordMetadata metadata = entry.metadata;
        // The headword id is taken out before comparing, so that entries differing only in their
        // headword share one record.
        metadata.derived_from.reset();
        std::string bytes = record_bytes(metadata);
        // The map takes its own copy of `bytes`, so the string can still be moved into `records`
        // when it is new. An index is the position of the record in order of first appearance.
        auto [it, added] = record_index.try_emplace(bytes, std::uint32_t(records.size()));
        if (added) records.push_back(std::move(bytes));
        record_of.push_back(it->second | (entry.metadata.derived_from ? kHasHeadword : 0));
        spellings += common::utf8::encode(entry.canonical_letters);
        // Ends are running totals in UTF-8 bytes, not characters: "cat" then "naïve" gives 3 and
        // 9. Each spelling starts where the one before it ends, so no starts are stored.
        ends.push_back(std::uint32_t(spellings.size()));
    }
    // Entry numbers sorted by spelling, the entries themselves staying put: "cat", "ant", "bee"
    // gives 1, 2, 0.
    std::vector<std::uint32_t> order(entries.size());
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return entries[a].canonical_letters < entries[b].canonical_letters;
    });

    std::vector<std::u32string_view> sorted;
    sorted.reserve(order.size());
    for (std::uint32_t index : order) sorted.push_back(entries[index].canonical_letters);
    // Built over the sorted spellings, so the trie belongs with the entries as `unpack` returns
    // them in spelling order.
    const CharTrie::Arrays trie = CharTrie(sorted).arrays();

    std::string out(kMagic, sizeof(kMagic));
    put(out, std::uint32_t(sizeof(DictWordMetadata)));
    put(out, std::uint32_t(entries.size()));
    put(out, std::uint32_t(records.size()));
    put(out, std::uint32_t(spellings.size()));
    put(out, std::uint32_t(trie.labels.size()));
    // The ids must run parallel to `entries()`, as `unpack` joins id i to entry i by position
    // alone.
    for (WordId id : map.ids()) put(out, id.hash);
    for (std::uint32_t end : ends) put(out, end);
    out += spellings;
    for (std::uint32_t record : record_of) put(out, record);
    // An entry without a headword still gets a slot, to keep the array indexed by entry. What
    // tells the reader to ignore the slot is the top bit of the record number, not the value in
    // it.
    for (const WordMapEntry& entry : entries) put(out, entry.metadata.derived_from.value_or(WordId{}).hash);
    for (const std::string& record : records) out += record;
    for (std::uint32_t index : order) put(out, index);
    put_all(out, trie.labels);
    put_all(out, trie.first_child);
    put_all(out, trie.child_end);
    put_all(out, trie.keys);
    return out;
}

// Rebuilds the map entry by entry, checking every stored index before following it. The first bad
// one ends the call with `Malformed`, and the partly filled map is dropped.
std::variant<WordMap, Malformed> unpack(std::span<const std::byte> bytes, Order order) {
    auto checked = parts_of(bytes);
    if (auto* malformed = std::get_if<Malformed>(&checked)) return std::move(*malformed);
    const Parts& p = std::get<Parts>(checked);
    const std::uint32_t entry_count = p.entry_count, record_count = p.record_count;
    const std::uint32_t spelling_bytes = p.spelling_bytes, record_size = sizeof(DictWordMetadata);
    const char* spellings = reinterpret_cast<const char*>(p.spellings);
    const std::byte *ids = p.ids, *ends = p.ends, *record_of = p.record_of, *headwords = p.headwords;
    const std::byte *records = p.records, *spelling_order = p.spelling_order;

    WordMap map;
    map.reserve(entry_count);
    for (std::uint32_t k = 0; k < entry_count; ++k) {
        // `k` is the place in the result and `i` the entry's place in the packed arrays.
        // Everything below reads by `i`, so spelling, record, headword and id stay together in
        // either order.
        const std::uint32_t i = order == Order::Stored ? k : read_at<std::uint32_t>(spelling_order, k);
        if (i >= entry_count) return Malformed{"spelling order out of range"};
        // With ends 3 and 9, entry 0 covers bytes 0 to 3 and entry 1 bytes 3 to 9. Entry 0 has no
        // earlier end to read, hence the separate case.
        const std::uint32_t begin = i == 0 ? 0 : read_at<std::uint32_t>(ends, i - 1);
        const std::uint32_t end = read_at<std::uint32_t>(ends, i);
        if (begin > end || end > spelling_bytes) return Malformed{"spelling out of range"};
        const std::uint32_t record = read_at<std::uint32_t>(record_of, i);
        if ((record & ~kHasHeadword) >= record_count) return Malformed{"metadata record out of range"};

        WordMapEntry entry;
        const std::string_view spelling(spellings + begin, end - begin);
        // In plain ASCII each byte is one character, so the bytes can be widened directly and the
        // UTF-8 decoder is needed only for other spellings.
        if (std::all_of(spelling.begin(), spelling.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
            entry.canonical_letters.resize(spelling.size());
            std::copy(spelling.begin(), spelling.end(), entry.canonical_letters.begin());
        } else {
            entry.canonical_letters = common::utf8::decode_lossy(spelling);
        }
        // The record brings an empty `derived_from`, as `pack` reset it, so the headword has to be
        // set after this copy; set before, it would be overwritten.
        std::memcpy(&entry.metadata, records + std::size_t(record & ~kHasHeadword) * record_size, record_size);
        if (record & kHasHeadword) entry.metadata.derived_from = WordId{read_at<std::uint64_t>(headwords, i)};
        map.insert(std::move(entry), WordId{read_at<std::uint64_t>(ids, i)});
    }
    return map;
}

// Reads only the trie, without building any entries. The arrays are copied, so the result does not
// depend on `bytes` staying alive.
std::variant<CharTrie, Malformed> unpack_spelling_trie(std::span<const std::byte> bytes) {
    auto checked = parts_of(bytes);
    if (auto* malformed = std::get_if<Malformed>(&checked)) return std::move(*malformed);
    const Parts& p = std::get<Parts>(checked);
    const std::size_t n = p.trie_nodes;
    CharTrie::Arrays arrays;
    // The four arrays lie one after another, each with n values of 4 bytes: for 5 nodes they start
    // at bytes 0, 20, 40 and 60 of the trie part.
    arrays.labels = read_all<char32_t>(p.trie, n);
    arrays.first_child = read_all<std::uint32_t>(p.trie + n * sizeof(char32_t), n);
    arrays.child_end = read_all<std::uint32_t>(p.trie + n * (sizeof(char32_t) + sizeof(std::uint32_t)), n);
    arrays.keys = read_all<std::uint32_t>(p.trie + n * (sizeof(char32_t) + 2 * sizeof(std::uint32_t)), n);
    // The entry count goes along so that the arrays can be checked against the number of
    // spellings; an empty result means they were refused.
    auto trie = CharTrie::from_arrays(std::move(arrays), p.entry_count);
    if (!trie) return Malformed{"spelling trie out of range"};
    return std::move(*trie);
}

}  // namespace lexoran_core::spell::packed_word_map
