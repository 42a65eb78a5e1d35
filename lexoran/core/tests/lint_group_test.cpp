// The lint group: registration and name lookup, merging, configuration, the passes over chunks,
// sentences and paragraphs, and the per-unit caches, which must never answer for a unit in
// another context.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/utf8.h"
#include "expr_support.h"
#include "fixture_dictionary.h"
#include "lexicon/fst_dictionary.h"
#include "linting/lint_group.h"
#include "linting/table_rule.h"
#include "rules/curated.h"
#include "text/expr/longest_match_of.h"
#include "text/expr/sequence_expr.h"
#include "text/patterns/word.h"
#include "text/patterns/word_set.h"

namespace lexoran_core {
namespace {

using linting::ExprLinter;
using linting::Lint;
using linting::LintGroup;
using linting::Linter;
using linting::Unit;

// A word that counts the units it is tried in (the driver tries every unit from its first
// token) and keeps its first word to itself, so that a group tries it at every token.
class CountingWord final : public expr::Expr {
public:
    CountingWord(std::string_view word, std::shared_ptr<int> runs) : word_(word), runs_(std::move(runs)) {}
    std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override {
        if (cursor == 0) ++*runs_;
        return word_.run(cursor, tokens, source);
    }

private:
    patterns::Word word_;
    std::shared_ptr<int> runs_;
};

// Flags a word: each lint covers it (and `reach` characters before it) and carries the rule's
// message. Counts the units it ran on.
class WordRule final : public ExprLinter {
public:
    WordRule(std::string word, std::string message, std::shared_ptr<int> runs, Unit unit = Unit::Chunk,
             std::size_t reach = 0)
        : word_(word, std::move(runs)), message_(std::move(message)), unit_(unit), reach_(reach) {}

