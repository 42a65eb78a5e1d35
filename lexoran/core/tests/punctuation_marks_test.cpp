// Punctuation marks: each comma case, the serial comma and its opposite (the configuration
// chooses one), dashes, ellipses, "ie" and "eg", a wrong mark for an apostrophe, and "in
// demand" / "in depth" before a noun.
#include <gtest/gtest.h>

#include "linting/lint_group.h"
#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/curated.h"
#include "rules/grammar/punctuation_marks.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::insert_after;
using testing::Lexicon;
using testing::lint;
using testing::remove;
using testing::replace;
using testing::RuleCase;

// Built on the first call and then shared by each test that asks for it, so a changed entry
// reaches the comma, dash, ellipsis, initialism, apostrophe and hyphen cases at once. Words such
// as "red", "cats" and "wait" are used in those cases without being listed here.
const Lexicon& punctuation_marks_lexicon() {
    // Three entries hold several classes, and cases below depend on it: "example" is noun or verb
    // for "For example, apples and pears.", "like" is conjunction, preposition and mass noun for
    // "like in depth analysis", and "today" is noun or adverb for "in demand today". Cut down to
    // one class, they would leave those cases checking something else.
    static const Lexicon lexicon = Lexicon::fixture({
        {"I", testing::pronoun({.is_subject = true}), UPOS::PRON},
        {"bought", testing::verb(), UPOS::VERB},
        {"the", testing::determiner(), UPOS::DET},
        {"apples", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"oranges", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"pears", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"plums", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"and", {.conjunction = ConjunctionData{}}, UPOS::CCONJ},
        {"or", {.conjunction = ConjunctionData{}}, UPOS::CCONJ},
        {"for", {.preposition = true}, UPOS::ADP},
        {"example", testing::noun().or_(testing::verb()), UPOS::NOUN},
        {"like", DictWordMetadata{.conjunction = ConjunctionData{}, .preposition = true}.or_(testing::noun({.is_mass = true})),
         UPOS::NOUN},
        {"depth", testing::noun(), UPOS::NOUN},
        {"demand", testing::noun(), UPOS::NOUN},
        {"analysis", testing::noun(), UPOS::NOUN},
        {"skills", testing::noun({.is_plural = true}), UPOS::NOUN},
        {"are", testing::verb({.verb_form = VerbFormFlags::LEMMA}), UPOS::AUX},
        {"today", testing::noun().or_(testing::adverb()), UPOS::NOUN},
    });
    return lexicon;
}

// A comma with several faults gets one lint, whose message joins these sentences with a space in a
// fixed order: the space before, the East Asian mark, the space after.
constexpr const char* kBefore = "Don't use a space before a comma.";
constexpr const char* kAfter = "Use a space after a comma.";
constexpr const char* kAsian = "Avoid East Asian commas in English contexts.";

TEST(CommaFixes, EachCaseOfTheNeighbours) {
    linting::CommaFixes rule;
    // It takes and returns std::string so that calls can nest: both(both(kBefore, kAsian), kAfter)
    // is the message for " 、" with no space behind it.
    auto both = [](std::string a, std::string b) { return a + " " + b; };
    // The brackets ⟦⟧ mark the text a lint covers. The edit is as small as the fault allows: a
    // lone space before the comma is removed, a missing space is inserted after a comma that
    // stays, and only when both are wrong is " ," replaced as a whole by ", ". At the end of the
    // text "、" becomes "," without a space, since no word follows, and between two Chinese words
    // it is left alone.
    const RuleCase cases[] = {
        {"red⟦ ,⟧blue", {lint(replace(", ")).message(both(kBefore, kAfter))}},
        {"red⟦ ⟧, blue", {lint(remove()).message(kBefore)}},
        {"red⟦,⟧blue", {lint(insert_after(" ")).message(kAfter)}},
        {"red, blue", {}},
        {"so⟦ ⟧, it is red⟦,⟧blue.", {lint(remove()).message(kBefore), lint(insert_after(" ")).message(kAfter)}},
        // Notation and code: the words are glued to more than the comma.
        {"if V(A,B) holds", {}},
        {"mount ro,nodev,noexec here", {}},
        {"see auth,mail.info now", {}},
        {"red,\nblue", {}},
        {"It costs 1,000 now", {}},
        {", red", {}},
        {"cats⟦、⟧dogs", {lint(replace(", ")).message(both(kAsian, kAfter))}},
        {"cats⟦、⟧ dogs", {lint(replace(",")).message(kAsian)}},
        {"cats⟦ ，⟧ dogs", {lint(replace(",")).message(both(kBefore, kAsian))}},
        {"cats⟦ 、⟧dogs", {lint(replace(", ")).message(both(both(kBefore, kAsian), kAfter))}},
        {"cats⟦、⟧", {lint(replace(",")).message(kAsian)}},
        {"猫、狗", {}},
    };
    // The shared message is empty because each expected lint above names its own.
    testing::expect_lints(rule, punctuation_marks_lexicon(), cases, {"", LintKind::Punctuation, 32});
}

