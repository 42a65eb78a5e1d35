// Lookups of the mutable, fuzzy and trie dictionaries, and the fuzzy lookup's results.
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "lexicon/fst_dictionary.h"
#include "lexicon/mutable_dictionary.h"
#include "lexicon/trie_dictionary.h"

namespace lexoran_core::spell {
namespace {

// Checks three kinds of dictionary through their shared lookups: by word, by id, by prefix and by
// nearness. The helpers here turn short word lists into dictionaries and copy the views that
// lookups return into owned strings that can be compared. Exact and loose lookups, replacement of
// entries and ordering are tested on tiny lists, and the fuzzy search is also compared with a
// plain distance table over many words and limits. The last tests use the shared dictionaries,
// which are built once and then read by several threads.
std::vector<std::pair<std::u32string, DictWordMetadata>> pairs(std::initializer_list<std::u32string_view> words) {
    std::vector<std::pair<std::u32string, DictWordMetadata>> out;
    for (std::u32string_view w : words) {
        DictWordMetadata m;
        m.orth_info = OrthFlags::from_letters(w);
        // Repeated words and the given order are kept, which the test of duplicates relies on.
        out.emplace_back(std::u32string(w), m);
    }
    return out;
}

// Fills the map word by word, so a later word with the same id would replace an earlier one. Lists
// passed here should differ in more than case if all words are to stay.
MutableDictionary mutable_of(std::initializer_list<std::u32string_view> words) {
    WordMap map;
    for (auto& [w, m] : pairs(words)) map.insert({m, w});
    return MutableDictionary(std::move(map));
}

// For lookups whose order is not part of the test. Sorting goes by code point, so capitals come
// before small letters in an expected list.
std::vector<std::u32string> sorted(std::vector<std::u32string_view> views) {
    std::vector<std::u32string> out(views.begin(), views.end());
    std::sort(out.begin(), out.end());
    return out;
}

using Found = std::vector<std::pair<std::u32string, int>>;

// Keeps the order of the results, because the ranking itself is under test. The default of 100 is
// far above the size of the small lists, so nothing is cut unless a test passes its own number.
Found found(const Dictionary& dict, std::u32string_view word, std::uint8_t distance, std::size_t n = 100) {
    Found out;
    for (const FuzzyMatchResult& r : dict.fuzzy_match(word, distance, n)) {
        EXPECT_NE(r.metadata, nullptr);
        out.emplace_back(std::u32string(r.word), r.edit_distance);
    }
    return out;
}

TEST(MutableDictionaryLookups, CaseAndTypographicVariants) {
    const MutableDictionary dict = mutable_of({U"river", U"don't", U"quick"});
    EXPECT_TRUE(dict.contains_word_str("RIVER"));
    EXPECT_TRUE(dict.contains_word_str("River"));
    // The loose lookup ignores case, while the exact one wants the entry's own capitals.
    EXPECT_FALSE(dict.contains_exact_word_str("RIVER"));
    EXPECT_TRUE(dict.contains_exact_word_str("river"));
    EXPECT_EQ(dict.get_correct_capitalization_of(U"RIVER"), U"river");
    // The curly apostrophe in the query is read as the straight one, even by the exact lookup.
    EXPECT_TRUE(dict.contains_exact_word_str("don\u2019t"));
    // Ids ignore case, so the id made from "QUICK" leads to the entry "quick" and its own
    // spelling.
    EXPECT_EQ(dict.get_word_from_id(WordId::from_word_chars(U"QUICK")), U"quick");
    EXPECT_EQ(dict.get_word_from_id(WordId::from_word_chars(U"slow")), std::nullopt);
    EXPECT_EQ(dict.get_word_metadata_str("Quick"), dict.get_word_metadata(U"quick"));
    EXPECT_EQ(dict.get_word_metadata(U"slow"), nullptr);
    EXPECT_FALSE(dict.contains_word(U"slow"));

    // Here the entry itself holds the curly apostrophe. The loose lookup finds it under the
    // straight one, but the exact lookup matches neither spelling.
    const MutableDictionary typographic = mutable_of({U"won\u2019t"});
    EXPECT_TRUE(typographic.contains_word(U"won't"));
    EXPECT_FALSE(typographic.contains_exact_word(U"won't"));
    EXPECT_FALSE(typographic.contains_exact_word(U"won\u2019t"));
}

TEST(MutableDictionaryLookups, PrefixesAndIteration) {
    const MutableDictionary dict = mutable_of({U"car", U"cart", U"cartwheel", U"cat", U"Carts"});
    // Gives the entries that are beginnings of the word, the word itself included. "cat" differs
    // in its third letter and "Carts" in its first, as case counts here.
    EXPECT_EQ(sorted(dict.find_words_with_common_prefix(U"cartwheel")),
              (std::vector<std::u32string>{U"car", U"cart", U"cartwheel"}));
    EXPECT_EQ(sorted(dict.find_words_with_prefix(U"car")), (std::vector<std::u32string>{U"car", U"cart", U"cartwheel"}));
    // Every word begins with the empty prefix, so all five come back.
    EXPECT_EQ(dict.find_words_with_prefix(U"").size(), 5u);
    const MutableDictionary capital = mutable_of({U"Cart", U"wheel"});
    EXPECT_TRUE(capital.find_words_with_common_prefix(U"cartwheel").empty());

    auto it = dict.words_iter();
    EXPECT_EQ(it->remaining(), dict.word_count());
    // Skipping counts as producing: 5 words less 2 leaves 3, and the loop below must then yield
    // exactly those 3.
    it->skip(2);
    EXPECT_EQ(it->remaining(), 3u);
    std::size_t produced = 0;
    while (it->next()) ++produced;
    EXPECT_EQ(produced, 3u);
    // Skipping past the end must stop at zero. The count is unsigned, so subtracting 10 from
    // nothing left would wrap to a huge number.
    it->skip(10);
    EXPECT_EQ(it->remaining(), 0u);
}

// "march" and "March" share an id, so the second insert takes over the entry with both its
// spelling and its metadata. Nothing is merged: the verb record of the first is gone, which the
// comparison with the proper noun alone shows.
TEST(WordMapInsert, ReplacesTheWholeEntry) {
    WordMap map;
    DictWordMetadata verb;
    verb.verb = VerbData{};
    DictWordMetadata proper;
    proper.noun = NounData{.is_proper = true};
    map.insert({verb, U"march"});
    map.insert({proper, U"March"});
    EXPECT_EQ(map.size(), 1u);
    EXPECT_EQ(map.find_chars(U"march")->canonical_letters, U"March");
    EXPECT_EQ(map.find_chars(U"MARCH")->metadata, proper);
}

TEST(FuzzyMatch, DistancesAndExactMatches) {
    const FstDictionary dict(pairs({U"hello", U"Monday", U"the", U"don't", U"e-mail", U"help", U"yellow"}));
    EXPECT_EQ(found(dict, U"Hello", 1), Found{});  // "hello" is the word itself, lower-cased
    // With limit 2 the lower-cased word itself is still left out. "help" needs one letter changed
    // and one dropped, "yellow" one changed and one added.
    EXPECT_EQ(found(dict, U"Hello", 2), (Found{{U"help", 2}, {U"yellow", 2}}));
    // Only the query is lower-cased, never the entry, so the missing capital costs 1. "MONDAY"
    // below is nearer as "monday" and also ends at 1.
    EXPECT_EQ(found(dict, U"monday", 2), (Found{{U"Monday", 1}}));
    EXPECT_EQ(found(dict, U"MONDAY", 2), (Found{{U"Monday", 1}}));
    EXPECT_EQ(found(dict, U"hte", 1), (Found{{U"the", 1}}));
    // The curly apostrophe is read as a straight one before measuring, so only the extra "t" costs
    // 1. The long dash in the next check is treated alike and leaves a single swap, "mial" for
    // "mail".
    EXPECT_EQ(found(dict, U"don\u2019tt", 1), (Found{{U"don't", 1}}));
    EXPECT_EQ(found(dict, U"e\u2014mial", 1), (Found{{U"e-mail", 1}}));
    EXPECT_EQ(found(dict, U"hellow", 2), (Found{{U"hello", 1}, {U"yellow", 1}}));
    // A limit of 0 could only allow the word itself, which is not a suggestion, so the result is
    // empty.
    EXPECT_EQ(found(dict, U"helo", 0), Found{});
    EXPECT_TRUE(dict.fuzzy_match(U"helo", 2, 0).empty());
    // With room for one result, the tie at distance 1 is settled by the order of spelling, and
    // "hello" comes before "yellow".
    EXPECT_EQ(found(dict, U"hellow", 2, 1), (Found{{U"hello", 1}}));
    EXPECT_EQ(dict.fuzzy_match_str("HTE", 1, 10).size(), 1u);
}

// Equal distances are ordered by spelling, not by input order or length: "cart" precedes "cat"
// because r comes before t, and "car" precedes "cart" as its beginning.
TEST(FuzzyMatch, OrderOfEqualDistances) {
    const FstDictionary dict(pairs({U"cat", U"cart", U"car"}));
    EXPECT_EQ(found(dict, U"caat", 1), (Found{{U"cart", 1}, {U"cat", 1}}));
    EXPECT_EQ(found(dict, U"carr", 1), (Found{{U"car", 1}, {U"cart", 1}}));
}

TEST(FuzzyMatch, EmptyAndLongWords) {
    const FstDictionary dict(pairs({U"a", U"an", U"and", U"the"}));
    // From an empty query the distance is the length of the entry: "a" is 1 and "an" is 2, while
    // the three-letter words are beyond the limit.
    EXPECT_EQ(found(dict, U"", 2), (Found{{U"a", 1}, {U"an", 2}}));
    // The query is 100000 letters long and no entry is within 4 edits of it. The lookup has to
    // cope with a length far beyond any entry's and give nothing.
    const std::u32string absurd(100000, U'a');
    EXPECT_TRUE(dict.fuzzy_match(absurd, 4, 200).empty());
    // "and" costs 3: one letter dropped and two changed. "the" shares no letter with the query and
    // would cost 4.
    EXPECT_EQ(found(dict, std::u32string(U"aaaa"), 3), (Found{{U"a", 3}, {U"an", 3}, {U"and", 3}}));
}

// Swapping two neighbouring letters is one edit, not two. "badcfe" becomes "abcdef" by three
// separate swaps and so just fits the limit of 3; the last check has its swap at the very end of
// the word.
TEST(FuzzyMatch, SwapsOfNeighboursCountOnce) {
    const FstDictionary dict(pairs({U"receive", U"abcdef", U"form"}));
    EXPECT_EQ(found(dict, U"recieve", 1), (Found{{U"receive", 1}}));
    EXPECT_EQ(found(dict, U"badcfe", 3), (Found{{U"abcdef", 3}}));
    EXPECT_EQ(found(dict, U"from", 1), (Found{{U"form", 1}}));
    EXPECT_EQ(found(dict, U"fomr", 1), (Found{{U"form", 1}}));
}

TEST(FuzzyMatch, AgreesWithAPlainDistanceOverManyWords) {
    // Every word of a small list against every query, compared with a direct distance table; a
    // query with capitals is also read lower-cased, and the nearer reading counts. Words of many
    // lengths share their first letters, so that branches left for their lengths are tried; some
    // branches lack letters of the query, some only by a swap across the branch ("xy" for "yx"),
    // so that branches left for the letters they lack are tried; a few wanted leave the walk early.
    // Words of up to 64 characters and longer ones are walked in two ways: some sit on either
    // side of that length, with swaps and repeated letters where it falls.
    std::vector<std::u32string> words = {U"a",      U"ab",    U"abc",    U"acb",   U"ba",    U"bca",
                                         U"cab",    U"abcd",  U"abdc",   U"badc",  U"dcba",  U"aab",
                                         U"abab",   U"baba",  U"bbbb",   U"c",     U"cc",    U"ca",
                                         U"abcdefgh", U"abcdefghij", U"abdcefg", U"cabcab", U"cabcabcab",
                                         U"xy",     U"xyz",   U"xzzy",   U"yxxy",  U"zx",    U"\u00e9x",
                                         U"aaaa",   U"aaab",  U"abba",   U"\u00e9\u00e9b", U"b\u00e9\u00e9"};
    // With endings of 0 to 4 letters the words are 62 to 66 characters long, which puts them on
    // both sides of the 64-character boundary.
    const std::u32string sixty_two(62, U'a');
    for (std::u32string_view end : {U"", U"b", U"bc", U"cb", U"bcd", U"bdc", U"bcde", U"aa"}) words.push_back(sixty_two + std::u32string(end));
    std::sort(words.begin(), words.end());
    // Each word is also a query, so exact matches occur and must be left out while its neighbours
    // are still found.
    std::vector<std::u32string> queries = words;
    for (const char32_t* query : {U"Abc", U"CAB", U"aBab", U"Dcba", U"BA", U"Abcdefg", U"ABCDEFGHI", U"Cabcabc", U"cabcaB",
                                  U"yx", U"Yxz", U"yzx", U"xzyzx", U"Zyxz", U"x\u00e9", U"X\u00e9", U"", U"Aa", U"bab",
                                  U"\u00e9b\u00e9", U"B\u00e9\u00e9"}) {
        queries.emplace_back(query);
    }
    for (std::u32string_view end : {U"cbd", U"Bcd", U"bce", U"dcb", U"ba", U"bcdef", U"c"}) queries.push_back(sixty_two + std::u32string(end));
    queries.push_back(U"B" + sixty_two);
    // This query has 59 + 2 = 61 characters. It reaches the 64-character word ending in "bc" at
    // distance 4, by three added letters and one swap across the boundary.
    queries.push_back(sixty_two.substr(3) + U"cb");
    // The reference distance: d[i][j] is the cost of turning the first i letters of a into the
    // first j of b. It is slow but simple, with no branch left early, so a disagreement points to
    // the dictionary's walk.
    auto osa = [](std::u32string_view a, std::u32string_view b) {
        std::vector<std::vector<int>> d(a.size() + 1, std::vector<int>(b.size() + 1));
        // Against an empty word the cost is the number of letters, which fills the first column
        // here and the first row below.
        for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = int(i);
        for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = int(j);
        for (std::size_t i = 1; i <= a.size(); ++i) {
            for (std::size_t j = 1; j <= b.size(); ++j) {
                d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] != b[j - 1])});
                // A swap looks two rows and two columns back, so both indexes must be above 1 or
                // the subtraction would leave the table. For "ab" and "ba", d[2][2] becomes
                // d[0][0] + 1 = 1 instead of 2.
                if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                    d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
                }
            }
        }
        return d[a.size()][b.size()];
    };
    std::vector<std::pair<std::u32string, DictWordMetadata>> input;
    WordMap map;
    // Both dictionaries get the same words. These differ in more than case, so no insert into the
    // map replaces another and one expected list serves for both.
    for (const auto& w : words) {
        input.emplace_back(w, DictWordMetadata{});
        map.insert({DictWordMetadata{}, w});
    }
    // The fuzzy dictionary's index may hold several spellings of an entry; the mutable
    // dictionary's holds each entry's own, so that its walk leaves off once it has the wanted.
    const FstDictionary fuzzy(input);
    const MutableDictionary plain(std::move(map));
    for (const auto& [dict, name] : {std::pair<const Dictionary&, const char*>{fuzzy, "fuzzy"}, {plain, "mutable"}}) {
        for (const auto& query : queries) {
            for (std::uint8_t limit = 1; limit <= 4; ++limit) {
                Found expected;
                std::u32string lower = query;
                // Only A to Z are lowered, which is enough because the accented letters in the
                // queries are already small.
                for (char32_t& c : lower) c = c >= U'A' && c <= U'Z' ? c + (U'a' - U'A') : c;
                for (const auto& w : words) {
                    // The nearer of the two readings counts. For "Abc" the entry "abc" is 1 away
                    // as written but 0 when lowered, so it drops out as the word itself.
                    const int distance = std::min(osa(query, w), osa(lower, w));
                    if (distance > 0 && distance <= limit) expected.emplace_back(w, distance);
                }
                // The comparison below is exact, so this must be the dictionaries' own order:
                // nearest first, then by spelling.
                std::sort(expected.begin(), expected.end(), [](const auto& x, const auto& y) {
                    return x.second != y.second ? x.second < y.second : x.first < y.first;
                });
                // Only the nearest few wanted: the same list, cut.
                for (std::size_t wanted : {std::size_t(1), std::size_t(3), std::size_t(100)}) {
                    // The cut is limited to the length of the list, because an end iterator past
                    // it would be invalid when fewer matches exist than are wanted.
                    const Found nearest(expected.begin(), expected.begin() + std::ptrdiff_t(std::min(wanted, expected.size())));
                    EXPECT_EQ(found(dict, query, limit, wanted), nearest)
                        << name << " " << std::string(query.begin(), query.end()) << " " << int(limit) << " " << wanted;
                }
            }
        }
    }
}

