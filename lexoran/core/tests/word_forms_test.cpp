// Word forms and orthography: regular endings on irregular words, letter case against the
// dictionary's spelling, summary and summery, "said the the", "miss spell", "close nit" and
// "show case".
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/word_forms.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::RuleArgs;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;
namespace word_forms_rows = linting::word_forms;

DictWordMetadata spelled(DictWordMetadata m, std::u32string_view stored, bool common = true) {
    m.orth_info = OrthFlags::from_letters(stored);
    m.common = common;
    return m;
}

const Lexicon& word_forms_lexicon() {
    static const Lexicon lexicon = Lexicon::fixture({
        {"child", testing::noun({.is_singular = true})},
        {"party", testing::noun({.is_singular = true})},
        {"parties", testing::noun({.is_plural = true})},
        {"knife", testing::noun({.is_singular = true})},
        {"knives", testing::noun({.is_plural = true})},
        {"potato", testing::noun({.is_singular = true})},
        {"potatoes", testing::noun({.is_plural = true})},
        // "cargo" is listed, "cargoes" is not: no guess without the dictionary.
        {"cargo", testing::noun({.is_singular = true})},
        {"go", testing::verb({.verb_form = VerbFormFlags::LEMMA})},
        {"run", testing::verb({.verb_form = VerbFormFlags::LEMMA})},
        {"put", testing::verb({.verb_form = VerbFormFlags::LEMMA})},
        {"houses", testing::noun({.is_plural = true})},
        {"NASA", spelled(testing::noun({.is_proper = true}), U"NASA")},
        {"Paris", spelled(testing::noun({.is_proper = true}), U"Paris")},
        {"iPhone", spelled(testing::noun(), U"iPhone")},
        {"the", spelled(testing::determiner(), U"the")},
        {"cat", spelled(testing::noun(), U"cat")},
        {"postscript", spelled(testing::noun(), U"postscript")},
        {"Mackenzie", spelled(testing::noun({.is_proper = true}), U"Mackenzie")},
        {"I", spelled(testing::pronoun(), U"I")},
        {"ID", spelled(testing::noun(), U"ID")},
        {"GCC", spelled(testing::noun(), U"GCC", false)},
        {"Perl", spelled(testing::noun({.is_proper = true}), U"Perl", false)},
        {"news", spelled(testing::noun(), U"news")},
        {"we", spelled(testing::pronoun(), U"we")},
        {"flew", spelled(testing::verb(), U"flew")},
        {"to", spelled(DictWordMetadata{}, U"to")},
    });
    return lexicon;
}

TEST(RegularIrregulars, IrregularFormsForRegularEndings) {
    TableRule rule(word_forms_rows::kRegularIrregulars, RuleArgs{.dictionary = word_forms_lexicon().dictionary()});
    auto use = [](std::string_view forms, std::string_view word) {
        return "Use the irregular form " + std::string(forms) + " instead of '" + std::string(word) + "'";
    };
    const RuleCase cases[] = {
        {"I have two ⟦childs⟧.", {lint(replace("children")).message(use("'children'", "childs"))}},
        {"⟦Childs⟧ play.", {lint(replace("Children")).message(use("'children'", "Childs"))}},
        {"Two ⟦partys⟧ and ⟦knifes⟧.",
         {lint(replace("parties")).message(use("'parties'", "partys")),
          lint(replace("knives")).message(use("'knives'", "knifes"))}},
        {"Some ⟦potatos⟧.", {lint(replace("potatoes")).message(use("'potatoes'", "potatos"))}},
        {"She ⟦goed⟧ home.", {lint(replace("went"), replace("gone")).message(use("'went' or 'gone'", "goed"))}},
        // The doubled consonant is undone; a verb whose two past forms agree gives one suggestion.
        {"He ⟦runned⟧ and ⟦putted⟧.",
         {lint(replace("ran"), replace("run")).message(use("'ran' or 'run'", "runned")),
          lint(replace("put")).message(use("'put'", "putted"))}},
        {"⟦gooder⟧ ⟦baddest⟧ ⟦farer⟧",
         {lint(replace("better")).message(use("'better'", "gooder")),
          lint(replace("worst")).message(use("'worst'", "baddest")),
          lint(replace("farther"), replace("further")).message(use("'farther' or 'further'", "farer"))}},
        // A capital blocks the adjective table and the plural; a known word is never examined;
        // a formed plural the dictionary lacks is not offered.
        {"Gooder CHILDS houses cargos.", {}},
    };
    testing::expect_lints(rule, word_forms_lexicon(), cases, {"", LintKind::Grammar, 62});
}