    Unit unit() const override { return unit_; }
    const expr::Expr& expr() const override { return word_; }
    std::optional<Lint> match_to_lint(Tokens matched, std::u32string_view) const override {
        Lint lint;
        lint.span = Span(matched.front().span.start - reach_, matched.front().span.end);
        lint.message = message_;
        return lint;
    }
    std::string_view description() const override { return "test word"; }

private:
    CountingWord word_;
    std::string message_;
    Unit unit_;
    std::size_t reach_;
};

// Flags every word the dictionary calls a noun.
class NounRule final : public ExprLinter {
public:
    explicit NounRule(Unit unit = Unit::Chunk)
        : noun_([](const Token& t, std::u32string_view) { return t.kind.is_noun(); }), unit_(unit) {}
    Unit unit() const override { return unit_; }
    const expr::Expr& expr() const override { return noun_; }
    std::optional<Lint> match_to_lint(Tokens matched, std::u32string_view) const override {
        Lint lint;
        lint.span = matched.front().span;
        lint.message = "noun";
        return lint;
    }
    std::string_view description() const override { return "test noun"; }

private:
    expr::TokenPredicate<bool (*)(const Token&, std::u32string_view)> noun_;
    Unit unit_;
};

// The nouns of each paragraph, read one paragraph at a time.
class ParagraphNounRule final : public Linter {
public:
    std::vector<Lint> lint(const Document& document) override {
        std::vector<Lint> out;
        for (const Token& token : document.tokens()) {
            if (!token.kind.is_noun()) continue;
            Lint lint;
            lint.span = token.span;
            out.push_back(lint);
        }
        return out;
    }
    bool reads_one_paragraph() const override { return true; }
    std::string_view description() const override { return "test paragraph noun"; }
};

// A whole-document rule that reports one fixed lint and counts its calls.
class PlainRule final : public Linter {
public:
    PlainRule(std::string message, std::shared_ptr<int> calls) : message_(std::move(message)), calls_(std::move(calls)) {}
    std::vector<Lint> lint(const Document&) override {
        ++*calls_;
        Lint lint;
        lint.span = Span(0, 1);
        lint.message = message_;
        return {lint};
    }
    std::string_view description() const override { return "test plain"; }

private:
    std::string message_;
    std::shared_ptr<int> calls_;
};

std::shared_ptr<int> counter() { return std::make_shared<int>(0); }

// A plain rule that flags a word wherever the document it is given holds it, and counts its
// calls; it reads one paragraph at a time.
class ParagraphWordRule final : public Linter {
public:
    ParagraphWordRule(std::u32string word, std::shared_ptr<int> calls) : word_(std::move(word)), calls_(std::move(calls)) {}
    std::vector<Lint> lint(const Document& document) override {
        ++*calls_;
        std::vector<Lint> out;
        for (const Token& token : document.tokens()) {
            if (token.get_ch(document.source()) != word_) continue;
            Lint lint;
            lint.span = token.span;
            out.push_back(lint);
        }
        return out;
    }
    bool reads_one_paragraph() const override { return true; }
    std::string_view description() const override { return "test paragraph word"; }

private:
    std::u32string word_;
    std::shared_ptr<int> calls_;
};


std::unique_ptr<WordRule> word_rule(std::string word, std::string message, std::shared_ptr<int> runs = counter(),
                                    Unit unit = Unit::Chunk) {
    return std::make_unique<WordRule>(std::move(word), std::move(message), std::move(runs), unit);
}

// A chunk of one word longer than the rules' reach around their unit: what stands before it is
// out of sight of the units after it.
const std::string kFar = "A" + std::string(linting::kContextReach, 'a') + ".";

// Where the n-th occurrence of a word of ASCII text stands.
Span span_in(const std::string& text, std::string_view word, std::size_t n = 0) {
    std::size_t at = text.find(word);
    while (n-- > 0) at = text.find(word, at + 1);
    return Span(at, at + word.size());
}

std::vector<Span> spans_of(const std::vector<Lint>& lints) {
    std::vector<Span> out;
    for (const auto& lint : lints) out.push_back(lint.span);
    return out;
}

TEST(LintGroup, RuleNameLookupIsExact) {
    LintGroup group = LintGroup::empty();
    for (const char* name : {"AnA", "SpellCheck", ""}) EXPECT_FALSE(group.contains_key(name));
    group.add("SpellCheck", std::make_unique<PlainRule>("p", counter()));
    group.add_chunk_expr_linter("AnA", word_rule("a", "c"));
    group.add_sentence_expr_linter("Sentence", word_rule("a", "s", counter(), Unit::Sentence));
    for (const char* name : {"SpellCheck", "AnA", "Sentence"}) EXPECT_TRUE(group.contains_key(name)) << name;
    EXPECT_TRUE(group.contains_key(std::string("Sentence")));
    for (const char* name : {"ana", "An", "AnAs", "Spell", "SpellChecks", "sentence", " AnA"}) {
        EXPECT_FALSE(group.contains_key(name)) << name;
    }
}

TEST(LintGroup, ATakenNameKeepsItsRule) {
    LintGroup group = LintGroup::empty();
    auto first = counter();
    group.add_chunk_expr_linter("Rule", word_rule("cat", "first", first));
    group.add("Rule", std::make_unique<PlainRule>("plain", counter()));
    group.add_chunk_expr_linter("Rule", word_rule("cat", "second"));
    group.add_sentence_expr_linter("Rule", word_rule("cat", "third"));
    group.add("Plain", std::make_unique<PlainRule>("plain", counter()));
    group.add_chunk_expr_linter("Plain", word_rule("cat", "chunk"));
    EXPECT_EQ(group.linters().size(), 1u);
    EXPECT_EQ(group.chunk_expr_linters().size(), 1u);
    EXPECT_TRUE(group.sentence_expr_linters().empty());

    group.set_all_rules_to(true);
    auto result = group.organized_lints(testing::plain("a cat"));
    ASSERT_EQ(result.at("Rule").size(), 1u);
    EXPECT_EQ(result.at("Rule")[0].message, "first");
    EXPECT_EQ(result.at("Plain")[0].message, "plain");
    ASSERT_TRUE(group.duplicate_names());
    EXPECT_EQ(*group.duplicate_names(), (std::vector<std::string>{"Rule", "Rule", "Rule", "Plain"}));
}

TEST(LintGroup, AddingAGroupKeepsTakenNamesAndTheirDuplicates) {
    LintGroup family = LintGroup::empty();
    family.add_chunk_expr_linter("Shared", word_rule("cat", "family"));
    family.add_chunk_expr_linter("Own", word_rule("dog", "own"));
    family.add("Own", std::make_unique<PlainRule>("again", counter()));
    family.config.set_rule_enabled("Own", false);

    LintGroup group = LintGroup::empty();
    EXPECT_FALSE(group.duplicate_names());  // no list before the first duplicate
    group.add_chunk_expr_linter("Shared", word_rule("cat", "first"));
    group.add_all(std::move(family));
    group.set_all_rules_to(true);
    auto result = group.organized_lints(testing::plain("a cat and a dog"));
    EXPECT_EQ(result.at("Shared")[0].message, "first");
    EXPECT_EQ(result.at("Own")[0].message, "own");
    ASSERT_TRUE(group.duplicate_names());
    EXPECT_EQ(*group.duplicate_names(), (std::vector<std::string>{"Shared", "Own"}));
}

TEST(LintGroup, OnlyEnabledRulesRun) {
    LintGroup group = LintGroup::empty();
    auto runs = counter();
    group.add_chunk_expr_linter("Cat", word_rule("cat", "c", runs));
    EXPECT_TRUE(group.organized_lints(testing::plain("a cat")).empty());
    EXPECT_EQ(*runs, 0);

    group.set_all_rules_to(true);
    auto result = group.organized_lints(testing::plain("a cat"));
    EXPECT_EQ(spans_of(result.at("Cat")), (std::vector{Span(2, 5)}));

    group.set_all_rules_to(std::nullopt);
    EXPECT_EQ(group.config.size(), 0u);
    EXPECT_TRUE(group.organized_lints(testing::plain("a cat")).empty());
}

TEST(LintGroup, NamesComeByKindThenInByteOrder) {
    LintGroup group = LintGroup::empty();
    group.add_sentence_expr_linter("Between", word_rule("x", "s", counter(), Unit::Sentence));
    for (const char* name : {"AdNauseam", "AWholeOther", "Zebra", "A"}) group.add_chunk_expr_linter(name, word_rule("x", "c"));
    group.add("Yonder", std::make_unique<PlainRule>("p", counter()));
    group.add("Alpha", std::make_unique<PlainRule>("p", counter()));
    EXPECT_EQ(group.iter_keys(), (std::vector<std::string_view>{"Alpha", "Yonder", "A", "AWholeOther", "AdNauseam",
                                                                 "Zebra", "Between"}));
}

TEST(LintGroup, MergeReplacesSameNamedRulesAndTakesSetEntries) {
    LintGroup group = LintGroup::empty();
    group.add("Shared", std::make_unique<PlainRule>("mine", counter()));
    group.add("Kept", std::make_unique<PlainRule>("kept", counter()));
    group.config.set_rule_enabled("Shared", true);
    group.config.set_rule_enabled("Kept", true);

    LintGroup other = LintGroup::empty();
    other.add("Shared", std::make_unique<PlainRule>("theirs", counter()));
    other.add_chunk_expr_linter("Cat", word_rule("cat", "c"));
    other.config.set_rule_enabled("Kept", false);
    other.config.set_rule_enabled("Shared", true);
    other.config.set_rule_enabled("Cat", true);
    group.merge_from(std::move(other));

    EXPECT_EQ(group.iter_keys(), (std::vector<std::string_view>{"Kept", "Shared", "Cat"}));
    auto result = group.organized_lints(testing::plain("cat"));
    EXPECT_EQ(result.count("Kept"), 0u);
    EXPECT_EQ(result.at("Shared")[0].message, "theirs");
    EXPECT_EQ(result.at("Cat").size(), 1u);
}

TEST(LintGroup, AnEmptyDocumentRunsOnlyThePlainRules) {
    LintGroup group = LintGroup::empty();
    auto plain_calls = counter();
    group.add("Plain", std::make_unique<PlainRule>("p", plain_calls));
    group.add_chunk_expr_linter("Chunk", word_rule("x", "c"));
    group.add_sentence_expr_linter("Sentence", word_rule("x", "s", counter(), Unit::Sentence));
    group.set_all_rules_to(true);

    auto empty = group.organized_lints(testing::plain(""));
    EXPECT_EQ(empty.size(), 1u);
    EXPECT_EQ(empty.count("Plain"), 1u);
    EXPECT_EQ(*plain_calls, 1);

    // Any text: every enabled rule has an entry, found something or not.
    auto some = group.organized_lints(testing::plain("Nothing here."));
    EXPECT_EQ(some.size(), 3u);
    EXPECT_TRUE(some.at("Chunk").empty());
    EXPECT_TRUE(some.at("Sentence").empty());
}

TEST(LintGroup, LintsComeUnitByUnitAndFlattenInNameOrder) {
    LintGroup group = LintGroup::empty();
    group.add_chunk_expr_linter("B", word_rule("cat", "b"));
    group.add_chunk_expr_linter("A", word_rule("dog", "a"));
    group.add_sentence_expr_linter("C", word_rule("cat", "c", counter(), Unit::Sentence));
    group.set_all_rules_to(true);
    const auto document = testing::plain("cat, dog. dog cat cat");
    auto result = group.organized_lints(document);
    EXPECT_EQ(spans_of(result.at("B")), (std::vector{Span(0, 3), Span(14, 17), Span(18, 21)}));
    EXPECT_EQ(spans_of(result.at("A")), (std::vector{Span(5, 8), Span(10, 13)}));

    auto flat = group.lint(document);
    std::vector<std::string> messages;
    for (const auto& lint : flat) messages.push_back(lint.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"a", "a", "b", "b", "b", "c", "c", "c"}));
    EXPECT_EQ(group.description(), "A collection of linters that can be run as one.");
}

