// Generation and scoring on the test models: the zero model's exact greedy outputs, prefix reuse,
// the context limit, the brace stop, grammar errors, and log-probabilities.
#include "llm/generation.h"

#include "llm/prompt.h"
#include "test_models.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quillmore_engine::llm::runner {
namespace {

// The system text is the same for every prompt, so two prompts differ in their user text alone and
// share the tokens before it.
std::string chat_prompt(const LoadedModel& m, const std::string& user) {
    return *build_prompt(m.model, "You are a test.", {}, user, false);
}

// Flushes what the last decode queued, so that it is not counted after the reset.
void reset_counts(const LoadedModel& m) {
    llama_synchronize(m.context);
    llama_perf_context_reset(m.context);
}

// Tokens decoded in batches of more than one since the last reset. The library reports at least
// 1 for none, and counts single-token batches apart; the tests decode prompts with max_tokens 0.
std::int32_t prompt_tokens_decoded(const LoadedModel& m) {
    llama_synchronize(m.context);
    // Counts tokens of multi-token batches, so a test that expects an exact number here needs a
    // prompt part of at least two tokens.
    return llama_perf_context(m.context).n_p_eval;
}

// The model and its context are shared by all tests of this fixture, while each test has its own
// cache. The cache must describe what the context's memory holds, so both have to start empty
// together.
class ZeroModel : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test works with a null
        // context.
        ASSERT_NE(zero_model().context, nullptr) << "the test models are written at build time";
        // Removes what an earlier test left in the memory; the new, empty cache knows nothing of
        // it.
        zero_model().clear();
        reset_counts(zero_model());
    }

    // Passes the fixture's model and cache to generate(), so consecutive calls in one test can
    // reuse each other's prompt.
    Result<std::string> run(const std::string& prompt, std::optional<std::string> grammar, unsigned max_tokens,
                            bool partial_reuse = true) {
        return generate(m.model, m.context, cache, partial_reuse, prompt, grammar, max_tokens);
    }

    LoadedModel& m = zero_model();
    // The tokens now in the context's memory, prompt and generated ones alike; generate() compares
    // the next prompt with them.
    PromptCache cache;
};

// Every logit of the zero model is 0, so greedy sampling takes the lowest token id the grammar
// allows: "!" (id 0) without a grammar, single characters before longer pieces with one.
TEST_F(ZeroModel, GreedyOutputsAreExact) {
    struct Case {
        const char* grammar;  // null: free text
        unsigned max_tokens;
        const char* output;
    };
    // The lowest id explains each output. "no" wins because "n" comes before "y". In [a-c]{2,4}
    // the "a" comes before "z", so it is repeated up to the limit of four. With 8 tokens, {"a":
    // takes five single characters and leaves three for zeros.
    const Case cases[] = {
        {nullptr, 5, "!!!!!"},
        {nullptr, 1, "!"},
        {"root ::= \"yes\" | \"no\"", 20, "no"},
        {"root ::= [a-c]{2,4} \"z\"", 20, "aaaaz"},
        {"root ::= \"{\\\"a\\\":\" [0-9]+ \"}\"", 8, "{\"a\":000"},
        // The object is complete, so generation stops although the grammar allows more letters.
        {"root ::= \"{}\" [a-z]*", 20, "{}"},
        // A closing brace inside a string does not count; the object's own last brace stops it.
        {"root ::= \"{\\\"s\\\":\\\"}\\\"}\" [a-z]*", 30, "{\"s\":\"}\"}"},
        // An unbalanced closing brace never stops generation.
        {"root ::= \"}\" [a-z]{3}", 20, "}aaa"},
        // An empty grammar is complete at once: the first token sampled ends generation.
        {"root ::= \"\"", 20, ""},
    };
    for (const Case& c : cases) {
        // A null pointer must become an empty optional, since building a string from it is
        // undefined.
        auto grammar = c.grammar ? std::optional<std::string>(c.grammar) : std::nullopt;
        auto out = run(chat_prompt(m, "Say something."), grammar, c.max_tokens);
        ASSERT_TRUE(out.ok()) << (c.grammar ? c.grammar : "free") << ": " << out.error().message;
        EXPECT_EQ(*out, c.output) << (c.grammar ? c.grammar : "free");
    }
}

