// The deep check over a scripted model: its prompt and grammar, the example answer placed in the
// text, the cache and its key, the tone filter, the natural pass's conditions, the order of the
// findings, and every failure.
#include "assist/deep_check.h"

#include "assist/tone.h"
#include "reply_log.h"
#include "scoring_backend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace quillmore_engine::deep_check {
namespace {

using llm::CheckJob;
using llm::LogProb;
using llm::ReplyLog;
using llm::ScoringBackend;
using llm::ScriptedBackend;
using nlohmann::json;

// The answer below quotes words of this text, and the check has to find them again to give each
// issue its start and end. The same answer is also expected as the one worked example in the
// prompt, so changing either constant affects the tests of both.
constexpr const char* kExampleText =
    "I am agree with you, but it depend of the budget. However, we have enough budget.";
constexpr const char* kExampleAnswer =
    R"({"edits":[{"original":"am agree","replacement":"agree","category":"verb_form","explanation":"'Agree' is already a verb, so say 'I agree', not 'I am agree'."},{"original":"depend of","replacement":"depends on","category":"preposition","explanation":"After 'it' the verb takes -s, and 'depend' is followed by 'on'."}],"logic":[{"span":"However","type":"connector","question":"Nothing here contrasts with the previous sentence. Did you mean 'Luckily' or 'And'?","fix":"Luckily"}]})";

// The scripted backend looks answers up by the rendered prompt, so this must match what the check
// builds for a neutral tone. Tests with another tone build the key through
// tone::check_user_message instead.
std::string check_prompt(const std::string& text) { return "<prompt:TEXT: " + text + ">"; }

// The defaults give a neutral check without level or native language. An absent level and an empty
// one are different inputs, which is why these stay optional rather than plain strings.
CheckJob job(std::string text, std::uint64_t id = 1, std::optional<std::string> level = std::nullopt,
             std::string tone = "neutral", std::optional<std::string> native_language = std::nullopt) {
    return CheckJob{std::move(text), std::move(tone), std::move(level), std::move(native_language), id};
}

// Ends are exclusive: "am agree" in the example text is {2, 10}, eight characters from offset 2.
std::vector<std::pair<std::uint64_t, std::uint64_t>> spans(const json& reply) {
    std::vector<std::pair<std::uint64_t, std::uint64_t>> out;
    for (const json& issue : reply["issues"]) out.emplace_back(issue["start"], issue["end"]);
    return out;
}

// rfind with position 0 can only match at the start, so this counts the calls that begin with the
// prefix and ignores those that merely contain it.
std::size_t count_calls(const ScriptedBackend& backend, std::string_view prefix) {
    std::size_t n = 0;
    for (const std::string& c : backend.calls()) n += c.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
}

// Each test gets its own backend, cache and log, but the checks within one test share them. That
// lets a later check hit the cache filled by an earlier one, and makes call counts add up over the
// whole test.
class DeepCheck : public ::testing::Test {
protected:
    // With the natural pass off, a check makes at most one generation, which the exact call lists
    // and counts below depend on. Tests of the pass itself undo this setting first.
    void SetUp() override { setenv("QUILLMORE_NATURAL", "0", 1); }
    // The environment belongs to the whole process, so the setting would otherwise carry over into
    // later tests.
    void TearDown() override { unsetenv("QUILLMORE_NATURAL"); }

    json check(CheckJob j) {
        // The log keeps the lines of earlier checks too, so the reply to this one is the last
        // line.
        run_check(backend, cache, std::move(j), log.writer());
        return log.lines().back();
    }

    ScoringBackend backend;
    DeepCheckCache cache;
    ReplyLog log;
};

TEST_F(DeepCheck, TheExampleAnswerBecomesThreeIssues) {
    backend.answers.insert_or_assign(check_prompt(kExampleText), std::string(kExampleAnswer));
    json reply = check(job(kExampleText, 7));
    EXPECT_EQ(reply["id"], 7);
    EXPECT_EQ(reply["ok"], true);
    EXPECT_TRUE(reply["ms"].is_number_unsigned());
    EXPECT_FALSE(reply.contains("cached"));
    // Two edits and one logic item give three issues. "depend of" starts at 28 and is nine
    // characters long, hence 37; "However" covers 50 to 57.
    EXPECT_EQ(spans(reply), (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{2, 10}, {28, 37}, {50, 57}}));
    EXPECT_EQ(reply["issues"][2],
              (json{{"start", 50}, {"end", 57}, {"original", "However"}, {"suggestions", {"Luckily"}},
                    {"kind", "logic"}, {"category", "connector"},
                    {"message", "Nothing here contrasts with the previous sentence. Did you mean 'Luckily' or 'And'?"},
                    {"source", "llm"}, {"severity", "question"}}));