TEST(LintGroup, RepeatedUnitsAreAnsweredFromTheCacheInPlace) {
    LintGroup group = LintGroup::empty();
    auto chunk_runs = counter();
    auto sentence_runs = counter();
    group.add_chunk_expr_linter("Chunk", word_rule("cat", "c", chunk_runs));
    group.add_sentence_expr_linter("Sentence", word_rule("cat", "s", sentence_runs, Unit::Sentence));
    group.set_all_rules_to(true);

    // Units include their leading whitespace, so the last two sentences are the same unit; other
    // characters stand around each, which rules may read, so each is run.
    const auto document = testing::plain("Yes. The cat sat. The cat sat.");
    auto first = group.organized_lints(document);
    EXPECT_EQ(*chunk_runs, 3);
    EXPECT_EQ(*sentence_runs, 3);
    EXPECT_EQ(spans_of(first.at("Chunk")), (std::vector{Span(9, 12), Span(22, 25)}));
    EXPECT_EQ(spans_of(first.at("Sentence")), (std::vector{Span(9, 12), Span(22, 25)}));

    auto second = group.organized_lints(document);
    EXPECT_EQ(second, first);
    EXPECT_EQ(*chunk_runs, 3);
    EXPECT_EQ(*sentence_runs, 3);

    // The same unit in another text, among the same characters as far as rules read, is placed
    // at its own position there.
    group.organized_lints(testing::plain(kFar + " The cat sat."));
    EXPECT_EQ(*chunk_runs, 5);
    const std::string moved = "Hello there. " + kFar + " The cat sat.";
    auto other = group.organized_lints(testing::plain(moved));
    EXPECT_EQ(spans_of(other.at("Chunk")), (std::vector{span_in(moved, "cat")}));
    EXPECT_EQ(*chunk_runs, 7);  // only "Hello there." and the long word after it were new
}

