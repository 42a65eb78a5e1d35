// The natural pass over a scripted model: the rewrite request, the scoring decisions with their
// margins and token allowance, the shared sentence score, overlaps, explanations and failures.
#include "assist/natural.h"

#include "scoring_backend.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace quillmore_engine::natural {
namespace {

using llm::LogProb;
using llm::ScoringBackend;
using protocol::Issue;

// The tests rely on the exact bytes: "make" takes up 2 to 6, end excluded, and the whole text is
// 21 bytes long.
constexpr const char* kText = "I make a photo of it.";
constexpr const char* kRewrite = "I take a photo of it.";
// The scripted model looks up its answers by rendered prompt, and the rewrite prompt's user
// message is the bare text.
constexpr const char* kRewritePrompt = "<prompt:I make a photo of it.>";

// The last setting is the debug prefix, switched off here so that messages compare as the model
// wrote them.
Settings plain_settings(double margin = 3.5) { return Settings{margin, ExplainMode::Plain, false}; }

std::size_t count_calls(const ScoringBackend& backend, std::string_view prefix) {
    auto calls = backend.calls();
    return static_cast<std::size_t>(std::count_if(calls.begin(), calls.end(), [&](const std::string& c) {
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix.
        return c.rfind(prefix, 0) == 0;
    }));
}

std::vector<Issue> run(ScoringBackend& backend, std::string_view text = kText, const Settings& settings = plain_settings(),
                       const std::vector<Issue>& found = {}, std::string_view tone = "neutral") {
    return natural_pass(text, tone, std::nullopt, std::nullopt, found, settings, backend);
}

// The rewrite gains 5.0, from -20.0 to -15.0, with equal token counts. That exceeds the margin of
// 3.5, so the change is kept and then explained.
TEST(NaturalPass, KeepsAChangeTheModelRatesClearlyBetter) {
    ScoringBackend backend;
    backend.answers.insert_or_assign(kRewritePrompt, std::string(kRewrite));
    backend.scores.insert_or_assign(kText, LogProb{-20.0, 8});
    backend.scores.insert_or_assign(kRewrite, LogProb{-15.0, 8});
    // The number at the start ties the line to its change, and the word in brackets becomes the
    // category. Neither remains in the message.
    backend.answers.insert_or_assign("<prompt:TEXT: I make a photo of it.\nCHANGES:\n1. \"make\" -> \"take\"\n>", std::string("1. We say 'take a photo', not 'make a photo'. [collocation]"));
    auto issues = run(backend);
    ASSERT_EQ(issues.size(), 1u);
    EXPECT_EQ(issues[0].start, 2u);
    EXPECT_EQ(issues[0].end, 6u);
    EXPECT_EQ(issues[0].original, "make");
    EXPECT_EQ(issues[0].suggestions, std::vector<std::string>{"take"});
    EXPECT_EQ(issues[0].category, "collocation");
    // The kind is "grammar" although the category is collocation; the two are set separately.
    EXPECT_EQ(issues[0].kind, "grammar");
    EXPECT_EQ(issues[0].message, "We say 'take a photo', not 'make a photo'.");

    const auto calls = backend.calls();
    // Stops the test before the indexing below if the pass made fewer calls.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0],
              "build_prompt I make a photo of it. (system You are an English editor. Rewrite the user's text so it "
              "sounds natural to a native speaker. Change only words or phrases that are wrong or unnatural and keep "
              "everything else exactly the same. If the text is already natural, return it unchanged. Output only "
              "the text., 0 shots)");
    // Text length 21 bytes: 21 / 2 + 64 tokens, free text, beside the deep check's sequence.
    EXPECT_EQ(calls[1], std::string("generate_aside ") + kRewritePrompt + " [free, 74]");
    // The plain explanation has no grammar and 70 tokens per change plus 20.
    EXPECT_EQ(calls.back(),
              "generate_aside <prompt:TEXT: I make a photo of it.\nCHANGES:\n1. \"make\" -> \"take\"\n> [free, 90]");
}

TEST(NaturalPass, TheToneSentenceOfTheRewritePrompt) {
    // Each part runs from the end of one sentence to the start of the next, so the neutral case
    // proves that nothing is inserted between them.
    const std::pair<const char*, const char*> cases[] = {
        {"casual", "exactly the same. The text is casual (a chat or message): keep it casual. If the text"},
        {"formal", "exactly the same. The text is formal: keep it formal. If the text"},
        {"neutral", "exactly the same. If the text"},
    };
    for (const auto& [tone, part] : cases) {
        ScoringBackend backend;
        // No rewrite is scripted and the result is ignored, because the first recorded call
        // already holds the prompt.
        run(backend, kText, plain_settings(), {}, tone);
        EXPECT_NE(backend.calls()[0].find(part), std::string::npos) << tone;
    }
}

