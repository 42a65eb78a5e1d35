// Capitalization: sentence starts (which paragraphs are checked, which words are left alone),
// the lower-case "i" and its contractions, headings, ordinal suffixes, "the" before a
// possessive name, and "Tamsen Orlick".
#include <gtest/gtest.h>

#include <algorithm>

#include "linting/table_rule.h"
#include "rule_harness.h"
#include "rules/grammar/capitalization.h"
#include "text/parsers.h"

namespace lexoran_core {
namespace {

using linting::LintKind;
using linting::kit::TableRule;
using testing::Lexicon;
using testing::lint;
using testing::remove;
using testing::replace;
using testing::RuleCase;

const Lexicon& capitalization_lexicon() {
    static const Lexicon lexicon = Lexicon::fixture({
        // A common word, as in the real word list: a name kept in lower case is not.
        {"the",
         [] {
             DictWordMetadata the = testing::determiner();
             the.common = true;
             return the;
         }(),
         UPOS::DET},
        {"cat", testing::noun(), UPOS::NOUN},
        {"dog", testing::noun(), UPOS::NOUN},
        {"sat", testing::verb(), UPOS::VERB},
        {"ran", testing::verb(), UPOS::VERB},
        {"works", testing::verb(), UPOS::VERB},
        {"red", testing::adjective(), UPOS::ADJ},
        {"iPhone", testing::noun(), UPOS::NOUN},
        {"étoile", testing::noun(), UPOS::NOUN},
        {"tac", testing::noun(), UPOS::NOUN},
        {"apt", testing::adjective(), UPOS::ADJ},
        {"Corp", DictWordMetadata{.abbreviation = true}, UPOS::PROPN},
        {"Paris", testing::noun({.is_proper = true}), UPOS::PROPN},
        {"Tamsen", testing::noun({.is_proper = true}), UPOS::PROPN},
        {"Orlick", testing::noun({.is_proper = true}), UPOS::PROPN},
    });
    return lexicon;
}

TEST(SentenceCapitalization, EverySentenceOfAProseParagraph) {
    linting::SentenceCapitalization rule(capitalization_lexicon().dictionary());
    const RuleCase cases[] = {
        {"The cat sat. ⟦the⟧ dog ran.", {lint(replace("The"))}},
        {"The cat sat!\n⟦the⟧ dog ran.", {lint(replace("The"))}},
        // A paragraph's first sentence is checked like the others.
        {"⟦the⟧ cat sat. The dog ran.", {lint(replace("The"))}},
        {"The cat sat.\n\n⟦the⟧ dog ran. ⟦the⟧ cat sat.", {lint(replace("The")), lint(replace("The"))}},
        // A paragraph of one sentence only when a clause holds more than five words: a message
        // typed in lower case is, a heading or a short list item is not.
        {"⟦the⟧ cat sat on the red mat today", {lint(replace("The"))}},
        {"the red cat sat", {}},
        {"the cat sat, the dog ran, the cat sat", {}},
        // The items of a list go on with the sentence of its lead-in; a term that a colon
        // defines keeps its case.
        {"The cat sat on these:\nthe red mat that the dog ran over today", {}},
        {"red cat: the cat sat on the red mat today", {}},
        // No verb, or a sentence that does not open with a word.
        {"The cat sat. the red cat.", {}},
        {"The cat sat. 5 dogs ran.", {}},
        {"The cat sat. \"the dog ran.\"", {}},
        {"The cat sat. (the dog ran).", {}},
        // A stored inner capital and a name stay; a word the dictionary lacks is reported.
        {"The cat sat. iPhone works.", {}},
        {"The cat sat. paris works.", {}},
        {"The cat sat. ⟦teh⟧ dog ran.", {lint(replace("Teh"))}},
        // A lower-case letter outside A to Z is reported but kept as typed.
        {"The cat sat. ⟦étoile⟧ works.", {lint(replace("étoile"))}},
        // No sentence ends: a period glued to a word, a list marker, an abbreviation.
        {"The cat sat on os.path.join today.", {}},
        {"The cat sat.the dog ran.", {}},
        {"The cat sat; ii. the dog ran.", {}},
        {"ii. the dog ran.", {}},
        {"Figure 6.2. the dog ran.", {}},
        {"The cat sat at Acme Corp. the dog ran.", {}},
        // Words of code and command lines keep their case: a list marker, a manual-page
        // reference, a command joined by hyphens or followed by an option, a path, an identifier.
        {"The cat sat. a) the dog ran.", {}},
        {"The cat sat. tac(1) works.", {}},
        {"The cat sat. apt-get works.", {}},
        {"The cat sat. dpkg -l works.", {}},
        {"The cat sat. usr/bin works.", {}},
        {"The cat sat. file_name works.", {}},
        {"The cat sat. utf8 works.", {}},
    };
    testing::expect_lints(rule, capitalization_lexicon(), cases,
                          {"This sentence does not start with a capital letter", LintKind::Capitalization, 31});
}

TEST(CapitalizePersonalPronouns, LowerCaseFormsOnly) {
    linting::CapitalizePersonalPronouns rule;
    const RuleCase cases[] = {
        {"⟦i'm⟧ late", {lint(replace("I'm"))}},
        {"so ⟦i⟧ said ⟦i'd've⟧ come", {lint(replace("I")), lint(replace("I'd've"))}},
        // "ive" lacks its apostrophe: "Ive" would not be a word.
        {"⟦ive⟧ seen it", {lint(replace("I've"))}},
        // A typographic apostrophe reads as the straight one and stays.
        {"⟦i’m⟧ late", {lint(replace("I’m"))}},
        {"I'm late, I've seen it", {}},
        {"im late", {}},
        {"He said \"⟦i⟧ am\", and ⟦i⟧, for one, agree.", {lint(replace("I")), lint(replace("I"))}},
        // An option, a list marker or a part of a name.
        {"Run dpkg -i now, and see (i) above or how-can-i-help.", {}},
        // A letter that names a variable or an index.
        {"the slice from i to j, for each i, and i and j together", {}},
        {"so ⟦i⟧ went, and ⟦i⟧ and my friends sat", {lint(replace("I")), lint(replace("I"))}},
        {"iM late", {}},
    };
    testing::expect_lints(rule, capitalization_lexicon(), cases,
                          {"The first-person singular subject pronoun must be capitalized.", LintKind::Capitalization,
                           31});
}

// Plain-English tokens with a heading start before the token that begins at each offset.
class HeadingParser final : public Parser {
public:
    explicit HeadingParser(std::vector<std::size_t> starts) : starts_(std::move(starts)) {}
    std::vector<Token> parse(std::u32string_view source) const override {
        std::vector<Token> out;
        for (const Token& t : PlainEnglish().parse(source)) {
            if (std::ranges::find(starts_, t.span.start) != starts_.end()) {
                out.push_back(Token{TokenKind::HeadingStart{}, Span(t.span.start, t.span.start)});
            }
            out.push_back(t);
        }
        return out;
    }

private:
    std::vector<std::size_t> starts_;
};

TEST(UseTitleCase, HeadingsRunToTheParagraphBreak) {
    linting::UseTitleCase rule(Lexicon::real().dictionary());
    auto lints_of = [&](std::string_view text, std::vector<std::size_t> starts) {
        return rule.lint(Document::new_basic_tokenize(text, HeadingParser(std::move(starts))));
    };
    const std::string text = "Intro text here.\n\nmy own heading\n\nbody text";
    auto found = lints_of(text, {18});
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].span, Span(18, 34));  // through the paragraph break
    ASSERT_EQ(found[0].suggestions.size(), 1u);
    EXPECT_EQ(common::utf8::encode(found[0].suggestions[0].chars()), "My Own Heading\n\n");
    EXPECT_EQ(found[0].message, "Try to use title case in headings.");
    EXPECT_EQ(found[0].lint_kind, LintKind::Capitalization);
    EXPECT_EQ(found[0].priority, 127);

