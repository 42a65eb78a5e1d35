// Checks of the embedded annotated word list itself: its format, its three sections and
// their order, and the flags that particular words must carry for the rules to work.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "common/utf8.h"
#include "lexoran_core_data.h"

namespace {

// Reads the embedded word list into entries and checks them as data, without running a rule. The
// text is parsed once, on the first call of word_list(), and all tests then read that same
// constant list. Some tests walk all the entries for format, order and duplicates; others look up
// single words and compare their flags with expectation tables. Because parsing happens inside
// whichever test asks first, a decoding failure is reported under that test.
struct Entry {
    std::string word;
    // Decoded to code points because some flags, such as † and ₹, take several bytes in UTF-8;
    // here one element is one flag.
    std::u32string flags;
    int section = 0;  // 1 general words, 2 technical terms, 3 later additions
};

struct WordList {
    // Kept as text so that the test can check that it is all digits before converting it.
    std::string count_line;
    std::vector<Entry> entries;
    std::vector<std::string> section_titles;
    bool ends_with_newline = false;
};

// Returns a view of the embedded data, so the parser copies only the pieces it stores.
std::string_view embedded_text() { return common::as_text(lexoran_core::data::word_list()); }

// Goes line by line: the first line is the count, blank lines are dropped, lines starting with '#'
// are headers or remarks, and the rest are entries. A line "cat/NS~" under the general header
// becomes the word "cat" with the flags "NS~" in section 1.
WordList read_word_list() {
    WordList list;
    std::string_view text = embedded_text();
    // Has to be read before the loop, which consumes the view until nothing is left.
    list.ends_with_newline = !text.empty() && text.back() == '\n';
    // Entries ahead of any header keep section 0, which the section order test rejects because it
    // starts from 1.
    int section = 0;
    bool first = true;
    while (!text.empty()) {
        auto end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // A last line without a newline gives npos; setting the rest to an empty view then ends
        // the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Handled before the blank-line check, so an empty first line is stored as an empty count
        // and fails the count test instead of being passed over.
        if (first) {
            list.count_line = std::string(line);
            first = false;
            continue;
        }
        if (line.empty()) continue;
        if (line.front() == '#') {
            if (line.starts_with("# General")) section = 1;
            if (line.starts_with("# Technical")) section = 2;
            if (line.starts_with("# Later")) section = 3;
            // A title is added only when the section number exceeds the titles held so far, so a
            // repeated header adds nothing. If the technical header came first, it would be stored
            // as the only title, and the general header after it would add none, since 1 is not
            // greater than 1.
            if (section > static_cast<int>(list.section_titles.size()))
                list.section_titles.emplace_back(line);
            continue;
        }
        // Splits at the first slash only, because '/' is itself a flag: "back up/V/" gives the
        // word "back up" and the flags "V/". A word therefore cannot contain a slash.
        auto slash = line.find('/');
        Entry entry;
        entry.word = std::string(line.substr(0, slash));
        // Without a slash the whole line is the word and the flags stay empty.
        if (slash != std::string_view::npos) {
            auto flags = common::utf8::decode(line.substr(slash + 1));
            // The failure does not stop the parse: the entry is still added, with no flags, so the
            // entry count stays right.
            EXPECT_TRUE(flags.has_value()) << "flags are not UTF-8: " << line;
            if (flags) entry.flags = *flags;
        }
        entry.section = section;
        list.entries.push_back(std::move(entry));
    }
    return list;
}

const WordList& word_list() {
    static const WordList list = read_word_list();
    return list;
}

// The 25 affix flags and 55 property flags that the affix annotations define.
const std::u32string kDefinedFlags =
    U"KLEYUH^>evnrZpgWBSdGQfiXz"
    U"NOlVjJx†‡CI09~PDqRso123cu*.:A<!@_₹FM5amwbtT6hy8%♂♀ª(/☁4";

// Matches the exact spelling, case included, by scanning from the start. The pointer stays valid
// because the list is constant and lives until the program ends; null means the word is not
// listed.
const Entry* find(std::string_view word) {
    for (const auto& e : word_list().entries)
        if (e.word == word) return &e;
    return nullptr;
}

// Order does not matter and extra flags are allowed, so this shows that flags are present but
// never that one is absent. Tests for absence search the flags directly.
bool has_flags(const Entry& e, std::u32string_view wanted) {
    return std::all_of(wanted.begin(), wanted.end(),
                       [&](char32_t c) { return e.flags.find(c) != std::u32string::npos; });
}

// Works on bytes and changes only A to Z. The bytes of non-ASCII letters fall outside that range,
// so the result is still valid UTF-8 if the input was.
std::string casefold_ascii(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

TEST(WordListData, CountLineIsTheNumberOfEntries) {
    const auto& list = word_list();
    // Must stop the test here: the digit check would pass on an empty string, and std::stoul would
    // throw on it.
    ASSERT_FALSE(list.count_line.empty());
    EXPECT_TRUE(std::all_of(list.count_line.begin(), list.count_line.end(),
                            [](char c) { return c >= '0' && c <= '9'; }));
    // Headers and blank lines are not part of the count, so adding or removing a word means
    // changing the first line too.
    EXPECT_EQ(std::stoul(list.count_line), list.entries.size());
    EXPECT_GT(list.entries.size(), 50000u);
    EXPECT_LT(list.entries.size(), 60000u);
    EXPECT_TRUE(list.ends_with_newline);
    // The parser splits only at '\n', so a carriage return would stay at the end of the line and
    // be read as part of the word or as one more flag.
    EXPECT_EQ(embedded_text().find('\r'), std::string_view::npos);
}

TEST(WordListData, ThreeSectionsInOrder) {
    const auto& list = word_list();
    ASSERT_EQ(list.section_titles.size(), 3u);
    std::map<int, std::size_t> per_section;
    // Section numbers may repeat or rise but never fall, so a word listed under a header that
    // comes back later is reported.
    int last = 1;
    for (const auto& e : list.entries) {
        EXPECT_GE(e.section, last) << e.word << " is out of its section";
        last = e.section;
        ++per_section[e.section];
    }
    // Indexing the map with a section that has no entries yields 0, so a missing section fails the
    // comparison.
    EXPECT_GT(per_section[1], 50000u);
    EXPECT_GT(per_section[2], 50u);
    EXPECT_GT(per_section[3], 0u);
}

// Compares each general word with the one just before it. Words are ordered by their folded form,
// and a tie is settled by the raw bytes: "March" comes before "march" because 'M' is 0x4D and 'm'
// is 0x6D.
TEST(WordListData, GeneralWordsAreAlphabeticalWithCapitalsFirst) {
    const Entry* previous = nullptr;
    for (const auto& e : word_list().entries) {
        if (e.section != 1) continue;
        if (previous) {
            auto a = common::utf8::decode(casefold_ascii(previous->word));
            auto b = common::utf8::decode(casefold_ascii(e.word));
            ASSERT_TRUE(a && b);
            // Non-ASCII letters are folded by the generator too; only ASCII order is asserted.
            bool ascii = std::all_of(previous->word.begin(), previous->word.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x80; }) &&
                         std::all_of(e.word.begin(), e.word.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
            if (ascii) {
                // Both comparisons are strict, so the same word twice in a row fails as well.
                EXPECT_TRUE(*a < *b || (*a == *b && previous->word < e.word))
                    << previous->word << " before " << e.word;
            }
        }
        // Moves on even when the pair was not compared, so an ASCII word after a non-ASCII one is
        // not checked against the ASCII word before that.
        previous = &e;
    }
}

TEST(WordListData, TechnicalTermsSortedByCodePoint) {
    const Entry* previous = nullptr;
    for (const auto& e : word_list().entries) {
        if (e.section != 2) continue;
        if (previous) {
            // Raw strings are enough here, since the byte order of UTF-8 is the order of code
            // points. Case is not folded, so a capital Z sorts before a small a, unlike in the
            // general section.
            EXPECT_LT(previous->word, e.word);
        }
        previous = &e;
    }
}

TEST(WordListData, EntriesAreWellFormed) {
    std::set<std::string> seen;
    for (const auto& e : word_list().entries) {
        EXPECT_FALSE(e.word.empty());
        EXPECT_EQ(e.word.find('#'), std::string::npos) << e.word;
        EXPECT_NE(e.word.front(), ' ') << e.word;
        EXPECT_NE(e.word.back(), ' ') << e.word;
        EXPECT_TRUE(common::utf8::is_valid(e.word)) << e.word;
        EXPECT_LE(e.flags.size(), 16u) << e.word;
        // The set spans all three sections, so a technical term may not repeat a general word.
        // Spelling is compared with case, so "March" and "march" count as two entries.
        EXPECT_TRUE(seen.insert(e.word).second) << e.word << " is listed twice";
    }
}

// Checks both directions: a flag on a word must be in kDefinedFlags, and each flag there must
// occur on at least one word. Adding a flag therefore means changing the constant and the list
// together.
TEST(WordListData, EveryFlagIsDefinedAndEveryDefinedFlagIsUsed) {
    std::set<char32_t> used;
    for (const auto& e : word_list().entries) {
        for (char32_t c : e.flags) {
            EXPECT_NE(kDefinedFlags.find(c), std::u32string::npos)
                << "undefined flag U+" << std::hex << static_cast<unsigned>(c) << " on " << e.word;
            used.insert(c);
        }
    }
    for (char32_t c : kDefinedFlags)
        EXPECT_TRUE(used.count(c)) << "flag U+" << std::hex << static_cast<unsigned>(c) << " unused";
}

// Words whose flags the rules depend on. The flags listed must all be present.
struct Expectation {
    const char* word;
    std::u32string_view flags;
    const char* why;
};

// A missing word ends this function at once and leaves the later rows unchecked, while a missing
// flag is reported and the loop goes on.
void expect_flags(std::span<const Expectation> expectations) {
    for (const auto& x : expectations) {
        const Entry* e = find(x.word);
        ASSERT_NE(e, nullptr) << x.word << " missing";
        EXPECT_TRUE(has_flags(*e, x.flags)) << x.word << ": " << x.why;
    }
}

// Each row is a minimum, not the full set of flags. "I" and "me" differ only in the last one, 's'
// for subject and 'o' for object, while "you" and "it" need both.
const Expectation kClosedClass[] = {
    {"I", U"Ia.1s", "first-person singular subject pronoun"},
    {"me", U"Ia.1o", "first-person singular object pronoun"},
    {"we", U"Ia:1s", "first-person plural subject pronoun"},
    {"us", U"Ia:1o", "first-person plural object pronoun"},
    {"you", U"Ia2so", "second-person pronoun, subject and object"},
    {"he", U"Ia*s", "third-person singular subject pronoun"},
    {"him", U"Ia*o", "third-person singular object pronoun"},
    {"she", U"Ia*s", "third-person singular subject pronoun"},
    {"it", U"Ia*so", "it is subject and object"},
    {"they", U"Ia:3s", "third-person plural subject pronoun"},
    {"them", U"Ia:3o", "third-person plural object pronoun"},
    {"myself", U"IF1", "reflexive pronoun"},
    {"themselves", U"IF:3", "reflexive pronoun"},
    {"my", U"D5", "possessive determiner"},
    {"their", U"D5", "possessive determiner"},
    {"its", U"D5", "possessive determiner"},
    {"this", U"DM", "demonstrative determiner"},
    {"these", U"DM", "demonstrative determiner"},
    {"the", U"D~", "determiner, common"},
    {"a", U"D~", "indefinite article"},
    {"many", U"Dq", "quantifier"},
    {"much", U"Dq", "quantifier"},
    {"every", U"Dq", "quantifier"},
    {"be", U"VAlb", "auxiliary and linking verb, lemma"},
    {"is", U"VAlh", "third-person singular of be"},
    {"was", U"VAlt", "preterite of be"},
    {"been", U"VAlT", "past participle of be"},
    {"have", U"VAb", "auxiliary have"},
    {"did", U"VAt", "preterite of do"},
    {"can", U"VA", "modal verb"},
    {"would", U"VA", "modal verb"},
    {"seem", U"Vl", "linking verb"},
    {"seems", U"Vlh", "linking verb form"},
    {"become", U"Vl", "linking verb"},
    {"in", U"P", "preposition"},
    {"of", U"P", "preposition"},
    {"with", U"P", "preposition"},
    {"and", U"C", "conjunction"},
    {"because", U"C", "conjunction"},
    {"very", U"R%", "degree adverb"},
    {"fully", U"R%", "degree adverb"},
    {"too", U"R%", "degree adverb"},
    {"always", U"R8", "frequency adverb"},
    {"sometimes", U"R8", "frequency adverb"},
    {"never", U"R8", "frequency adverb"},
    {"fuck", U"x", "swear word"},
    {"etc", U"4", "abbreviation"},
    {"anti", U"(", "prefix"},
};

TEST(WordListData, ClosedClassWordsCarryTheirMetadata) {
    expect_flags(kClosedClass);
}

TEST(WordListData, ClosedClassWordsHaveNoCapitalisedTwins) {
    // A twin such as "US" or "IT" would merge a proper noun into the pronoun's entry.
    for (const char* word : {"us", "it", "in", "or", "me", "be", "who", "no", "an"}) {
        for (const auto& e : word_list().entries) {
            // The word itself is skipped; any other entry that folds to it fails, as "US" would
            // for "us".
            if (e.word != word) {
                EXPECT_NE(casefold_ascii(e.word), word) << e.word;
            }
        }
    }
}

// Rows in pairs pin down contrasts: "colour" needs '!' where "color" needs '<', and "coffee" needs
// 'w' where "information" needs 'm'. The table cannot say that a flag must be missing, which the
// last two tests do for dialects and mass nouns.
const Expectation kOpenClass[] = {
    {"cat", U"NS~", "countable noun with a plural, common"},
    {"information", U"Nm", "mass noun"},
    {"advice", U"Nm", "mass noun"},
    {"furniture", U"Nm", "mass noun"},
    {"luggage", U"Nm", "mass noun"},
    {"coffee", U"Nw", "countable and mass noun"},
    {"children", U"N9", "irregular plural"},
    {"men", U"N9", "irregular plural"},
    {"news", U"N0", "singular despite its -s"},
    {"run", U"NVS", "noun and verb with -s"},
    {"walk", U"VSdG", "regular verb"},
    {"think", U"VSG", "verb with -s and -ing"},
    {"hope", U"VSd", "hoped derives from hope"},
    {"eat", U"VS", "verb"},
    {"went", U"Vt", "irregular preterite"},
    {"gone", U"VT", "irregular past participle"},
    {"ate", U"Vt", "irregular preterite"},
    {"eaten", U"VT", "irregular past participle"},
    {"quick", U"J>^Y~", "adjective with comparative, superlative and -ly"},
    {"happy", U"J>^~", "adjective"},
    {"better", U"Jc", "irregular comparative"},
    {"best", U"Ju", "irregular superlative"},
    {"Paris", U"O", "proper noun"},
    {"Monday", U"O", "proper noun"},
    {"colour", U"!", "British spelling"},
    {"theatre", U"!", "British spelling"},
    {"realise", U"!", "British spelling"},
    {"travelled", U"!", "British spelling"},
    {"color", U"<", "American spelling"},
    {"theater", U"<", "American spelling"},
    {"traveled", U"<", "American spelling"},
    {"back up", U"V/", "phrasal verb"},
    {"run away", U"V/", "phrasal verb"},
    {"don't", U"VA", "contracted auxiliary"},
    {"LaTeX", U"O", "technical term"},
};

TEST(WordListData, OpenClassWordsCarryTheirMetadata) {
    expect_flags(kOpenClass);
}

// Words that belong to every dialect carry no dialect flag: marking them would make the
// spelling rule reject them for the dialects left out.
TEST(WordListData, SharedSpellingsHaveNoDialect) {
    for (const char* word : {"cat", "house", "run", "quick", "information", "the", "it"}) {
        const Entry* e = find(word);
        ASSERT_NE(e, nullptr) << word;
        // Goes through the dialect flags one by one, since a single one of them is enough to fail
        // the word.
        for (char32_t c : std::u32string_view(U"<!@_₹"))
            EXPECT_EQ(e->flags.find(c), std::u32string::npos) << word;
    }
}

// Complements the table above, which requires 'm' on these four words: here 'w', the flag "coffee"
// carries as both countable and mass, must be absent.
TEST(WordListData, MassOnlyNounsAreNotAlsoCountable) {
    for (const char* word : {"information", "advice", "furniture", "luggage"}) {
        const Entry* e = find(word);
        ASSERT_NE(e, nullptr) << word;
        EXPECT_EQ(e->flags.find(U'w'), std::u32string::npos) << word;
    }
}

}  // namespace
