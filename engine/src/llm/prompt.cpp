// Chat prompt rendering through llama.cpp's built-in templates, with the ChatML form as fallback.
#include "llm/prompt.h"

#include "common/white_space.h"

#include <llama.h>

#include <cstdint>
#include <vector>

namespace quillmore_engine::llm::runner {
namespace {

// Turns a system text, example exchanges and a user text into one prompt string. The texts become
// a list of role and content pairs, which goes through the model's template or, without one, the
// ChatML form; a thinking model's prompt then gets a closed think block. The pairs only refer to
// the caller's strings, so these must stay alive and unchanged until rendering is done.
struct Message {
    const char* role;
    const std::string& content;
};

std::vector<Message> message_list(const std::string& system, const Shots& shots,
                                  const std::string& user) {
    std::vector<Message> messages;
    messages.push_back({"system", system});
    // Binding by reference matters: a copied pair would die with the loop step and leave its
    // messages dangling. Two shots give six messages in all.
    for (const auto& [question, answer] : shots) {
        messages.push_back({"user", question});
        messages.push_back({"assistant", answer});
    }
    messages.push_back({"user", user});
    return messages;
}

std::string render_chatml(const std::vector<Message>& messages) {
    std::string out;
    for (const Message& m : messages) {
        out += "<|im_start|>";
        out += m.role;
        out += '\n';
        out += m.content;
        out += "<|im_end|>\n";
    }
    // The assistant turn is opened but not closed, so the model continues with its answer.
    out += "<|im_start|>assistant\n";
    return out;
}

Result<std::string> render_template(const char* chat_template, const std::vector<Message>& messages) {
    std::vector<llama_chat_message> chat;
    std::size_t total = 0;
    for (const Message& m : messages) {
        // The library takes C strings, so a NUL would silently cut the message short.
        if (m.content.find('\0') != std::string::npos) {
            return Error{std::string("chat message: the ") + m.role + " message holds a NUL character"};
        }
        chat.push_back({m.role, m.content.c_str()});
        total += m.content.size();
    }
    // A first guess: 500 bytes of content give a 1256-byte buffer. If the library reports 1300,
    // the buffer grows to that and the same render is repeated, which then fits.
    std::vector<char> buffer(2 * total + 256);
    for (;;) {
        std::int32_t n = llama_chat_apply_template(chat_template, chat.data(), chat.size(), true,
                                                   buffer.data(),
                                                   static_cast<std::int32_t>(buffer.size()));
        if (n < 0) {
            return Error{"chat template: the model's chat template is not one llama.cpp can render"};
        }
        // Equality is enough, since the string is built from the length and needs no terminator.
        if (static_cast<std::size_t>(n) <= buffer.size()) {
            return std::string(buffer.data(), static_cast<std::size_t>(n));
        }
        buffer.resize(static_cast<std::size_t>(n));
    }
}

bool ends_with_think_close(const std::string& text) {
    const std::string_view trimmed = common::trim_white_space_end(text);
    constexpr std::string_view close = "</think>";
    // The size test comes first because the subtraction is unsigned and would wrap on a shorter
    // text.
    return trimmed.size() >= close.size() && trimmed.substr(trimmed.size() - close.size()) == close;
}

}  // namespace

std::string with_empty_think_block(std::string prompt) {
    // A prompt ending in "</think>\n\n" stays as it is; one ending in "<|im_start|>assistant\n"
    // gets the block.
    if (!ends_with_think_close(prompt)) prompt += "<think>\n\n</think>\n\n";
    return prompt;
}

bool is_thinking_template(std::string_view chat_template) {
    return chat_template.find("<think>") != std::string_view::npos;
}

Result<std::string> render_prompt(const char* chat_template, const std::string& system,
                                  const Shots& shots, const std::string& user, bool thinking) {
    const auto messages = message_list(system, shots, user);
    std::string prompt;
    // Only null selects ChatML. A template that fails to render is returned as an error, with no
    // fallback.
    if (chat_template) {
        auto rendered = render_template(chat_template, messages);
        if (!rendered) return rendered;
        prompt = std::move(rendered).value();
    } else {
        prompt = render_chatml(messages);
    }
    return thinking ? with_empty_think_block(std::move(prompt)) : prompt;
}

Result<std::string> build_prompt(const llama_model* model, const std::string& system,
                                 const Shots& shots, const std::string& user, bool thinking) {
    // The null name asks for the model's default template.
    return render_prompt(llama_model_chat_template(model, nullptr), system, shots, user, thinking);
}

}  // namespace quillmore_engine::llm::runner