    const auto calls = backend.calls();
    // Exactly two calls: one renders the prompt, one generates under the grammar with a limit of
    // 700. A third would mean that the natural pass ran.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], "build_prompt TEXT: " + std::string(kExampleText) + " (system " +
                            check_system_prompt(std::nullopt, std::nullopt) + ", 1 shots)");
    EXPECT_EQ(calls[1], "generate " + check_prompt(kExampleText) + " [grammar " + check_grammar() + ", 700]");
}

TEST_F(DeepCheck, ASecondCheckOfTheSameTextComesFromTheCache) {
    backend.answers.insert_or_assign(check_prompt(kExampleText), std::string(kExampleAnswer));
    json first = check(job(kExampleText, 1, "B1", "neutral", "Polish"));
    // The reply carries the new request's id but the stored issues. A cached reply is marked as
    // such and has no time, while a computed one has the time and no mark.
    json second = check(job(kExampleText, 2, "B1", "neutral", "Spanish"));  // the native language is not in the key
    EXPECT_EQ(second["id"], 2);
    EXPECT_EQ(second["ok"], true);
    EXPECT_EQ(second["cached"], true);
    EXPECT_FALSE(second.contains("ms"));
    EXPECT_EQ(second["issues"], first["issues"]);
    EXPECT_EQ(count_calls(backend, "generate"), 1u);

    // Another level, no level, an empty level or another tone is another key.
    check(job(kExampleText, 3, "B2"));
    check(job(kExampleText, 4));
    check(job(kExampleText, 5, ""));
    // The formal tone changes the user message and so the prompt, which therefore needs a scripted
    // answer of its own.
    backend.answers.insert_or_assign("<prompt:" + tone::check_user_message(kExampleText, "formal") + ">",
                                     std::string(kExampleAnswer));
    check(job(kExampleText, 6, "B1", "formal"));
    // One generation for the first check, three for the other levels and one for the formal tone
    // make five, each with its own cache entry.
    EXPECT_EQ(count_calls(backend, "generate"), 5u);
    EXPECT_EQ(cache.size(), 5u);
}

TEST_F(DeepCheck, TheCacheIsEmptiedWhenItHoldsMoreThan500) {
    // The limit is tested before a new entry goes in, not after. At 501 entries nothing is dropped
    // yet; the next store finds more than 500, empties the cache and leaves just its own entry.
    for (int i = 0; i < 501; ++i) cache.store(std::string("key ") + std::to_string(i), {});
    EXPECT_EQ(cache.size(), 501u);
    EXPECT_NE(cache.find("key 0"), nullptr);
    backend.answers.insert_or_assign(check_prompt("Hi."), std::string(R"({"edits":[],"logic":[]})"));
    check(job("Hi."));
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.find("key 0"), nullptr);

    DeepCheckCache small;
    // Exactly 500 is not over the limit, so the next entry is added and the size reaches 501, the
    // largest the cache gets.
    for (int i = 0; i < 500; ++i) small.store(std::string("key ") + std::to_string(i), {});
    small.store("one more", {});
    EXPECT_EQ(small.size(), 501u);
}

TEST_F(DeepCheck, TheSystemPromptsLevelAndLanguage) {
    // Only an absent level or language gets the default words. An empty string is put in as it is,
    // which is why the cache must keep "no level" and "empty level" apart.
    const std::string defaults = check_system_prompt(std::nullopt, std::nullopt);
    EXPECT_EQ(defaults.rfind("You are a careful English writing tutor. The writer is an English learner (level: "
                             "intermediate; native language: unknown). Find real mistakes in TEXT:",
                             0),
              0u);
    EXPECT_NE(check_system_prompt(std::string(""), std::string("")).find("(level: ; native language: )"),
              std::string::npos);
    EXPECT_NE(check_system_prompt(std::string("B1"), std::string("Polish")).find("(level: B1; native language: Polish)"),
              std::string::npos);
    const std::string end = "copy the exact words into \"span\" and leave \"fix\" empty.\nAnswer with JSON only.";
    EXPECT_EQ(defaults.substr(defaults.size() - end.size()), end);
    // Eight line feeds and none at the end make nine lines.
    EXPECT_EQ(std::count(defaults.begin(), defaults.end(), '\n'), 8);
    EXPECT_EQ(check_shots().size(), 1u);
    // The example shown to the model is the very answer that the first test turns into issues, so
    // the model is never taught a form the check can't read.
    EXPECT_EQ(check_shots()[0].second, kExampleAnswer);
}