    EXPECT_TRUE(lints_of("My Own Heading", {0}).empty());
    // A heading at the end of the document runs to its end.
    auto last = lints_of("a tale", {0});
    ASSERT_EQ(last.size(), 1u);
    EXPECT_EQ(last[0].span, Span(0, 6));
    // The plain-English lexer marks no heading.
    EXPECT_TRUE(rule.lint(Lexicon::real().parse("my own heading")).empty());
}

TEST(NumberSuffixCapitalization, TheSuffixInLowerCase) {
    linting::NumberSuffixCapitalization rule;
    const RuleCase cases[] = {
        {"the 21⟦ST⟧ century", {lint(replace("st"))}},
        {"the 2⟦Nd⟧ time", {lint(replace("nd"))}},
        {"the 21st century", {}},
        {"21 cats", {}},
    };
    testing::expect_lints(rule, capitalization_lexicon(), cases,
                          {"This suffix should be lowercase", LintKind::Capitalization, 127});
}

TEST(TheProperNounPossessive, OnlyBeforeACapitalisedPossessive) {
    TableRule rule(linting::capitalization::kTheProperNounPossessive);
    const RuleCase cases[] = {
        {"⟦the ⟧London's population", {lint(remove())}},
        {"⟦The ⟧London's population", {lint(remove())}},
        {"the internet's history", {}},
        {"the city's population", {}},
        // A name in capitals is not the stored title-case possessive.
        {"the LONDON'S population", {}},
    };
    testing::expect_lints(rule, Lexicon::real(), cases,
                          {"The definite article `the` is redundant before a proper noun in the possessive.",
                           LintKind::Redundancy, 127});
}

TEST(TamsensOrlick, BothWordsAreNames) {
    TableRule rule(linting::capitalization::kTamsensOrlick);
    const RuleCase cases[] = {
        {"⟦Tamsen⟧ Orlick University", {lint(replace("Tamsens"))}},
        {"⟦TAMSEN⟧ ORLICK", {lint(replace("TAMSENS"))}},
        {"Tamsens Orlick University", {}},
    };
    testing::expect_lints(rule, capitalization_lexicon(), cases,
                          {"Use `Tamsens Orlick` for this name.", LintKind::WordChoice, 31});

    // The second word is not known as a name.
    const Lexicon plain = Lexicon::fixture({{"Tamsen", testing::noun({.is_proper = true}), UPOS::PROPN},
                                            {"orlick", testing::noun(), UPOS::NOUN}});
    EXPECT_TRUE(testing::lints_of(rule, plain, "Tamsen Orlick").empty());
}

}  // namespace
}  // namespace lexoran_core
