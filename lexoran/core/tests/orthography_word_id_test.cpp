// Orthography flags from letters, roman numerals, and word identities.
#include <gtest/gtest.h>

#include "text/dict_word_metadata_orthography.h"
#include "text/word_id.h"

namespace lexoran_core {
namespace {

using O = OrthFlags;

// Pins three low-level text functions: the flags `from_letters` derives from a word's spelling,
// the step that reads one group of a roman numeral, and the word identity that treats spelling
// variants as one word. The flag cases compare the complete set of bits, so an extra flag fails as
// surely as a missing one.
struct OrthCase {
    std::u32string_view word;
    OrthFlags expected;
};

TEST(OrthFlagsFromLetters, CasePatternsAndSeparators) {
    // A lone capital counts as all caps, not title case. Digits and separators do not affect the
    // case pattern, so "B2B" is all caps, while the second capital in "New York" makes it upper
    // camel.
    const OrthCase cases[] = {
        {U"", O()},
        {U"hello", O::LOWERCASE},
        {U"Hello", O::TITLECASE},
        {U"HELLO", O::ALLCAPS},
        {U"a", O::LOWERCASE},
        {U"A", O::ALLCAPS},
        {U"I", O::ALLCAPS | O::ROMAN_NUMERALS},
        {U"iPhone", O::LOWER_CAMEL},
        {U"McDonald", O::UPPER_CAMEL},
        {U"New York", O::UPPER_CAMEL | O::MULTIWORD},
        {U"ice cream", O::LOWERCASE | O::MULTIWORD},
        {U"well-known", O::LOWERCASE | O::HYPHENATED},
        {U"don't", O::LOWERCASE | O::APOSTROPHE},
        {U"don\u2019t", O::LOWERCASE | O::APOSTROPHE},
        {U"123", O()},
        {U"B2B", O::ALLCAPS},
        {U"'", O::APOSTROPHE},
        {U"\u00e9t\u00e9", O::LOWERCASE},
        {U"\u00c9cole", O::TITLECASE},
        {U"\u0416\u0443\u043a", O()},  // Cyrillic letters are not lingual
    };
    for (const auto& c : cases) {
        EXPECT_EQ(O::from_letters(c.word).bits(), c.expected.bits())
            << std::string(c.word.begin(), c.word.end());
    }
}

TEST(OrthFlagsFromLetters, RomanNumerals) {
    // The thousands stop at four, so MMMMCMXCIX (4999) passes and MMMMM does not. In CMC the
    // hundreds are used up by CM, and "civil" has "il" left after c and iv. Ordinary words such as
    // "mix" (1009) do qualify, but mixed case rules a word out.
    const std::pair<std::u32string_view, bool> cases[] = {
        {U"mix", true},      {U"xlix", true},   {U"MMMM", true},   {U"MCMXCIX", true},
        {U"MMMMCMXCIX", true}, {U"iv", true},   {U"viii", true},   {U"Mix", false},
        {U"MMMMM", false},   {U"IIII", false},  {U"IC", false},    {U"VX", false},
        {U"CCCC", false},    {U"CMC", false},   {U"civil", false}, {U"MIX-", false},
        {U"mIx", false},     {U"vv", false},
    };
    for (const auto& [word, roman] : cases) {
        EXPECT_EQ(O::from_letters(word).contains(O::ROMAN_NUMERALS), roman)
            << std::string(word.begin(), word.end());
    }
    EXPECT_TRUE(O::from_letters(U"Mix").contains(O::TITLECASE));
}

TEST(CheckRomanGroup, ConsumesOneGroupOnly) {
    // The expected remainder shows where reading stops: "viiii" takes viii and leaves one i. A
    // lone "x" is left untouched, since the ten counts only within "ix".
    const std::pair<std::u32string_view, std::u32string_view> cases[] = {
        {U"iii", U""}, {U"iiii", U"i"}, {U"iv", U""}, {U"ix", U""}, {U"viii", U""},
        {U"viiii", U"i"}, {U"x", U"x"}, {U"ivx", U"x"},
    };
    for (const auto& [input, rest_expected] : cases) {
        // The function advances the view it is given, so it works on a copy and the input stays
        // whole for the failure message.
        std::u32string_view rest = input;
        check_roman_group(rest, U'i', U'v', U'x');
        EXPECT_EQ(rest, rest_expected) << std::string(input.begin(), input.end());
    }
}

using spell::WordId;

TEST(WordIdentity, FoldsCaseAndTypographicVariants) {
    EXPECT_EQ(WordId::from_word_chars(U"river"), WordId::from_word_chars(U"River"));
    EXPECT_EQ(WordId::from_word_chars(U"river"), WordId::from_word_chars(U"RIVER"));
    EXPECT_EQ(WordId::from_word_chars(U"don't"), WordId::from_word_chars(U"don\u2019t"));
    EXPECT_EQ(WordId::from_word_chars(U"e-mail"), WordId::from_word_chars(U"e\u2013mail"));
    EXPECT_EQ(WordId::from_word_chars(U"\u00c9COLE"), WordId::from_word_chars(U"\u00e9cole"));
    EXPECT_NE(WordId::from_word_chars(U"river"), WordId::from_word_chars(U"rivers"));
    // Same letters in another order: the identity must depend on position.
    EXPECT_NE(WordId::from_word_chars(U"ab"), WordId::from_word_chars(U"ba"));
    EXPECT_NE(WordId::from_word_chars(U""), WordId::from_word_chars(U"a"));
}

TEST(WordIdentity, FixedAcrossRuns) {
    // Values recorded in an earlier run: a seed drawn at start-up would change them.
    EXPECT_EQ(WordId::from_word_chars(U"").hash, 8241302127082467795ull);
    // Capitals and an accented letter are used so that a change in case folding would show up here
    // as well as a change in the hash.
    EXPECT_EQ(WordId::from_word_chars(U"QUICK").hash, 15326389928162271576ull);
    EXPECT_EQ(WordId::from_word_chars(U"\u00c9cole").hash, 14129998729022631173ull);
}

}  // namespace
}  // namespace lexoran_core
