// The spelling rule: which words it flags, the corrections it offers and their capitals, its
// messages, the plural written "word(s)", and the cache of suggestions.
#include <gtest/gtest.h>

#include "rule_harness.h"
#include "rules/grammar/spell_check.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::SpellCheck;
using testing::FixtureWord;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;

const testing::RuleDefaults kSpelling{"", LintKind::Spelling, 63};

std::string meant(std::string_view word) { return "Did you mean `" + std::string(word) + "`?"; }
std::string spelled(std::string_view word) { return "Did you mean to spell `" + std::string(word) + "` this way?"; }

DictWordMetadata in(DialectFlags dialects) {
    DictWordMetadata m;
    m.dialects = dialects;
    return m;
}

std::vector<FixtureWord> fixture_words() {
    DictWordMetadata wifi = testing::noun({});
    wifi.common = true;  // a common name is the best correction of a slip three edits away ("Wi")
    return {
        {"hello"}, {"Paris", testing::noun({.is_proper = true})},
        {"the"}, {"tea"}, {"ten"}, {"then"}, {"toe"},
        {"zebra"},
        {"color", in(DialectFlags::AMERICAN)}, {"colour", in(DialectFlags::BRITISH)},
        {"colours", in(DialectFlags::BRITISH)}, {"cooler"},
        {"file", testing::noun({})}, {"files", testing::noun({.is_plural = true})}, {"fly"}, {"flies"},
        {"iPhone"}, {"phone"}, {"Wi-Fi", wifi},
        {"York", testing::noun({.is_proper = true})}, {"receive"},
    };
}

// A dictionary that counts the fuzzy lookups it answers.
class CountingDictionary final : public spell::Dictionary {
public:
    explicit CountingDictionary(std::shared_ptr<const spell::Dictionary> inner) : inner_(std::move(inner)) {}
    mutable int fuzzy_lookups = 0;

    bool contains_word(std::u32string_view w) const override { return inner_->contains_word(w); }
    bool contains_word_str(std::string_view w) const override { return inner_->contains_word_str(w); }
    bool contains_exact_word(std::u32string_view w) const override { return inner_->contains_exact_word(w); }
    bool contains_exact_word_str(std::string_view w) const override { return inner_->contains_exact_word_str(w); }
    std::vector<spell::FuzzyMatchResult> fuzzy_match(std::u32string_view w, std::uint8_t d,
                                                     std::size_t n) const override {
        ++fuzzy_lookups;
        return inner_->fuzzy_match(w, d, n);
    }
    std::vector<spell::FuzzyMatchResult> fuzzy_match_str(std::string_view w, std::uint8_t d,
                                                         std::size_t n) const override {
        ++fuzzy_lookups;
        return inner_->fuzzy_match_str(w, d, n);
    }
    std::optional<std::u32string_view> get_correct_capitalization_of(std::u32string_view w) const override {
        return inner_->get_correct_capitalization_of(w);
    }
    const DictWordMetadata* get_word_metadata(std::u32string_view w) const override {
        return inner_->get_word_metadata(w);
    }
    const DictWordMetadata* get_word_metadata_str(std::string_view w) const override {
        return inner_->get_word_metadata_str(w);
    }
    std::unique_ptr<spell::WordsIter> words_iter() const override { return inner_->words_iter(); }
    std::size_t word_count() const override { return inner_->word_count(); }
    std::optional<std::u32string_view> get_word_from_id(spell::WordId id) const override {
        return inner_->get_word_from_id(id);
    }
    std::vector<std::u32string_view> find_words_with_prefix(std::u32string_view p) const override {
        return inner_->find_words_with_prefix(p);
    }
    std::vector<std::u32string_view> find_words_with_common_prefix(std::u32string_view w) const override {
        return inner_->find_words_with_common_prefix(w);
    }

private:
    std::shared_ptr<const spell::Dictionary> inner_;
};

