// Expanding annotated words with the embedded affix annotations into dictionary entries.
#include <gtest/gtest.h>

#include "common/bytes.h"
#include "lexicon/mutable_dictionary.h"
#include "lexoran_core_data.h"

namespace lexoran_core::spell {
namespace {

std::string_view annotations() { return common::as_text(data::affix_annotations()); }

// A dictionary from a few lines of word list (the count line is added).
MutableDictionary build(std::string_view lines) {
    // The count is 1 however many lines follow. The tests below pass several lines and find all
    // their words, so it does not limit how many are read.
    const std::string list = "1\n" + std::string(lines);
    auto built = MutableDictionary::from_word_files(list, annotations());
    if (auto* error = std::get_if<wordfile::Error>(&built)) {
        // ADD_FAILURE is used because an ASSERT would need a function returning void. The empty
        // dictionary lets the test go on to its own checks.
        ADD_FAILURE() << wordfile::display(*error);
        return {};
    }
    return std::move(std::get<MutableDictionary>(built));
}

// The reference points into the dictionary, which must outlive it. Passing a temporary from build
// is fine as long as the result is used within the same expression. A missing word is reported and
// answered with empty static metadata, so that there is no null pointer to follow.
const DictWordMetadata& meta(const MutableDictionary& dict, std::u32string_view word) {
    static const DictWordMetadata missing;
    const DictWordMetadata* m = dict.get_word_metadata(word);
    EXPECT_NE(m, nullptr) << "missing " << std::string(word.begin(), word.end());
    return m ? *m : missing;
}

std::vector<std::u32string> spellings(const MutableDictionary& dict) {
    std::vector<std::u32string> out;
    auto it = dict.words_iter();
    while (auto w = it->next()) out.emplace_back(*w);
    // Sorted so that the expected lists do not depend on the order in which the dictionary yields
    // its words.
    std::sort(out.begin(), out.end());
    return out;
}

WordId id(std::u32string_view word) { return WordId::from_word_chars(word); }

// Each flag is tried on two words that need different endings: "happy" turns its y into i while
// "play" keeps it, "make" drops its e while "agree" does not, and "box" takes "es" where "day"
// takes "s".
TEST(Expansion, SuffixesWithTheirConditions) {
    const MutableDictionary dict = build("happy/p\nplay/p\nagree/B\nmake/B\nbox/S\nday/S\n");
    EXPECT_EQ(spellings(dict), (std::vector<std::u32string>{U"agree", U"agreeable", U"box", U"boxes", U"day", U"days",
                                                            U"happiness", U"happy", U"makable", U"make", U"play",
                                                            U"playness"}));
    EXPECT_EQ(meta(dict, U"happiness").derived_from, id(U"happy"));
}

// The same S flag gives a noun plural, a third person verb or both, depending on what the base
// word is: "walk" has N and V and gets both, "box" only the noun side and "run" only the verb
// side.
TEST(Expansion, TargetsDependOnTheBaseWord) {
    const MutableDictionary dict = build("walk/NVS\nbox/NS\nrun/VS\nagree/VB\n");
    const DictWordMetadata& walks = meta(dict, U"walks");
    ASSERT_TRUE(walks.noun && walks.verb);
    EXPECT_EQ(walks.noun->is_plural, true);
    EXPECT_EQ(walks.verb->verb_form, VerbFormFlags::THIRD_PERSON_SINGULAR);
    EXPECT_TRUE(meta(dict, U"boxes").is_plural_noun());
    EXPECT_FALSE(meta(dict, U"boxes").is_verb());
    EXPECT_FALSE(meta(dict, U"runs").is_noun());
    EXPECT_EQ(meta(dict, U"runs").verb->verb_form, VerbFormFlags::THIRD_PERSON_SINGULAR);
    EXPECT_EQ(meta(dict, U"agreeable").adjective->degree, Degree::Positive);
}

TEST(Expansion, BaseMetadataAndDerivedFrom) {
    const MutableDictionary dict = build("quick/Y\n");
    const DictWordMetadata& quickly = meta(dict, U"quickly");
    EXPECT_TRUE(quickly.is_manner_adverb());
    EXPECT_EQ(quickly.derived_from, id(U"quick"));
    // The line gives "quick" no flag but Y, so its adjective reading comes from that annotation:
    // it describes the base word as well as the derived one.
    EXPECT_TRUE(meta(dict, U"quick").is_adjective());
    EXPECT_EQ(meta(dict, U"quick").derived_from, std::nullopt);
    EXPECT_EQ(meta(dict, U"quick").orth_info, OrthFlags::LOWERCASE);
    EXPECT_EQ(quickly.orth_info, OrthFlags::LOWERCASE);  // from its own expansion
}

TEST(Expansion, ConditionalTargetsUseTheFinalBaseMetadata) {
    // Without J the base is no adjective, so "tallest" is derived but gets no degree.
    EXPECT_EQ(meta(build("tall/^\n"), U"tallest").adjective, std::nullopt);
    EXPECT_EQ(meta(build("tall/J^\n"), U"tallest").adjective->degree, Degree::Superlative);
    // An earlier entry for the same word counts too.
    EXPECT_EQ(meta(build("tall/J\ntall/^\n"), U"tallest").adjective->degree, Degree::Superlative);
}

// The base is marked common and American, yet none of this reaches "tallest", nor does the
// spelling information. The link to the base word is still set.
TEST(Expansion, WithoutCrossProductNoPropertyIsCarried) {
    const MutableDictionary dict = build("tall/~J^<\n");
    const DictWordMetadata& tallest = meta(dict, U"tallest");
    EXPECT_FALSE(tallest.common);
    EXPECT_TRUE(tallest.dialects.empty());
    EXPECT_TRUE(tallest.orth_info.empty());
    EXPECT_EQ(tallest.derived_from, id(U"tall"));
}

TEST(Expansion, CrossProductCarriesPropagatingPropertiesAndTheOtherKind) {
    // U adds the prefix and G the suffix. With both on one word, each is also applied to the
    // other's result, which makes "undoing" the fourth entry.
    const MutableDictionary dict = build("do/~VUG<\n");
    EXPECT_EQ(spellings(dict), (std::vector<std::u32string>{U"do", U"doing", U"undo", U"undoing"}));

    const DictWordMetadata& undo = meta(dict, U"undo");  // a prefix carries every property
    EXPECT_TRUE(undo.is_verb());
    EXPECT_TRUE(undo.common);
    EXPECT_EQ(undo.dialects, DialectFlags::AMERICAN);
    EXPECT_EQ(undo.derived_from, id(U"do"));

    // A suffix carries only the propagating ones; common marks its own spelling and is not one.
    const DictWordMetadata& doing = meta(dict, U"doing");
    EXPECT_FALSE(doing.common);
    EXPECT_EQ(doing.dialects, DialectFlags::AMERICAN);
    EXPECT_EQ(doing.verb->verb_form, VerbFormFlags::PROGRESSIVE);
    EXPECT_EQ(doing.verb->is_linking, std::nullopt);
    EXPECT_TRUE(doing.is_mass_noun());
    EXPECT_TRUE(doing.is_adjective());

    // Reached twice, merged into one entry; "G" comes after "U", so its path sets the headword.
    const DictWordMetadata& undoing = meta(dict, U"undoing");
    EXPECT_EQ(undoing.derived_from, id(U"doing"));
    EXPECT_EQ(undoing.verb->verb_form, VerbFormFlags::PROGRESSIVE);
    EXPECT_FALSE(undoing.common);
}

TEST(Expansion, ALineOfItsOwnMakesADerivedFormCommonAndKeepsItsBase) {
    // The form's line merges into the entry its base derives, before or after the base's line.
    for (const char* text : {"do/~VUG\ndoing/~\n", "doing/~\ndo/~VUG\n"}) {
        const MutableDictionary dict = build(text);
        EXPECT_EQ(spellings(dict), (std::vector<std::u32string>{U"do", U"doing", U"undo", U"undoing"})) << text;
        const DictWordMetadata& doing = meta(dict, U"doing");
        EXPECT_TRUE(doing.common) << text;
        EXPECT_EQ(doing.derived_from, id(U"do")) << text;
        EXPECT_EQ(doing.verb->verb_form, VerbFormFlags::PROGRESSIVE) << text;
        EXPECT_FALSE(meta(dict, U"undoing").common) << text;
    }
}

TEST(Expansion, RepeatedAndUnknownFlags) {
    // The second S must change neither the set of words nor the merged metadata, so applying a
    // flag twice has to give the same as applying it once.
    const MutableDictionary once = build("box/NS\n");
    const MutableDictionary twice = build("box/NSS\n");
    EXPECT_EQ(spellings(once), spellings(twice));
    EXPECT_EQ(meta(once, U"boxes"), meta(twice, U"boxes"));
    EXPECT_EQ(meta(once, U"box"), meta(twice, U"box"));
    const MutableDictionary unknown = build("box/N\u00a7\n");  // "§" is no flag
    EXPECT_EQ(spellings(unknown), std::vector<std::u32string>{U"box"});
}

TEST(Expansion, WordsThatDifferInCaseShareAnEntry) {
    const MutableDictionary dict = build("Advent/O\nadvent/N\n");
    // Both lines end up in one entry: its metadata is the union, so "advent" is still proper from
    // the first line, and its spelling is that of the later line. The second dictionary shows the
    // same with "LaTeX" last.
    EXPECT_EQ(dict.word_count(), 1u);
    EXPECT_EQ(dict.get_correct_capitalization_of(U"ADVENT"), U"advent");
    EXPECT_EQ(meta(dict, U"advent").noun->is_proper, true);
    const MutableDictionary latex = build("latex/N\nLaTeX/N\n");
    EXPECT_EQ(latex.get_correct_capitalization_of(U"latex"), U"LaTeX");
    EXPECT_TRUE(latex.contains_word(U"latex"));
    // The exact lookup compares with the stored spelling "LaTeX", whereas contains_word ignores
    // case.
    EXPECT_FALSE(latex.contains_exact_word(U"latex"));
}

TEST(Expansion, PropertiesOfTheWordList) {
    // The second line holds a word with a space in it and a slash after its flags; neither may
    // break the parsing.
    const MutableDictionary dict = build("I/~Is.a1\nrun away/V/\nBritain/O!\n");
    const DictWordMetadata& i = meta(dict, U"I");
    EXPECT_TRUE(i.is_subject_pronoun() && i.is_singular_pronoun() && i.is_personal_pronoun());
    EXPECT_EQ(i.pronoun->person, Person::First);
    EXPECT_TRUE(i.common);
    EXPECT_EQ(i.orth_info, OrthFlags::ALLCAPS | OrthFlags::ROMAN_NUMERALS);
    EXPECT_TRUE(meta(dict, U"run away").is_verb());
    EXPECT_TRUE(meta(dict, U"run away").orth_info.contains(OrthFlags::MULTIWORD));
    EXPECT_EQ(meta(dict, U"britain").dialects, DialectFlags::BRITISH);
    // A word with a dialect mark belongs to the marked dialects alone, so British excludes
    // American.
    EXPECT_FALSE(meta(dict, U"britain").belongs_to(Dialect::American));
}

TEST(FromWordFiles, ReportsTheWordListErrorFirst) {
    // Both inputs are broken: "x" is no item count and "{" is unfinished JSON. The count error
    // must come back, which fixes the order of parsing.
    auto both_bad = MutableDictionary::from_word_files("x\n", "{");
    ASSERT_TRUE(std::holds_alternative<wordfile::Error>(both_bad));
    EXPECT_EQ(std::get<wordfile::Error>(both_bad), wordfile::Error(wordfile::InvalidItemCount{}));
    auto bad_json = MutableDictionary::from_word_files("1\na\n", "{");
    // The ASSERT stops the test before std::get, which would throw if a dictionary had been
    // returned.
    ASSERT_TRUE(std::holds_alternative<wordfile::Error>(bad_json));
    EXPECT_TRUE(std::holds_alternative<wordfile::InvalidJson>(std::get<wordfile::Error>(bad_json)));
}

}  // namespace
}  // namespace lexoran_core::spell
