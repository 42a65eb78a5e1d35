// Letter case: mapping one character, reading a text's cases and copying them onto a replacement.
#include <gtest/gtest.h>

#include <vector>

#include "text/case.h"

namespace lexoran_core {
namespace {

TEST(Case, ApplyToUsesFullMappings) {
    EXPECT_EQ((apply_to(Case::Upper, U'a')), U"A");
    EXPECT_EQ((apply_to(Case::Lower, U'A')), U"a");
    // One character can map to several, so the result is a string: ß gives two letters here, and
    // the next row turns one character into three.
    EXPECT_EQ((apply_to(Case::Upper, U'\u00DF')), U"SS");
    EXPECT_EQ((apply_to(Case::Upper, U'\u0390')), U"\u0399\u0308\u0301");
    EXPECT_EQ((apply_to(Case::Lower, U'\u0130')), U"i\u0307");
    EXPECT_EQ((apply_to(Case::Upper, U'7')), U"7");
}

// Calls next() until it gives nothing, so the length of the result is the number of cased
// characters in the text.
std::vector<Case> all(Casing c) {
    std::vector<Case> out;
    while (auto next = c.next()) out.push_back(*next);
    return out;
}

TEST(Case, GetCasingSkipsUncasedCharacters) {
    using enum Case;
    EXPECT_EQ(all(get_casing(std::u32string_view(U"aB1 -c\u4E2D\u00C9"))), (std::vector<Case>{Lower, Upper, Lower, Upper}));
    // Bytes are decoded before they are classified: C3 A9 is one é and gives a single Lower, after
    // Upper for H and Lower for i.
    EXPECT_EQ(all(get_casing(std::string_view("Hi \xC3\xA9!"))), (std::vector<Case>{Upper, Lower, Lower}));
    EXPECT_TRUE(all(get_casing(std::u32string_view(U"123"))).empty());
}

TEST(Case, CopyCasing) {
    struct Row {
        std::u32string templ;
        std::u32string target;
        std::u32string expected;
    };
    // Template cases go to the target's letters in order, and the last one repeats once they run
    // out: HeLLo ends in Lower, which covers the u and l of helpful. A template with no cased
    // character, such as 123 or the empty text, lowers the target.
    const Row rows[] = {
        {U"Hello", U"world", U"World"},
        {U"HELLO", U"world", U"WORLD"},
        {U"hello", U"WORLD", U"world"},
        {U"HeLLo", U"helpful", U"HeLPful"},
        {U"I", U"we", U"WE"},
        {U"123", U"Abc", U"abc"},
        {U"Ab", U"x-y", U"X-y"},
        {U"X", U"\u00DF", U"SS"},
        {U"ABCD", U"ab\u00DFc", U"ABSSC"},
        {U"Xx", U"\u00DF-a", U"SS-a"},
        {U"Ab", U"\u00E9t\u00E9", U"\u00C9t\u00E9"},
        {U"", U"Word", U"word"},
        {U"ab", U"", U""},
        {U"Alot", U"a lot", U"A lot"},
        {U"THERE", U"their", U"THEIR"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(copy_casing(std::u32string_view(r.templ), r.target), r.expected);
    }
    EXPECT_EQ(copy_casing(std::string_view("Hello"), U"world"), U"World");
}

}  // namespace
}  // namespace lexoran_core
