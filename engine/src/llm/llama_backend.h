// The model worker's backend over llama.cpp: the loaded model, its main context with the record
// of the tokens that context's memory holds, and the model's two flags.
#pragma once

#include "llm/backend.h"
#include "llm/generation.h"
#include "protocol/result.h"

#include <memory>
#include <string>

struct llama_model;
struct llama_context;

namespace quillmore_engine::llm {

class LlamaBackend final : public Backend {
public:
    LlamaBackend(llama_model* model, llama_context* main_context);
    ~LlamaBackend() override;
    LlamaBackend(const LlamaBackend&) = delete;
    LlamaBackend& operator=(const LlamaBackend&) = delete;

    Result<std::string> build_prompt(const std::string& system, const Shots& shots,
                                     const std::string& user) override;
    Result<std::string> generate(const std::string& prompt, const std::optional<std::string>& grammar,
                                 unsigned max_tokens) override;
    Result<std::string> generate_long(const std::string& prompt,
                                      const std::optional<std::string>& grammar,
                                      unsigned max_tokens) override;
    Result<LogProb> logprob(const std::string& text) override;
    void clear_memory() override;

    // False for recurrent and hybrid models, whose memory can only be cleared whole.
    bool partial_reuse() const { return partial_reuse_; }
    // The model's chat template mentions a think block.
    bool thinking_template() const { return thinking_template_; }
    // The tokens the main context's memory holds for sequence 0.
    const runner::PromptCache& prompt_cache() const { return cache_; }

private:
    llama_model* model_;
    llama_context* context_;
    runner::PromptCache cache_;
    bool partial_reuse_;
    bool thinking_template_;
};

// Lets only the library's warnings and errors through to standard error.
void install_library_log_filter();

// The GGUF value under "tokenizer.chat_template"; empty when the key is missing or the value is
// not valid UTF-8.
std::string chat_template_text(const llama_model* model);

// Initialises the library, loads the model file, creates the main context (4096 tokens, batch
// 4096) and logs the load line. Errors: "load <path>: ...", "context: ...".
Result<std::unique_ptr<Backend>> load_llama_backend(const std::string& model_path);

}  // namespace quillmore_engine::llm
