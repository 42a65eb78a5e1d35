// The explain command: the cleaned request, the prompts, the answer checks, the cache and replies.
#include "assist/explain.h"

#include "generation_capture.h"

#include <gtest/gtest.h>

namespace quillmore_engine::explain {
namespace {

using nlohmann::json;

// The tests follow an explain request from raw JSON to reply. Ask::from_request cleans the fields,
// and the prompts and the cache key are built from the cleaned values. handle then answers from
// the cache or queues a job, whose reply function parses the model's text and stores a good
// result. GenerationCapture takes the worker's place, so a test picks up the job and supplies the
// answer itself. The helper here sets the command, gives the id 1 unless the test names one, and
// goes through the protocol's own decoder.
protocol::Request request(json keys) {
    keys["id"] = keys.value("id", 1);
    keys["cmd"] = "explain";
    return *protocol::decode_request(keys.dump());
}

// Dereferences the result, so it is only for requests with a usable original; a test of a rejected
// request calls from_request itself and reads the error.
Ask ask(json keys) { return *Ask::from_request(request(std::move(keys))); }

TEST(ExplainAsk, CleansTheRequest) {
    // An original made of blanks counts as none, and so does one of the wrong type, with the same
    // message.
    auto missing = Ask::from_request(request({{"original", "   "}, {"replacement", "x"}, {"category", "grammar"}}));
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().message, "missing original");
    EXPECT_EQ(Ask::from_request(request({{"original", 5}})).error().message, "missing original");

    // Runs of blanks, tabs and line breaks become one space and the ends are trimmed. Optional
    // fields of the wrong type are ignored, not rejected: the number 7 gives an empty replacement,
    // and the string "yes" does not switch the native language on. A category of 50 characters is
    // cut to 40, and a blank level counts as absent.
    Ask a = ask({{"original", "  depend \n of  "},
                 {"replacement", 7},
                 {"category", std::string(50, 'c')},
                 {"sentence", "It  depend of\tthe budget."},
                 {"level", "  "},
                 {"native_language", "  Polish  "},
                 {"in_native_language", "yes"}});
    EXPECT_EQ(a.original, "depend of");
    EXPECT_EQ(a.replacement, "");
    EXPECT_EQ(a.category, std::string(40, 'c'));
    EXPECT_EQ(a.sentence, "It depend of the budget.");
    EXPECT_FALSE(a.level);
    EXPECT_EQ(a.native_language, "Polish");
    EXPECT_FALSE(a.in_native_language);

