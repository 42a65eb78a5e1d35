// A long text whose misspellings are searched for ahead, on several threads, finds what the same
// text finds when every search ran on the checking thread, at the paragraphs' edges as inside
// them.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "lexicon/fst_dictionary.h"
#include "linting/lint_group.h"
#include "rules/curated.h"
#include "rules/grammar/spell_check.h"
#include "text/document.h"

namespace lexoran_core {
namespace {

// Made-up words of two or three syllables from a fixed seed, each once.
std::vector<std::string> made_up_words(std::size_t count) {
    static constexpr const char* kOnsets[] = {"b", "br", "d", "dr", "f", "gl", "k", "pl", "qu", "st", "tr", "v", "z"};
    static constexpr const char* kVowels[] = {"a", "e", "i", "o", "u", "ai", "ou"};
    static constexpr const char* kCodas[] = {"", "n", "r", "x", "m"};
    std::uint32_t seed = 7;
    auto next = [&seed](std::size_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    std::vector<std::string> words;
    std::set<std::string> seen;
    while (words.size() < count) {
        std::string word;
        for (std::size_t s = 2 + next(2); s > 0; --s) {
            word += kOnsets[next(std::size(kOnsets))];
            word += kVowels[next(std::size(kVowels))];
        }
        word += kCodas[next(std::size(kCodas))];
        if (seen.insert(word).second) words.push_back(word);
    }
    return words;
}

std::string capitalised(std::string word) {
    word[0] = static_cast<char>(word[0] - 'a' + 'A');
    return word;
}

std::string in_capitals(std::string word) {
    for (char& c : word) c = static_cast<char>(c - 'a' + 'A');
    return word;
}

// Paragraphs of fewer made-up words each than a look-ahead needs, many more all together: each
// shares words with the one before; a name that stands first in a sentence and inside another is
// no misspelling in its own paragraph, though its neighbour uses it first in a sentence alone; a
// paragraph starts in lower case with a made-up word after one that ends on "the"; a quotation
// opens in one paragraph and closes in the next; words in capitals, possessives and hyphenated
// runs of them.
std::vector<std::string> paragraphs() {
    const std::vector<std::string> words = made_up_words(400);
    std::vector<std::string> out;
    for (std::size_t p = 0; p < 48; ++p) {
        auto w = [&](std::size_t k) { return words[(p * 8 + k) % words.size()]; };
        std::string text;
        if (p % 6 == 5) {
            text += w(0) + " is where we start, in lower case. ";
        } else {
            text += capitalised(w(0)) + " and " + w(1) + " recieve the " + w(2) + ". ";
        }
        text += capitalised(w(3)) + " wrote to us, and we thank " + capitalised(w(3)) + " for it. ";
        text += "We saw " + w(8) + ", " + w(9) + " and " + capitalised(w(10)) + "'s " + w(11) + " at the " +
                in_capitals(w(4)) + " with " + w(5) + "-" + w(6) + ". ";
        if (p % 7 == 3) text += "She said \"" + w(7) + " is";
        if (p % 7 == 4) text += w(7) + " here.\" Then teh end. ";
        text += capitalised(w(11)) + " went home";
        text += p % 5 == 2 ? " to the" : ".";
        out.push_back(text);
    }
    return out;
}

TEST(SpellCheckLookAhead, ALongTextFindsWhatItFindsWithEverySearchOnTheCheckingThread) {
    const auto& dictionary = *spell::FstDictionary::DICT();
    const std::vector<std::string> parts = paragraphs();
    std::string whole;
    for (std::size_t p = 0; p < parts.size(); ++p) whole += (p == 0 ? "" : p % 4 == 1 ? "\n" : "\n\n") + parts[p];

    // One thread: each paragraph alone is too short to look ahead, and leaves its words'
    // suggestions in the cache, so the whole text then searches for none ahead.
    linting::LintGroup one_thread = linting::new_curated(spell::FstDictionary::DICT());
    for (const std::string& part : parts) (void)one_thread.organized_lints(Document::parse(part, dictionary));
    const auto expected = one_thread.organized_lints(Document::parse(whole, dictionary));

    linting::LintGroup ahead = linting::new_curated(spell::FstDictionary::DICT());
    const auto found = ahead.organized_lints(Document::parse(whole, dictionary));
    ASSERT_GE(expected.at("SpellCheck").size(), 2 * linting::SpellCheck::kLookAheadFrom)
        << "the text has enough misspellings to be searched ahead";
    EXPECT_EQ(found, expected);

    // Checked again, from the cache the look-ahead filled.
    EXPECT_EQ(ahead.organized_lints(Document::parse(whole + " Done.", dictionary)),
              one_thread.organized_lints(Document::parse(whole + " Done.", dictionary)));
}

}  // namespace
}  // namespace lexoran_core
