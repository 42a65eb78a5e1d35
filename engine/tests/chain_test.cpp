// Fix chains: merging the fixes of one sentence, the rule verdict, the model verdict's request and
// callback, and what each path records.
#include "assist/chain.h"

#include "generation_capture.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace quillmore_engine::chain {
namespace {

using nlohmann::json;

// Flags every occurrence of the listed words with the listed kind.
class WordsGroup : public rules::RuleGroup {
public:
    explicit WordsGroup(std::vector<std::pair<std::u32string, rules::LintKind>> words) : words_(std::move(words)) {}
    // A plain substring search, so "go" is also flagged inside "goed". Spans count characters of
    // the UTF-32 text, and the lints come in the order of the word list, not by position.
    std::vector<rules::Lint> lints(const std::u32string& text) override {
        std::vector<rules::Lint> found;
        for (const auto& [word, kind] : words_) {
            for (std::size_t at = text.find(word); at != std::u32string::npos; at = text.find(word, at + 1)) {
                rules::Lint lint;
                lint.span = lexoran_core::Span(at, at + word.size());
                lint.lint_kind = kind;
                lint.message = "flagged";
                found.push_back(lint);
            }
        }
        return found;
    }

private:
    std::vector<std::pair<std::u32string, rules::LintKind>> words_;
};

// With no words the checker flags nothing, which leaves the verdict to whatever follows the rules.
rules::RuleChecker checker(std::vector<std::pair<std::u32string, rules::LintKind>> words = {}) {
    return rules::RuleChecker(std::make_unique<WordsGroup>(std::move(words)), {});
}

// Sentences are compared word by word, so differences in spacing alone, or two empty texts, give
// no merge.
TEST(ChainMerge, OneChangeFromTheFirstToTheLastChangedWord) {
    EXPECT_FALSE(merge("I  went\thome", " I went home "));
    EXPECT_FALSE(merge("", ""));

    // "I" and "store" are shared at the two ends and drop out. The "to" between the changes is
    // unchanged but stays inside the merge, because a merge is one continuous stretch: [2, 9) of
    // the first sentence.
    auto m = merge("I goed to store", "I went to the store");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->original, "goed to");
    EXPECT_EQ(m->replacement, "went to the");
    EXPECT_EQ(m->before, "I ");
    EXPECT_EQ(m->after, " store");
    EXPECT_EQ(m->start, 2u);
    EXPECT_EQ(m->end, 9u);

    // An insertion has an empty original and start equal to end, placed where the next word
    // begins. The space in front of "go" is kept in the context, so before, replacement and after
    // join up to "He does go home".
    auto insertion = merge("He go home", "He does go home");
    ASSERT_TRUE(insertion);
    EXPECT_EQ(insertion->original, "");
    EXPECT_EQ(insertion->replacement, "does");
    EXPECT_EQ(insertion->start, 3u);
    EXPECT_EQ(insertion->end, 3u);
    EXPECT_EQ(insertion->before, "He ");
    EXPECT_EQ(insertion->after, " go home");

    // Either "very" could be the one removed, so only the words are checked and not the offsets.
    auto deletion = merge("It is very very good", "It is very good");
    ASSERT_TRUE(deletion);
    EXPECT_EQ(deletion->original, "very");
    EXPECT_EQ(deletion->replacement, "");

    // There is no next word here, so the insertion point is the length of the text, 7.
    auto at_end = merge("I agree", "I agree too.");
    ASSERT_TRUE(at_end);
    EXPECT_EQ(at_end->original, "");
    EXPECT_EQ(at_end->start, 7u);
    EXPECT_EQ(at_end->replacement, "too.");

    // Punctuation stays with its word.
    auto punctuation = merge("Yes I do", "Yes, I do");
    EXPECT_EQ(punctuation->original, "Yes");
    EXPECT_EQ(punctuation->replacement, "Yes,");
    // Word spans are half-open, and leading, trailing or doubled spaces produce no empty words.
    EXPECT_EQ(words("  a bc  d "), (std::vector<WordSpan>{{2, 3}, {4, 6}, {8, 9}}));
}