// A budget of zero still decodes the prompt and records it in the cache. The tests below use this
// to count prompt tokens without generated ones mixed in.
TEST_F(ZeroModel, ZeroMaxTokensDecodesThePromptAndReturnsNothing) {
    const std::string prompt = chat_prompt(m, "Nothing, please.");
    auto out = run(prompt, std::nullopt, 0);
    ASSERT_TRUE(out.ok()) << out.error().message;
    EXPECT_EQ(*out, "");
    EXPECT_EQ(cache, tokenize(m.vocab(), prompt, true, true));
    EXPECT_EQ(prompt_tokens_decoded(m), static_cast<std::int32_t>(cache.size()));
}

TEST_F(ZeroModel, TheSamePromptAgainDecodesOnlyItsLastToken) {
    const std::string prompt = chat_prompt(m, "Again.");
    const auto tokens = tokenize(m.vocab(), prompt, true, true);
    // Generates three tokens so that the memory goes beyond the prompt, and the next call has
    // something to drop.
    ASSERT_TRUE(run(prompt, std::nullopt, 3).ok());
    // The memory holds the prompt and every generated token.
    EXPECT_EQ(cache.size(), tokens.size() + 3);
    reset_counts(m);
    // The whole prompt is already in memory, yet its last token has to be decoded again: sampling
    // needs the logits that follow it. The three generated tokens are removed.
    ASSERT_TRUE(run(prompt, std::nullopt, 0).ok());
    EXPECT_EQ(prompt_tokens_decoded(m), 1);  // no batch of more than one token
    // A batch of one token is counted in n_eval, so this is the count that shows the single
    // decode.
    EXPECT_EQ(llama_perf_context(m.context).n_eval, 1);
    EXPECT_EQ(cache, tokens);
}

TEST_F(ZeroModel, APromptSharingAPrefixDecodesOnlyWhatDiffers) {
    const std::string first = chat_prompt(m, "one two three");
    const std::string second = chat_prompt(m, "one two four five");
    const auto a = tokenize(m.vocab(), first, true, true);
    const auto b = tokenize(m.vocab(), second, true, true);
    // Works out the shared prefix from the tokens, since a tokenizer may join characters across
    // the place where the texts part.
    std::size_t common = 0;
    while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
    // With a single differing token the decode would be counted in n_eval, and the comparison at
    // the end would not measure it.
    ASSERT_GE(b.size() - common, 2u);
    // The two generated tokens lie after the first prompt and must not be taken for part of the
    // second.
    ASSERT_TRUE(run(first, std::nullopt, 2).ok());
    reset_counts(m);
    ASSERT_TRUE(run(second, std::nullopt, 0).ok());
    EXPECT_EQ(prompt_tokens_decoded(m), static_cast<std::int32_t>(b.size() - common));
}

// With partial reuse off, even an identical prompt is decoded from its first token. The same pair
// of calls with reuse on would decode one token.
TEST_F(ZeroModel, WithoutPartialReuseEveryCallDecodesTheWholePrompt) {
    const std::string prompt = chat_prompt(m, "Whole.");
    const auto tokens = tokenize(m.vocab(), prompt, true, true);
    ASSERT_TRUE(run(prompt, std::nullopt, 2, false).ok());
    reset_counts(m);
    ASSERT_TRUE(run(prompt, std::nullopt, 0, false).ok());
    EXPECT_EQ(prompt_tokens_decoded(m), static_cast<std::int32_t>(tokens.size()));
}

// The check adds the prompt to the tokens asked for, not to those used. If a context held 100
// tokens and the prompt took 30, a budget of 70 would pass and 71 would be refused.
TEST_F(ZeroModel, APromptFillingTheContextWithItsBudgetIsAcceptedOneTokenMoreIsNot) {
    const std::string prompt = chat_prompt(m, "Fill.");
    const auto n = static_cast<unsigned>(tokenize(m.vocab(), prompt, true, true).size());
    const unsigned budget = llama_n_ctx(m.context) - n;
    // The grammar allows just "no", so the accepted run below ends after a few tokens in spite of
    // its large budget.
    auto refused = run(prompt, std::string("root ::= \"no\""), budget + 1);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error().message, "prompt too long (" + std::to_string(n) + " tokens)");
    EXPECT_TRUE(cache.empty());  // nothing was touched
    auto accepted = run(prompt, std::string("root ::= \"no\""), budget);
    ASSERT_TRUE(accepted.ok()) << accepted.error().message;
    EXPECT_EQ(*accepted, "no");
}

