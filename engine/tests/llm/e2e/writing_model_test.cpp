// The writing commands through the real binary with the test models. The zero model's answers
// are predictable (under a grammar it always takes the lowest token the grammar allows), so its
// replies are exact; with the random model every reply must keep its shape.
#include "model_requests.h"

#include "test_support.h"

#include <gtest/gtest.h>

#include <thread>

namespace quillmore_engine::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Puts the model path first and appends the test's own arguments after it, so with_model("zero",
// {"--db", db}) gives --model, the path, --db, db. Both environment variables are passed without a
// value, so the model under test comes from the argument list alone.
EngineOptions with_model(const char* name, std::vector<std::string> more_args = {}) {
    std::vector<std::string> args = {"--model", model(name)};
    args.insert(args.end(), more_args.begin(), more_args.end());
    return EngineOptions{args, {{"QUILLMORE_MODEL", std::nullopt}, {"QUILLMORE_NATURAL", std::nullopt}}};
}

const json kFixes = json::array({{{"category", "agreement"}, {"kind", "grammar"}, {"source", "llm"}, {"original", "has"},
                                  {"replacement", "have"}, {"message", "Use have."}, {"outcome", "accepted"}}});

// Three requests for the same text show what the cache tells apart: another native language still
// hits the entry, another tone does not.
TEST(WritingWithTheZeroModel, TheDeepCheckFindsNothingAndThenAnswersFromItsCache) {
    EngineProcess engine(with_model("zero"));
    engine.expect_ready();
    json first = ask(engine, 1, "check_deep", {{"text", "I has a cat."}, {"level", "B1"}});
    EXPECT_EQ(first["ok"], true) << first;
    EXPECT_EQ(first["issues"], json::array());
    EXPECT_TRUE(first["ms"].is_number_unsigned());
    EXPECT_FALSE(first.contains("cached"));
    // The added native_language does not stop the answer from coming out of the cache. Comparing
    // the whole object also shows that a cached reply has no "ms", unlike the first one.
    json second = ask(engine, 2, "check_deep", {{"text", "I has a cat."}, {"level", "B1"}, {"native_language", "Polish"}});
    EXPECT_EQ(second, (json{{"id", 2}, {"ok", true}, {"cached", true}, {"issues", json::array()}}));
    // The first request named no tone, so a spoken check of the same text must be worked out anew.
    // The leading space and the capitals are part of the case: the tone still has to count as
    // spoken.
    json spoken = ask(engine, 3, "check_deep", {{"text", "I has a cat."}, {"level", "B1"}, {"tone", " SPOKEN"}});
    EXPECT_FALSE(spoken.contains("cached")) << spoken;
    // Closing the input lets the engine finish and exit. The log is read after that, when nothing
    // more can be added to it.
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(kGenerationTimeout), 0);
    const std::string log = engine.error_output();
    EXPECT_NE(log.find("[llm] 12 chars -> 0 issues in "), std::string::npos) << log;
    // The natural pass ran for the first text only (spoken text gets none).
    EXPECT_NE(log.find("[llm] natural: 0 changes, margins [], kept 0; rewrite "), std::string::npos) << log;
}

// The zero model fills a string with "!" until its tokens run out, so none of the three answers is
// complete JSON. Each command has to turn that into an error reply while the engine keeps running
// for the next request.
TEST(WritingWithTheZeroModel, RewriteAndExplainAnswersAreCutOff) {
    EngineProcess engine(with_model("zero"));
    engine.expect_ready();
    json rewrite = ask(engine, 1, "rewrite", {{"text", "I has a cat."}, {"style", "formal"}});
    EXPECT_EQ(rewrite["ok"], false);
    // A rewrite gives the learner a fixed sentence, while explain and meaning below report the
    // JSON error itself. The style and the time are in the reply even though it failed.
    EXPECT_EQ(rewrite["error"], "The model's answer was cut off or malformed. Try again or pick another style.");
    EXPECT_EQ(rewrite["style"], "formal");
    EXPECT_TRUE(rewrite["ms"].is_number_unsigned());

    json explain = ask(engine, 2, "explain", {{"original", "has"}, {"replacement", "have"}, {"category", "agreement"}});
    EXPECT_EQ(explain["ok"], false);
    // rfind with position 0 can match at the very start only, so a result of 0 means "begins
    // with". The rest of the message is the parser's wording and is left open.
    EXPECT_EQ(explain["error"].get<std::string>().rfind("bad explain JSON (", 0), 0u) << explain;
    // A run of "!" could come only from the model's answer, so finding none shows that the error
    // does not quote it.
    EXPECT_EQ(explain["error"].get<std::string>().find("!!!"), std::string::npos) << explain;

    json meaning = ask(engine, 3, "meaning", {{"text", "bank"}});
    EXPECT_EQ(meaning["ok"], false);
    EXPECT_EQ(meaning["error"].get<std::string>().rfind("bad meaning JSON (", 0), 0u) << meaning;
    EXPECT_TRUE(meaning["ms"].is_number_unsigned());
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(kGenerationTimeout), 0);
    const std::string log = engine.error_output();
    EXPECT_NE(log.find("[engine] rewrite rejected (The model's answer was cut off or malformed. Try again or pick "
                       "another style.)\n"),
              std::string::npos)
        << log;
    // The model's answers echo the learner's text, so none reaches the log.
    EXPECT_EQ(log.find("!!!"), std::string::npos) << log;
    EXPECT_NE(log.find("[explain] bad explain JSON ("), std::string::npos) << log;
    EXPECT_NE(log.find("[meaning] rejected (bad meaning JSON ("), std::string::npos) << log;
}