TEST(OrthographicConsistency, LetterCaseAgainstTheStoredSpelling) {
    TableRule rule(word_forms_rows::kOrthographicConsistency, RuleArgs{.dictionary = word_forms_lexicon().dictionary()});
    const RuleCase cases[] = {
        {"I work at ⟦nasa⟧ now.",
         {lint(replace("NASA")).message("This word's canonical spelling is all-caps.").priority(127)}},
        {"I flew to ⟦paris⟧.",
         {lint(replace("Paris")).message("The canonical dictionary spelling is title case: `Paris`.").priority(127)}},
        {"My ⟦Iphone⟧ broke.", {lint(replace("iPhone")).message("The canonical dictionary spelling is `iPhone`.")}},
        // A capital at the start of a sentence, the stored spellings themselves, and a hyphen's neighbours.
        {"The cat met NASA in Paris with an iPhone.", {}},
        {"A nasa-made cat, a pro-paris cat.", {}},
        // Capitals are correct writing; a letter is a label; two lower-case letters may be a
        // command or a code; inner capitals the dictionary lacks are a name or a brand.
        {"I WORK AT NASA IN PARIS, I SAID.", {}},
        {"See (i) and the id card.", {}},
        {"Print PostScript for MacKenzie.", {}},
        // A capital may start a name ("Nasa" beside "NASA") or a sentence ("News"); an acronym
        // out of common use is as often a command.
        {"Ask Nasa. News came. Run gcc now.", {}},
        // Not prose: a host name, a path, a handle, a variable, a module or a layer, a value
        // quoted alone.
        {"Visit nasa.gov, /srv/nasa and @nasa.", {}},
        {"Set $paris and %paris, load DBD::paris or :paris:crlf, and pass 'paris' or \"nasa\".", {}},
        // Quotes around more than the word leave it prose.
        {"He said \"we flew to ⟦paris⟧\".",
         {lint(replace("Paris")).message("The canonical dictionary spelling is title case: `Paris`.").priority(127)}},
        // Quotes or emphasis around more words the dictionary lacks than words it knows hold
        // another language.
        {"He sang \"sous le ciel de paris\" and *paris je t'aime*.", {}},
    };
    testing::expect_lints(rule, word_forms_lexicon(), cases, {"", LintKind::Capitalization, 31});
}

TEST(WordForms, FixedPairs) {
    TableRule summary(word_forms_rows::kSummarySummery);
    const RuleCase summary_cases[] = {
        {"Read the ⟦summery⟧ of it.", {lint(replace("summary"))}},
        {"Open the ⟦SUMMERY⟧-section.", {lint(replace("SUMMARY"))}},
        {"The financial ⟦summery⟧ is out.", {lint(replace("summary"))}},
        {"A ⟦summary⟧ dress.", {lint(replace("summery"))}},
        {"Read the summary of it, a summery day.", {}},
    };
    testing::expect_lints(summary, Lexicon::real(), summary_cases,
                          {"Did you mean `summery` (relating to summer) or `summary` (brief statement)?",
                           LintKind::Spelling, 127});

    TableRule the_the(word_forms_rows::kTheTheToThatThe);
    const RuleCase the_the_cases[] = {
        {"He said ⟦the the⟧ answer.", {lint(replace("that the"), replace("the"))}},
        {"I THINK ⟦THE THE⟧ END.", {lint(replace("THAT THE"), replace("THE"))}},
        {"He saw the the answer.", {}},
    };
    testing::expect_lints(the_the, Lexicon::real(), the_the_cases,
                          {"Did you mean `that the` or just `the`?", LintKind::Typo, 126});

    TableRule misspell(word_forms_rows::kMisspell);
    const RuleCase misspell_cases[] = {
        {"It was ⟦miss-spelled⟧.", {lint(replace("misspelled"))}},
        {"⟦Miss spelled⟧ names.", {lint(replace("Misspelled"))}},
        {"Names I ⟦miss spellings⟧ of.", {lint(replace("misspellings"))}},
        {"I misspell it and miss the spelling bee.", {}},
    };
    testing::expect_lints(misspell, Lexicon::real(), misspell_cases,
                          {"Write `misspell` and its inflections as a single word.", LintKind::BoundaryError, 63});

    TableRule knit(word_forms_rows::kCloseTightKnit);
    const RuleCase knit_cases[] = {
        {"A close-⟦nit⟧ team.",
         {lint(replace("knit")).message("A `nit` is a louse egg. The correct idiom is `tight-knit`.")}},
        {"A closely ⟦Nit⟧ team.",
         {lint(replace("Knit")).message("A `nit` is a louse egg. The correct idiom is `tight knit`.")}},
        {"A close-knit team and a nit.", {}},
    };
    testing::expect_lints(knit, Lexicon::real(), knit_cases, {"", LintKind::Malapropism, 127});

    TableRule show_case(word_forms_rows::kShowCase);
    const RuleCase show_cases[] = {
        {"We ⟦show case⟧ art.", {lint(replace("showcase"))}},
        {"⟦Show-case⟧ art.", {lint(replace("Showcase"))}},
        {"A show case study, a show case-sensitive search, the show case number.", {}},
    };
    testing::expect_lints(show_case, Lexicon::real(), show_cases,
                          {"Did you mean `showcase` (highlight the best qualities of something)?",
                           LintKind::Miscellaneous, 127});
}

TEST(WordForms, OnTheRealLexicon) {
    const auto& real = Lexicon::real();
    TableRule irregular(word_forms_rows::kRegularIrregulars, RuleArgs{.dictionary = real.dictionary()});
    const RuleCase irregular_cases[] = {
        {"I have two ⟦childs⟧.",
         {lint(replace("children")).message("Use the irregular form 'children' instead of 'childs'")}},
        {"I have two children and they went home.", {}},
    };
    testing::expect_lints(irregular, real, irregular_cases, {"", LintKind::Grammar, 62});
    TableRule orthography(word_forms_rows::kOrthographicConsistency, RuleArgs{.dictionary = real.dictionary()});
    const RuleCase orthography_cases[] = {
        {"We speak ⟦english⟧ on ⟦monday⟧.",
         {lint(replace("English")).message("The canonical dictionary spelling is title case: `English`.").priority(127),
          lint(replace("Monday")).message("The canonical dictionary spelling is title case: `Monday`.").priority(127)}},
        {"The cat sat on the mat. It was a fine day in the garden. Basics of LVM, Linux Weekly News.", {}},
        // Package and command names keep the case they are typed with.
        {"Firefox is in the firefox package; the package perl provides it, as perl -w does.", {}},
        // The abbreviation in lower case, as technical prose writes it.
        {"Set the working dir first.", {}},
    };
    testing::expect_lints(orthography, real, orthography_cases, {"", LintKind::Capitalization, 31});
}

}  // namespace
}  // namespace lexoran_core