    // Two originals that differ only after character 120 are one entry.
    const std::string long_original(150, 'a');
    EXPECT_EQ(ask({{"original", long_original}}).original, std::string(120, 'a'));
    EXPECT_EQ(ask({{"original", long_original}}).cache_key(),
              ask({{"original", std::string(120, 'a') + "bbb"}}).cache_key());
}

TEST(ExplainAsk, TheMistakeLineAndTheLanguage) {
    struct Case {
        json keys;
        std::string user;
    };
    // An empty replacement normally reads as a removal, but with the hint "Why here?" it reads as
    // unclear logic. The logic category does the same even when a replacement such as "And" is
    // given. Lines for absent fields are left out, and word_choice is shown with a space. The
    // explanation changes language only when both the flag and a language are present; "english"
    // takes the long form just as "Spanish" does.
    const Case cases[] = {
        {{{"original", "depend of"}, {"replacement", "depends on"}, {"category", "word_choice"}, {"message", "Use on."},
          {"sentence", "It depend of it."}},
         "MISTAKE: \"depend of\" -> \"depends on\"\nTYPE: word choice\nHINT: Use on.\nSENTENCE: It depend of it.\n"
         "LANGUAGE: English"},
        {{{"original", "very"}}, "MISTAKE: \"very\" -> (remove it)\nLANGUAGE: English"},
        {{{"original", "very"}, {"message", "Why here?"}},
         "MISTAKE: \"very\" (unclear logic, no single fix)\nHINT: Why here?\nLANGUAGE: English"},
        {{{"original", "However"}, {"replacement", "And"}, {"category", "logic"}},
         "MISTAKE: \"However\" (unclear logic, no single fix)\nTYPE: logic\nLANGUAGE: English"},
        {{{"original", "x"}, {"replacement", "y"}, {"native_language", "Spanish"}, {"in_native_language", true}},
         "MISTAKE: \"x\" -> \"y\"\nLANGUAGE: Spanish (write the explanation in Spanish; the example stays in English)"},
        {{{"original", "x"}, {"replacement", "y"}, {"in_native_language", true}}, "MISTAKE: \"x\" -> \"y\"\nLANGUAGE: English"},
        {{{"original", "x"}, {"replacement", "y"}, {"native_language", "english"}, {"in_native_language", true}},
         "MISTAKE: \"x\" -> \"y\"\nLANGUAGE: english (write the explanation in english; the example stays in English)"},
    };
    for (const Case& c : cases) EXPECT_EQ(ask(c.keys).user_prompt(), c.user) << c.keys.dump();

    Ask spanish = ask({{"original", "x"}, {"native_language", "Spanish"}, {"in_native_language", true}, {"level", "B1"}});
    const std::string system = spanish.system_prompt();
    // The first line is compared in full, the rest only by one phrase and by its four line breaks,
    // which make five lines.
    EXPECT_EQ(system.substr(0, system.find('\n')),
              "You are a friendly English teacher. A learner of English (level: B1; native language: Spanish) made a "
              "mistake, and a checker already showed a one-line hint. Teach the rule behind the mistake in a little "
              "more depth.");
    EXPECT_NE(system.find("2 or 3 short, simple sentences written in Spanish."), std::string::npos);
    EXPECT_EQ(std::count(system.begin(), system.end(), '\n'), 4);
    // Requests with different prompts must not share an entry. The first pair differs only in the
    // language of the explanation; the second sets an absent level against the level "-", so
    // absence needs a form of its own in the key.
    EXPECT_NE(spanish.cache_key(), ask({{"original", "x"}, {"native_language", "Spanish"}, {"level", "B1"}}).cache_key());
    EXPECT_NE(ask({{"original", "x"}}).cache_key(), ask({{"original", "x"}, {"level", "-"}}).cache_key());
    EXPECT_NE(ask({{"original", "x"}}).system_prompt().find("(level: intermediate; native language: unknown)"),
              std::string::npos);
}

TEST(ExplainPrompt, ShotAndGrammar) {
    // The shot has the line layout that user_prompt produces, so a change to the labels there has
    // to be made here as well.
    EXPECT_EQ(shots()[0].first,
              "MISTAKE: \"depend of\" -> \"depends on\"\nTYPE: preposition\nHINT: After 'it' the verb takes -s, and "
              "'depend' is followed by 'on'.\nSENTENCE: It depend of the budget.\nLANGUAGE: English");
    // The grammar fixes the two keys, their order and their lengths: 1 to 500 characters of
    // explanation and 1 to 200 of example, an escape sequence counting as one. White space is
    // bounded too, to nothing, one space, or a line break with at most eight blanks, so the model
    // cannot spend its tokens on it.
    EXPECT_EQ(grammar(),
              "\nroot ::= \"{\" ws \"\\\"explanation\\\"\" ws \":\" ws \"\\\"\" ch{1,500} \"\\\"\" ws \",\" ws "
              "\"\\\"example\\\"\" ws \":\" ws \"\\\"\" ch{1,200} \"\\\"\" ws \"}\"\n"
              "ch   ::= [^\"\\\\\\x7F\\x00-\\x1F] | \"\\\\\" ( [\"\\\\/bfnrt] | \"u\" [0-9a-fA-F] [0-9a-fA-F] [0-9a-fA-F] "
              "[0-9a-fA-F] )\n"
              "ws   ::= | \" \" | \"\\n\" [ \\t]{0,8}\n");
}

// Building the text with dump escapes the quotes in it. nlohmann::json sorts its keys, so the
// example comes before the explanation, the reverse of the grammar's order, and parse has to
// accept that.
std::string answer(std::string explanation, std::string example) {
    return json{{"explanation", explanation}, {"example", example}}.dump();
}

TEST(ExplainParse, TheExplanationAndTheExampleChecks) {
    const std::string good = "Use 'discuss' without 'about': it takes a direct object.";
    struct Case {
        const char* name;
        json keys;
        std::string example;
        std::string kept;  // the example after the checks
    };
    const Case cases[] = {
        {"a good example", {{"original", "discuss about"}, {"replacement", "discuss"}}, "They discussed the plan at noon.",
         "They discussed the plan at noon."},
        {"two words are too few", {{"original", "x"}, {"replacement", "y"}}, "Good  idea.", ""},
        {"repeats the sentence", {{"original", "goed"}, {"replacement", "went"}, {"sentence", "I goed home."}},
         "i goed HOME", ""},
        {"repeats the corrected sentence", {{"original", "goed"}, {"replacement", "went"}, {"sentence", "I goed home now."}},
         "I went home, now!", ""},
        {"repeats the original", {{"original", "a big dog here"}, {"replacement", "big dogs"}}, "A big dog, here!", ""},
        {"contains the mistake", {{"original", "discuss about"}, {"replacement", "discuss"}},
         "We will discuss about the plan tomorrow.", ""},
        {"the replacement holds the original", {{"original", "arrive"}, {"replacement", "arrive at"}},
         "We arrive at noon today.", "We arrive at noon today."},
        {"a logic fix never", {{"original", "however"}, {"replacement", "and"}, {"category", "logic"}},
         "It rained; however, we went out.", "It rained; however, we went out."},
        {"a removal never", {{"original", "very"}, {"replacement", ""}}, "It is very cold today.",
         "It is very cold today."},
        {"two letters never", {{"original", "in"}, {"replacement", "on"}}, "I live in Paris now.", "I live in Paris now."},
    };
    // A dropped example does not fail the answer: the explanation comes through unchanged in each
    // row.
    for (const Case& c : cases) {
        auto parsed = parse(answer(good, c.example), ask(c.keys));
        ASSERT_TRUE(parsed.ok()) << c.name << ": " << parsed.error().message;
        EXPECT_EQ(parsed->explanation, good) << c.name;
        EXPECT_EQ(parsed->example, c.kept) << c.name;
    }
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(parse(answer(good, "Good idea."), ask({{"original", "x"}}))->example, "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[explain] dropped the example (too short)\n")
        << "the example, which echoes the learner's words, is never logged";
    // The answer is cleaned like the request, with line breaks and tabs inside it turned into
    // single spaces.
    auto spaced = parse(answer("  Line one.\n\nLine   two is here. ", " An  example\tsentence here. "), ask({{"original", "x"}}));
    EXPECT_EQ(spaced->explanation, "Line one. Line two is here.");
    EXPECT_EQ(spaced->example, "An example sentence here.");
    // parse cuts 700 characters to its own limit of 600 and does not refuse them; this limit is
    // separate from the 500 in the grammar.
    EXPECT_EQ(parse(answer(std::string(700, 'e'), "An example sentence."), ask({{"original", "x"}}))->explanation.size(),
              600u);
}

TEST(ExplainParse, Failures) {
    const Ask a = ask({{"original", "x"}});
    // 20 characters is the shortest explanation accepted. Falling short is an error, while a poor
    // example is only dropped.
    EXPECT_EQ(parse(answer(std::string(19, 'e'), "An example sentence."), a).error().message, "explanation too short");
    EXPECT_TRUE(parse(answer(std::string(20, 'e'), "An example sentence."), a).ok());
    // An answer that breaks off inside a string, as one does when the tokens run out. Searching
    // with rfind from position 0 can match only at the start, so it is a prefix test that leaves
    // the column number open.
    const std::string cut = R"({"explanation":")" + std::string(300, '!');
    const std::string e = parse(cut, a).error().message;
    EXPECT_EQ(e.rfind("bad explain JSON (EOF while parsing a string at line 1 column ", 0), 0u) << e;
    EXPECT_EQ(e.find("!!!"), std::string::npos) << "the answer is never quoted: " << e;
    // In order: no example, an array in place of an object, the example key given twice, and text
    // after the closing brace. An unknown extra key, as in the last check of this test, is
    // allowed.
    for (const char* bad : {R"({"explanation":"Long enough explanation here."})",
                            R"(["Long enough explanation here.","An example here."])",
                            R"({"explanation":"Long enough explanation.","example":"A b c.","example":"d e f"})",
                            R"({"explanation":"Long enough explanation.","example":"A b c."} x)"}) {
        EXPECT_EQ(parse(bad, a).error().message.rfind("bad explain JSON (", 0), 0u) << bad;
    }
    EXPECT_TRUE(parse(R"({"note":1,"explanation":"Long enough explanation.","example":"A b c."})", a).ok());
}

