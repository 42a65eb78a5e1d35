// The initial sound of words: spelling rules, initialisms, leading capitals and dialects.
#include <gtest/gtest.h>

#include "text/indefinite_article.h"
#include "text/utf8_text.h"

namespace lexoran_core::indefinite_article {
namespace {

// Checks a list of words against one expected sound, in American English unless a dialect is
// given.
void expect_sound(std::initializer_list<const char*> words, InitialSound expected, Dialect dialect = Dialect::American) {
    for (const char* w : words) {
        // EXPECT lets the loop go on after a mismatch, and the word is printed to show which one
        // failed. An empty result equals no sound, so it fails here too.
        EXPECT_EQ(starts_with_vowel(decode_utf8_lossy(w), dialect), expected) << w;
    }
}

// The sound counts, not the letter: "hour" starts with a vowel sound, "unicorn" and "one" do not.
TEST(StartsWithVowel, OrdinaryWords) {
    expect_sound({"apple", "hour", "honest", "heiress", "umbrella", "unimportant", "unanimous", "urban", "utter",
                  "usb", "euler", "Uber", "x-ray", "ng", "xo", "xs", "ux", "ui", "npm", "sos", "xbox", "mp3", "x's"},
                 InitialSound::Vowel);
    expect_sound({"banana", "unicorn", "union", "usual", "user", "utopia", "uranium", "eulogy", "euphoria",
                  "European", "one", "once", "one-off", "yes", "honour", "\u00E9lan", "uk", "ur", "ut", "uw",
                  "npms", "xboxes", "soss", "8", "11", "1990s"},
                 InitialSound::Consonant);
    expect_sound({"ubiquitous"}, InitialSound::Either);
}

TEST(StartsWithVowel, Initialisms) {
    // "SQL" can be spelled out, with a vowel first, or read as a word, with a consonant first.
    expect_sound({"URL", "SQL", "LED"}, InitialSound::Either);
    expect_sound({"FBI", "FBIs", "MP3", "HTML", "LLM", "NGO", "SQLite", "X", "XO", "HONEST", "HEVC", "MVC", "iPhone",
                  "eBay", "APIs"},
                 InitialSound::Vowel);
    // "UFO" starts with the name of the letter U, a "y" sound, and "NASA" is read as a word.
    expect_sound({"UN", "UK", "UFO", "DVD", "SUV", "Y", "NASA", "NATO", "LASER", "URLs", "LEDs", "UX", "UI", "USB-C"},
                 InitialSound::Consonant);
}

TEST(StartsWithVowel, DialectDecidesHerb) {
    expect_sound({"herb", "herbal"}, InitialSound::Vowel, Dialect::American);
    expect_sound({"herb"}, InitialSound::Vowel, Dialect::Canadian);
    // These dialects pronounce the "h".
    for (Dialect d : {Dialect::Australian, Dialect::British, Dialect::Indian}) {
        expect_sound({"herb"}, InitialSound::Consonant, d);
    }
}

// Calls the function directly, as expect_sound takes an InitialSound and cannot expect
// std::nullopt.
TEST(StartsWithVowel, EmptyWordHasNoAnswer) { EXPECT_EQ(starts_with_vowel(U"", Dialect::American), std::nullopt); }

}  // namespace
}  // namespace lexoran_core::indefinite_article