TEST(SpellCheck, FlagsWordsTheDialectDoesNotKnow) {
    const Lexicon lexicon = Lexicon::fixture(fixture_words());
    SpellCheck rule(lexicon.dictionary(), Dialect::American);
    const RuleCase cases[] = {
        // Known words, listed or lower-cased; laughter; the s of "word(s)".
        {"Hello. HELLO hello Paris", {}},
        {"hahaha HaHa hah ha", {}},
        {"the file(s), the files", {}},
        // Only the listed capitals count: "paris" is not "Paris".
        {"the ⟦paris⟧", {lint(replace("Paris")).message(meant("Paris"))}},
        // A word of another dialect only; its corrections belong to the checked dialect
        // ("colours" is British too).
        {"the ⟦colour⟧", {lint(replace("color"), replace("cooler")).message(spelled("colour"))}},
        // Laughter needs "h" and "a" in turn from the first letter, and two letters.
        {"⟦aha⟧ ⟦h⟧", {lint(replace("tea"), replace("the")).message(spelled("aha")),
                        lint(replace("the")).message(meant("the"))}},
        // "word(s)" leaves only the s alone; "word (s)" checks the s like any word.
        {"⟦flie⟧(s) file (⟦s⟧)",
         {lint(replace("file"), replace("flies"), replace("files")).message(spelled("flie")),
          lint(replace("tea"), replace("ten"), replace("the")).message(spelled("s"))}},
        // A capital first letter is copied onto the suggestions, except onto names with
        // capitals of their own; never more than three.
        {"⟦Teh⟧ ⟦teh⟧", {lint(replace("The"), replace("Tea"), replace("Ten")).message(spelled("Teh")),
                          lint(replace("the"), replace("tea"), replace("ten")).message(spelled("teh"))}},
        {"⟦Iphone⟧ ⟦iphone⟧", {lint(replace("iPhone"), replace("Phone")).message(spelled("Iphone")),
                                lint(replace("iPhone"), replace("phone")).message(spelled("iphone"))}},
        // One suggestion names it; none at all still gives a lint.
        {"⟦zebr⟧ ⟦qxqxqxqx⟧", {lint(replace("zebra")).message(meant("zebra")), lint().message(spelled("qxqxqxqx"))}},
    };
    testing::expect_lints(rule, lexicon, cases, kSpelling);
    EXPECT_EQ(rule.description(), "Looks and provides corrections for misspelled words.");
}

TEST(SpellCheck, CapitalsAreAWayOfWritingAnyWord) {
    const Lexicon lexicon = Lexicon::fixture(fixture_words());
    SpellCheck rule(lexicon.dictionary(), Dialect::American);
    const RuleCase cases[] = {
        // A word known in any letter case is right in capitals: a name, a mixed-case name.
        {"HELLO PARIS YORK IPHONE", {}},
        // Unknown capitals of two to five letters are taken for acronyms, also in the plural.
        {"CI LTS NFS TSC QXQXQ, ACLs", {}},
        // Six or more the list lacks name a constant or a variable, unless one slip from a word:
        // a transposition, an insertion; corrections come in capitals.
        {"QXQXQX TREESAME SIGPIPE", {}},
        {"⟦RECIEVE⟧ ⟦ZEEBRA⟧", {lint(replace("RECEIVE")).message(meant("RECEIVE")), lint(replace("ZEBRA")).message(meant("ZEBRA"))}},
        {"⟦Recieve⟧ ⟦recieve⟧", {lint(replace("Receive")).message(meant("Receive")),
                                  lint(replace("receive")).message(meant("receive"))}},
        // Capitals do not make a word of another dialect American.
        {"⟦COLOUR⟧", {lint(replace("COLOR"), replace("COOLER")).message(spelled("COLOUR"))}},
    };
    testing::expect_lints(rule, lexicon, cases, kSpelling);
}

