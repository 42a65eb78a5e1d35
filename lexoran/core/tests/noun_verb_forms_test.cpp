// Irregular noun and verb tables, and regular plural and singular guesses.
#include <gtest/gtest.h>

#include "lexicon/fst_dictionary.h"
#include "lexicon/irregular_nouns.h"
#include "lexicon/irregular_verbs.h"
#include "lexicon/regular_nouns.h"
#include "lexicon/regular_verbs.h"

namespace lexoran_core {
namespace {

// Checks the built-in noun table by its size, its two ends and sample lookups in both directions.
// Malformed entries are dropped without an error, as MalformedEntriesAreSkipped shows, so the
// exact count is what reveals a lost entry. Adding or removing a noun means updating it.
TEST(IrregularNounTable, EmbeddedEntriesAndLookups) {
    const auto nouns = IrregularNouns::curated();
    // ASSERT rather than EXPECT, because front() and back() below are undefined on an empty
    // vector.
    ASSERT_EQ(nouns->entries().size(), 182u);
    EXPECT_EQ(nouns->entries().front(), (std::pair<std::u32string, std::u32string>{U"addendum", U"addenda"}));
    EXPECT_EQ(nouns->entries().back(), (std::pair<std::u32string, std::u32string>{U"workman", U"workmen"}));
    EXPECT_EQ(nouns->singular_of(U"genii"), U"genie");
    // Lookups ignore case and return the table's own spelling: "Child" gives "children" and
    // "CORPUS" gives "corpora", so a caller that wants the original capitals has to restore them.
    EXPECT_EQ(nouns->plural_of(U"Child"), U"children");
    EXPECT_EQ(nouns->plural_of(U"ch\u00e2teau"), U"ch\u00e2teaux");
    EXPECT_EQ(nouns->plural_of(U"CORPUS"), U"corpora");
    EXPECT_EQ(nouns->plural_of(U"person"), U"people");
    EXPECT_EQ(nouns->singular_of(U"schemata"), U"schema");
    // A regular noun is not in the table; the lookup returns nullopt and does not guess "dogs".
    EXPECT_EQ(nouns->plural_of(U"dog"), std::nullopt);
    std::size_t non_ascii = 0;
    for (const auto& [one, many] : nouns->entries()) {
        // any_of adds 0 or 1 for each entry, so a singular with several accented letters still
        // counts once. Plurals are not examined.
        non_ascii += std::any_of(one.begin(), one.end(), [](char32_t c) { return c > 0x7F; });
    }
    EXPECT_EQ(non_ascii, 1u);
}

// The verb table is checked in the same way, with entries of lemma, preterite and past participle.
TEST(IrregularVerbTable, EmbeddedEntriesAndLookups) {
    const auto verbs = IrregularVerbs::curated();
    ASSERT_EQ(verbs->entries().size(), 136u);
    EXPECT_EQ(verbs->entries().front(), (IrregularVerb{U"arise", U"arose", U"arisen"}));
    EXPECT_EQ(verbs->entries().back(), (IrregularVerb{U"write", U"wrote", U"written"}));
    // "lay" appears in two roles. As a preterite it belongs to "lie" and leads to "lain"; as a
    // lemma it has the forms "laid" and "laid". Each lookup must search only its own column, or
    // these two verbs would be mixed up.
    EXPECT_EQ(verbs->lemma_of_preterite(U"lay"), U"lie");
    EXPECT_EQ(verbs->past_participle_of_preterite(U"lay"), U"lain");
    EXPECT_EQ(verbs->forms_of_lemma(U"lay"), (std::pair<std::u32string_view, std::u32string_view>{U"laid", U"laid"}));
    EXPECT_EQ(verbs->lemma_of_preterite(U"Went"), U"go");
    EXPECT_EQ(verbs->past_participle_of_preterite(U"SWAM"), U"swum");
    EXPECT_EQ(verbs->lemma_of_preterite(U"walked"), std::nullopt);
    EXPECT_EQ(verbs->forms_of_lemma(U"walk"), std::nullopt);
}

// from_json_file takes the JSON text itself here, not a path. A noun entry must be an array of
// exactly two strings, so the lists of one and four, the pair with a number, the bare 5 and the
// object all drop out while "goose" after them is still read. Verb entries need three strings,
// which excludes "be" with two and the empty list.
TEST(IrregularTables, MalformedEntriesAreSkipped) {
    const IrregularNouns nouns = IrregularNouns::from_json_file(
        R"(["// note", ["a", "b", "c", "d"], ["one", 1], 5, {"x": "y"}, ["goose", "geese"], ["ox"]])");
    EXPECT_EQ(nouns.entries(), (std::vector<std::pair<std::u32string, std::u32string>>{{U"goose", U"geese"}}));
    const IrregularVerbs verbs = IrregularVerbs::from_json_file(R"([["go", "went", "gone"], ["be", "was"], []])");
    EXPECT_EQ(verbs.entries(), (std::vector<IrregularVerb>{{U"go", U"went", U"gone"}}));
}

// A bad entry is skipped, but text that does not parse to an array ends the process with a
// message. The first input is valid JSON of the wrong kind, an object; the second lacks its
// closing bracket. The DeathTest suffix makes googletest run this suite ahead of the ordinary
// ones.
TEST(IrregularTablesDeathTest, TextThatIsNoArrayStops) {
    EXPECT_DEATH(IrregularNouns::from_json_file(R"({"child": "children"})"), "Failed to parse irregular nouns JSON");
    EXPECT_DEATH(IrregularVerbs::from_json_file("[[\"go\", \"went\", \"gone\"]"), "Failed to parse irregular verbs JSON");
}

using Candidates = std::vector<std::u32string>;

// Candidates are pure spelling guesses, so non-words such as "citys" are expected. The order is
// fixed: first the "ies" or "ves" form if the ending allows it, then plain "s", then "es". "CITY"
// shows that the ending is matched in either case but the new letters are lower case, "CITies". A
// lone "y" gets no "ies" form, while a lone "f" does give "ves".
TEST(RegularNouns, PluralCandidates) {
    const std::pair<std::u32string_view, Candidates> cases[] = {
        {U"city", {U"cities", U"citys", U"cityes"}},
        {U"knife", {U"knives", U"knifes", U"knifees"}},
        {U"leaf", {U"leaves", U"leafs", U"leafes"}},
        {U"box", {U"boxs", U"boxes"}},
        {U"y", {U"ys", U"yes"}},
        {U"f", {U"ves", U"fs", U"fes"}},
        {U"CITY", {U"CITies", U"CITYs", U"CITYes"}},
        {U"", {}},
    };
    // The label narrows each char32_t to a char, which is fine for these ASCII words but would
    // garble others.
    for (const auto& [word, expected] : cases) {
        EXPECT_EQ(get_plural_candidates(word), expected) << std::string(word.begin(), word.end());
    }
}

// The guesses run from the longest ending to the shortest. "wolves" first trades "ves" for "fe"
// and "f", then loses "es" to give "wolv", then "s" to give "wolve". A final "ss" means no
// singular guess, so "glass" yields nothing. At the short end, "es" gives only "e", but "s" gives
// one empty string, so callers can receive an empty candidate.
TEST(RegularNouns, SingularCandidates) {
    const std::pair<std::u32string_view, Candidates> cases[] = {
        {U"cities", {U"city", U"citi", U"citie"}},
        {U"wolves", {U"wolfe", U"wolf", U"wolv", U"wolve"}},
        {U"boxes", {U"box", U"boxe"}},
        {U"glass", {}},
        {U"glasses", {U"glass", U"glasse"}},
        {U"es", {U"e"}},
        {U"s", {U""}},
        {U"CITIES", {U"CITy", U"CITI", U"CITIE"}},
        {U"", {}},
    };
    for (const auto& [word, expected] : cases) {
        EXPECT_EQ(get_singular_candidates(word), expected) << std::string(word.begin(), word.end());
    }
}

// Builds a fresh dictionary for the filter test. The flag only decides whether "new" has noun
// data; the word itself is present either way, which separates "in the dictionary" from "known as
// a noun". "citys" is there without noun data for the same reason.
spell::FstDictionary fixture(bool new_is_noun) {
    std::vector<std::pair<std::u32string, DictWordMetadata>> words;
    auto add = [&](std::u32string_view w, std::optional<NounData> noun) {
        DictWordMetadata m;
        m.noun = noun;
        words.emplace_back(std::u32string(w), m);
    };
    add(U"city", NounData{.is_singular = true});
    add(U"cities", NounData{.is_plural = true});
    add(U"citys", std::nullopt);
    add(U"scissors", NounData{.is_plural = true});
    add(U"sheep", NounData{.is_singular = true, .is_plural = true});
    add(U"new", new_is_noun ? std::optional<NounData>(NounData{}) : std::nullopt);
    add(U"glass", NounData{});
    add(U"glasses", NounData{.is_plural = true});
    return spell::FstDictionary(std::move(words));
}

// Here the guesses are filtered by metadata. For "city" the guesses are "cities", "citys" and
// "cityes": the last is absent, "citys" is no noun, and "cities" remains.
TEST(RegularNouns, DictionaryFilters) {
    const spell::FstDictionary dict = fixture(true);
    EXPECT_EQ(get_plurals(dict, U"city"), Candidates{U"cities"});
    // "glass" has noun data with neither number flag set, and it is still accepted as a singular
    // when "glasses" is looked up below.
    EXPECT_EQ(get_plurals(dict, U"glass"), Candidates{U"glasses"});
    EXPECT_EQ(get_plurals(dict, U"dog"), Candidates{});
    EXPECT_EQ(get_singulars(dict, U"cities"), Candidates{U"city"});
    EXPECT_EQ(get_singulars(dict, U"glasses"), Candidates{U"glass"});
    EXPECT_EQ(get_singulars(dict, U"scissorses"), Candidates{});  // "scissors" is plural only
    EXPECT_EQ(get_singulars(dict, U"sheeps"), Candidates{U"sheep"});  // plural but also singular
    EXPECT_EQ(get_singulars(dict, U"news"), Candidates{U"new"});
    // The same word with the same spelling guess, but now "new" has no noun data, so the result is
    // empty.
    EXPECT_EQ(get_singulars(fixture(false), U"news"), Candidates{});
}

// One table drives three guessers through a function pointer, so each row names the function it
// tests. As with nouns, the guesses are not checked against a dictionary.
TEST(RegularVerbs, Candidates) {
    using Guess = Candidates (*)(std::u32string_view);
    struct Row {
        Guess guess;
        std::u32string_view verb;
        Candidates expected;
    };
    // The past guesser strips "ed", then also drops the letter before it, or turns it to "y" if it
    // is "i", and finally strips only "d". So "STOPPED" gives "STOPP", "STOP", "STOPPE", and
    // "walked" gives "wal" because the letter is dropped even when it is not doubled. "said" lacks
    // "ed" and loses only its "d". Empty guesses are left out: "ed" gives just "e", and the
    // third-person guesser returns nothing for "s", unlike the noun one.
    const Row rows[] = {
        {get_third_person_singular_candidates, U"go", {U"gos", U"goes"}},
        {get_third_person_singular_candidates, U"try", {U"trys", U"tryes", U"tries"}},
        // Only a lower-case final "y" becomes "ies".
        {get_third_person_singular_candidates, U"TRY", {U"TRYs", U"TRYes"}},
        {get_third_person_singular_candidates, U"", {}},
        {get_lemma_candidates_of_third_person, U"goes", {U"goe", U"go"}},
        {get_lemma_candidates_of_third_person, U"TRIES", {U"TRIE", U"TRI", U"TRy"}},
        {get_lemma_candidates_of_third_person, U"s", {}},
        {get_lemma_candidates_of_third_person, U"go", {}},
        {get_lemma_candidates_of_past, U"walked", {U"walk", U"wal", U"walke"}},
        {get_lemma_candidates_of_past, U"studied", {U"studi", U"study", U"studie"}},
        {get_lemma_candidates_of_past, U"STOPPED", {U"STOPP", U"STOP", U"STOPPE"}},
        {get_lemma_candidates_of_past, U"used", {U"us", U"u", U"use"}},
        {get_lemma_candidates_of_past, U"said", {U"sai"}},
        {get_lemma_candidates_of_past, U"ed", {U"e"}},
        {get_lemma_candidates_of_past, U"went", {}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.guess(row.verb), row.expected) << std::string(row.verb.begin(), row.verb.end());
    }
}

// Checks the dictionary lookups for base and third-person forms. They ignore case, as "GO" and
// "Goes" show. A verb with no recorded forms, like "wan", counts as a base form but not as a
// third-person one, and "city", which has no verb data, is neither missing nor a verb.
TEST(RegularVerbs, DictionaryTests) {
    std::vector<std::pair<std::u32string, DictWordMetadata>> words;
    auto add = [&](std::u32string_view w, std::optional<VerbFormFlags> forms, bool noun = false) {
        DictWordMetadata m;
        m.verb = VerbData{.verb_form = forms};
        if (noun) m.noun = NounData{};
        words.emplace_back(std::u32string(w), m);
    };
    add(U"go", VerbFormFlags::LEMMA);
    add(U"goes", VerbFormFlags::THIRD_PERSON_SINGULAR);
    add(U"wan", std::nullopt);  // forms not recorded: a base form
    add(U"went", VerbFormFlags::PRETERITE);
    words.emplace_back(U"city", DictWordMetadata{.noun = NounData{}});
    const spell::FstDictionary dict(std::move(words));
    EXPECT_TRUE(is_known_verb_lemma(dict, U"GO"));
    EXPECT_TRUE(is_known_verb_lemma(dict, U"wan"));
    EXPECT_FALSE(is_known_verb_lemma(dict, U"went"));
    EXPECT_FALSE(is_known_verb_lemma(dict, U"city"));
    EXPECT_FALSE(is_known_verb_lemma(dict, U""));
    EXPECT_TRUE(is_known_third_person_singular(dict, U"Goes"));
    EXPECT_FALSE(is_known_third_person_singular(dict, U"go"));
    EXPECT_FALSE(is_known_third_person_singular(dict, U"wan"));
}

}  // namespace
}  // namespace lexoran_core
