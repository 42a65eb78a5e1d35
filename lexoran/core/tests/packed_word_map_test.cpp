// The packed word map: the embedded dictionary is the one the word files expand into, entry for
// entry; packing keeps order, ids and metadata; damaged bytes are refused, not read.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "common/bytes.h"
#include "lexicon/fst_dictionary.h"
#include "lexicon/mutable_dictionary.h"
#include "lexicon/packed_word_map.h"
#include "lexicon/trie_dictionary.h"
#include "lexoran_core_data.h"
#include "common/utf8.h"
#include "text/utf8_text.h"

namespace lexoran_core::spell {
namespace {

using packed_word_map::Malformed;
using packed_word_map::Order;

// Packs word maps into bytes, reads them back and compares the result with the map that went in,
// entry by entry and through the spelling trie. The curated tests take their reference from the
// word files, expanded once and shared; the packing tests start from a four-entry map small enough
// to work out offsets by hand. The damage tests begin with a good value, change one thing in a
// copy and expect a refusal. The span made here borrows the string, so the string has to outlive
// the call that reads it.
std::span<const std::byte> bytes_of(const std::string& text) {
    return {reinterpret_cast<const std::byte*>(text.data()), text.size()};
}

const WordMap& expanded_word_files() {
    // Expanded on the first call and kept for the whole run, so both curated tests can hold the
    // returned reference and pay for the expansion once.
    static const WordMap map = [] {
        auto built = MutableDictionary::from_word_files(common::as_text(data::word_list()),
                                                        common::as_text(data::affix_annotations()));
        // EXPECT and not ASSERT: an ASSERT returns without a value, which does not compile in a
        // lambda that returns a map. If the expansion fails, the std::get below throws and ends
        // the test.
        EXPECT_TRUE(std::holds_alternative<MutableDictionary>(built));
        return std::get<MutableDictionary>(std::move(built)).take_word_map();
    }();
    return map;
}

// Entry i of both maps: same spelling, metadata and id; reports the first difference only.
void expect_same_entries(const WordMap& expected, const WordMap& actual) {
    // A failed ASSERT leaves only this helper, and the calling test goes on. The sizes come first
    // because the loop indexes both maps with the same i.
    ASSERT_EQ(expected.size(), actual.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const WordMapEntry& want = expected.entries()[i];
        const WordMapEntry& got = actual.entries()[i];
        // Encoded once as UTF-8, both for the comparison and so that the messages below name the
        // word in readable text.
        const std::string spelling = common::utf8::encode(want.canonical_letters);
        ASSERT_EQ(common::utf8::encode(got.canonical_letters), spelling) << "entry " << i;
        ASSERT_EQ(got.metadata, want.metadata) << "metadata of " << spelling;
        ASSERT_EQ(actual.ids()[i], expected.ids()[i]) << "id of " << spelling;
        // Compares addresses, not values: looking up the id has to lead to entry i itself. An
        // index pointing at an equal record in another position would fail here.
        ASSERT_EQ(actual.find(expected.ids()[i]), &got) << "index of " << spelling;
    }
}

TEST(CuratedWords, TheEmbeddedDictionaryIsTheExpandedWordFiles) {
    const WordMap& expected = expanded_word_files();
    // A floor on the size, so that two maps which both came out empty or cut short cannot pass as
    // equal.
    ASSERT_GT(expected.size(), 120000u);
    expect_same_entries(expected, MutableDictionary::build_curated().word_map());
}

TEST(CuratedWords, TheSharedFuzzyDictionaryIsTheOneBuiltFromTheExpandedWordFiles) {
    // The shared map is copied here, because from_mutable is given a dictionary of its own and the
    // static map must stay whole for the other test.
    const FstDictionary expected = FstDictionary::from_mutable(MutableDictionary(WordMap(expanded_word_files())));
    const FstDictionary& actual = *FstDictionary::DICT();
    ASSERT_EQ(actual.word_count(), expected.word_count());
    auto want = expected.words_iter();
    auto got = actual.words_iter();
    // The expected iterator drives the loop. Words left over on the other side would go unseen
    // here, which is why the counts are compared first.
    while (auto spelling = want->next()) {
        const auto other = got->next();
        ASSERT_TRUE(other.has_value());
        const std::string text = common::utf8::encode(*spelling);
        ASSERT_EQ(common::utf8::encode(*other), text);
        // Only this pointer is checked for null. The expected side is dereferenced directly below,
        // since the spelling has just come from its own iterator.
        const DictWordMetadata* metadata = actual.get_word_metadata(*spelling);
        ASSERT_NE(metadata, nullptr) << text;
        ASSERT_EQ(*metadata, *expected.get_word_metadata(*spelling)) << text;
    }
    // Both index the same spellings under the same ids, and the prefix dictionary's stored trie is
    // the one built from the spellings.
    const TrieDictionary built_trie(FstDictionary::DICT());
    for (const char* word : {"another", "understandings", "Ab", "e-mail", "bookkeepers", "x"}) {
        const std::u32string chars = decode_utf8_lossy(word);
        EXPECT_EQ(TrieDictionary::DICT()->find_words_with_common_prefix(chars),
                  built_trie.find_words_with_common_prefix(chars)) << word;
    }
    for (const char* word : {"recieve", "Teh", "anothr", "colour"}) {
        const std::u32string chars = decode_utf8_lossy(word);
        // Word and distance are copied into pairs, so the results compare by value and in order:
        // the same matches ranked differently would fail.
        std::vector<std::pair<std::u32string, int>> want_found, got_found;
        for (const FuzzyMatchResult& r : expected.fuzzy_match(chars, 2, 50)) want_found.emplace_back(r.word, r.edit_distance);
        for (const FuzzyMatchResult& r : actual.fuzzy_match(chars, 2, 50)) got_found.emplace_back(r.word, r.edit_distance);
        EXPECT_EQ(got_found, want_found) << word;
    }
}

// Four entries, two of them sharing a record, one stored under an id that is not its spelling's
// hash (the packed id is used, not one computed again), and spellings whose order differs from
// the insertion order (letter case and characters beyond ASCII).
WordMap small_map() {
    // This one record goes in under both "Zürich" and "Aachen", which makes three distinct records
    // for four entries.
    DictWordMetadata noun;
    noun.noun = NounData{.is_proper = true, .is_singular = true};
    noun.dialects = DialectFlags::BRITISH;
    DictWordMetadata verb;
    verb.verb = VerbData{.is_linking = false, .verb_form = VerbFormFlags::PAST | VerbFormFlags::PRETERITE};
    // The map has no entry for "go", so this id has to survive packing as a plain value and cannot
    // be rebuilt from another entry.
    verb.derived_from = WordId::from_word_chars(U"go");
    WordMap map;
    // Inserted as went, Zürich, Aachen, é; by code point the order is Aachen, Zürich, went, é. A
    // reader that mixes up the two orders is caught by the first entry.
    map.insert({verb, U"went"});
    map.insert({noun, U"Zürich"});
    map.insert({noun, U"Aachen"});
    map.insert({DictWordMetadata{}, U"é"}, WordId{42});
    return map;
}

TEST(CharTrieArrays, ReadBackTheyWalkAsTheTrieTheyCameFrom) {
    // A key's number is its place in this list, so "card" is 2. The list has an empty key, keys
    // that are prefixes of others and a separate branch.
    const std::vector<std::u32string_view> keys = {U"", U"car", U"card", U"care", U"cart", U"dog"};
    const CharTrie built(keys);
    auto read = CharTrie::from_arrays(built.arrays(), keys.size());
    ASSERT_TRUE(read.has_value());
    // "cardigan" is four letters longer than "card", so the walk with limit 2 finds nothing for
    // it, while the prefix search still has "car" and "card" to report.
    for (std::u32string_view word : {U"cars", U"cadr", U"do", U"", U"cardigan"}) {
        std::vector<CharTrie::Match> want, got;
        built.fuzzy_walk(word, 2, want);
        read->fuzzy_walk(word, 2, got);
        // Checked before the loop, which indexes got by positions taken from want.
        ASSERT_EQ(got.size(), want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(got[i].key, want[i].key);
            EXPECT_EQ(got[i].distance, want[i].distance);
        }
        std::vector<std::uint32_t> want_prefixes, got_prefixes;
        built.common_prefixes(word, want_prefixes);
        read->common_prefixes(word, got_prefixes);
        EXPECT_EQ(got_prefixes, want_prefixes);
    }
}

TEST(CharTrieArrays, ArraysThatDescribeNoTrieAreRefused) {
    const std::vector<std::u32string_view> keys = {U"ab", U"ac", U"b"};
    const CharTrie::Arrays good = CharTrie(keys).arrays();  // root; a, b; ab, ac
    // The undamaged arrays have to be accepted first; otherwise the refusals below could come from
    // something other than the damage.
    ASSERT_TRUE(CharTrie::from_arrays(good, keys.size()).has_value());
    struct Case {
        const char* what;
        std::function<void(CharTrie::Arrays&)> damage;
    };
    // The nodes are numbered root 0, a 1, b 2, ab 3, ac 4, and the ranges are half-open. Keys run
    // from 0 to 2, so key 3 is one too far. Ending the root's range at 2 leaves only node 1 inside
    // it, and node 2 is reached by nothing.
    const Case cases[] = {
        {"no nodes", [](auto& a) { a = {}; }},
        {"arrays of different lengths", [](auto& a) { a.keys.pop_back(); }},
        {"a key past the keys", [](auto& a) { a.keys[3] = 3; }},
        {"children that are the node itself", [](auto& a) { a.first_child[0] = 0; }},
        {"children past the nodes", [](auto& a) { a.child_end[1] = 9; }},
        {"children out of level order", [](auto& a) { std::swap(a.first_child[1], a.first_child[2]); }},
        {"a range that ends before it begins", [](auto& a) { a.child_end[1] = a.first_child[1] - 1; }},
        {"nodes no range reaches", [](auto& a) { a.child_end[0] = 2; }},
    };
    for (const Case& c : cases) {
        // A new copy for each case, so that one damage does not carry over into the next.
        CharTrie::Arrays damaged = good;
        c.damage(damaged);
        EXPECT_FALSE(CharTrie::from_arrays(damaged, keys.size()).has_value()) << c.what;
    }
}

TEST(PackedWordMap, KeepsEntriesIdsAndMetadataInEitherOrder) {
    const WordMap map = small_map();
    const std::string packed = packed_word_map::pack(map);

    // Stored order is insertion order, which lets the entries be compared position by position.
    auto stored = packed_word_map::unpack(bytes_of(packed), Order::Stored);
    ASSERT_TRUE(std::holds_alternative<WordMap>(stored));
    expect_same_entries(map, std::get<WordMap>(stored));

    auto by_spelling = packed_word_map::unpack(bytes_of(packed), Order::Spelling);
    ASSERT_TRUE(std::holds_alternative<WordMap>(by_spelling));
    const WordMap& sorted = std::get<WordMap>(by_spelling);
    std::vector<std::u32string> spellings;
    for (const WordMapEntry& entry : sorted.entries()) spellings.push_back(entry.canonical_letters);
    // Plain code point order: the capitals A and Z come before w, and é (U+00E9) comes after the
    // ASCII letters.
    EXPECT_EQ(spellings, (std::vector<std::u32string>{U"Aachen", U"Zürich", U"went", U"é"}));
    for (std::size_t i = 0; i < map.size(); ++i) {
        // Looked up by id because positions differ here: "went" is entry 0 of the map and entry 2
        // of the sorted one.
        const WordMapEntry* entry = sorted.find(map.ids()[i]);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->canonical_letters, map.entries()[i].canonical_letters);
        EXPECT_EQ(entry->metadata, map.entries()[i].metadata);
    }
    EXPECT_EQ(sorted.find_chars(U"é"), nullptr);  // only under the id it was packed with
    EXPECT_NE(sorted.find(WordId{42}), nullptr);
}

TEST(PackedWordMap, TheSpellingTrieIndexesTheSpellingsInSpellingOrder) {
    const std::string packed = packed_word_map::pack(small_map());
    auto trie = packed_word_map::unpack_spelling_trie(bytes_of(packed));
    ASSERT_TRUE(std::holds_alternative<CharTrie>(trie));
    std::vector<CharTrie::Match> found;
    // One code point differs, so the distance is 1. Counted in UTF-8 bytes it would be 2, as ü
    // takes two bytes, and a limit of 1 would miss it.
    std::get<CharTrie>(trie).fuzzy_walk(U"Zurich", 1, found);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].key, 1u);  // "Aachen", "Zürich", "went", "é"
    std::vector<std::uint32_t> prefixes;
    std::get<CharTrie>(trie).common_prefixes(U"éa", prefixes);
    EXPECT_EQ(prefixes, (std::vector<std::uint32_t>{3}));
}