TEST(FstDictionaryBuild, DuplicatesAndLookupsThroughTheInnerDictionary) {
    // The input is unsorted and has repeats: five items, of which the two cities and the two
    // zebras each collapse into one entry.
    const FstDictionary dict(pairs({U"paris", U"Paris", U"zebra", U"zebra", U"apple"}));
    EXPECT_EQ(dict.word_count(), 3u);  // "paris" and "Paris" share an id; the later spelling stays
    // The spelling that stays is the later one in code point order, where small letters follow
    // capitals, not the one given last in the input.
    EXPECT_EQ(dict.get_correct_capitalization_of(U"PARIS"), U"paris");
    // The single result shows that the dropped duplicate is not suggested a second time.
    EXPECT_EQ(found(dict, U"pariss", 1), (Found{{U"paris", 1}}));
    EXPECT_TRUE(dict.contains_word_str("ZEBRA"));
    EXPECT_TRUE(dict.contains_exact_word(U"apple"));
    EXPECT_EQ(dict.get_word_from_id(WordId::from_word_chars(U"Apple")), U"apple");
    EXPECT_EQ(sorted(dict.find_words_with_prefix(U"")), (std::vector<std::u32string>{U"apple", U"paris", U"zebra"}));

    // Converting a mutable dictionary must carry over the capital and the metadata, not just the
    // words, so both are checked through a lower-cased query.
    DictWordMetadata proper;
    proper.noun = NounData{.is_proper = true};
    WordMap map;
    map.insert({proper, U"Paris"});
    const FstDictionary converted = FstDictionary::from_mutable(MutableDictionary(std::move(map)));
    EXPECT_EQ(converted.get_correct_capitalization_of(U"paris"), U"Paris");
    EXPECT_EQ(*converted.get_word_metadata(U"paris"), proper);
}