// The comma is asked for in a text that writes it in another list: one without it anywhere is
// in the other style, which is correct English.
TEST(OxfordComma, ListsOfThreeWithoutTheComma) {
    linting::OxfordComma rule;
    // This sentence writes the serial comma, so put before a case it makes the rule ask for the
    // comma in the list that follows. Its own list is complete, so it adds no lint of its own.
    constexpr const char* kSerial = "I bought apples, oranges, and pears. ";
    auto serial = [&](std::string text) { return kSerial + text; };
    // The lint covers the last word before the conjunction and inserts the comma after it, so with
    // four items it sits on "plums" and not on "oranges". The sentence with the serial comma may
    // also come second, as in the fourth case: a list cannot be judged until the whole text has
    // been looked at.
    const RuleCase cases[] = {
        {serial("I bought apples, ⟦oranges⟧ and pears."), {lint(insert_after(","))}},
        {serial("I bought the apples, the ⟦oranges⟧ or the pears."), {lint(insert_after(","))}},
        {serial("I bought apples, oranges, ⟦plums⟧ and pears."), {lint(insert_after(","))}},
        {"I bought apples, ⟦oranges⟧ and pears. I bought apples, oranges, plums, and pears.", {lint(insert_after(","))}},
        {"I bought apples, oranges, and pears.", {}},
        {serial("I bought apples and pears."), {}},
        // The last item holds a conjunction of its own.
        {serial("I bought apples, ⟦oranges⟧ and the like."), {lint(insert_after(","))}},
        // After a preposition and a word of several classes the list starts at the first comma.
        {serial("For example, apples and pears."), {}},
        {serial("For example apples and pears."), {}},
        // The other style throughout.
        {"I bought apples, oranges and pears.", {}},
        {"I bought apples, oranges and pears. I bought the apples, the oranges or the pears.", {}},
        // A comma before the last of two items is no serial comma.
        {"I bought apples, and pears. I bought apples, oranges and pears.", {}},
    };
    testing::expect_lints(rule, punctuation_marks_lexicon(), cases,
                          {"An Oxford comma is necessary here.", LintKind::Style, 31});
}

