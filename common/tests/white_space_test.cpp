// Trimming the White_Space characters from UTF-8 text.
#include "common/white_space.h"

#include <gtest/gtest.h>

namespace {

TEST(WhiteSpace, TrimsEveryWhiteSpaceCharacterAndNothingElse) {
    const struct {
        std::string_view text;
        std::string_view trimmed;
        std::string_view end_trimmed;
    } cases[] = {
        {"", "", ""},
        {" \t\r\n\v\f", "", ""},
        {"\u00A0teh\u3000\u2028", "teh", "\u00A0teh"},
        {"\u0085a b\u205F\u202F", "a b", "\u0085a b"},
        {"\u200Bteh\u200B", "\u200Bteh\u200B", "\u200Bteh\u200B"},  // a zero-width space is no white space
        {"\x1Fteh", "\x1Fteh", "\x1Fteh"},
        {"\xE2\x80 ", "\xE2\x80", "\xE2\x80"},  // a cut sequence stays
        {"\xC2 \xA0", "\xC2 \xA0", "\xC2 \xA0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(common::trim_white_space(c.text), c.trimmed) << c.text;
        EXPECT_EQ(common::trim_white_space_end(c.text), c.end_trimmed) << c.text;
    }
}

}  // namespace
