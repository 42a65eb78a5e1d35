// Phrase corrections: the table, and its rules' matching, suggestions and kinds.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

#include "rule_family_support.h"
#include "rules/tables/phrase_set_corrections.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
namespace phrase_set_corrections = linting::phrase_set_corrections;

// Checks the phrase corrections from two sides. Texts are linted through one group built from the
// stored table, and the findings are compared by rule name, covered text, suggestions and kind;
// the last test then walks the table itself and compares its rule names with the keys of the
// group. The group is built on the first call and shared by the tests, so a test that changed its
// configuration would affect those run after it, including the check that the rules are enabled.
linting::LintGroup& phrase_set_corrections_group() {
    static linting::LintGroup shared = phrase_set_corrections::lint_group();
    return shared;
}

TEST(PhraseSetCorrections, FindingsOfTheTableRows) {
    // The covered text is exactly what gets replaced. "an escape goat" includes the article
    // because it has to become "a scapegoat", while the plural has no article to change.
    // Suggestions follow the capitals of the text, so "AWAITING FOR" gives "AWAITING" and "WAITING
    // FOR", in the order listed.
    struct Case {
        const char* text;
        const char* rule;
        const char* covered;
        std::vector<std::string> suggestions;
        LintKind kind;
    };
    const Case cases[] = {
        {"Without further adieu, here it is.", "Ado", "further adieu", {"further ado"}, LintKind::Eggcorn},
        {"Further adieu", "Ado", "Further adieu", {"Further ado"}, LintKind::Eggcorn},
        {"He is an escape goat.", "ScapeGoat", "an escape goat", {"a scapegoat"}, LintKind::Eggcorn},
        {"Two escape goats", "ScapeGoat", "escape goats", {"scapegoats"}, LintKind::Eggcorn},
        {"We await for news.", "AwaitFor", "await for", {"await", "wait for"}, LintKind::Redundancy},
        {"AWAITING FOR it", "AwaitFor", "AWAITING FOR", {"AWAITING", "WAITING FOR"}, LintKind::Redundancy},
        {"The govt. said", "ExpandGovt", "govt.", {"government"}, LintKind::Style},
        {"Two govts agreed", "ExpandGovt", "govts", {"governments"}, LintKind::Style},
        {"I know how it look's like", "HowItLooksLike", "how it look's like", {"how it looks", "what it looks like"},
         LintKind::Grammar},
        {"Now-a-days it rains.", "Nowadays", "Now-a-days", {"Nowadays"}, LintKind::Usage},
        {"We made due with less.", "MakeDoWith", "made due with", {"made do with"}, LintKind::Miscellaneous},
    };
    for (const auto& c : cases) {
        testing::expect_one_finding(phrase_set_corrections_group(), c.text, c.rule, c.covered, c.suggestions, c.kind, 31);
    }
    // The cases above carry no message, so one is checked here, on "much adieu", a second phrase
    // that leads to the same rule.
    auto ado = testing::findings(phrase_set_corrections_group(), "much adieu");
    ASSERT_EQ(ado.size(), 1u);
    EXPECT_EQ(ado[0].message,
              "Don't confuse the French/German `adieu`, meaning `farewell`, with the English `ado`, meaning `fuss`.");
}

TEST(PhraseSetCorrections, TextsThatAreLeftAlone) {
    // "make  due with" has two spaces and must stay unflagged, so a looser treatment of whitespace
    // would fail here. The other texts are correct wording close to a listed phrase.
    for (const char* text : {"Without further ado, here it is.", "make  due with", "We make do with less.",
                             "the government said", "how it looks"}) {
        EXPECT_TRUE(testing::findings(phrase_set_corrections_group(), text).empty()) << text;
    }
}

// Paths, options, variables and identifiers keep their abbreviations; the same word beside
// the punctuation of prose is still flagged.
TEST(PhraseSetCorrections, APhraseGluedIntoANameIsLeftAlone) {
    // Each text joins the abbreviation to a neighbour without a space, by a character such as a
    // dollar sign, underscore, hyphen, slash, asterisk or equals sign. A full stop counts as such
    // a joint when a letter follows it directly, as in "compose.dir".
    for (const char* text : {"Set $XDG_DATA_DIR first.", "Run apt-get build-dep now.", "Read modules.dep first.",
                             "Use the --dir option.", "Report file/dir-creation errors.", "See compose.dir here.",
                             "Files of type staff_home_dir_t stay.", "Skills honed in on-the-job training.",
                             "Read *ptr twice.", "Pass dir=/tmp here.", "Replace <dir> with yours."}) {
        EXPECT_TRUE(testing::findings(phrase_set_corrections_group(), text).empty()) << text;
    }
    // Here the same marks of prose end or enclose the word: in "Dir. Then" a space follows the
    // full stop, so it closes a sentence and joins nothing.
    for (const char* text : {"Open the dir.", "Open the dir, then close it.", "Open (dir) here.", "Open \"dir\" here.",
                             "Dir. Then close it."}) {
        auto found = testing::findings(phrase_set_corrections_group(), text);
        ASSERT_EQ(found.size(), 1u) << text;
        EXPECT_EQ(found[0].rule, "ExpandDirectory") << text;
    }
}

