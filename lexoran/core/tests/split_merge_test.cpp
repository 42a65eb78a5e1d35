// Split and merged words: a missing space ("thecat"), a space inside a word ("to gether",
// "isn t"), "open the light", "my sister and me were", and "double click".
#include <gtest/gtest.h>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/split_merge.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::MergeWords;
using linting::kit::RuleArgs;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::replace;
using testing::RuleCase;
namespace split_merge_rows = linting::split_merge;

// The metadata comes in by value, so the flag is set on a private copy and the call can wrap a
// builder in place, as in common(testing::noun()).
DictWordMetadata common(DictWordMetadata m) {
    m.common = true;
    return m;
}

const Lexicon& split_merge_lexicon() {
    // A function-local static is built on the first call and lives until the program ends, so the
    // tests can share the returned reference.
    static const Lexicon lexicon = Lexicon::fixture({
        {"the", common(testing::determiner())},
        {"cat", common(testing::noun())},
        {"tones", common(testing::noun({.is_plural = true}))},
        {"atone", common(testing::verb())},
        {"I", common(testing::pronoun())},
        {"saw", common(testing::verb())},
        {"no", common(testing::determiner())},
        {"now", common(testing::adverb())},
        {"here", common(testing::adverb())},
        {"where", common(testing::adverb())},
        {"ha", common(testing::noun())},
        {"book", common(testing::noun())},
        {"case", common(testing::noun())},
        {"bookcases", common(testing::noun({.is_plural = true}))},
        {"together", common(testing::adverb())},
        {"to", common(DictWordMetadata{.preposition = true})},
        {"apart", common(testing::adverb())},
        {"a", common(testing::determiner())},
        {"part", common(testing::noun())},
        {"isn't", common(testing::verb())},
        {"it", common(testing::pronoun())},
    });
    return lexicon;
}

TEST(SplitWords, MissingSpaces) {
    // The rule gets its dictionary from the same lexicon that is passed to expect_lints below, so
    // both work from one word list.
    TableRule rule(split_merge_rows::kSplitWords, RuleArgs{.dictionary = split_merge_lexicon().dictionary()});
    // The number of splits found decides the message. "thecat" has one, "the cat", and the message
    // spells it out; "nowhere" has two, so the message names neither and leaves them to the
    // suggestions. Their order follows the distance from the middle, 3.5 letters in: "now|here"
    // cuts 0.5 away, "no|where" 1.5 away.
    const RuleCase cases[] = {
        {"I saw ⟦thecat⟧.", {lint(replace("the cat")).message("`thecat` should probably be written as `the cat`.")}},
        // Nearest the middle first: "now here" (3 of 7), then "no where".
        {"I saw ⟦nowhere⟧.",
         {lint(replace("now here"), replace("no where")).message("`nowhere` has a missing space between words.")}},
        // Two content words run together read as a name, wherever they stand.
        {"bookcase is here.", {}},
        {"I saw bookcase.", {}},
        {"I saw hahaha and HaHa, the cat.", {}},
        // A plural of a dictionary word is a wrong inflection, not two words.
        {"I saw atones.", {}},
    };
    // The message here is empty because each flagged case sets its own.
    testing::expect_lints(rule, split_merge_lexicon(), cases, {"", LintKind::Typo, 31});
}

TEST(MergeWords, SpacesInsideWords) {
    MergeWords rule(split_merge_lexicon().dictionary());
    // The marked span takes in both pieces and the space between them, so one replacement closes
    // the gap. "to gether" joins directly into a listed word, while "isn t" matches one only with
    // an apostrophe put in, and that choice also changes the message.
    const RuleCase cases[] = {
        {"We went ⟦to gether⟧.", {lint(replace("together")).message("It seems these words would go better together.")}},
        {"It ⟦isn t⟧ so.", {lint(replace("isn't")).message("It seems you intended to make this a contraction.")}},
        // The article "a" and single capitals are never joined; two known words stay apart.
        {"I t, a part, to the cat.", {}},
    };
    testing::expect_lints(rule, split_merge_lexicon(), cases, {"", LintKind::WordChoice, 63});
}