TEST_F(ZeroModel, AGrammarThatCannotBeUsedIsAnErrorNotACrash) {
    // The NUL case gives its length, 13, because a string built from the bare literal would end at
    // the NUL. In the last case the rule around the letters adds 11 bytes, ten before them and the
    // closing quote after, so 32768 becomes 32779.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"root ::= \"unclosed", "grammar: not a usable GBNF grammar with a rule named root"},
        {"start ::= \"x\"", "grammar: not a usable GBNF grammar with a rule named root"},
        {"root ::= other", "grammar: not a usable GBNF grammar with a rule named root"},
        {"root ::= root \"x\" | \"y\"", "grammar: not a usable GBNF grammar with a rule named root"},
        {"root ::= \"x\"{3000}", "grammar: not a usable GBNF grammar with a rule named root"},
        {"root ::= \"x\"{99999999999999999999999}", "grammar: not a usable GBNF grammar with a rule named root"},
        {std::string("root ::= \"a\0\"", 13), "grammar: the grammar holds a NUL character"},
        {"root ::= \"" + std::string(max_grammar_bytes, 'a') + "\"",
         "grammar: too long (32779 bytes; at most 32768)"},
    };
    // All cases use the same model and cache, so each also shows that the error before it left the
    // engine usable.
    for (const auto& [grammar, error] : cases) {
        auto out = run(chat_prompt(m, "x"), grammar, 5);
        ASSERT_FALSE(out.ok()) << grammar.substr(0, 40);
        EXPECT_EQ(out.error().message, error) << grammar.substr(0, 40);
    }
}

// Equal logits give every token the probability 1/V for a vocabulary of V tokens, so each scored
// token adds -log V. The first has nothing before it to be predicted from and adds nothing: five
// tokens score -4 log V.
TEST_F(ZeroModel, LogProbabilityIsMinusTokensAfterTheFirstTimesLogOfTheVocabulary) {
    const double log_v = std::log(static_cast<double>(llama_vocab_n_tokens(m.vocab())));
    for (const std::string text : {"Hello world", "I am agree with you, but it depend of the budget.", "a"}) {
        auto score = logprob(m.model, m.context, cache, text);
        ASSERT_TRUE(score.ok()) << score.error().message;
        // A single token would make the expected total zero, and the tolerance with it, so the
        // comparison would say nothing.
        ASSERT_GE(score->tokens, 2u);
        const double expected = -static_cast<double>(score->tokens - 1) * log_v;
        EXPECT_NEAR(score->total, expected, 1e-9 * std::abs(expected)) << text;
        // The count includes the newline that scoring puts in front of the text. The last argument
        // also differs from that used for prompts, so the same text may give other tokens there.
        EXPECT_EQ(score->tokens, tokenize(m.vocab(), "\n" + text, true, false).size());
    }
}

// Scoring puts its own tokens into the memory. If the cache kept the old prompt, the next
// generate() would skip tokens that are no longer there and continue from the wrong text.
TEST_F(ZeroModel, LogProbabilityEmptiesThePromptCache) {
    ASSERT_TRUE(run(chat_prompt(m, "Fill the cache."), std::nullopt, 2).ok());
    ASSERT_FALSE(cache.empty());
    ASSERT_TRUE(logprob(m.model, m.context, cache, "Some words.").ok());
    EXPECT_TRUE(cache.empty());
    // The next generation decodes its whole prompt again.
    const std::string prompt = chat_prompt(m, "Fill the cache.");
    // Without the emptied cache this repeated prompt would count as one token, as in the test of
    // the same prompt above.
    reset_counts(m);
    ASSERT_TRUE(run(prompt, std::nullopt, 0).ok());
    EXPECT_EQ(prompt_tokens_decoded(m), static_cast<std::int32_t>(tokenize(m.vocab(), prompt, true, true).size()));
}

// With nothing to score the memory is not used, so the cache still describes it and stays valid.
TEST_F(ZeroModel, AnEmptyTextScoresZeroOverOneTokenAndLeavesTheCacheAlone) {
    ASSERT_TRUE(run(chat_prompt(m, "Keep me."), std::nullopt, 1).ok());
    const PromptCache before = cache;
    auto score = logprob(m.model, m.context, cache, "");
    ASSERT_TRUE(score.ok());
    EXPECT_EQ(score->total, 0.0);
    EXPECT_EQ(score->tokens, 1u);
    EXPECT_EQ(cache, before);
}