// A sentence of one chunk and a paragraph of one sentence keep one copy of their tokens between
// their entries; each entry must still answer for its own unit only.
TEST(LintGroup, UnitsOfTheSameStretchInSeveralPassesAreAnsweredFromTheCacheAgain) {
    LintGroup group = LintGroup::empty();
    auto chunk_runs = counter();
    auto sentence_runs = counter();
    auto paragraph_calls = counter();
    group.add_chunk_expr_linter("Chunk", word_rule("cat", "c", chunk_runs));
    group.add_sentence_expr_linter("Sentence", word_rule("cat", "s", sentence_runs, Unit::Sentence));
    group.add("Paragraph", std::make_unique<ParagraphWordRule>(U"cat", paragraph_calls));
    group.set_all_rules_to(true);

    struct Case {
        const char* text;
        int chunks;
        int sentences;
        int paragraphs;
    };
    // One stretch in all three passes; a sentence of two chunks; a paragraph of two sentences, the
    // first of them one chunk; two paragraphs. The counts are the units each pass runs.
    const Case cases[] = {
        {"The cat sat.", 1, 1, 1},
        {"Dog, the cat sat.", 2, 1, 1},
        {"A cat. The dog, a cat.", 3, 2, 1},
        {"One cat.\n\nTwo cats, a cat.", 4, 3, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto document = testing::plain(c.text);
        const int chunks = *chunk_runs, sentences = *sentence_runs, paragraphs = *paragraph_calls;
        auto first = group.organized_lints(document);
        EXPECT_EQ(*chunk_runs - chunks, c.chunks);
        EXPECT_EQ(*sentence_runs - sentences, c.sentences);
        EXPECT_EQ(*paragraph_calls - paragraphs, c.paragraphs);
        EXPECT_EQ(spans_of(first.at("Chunk")), spans_of(first.at("Sentence")));
        EXPECT_EQ(spans_of(first.at("Chunk")), spans_of(first.at("Paragraph")));

        auto again = group.organized_lints(document);
        EXPECT_EQ(again, first);
        EXPECT_EQ(*chunk_runs - chunks, c.chunks);
        EXPECT_EQ(*sentence_runs - sentences, c.sentences);
        EXPECT_EQ(*paragraph_calls - paragraphs, c.paragraphs);
    }
}

TEST(LintGroup, AUnitWithPairedQuotationMarksIsAnsweredFromTheCacheWhereItMoved) {
    LintGroup group = LintGroup::empty();
    auto runs = counter();
    group.add_sentence_expr_linter("Yes", word_rule("yes", "y", runs, Unit::Sentence));
    group.set_all_rules_to(true);
    group.organized_lints(testing::plain(kFar + " He said \"yes\" to it."));
    EXPECT_EQ(*runs, 2);

    // Two more tokens before it: its marks' partners now have other indices in the document,
    // but pair alike within the unit.
    const std::string text = "Oh well. " + kFar + " He said \"yes\" to it.";
    auto moved = group.organized_lints(testing::plain(text));
    EXPECT_EQ(spans_of(moved.at("Yes")), (std::vector{span_in(text, "yes")}));
    EXPECT_EQ(*runs, 4);  // only "Oh well." and the long word after it were new
}

TEST(LintGroup, SwitchingARuleOffChangesTheCacheKeys) {
    LintGroup group = LintGroup::empty();
    auto cat_runs = counter();
    group.add_chunk_expr_linter("Cat", word_rule("cat", "c", cat_runs));
    group.add_chunk_expr_linter("Dog", word_rule("dog", "d"));
    group.set_all_rules_to(true);
    const auto document = testing::plain("cat and dog");
    group.organized_lints(document);
    group.config.set_rule_enabled("Dog", false);
    auto result = group.organized_lints(document);
    EXPECT_EQ(result.count("Dog"), 0u);
    EXPECT_EQ(*cat_runs, 2);

    // Back to the first configuration: entries of the old one are not trusted again blindly,
    // and the answer is the same as a fresh one.
    group.config.set_rule_enabled("Dog", true);
    EXPECT_EQ(group.organized_lints(document).at("Dog").size(), 1u);
}

TEST(LintGroup, AUnitWithOtherAnnotationsIsNotAnsweredFromTheCache) {
    testing::FixtureDictionary as_noun;
    DictWordMetadata noun;
    noun.noun = NounData{};
    as_noun.add(U"run", noun);
    testing::FixtureDictionary as_verb;
    DictWordMetadata verb;
    verb.verb = VerbData{};
    as_verb.add(U"run", verb);

    // In every pass: the sentence and the paragraph are the chunk's stretch and share its tokens.
    LintGroup group = LintGroup::empty();
    group.add_chunk_expr_linter("Noun", std::make_unique<NounRule>());
    group.add_sentence_expr_linter("SentenceNoun", std::make_unique<NounRule>(Unit::Sentence));
    group.add("ParagraphNoun", std::make_unique<ParagraphNounRule>());
    group.set_all_rules_to(true);
    for (const char* rule : {"Noun", "SentenceNoun", "ParagraphNoun"}) {
        SCOPED_TRACE(rule);
        EXPECT_EQ(group.organized_lints(testing::parse_with(as_noun, "A run.")).at(rule).size(), 1u);
        EXPECT_TRUE(group.organized_lints(testing::parse_with(as_verb, "A run.")).at(rule).empty());
        EXPECT_EQ(group.organized_lints(testing::parse_with(as_noun, "A run.")).at(rule).size(), 1u);
    }
}

TEST(LintGroup, ALintReachingBeforeItsUnitComesBackUnchanged) {
    LintGroup group = LintGroup::empty();
    auto runs = counter();
    group.add_chunk_expr_linter("Reach", std::make_unique<WordRule>("cat", "r", runs, Unit::Chunk, 3));
    group.set_all_rules_to(true);
    const auto document = testing::plain("Dog, cat.");
    auto first = group.organized_lints(document);
    EXPECT_EQ(spans_of(first.at("Reach")), (std::vector{Span(2, 8)}));
    auto again = group.organized_lints(document);
    EXPECT_EQ(spans_of(again.at("Reach")), (std::vector{Span(2, 8)}));
    EXPECT_EQ(*runs, 2);  // "Dog," and " cat." once each

    // The same chunk after other characters: what the lint covers differs, so it is recomputed.
    auto other = group.organized_lints(testing::plain("Cow, cat."));
    EXPECT_EQ(spans_of(other.at("Reach")), (std::vector{Span(2, 8)}));
    EXPECT_EQ(*runs, 4);
}

// A text checked, then edited and checked again by the same group, against the edited text
// checked by a new group: a unit whose characters stay but whose neighbours change must not be
// answered from the cache, since rules read the characters around a word.
TEST(LintGroup, AnEditedTextChecksAsItsFreshCheck) {
    struct Case {
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        // "ned." stays a chunk; glued to the next word it reads as code.
        {"ned. It", "ned.It"},
        {"ned.It", "ned. It"},
        // A sentence's period with a word typed right after it.
        {"e warning with an explanation mark.", "e warning with an explanation mark.End th"},
        // The word, further on in the line, no longer named in code.
        {"u can configure the path to firefox by setting browser.firefox.path.",
         "u can configure the path to firefox by setting browser.fireYo"},
    };
    const auto& dictionary = *spell::FstDictionary::DICT();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
        LintGroup edited_group = linting::new_curated(spell::FstDictionary::DICT());
        Document before = Document::parse(c.before, dictionary);
        edited_group.organized_lints(before);
        Document edited = Document::reparse(std::move(before), common::utf8::decode_lossy(c.after), dictionary);
        LintGroup fresh_group = linting::new_curated(spell::FstDictionary::DICT());
        EXPECT_EQ(edited_group.organized_lints(edited), fresh_group.organized_lints(Document::parse(c.after, dictionary)));
    }
}