// A shorthand in capitals is a name in code (Perl's STDIN filehandle); other capitals are checked.
TEST(PhraseSetCorrections, AShorthandInCapitalsIsANameOfCode) {
    // The exemption needs the whole shorthand in capitals: "STDIN" passes, but "Stdin" with only
    // its first letter raised is still flagged below. Ordinary phrases don't get it, as the
    // "AWAITING FOR" case shows.
    for (const char* text : {"Read a line from STDIN and print it to STDOUT.", "The list of DIR entries grows."}) {
        EXPECT_TRUE(testing::findings(phrase_set_corrections_group(), text).empty()) << text;
    }
    for (const char* text : {"Read a line from stdin.", "Stdin is read first.", "Read the Dir first."}) {
        EXPECT_EQ(testing::findings(phrase_set_corrections_group(), text).size(), 1u) << text;
    }
}

// The stored tables are the one list of the phrase corrections: 92 rules, the 58 one-to-one
// ones first, of the documented kinds, lower-case phrases and no wrong phrase twice.
TEST(PhraseSetCorrections, TheStoredTablesHoldTheDocumentedRules) {
    // Filled from both the pairs and the entries, so a wrong phrase is refused even when its two
    // uses are in different rules. Right phrases are not collected, since several rules may
    // suggest the same one.
    std::set<std::string> wrong_phrases;
    // Table text is limited to lower-case ASCII letters, the space and four marks. A digit, a
    // capital or a curly apostrophe, whose bytes are outside ASCII, fails here.
    auto check_phrase = [](std::string_view phrase) {
        for (char c : phrase) {
            bool allowed = (c >= 'a' && c <= 'z') || c == ' ' || c == '\'' || c == '-' || c == '.' || c == '!';
            EXPECT_TRUE(allowed) << "\"" << phrase << "\" holds '" << c << "'";
        }
    };
    // The key is optional because a rule may state no kind; such rules are counted under nullopt.
    std::map<std::optional<LintKind>, std::size_t> kinds;
    std::size_t many = 0;
    bool many_seen = false;
    std::set<std::string_view> built;
    for (const auto& rule : phrase_set_corrections::table()) {
        built.insert(rule.name);
        ++kinds[rule.kind];
        // Exactly one of the two lists must be filled: both empty or both filled makes the sides
        // equal and fails.
        EXPECT_NE(rule.pairs.empty(), rule.entries.empty()) << rule.name;
        const bool many_to_many = !rule.entries.empty();
        many += many_to_many;
        // Once a rule with entries has been seen, a rule with pairs may not follow. The flag is
        // updated after this check, so it speaks of earlier rules only.
        EXPECT_TRUE(many_to_many || !many_seen) << rule.name << ": a one-to-one rule after the many-to-many ones";
        many_seen = many_seen || many_to_many;
        for (const auto& [wrong, right] : rule.pairs) {
            check_phrase(wrong);
            check_phrase(right);
            // insert reports false when the phrase is already in the set, which is how a duplicate
            // is found.
            EXPECT_TRUE(wrong_phrases.insert(std::string(wrong)).second) << wrong;
        }
        for (const auto& [wrongs, rights] : rule.entries) {
            for (auto wrong : wrongs) {
                check_phrase(wrong);
                EXPECT_TRUE(wrong_phrases.insert(std::string(wrong)).second) << wrong;
            }
            for (auto right : rights) check_phrase(right);
        }
    }
    // The three numbers move together: 92 rules less 34 with entries leaves the 58 with pairs, and
    // the counts by kind below add up to 92. Adding a rule means updating the total and its kind,
    // and the 34 if it uses entries.
    EXPECT_EQ(phrase_set_corrections::table().size(), 92u);
    EXPECT_EQ(many, 34u);
    const std::map<std::optional<LintKind>, std::size_t> expected = {
        {LintKind::Usage, 21},      {LintKind::Style, 15},       {LintKind::Eggcorn, 12}, {LintKind::Spelling, 9},
        {LintKind::Grammar, 9},     {LintKind::Nonstandard, 7},  {LintKind::WordChoice, 6},
        {LintKind::Redundancy, 4},  {LintKind::Typo, 3},         {LintKind::Malapropism, 2},
        {LintKind::Punctuation, 1}, {LintKind::Agreement, 1},    {std::nullopt, 2},
    };
    EXPECT_EQ(kinds, expected);
    std::set<std::string_view> keys;
    for (std::string_view name : phrase_set_corrections_group().iter_keys()) {
        keys.insert(name);
        EXPECT_TRUE(phrase_set_corrections_group().config.is_rule_enabled(name)) << name;
    }
    // Equal sets mean that no table rule is missing from the group and that the group has no rule
    // of its own.
    EXPECT_EQ(keys, built);
}

}  // namespace
}  // namespace lexoran_core