TEST_F(ZeroModel, ATextLongerThanOneBatchIsNotScored) {
    std::string text;
    // Every " word" needs at least one token, so the text has 5000 or more. It is refused with an
    // error and not scored in part.
    for (int i = 0; i < 5000; ++i) text += " word";
    auto score = logprob(m.model, m.context, cache, text);
    ASSERT_FALSE(score.ok());
    const auto n = tokenize(m.vocab(), "\n" + text, true, false).size();
    EXPECT_EQ(score.error().message, "too long to score (" + std::to_string(n) + " tokens)");
}

TEST(RandomModel, GrammarConstrainedOutputsAlwaysParse) {
    auto& m = random_model();
    ASSERT_NE(m.context, nullptr);
    // Every repetition has an upper limit, so neither a string nor white space can run on without
    // end and keep the object from closing. The number is 0 or one to three digits without a
    // leading zero, as JSON demands.
    const std::string grammar = R"(
root   ::= "{" ws "\"word\"" ws ":" ws string ws "," ws "\"n\"" ws ":" ws ( "0" | [1-9] [0-9]{0,2} ) ws "}"
string ::= "\"" ( [^"\\\x7F\x00-\x1F] | "\\" ( ["\\/bfnrt] | "u" [0-9a-fA-F] [0-9a-fA-F] [0-9a-fA-F] [0-9a-fA-F] ) ){0,20} "\""
ws     ::= | " " | "\n" [ \t]{0,8}
)";
    // The cache is kept across all users, so the later prompts also run with a reused prefix.
    PromptCache cache;
    const char* users[] = {"Give me a word.", "Another one.", "Count to three.", "???", "日本語で", ""};
    for (const char* user : users) {
        auto out = generate(m.model, m.context, cache, true, chat_prompt(m, user), grammar, 200);
        ASSERT_TRUE(out.ok()) << user << ": " << out.error().message;
        // The last argument turns exceptions off: bad JSON comes back as a discarded value, which
        // lets the message show the output.
        auto parsed = nlohmann::json::parse(*out, nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << user << ": " << *out;
        EXPECT_TRUE(parsed["word"].is_string()) << *out;
        EXPECT_TRUE(parsed["n"].is_number_integer()) << *out;
    }
}

// The library's own grammar-then-greedy chain, token by token, as the reference for the faster
// sampling of generate().
std::string reference_generation(const LoadedModel& m, const std::string& prompt, const std::string& grammar,
                                 unsigned max_tokens) {
    // Empties the memory because this path decodes the whole prompt from position zero and knows
    // no cache.
    m.clear();
    auto tokens = tokenize(m.vocab(), prompt, true, true);
    // The batch points into the token vector and does not copy it, so the vector must live until
    // the decode is done.
    llama_batch batch = llama_batch_get_one(tokens.data(), static_cast<std::int32_t>(tokens.size()));
    if (llama_decode(m.context, batch) != 0) return "<decode failed>";
    llama_sampler* chain = llama_sampler_chain_init(llama_sampler_chain_default_params());
    // The grammar has to come before the greedy sampler: it rules out the tokens that do not fit,
    // and greedy then takes the best of the rest.
    llama_sampler_chain_add(chain, llama_sampler_init_grammar(m.vocab(), grammar.c_str(), "root"));
    llama_sampler_chain_add(chain, llama_sampler_init_greedy());
    std::string out;
    for (unsigned i = 0; i < max_tokens; ++i) {
        // Index -1 means the last logits. The call also tells the chain which token was taken,
        // which moves the grammar on, so no separate accept is needed.
        llama_token token = llama_sampler_sample(chain, m.context, -1);
        if (llama_vocab_is_eog(m.vocab(), token)) break;
        char piece[256];
        const int n = llama_token_to_piece(m.vocab(), token, piece, sizeof piece, 0, false);
        out.append(piece, static_cast<std::size_t>(n));
        // The batch refers to this loop's own token variable and is decoded before the variable
        // goes out of scope.
        batch = llama_batch_get_one(&token, 1);
        if (llama_decode(m.context, batch) != 0) return "<decode failed>";
        // generate() stops at a complete object as well; without the same stop here the two
        // outputs could differ in length.
        if (json_object_complete(out)) break;
    }
    // The chain owns the two samplers added to it and frees them too.
    llama_sampler_free(chain);
    m.clear();
    // Converts the bytes at the end and not piece by piece, since one character may be spread over
    // several tokens.
    return lossy_utf8(out);
}