// The flagged "go" covers [3, 5) of "He go home". In the emoji case the arguments are byte
// offsets: four bytes of emoji and one space put "go" at 5 to 7, which is 3 to 5 in UTF-16 units.
TEST(ChainRuleVerdict, NonStyleFindingsOverTheSpan) {
    auto grammar = checker({{U"go", rules::LintKind::Grammar}});
    auto style = checker({{U"go", rules::LintKind::Style}});
    // "does" inserted just in front of the flagged "go" counts as the unit after the point.
    EXPECT_TRUE(rules_see_mistake(grammar, "He go home", 3, 3));
    // The unit after point 2 is the space, which lies outside the flagged word, so there is no
    // mistake.
    EXPECT_FALSE(rules_see_mistake(grammar, "He go home", 2, 2));
    EXPECT_TRUE(rules_see_mistake(grammar, "He go home", 0, 5));
    // The same span as the line above, but a style finding does not count as a mistake.
    EXPECT_FALSE(rules_see_mistake(style, "He go home", 0, 5));
    // Offsets are turned into UTF-16 units: the emoji counts two.
    EXPECT_TRUE(rules_see_mistake(grammar, "\U0001F600 go", 5, 7));
}

// The merged record takes its category, kind, source and message from the last fix, its wording
// from the merge and its outcome from the argument. The final flag decides whether the sentence
// around the change goes in as well.
TEST(ChainRecord, TheMergedFeedback) {
    const protocol::Feedback last{"verb_form", "grammar", "rules", "goed", "went", "Past of go.", "accepted", "x", "y"};
    Merged merged{"goed to", "went to the", "I ", " store", 2, 9};
    EXPECT_EQ(merged_feedback(last, merged, "accepted", true).before, "I ");
    const protocol::Feedback plain = merged_feedback(last, merged, "style", false);
    EXPECT_EQ(plain.category, "verb_form");
    EXPECT_EQ(plain.kind, "grammar");
    EXPECT_EQ(plain.source, "rules");
    EXPECT_EQ(plain.message, "Past of go.");
    EXPECT_EQ(plain.original, "goed to");
    EXPECT_EQ(plain.replacement, "went to the");
    EXPECT_EQ(plain.outcome, "style");
    EXPECT_EQ(plain.before, "");
    EXPECT_EQ(plain.after, "");
}

// Fills in a complete request around the keys a test cares about. Id, command and app are always
// overwritten, while fixes and the two sentences are defaults. A key that is present with a null
// value counts as given, so a test can send null fixes.
json chain_request(json keys) {
    keys["id"] = 4;
    keys["cmd"] = "feedback_chain";
    if (!keys.contains("fixes")) {
        keys["fixes"] = json::array({
            {{"category", "verb_form"}, {"kind", "grammar"}, {"source", "rules"}, {"original", "goed"},
             {"replacement", "went"}, {"message", "Past of go."}, {"outcome", "accepted"}},
            {{"category", "article"}, {"kind", "grammar"}, {"source", "llm"}, {"original", "store"},
             {"replacement", "the store"}, {"message", "Use the."}, {"outcome", "accepted"}},
        });
    }
    if (!keys.contains("before")) keys["before"] = "I goed to store";
    if (!keys.contains("after")) keys["after"] = "I went to the store";
    keys["app"] = "org.example.mail";
    return keys;
}

class ChainCommand : public ::testing::Test {
protected:
    ChainCommand() : db_path(dir.file("q.sqlite")), store(*store::Store::open(db_path)) {}