TEST(SpellCheck, LeavesTextThatIsNotProseAlone) {
    const Lexicon lexicon = Lexicon::fixture(fixture_words());
    SpellCheck rule(lexicon.dictionary(), Dialect::American);
    const RuleCase cases[] = {
        // Paths from the root or the home folder, hyphens and dots inside them included.
        {"the file /usr/share/teh-flie/zebr.txt then ~/teh/flie", {}},
        // Handles, dotted identifiers, words with a digit, the pairs the text joins with a slash.
        {"@teh/flie then teh.flie() then v2 then latin1, then n/a.", {}},
        // A word that quotes hold alone is mentioned: a value, a setting, a name.
        {"the \"teh\" then `flie`, the ‘zebr’ then “qxqxqxqx”", {}},
        // A quoted phrase is prose, and brackets mention nothing.
        {"\"⟦teh⟧ zebra\" then (⟦flie⟧)",
         {lint(replace("the"), replace("tea"), replace("ten")).message(spelled("teh")),
          lint(replace("file"), replace("flies"), replace("files")).message(spelled("flie"))}},
        // Command-line options, and Roman numerals that label items.
        {"the file -teh then --teh-flie then (i) then ii) then", {}},
        // Manual pages by name and section, hyphenated names included.
        {"the tehflie(5) then teh-flie(1)", {}},
        // A slash between words is no path, a sentence's period no identifier.
        {"⟦teh⟧/⟦flie⟧ then ⟦teh⟧. Then ⟦flie⟧.",
         {lint(replace("the"), replace("tea"), replace("ten")).message(spelled("teh")),
          lint(replace("file"), replace("flies"), replace("files")).message(spelled("flie")),
          lint(replace("the"), replace("tea"), replace("ten")).message(spelled("teh")),
          lint(replace("file"), replace("flies"), replace("files")).message(spelled("flie"))}},
    };
    testing::expect_lints(rule, lexicon, cases, kSpelling);
}

// A word joined to a mark of code, with no space between, is a name of code; the same word
// beside a mark that prose also writes is checked. Each text marks the words to be flagged.
TEST(SpellCheck, NamesOfCodeJoinedToTheirMarksAreNoMisspellings) {
    SpellCheck rule(spell::FstDictionary::DICT(), Dialect::American);
    const char* const rows[] = {
        // A function or an operator called: a slip right before "()" is rare in prose, a
        // function's name common, so "recieve()" is a name too.
        "Git needs to lstat() all the files; use substr() or vec() and the recieve() call.",
        // A module or a namespace, on either side of its colons.
        "It fails with DBD::mysql, and Hash::Util::Fieldhash needs mysql::teh too.",
        // A variable's sigil, a format directive with its "%" on either side.
        "Servers set $servicename and %fred; the author of %h was %an, %ar%nThe title.",
        // A key and its value, a layer.
        "Sort by \"version:refname\", fill the svn:mergeinfo property, use \":unix:perlio\".",
        // An assignment, either side of "=".
        "The key is invalid (ret=1); pass --pretty=oneline or set eol=crlf.",
        // A package or an architecture: a hyphenated run, one part with a digit after a letter.
        "It builds kfreebsd-amd64 and mounts cgroups-v2 there.",
        // A slash, brackets after a space or with words inside, a colon or "=" before a space.
        "My ⟦freind⟧/colleague took his/⟦hre⟧ bag and the ⟦recieve⟧ (call) of ⟦recieve⟧(the mail).",
        "Note: ⟦teh⟧ list is long, and ⟦teh⟧: the other; write ⟦teh⟧ = 4 or ⟦teh⟧= 4.",
        // A number alone in a hyphenated run, before the word or after it ("itf-8" for
        // "utf-8"); a digit before "%" makes a percentage.
        "A 3-⟦yaer⟧-old boy took a 10-⟦mintue⟧ walk, 100%⟦shure⟧ of it, in ⟦itf⟧-8.",
    };
    for (const char* row : rows) {
        const testing::MarkedText marked = testing::unmark(row);
        Document document = Lexicon::real().parse(marked.text);
        std::vector<Span> found;
        for (const auto& l : rule.lint(document)) found.push_back(l.span);
        std::string words;
        for (Span span : found) {
            words += ' ';
            words += common::utf8::encode(document.get_span_content(span));
        }
        EXPECT_EQ(found, marked.spans) << row << "\n  flagged:" << words;
    }
}

