// The model worker's backend over llama.cpp: the loaded model, its main context with the record
// of the tokens that context's memory holds, and the model's two flags.
#pragma once

#include "llm/backend.h"
#include "llm/generation.h"
#include "protocol/result.h"

#include <atomic>
#include <memory>
#include <string>

struct llama_model;
struct llama_context;

namespace quillmore_engine::llm {

class LlamaBackend final : public Backend {
public:
    // The backend gives up its running model call, with the error "llm worker stopped", once stop
    // is raised; stop outlives the backend.
    LlamaBackend(llama_model* model, llama_context* main_context, const std::atomic<bool>& stop);
    ~LlamaBackend() override;
    LlamaBackend(const LlamaBackend&) = delete;
    LlamaBackend& operator=(const LlamaBackend&) = delete;

    Result<std::string> build_prompt(const std::string& system, const Shots& shots,
                                     const std::string& user) override;
    Result<std::string> generate(const std::string& prompt, const std::optional<std::string>& grammar,
                                 unsigned max_tokens) override;
    Result<std::string> generate_aside(const std::string& prompt, const std::optional<std::string>& grammar,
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
    // The tokens the main context's memory holds for the main sequence.
    const runner::PromptCache& prompt_cache() const { return cache_; }
    // The tokens it holds for the side sequence.
    const runner::PromptCache& side_cache() const { return side_cache_; }

private:
    // A failure that the stop caused is reported as the stop.
    template <class T>
    Result<T> unless_stopped(Result<T> result) const;
    // Drops the side sequence, which the main one may then use whole.
    void drop_side();
    // Drops the main sequence when it and a side use of this many tokens do not fit together.
    void make_room_aside(std::size_t tokens);

    llama_model* model_;
    llama_context* context_;
    runner::PromptCache cache_;
    runner::PromptCache side_cache_;
    bool partial_reuse_;
    bool thinking_template_;
    const std::atomic<bool>& stop_;
};

// Lets only the library's warnings and errors through to standard error.
void install_library_log_filter();

// The GGUF value under "tokenizer.chat_template"; empty when the key is missing or the value is
// not valid UTF-8.
std::string chat_template_text(const llama_model* model);

// Initialises the library, loads the model file, creates the main context (4096 tokens shared by
// its two sequences, batch 4096) and logs the load line. Errors: "load <path>: ...", "context: ...".
Result<std::unique_ptr<Backend>> load_llama_backend(const std::string& model_path, const std::atomic<bool>& stop);

}  // namespace quillmore_engine::llm