// These three table rows are built without RuleArgs, unlike kSplitWords, and run over the real
// lexicon.
TEST(SplitMerge, OpenTheLightCompoundSubjectAndDoubleClick) {
    TableRule light(split_merge_rows::kOpenTheLight);
    // The span covers the verb alone, so the object stays untouched and the suggestion has to
    // carry the verb's ending: "opened" gives "turned on" and "switched on". In the last case
    // "light" merely describes "switch", so nothing is flagged.
    const RuleCase light_cases[] = {
        {"Please ⟦open⟧ the light.", {lint(replace("turn on"), replace("switch on"))}},
        // The case comes from the open word alone.
        {"⟦Opening⟧ the TV is easy.", {lint(replace("Turning on"), replace("Switching on"))}},
        {"She ⟦opens⟧ the fan and ⟦opened⟧ the radio.",
         {lint(replace("turns on"), replace("switches on")), lint(replace("turned on"), replace("switched on"))}},
        {"Open the light switch and the door.", {}},
    };
    testing::expect_lints(light, Lexicon::real(), light_cases,
                          {"Are you accessing the device's internals or `turning` it `on`?", LintKind::WordChoice, 63});

    TableRule subject(split_merge_rows::kCompoundSubjectI);
    // The words before "me" are needed for the match but stay outside the span. Both flagged
    // subjects open their sentence; the same words after "They saw that" are left alone.
    const RuleCase subject_cases[] = {
        {"My sister and ⟦me⟧ were late.", {lint(replace("I"))}},
        {"Our dog and ⟦me⟧ walk daily.", {lint(replace("I"))}},
        {"They saw that my sister and me were late.", {}},
    };
    testing::expect_lints(subject, Lexicon::real(), subject_cases,
                          {"Use `I` when this pronoun is part of a compound subject.", LintKind::Grammar, 31});

    TableRule click(split_merge_rows::kDoubleClick);
    // The replacement keeps the ending and the capitals of the text, so "Double Click" becomes
    // "Double-Click". In the flagged cases a word or a full stop follows; in the last one the text
    // ends right after "click", and no lint is expected.
    const RuleCase click_cases[] = {
        {"⟦double click⟧ the icon.", {lint(replace("double-click"))}},
        {"It was ⟦double clicked⟧.", {lint(replace("double-clicked"))}},
        {"⟦Double Click⟧ it.", {lint(replace("Double-Click"))}},
        {"Just double click", {}},
    };
    testing::expect_lints(click, Lexicon::real(), click_cases, {"Add a hyphen to this command.", LintKind::Punctuation, 40});
}

TEST(SplitMerge, OnTheRealLexicon) {
    const auto& real = Lexicon::real();
    // This is the row that MissingSpaces tests, now with the full word list, where far more pairs
    // of short words could pass for a split. Changes to that list can therefore change the results
    // below.
    TableRule split(split_merge_rows::kSplitWords, RuleArgs{.dictionary = real.dictionary()});
    // Most of these cases expect no lint and guard against false alarms on names and compounds.
    // The message for "alot" says "possibly" where the other splits say "probably"; the wording is
    // part of what is checked.
    const RuleCase split_cases[] = {
        {"I saw ⟦thecat⟧.", {lint(replace("the cat")).message("`thecat` should probably be written as `the cat`.")}},
        {"We waited ⟦infront⟧ of the house.", {lint(replace("in front")).message("`infront` should probably be written as `in front`.")}},
        {"They help ⟦eachother⟧.", {lint(replace("each other")).message("`eachother` should probably be written as `each other`.")}},
        {"Yesterday ⟦noone⟧ came.", {lint(replace("no one")).message("`noone` should probably be written as `no one`.")}},
        {"I saw the cat.", {}},
        // Names of programs and options, as edited technical prose writes them.
        {"Report bugs with the reportbug program, or configure the netfilter firewall.", {}},
        {"Install busybox and run logcheck.", {}},
        {"Consider installing apt-listbugs; dpkg-buildpackage uses fakeroot.", {}},
        {"Use --listfiles or set $proxymaster and oflag=sync.", {}},
        {"It gives sizeof(long) in bytes.", {}},
        {"List of IBus engines.", {}},
        {"Start xeyes from the terminal.", {}},
        {"Recompile and relink them with the library.", {}},
        {"Set it to 'queueonly' or \u201Cnocompatible\u201D (lesspipe).", {}},
        // Compounds English forms with a particle or the agent ending, and a dropped g.
        {"Read the scrollback, the signoff and the checkin; the tradeoff is a caseless match.", {}},
        {"The backlight of the superproject is counterintuitive downstream.", {}},
        {"The grantor sent it to the requestor.", {}},
        {"The quicksort runs in realtime on softphones.", {}},
        {"Keep on keepin' on, and stop lookin’ back.", {}},
        // Small words run together stay splits.
        {"Count ⟦upto⟧ ten.", {lint(replace("up to")).message("`upto` should probably be written as `up to`.")}},
        {"We have ⟦alot⟧ of time.", {lint(replace("a lot")).message("`alot` should possibly be written as `a lot`.")}},
    };
    // The kind and the number match those in MissingSpaces because both tests run kSplitWords, so
    // a change to either in that row has to be made in both places.
    testing::expect_lints(split, real, split_cases, {"", LintKind::Typo, 31});
}

}  // namespace
}  // namespace lexoran_core
