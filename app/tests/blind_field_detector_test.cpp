// The blind-field detector on its own: which keys count, what reported text clears, and what a
// change of focus forgets.
#include "checking/BlindFieldDetector.h"

#include <gtest/gtest.h>

namespace quillmore {
namespace {

// Types the keys; true when the last one called for a look at the field.
bool typeAll(BlindFieldDetector& blind, const QString& keys) {
    bool enough = false;
    // Each call overwrites the answer, so only the last key decides. Going by code points makes a
    // letter outside the basic plane one key, not two.
    for (const uint c : keys.toUcs4()) enough = blind.typed(c);
    return enough;
}

TEST(BlindFieldDetector, TheKeysThatCount) {
    struct Case {
        const char* name;
        QString typed;
        bool enough;
    };
    // Both limits have to be met: 4 + 4 + 4 = 12 letters and 2 spaces. In the comma case the key
    // before has met them already, yet the comma itself answers false.
    const Case cases[] = {
        {"12 letters, 2 spaces", "abcd efgh ijkl", true},
        {"letters of any script", "абвг деёж зийк", true},
        {"11 letters", "abcd efgh ijk", false},
        {"one space", "abcdefgh ijkl", false},
        {"a key that does not count asks nothing", "abcd efgh ijkl,", false},
        {"every counted key after asks again", "abcd efgh ijkl,m", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BlindFieldDetector blind;
        EXPECT_EQ(typeAll(blind, c.typed), c.enough);
    }
}

TEST(BlindFieldDetector, ReportedTextStartsTheCountAgainAndClearsTheVerdicts) {
    BlindFieldDetector blind;
    // Eleven letters and two spaces stop one letter short, so the "l" below would bring a true if
    // the count had been kept.
    ASSERT_FALSE(typeAll(blind, "abcd efgh ijk"));
    EXPECT_FALSE(blind.textReported("abcd efgh ijk", "org.example.Writer")) << "no verdict to clear";
    EXPECT_FALSE(typeAll(blind, "l")) << "the count started again";

    blind.markField();
    blind.markApp("org.example.Writer");
    blind.markApp("org.example.Other");
    // An empty report must leave the marks alone; the report with words below returns true because
    // it had verdicts to clear.
    EXPECT_FALSE(blind.textReported("", "org.example.Writer")) << "an empty field tells nothing";
    EXPECT_TRUE(blind.fieldIsBlind());
    EXPECT_TRUE(blind.textReported("words", "org.example.Writer"));
    EXPECT_FALSE(blind.fieldIsBlind());
    EXPECT_FALSE(blind.appIsBlind("org.example.Writer"));
    EXPECT_TRUE(blind.appIsBlind("org.example.Other")) << "only the application that showed text";
}

TEST(BlindFieldDetector, AChangeOfFocusForgetsTheFieldButNotTheApplications) {
    BlindFieldDetector blind;
    ASSERT_FALSE(typeAll(blind, "abcd efgh ijk"));
    blind.markField();
    blind.markApp("org.example.Writer");
    // This drops the field's mark and the key count together, as both belong to the field left
    // behind; marks on applications outlive it.
    blind.focusChanged();
    EXPECT_FALSE(blind.fieldIsBlind());
    EXPECT_TRUE(blind.appIsBlind("org.example.Writer"));
    EXPECT_FALSE(typeAll(blind, "l")) << "the count started again";
}

}  // namespace
}  // namespace quillmore