// Follows one verdict through its three outlets: the reply, the events table and the log.
TEST(WritingWithTheZeroModel, TheFixChainVerdictIsRecorded) {
    TempDir dir;
    const std::string db = dir.file("q.sqlite");
    EngineProcess engine(with_model("zero", {"--db", db}));
    engine.expect_ready();
    // A change the rules find no mistake in, so the model gives the verdict.
    const json fixes = json::array({{{"category", "word_choice"}, {"kind", "grammar"}, {"source", "llm"},
                                     {"original", "got"}, {"replacement", "have"}, {"message", "Use have."},
                                     {"outcome", "accepted"}}});
    // The two sentences differ in "got" and "have" alone, which is the pair the reply must name. A
    // model verdict of "correct" means the earlier wording was no mistake, and the reply calls
    // that "style".
    json verdict = ask(engine, 1, "feedback_chain", {{"before", "I got a cat"}, {"after", "I have a cat"}, {"fixes", fixes}});
    // Of "correct" and "mistake" the zero model takes "correct", whose first token has the lower id.
    EXPECT_EQ(verdict, (json{{"id", 1}, {"ok", true}, {"result", "style"}, {"original", "got"}, {"replacement", "have"}}))
        << verdict;
    // The engine has exited before the test opens the database, so the rows it reads are final.
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(kGenerationTimeout), 0);
    RawDb raw(db);
    // The inner query sorts by id before group_concat joins the outcomes, which makes the order of
    // writing visible: here "chained,style".
    EXPECT_EQ(raw.text("SELECT group_concat(outcome, ',') FROM (SELECT outcome FROM events ORDER BY id)"),
              "chained," + verdict["result"].get<std::string>());
    // The verdict is logged, never the words.
    EXPECT_NE(engine.error_output().find("[chain] " + verdict["result"].get<std::string>() + " in "), std::string::npos);
    EXPECT_EQ(engine.error_output().find("got"), std::string::npos);
}

// Without a model, a request with a mistake in its arguments is told about that mistake; a valid
// one that needs the model is told why there is none. The last three cases are answered in full
// without it.
TEST(WritingWithoutAModel, ChecksComeFirstAndTheRestNamesTheStatus) {
    EngineProcess engine(EngineOptions{{}, {{"QUILLMORE_MODEL", std::nullopt}}});
    engine.expect_ready();
    // Pairs of a request and its exact reply, sent in this order to one engine. A blank text still
    // reports the default style "natural", "Casual" comes back in lower case, and a second space
    // between words counts as "unchanged". An empty {} becomes a JSON null and marks a reply that
    // is not compared whole.
    const std::pair<std::string, json> cases[] = {
        {line(1, "rewrite", {{"text", " "}}),
         {{"id", 1}, {"ok", false}, {"error", "Select some text to rewrite first."}, {"style", "natural"}}},
        {line(2, "rewrite", {{"text", "Hi"}, {"style", "Casual"}}),
         {{"id", 2}, {"ok", false}, {"error", "unknown style \"casual\" (natural, formal, friendly, shorter)"}}},
        {line(3, "rewrite", {{"text", "Hi there"}}),
         {{"id", 3}, {"ok", false}, {"error", "local model unavailable: no model configured"}}},
        {line(4, "explain", {{"original", "  "}}), {{"id", 4}, {"ok", false}, {"error", "missing original"}}},
        {line(5, "explain", {{"original", "has"}}),
         {{"id", 5}, {"ok", false}, {"error", "local model unavailable: no model configured"}}},
        {line(6, "meaning", {{"text", "123"}}), {{"id", 6}, {"ok", false}, {"error", "There are no words to explain."}}},
        {line(7, "meaning", {{"text", "bank"}}),
         {{"id", 7}, {"ok", false}, {"error", "local model unavailable: no model configured"}}},
        // The rules see the mistake in "I has", so no model is needed. Started without --db, the
        // engine records into memory and says so.
        {line(8, "feedback_chain", {{"before", "I has a cat"}, {"after", "I have a cat"}, {"fixes", kFixes}}),
         {{"id", 8}, {"ok", true}, {"result", "mistake"}, {"original", "has"}, {"replacement", "have"}, {"stored", "memory"}}},
        {line(9, "feedback_chain", {{"before", "I has a cat"}, {"after", "I  has a cat"}, {"fixes", kFixes}}),
         {{"id", 9}, {"ok", true}, {"result", "unchanged"}, {"stored", "memory"}}},
        {line(10, "check_fast", {{"text", "ok u"}, {"tone", "casual"}}), {}},
    };
    for (const auto& [request, reply] : cases) {
        json got = engine.request(request);
        // For the null entry the test looks at the issues alone: the casual "ok u" must raise
        // none.
        if (reply.is_null()) {
            EXPECT_EQ(got["issues"], json::array()) << got;
        } else {
            // Comparing whole objects also fails on a key too many or too few.
            EXPECT_EQ(got, reply) << request;
        }
    }
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(), 0);
}