TEST(ExplainCache, EmptiedWhenAnInsertionFindsItFull) {
    AnswerCache<Explanation> cache;
    // 300 entries fit, so it is the next insertion that finds the cache full and leaves a single
    // entry.
    for (int i = 0; i < 300; ++i) cache.insert(std::to_string(i) + "k", {"e", ""});
    EXPECT_EQ(cache.size(), 300u);
    cache.insert("0k", {"again", ""});  // full: emptied even for a known key
    EXPECT_EQ(cache.size(), 1u);
    // with_hit runs the callback only when the key is found and returns whether it was, so
    // checking the result makes sure the expectation inside has run.
    bool hit = cache.with_hit("0k", [](const Explanation& e) { EXPECT_EQ(e.explanation, "again"); });
    EXPECT_TRUE(hit);
    EXPECT_FALSE(cache.with_hit("1k", [](const Explanation&) {}));
}

TEST(ExplainCommand, GeneratesOnceThenAnswersFromTheCache) {
    testing::GenerationCapture worker;
    // handle is given no cache, so its entries outlive the call and are shared within the process.
    // The "unique-" originals keep these requests from meeting an entry left by another test.
    const json keys = {{"original", "discuss about unique-1"}, {"replacement", "discuss"}, {"category", "preposition"}};
    worker.answer(handle(request(keys), worker.sender, worker.status));
    auto job = worker.take();
    ASSERT_TRUE(job);
    // Queueing alone gives no reply; the reply comes from job->reply once there is a text or an
    // error.
    EXPECT_TRUE(worker.replies.empty());
    EXPECT_EQ(job->system, ask(keys).system_prompt());
    EXPECT_EQ(job->user, ask(keys).user_prompt());
    EXPECT_EQ(job->shots, shots());
    EXPECT_EQ(job->grammar, grammar());
    EXPECT_EQ(job->max_tokens, 360u);
    EXPECT_FALSE(job->long_context);

    // A failed answer is not cached.
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(job->reply(Error{"decode: failed"}, 5), (json{{"id", 1}, {"ok", false}, {"error", "decode: failed"}}));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[explain] decode: failed\n");
    // Nor is one whose explanation is too short.
    worker.answer(handle(request(keys), worker.sender, worker.status));
    // A second job for the same request shows that the failure left no entry, since a cached
    // answer would have queued nothing.
    job = worker.take();
    ASSERT_TRUE(job);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(job->reply(answer(std::string(19, 'e'), "We discussed the budget."), 5),
              (json{{"id", 1}, {"ok", false}, {"error", "explanation too short"}}));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "[explain] explanation too short\n");
    worker.answer(handle(request(keys), worker.sender, worker.status));
    job = worker.take();
    ASSERT_TRUE(job);
    const std::string text = answer("Say 'discuss the plan', never 'discuss about'.", "We discussed the budget.");
    // Making the successful reply is also what stores the answer, so the job has to be replied to
    // before the request below can hit.
    EXPECT_EQ(job->reply(text, 42),
              (json{{"id", 1}, {"ok", true}, {"explanation", "Say 'discuss the plan', never 'discuss about'."},
                    {"example", "We discussed the budget."}, {"ms", 42}, {"cached", false}}));

    // Now cached: answered at once, also without a worker.
    json again = keys;
    // The id is not part of the key: the same content under a new id still hits, and the reply
    // carries the new id.
    again["id"] = 2;
    ModelStatus gone("error: load failed");
    // There is no sender and the model has failed, yet the request succeeds, because the cache is
    // consulted before the worker is needed. Nothing was generated, so ms is 0.
    worker.answer(handle(request(again), std::nullopt, gone));
    EXPECT_EQ(worker.replies.back(),
              (json{{"id", 2}, {"ok", true}, {"explanation", "Say 'discuss the plan', never 'discuss about'."},
                    {"example", "We discussed the budget."}, {"ms", 0}, {"cached", true}}));
    EXPECT_FALSE(worker.take());

    worker.answer(handle(request({{"original", " "}}), worker.sender, worker.status));
    EXPECT_EQ(worker.replies.back(), (json{{"id", 1}, {"ok", false}, {"error", "missing original"}}));
    // Without a sender and without an entry, the model's status text becomes part of the error.
    worker.answer(handle(request({{"original", "not cached unique-2"}}), std::nullopt, gone));
    EXPECT_EQ(worker.replies.back(), (json{{"id", 1}, {"ok", false}, {"error", "local model unavailable: error: load failed"}}));
    // After the stop the sender still exists but its job can no longer be delivered, which gives a
    // different error from having no sender at all.
    worker.stop();
    worker.answer(handle(request({{"original", "not cached unique-3"}}), worker.sender, worker.status));
    EXPECT_EQ(worker.replies.back(), (json{{"id", 1}, {"ok", false}, {"error", "llm worker stopped"}}));
}

}  // namespace
}  // namespace quillmore_engine::explain