TEST(TrieDictionaryPrefixes, ShortestFirstAndExactCase) {
    auto inner = std::make_shared<const FstDictionary>(pairs({U"a", U"An", U"another", U"other", U"anoth"}));
    const TrieDictionary dict(inner);
    // Compared without sorting, because shortest first is part of what the trie promises. "An" is
    // missing since case counts, and "other" since it does not begin the word.
    EXPECT_EQ(dict.find_words_with_common_prefix(U"another"),
              (std::vector<std::u32string_view>{U"a", U"anoth", U"another"}));
    EXPECT_TRUE(dict.find_words_with_common_prefix(U"xyz").empty());
    EXPECT_EQ(dict.find_words_with_common_prefix(U"An"), (std::vector<std::u32string_view>{U"An"}));
    EXPECT_EQ(dict.word_count(), 5u);
    // The wrapper gives the wrapped dictionary's word count and fuzzy matches too, not just prefix
    // lookups.
    EXPECT_EQ(found(dict, U"othr", 1), (Found{{U"other", 1}}));

    // A wrapped dictionary that lists its words out of order is indexed all the same.
    const TrieDictionary unordered(std::make_shared<const MutableDictionary>(mutable_of({U"another", U"An", U"a", U"anoth"})));
    EXPECT_EQ(unordered.find_words_with_common_prefix(U"another"),
              (std::vector<std::u32string_view>{U"a", U"anoth", U"another"}));
    EXPECT_EQ(unordered.find_words_with_common_prefix(U"An"), (std::vector<std::u32string_view>{U"An"}));
}