TEST(WritingWithTheRandomModel, RepliesKeepTheirShape) {
    TempDir dir;
    EngineProcess engine(with_model("random", {"--db", dir.file("q.sqlite")}));
    engine.expect_ready();
    // An ASSERT that fails here leaves the lambda, not the test, so the requests after it still
    // run. The lambda must return void for ASSERT to compile.
    auto expect_shape = [](const json& reply, const std::vector<const char*>& success_keys) {
        ASSERT_TRUE(reply.contains("ok")) << reply;
        // Random weights may give an answer the engine has to refuse, so both outcomes pass as
        // long as each has its own keys.
        if (reply["ok"] == true) {
            for (const char* key : success_keys) EXPECT_TRUE(reply.contains(key)) << key << " in " << reply;
        } else {
            EXPECT_TRUE(reply["error"].is_string()) << reply;
        }
    };
    // Each request takes the next id: three checks use 1 to 3, four rewrites 4 to 7, explain 8,
    // the meanings 9 to 11 and the fix chain 12, which leaves 13 for the ping.
    int id = 1;
    for (const char* tone : {"neutral", "casual", "spoken"}) {
        json reply = ask(engine, id++, "check_deep", {{"text", "Yesterday I go to store and buyed a apple."}, {"tone", tone}});
        expect_shape(reply, {"issues"});
        if (reply["ok"] == true) {
            // An empty list passes too, since the number of issues a random model reports is not
            // fixed.
            for (const json& issue : reply["issues"]) {
                for (const char* key : {"start", "end", "original", "suggestions", "kind", "category", "message",
                                        "source", "severity"}) {
                    EXPECT_TRUE(issue.contains(key)) << issue;
                }
                EXPECT_EQ(issue["source"], "llm");
                // Equal offsets are allowed, so an issue may mark a place between characters.
                EXPECT_LE(issue["start"].get<std::uint64_t>(), issue["end"].get<std::uint64_t>());
            }
        }
    }
    // The text has two paragraphs with an empty line between them, and each of the four styles has
    // to cope with that.
    for (const char* style : {"natural", "formal", "friendly", "shorter"}) {
        expect_shape(ask(engine, id++, "rewrite", {{"text", "I has a cat.\n\nIt are nice."}, {"style", style}}),
                     {"text", "style", "unchanged", "ms"});
    }
    expect_shape(ask(engine, id++, "explain", {{"original", "has"}, {"replacement", "have"}, {"sentence", "I has a cat."}}),
                 {"explanation", "example", "ms", "cached"});
    // The three meaning requests expect different keys: a short phrase has a part of speech, a
    // whole sentence has a list of phrases, and a translation names its language.
    expect_shape(ask(engine, id++, "meaning", {{"text", "iron out"}, {"context", "We iron out details."}}),
                 {"kind", "meaning", "part_of_speech", "example"});
    expect_shape(ask(engine, id++, "meaning", {{"text", "The launch was pushed back again."}}),
                 {"kind", "meaning", "phrases"});
    expect_shape(ask(engine, id++, "meaning", {{"text", "bank"}, {"translate", true}, {"native_language", "Spanish"}}),
                 {"kind", "translation", "language"});
    expect_shape(ask(engine, id++, "feedback_chain", {{"before", "I has a cat"}, {"after", "I have a cat"}, {"fixes", kFixes}}),
                 {"result", "original", "replacement"});
    // The engine must still answer an ordinary request after all those random outputs. The id is
    // not raised here because no request follows.
    EXPECT_EQ(engine.request(line(id, "ping")), (json{{"id", id}, {"ok", true}}));
    engine.close_input();
    EXPECT_EQ(engine.wait_exit(kGenerationTimeout), 0);
}

}  // namespace
}  // namespace quillmore_engine::testing
