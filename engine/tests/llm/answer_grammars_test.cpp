// The answer grammars of the writing features are all taken by the model library, at every size
// their passages can give them: a grammar the library refuses fails the request outright.
#include "assist/deep_check.h"
#include "assist/explain.h"
#include "assist/meaning.h"
#include "assist/natural.h"
#include "assist/rewrite.h"
#include "llm/generation.h"
#include "llm/prompt.h"
#include "test_models.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace quillmore_engine::llm::runner {
namespace {

using nlohmann::json;

meaning::Ask meaning_ask(json keys) {
    keys["id"] = 1;
    keys["cmd"] = "meaning";
    auto ask = meaning::Ask::from_request(*protocol::decode_request(keys.dump()));
    EXPECT_TRUE(ask.ok());
    return *ask;
}

TEST(AnswerGrammars, TheModelLibraryTakesEveryOne) {
    std::vector<std::pair<std::string, std::string>> grammars = {
        {"deep check", deep_check::check_grammar()},
        {"explain", explain::grammar()},
    };
    for (std::size_t k = 1; k <= 6; ++k) {
        grammars.emplace_back("natural explanations " + std::to_string(k), natural::explain_grammar(k));
    }
    const std::string words(800, 'a');
    const std::pair<const char*, json> meanings[] = {
        {"word", {{"text", "bank"}}},
        {"text", {{"text", words}}},
        {"word translation", {{"text", "bank"}, {"translate", true}, {"native_language", "Polish"}}},
        {"text translation", {{"text", words}, {"translate", true}, {"native_language", "Polish"}}},
    };
    for (const auto& [name, keys] : meanings) grammars.emplace_back(std::string("meaning ") + name, meaning_ask(keys).grammar());
    // The passage lengths around each style's budget of 2000 characters, and the ends of the range.
    const std::size_t lengths[] = {1, 100, 959, 960, 961, 1293, 1294, 1306, 1307, 1308, 1999, 2000, 2001, 2500};
    for (rewrite::Style style : {rewrite::Style::Natural, rewrite::Style::Formal, rewrite::Style::Friendly,
                                 rewrite::Style::Shorter}) {
        for (std::size_t n : lengths) {
            grammars.emplace_back(fmt::format("rewrite {} {}", style.name(), n),
                                  rewrite::grammar(style, std::string(n, 'a')));
        }
    }

    LoadedModel& m = zero_model();
    ASSERT_NE(m.context, nullptr) << "the test models are written at build time";
    m.clear();
    PromptCache cache;
    const std::string prompt = *build_prompt(m.model, "You are a test.", {}, "Answer.", false);
    for (const auto& [name, grammar] : grammars) {
        auto out = generate(m.model, m.context, cache, true, prompt, grammar, 1);
        EXPECT_TRUE(out.ok()) << name << ": " << (out.ok() ? "" : out.error().message);
    }
}

}  // namespace
}  // namespace quillmore_engine::llm::runner