TEST(LintGroup, AGroupInsideAGroupKeepsItsOwnConfiguration) {
    LintGroup inner = LintGroup::empty();
    inner.add_chunk_expr_linter("Cat", word_rule("cat", "inner cat"));
    inner.add_chunk_expr_linter("Dog", word_rule("dog", "inner dog"));
    inner.set_all_rules_to(true);
    inner.config.set_rule_enabled("Dog", false);

    LintGroup outer = LintGroup::empty();
    outer.add("Inner", std::make_unique<LintGroup>(std::move(inner)));
    outer.set_all_rules_to(true);
    auto result = outer.organized_lints(testing::plain("cat dog"));
    ASSERT_EQ(result.size(), 1u);
    ASSERT_EQ(result.at("Inner").size(), 1u);
    EXPECT_EQ(result.at("Inner")[0].message, "inner cat");
    EXPECT_FALSE(outer.config.is_rule_enabled("Cat"));
}

TEST(LintGroup, AGroupOfExpressionRulesRunsInTheOuterPassesAndItsCache) {
    auto dog_runs = counter();
    auto cat_runs = counter();
    LintGroup inner = LintGroup::empty();
    inner.add_chunk_expr_linter("Dog", word_rule("dog", "dog", dog_runs));
    inner.add_sentence_expr_linter("Cat", word_rule("cat", "cat", cat_runs, Unit::Sentence));
    inner.set_all_rules_to(true);
    LintGroup alone = LintGroup::empty();
    alone.add_chunk_expr_linter("Dog", word_rule("dog", "dog"));
    alone.add_sentence_expr_linter("Cat", word_rule("cat", "cat", counter(), Unit::Sentence));
    alone.set_all_rules_to(true);

    LintGroup outer = LintGroup::empty();
    outer.add("Inner", std::make_unique<LintGroup>(std::move(inner)));
    outer.add_chunk_expr_linter("Own", word_rule("dog", "own"));
    outer.set_all_rules_to(true);
    const auto document = testing::plain("A dog, a cat. The cat, a dog.");
    // The members' lists joined in their name order ("Cat" before "Dog"), as the group gives them.
    auto first = outer.organized_lints(document);
    EXPECT_EQ(first.at("Inner"), alone.lint(document));
    EXPECT_EQ(first.at("Own").size(), 2u);
    const int dog_first = *dog_runs;
    const int cat_first = *cat_runs;
    EXPECT_EQ(outer.organized_lints(document), first);
    EXPECT_EQ(*dog_runs, dog_first);
    EXPECT_EQ(*cat_runs, cat_first);

    // The nested group's own configuration still rules its members, also after a first run.
    auto& nested = dynamic_cast<LintGroup&>(*outer.linters().at("Inner"));
    nested.config.set_rule_enabled("Cat", false);
    alone.config.set_rule_enabled("Cat", false);
    EXPECT_EQ(outer.organized_lints(document).at("Inner"), alone.lint(document));
    outer.config.set_rule_enabled("Inner", false);
    auto without = outer.organized_lints(document);
    EXPECT_FALSE(without.contains("Inner"));
    EXPECT_TRUE(without.contains("Own"));

    // An empty document still gets the group's (empty) list, as any plain rule's.
    outer.config.set_rule_enabled("Inner", true);
    auto empty = outer.organized_lints(testing::plain(""));
    ASSERT_TRUE(empty.contains("Inner"));
    EXPECT_TRUE(empty.at("Inner").empty());
}