// A lone "i" that names a variable or an index is no slip for the pronoun.
TEST(SpellCheck, ALetterThatNamesAVariableIsNoSlip) {
    const Lexicon lexicon = Lexicon::fixture(
        {{"I"}, {"j"}, {"k"}, {"for"}, {"each"}, {"from"}, {"to"}, {"and"}, {"then"}, {"said"}});
    SpellCheck rule(lexicon.dictionary(), Dialect::American);
    const RuleCase cases[] = {
        {"for each i then from i to j then i and k", {}},
        {"then ⟦i⟧ said", {lint(replace("I"), replace("j"), replace("k")).message(spelled("i"))}},
    };
    testing::expect_lints(rule, lexicon, cases, kSpelling);
}

// Words the list holds in another shape: the possessive of a noun, a hyphenated word.
TEST(SpellCheck, KnowsPossessivesAndHyphenatedWordsOfItsWords) {
    const Lexicon lexicon = Lexicon::fixture(fixture_words());
    SpellCheck rule(lexicon.dictionary(), Dialect::American);
    const RuleCase cases[] = {
        // A singular noun's possessive, in either apostrophe and any capitals the noun allows.
        {"the file's then the file’s then Paris's then FILE'S", {}},
        // No possessive of a plural, of a word that is no noun, of a name in the wrong capitals.
        {"the ⟦files's⟧ then ⟦hello's⟧ then ⟦paris's⟧",
         {lint(replace("files")).message(meant("files")), lint(replace("hello")).message(meant("hello")),
          lint(replace("Paris")).message(meant("Paris"))}},
        // A hyphenated word is known whole; its parts alone, or another run of them, are not.
        {"the Wi-Fi then the ⟦Wi⟧ then ⟦Wi⟧-⟦Fi⟧-file", 
         {lint(replace("Wi-Fi"), replace("File"), replace("Fly")).message(spelled("Wi")),
          lint(replace("Wi-Fi"), replace("File"), replace("Fly")).message(spelled("Wi")),
          lint(replace("File"), replace("Fly")).message(spelled("Fi"))}},
    };
    testing::expect_lints(rule, lexicon, cases, kSpelling);
}

