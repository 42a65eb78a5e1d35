// Item keys, practicability, comparison forms and the sentence helpers of practice.
#include "learning/practice.h"

#include "checking/rules.h"

#include <gtest/gtest.h>

#include <memory>

namespace quillmore_engine::practice {
namespace {

TEST(PatternKey, NormalisesSpacingAndCaseByCategory) {
    struct Case {
        const char* category;
        const char* original;
        const char* replacement;
        const char* key;
    };
    const Case cases[] = {
        {"preposition", "  depend  Of ", "depend on", "preposition|depend of=>depend on"},
        {"capitalization", "monday", " Monday", "capitalization|monday=>Monday"},
        {"capitalization", "Teh", "teh", "capitalization|Teh=>teh"},
        {"spelling", "Teh", "", "spelling|teh=>"},
        {"spelling", "teh", " \t\n", "spelling|teh=>"},
        {"spelling", "ÉCOLE\u00A0Été", "école été", "spelling|école été=>école été"},
        {"grammar", "A\u2003B", "a  b", "grammar|a b=>a b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pattern_key(c.category, c.original, c.replacement), c.key) << c.original;
    }
}

TEST(IsPracticable, FollowsCategoryAndComparisonForm) {
    struct Case {
        const char* category;
        const char* original;
        const char* replacement;
        bool practicable;
    };
    const Case cases[] = {
        {"logic", "a", "b", false},
        {"contradiction", "a", "b", false},
        {"vague_pronoun", "it", "the box", false},
        {"connector", "and", " ", false},
        {"tense_drift", "go", "", false},
        {"connector", "and", "but", true},
        {"article", "a apple", "an apple", true},
        {"article", "  ", "an", false},
        {"style", "Very", "very", false},
        {"capitalization", "monday", "Monday", true},
        {"spelling", "Teh", "teh", false},
        {"spelling", "teh", "", true},
        {"Logic", "a", "b", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(is_practicable(c.category, c.original, c.replacement), c.practicable)
            << c.category << " " << c.original << " -> " << c.replacement;
    }
}

TEST(NormAnswerFor, FoldsQuotesAndDropsEndMarks) {
    EXPECT_EQ(norm_answer_for("grammar", "It\u2019s fine!! "), norm_answer_for("grammar", "it's fine"));
    EXPECT_EQ(norm_answer_for("grammar", "It\u2019s fine!! "), "it's fine");
    EXPECT_EQ(norm_answer_for("grammar", "Yes, ."), "yes,");
    EXPECT_EQ(norm_answer_for("grammar", "\u201CQuoted\u201D?"), "\"quoted\"");
    EXPECT_EQ(norm_answer_for("capitalization", "  Monday. "), "Monday");
    EXPECT_EQ(norm_answer_for("grammar", "?!. "), "");
}

TEST(ContainsWords, MatchesRunsOfWholeWords) {
    EXPECT_TRUE(contains_words("I depend on it.", "Depend on"));
    EXPECT_FALSE(contains_words("I depended on it", "depend on"));
    EXPECT_FALSE(contains_words("anything", "  "));
    EXPECT_TRUE(contains_words("Well, it\u2019s late; go!", "it's late"));
    EXPECT_FALSE(contains_words("on", "on it"));
}

TEST(Join, DropsTheDoubleBlankOfAnEmptyMiddle) {
    EXPECT_EQ(join("I ", "", " it"), "I it");
    EXPECT_EQ(join("I ", "", "it"), "I it");
    EXPECT_EQ(join("", "", " it"), " it");
    EXPECT_EQ(join("I ", "like", " it"), "I like it");
    EXPECT_EQ(join("I ", "", ""), "I ");
}

TEST(TidyParts, PutsOneBlankTowardsTheGapExceptAgainstPunctuation) {
    struct Case {
        const char* before;
        const char* after;
        const char* tidy_before;
        const char* tidy_after;
    };
    const Case cases[] = {
        // A letter after the gap gets its blank, as "cold" does below.
        {"  He said", "home.  ", "He said ", " home."},
        {"It is", "cold", "It is ", " cold"},
        {"He said (", "", "He said (", ""},
        {"She wrote \u201C", "\u201D today", "She wrote \u201C", "\u201D today"},
        {"I saw '", "', then", "I saw '", "', then"},
        {"", ", then", "", ", then"},
        {"see (", ") here", "see (", ") here"},
        {"see", ") here", "see ", ") here"},
        {"the end ", " ) x", "the end ", " ) x"},
        {"   ", "  ", "", ""},
    };
    for (const Case& c : cases) {
        auto [b, a] = tidy_parts(c.before, c.after);
        EXPECT_EQ(b, c.tidy_before) << c.before;
        EXPECT_EQ(a, c.tidy_after) << c.after;
    }
}

TEST(IsTypo, AllowsOneSmallSlipInOneLongWord) {
    struct Case {
        const char* a;
        const char* b;
        bool typo;
    };
    const Case cases[] = {
        {"recieve", "receive", false},        // a swap is two edits
        {"recieve it", "recive it", true},    // one deletion
        {"receeve", "receive", true},
        {"the receeve", "the receive", true},
        {"recv", "recb", false},              // too short
        {"receive", "receivx", false},        // last letter differs
        {"receive", "xeceive", false},        // first letter differs
        {"receeve it", "receive at", false},  // two pieces differ
        {"receive", "receive", false},        // nothing differs
        {"receive it", "receive", false},     // piece counts differ
        {"receive", "receiive", true},        // one insertion
    };
    for (const Case& c : cases) EXPECT_EQ(is_typo(c.a, c.b), c.typo) << c.a << " / " << c.b;
}

TEST(Levenshtein, CountsScalarEdits) {
    EXPECT_EQ(levenshtein("", ""), 0u);
    EXPECT_EQ(levenshtein("abc", ""), 3u);
    EXPECT_EQ(levenshtein("kitten", "sitting"), 3u);
    EXPECT_EQ(levenshtein("ab", "ba"), 2u);
    EXPECT_EQ(levenshtein("caf\u00E9", "cafe"), 1u);
    EXPECT_EQ(levenshtein("\U0001F600a", "a"), 1u);
}

TEST(RecordWireForms, KeepTheAnswerInside) {
    Exercise e;
    e.id = "x1";
    e.pattern = "spelling|teh=>the";
    e.type = "fill";
    e.answer = "the";
    e.positions = {2};
    nlohmann::json j = to_json(e);
    EXPECT_FALSE(j.contains("answer"));
    EXPECT_FALSE(j.contains("positions"));
    EXPECT_FALSE(j.contains("words"));
    EXPECT_EQ(j["options"], nlohmann::json::array());
    EXPECT_EQ(j.size(), 11u);
    e.words = {"a", "b"};
    EXPECT_EQ(to_json(e)["words"], (nlohmann::json{"a", "b"}));

    Grade g{true, "", "the", "rule"};
    EXPECT_EQ(to_json(g).dump(), R"({"correct":true,"expected":"the","explanation":"rule","note":""})");
}

TEST(FocusAreas, ScoresRowsAndKeepsThree) {
    nlohmann::json rows = nlohmann::json::parse(R"([
        {"category": "a", "recent": 0, "total": 2, "trend": "steady"},
        {"category": "b", "recent": 4, "total": 1, "trend": "worse"},
        {"category": "c", "recent": 1, "total": 10, "practice_accuracy": 0.9, "trend": "steady"}
    ])");
    EXPECT_EQ(focus_areas(rows), nlohmann::json::parse(R"([
        {"category": "b", "recent": 4, "trend": "worse"},
        {"category": "c", "recent": 1, "trend": "steady"}
    ])"));

    nlohmann::json many = nlohmann::json::parse(R"([
        {"category": "a", "recent": 1, "total": 3},
        {"category": "b", "recent": 1, "total": 3},
        {"category": "c", "recent": 1, "total": 3, "practice_accuracy": 1},
        {"category": "d", "recent": 1, "total": 3},
        {"category": "e", "recent": "1", "total": 3},
        "not a row"
    ])");
    // Equal scores keep their order; an integer accuracy counts; rows that cannot be read are skipped.
    EXPECT_EQ(focus_areas(many), nlohmann::json::parse(R"([
        {"category": "a", "recent": 1, "trend": null},
        {"category": "b", "recent": 1, "trend": null},
        {"category": "d", "recent": 1, "trend": null}
    ])"));
}

// A rule group that reports one lint of a given kind over the whole text.
class WholeTextGroup : public rules::RuleGroup {
public:
    explicit WholeTextGroup(rules::LintKind kind) : kind_(kind) {}
    std::vector<rules::Lint> lints(const std::u32string& text) override {
        rules::Lint lint;
        lint.span = lexoran_core::Span(0, text.size());
        lint.lint_kind = kind_;
        lint.message = "finding";
        return {lint};
    }

private:
    rules::LintKind kind_;
};

TEST(NoMistake, PassesWhenOnlyStyleIssuesAreFound) {
    rules::RuleChecker style(std::make_unique<WholeTextGroup>(rules::LintKind::Style), {});
    rules::RuleChecker grammar(std::make_unique<WholeTextGroup>(rules::LintKind::Grammar), {});
    rules::RuleChecker none(nullptr, {});
    EXPECT_TRUE(no_mistake(style, "A sentence."));
    EXPECT_FALSE(no_mistake(grammar, "A sentence."));
    EXPECT_TRUE(no_mistake(none, "A sentence."));
}

// A rule group that flags a sentence when it holds a given word.
class WordGroup : public rules::RuleGroup {
public:
    explicit WordGroup(std::u32string word) : word_(std::move(word)) {}
    std::vector<rules::Lint> lints(const std::u32string& text) override {
        checked.push_back(text);
        size_t at = text.find(word_);
        if (at == std::u32string::npos) return {};
        rules::Lint lint;
        lint.span = lexoran_core::Span(at, at + word_.size());
        lint.lint_kind = rules::LintKind::Spelling;
        lint.message = "spelling";
        return {lint};
    }
    std::vector<std::u32string> checked;

private:
    std::u32string word_;
};

TEST(FitForPractice, ChecksTheCorrectedSentence) {
    auto group = std::make_unique<WordGroup>(U"teh");
    WordGroup* seen = group.get();
    rules::RuleChecker checker(std::move(group), {});
    protocol::Feedback fb{"spelling", "spelling", "rules", "teh", "the", "", "accepted", "", ""};
    EXPECT_TRUE(fit_for_practice(checker, fb));
    EXPECT_TRUE(seen->checked.empty());

    fb.after = " cat sat.";
    EXPECT_TRUE(fit_for_practice(checker, fb));
    ASSERT_EQ(seen->checked.size(), 1u);
    EXPECT_EQ(seen->checked[0], U"the cat sat.");

    fb.before = "I saw teh ";
    EXPECT_FALSE(fit_for_practice(checker, fb));
}

}  // namespace
}  // namespace quillmore_engine::practice