TEST(LintGroup, RoomMadeForALongTextKeepsAllItsUnitsForTheReCheck) {
    std::string text;
    for (int i = 0; i < 1500; ++i) text += "w" + std::to_string(i) + ", ";
    const auto document = testing::plain(text);
    const auto chunks = document.iter_chunks().size();
    ASSERT_GT(chunks, 1000u);
    auto runs_in = [&](LintGroup& group) {
        auto runs = counter();
        group.add_chunk_expr_linter("Cat", word_rule("cat", "c", runs));
        group.set_all_rules_to(true);
        group.organized_lints(document);
        const int first = *runs;
        group.organized_lints(document);
        return std::pair(first, *runs - first);
    };
    LintGroup standard = LintGroup::empty();
    EXPECT_EQ(standard.chunk_cache_capacity(), 1000u);
    EXPECT_EQ(runs_in(standard), std::pair(static_cast<int>(chunks), static_cast<int>(chunks)));

    LintGroup roomy = LintGroup::empty();
    roomy.reserve_unit_caches(chunks, 10);
    EXPECT_EQ(roomy.chunk_cache_capacity(), chunks);
    EXPECT_EQ(roomy.sentence_cache_capacity(), 1000u);  // never made smaller
    EXPECT_EQ(runs_in(roomy), std::pair(static_cast<int>(chunks), 0));
}