TEST(SharedDictionaries, BuiltOnceFromTheEmbeddedData) {
    const auto& dict = FstDictionary::DICT();
    ASSERT_NE(dict, nullptr);
    // Repeated calls must give the same object, not an equal copy.
    EXPECT_EQ(dict.get(), FstDictionary::DICT().get());
    // The two shared dictionaries hold equally many entries, so none may be lost or doubled
    // between them.
    EXPECT_EQ(dict->word_count(), MutableDictionary::curated()->word_count());
    EXPECT_GT(dict->word_count(), 0u);
    EXPECT_EQ(dict->get_correct_capitalization_of(U"latex"), U"LaTeX");
    // The pointer is used without a check, so this line needs "quickly" to stay in the word list.
    EXPECT_TRUE(dict->get_word_metadata(U"quickly")->is_manner_adverb());
    EXPECT_EQ(TrieDictionary::DICT()->word_count(), dict->word_count());
    // This list comes from the embedded words: adding another entry that begins "another" would
    // change it.
    EXPECT_EQ(TrieDictionary::DICT()->find_words_with_common_prefix(U"another"),
              (std::vector<std::u32string_view>{U"a", U"an", U"another"}));
}

TEST(SharedDictionaries, ConcurrentUsersShareOneBuildAndLookUpIndependently) {
    const std::u32string words[] = {U"hte", U"anothr", U"quik", U"teh"};
    // Sized before the threads start and never resized, so each thread can write to its own slot
    // without a lock.
    std::vector<const FstDictionary*> seen(8);
    std::vector<std::vector<Found>> results(8);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < seen.size(); ++t) {
        threads.emplace_back([&, t] {
            seen[t] = FstDictionary::DICT().get();
            // Twenty rounds of four words give 80 results per thread. Repeating them while other
            // threads search as well would expose state shared between lookups.
            for (int round = 0; round < 20; ++round) {
                for (const auto& w : words) results[t].push_back(found(*seen[t], w, 2));
            }
        });
    }
    // All threads must have ended before their slots are read below.
    for (auto& thread : threads) thread.join();
    // The first thread serves as the yardstick: the others must have seen the same object and
    // found the same words, at the same distances and in the same order.
    for (std::size_t t = 1; t < seen.size(); ++t) {
        EXPECT_EQ(seen[t], seen[0]);
        EXPECT_EQ(results[t], results[0]);
    }
}

}  // namespace
}  // namespace lexoran_core::spell
