// Prompt rendering: the ChatML fallback, the model's own template, the think block and the
// errors for NUL characters and templates llama.cpp cannot render.
#include "llm/prompt.h"

#include <gtest/gtest.h>

namespace quillmore_engine::llm::runner {
namespace {

// Checks prompt rendering mostly by comparing whole strings, so each marker and newline counts.
// render_prompt takes the template text, or null for the ChatML fallback, then the system text,
// the shots, the user text and a flag that adds an empty think block. Failures come back in the
// Result with a prefix such as "chat template: " or "chat message: ". Two related helpers, which
// add the think block and detect a thinking template, are tested on their own at the end.
constexpr const char* chatml_jinja =
    "{% for message in messages %}{{'<|im_start|>' + message['role'] + '\\n' + message['content'] + "
    "'<|im_end|>' + '\\n'}}{% endfor %}{% if add_generation_prompt %}{{ '<|im_start|>assistant\\n' }}{% endif %}";

TEST(RenderPrompt, WithoutATemplateUsesChatML) {
    auto prompt = render_prompt(nullptr, "S", {}, "U", false);
    ASSERT_TRUE(prompt.ok());
    EXPECT_EQ(*prompt, "<|im_start|>system\nS<|im_end|>\n<|im_start|>user\nU<|im_end|>\n<|im_start|>assistant\n");
}

TEST(RenderPrompt, ShotsComeBetweenTheSystemAndTheFinalUserMessage) {
    // Each shot becomes a user turn and an assistant turn, so two shots give six messages in all,
    // followed by an open assistant header for the model to continue.
    auto prompt = render_prompt(nullptr, "S", {{"q1", "a1"}, {"q2", "a2"}}, "U", false);
    EXPECT_EQ(*prompt,
              "<|im_start|>system\nS<|im_end|>\n"
              "<|im_start|>user\nq1<|im_end|>\n<|im_start|>assistant\na1<|im_end|>\n"
              "<|im_start|>user\nq2<|im_end|>\n<|im_start|>assistant\na2<|im_end|>\n"
              "<|im_start|>user\nU<|im_end|>\n<|im_start|>assistant\n");
}

TEST(RenderPrompt, TheModelsChatMLTemplateRendersLikeTheFallback) {
    EXPECT_EQ(*render_prompt(chatml_jinja, "S", {{"q", "a"}}, "U", false),
              *render_prompt(nullptr, "S", {{"q", "a"}}, "U", false));
}

TEST(RenderPrompt, OtherBuiltInTemplatesAreRecognisedByTheirText) {
    // This text has no branch for the generation prompt, yet the expected result ends with an open
    // assistant header: the template is matched by its markers and not run as Jinja.
    const char* llama3 =
        "{% for message in messages %}<|start_header_id|>{{ message['role'] }}<|end_header_id|>\n\n"
        "{{ message['content'] }}<|eot_id|>{% endfor %}";
    auto prompt = render_prompt(llama3, "S", {}, "U", false);
    ASSERT_TRUE(prompt.ok());
    EXPECT_EQ(*prompt,
              "<|start_header_id|>system<|end_header_id|>\n\nS<|eot_id|>"
              "<|start_header_id|>user<|end_header_id|>\n\nU<|eot_id|>"
              "<|start_header_id|>assistant<|end_header_id|>\n\n");
}

TEST(RenderPrompt, AnUnknownTemplateIsAChatTemplateError) {
    auto prompt = render_prompt("{{ bos_token }}{% for m in messages %}{{ m.content }}{% endfor %}", "S", {}, "U", false);
    ASSERT_FALSE(prompt.ok());
    EXPECT_EQ(prompt.error().message.rfind("chat template: ", 0), 0u) << prompt.error().message;
}

TEST(RenderPrompt, ANulCharacterFailsWithATemplateAndPassesInChatML) {
    // The length is needed: built from the literal alone, the string would stop at the NUL and
    // hold just "a".
    const std::string user("a\0b", 3);
    auto with_template = render_prompt(chatml_jinja, "S", {}, user, false);
    ASSERT_FALSE(with_template.ok());
    EXPECT_EQ(with_template.error().message, "chat message: the user message holds a NUL character");
    auto fallback = render_prompt(nullptr, "S", {}, user, false);
    ASSERT_TRUE(fallback.ok());
    // Searches for all three characters, so a user text cut at the NUL would not be found.
    EXPECT_NE(fallback->find(user), std::string::npos);
}

TEST(RenderPrompt, TheThinkingFlagEndsThePromptWithAnEmptyThinkBlock) {
    auto prompt = render_prompt(nullptr, "S", {}, "U", true);
    EXPECT_EQ(*prompt, *render_prompt(nullptr, "S", {}, "U", false) + "<think>\n\n</think>\n\n");
    // 7 for the opening tag, 8 for the closing tag and two pairs of newlines make 19.
    EXPECT_EQ(std::string("<think>\n\n</think>\n\n").size(), 19u);
}

TEST(ThinkBlock, IsAddedUnlessThePromptAlreadyEndsWithAThinkClose) {
    EXPECT_EQ(with_empty_think_block("A"), "A<think>\n\n</think>\n\n");
    EXPECT_EQ(with_empty_think_block("A</think>\n \n"), "A</think>\n \n");
    // Trailing white space is any Unicode white space, not only ASCII.
    EXPECT_EQ(with_empty_think_block("A</think>\u00A0\u3000"), "A</think>\u00A0\u3000");
    // One visible character after the closing tag means the prompt no longer ends with it, so a
    // new block is added.
    EXPECT_EQ(with_empty_think_block("A</think>x"), "A</think>x<think>\n\n</think>\n\n");
    EXPECT_EQ(with_empty_think_block(""), "<think>\n\n</think>\n\n");
}

TEST(ThinkingTemplate, IsSetByAThinkTagAnywhereInTheTemplate) {
    // The tag counts even inside a Jinja string literal, because the template's text is searched
    // and not its output.
    EXPECT_TRUE(is_thinking_template("{{ '<think>\\n' }}"));
    EXPECT_FALSE(is_thinking_template(chatml_jinja));
    EXPECT_FALSE(is_thinking_template(""));
}

}  // namespace
}  // namespace quillmore_engine::llm::runner