// An expression rule over any expression that counts every try, at any cursor.
class TriedRule final : public ExprLinter {
public:
    template <class E>
    TriedRule(E expression, std::shared_ptr<int> tries) : inner_(expr::boxed(std::move(expression))),
                                                          counted_(*inner_, std::move(tries)) {}
    const expr::Expr& expr() const override { return counted_; }
    std::optional<Lint> match_to_lint(Tokens matched, std::u32string_view source) const override {
        Lint lint;
        lint.span = *span(matched);
        lint.message = common::utf8::encode(lint.span.get_content(source));
        return lint;
    }
    std::string_view description() const override { return "test tried"; }

private:
    class Counted final : public expr::Expr {
    public:
        Counted(const expr::Expr& inner, std::shared_ptr<int> tries) : inner_(inner), tries_(std::move(tries)) {}
        std::optional<Span> run(std::size_t cursor, Tokens tokens, std::u32string_view source) const override {
            ++*tries_;
            return inner_.run(cursor, tokens, source);
        }
        std::optional<expr::FirstWords> first_words() const override { return inner_.first_words(); }
        std::optional<expr::FirstWords> key_words() const override { return inner_.key_words(); }
        expr::KeyTests key_tests() const override { return inner_.key_tests(); }

    private:
        const expr::Expr& inner_;
        std::shared_ptr<int> tries_;
    };
    expr::BoxedExpr inner_;
    Counted counted_;
};

TEST(LintGroup, ARuleIsTriedOnlyWhereItsFirstWordStands) {
    LintGroup group = LintGroup::empty();
    auto tries = counter();
    group.add_chunk_expr_linter(
        "Dont", std::make_unique<TriedRule>(expr::SequenceExpr()
                                                .then(patterns::WordSet({"don't", "do"}))
                                                .then_whitespace()
                                                .then(patterns::Word("care")),
                                            tries));
    group.set_all_rules_to(true);
    // Capitals and typographic apostrophes read as the set compares them; "dont" is no first word.
    const auto document = testing::plain("I DON\u2019T care, you do care, they dont care about it.");
    auto found = group.organized_lints(document);
    std::vector<std::string> messages;
    for (const auto& lint : found.at("Dont")) messages.push_back(lint.message);
    EXPECT_EQ(messages, (std::vector<std::string>{"DON\u2019T care", "do care"}));
    EXPECT_EQ(*tries, 2);
}

TEST(LintGroup, ARuleThatStartsAnywhereRunsOnlyInUnitsHoldingAKeyWord) {
    // Any word before "very hungry": no first word, but no unit without "very" can match.
    auto run = [](std::string_view text, std::vector<std::string>& messages) {
        LintGroup group = LintGroup::empty();
        auto tries = counter();
        group.add_chunk_expr_linter("VeryHungry",
                                    std::make_unique<TriedRule>(expr::SequenceExpr()
                                                                    .then_any_word()
                                                                    .then_whitespace()
                                                                    .then(patterns::Word("very"))
                                                                    .then_whitespace()
                                                                    .then(patterns::Word("hungry")),
                                                                tries));
        group.set_all_rules_to(true);
        auto found = group.organized_lints(testing::plain(text));
        for (const auto& lint : found.at("VeryHungry")) messages.push_back(lint.message);
        return *tries;
    };
    std::vector<std::string> messages;
    const int tries = run("We were VERY hungry, very hungry, so very tired", messages);
    // At the start of a chunk, "very hungry" has no word before it.
    EXPECT_EQ(messages, (std::vector<std::string>{"were VERY hungry"}));
    // The three chunks without "very" are not tried.
    EXPECT_EQ(run("We were VERY hungry, we ate, we slept, we sat, very hungry, so very tired", messages), tries);
}

TEST(LintGroup, ARuleWithoutKeyWordsRunsOnlyInUnitsWhereItsKeyTestsPass) {
    // Any word before a number: no word to look for, but no unit without a number can match.
    auto run = [](std::string_view text, std::vector<std::string>& messages) {
        LintGroup group = LintGroup::empty();
        auto tries = counter();
        group.add_chunk_expr_linter(
            "WordThenNumber",
            std::make_unique<TriedRule>(
                expr::SequenceExpr().then_any_word().then_whitespace().then_kind_where(&TokenKind::is_number), tries));
        group.set_all_rules_to(true);
        auto found = group.organized_lints(testing::plain(text));
        messages.clear();
        for (const auto& lint : found.at("WordThenNumber")) messages.push_back(lint.message);
        return *tries;
    };
    std::vector<std::string> messages;
    const int tries = run("We ate 3 pies, then 4 more", messages);
    EXPECT_EQ(messages, (std::vector<std::string>{"ate 3", "then 4"}));
    // The chunks without a number are not tried; a number at a chunk's start still is.
    EXPECT_EQ(run("We ate 3 pies, we slept well, we sat down, then 4 more", messages), tries);
    EXPECT_EQ(messages, (std::vector<std::string>{"ate 3", "then 4"}));
    EXPECT_GT(run("We ate 3 pies, 5 left, then 4 more", messages), tries);
    EXPECT_EQ(messages, (std::vector<std::string>{"ate 3", "then 4"}));
}