// One rule checks a text edited step by step, as while typing: its answers are a fresh rule's,
// whether the edit takes the only serial comma away, brings it back or moves the lists.
TEST(OxfordComma, AnEditedTextIsAnsweredAsAFreshRuleAnswersIt) {
    // This one object lives through all the steps, while a new rule is made for each of them.
    // Anything it wrongly carries over from an earlier text shows up as a difference between the
    // two.
    linting::OxfordComma kept;
    // The lints are turned into strings while their Document still exists, because describing them
    // needs its source text. Strings can then be compared after the document is gone.
    auto described = [](linting::Linter& rule, std::string_view text) {
        Document document = punctuation_marks_lexicon().parse(text);
        std::vector<std::string> out;
        for (const linting::Lint& l : rule.lint(document)) out.push_back(testing::describe(l, document.source()));
        return out;
    };
    // The order of the steps is part of the test, since each text is an edit of the one before.
    // The first three take the serial comma out and put it back (1, 0, 1 lints), the next two move
    // the sentences about without changing the count, the sixth has two lists lacking the comma,
    // and the last shortens the serial list to two items, so that nothing is asked for any more.
    const struct {
        const char* text;
        std::size_t lints;
    } steps[] = {
        {"I bought apples, oranges and pears. I bought plums, oranges, and pears.", 1},
        {"I bought apples, oranges and pears. I bought plums, oranges and pears.", 0},
        {"I bought apples, oranges and pears. I bought plums, oranges, and pears.", 1},
        {"I bought the pears. I bought apples, oranges and pears. I bought plums, oranges, and pears.", 1},
        {"I bought plums, oranges, and pears. I bought the pears. I bought apples, oranges and pears.", 1},
        {"I bought plums, oranges, and pears. I bought apples, oranges or pears. I bought apples, oranges and pears.", 2},
        {"I bought plums and pears. I bought apples, oranges or pears. I bought apples, oranges and pears.", 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        linting::OxfordComma fresh;
        const auto expected = described(fresh, step.text);
        // The count pins the fresh rule's answer down first; without it, two rules that both found
        // nothing would agree and pass. A failed EXPECT does not end the loop, so the kept rule
        // still sees each text in turn.
        EXPECT_EQ(expected.size(), step.lints);
        EXPECT_EQ(described(kept, step.text), expected);
    }
}

TEST(OxfordComma, LeadInsAsidesAndQuantitiesAreNoLists) {
    linting::OxfordComma rule;
    // The first two cases are real lists and must still be caught, one after the preposition "for"
    // and one whose last item is a verb with its object, "manipulating bugs". In the others a
    // comma and a conjunction stand close together without forming a list: "Before Debian
    // Stretch," leads in, "without limitation" is an aside, and "one or more" and "more or less"
    // are quantities.
    const RuleCase cases[] = {
        {"Copying, distribution, and modification are allowed. The terms for copying, ⟦distribution⟧ and "
         "modification follow.",
         {lint(insert_after(","))}},
        {"Bugs, reports, and tags are kept. Reopening, ⟦reassigning⟧ and manipulating bugs", {lint(insert_after(","))}},
        {"Before Debian Stretch, Firefox and Thunderbird were missing.", {}},
        {"Under systemd, both kernel and system messages are logged.", {}},
        {"This includes, without limitation, any warranties or conditions of title.", {}},
        {"The leader may, at any point in the process, increase or decrease the period.", {}},
        {"Having learned about systemd, services and targets can use it.", {}},
        {"List on the Title Page, as authors, one or more persons.", {}},
        {"Checksums are examples, that more or less guarantee it.", {}},
    };
    // The full lexicon is used because these sentences go far beyond the words of the small one.
    testing::expect_lints(rule, Lexicon::real(), cases, {"An Oxford comma is necessary here.", LintKind::Style, 31});
}

TEST(NoOxfordComma, TheCommaBeforeTheConjunction) {
    linting::NoOxfordComma rule;
    // The lint covers the comma itself and removes it; in a list of four only the last comma goes.
    // Unlike OxfordComma, this rule needs no second list to compare with: a single sentence with
    // the serial comma is enough.
    const RuleCase cases[] = {
        {"I bought apples, oranges⟦,⟧ and pears.", {lint(remove())}},
        {"I bought apples, oranges, plums⟦,⟧ and pears.", {lint(remove())}},
        {"I bought apples, oranges and pears.", {}},
    };
    testing::expect_lints(rule, punctuation_marks_lexicon(), cases,
                          {"Remove the Oxford comma here.", LintKind::Style, 31});
}

TEST(OxfordComma, TheConfigurationChoosesOneOfThePair) {
    auto group = linting::new_curated(spell::FstDictionary::DICT());
    // Lints are counted for the named rule alone, so findings of other rules cannot disturb the
    // numbers. A rule that is absent from the result counts as 0.
    auto found_by = [&](std::string_view rule, std::string_view text) {
        std::size_t count = 0;
        for (const auto& [name, lints] : group.organized_lints(Lexicon::real().parse(text))) {
            if (name == rule) count += lints.size();
        }
        return count;
    };
    // One list in each style, so each rule has exactly one thing to find: OxfordComma wants a
    // comma after "figs", as the first list has one there, and NoOxfordComma wants the comma after
    // "oranges" gone.
    constexpr std::string_view kMixed = "I bought apples, oranges, and pears. I sold plums, figs and limes.";
    // This has to come before the single rules are switched on, as it would turn them off again.
    group.set_all_rules_to(false);
    group.config.set_rule_enabled("OxfordComma", true);
    EXPECT_EQ(found_by("OxfordComma", kMixed), 1u);
    EXPECT_EQ(found_by("NoOxfordComma", kMixed), 0u);
    group.config.set_rule_enabled("OxfordComma", false);
    group.config.set_rule_enabled("NoOxfordComma", true);
    EXPECT_EQ(found_by("NoOxfordComma", kMixed), 1u);
    EXPECT_EQ(found_by("OxfordComma", kMixed), 0u);

    // As shipped, the serial comma is the chosen style.
    auto shipped = linting::new_curated(spell::FstDictionary::DICT());
    // A new group is asked, since the settings of the first were changed above.
    EXPECT_TRUE(shipped.config.is_rule_enabled("OxfordComma"));
    EXPECT_FALSE(shipped.config.is_rule_enabled("NoOxfordComma"));
}

TEST(Dashes, TwoOrThreeHyphens) {
    TableRule rule(linting::punctuation_marks::kDashes);
    // A run of hyphens counts only at its full length: "wait----no" contains runs of two and of
    // three, yet gives no lint.
    const RuleCase cases[] = {
        {"pages 4⟦--⟧7", {lint(replace("–")).message("Replace these two hyphens with an en dash (–).")}},
        {"wait⟦---⟧no", {lint(replace("—")).message("Replace these three hyphens with an em dash (—).")}},
        {"wait----no", {}},
        {"well-known", {}},
    };
    testing::expect_lints(rule, punctuation_marks_lexicon(), cases, {"", LintKind::Formatting, 63});
}

TEST(Ellipses, LengthAndCharacter) {
    // This rule and the next divide the runs of dots between them: two or four dots are reported
    // here, exactly three are left to UseEllipsisCharacter. The "…" character satisfies both.
    linting::EllipsisLength length;
    const RuleCase lengths[] = {
        {"Wait⟦..⟧ no", {lint(replace("..."))}},
        {"Wait⟦....⟧ no", {lint(replace("..."))}},
        {"Wait... no", {}},
        {"Wait… no", {}},
    };
    testing::expect_lints(length, punctuation_marks_lexicon(), lengths,
                          {"Horizontal ellipsis must have 3 dots.", LintKind::Formatting, 31});

    // Three plain dots, which the length rule accepts, are what this rule replaces. It stays
    // silent on "...." so that the same dots do not get two different corrections.
    linting::UseEllipsisCharacter character;
    const RuleCase characters[] = {
        {"Wait⟦...⟧ no", {lint(replace("…"))}},
        {"Wait.. no", {}},
        {"Wait.... no", {}},
        {"Wait… no", {}},
    };
    testing::expect_lints(character, punctuation_marks_lexicon(), characters,
                          {"Use the Unicode ellipsis character (…).", LintKind::Formatting, 31});
}

TEST(DotInitialisms, LowerCaseBareFormsBeforePunctuation) {
    TableRule rule(linting::punctuation_marks::kDotInitialisms);
    // The lint takes in the mark after the word, so the replacement has to give it back, as in
    // "e.g.:" for "eg:". Without a mark behind it, or with a capital in it, the word is not
    // touched.
    const RuleCase cases[] = {
        // The comma stays after the dotted form; a period is taken into it.
        {"cats, ⟦ie,⟧ pets", {lint(replace("i.e.,"))}},
        {"cats ⟦eg.⟧ pets", {lint(replace("e.g."))}},
        {"cats ⟦eg:⟧ pets", {lint(replace("e.g.:"))}},
        {"cats ie", {}},
        {"cats IE. pets", {}},
        {"cats Eg. pets", {}},
    };
    testing::expect_lints(rule, punctuation_marks_lexicon(), cases,
                          {"Initialisms should have dot-separated letters.", LintKind::Formatting, 63});
}

TEST(WrongApostrophe, SemicolonAcuteAndBacktick) {
    TableRule rule(linting::punctuation_marks::kWrongApostrophe);
    // The whole word is replaced, not just the mark, and the replacement keeps the capitals as
    // typed. The message always quotes the lower-case form, hence `i'm` for "I´m" and `you're` for
    // "YOU;RE". A semicolon followed by a space is ordinary punctuation.
    const RuleCase cases[] = {
        {"⟦It;s⟧ late.", {lint(replace("It's")).message("Did you mean `it's`?")}},
        {"⟦I´m⟧ here.", {lint(replace("I'm")).message("Did you mean `i'm`?")}},
        {"We ⟦don`t⟧ know.", {lint(replace("don't")).message("Did you mean `don't`?")}},
        {"⟦YOU;RE⟧ late.", {lint(replace("YOU'RE")).message("Did you mean `you're`?")}},
        {"I know it; so do you.", {}},
    };
    testing::expect_lints(rule, punctuation_marks_lexicon(), cases, {"", LintKind::Typo, 57});
}

TEST(InDemandInDepth, OnlyBeforeANoun) {
    TableRule rule(linting::punctuation_marks::kInDemandInDepth);
    // Only the space is covered and it becomes the hyphen, so the words keep their spelling.
    // "today" does not count as the noun that is needed here, although the lexicon lists it as
    // noun or adverb.
    const RuleCase cases[] = {
        {"for in⟦ ⟧depth analysis", {lint(replace("-"))}},
        {"are in⟦ ⟧demand skills", {lint(replace("-"))}},
        {"They are in demand.", {}},
        {"They are in demand today.", {}},
        // A mass noun before "in" blocks it even when it is also a preposition.
        {"like in depth analysis", {}},
    };
    testing::expect_lints(rule, punctuation_marks_lexicon(), cases,
                          {"When used as adjectives, `in-demand` and `in-depth` should be hyphenated.",
                           LintKind::Punctuation, 127});
}

}  // namespace
}  // namespace lexoran_core