TEST_F(DeepCheck, TheAnswerGrammar) {
    // The repeat counts bound the answer: one edit plus up to nine more gives ten, one logic item
    // plus up to four gives five, and a string holds at most 300 characters or escapes. Both lists
    // may be empty, but both keys are required, in this order.
    EXPECT_EQ(check_grammar(),
              "\n"
              "root     ::= \"{\" ws \"\\\"edits\\\"\" ws \":\" ws edits ws \",\" ws \"\\\"logic\\\"\" ws \":\" ws logics ws \"}\"\n"
              "edits    ::= \"[\" ws ( edit ( ws \",\" ws edit ){0,9} )? ws \"]\"\n"
              "edit     ::= \"{\" ws \"\\\"original\\\"\" ws \":\" ws string ws \",\" ws \"\\\"replacement\\\"\" ws \":\" ws "
              "string ws \",\" ws \"\\\"category\\\"\" ws \":\" ws category ws \",\" ws \"\\\"explanation\\\"\" ws \":\" ws "
              "string ws \"}\"\n"
              "logics   ::= \"[\" ws ( logic ( ws \",\" ws logic ){0,4} )? ws \"]\"\n"
              "logic    ::= \"{\" ws \"\\\"span\\\"\" ws \":\" ws string ws \",\" ws \"\\\"type\\\"\" ws \":\" ws ltype ws \",\" "
              "ws \"\\\"question\\\"\" ws \":\" ws string ws \",\" ws \"\\\"fix\\\"\" ws \":\" ws string ws \"}\"\n"
              "ltype    ::= \"\\\"connector\\\"\" | \"\\\"contradiction\\\"\" | \"\\\"tense_drift\\\"\" | \"\\\"vague_pronoun\\\"\"\n"
              "category ::= \"\\\"spelling\\\"\" | \"\\\"article\\\"\" | \"\\\"preposition\\\"\" | \"\\\"verb_tense\\\"\" | "
              "\"\\\"verb_form\\\"\" | \"\\\"agreement\\\"\" | \"\\\"word_order\\\"\" | \"\\\"collocation\\\"\" | "
              "\"\\\"word_choice\\\"\" | \"\\\"punctuation\\\"\" | \"\\\"capitalization\\\"\" | \"\\\"register\\\"\" | "
              "\"\\\"redundancy\\\"\" | \"\\\"grammar\\\"\"\n"
              "string   ::= \"\\\"\" ( [^\"\\\\\\x7F\\x00-\\x1F] | \"\\\\\" ( [\"\\\\/bfnrt] | \"u\" [0-9a-fA-F] [0-9a-fA-F] "
              "[0-9a-fA-F] [0-9a-fA-F] ) ){0,300} \"\\\"\"\n"
              "ws       ::= | \" \" | \"\\n\" [ \\t]{0,8}\n");
}

TEST_F(DeepCheck, EmptyListsAndTheToneFilter) {
    backend.answers.insert_or_assign(check_prompt("All good."), std::string(R"({"edits":[],"logic":[]})"));
    json reply = check(job("All good."));
    // The time differs from run to run, so it is copied from the reply itself; comparing whole
    // objects still shows that no other key is present.
    EXPECT_EQ(reply, (json{{"id", 1}, {"ok", true}, {"issues", json::array()}, {"ms", reply["ms"]}}));

    // In casual text a register finding goes, a real mistake stays.
    const std::string text = "hey u, he go home";
    const std::string user = "<prompt:" + tone::check_user_message(text, "casual") + ">";
    // The finding on "hey" has the category register and is dropped. The one on "go" is an
    // agreement mistake and stays, at 10 to 12.
    backend.answers.insert_or_assign(
        user, std::string(R"({"edits":[{"original":"hey","replacement":"Hello","category":"register"},
                                        {"original":"go","replacement":"goes","category":"agreement"}],"logic":[]})"));
    reply = check(job(text, 2, std::nullopt, "casual"));
    EXPECT_EQ(spans(reply), (std::vector<std::pair<std::uint64_t, std::uint64_t>>{{10, 12}}));
}