    // Sends the request through encoding and decoding before it is handled, so the JSON form is
    // tested too. The worker is offered only when with_worker is set, and path is what the handler
    // gets as database path, separate from the open store. Returns the latest reply collected, or
    // null JSON if there is none.
    json run(json keys, rules::RuleChecker& rules, bool with_worker = false,
             std::optional<std::string> path = std::nullopt) {
        auto request = *protocol::decode_request(chain_request(std::move(keys)).dump());
        worker.answer(handle(request, store, rules, path, with_worker ? worker.sender : std::nullopt, worker.status));
        return worker.replies.empty() ? json() : worker.replies.back();
    }

    // Lists the events as outcome:original>replacement@app. The inner query sorts by id, so the
    // text also shows the order of recording.
    std::string outcomes() {
        return raw.text("SELECT group_concat(outcome || ':' || original || '>' || replacement || '@' || app, ' | ') "
                        "FROM (SELECT * FROM events ORDER BY id)");
    }

    // The order of these members matters: the directory must exist before the path is built, and
    // the store opens the database before raw looks at the same file. Destruction runs in reverse,
    // so both are destroyed before the directory object.
    testing::TempDir dir;
    std::string db_path;
    store::Store store;
    testing::RawDb raw{db_path};
    testing::GenerationCapture worker;
};

// Only the spacing differs from "before", so there is no merged change to judge. The two fixes are
// still recorded, with "chained" in place of their own "accepted", and no third event follows.
TEST_F(ChainCommand, TheSameWordsRecordEveryFixAsChained) {
    auto rules = checker();
    EXPECT_EQ(run({{"after", " I  goed to   store"}}, rules), (json{{"id", 4}, {"ok", true}, {"result", "unchanged"}}));
    EXPECT_EQ(outcomes(), "chained:goed>went@org.example.mail | chained:store>the store@org.example.mail");
}

TEST_F(ChainCommand, NoFixOrAMalformedOneRefusesTheChain) {
    auto rules = checker();
    const json no_fix = {{"id", 4}, {"ok", false}, {"error", "fixes: expected a list of at least one feedback record"}};
    for (const json& fixes : {json::array(), json("none"), json(nullptr)}) {
        EXPECT_EQ(run({{"fixes", fixes}}, rules), no_fix) << fixes;
        // The two sentences are equal here, yet the answer is the refusal and not "unchanged": the
        // fixes are checked first.
        EXPECT_EQ(run({{"fixes", fixes}, {"after", "I goed to store"}}, rules), no_fix) << fixes;
    }
    // A valid fix at index 0, so that the errors have to name index 1.
    const json good = {{"category", "verb_form"}, {"kind", "grammar"}, {"source", "rules"}, {"original", "a"},
                       {"outcome", "accepted"}};
    // A record may also be an array, read by position, where the seventh entry is the outcome.
    // Several rows have an unknown kind and source as well but expect the category or outcome
    // error, so those two are checked earlier.
    const struct {
        json bad;
        const char* error;
    } cases[] = {
        {{{"category", "x"}}, "fixes[1]: missing field `kind`"},
        {{{"category", "x"}, {"kind", "k"}, {"source", "s"}, {"original", "o"}, {"outcome", nullptr}},
         "fixes[1].outcome: invalid type: null, expected a string"},
        {json::array({"x", "k", "s", "o", "r", "m", 3}), "fixes[1].outcome: invalid type: integer `3`, expected a string"},
        {{{"category", ""}, {"kind", "k"}, {"source", "s"}, {"original", "o"}, {"outcome", "accepted"}},
         "fixes[1].category: must not be empty"},
        {{{"category", "x"}, {"kind", "k"}, {"source", "s"}, {"original", "o"}, {"outcome", "zzz"}},
         "fixes[1].outcome: expected one of accepted, dismissed, acknowledged, never, added_word, got string \"zzz\""},
        {{{"category", "x"}, {"kind", "k"}, {"source", "rules"}, {"original", "o"}, {"outcome", "accepted"}},
         "fixes[1].kind: expected one of grammar, spelling, style, logic, got string \"k\""},
        {{{"category", "x"}, {"kind", "style"}, {"source", "s"}, {"original", "o"}, {"outcome", "accepted"}},
         "fixes[1].source: expected one of rules, llm, got string \"s\""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run({{"fixes", json::array({good, c.bad})}}, rules), (json{{"id", 4}, {"ok", false}, {"error", c.error}}))
            << c.bad;
    }
    // The valid fix at index 0 left no event either: one bad record refuses the whole chain before
    // anything is written.
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM events"), 0);
}