TEST(PackedWordMap, RecordsThatDifferOnlyInTheirHeadwordAreStoredOnce) {
    WordMap once = small_map();
    WordMap twice = small_map();
    // A copy of the record, so giving it a headword below leaves the map it came from unchanged.
    DictWordMetadata noun = once.find_chars(U"Aachen")->metadata;
    noun.derived_from = WordId::from_word_chars(U"Bernese");
    twice.insert({noun, U"Bern"});
    // One more spelling (4 bytes), its id, end, record number, headword and order: no new record.
    const std::size_t per_entry = 2 * sizeof(std::uint64_t) + 3 * sizeof(std::uint32_t);
    // "Bern" adds the trie nodes "B", "Be", "Ber" and "Bern" of 16 bytes each.
    const std::size_t trie_growth = 4 * 16;
    const std::string packed = packed_word_map::pack(twice);
    // The growth is 28 + 4 + 64 = 96 bytes. A fourth metadata record would add its own size on top
    // and break the equality.
    EXPECT_EQ(packed.size(), packed_word_map::pack(once).size() + per_entry + 4 + trie_growth);
    auto unpacked = packed_word_map::unpack(bytes_of(packed), Order::Stored);
    ASSERT_TRUE(std::holds_alternative<WordMap>(unpacked));
    // "Bern" and "Aachen" share a stored record, yet one has a headword and the other has none:
    // the headword belongs to the entry and is put back after the record is read.
    EXPECT_EQ(std::get<WordMap>(unpacked).find_chars(U"Bern")->metadata, noun);
    EXPECT_FALSE(std::get<WordMap>(unpacked).find_chars(U"Aachen")->metadata.derived_from.has_value());
}

