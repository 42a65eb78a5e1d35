// Loading the model, the main and long contexts, and the Backend operations over them.
#include "llm/llama_backend.h"

#include "llm/log.h"
#include "llm/prompt.h"

#include <fmt/format.h>
#include <llama.h>

#include <chrono>
#include <cstdio>
#include <cstdint>
#include <vector>

namespace quillmore_engine::llm {
namespace {

// Runs prompts in one llama.cpp context whose cells two sequences share: the main one for
// generate, the side one for generate_aside and logprob. Each has a token cache that must stay in
// step with the context's memory, so the code that removes a sequence clears its cache too.
// generate first drops the side sequence, while the side calls drop the main one only when room
// runs short. generate_long touches neither, as it works in a temporary context. A stop flag,
// polled during decoding, ends a running call, and the failure is then reported as the stop.
constexpr std::uint32_t main_context_tokens = 4096;
constexpr std::uint32_t main_batch_tokens = 4096;
constexpr std::uint32_t long_context_tokens = 16384;
constexpr std::uint32_t long_batch_tokens = 2048;
constexpr llama_seq_id main_sequence = 0;
constexpr llama_seq_id side_sequence = 1;

// Below this size a model decodes fastest on one thread: more threads only wait for each other,
// and on a busy machine they wait a long time. Larger models keep the library's thread count.
constexpr std::uint64_t one_thread_parameters = 100'000'000;

// Checked by the library between the steps of every decode.
bool stop_raised(void* stop) { return static_cast<const std::atomic<bool>*>(stop)->load(std::memory_order_relaxed); }

// Returns null when the library cannot create the context; otherwise the caller owns it and must
// free it before the model.
llama_context* new_context(llama_model* model, std::uint32_t tokens, std::uint32_t batch, std::uint32_t sequences,
                           const std::atomic<bool>& stop) {
    llama_context_params params = llama_context_default_params();
    params.n_ctx = tokens;
    params.n_batch = batch;
    // The sequences share the context's cells, so each can use all of them.
    params.n_seq_max = sequences;
    params.kv_unified = true;
    params.abort_callback = stop_raised;
    // The context keeps this address, so the flag must outlive it. The cast only satisfies the
    // library's void pointer; stop_raised reads the flag and never writes it.
    params.abort_callback_data = const_cast<std::atomic<bool>*>(&stop);
    // The bound is exclusive: 99,999,999 parameters get one thread, 100,000,000 keep the default
    // count.
    if (llama_model_n_params(model) < one_thread_parameters) {
        params.n_threads = 1;
        params.n_threads_batch = 1;
    }
    return llama_init_from_model(model, params);
}

bool valid_utf8(const std::string& text) { return runner::lossy_utf8(text) == text; }

// The library's warnings and errors go to standard error with the engine's own lines; its
// information and debug lines (every tensor it loads) would drown them.
void forward_library_warnings(ggml_log_level level, const char* text, void*) {
    static thread_local bool last_shown = false;
    // A CONT piece continues the message before it and so shares its fate. It needs its own test
    // because its level is numerically above WARN and would otherwise pass. The state is per
    // thread, so one thread's message does not decide for another's continuation.
    if (level != GGML_LOG_LEVEL_CONT) last_shown = level >= GGML_LOG_LEVEL_WARN;
    if (last_shown) std::fputs(text, stderr);
}

}  // namespace

void install_library_log_filter() { llama_log_set(forward_library_warnings, nullptr); }

std::string chat_template_text(const llama_model* model) {
    const char* key = "tokenizer.chat_template";
    std::vector<char> buffer(256);
    std::int32_t n = llama_model_meta_val_str(model, key, buffer.data(), buffer.size());
    if (n < 0) return {};
    // The library returns the full length without the terminator, even when it had to cut the
    // text. A value of 256 bytes does not fit the 256-byte buffer, which holds 255 and the NUL, so
    // it is read again into 257.
    if (static_cast<std::size_t>(n) >= buffer.size()) {
        buffer.resize(static_cast<std::size_t>(n) + 1);
        n = llama_model_meta_val_str(model, key, buffer.data(), buffer.size());
        if (n < 0) return {};
    }
    std::string text(buffer.data(), static_cast<std::size_t>(n));
    return valid_utf8(text) ? text : std::string();
}

// Takes ownership of the model and the context, which the destructor frees; the stop flag is only
// referenced.
LlamaBackend::LlamaBackend(llama_model* model, llama_context* main_context, const std::atomic<bool>& stop)
    : model_(model),
      context_(main_context),
      partial_reuse_(!llama_model_is_recurrent(model) && !llama_model_is_hybrid(model)),
      thinking_template_(runner::is_thinking_template(chat_template_text(model))),
      stop_(stop) {}

template <class T>
Result<T> LlamaBackend::unless_stopped(Result<T> result) const {
    // A result that succeeded is kept even if the stop was raised meanwhile; only a failure is
    // replaced.
    if (!result && stop_) return Error{kWorkerStopped};
    return result;
}

LlamaBackend::~LlamaBackend() {
    // The context refers to the model, so it goes first; the last call balances llama_backend_init
    // in load_llama_backend.
    llama_free(context_);
    llama_model_free(model_);
    llama_backend_free();
}

Result<std::string> LlamaBackend::build_prompt(const std::string& system, const Shots& shots,
                                               const std::string& user) {
    return runner::build_prompt(model_, system, shots, user, thinking_template_);
}

Result<std::string> LlamaBackend::generate(const std::string& prompt,
                                           const std::optional<std::string>& grammar,
                                           unsigned max_tokens) {
    // Done without checking the room, so the main prompt can count on all the cells.
    drop_side();
    return unless_stopped(
        runner::generate(model_, context_, cache_, partial_reuse_, prompt, grammar, max_tokens, main_sequence));
}

Result<std::string> LlamaBackend::generate_aside(const std::string& prompt, const std::optional<std::string>& grammar,
                                                 unsigned max_tokens) {
    const llama_vocab* vocab = llama_model_get_vocab(model_);
    // Reserves the worst case, the prompt plus every token that may be generated, before decoding
    // starts.
    make_room_aside(runner::tokenize(vocab, prompt, runner::adds_start_token(prompt), true).size() + max_tokens);
    return unless_stopped(runner::generate(model_, context_, side_cache_, partial_reuse_, prompt, grammar, max_tokens,
                                           side_sequence));
}

void LlamaBackend::drop_side() {
    if (side_cache_.empty()) return;
    // The two -1 bounds cover all positions. The cache is cleared with the cells, or a later call
    // would take tokens for present that are gone.
    llama_memory_seq_rm(llama_get_memory(context_), side_sequence, -1, -1);
    side_cache_.clear();
}

void LlamaBackend::make_room_aside(std::size_t tokens) {
    // With 4096 cells and 3000 main tokens, a side use of 1096 fits exactly and keeps the main
    // sequence; 1097 evicts it, and the next generate starts from an empty cache.
    if (cache_.size() + tokens <= llama_n_ctx(context_)) return;
    llama_memory_seq_rm(llama_get_memory(context_), main_sequence, -1, -1);
    cache_.clear();
}

Result<std::string> LlamaBackend::generate_long(const std::string& prompt,
                                                const std::optional<std::string>& grammar,
                                                unsigned max_tokens) {
    llama_context* temporary = new_context(model_, long_context_tokens, long_batch_tokens, 1, stop_);
    if (!temporary) return Error{"long context: cannot create a context of 16384 tokens"};
    // A fresh cache matches the empty context, and partial reuse is off as there is nothing to
    // reuse. Both last for this call only, so the context is freed whether or not generation
    // succeeded.
    runner::PromptCache cache;
    auto result = runner::generate(model_, temporary, cache, false, prompt, grammar, max_tokens);
    llama_free(temporary);
    return unless_stopped(std::move(result));
}

Result<LogProb> LlamaBackend::logprob(const std::string& text) {
    const llama_vocab* vocab = llama_model_get_vocab(model_);
    // Unlike generate_aside, this adds no allowance for output tokens.
    make_room_aside(runner::tokenize(vocab, "\n" + text, true, false).size());
    return unless_stopped(runner::logprob(model_, context_, side_cache_, text, side_sequence));
}

void LlamaBackend::clear_memory() {
    cache_.clear();
    side_cache_.clear();
    // Both sequences go at once, hence both caches; true clears the data buffers as well as the
    // cell records.
    llama_memory_clear(llama_get_memory(context_), true);
}

Result<std::unique_ptr<Backend>> load_llama_backend(const std::string& model_path, const std::atomic<bool>& stop) {
    const auto start = std::chrono::steady_clock::now();
    // Installed before the library starts, so that its start-up and loading messages are already
    // filtered.
    install_library_log_filter();
    llama_backend_init();
    llama_model_params model_params = llama_model_default_params();
    model_params.n_gpu_layers = 999;
    llama_model* model = llama_model_load_from_file(model_path.c_str(), model_params);
    if (!model) {
        llama_backend_free();
        return Error{"load " + model_path + ": not a model file that llama.cpp can load"};
    }
    // Two sequences, because the ids 0 and 1 are both used in this context.
    llama_context* context = new_context(model, main_context_tokens, main_batch_tokens, 2, stop);
    if (!context) {
        // No backend object owns the model yet, so each failure path here undoes the earlier steps
        // itself, in reverse order.
        llama_model_free(model);
        llama_backend_free();
        return Error{"context: cannot create a context of 4096 tokens for this model"};
    }
    // From here the backend's destructor releases the model, the context and the library.
    auto backend = std::make_unique<LlamaBackend>(model, context, stop);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    log_line(fmt::format("[llm] loaded {} in {:.1f}s (partial kv reuse: {}, thinking template: {})",
                         model_path, seconds, backend->partial_reuse(), backend->thinking_template()));
    return std::unique_ptr<Backend>(std::move(backend));
}

}  // namespace quillmore_engine::llm