TEST_F(ChainCommand, TheRulesSeeAMistake) {
    auto rules = checker({{U"goed", rules::LintKind::Grammar}});
    EXPECT_EQ(run({}, rules, true),
              (json{{"id", 4}, {"ok", true}, {"result", "mistake"}, {"original", "goed to"}, {"replacement", "went to the"}}));
    // The worker was offered, but the rules had already settled the verdict, so no job was queued.
    EXPECT_FALSE(worker.take());
    EXPECT_EQ(outcomes(), "chained:goed>went@org.example.mail | chained:store>the store@org.example.mail | "
                          "accepted:goed to>went to the@org.example.mail");
    // "after" is clean, so the sentence is kept as the learner's own example.
    EXPECT_EQ(raw.text("SELECT before || '[' || wrong || '>' || answer || ']' || after FROM examples WHERE source = 'own'"),
              "I [goed to>went to the] store");
    // The category is that of the last fix in the chain, "article", not of the first.
    EXPECT_EQ(raw.text("SELECT category FROM items"), "article");
}

TEST_F(ChainCommand, TheSentenceContextOnlyWhenAskedAndClean) {
    // "goed" stands only in "before" and gives the mistake verdict; "the store" stands only in
    // "after" and leaves that sentence with a finding.
    auto rules = checker({{U"goed", rules::LintKind::Grammar}, {U"the store", rules::LintKind::Grammar}});
    run({}, rules);  // a grammar finding left in "after"
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM examples"), 0);
    // A style finding in "after" does not stop the sentence from being kept, so in the next run it
    // is "save" alone that prevents it.
    auto clean_after = checker({{U"goed", rules::LintKind::Grammar}, {U"the store", rules::LintKind::Style}});
    run({{"save", false}}, clean_after);
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM examples"), 0);
    // Only the JSON value false turned saving off; a string, whatever it says, leaves it on.
    run({{"save", "no"}}, clean_after);
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM examples"), 1);
}

TEST_F(ChainCommand, WithoutAModelTheRestIsStyle) {
    auto rules = checker({{U"went", rules::LintKind::Grammar}});  // only in "after": no mistake in "before"
    EXPECT_EQ(run({}, rules),
              (json{{"id", 4}, {"ok", true}, {"result", "style"}, {"original", "goed to"}, {"replacement", "went to the"}}));
    EXPECT_EQ(outcomes(), "chained:goed>went@org.example.mail | chained:store>the store@org.example.mail | "
                          "style:goed to>went to the@org.example.mail");
    // A style outcome adds an event but no item to practise, unlike the accepted one of a mistake.
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM items"), 0);
}

TEST_F(ChainCommand, AFailedRecordingIsNotOkAndSaysWhy) {
    auto rules = checker();
    // Removing the table makes each later recording fail, while the verdict itself can still be
    // worked out.
    raw.exec("DROP TABLE events");
    // The reply keeps the verdict and the merged wording next to the error.
    EXPECT_EQ(run({}, rules), (json{{"id", 4},
                                    {"ok", false},
                                    {"error", "no such table: events"},
                                    {"result", "style"},
                                    {"original", "goed to"},
                                    {"replacement", "went to the"}}));
    EXPECT_EQ(run({{"after", "I goed to store"}}, rules),
              (json{{"id", 4}, {"ok", false}, {"error", "no such table: events"}, {"result", "unchanged"}}));
    // The model's verdict recorded on the worker fails the same way.
    run({}, rules, true, db_path);
    auto job = worker.take();
    ASSERT_TRUE(job);
    ::testing::internal::CaptureStderr();
    // Recording happens inside the reply callback, so on this path the error shows up here and not
    // in the answer to run.
    EXPECT_EQ(job->reply(std::string("mistake"), 3)["error"], "no such table: events");
    ::testing::internal::GetCapturedStderr();
}