TEST(PackedWordMap, AnEmptyMapPacksAndUnpacks) {
    // The packed string is a temporary that lives until the end of this statement, which is long
    // enough for unpack to read it.
    auto unpacked = packed_word_map::unpack(bytes_of(packed_word_map::pack(WordMap{})), Order::Spelling);
    ASSERT_TRUE(std::holds_alternative<WordMap>(unpacked));
    EXPECT_EQ(std::get<WordMap>(unpacked).size(), 0u);
}

TEST(PackedWordMap, DamagedBytesAreRefused) {
    const WordMap map = small_map();
    const std::string good = packed_word_map::pack(map);
    // Eight bytes of magic and five 32-bit fields make 28. The cases below overwrite the fields at
    // 8 (record size), 12 (entry count) and 24 (trie node count).
    constexpr std::size_t kHeader = 8 + 5 * 4;
    const std::size_t entries = map.size();
    std::size_t spelling_bytes = 0;
    for (const WordMapEntry& entry : map.entries()) {
        // Counted in encoded bytes, not letters: went 4, Zürich 7, Aachen 6 and é 2 give 19.
        spelling_bytes += common::utf8::encode(entry.canonical_letters).size();
    }
    // After the header come the 8-byte ids, then the 4-byte spelling ends, the characters and the
    // record numbers. For this map the ends start at 28 + 32 = 60 and the record numbers at 60 +
    // 16 + 19 = 95.
    const std::size_t ends_at = kHeader + entries * 8;
    const std::size_t records_of_at = ends_at + entries * 4 + spelling_bytes;
    const std::size_t trie_nodes = CharTrie(std::vector<std::u32string_view>{U"Aachen", U"Zürich", U"went", U"é"}).node_count();
    // The trie comes last and the order table just before it, so both are found by counting back
    // from the end, without knowing how long the metadata records are.
    const std::size_t trie_at = good.size() - trie_nodes * 16;
    const std::size_t order_at = trie_at - entries * 4;

    // Gives back a changed copy and leaves the good bytes alone. It uses memcpy because an offset
    // such as 95 is not aligned for a 32-bit write.
    auto with_u32 = [&](std::size_t at, std::uint32_t value) {
        std::string bytes = good;
        std::memcpy(bytes.data() + at, &value, sizeof(value));
        return bytes;
    };
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    // The spelling ends are running totals, here 4, 11, 17 and 19. An end of 20 lies past the 19
    // characters, and a second end of 0 lies before the first, 4. The trie case writes to the
    // second slot of the last array, which holds the keys, and sets it to 4 where 3 is the highest
    // entry.
    const Case cases[] = {
        {"no bytes", "", "not a packed word map"},
        {"another magic", "LXWORDS1" + good.substr(8), "not a packed word map"},
        {"records of another size", with_u32(8, 3), "metadata records of another size"},
        {"one byte short", good.substr(0, good.size() - 1), "size does not match its counts"},
        {"one byte over", good + '\0', "size does not match its counts"},
        {"a count too large", with_u32(12, 5), "size does not match its counts"},
        {"a spelling past the characters", with_u32(ends_at, std::uint32_t(spelling_bytes + 1)), "spelling out of range"},
        {"spellings that end before they begin", with_u32(ends_at + 4, 0), "spelling out of range"},
        {"a record number past the records", with_u32(records_of_at, 9), "metadata record out of range"},
        {"an order past the entries", with_u32(order_at, std::uint32_t(entries)), "spelling order out of range"},
        {"a trie of another size", with_u32(24, std::uint32_t(trie_nodes + 1)), "size does not match its counts"},
        {"a trie key past the entries", with_u32(good.size() - 4 * (trie_nodes - 1), std::uint32_t(entries)),
         "spelling trie out of range"},
    };
    for (const Case& c : cases) {
        const std::string_view reason = c.reason;
        // The expected reason also selects the reader: damage inside the trie is looked for by the
        // function that reads the trie.
        if (reason == "spelling trie out of range") {
            auto trie = packed_word_map::unpack_spelling_trie(bytes_of(c.bytes));
            ASSERT_TRUE(std::holds_alternative<Malformed>(trie)) << c.what;
            EXPECT_EQ(std::get<Malformed>(trie).what, c.reason) << c.what;
            continue;
        }
        // The damaged order table is read with the order that depends on it; the remaining cases
        // use stored order.
        const Order order = reason == "spelling order out of range" ? Order::Spelling : Order::Stored;
        auto unpacked = packed_word_map::unpack(bytes_of(c.bytes), order);
        ASSERT_TRUE(std::holds_alternative<Malformed>(unpacked)) << c.what;
        // The reason is compared as well, so a case turned away by some other check does not pass
        // for the one it is named after.
        EXPECT_EQ(std::get<Malformed>(unpacked).what, c.reason) << c.what;
    }
}

}  // namespace
}  // namespace lexoran_core::spell