// A change is kept if its gain is above the margin plus one for each token it has fewer than the
// original. With 7 tokens against 8 the limit is 4.5: a gain of 4.4 is dropped and 4.6 is kept.
// With 10 tokens it stays 3.5, so 3.6 is enough. The comparison is strict, so a gain of exactly
// 3.5 fails.
TEST(NaturalPass, MarginDecisions) {
    struct Case {
        const char* name;
        double margin_setting;
        LogProb original, variant;
        bool kept;
    };
    const Case cases[] = {
        {"clearly better", 3.5, {-20.0, 8}, {-16.4, 8}, true},
        {"exactly the margin is not enough", 3.5, {-20.0, 8}, {-16.5, 8}, false},
        {"worse", 3.5, {-20.0, 8}, {-25.0, 8}, false},
        {"a token fewer needs one more", 3.5, {-20.0, 8}, {-15.6, 7}, false},
        {"a token fewer with enough margin", 3.5, {-20.0, 8}, {-15.4, 7}, true},
        {"more tokens get no allowance", 3.5, {-20.0, 8}, {-16.4, 10}, true},
        {"margin 0 keeps any gain", 0.0, {-20.0, 8}, {-19.9, 8}, true},
        {"margin 0 keeps no tie", 0.0, {-20.0, 8}, {-20.0, 8}, false},
    };
    for (const Case& c : cases) {
        ScoringBackend backend;
        backend.answers.insert_or_assign(kRewritePrompt, std::string(kRewrite));
        backend.scores.insert_or_assign(kText, c.original);
        backend.scores.insert_or_assign(kRewrite, c.variant);
        EXPECT_EQ(run(backend, kText, plain_settings(c.margin_setting)).size(), c.kept ? 1u : 0u) << c.name;
    }
}

TEST(NaturalPass, OneScoreOfTheSentenceServesItsChanges) {
    ScoringBackend backend;
    const std::string text = "He go and she go. Fine.";
    backend.answers.insert_or_assign("<prompt:He go and she go. Fine.>", std::string("He goes and she goes. Fine."));
    backend.scores.insert_or_assign("He go and she go.", LogProb{-30.0, 8});
    // Each variant applies one change and leaves the other out, so every change is judged by
    // itself: gains of 10.0 and 9.0. The scored text is the one sentence, without "Fine.".
    backend.scores.insert_or_assign("He goes and she go.", LogProb{-20.0, 8});
    backend.scores.insert_or_assign("He go and she goes.", LogProb{-21.0, 8});
    ::testing::internal::CaptureStderr();
    auto issues = run(backend, text, Settings{3.5, ExplainMode::None, false});
    // Only the start of the line is compared, up to where the times begin.
    EXPECT_EQ(::testing::internal::GetCapturedStderr().rfind("[llm] natural: 2 changes, margins [10.0, 9.0], kept 2; ", 0),
              0u);
    ASSERT_EQ(issues.size(), 2u);
    EXPECT_EQ(count_calls(backend, "logprob He go and she go."), 1u);
    // One score for the original and one for each of the two variants; scoring the original for
    // each change would make four.
    EXPECT_EQ(count_calls(backend, "logprob "), 3u);
    // Without explanations every issue is word choice with no message.
    for (const Issue& issue : issues) {
        EXPECT_EQ(issue.category, "word_choice");
        EXPECT_EQ(issue.kind, "grammar");
        EXPECT_EQ(issue.message, "");
    }
    // The single prompt is the rewrite, so without explanations the model is not asked a second
    // time.
    EXPECT_EQ(count_calls(backend, "build_prompt"), 1u);
}

TEST(NaturalPass, ChangesOverlappingTheDeepChecksIssuesAreNotScored) {
    ScoringBackend backend;
    backend.answers.insert_or_assign(kRewritePrompt, std::string(kRewrite));
    Issue found;
    found.start = 4;  // inside "make"
    found.end = 8;
    ::testing::internal::CaptureStderr();
    EXPECT_TRUE(run(backend, kText, plain_settings(), {found}).empty());
    // The change is still counted in the log, but the margins are empty because it was left out
    // before scoring.
    EXPECT_EQ(::testing::internal::GetCapturedStderr().rfind("[llm] natural: 1 changes, margins [], kept 0; rewrite ", 0),
              0u);
    EXPECT_EQ(count_calls(backend, "logprob"), 0u);
    Issue elsewhere;
    elsewhere.start = 6;  // right after "make"
    elsewhere.end = 8;
    run(backend, kText, plain_settings(), {elsewhere});
    // The first run added no scoring calls to this backend, so both belong to the second: the
    // original and the variant. Ranges that merely touch at byte 6 do not overlap.
    EXPECT_EQ(count_calls(backend, "logprob"), 2u);
}