TEST_F(DeepCheck, FailuresAreRepliedAndNeverCached) {
    // When the prompt can't be rendered nothing has been decoded, so the model's memory is left
    // alone. A failed generation, in contrast, has to be followed by clearing it.
    backend.prompt_errors.insert_or_assign("TEXT: broken", "chat message: NUL");
    json reply = check(job("broken", 3));
    EXPECT_EQ(reply, (json{{"id", 3}, {"ok", false}, {"error", "chat message: NUL"}}));
    EXPECT_EQ(count_calls(backend, "clear_memory"), 0u);

    backend.answers.insert_or_assign(check_prompt("Hi."), Error{"decode: no room left"});
    reply = check(job("Hi.", 4));
    EXPECT_EQ(reply, (json{{"id", 4}, {"ok", false}, {"error", "decode: no room left"}}));
    EXPECT_EQ(backend.calls().back(), "clear_memory");

    // An answer cut off at the token limit.
    backend.answers.insert_or_assign(check_prompt("Hi."), std::string(R"({"edits":[{"original":"Hi)"));
    reply = check(job("Hi.", 5));
    EXPECT_EQ(reply["ok"], false);
    // Only the start is compared, since the rest is the JSON parser's own message.
    EXPECT_EQ(reply["error"].get<std::string>().rfind("bad LLM JSON: ", 0), 0u) << reply;
    EXPECT_EQ(cache.size(), 0u);

    backend.answers.insert_or_assign(check_prompt("Hi."), std::string(R"({"edits":[],"logic":[]})"));
    EXPECT_EQ(check(job("Hi.", 6))["ok"], true);
    // All three "Hi." checks reached the model, so neither failure was served from the cache. The
    // "broken" one stopped before generating.
    EXPECT_EQ(count_calls(backend, "generate"), 3u);
}

TEST_F(DeepCheck, TheLogLineOfEachOutcome) {
    // A computed check counts the text's characters, not its bytes.
    const std::string text = "Caf\u00e9 au lait.";
    backend.answers.insert_or_assign(check_prompt(text), std::string(R"({"edits":[],"logic":[]})"));
    ::testing::internal::CaptureStderr();
    check(job(text, 1));
    const std::string computed = ::testing::internal::GetCapturedStderr();
    // The text has 13 characters, while the accented letter takes two bytes in UTF-8, which would
    // make 14. The time in the middle varies, so only the two ends of the line are compared.
    EXPECT_EQ(computed.rfind("[llm] 13 chars -> 0 issues in ", 0), 0u) << computed;
    EXPECT_EQ(computed.substr(computed.size() - 4), " ms\n") << computed;
    EXPECT_EQ(std::count(computed.begin(), computed.end(), '\n'), 1);

    // A cache hit and a rendering failure log nothing.
    backend.prompt_errors.insert_or_assign("TEXT: broken", "chat message: NUL");
    ::testing::internal::CaptureStderr();
    // The same text under another id still hits the cache, because the id isn't part of the key.
    check(job(text, 2));
    check(job("broken", 3));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");

    backend.answers.insert_or_assign(check_prompt("Hi."), Error{"decode: no room left"});
    ::testing::internal::CaptureStderr();
    check(job("Hi.", 4));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[llm] generate failed: decode: no room left\n");

    backend.answers.insert_or_assign(check_prompt("Hi."), std::string("not json"));
    ::testing::internal::CaptureStderr();
    const json bad = check(job("Hi.", 5));
    // The log line repeats the error of the reply word for word, after its prefix.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[llm] " + bad["error"].get<std::string>() + "\n");
}

TEST_F(DeepCheck, WhenTheNaturalPassRuns) {
    auto natural_runs = [&](const std::string& text, const char* tone, const char* env) {
        if (env) {
            setenv("QUILLMORE_NATURAL", env, 1);
        } else {
            unsetenv("QUILLMORE_NATURAL");
        }
        // A new backend and cache for each call keep a cached result or an earlier call from
        // deciding the answer, as the same text comes up several times.
        ScoringBackend fresh;
        fresh.answers.insert_or_assign("<prompt:" + tone::check_user_message(text, tone) + ">",
                                       std::string(R"({"edits":[],"logic":[]})"));
        DeepCheckCache empty;
        ReplyLog lines;
        run_check(fresh, empty, job(text, 1, std::nullopt, tone), lines.writer());
        // The pass's rewrite is the only free-text generation.
        for (const std::string& c : fresh.calls()) {
            // The recorded calls are inspected, not the reply: no rewrite is scripted, so the
            // issues couldn't tell whether the pass had run.
            if (c.find(" [free, ") != std::string::npos) return true;
        }
        return false;
    };
    EXPECT_TRUE(natural_runs("Hi there.", "neutral", nullptr));
    // Only the exact value "0" turns the pass off. "00", "false" and an empty value leave it on,
    // just like an unset variable.
    EXPECT_FALSE(natural_runs("Hi there.", "neutral", "0"));
    EXPECT_TRUE(natural_runs("Hi there.", "neutral", "00"));
    EXPECT_TRUE(natural_runs("Hi there.", "neutral", "false"));
    EXPECT_TRUE(natural_runs("Hi there.", "neutral", ""));
    EXPECT_FALSE(natural_runs("Hi there.", "spoken", nullptr));
    EXPECT_TRUE(natural_runs("Hi there.", "casual", nullptr));
    // The length limit is inclusive: 1200 still runs, 1201 doesn't.
    EXPECT_TRUE(natural_runs(std::string(1200, 'a'), "neutral", nullptr));
    EXPECT_FALSE(natural_runs(std::string(1201, 'a'), "neutral", nullptr));
    // The limit counts bytes, unlike the log line. 600 two-byte letters are exactly 1200 bytes and
    // pass; one more "a" makes 1201, though that is only 601 characters.
    std::string two_byte;
    for (int i = 0; i < 600; ++i) two_byte += "\u00e9";
    EXPECT_TRUE(natural_runs(two_byte, "neutral", nullptr));
    EXPECT_FALSE(natural_runs(two_byte + "a", "neutral", nullptr));
}

TEST_F(DeepCheck, FindingsAreSortedEditsThenLogicThenNatural) {
    // The fixture switched the natural pass off, and this test needs its findings.
    unsetenv("QUILLMORE_NATURAL");
    const std::string text = "So I make a photo.";
    backend.answers.insert_or_assign(
        check_prompt(text),
        std::string(R"({"edits":[{"original":"photo","replacement":"picture","category":"word_choice"}],
                        "logic":[{"span":"So","type":"connector","question":"Why so?","fix":"And"},
                                 {"span":"photo","type":"vague_pronoun","question":"Which photo?","fix":""}]})"));
    // The rewrite prompt holds the bare text without "TEXT: ", so it doesn't clash with the
    // check's own answer. The rewrite differs from the text in two places, "So" and "make".
    backend.answers.insert_or_assign("<prompt:" + text + ">", std::string("And I take a photo."));
    backend.scores.insert_or_assign(text, LogProb{-30.0, 8});
    backend.scores.insert_or_assign("So I take a photo.", LogProb{-20.0, 8});
    backend.scores.insert_or_assign("And I make a photo.", LogProb{-20.0, 8});
    json reply = check(job(text));
    ASSERT_EQ(reply["ok"], true) << reply;
    std::vector<std::string> order;
    // Category and words together identify a finding, which is needed to tell apart the two on
    // "photo": they share a position, and only the order of the passes separates them.
    for (const json& issue : reply["issues"]) order.push_back(issue["category"].get<std::string>() + ":" +
                                                             issue["original"].get<std::string>());
    // The natural "So" overlaps the logic item on "So", which the pass keeps clear of, so only
    // "make" is scored; "photo" comes as edit, then logic item.
    EXPECT_EQ(order, (std::vector<std::string>{"connector:So", "word_choice:make", "word_choice:photo",
                                               "vague_pronoun:photo"}));
}

}  // namespace
}  // namespace quillmore_engine::deep_check