TEST(LintGroup, ADispatchedRuleKeepsTheDriversOverlapRule) {
    // "a b" at the first cursor hides "b c", which starts inside it; the later "b c" is found.
    LintGroup group = LintGroup::empty();
    auto tries = counter();
    group.add_chunk_expr_linter(
        "Pairs", std::make_unique<TriedRule>(
                     expr::LongestMatchOf(expr::exprs(expr::SequenceExpr().then_word_seq({"a", "b"}),
                                                      expr::SequenceExpr().then_word_seq({"b", "c"}))),
                     tries));
    group.set_all_rules_to(true);
    auto found = group.organized_lints(testing::plain("a b c then b c"));
    EXPECT_EQ(spans_of(found.at("Pairs")), (std::vector{Span(0, 3), Span(11, 14)}));
    EXPECT_EQ(*tries, 3);
}

TEST(LintGroup, PlainExpressionRulesAreCachedPerUnit) {
    LintGroup group = LintGroup::empty();
    auto chunk_runs = counter();
    auto sentence_runs = counter();
    group.add("InChunks", std::make_unique<WordRule>("cat", "c", chunk_runs));
    group.add("InSentences", std::make_unique<WordRule>("cat", "s", sentence_runs, Unit::Sentence));
    // A whole-document rule registered as plain still sees across chunk and sentence ends.
    using namespace linting::kit;
    group.add("Across", std::make_unique<TableRule>(RuleRow{.scope = Scope::Document, .pattern = seq(period, ws, "The")}));
    group.set_all_rules_to(true);

    auto empty = group.organized_lints(testing::plain(""));
    EXPECT_EQ(empty.size(), 3u);
    for (const auto& [name, lints] : empty) EXPECT_TRUE(lints.empty()) << name;

    const auto document = testing::plain("A cat, a cat. The cat, a cat.");
    auto first = group.organized_lints(document);
    EXPECT_EQ(first.at("InChunks"), WordRule("cat", "c", counter()).lint(document));
    EXPECT_EQ(spans_of(first.at("InChunks")), (std::vector{Span(2, 5), Span(9, 12), Span(18, 21), Span(25, 28)}));
    EXPECT_EQ(spans_of(first.at("InSentences")), spans_of(first.at("InChunks")));
    EXPECT_EQ(first.at("Across").size(), 1u);
    // Every chunk: the last one repeats the second, but among other characters.
    EXPECT_EQ(*chunk_runs, 4);
    EXPECT_EQ(*sentence_runs, 2);

    EXPECT_EQ(group.organized_lints(document), first);
    EXPECT_EQ(*chunk_runs, 4);
    EXPECT_EQ(*sentence_runs, 2);
}

TEST(LintGroup, ARuleThatReadsOneParagraphRunsAgainOnlyWhereAParagraphChanged) {
    LintGroup group = LintGroup::empty();
    auto calls = counter();
    group.add("Cat", std::make_unique<ParagraphWordRule>(U"cat", calls));
    group.set_all_rules_to(true);
    auto alone = counter();
    ParagraphWordRule plain_way(U"cat", alone);

    auto empty = group.organized_lints(testing::plain(""));
    ASSERT_EQ(empty.count("Cat"), 1u);
    EXPECT_TRUE(empty.at("Cat").empty());

    const std::string text = "A cat sat.\n\n" + kFar + "\n\nOne cat ran.";
    const auto document = testing::plain(text);
    auto first = group.organized_lints(document);
    EXPECT_EQ(first.at("Cat"), plain_way.lint(document));
    EXPECT_EQ(spans_of(first.at("Cat")), (std::vector{span_in(text, "cat"), span_in(text, "cat", 1)}));
    EXPECT_EQ(*calls, 3);

    // A word typed in the first paragraph: only it and the paragraph within the rules' reach
    // after it are read again, and the last paragraph's lint comes from the cache at its new place.
    const std::string typed = "A big cat sat.\n\n" + kFar + "\n\nOne cat ran.";
    const auto edited = testing::plain(typed);
    auto second = group.organized_lints(edited);
    EXPECT_EQ(second.at("Cat"), plain_way.lint(edited));
    EXPECT_EQ(spans_of(second.at("Cat")), (std::vector{span_in(typed, "cat"), span_in(typed, "cat", 1)}));
    EXPECT_EQ(*calls, 5);
}

}  // namespace
}  // namespace lexoran_core