TEST(RandomModel, ConstrainedSamplingChoosesWhatTheLibrarysChainChooses) {
    auto& m = random_model();
    const std::vector<std::string> grammars = {
        R"(root ::= "{" "\"w\":\"" [a-z ]{0,12} "\"}")",
        R"(root ::= ("yes" | "no" | "maybe") "." [A-Za-z ,.]{0,20})",
        R"(root ::= [0-9]{1,8})",
    };
    for (const auto& grammar : grammars) {
        for (const char* user : {"Answer me.", "What now?"}) {
            // Each round needs a new cache: the reference run empties the shared memory, so a
            // cache kept from the round before would describe tokens that are gone.
            PromptCache cache;
            const std::string prompt = chat_prompt(m, user);
            auto out = generate(m.model, m.context, cache, true, prompt, grammar, 30);
            ASSERT_TRUE(out.ok()) << out.error().message;
            EXPECT_EQ(*out, reference_generation(m, prompt, grammar, 30)) << grammar << " / " << user;
        }
    }
}

// Unlike the zero model, whose score depends on the token count alone, random weights make it
// depend on the words.
TEST(RandomModel, ScoresDifferForDifferentTexts) {
    auto& m = random_model();
    PromptCache cache;
    auto a = logprob(m.model, m.context, cache, "I agree with you.");
    auto b = logprob(m.model, m.context, cache, "I am agree with you.");
    ASSERT_TRUE(a.ok() && b.ok());
    EXPECT_LT(a->total, 0.0);
    EXPECT_TRUE(std::isfinite(b->total));
    EXPECT_NE(a->total, b->total);
    // Scoring is deterministic.
    EXPECT_EQ(logprob(m.model, m.context, cache, "I agree with you.")->total, a->total);
}

// The marker must stand at the very beginning: "<s>" after a space does not count, and neither
// does <|im_start|>, which opens a turn and not the text. An empty prompt gets a start token.
TEST(StartToken, IsAddedUnlessThePromptBeginsWithOne) {
    const std::vector<std::pair<const char*, bool>> cases = {
        {"<s>[INST] hi", false}, {"<bos><start_of_turn>user", false}, {"<|begin_of_text|><|start_header_id|>", false},
        {"<|im_start|>system", true}, {" <s>", true}, {"", true},
    };
    for (const auto& [prompt, adds] : cases) EXPECT_EQ(adds_start_token(prompt), adds) << prompt;
}

TEST(JsonObjectComplete, TracksBracesOutsideStrings) {
    // Completion needs the last character to be the brace that brings the depth back to zero. In
    // {"a":"}" the brace is inside the string, so the depth is still one; in {}} the object had
    // already ended before the final brace.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"{}", true},
        {"{\"a\":{\"b\":1}}", true},
        {"{\"a\":\"}\"}", true},
        {"{\"a\":\"}\"", false},
        {"{\"a\":\"\\\"}\"}", true},  // an escaped quote does not end the string
        {"{\"a\":\"\\\\\"}", true},    // an escaped backslash does
        {"}", false},
        {"x}", false},
        {"{", false},
        {"{} ", false},  // must end with the brace
        {"{}}", false},
        {"", false},
    };
    for (const auto& [text, complete] : cases) EXPECT_EQ(json_object_complete(text), complete) << text;
}

TEST(LossyUtf8, ReplacesEachInvalidSequence) {
    // The bytes E2 82 begin a valid character and are replaced together by one mark, while ED A0
    // and C0 cannot begin one, so each byte there gets its own. The literals are split before "b"
    // because a hex escape would otherwise take in the letter as another digit.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"a\xFF" "b", "a\xEF\xBF\xBD" "b"},
        {"\xE2\x82", "\xEF\xBF\xBD"},                 // cut short
        {"\xE2\x82" "x", "\xEF\xBF\xBD" "x"},
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate is three bad bytes
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},     // overlong
        {std::string("\0", 1), std::string("\0", 1)},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(lossy_utf8(in), out);
}

}  // namespace
}  // namespace quillmore_engine::llm::runner
