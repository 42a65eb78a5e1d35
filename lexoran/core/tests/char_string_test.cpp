// Lower-casing, normalisation and the ASCII-case comparisons of character lists.
#include <gtest/gtest.h>

#include "text/char_string.h"

namespace lexoran_core {
namespace {

TEST(ToLower, SharesInputWhenAllLower) {
    std::u32string input = U"hello";
    auto out = to_lower(input);
    EXPECT_FALSE(out.is_owned());
    // Equal text would also hold for a copy; the equal address proves that the view points into
    // input, which therefore has to outlive out.
    EXPECT_EQ(out.view().data(), input.data());
    EXPECT_FALSE(to_lower(U"").is_owned());
    EXPECT_FALSE(to_lower(U"\u00E9t\u00E9").is_owned());
}

TEST(ToLower, CopiesWhenAnythingElseIsPresent) {
    struct Case {
        std::u32string input;
        std::u32string expected;
    };
    const Case cases[] = {
        {U"hello world", U"hello world"},   // a space is not a lower-case letter
        {U"Hello", U"hello"},
        {U"\u0130", U"i\u0307"},            // expands to two characters
        {U"ABC123", U"abc123"},
        {U"\u00C9COLE", U"\u00E9cole"},
        {U"\u03A3", U"\u03C3"},
        {U"don\u2019t", U"don\u2019t"},
    };
    for (const auto& c : cases) {
        auto out = to_lower(c.input);
        EXPECT_TRUE(out.is_owned());
        EXPECT_EQ(out.view(), c.expected);
    }
}

TEST(Normalized, MapsTypographicForms) {
    struct Case {
        std::u32string input;
        std::u32string expected;
    };
    // Each mark is replaced by one ASCII character, so these rows keep their length: the three
    // dashes of the third row give three hyphens.
    const Case cases[] = {
        {U"don\u2019t", U"don't"},
        {U"well\u2014known", U"well-known"},
        {U"\u2013\u2212\uFF0D", U"---"},
        {U"\u2018\u02BC\uFF07", U"'''"},
        {U"\u201Chi\u201D\uFF02", U"\"hi\"\""},
    };
    for (const auto& c : cases) {
        auto out = normalized(c.input);
        EXPECT_TRUE(out.is_owned());
        EXPECT_EQ(out.view(), c.expected);
    }
    // Unlike to_lower, which copies for a mere space, this copies on account of a mapped
    // character; with nothing to map, the result borrows the input.
    std::u32string plain = U"plain";
    auto out = normalized(plain);
    EXPECT_FALSE(out.is_owned());
    EXPECT_EQ(out.view().data(), plain.data());
}

TEST(AsciiCaseComparisons, EqStr) {
    // The second argument has to be lower-case already, because only the first has its ASCII
    // capitals lowered.
    EXPECT_TRUE(eq_str(U"The", "the"));
    EXPECT_FALSE(eq_str(U"The", "The"));  // the text is never lowered
    // A shared prefix is not enough: this row and the next try the longer word on either side, so
    // both lengths have to agree.
    EXPECT_FALSE(eq_str(U"The", "them"));
    EXPECT_FALSE(eq_str(U"them", "the"));
    EXPECT_TRUE(eq_str(U"", ""));
    EXPECT_FALSE(eq_str(U"a", ""));
    EXPECT_TRUE(eq_str(U"CAF\u00E9", "caf\xC3\xA9"));                // UTF-8 decoded before comparing
    EXPECT_FALSE(eq_str(U"\u00C9", "\xC3\xA9"));                     // only ASCII capitals are lowered
}

TEST(AsciiCaseComparisons, EqAny) {
    // With no candidates there is nothing to equal, so the answer is false for both overload
    // families.
    EXPECT_FALSE(eq_any_ignore_ascii_case_str(U"a", std::initializer_list<std::string_view>{}));
    EXPECT_TRUE(eq_any_ignore_ascii_case_str(U"An", {"a", "an"}));
    EXPECT_FALSE(eq_any_ignore_ascii_case_str(U"the", {"a", "an"}));
    EXPECT_FALSE(eq_any_ignore_ascii_case_chars(U"a", std::initializer_list<std::u32string_view>{}));
    EXPECT_TRUE(eq_any_ignore_ascii_case_chars(U"THEIR", {U"there", U"their"}));
    // A candidate holding a capital cannot match even the same word, since the text side is
    // lowered and the candidate is not.
    EXPECT_FALSE(eq_any_ignore_ascii_case_chars(U"their", {U"Their"}));
}

TEST(AsciiCaseComparisons, PrefixAndSuffix) {
    struct Case {
        std::u32string chars;
        std::string text;
        bool starts;
        bool ends;
    };
    // An empty text is a prefix and suffix of everything, including empty chars, while a text
    // longer than chars gives false, as with "in" and "ing". Lengths count decoded characters:
    // "na\xC3\xAF" is four bytes but matches the first three characters of naïve.
    const Case cases[] = {
        {U"Walking", "ing", false, true},
        {U"in", "ing", false, false},
        {U"Walking", "", true, true},
        {U"", "", true, true},
        {U"", "a", false, false},
        {U"UNDO", "un", true, false},
        {U"ing", "ing", true, true},
        {U"na\u00EFve", "ve", false, true},
        {U"na\u00EFve", "na\xC3\xAF", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(starts_with_ignore_ascii_case_str(c.chars, c.text), c.starts) << c.text;
        EXPECT_EQ(ends_with_ignore_ascii_case_str(c.chars, c.text), c.ends) << c.text;
    }
    // Here the suffix is given as characters, so no UTF-8 decoding is involved; the empty and
    // too-long suffixes behave as in the table above.
    EXPECT_TRUE(ends_with_ignore_ascii_case_chars(U"WALKING", U"ing"));
    EXPECT_TRUE(ends_with_ignore_ascii_case_chars(U"x", U""));
    EXPECT_FALSE(ends_with_ignore_ascii_case_chars(U"ng", U"ing"));
}

}  // namespace
}  // namespace lexoran_core