TEST_F(ChainCommand, TheModelDecidesWhatTheRulesCannot) {
    // "to" lies inside the merged span, but as a style finding it gives no mistake verdict, so the
    // question goes on to the model.
    auto rules = checker({{U"to", rules::LintKind::Style}});
    EXPECT_EQ(run({}, rules, true, db_path), json());  // nothing written now
    auto job = worker.take();
    ASSERT_TRUE(job);
    EXPECT_EQ(job->system,
              "You check English sentences written by a learner. Decide whether SENTENCE, exactly as written, is "
              "correct and natural English. A sentence that is grammatical and natural is correct even if it could be "
              "phrased differently. Answer with one word: correct or mistake.");
    EXPECT_TRUE(job->shots.empty());
    // The model sees only the sentence as it was before the fixes, without the corrected one.
    EXPECT_EQ(job->user, "SENTENCE: I goed to store");
    EXPECT_EQ(job->grammar, "root ::= \"correct\" | \"mistake\"");
    EXPECT_EQ(job->max_tokens, 4u);
    EXPECT_FALSE(job->long_context);
    EXPECT_EQ(job->id, 4u);

    ::testing::internal::CaptureStderr();
    // Spaces and line breaks around the answer are ignored. The second argument is the elapsed
    // time, which appears in the log line.
    EXPECT_EQ(job->reply(std::string(" mistake\n"), 17),
              (json{{"id", 4}, {"ok", true}, {"result", "mistake"}, {"original", "goed to"}, {"replacement", "went to the"}}));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[chain] mistake in 17 ms\n");
    EXPECT_EQ(outcomes(), "chained:goed>went@org.example.mail | chained:store>the store@org.example.mail | "
                          "accepted:goed to>went to the@org.example.mail");

    // Only the exact lower-case "mistake" counts as one. "correct", a differently cased word and a
    // failed generation all end as style.
    for (llm::GenerationResult answer : {llm::GenerationResult(std::string("correct")), llm::GenerationResult(std::string("Mistake")),
                                         llm::GenerationResult(Error{"llm worker stopped"})}) {
        run({}, rules, true, db_path);
        auto next = worker.take();
        ASSERT_TRUE(next);
        EXPECT_EQ(next->reply(answer, 1)["result"], "style");
    }
    // One for each answer in the loop; the earlier "mistake" was recorded as accepted.
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM events WHERE outcome = 'style'"), 3);
}

TEST_F(ChainCommand, TheModelPathWithoutADatabaseRecordsNothing) {
    auto rules = checker();
    // The fixture's store is open, but the callback writes through the path it was given, and here
    // there is none.
    run({}, rules, true, std::nullopt);
    auto job = worker.take();
    ASSERT_TRUE(job);
    EXPECT_EQ(job->reply(std::string("mistake"), 3), (json{{"id", 4},
                                                           {"ok", false},
                                                           {"error", "no database"},
                                                           {"result", "mistake"},
                                                           {"original", "goed to"},
                                                           {"replacement", "went to the"}}));
    // The fixes themselves are missing too: on the model path the chained events are written
    // together with the verdict, not when the job is queued.
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM events"), 0);

    // A worker that has stopped answers with its own error and nothing is recorded.
    worker.stop();
    EXPECT_EQ(run({}, rules, true, db_path), (json{{"id", 4}, {"ok", false}, {"error", "llm worker stopped"}}));
    EXPECT_EQ(raw.integer("SELECT COUNT(*) FROM events"), 0);
}

}  // namespace
}  // namespace quillmore_engine::chain