TEST(NaturalPass, JsonExplanationsAndTheDebugPrefix) {
    ScoringBackend backend;
    backend.answers.insert_or_assign(kRewritePrompt, std::string(kRewrite));
    backend.scores.insert_or_assign(kText, LogProb{-20.0, 8});
    // The gain is 4.271 with one token fewer, so it must exceed 3.0 + 1 = 4.0. At the usual margin
    // of 3.5 the limit would be 4.5 and the change would be dropped.
    backend.scores.insert_or_assign(kRewrite, LogProb{-15.729, 7});
    const std::string explain_prompt = "<prompt:TEXT: I make a photo of it.\nCHANGES:\n1. \"make\" -> \"take\"\n>";
    backend.answers.insert_or_assign(explain_prompt, std::string(R"({"changes":[{"category":"collocation","explanation":"Take a photo."}]})"));
    auto issues = run(backend, kText, Settings{3.0, ExplainMode::Json, true});
    ASSERT_EQ(issues.size(), 1u);
    // The prefix shows the gain rounded to two places, without the token allowance taken off, and
    // the token difference 7 - 8 = -1.
    EXPECT_EQ(issues[0].message, "[natural m=4.27 d=-1] Take a photo.");
    EXPECT_EQ(issues[0].category, "collocation");
    const auto calls = backend.calls();
    // The grammar is built for the number of changes, here one. The token limit is the same as for
    // a plain explanation.
    EXPECT_EQ(calls.back(), "generate_aside " + explain_prompt + " [grammar " + explain_grammar(1) + ", 90]");
    // The call before the last one built the explanation's prompt, whose system text asks for JSON
    // in this mode.
    EXPECT_NE(calls[calls.size() - 2].find("Answer with JSON only., 0 shots)"), std::string::npos);
}

TEST(NaturalPass, FailuresGiveNoIssuesAndClearTheMemory) {
    {
        ScoringBackend backend;
        // The first failure point: the rewrite prompt cannot be built, so nothing is generated.
        backend.prompt_errors[kText] = "chat template: broken";
        ::testing::internal::CaptureStderr();
        EXPECT_TRUE(run(backend).empty());
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[llm] natural pass failed: chat template: broken\n");
        EXPECT_EQ(backend.calls().back(), "clear_memory");
    }
    {
        ScoringBackend backend;
        // The second failure point: the prompt is built but generating the rewrite fails.
        backend.answers.insert_or_assign(kRewritePrompt, Error{"decode: no room"});
        EXPECT_TRUE(run(backend).empty());
        EXPECT_EQ(backend.calls().back(), "clear_memory");
    }
    {
        ScoringBackend backend;
        backend.answers.insert_or_assign(kRewritePrompt, std::string(kRewrite));
        // The third failure point: the rewrite arrives but its score fails. The change cannot be
        // judged, so it is not reported.
        backend.scores.insert_or_assign(kRewrite, Error{"too long to score (5000 tokens)"});
        EXPECT_TRUE(run(backend).empty());
        EXPECT_EQ(backend.calls().back(), "clear_memory");
    }
    {
        // A failed explanation only loses the explanations; nothing is cleared.
        ScoringBackend backend;
        backend.answers.insert_or_assign(kRewritePrompt, std::string(kRewrite));
        backend.scores.insert_or_assign(kText, LogProb{-20.0, 8});
        backend.scores.insert_or_assign(kRewrite, LogProb{-10.0, 8});
        backend.answers.insert_or_assign("<prompt:TEXT: I make a photo of it.\nCHANGES:\n1. \"make\" -> \"take\"\n>", Error{"decode: failed"});
        ::testing::internal::CaptureStderr();
        auto issues = run(backend);
        EXPECT_EQ(::testing::internal::GetCapturedStderr().rfind("[llm] natural explain failed: decode: failed\n", 0), 0u);
        ASSERT_EQ(issues.size(), 1u);
        // The change was already accepted by its score, so it falls back to the same category and
        // empty message as in the mode without explanations.
        EXPECT_EQ(issues[0].category, "word_choice");
        EXPECT_EQ(issues[0].message, "");
        EXPECT_EQ(count_calls(backend, "clear_memory"), 0u);
    }
}

TEST(NaturalPass, ARewriteWithoutChangesCostsNoScoring) {
    ScoringBackend backend;
    // The rewrite differs from the text by surrounding quotes and its final mark. Neither counts
    // as a change, so there is nothing to score.
    backend.answers.insert_or_assign(kRewritePrompt, std::string("\"I make a photo of it!\""));
    EXPECT_TRUE(run(backend).empty());
    EXPECT_EQ(count_calls(backend, "logprob"), 0u);
}

}  // namespace
}  // namespace quillmore_engine::natural