// Names the list lacks: a capitalised word inside a sentence, a word with an inner capital.
TEST(SpellCheck, NamesTheListLacksAreNoMisspellings) {
    SpellCheck rule(spell::FstDictionary::DICT(), Dialect::American);
    const RuleCase names[] = {
        {"The Falcot administrators met Ian Murdock, Junio C Hamano and Richard Stallman.", {}},
        {"Read the GitGitGadget guide by MacKenzie, O'Reilly's book or the PerlIO layers of McAfee.", {}},
        // An acronym with an ending, made a verb or given a plural.
        {"APT's cache was CC’d to the NFS's owner.", {}},
        {"Packets are NATed and ACKing them takes two PBXes.", {}},
        // Capitals and a capitalised word; a listed word with its accents.
        {"KMail, IBus, BBEdit and AWStats run here.", {}},
        {"Raphaël's patch went in.", {}},
        // A sentence's first word that the document uses as a name inside a sentence.
        {"Falcot grew fast. The Falcot administrators met.", {}},
        // Two slips from a rare listed name only ("Malachi", "Mauldin"): no sign of a slip.
        {"He thought of Musashi and split the Maildir into files.", {}},
        // An initial is a part of the name beside it.
        {"It was written by Peter J. Holzer and Dmitry V. Levin.", {}},
        // A letter more or fewer at the end of a name that shares its entry with a word ("Man",
        // "Junior", "Ind") is another name.
        {"Linus and Junio thanked Manu for the Indy.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), names, kSpelling);

    struct Row {
        const char* text;
        const char* word;
        const char* first_suggestion;
    };
    const Row rows[] = {
        // A sentence's first word may be capitalised for the sentence alone.
        {"Falcot is a firm.", "Falcot", nullptr},
        {"Falcot grew fast. The Falcott administrators met.", "Falcot", nullptr},
        // A slip on a listed name, alone.
        {"I will see you in Febuary.", "Febuary", "February"},
        {"They said on Wensday we met.", "Wensday", "Wednesday"},  // the name, common, before "weekday"
        {"We live in Amerika.", "Amerika", "America"},
        // A slip on a name that shares its entry with a lower-case word ("John", "john").
        {"I met Jonh yesterday.", "Jonh", "John"},
        {"I ordered toast in the Rennaissance.", "Rennaissance", "Renaissance"},
        {"My Iphone broke.", "Iphone", "iPhone"},
        // Capitals the shift key slipped on; a name in other capitals than its own.
        {"We went teH long way.", "teH", nullptr},
        {"We went TEh long way.", "TEh", nullptr},
        {"It runs on MacOS now.", "MacOS", nullptr},
        {"We went THier way.", "THier", nullptr},
        {"Hosts were NAting it.", "NAting", nullptr},
        // Accents on a misspelling, or on a word that is not a name.
        {"I récieve it.", "récieve", nullptr},
        {"Now paínt it.", "paínt", "paint"},
    };
    for (const Row& row : rows) {
        auto found = testing::lints_of(rule, Lexicon::real(), row.text);
        ASSERT_EQ(found.size(), 1u) << row.text;
        Document document = Lexicon::real().parse(row.text);
        EXPECT_EQ(common::utf8::encode(document.get_span_content(found[0].span)), row.word);
        if (row.first_suggestion == nullptr) continue;
        ASSERT_FALSE(found[0].suggestions.empty()) << row.text;
        EXPECT_EQ(found[0].suggestions[0], replace(row.first_suggestion)) << row.text;
    }
    // A slip on a listed name inside a sentence makes no name of the same word first in another.
    EXPECT_EQ(testing::lints_of(rule, Lexicon::real(), "Febuary came. Then Febuary went.").size(), 2u);
}

TEST(SpellCheck, SuggestionsAreCachedPerWrittenWord) {
    auto counting = std::make_shared<CountingDictionary>(Lexicon::fixture(fixture_words()).dictionary());
    const Lexicon& lexicon = Lexicon::fixture(fixture_words());
    SpellCheck rule(counting, Dialect::American);
    auto lookups_for = [&](std::string_view text) {
        int before = counting->fuzzy_lookups;
        auto found = rule.lint(lexicon.parse(text));
        return std::pair(counting->fuzzy_lookups - before, found);
    };

    auto [first, first_lints] = lookups_for("teh, teh");
    EXPECT_EQ(first, 1);  // distance 2 already gave suggestions; the second "teh" is cached
    ASSERT_EQ(first_lints.size(), 2u);
    EXPECT_EQ(first_lints[0].suggestions, first_lints[1].suggestions);

    auto [again, again_lints] = lookups_for("teh");
    EXPECT_EQ(again, 0);  // the cache outlives the document
    EXPECT_EQ(again_lints[0].suggestions, first_lints[0].suggestions);

    EXPECT_EQ(lookups_for("Teh").first, 1);  // the key keeps the letter case

    EXPECT_EQ(lookups_for("qxqxqxqx").first, 2);  // distances 2 and 4 (3 within it) gave nothing
    EXPECT_EQ(lookups_for("qxqxqxqx").first, 0);  // and the empty list is kept too
}

// Distinct misspellings "qzaaaa", "qzaaab", ...
std::string many_misspellings(std::size_t count) {
    std::string text;
    for (std::size_t n = 0; n < count; ++n) {
        std::string word = "qz";
        for (std::size_t k = n, i = 0; i < 4; ++i, k /= 26) word.push_back(static_cast<char>('a' + k % 26));
        text += word + " ";
    }
    return text;
}

TEST(SpellCheck, CacheHoldsTenThousandWords) {
    for (std::size_t others : {SpellCheck::kCacheCapacity - 1, SpellCheck::kCacheCapacity}) {
        auto counting = std::make_shared<CountingDictionary>(Lexicon::fixture(fixture_words()).dictionary());
        const Lexicon lexicon = Lexicon::fixture(fixture_words());
        SpellCheck rule(counting, Dialect::American);
        rule.lint(lexicon.parse("teh"));
        rule.lint(lexicon.parse(many_misspellings(others)));
        int before = counting->fuzzy_lookups;
        rule.lint(lexicon.parse("teh"));
        EXPECT_EQ(counting->fuzzy_lookups - before, others == SpellCheck::kCacheCapacity ? 1 : 0) << others;
    }
}

// The embedded word list, as the engine checks with it.
TEST(SpellCheck, RealLexicon) {
    SpellCheck rule(spell::FstDictionary::DICT(), Dialect::American);
    const RuleCase clean[] = {
        {"Hello, HELLO. The color of the sky is blue.", {}},
        {"Hahaha, she laughed. Select the file(s) you need.", {}},
        // Dotted abbreviations and initials are single words of the text.
        {"Bring fruit, e.g. apples, i.e. something sweet, etc. at 10 a.m. or 5 p.m. sharp.", {}},
        {"The U.S. and the U.K. agreed, vs. Smith et al. John F. Kennedy knew.", {}},
        {"It starts at 10 a.m.", {}},
        {"He moved to the U.S.", {}},
        {"See you at 5pm, at 5 PM or at 9 am.", {}},
        {"P.S. Jim, a.k.a. the boss, has a B.A. and an M.A. from Washington, D.C. now.", {}},
        // Suffixes joined with a hyphen, a hyphenated spelling of a closed word, identifiers.
        {"The n-th commit names a tree-ish; criss-cross merges set dir_flags and GIT_DIR.", {}},
        // A name in lower case as a part of a list's, a package's or a command's name.
        {"Ask on debian-user, run git http-backend and print the commit-id.", {}},
        // Capitals the list lacks are constants and variables.
        {"A commit is TREESAME when SEARCHLIST is empty; SIGPIPE ends it.", {}},
        // The noun "id" beside the abbreviation in capitals.
        {"Id and ego aside, the object id is printed; IDs and an ID's owner too.", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), clean, kSpelling);

    struct Row {
        const char* text;
        const char* word;
        const char* first_suggestion;
    };
    const Row rows[] = {
        {"Teh end.", "Teh", "The"},
        {"I recieve mail.", "recieve", "receive"},
        {"I dont know.", "dont", "don't"},
        {"A well-knwon tool.", "knwon", "known"},
        {"Ask on the debian list.", "debian", "Debian"},
        {"The colour red.", "colour", "color"},
        {"My Iphone broke.", "Iphone", "iPhone"},
        {"WITHOUT WARRANTY OF MERCHANTIBILITY.", "MERCHANTIBILITY", "MERCHANTABILITY"},
        {"The object iid is printed.", "iid", "id"},
    };
    for (const Row& row : rows) {
        auto found = testing::lints_of(rule, Lexicon::real(), row.text);
        ASSERT_EQ(found.size(), 1u) << row.text;
        Document document = Lexicon::real().parse(row.text);
        EXPECT_EQ(common::utf8::encode(document.get_span_content(found[0].span)), row.word);
        ASSERT_FALSE(found[0].suggestions.empty()) << row.text;
        EXPECT_LE(found[0].suggestions.size(), 3u);
        EXPECT_EQ(found[0].suggestions[0], replace(row.first_suggestion)) << row.text;
    }
}

}  // namespace
}  // namespace lexoran_core
