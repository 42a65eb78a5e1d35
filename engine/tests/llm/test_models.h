// The tiny models that tools/ writes at build time, loaded once per test binary.
#pragma once

#include "llm/llama_backend.h"

#include <llama.h>

#include <cstdint>
#include <string>

namespace quillmore_engine::llm {

inline std::string test_model_path(const char* name) {
    return std::string(QUILLMORE_TEST_MODEL_DIR) + "/" + name + ".gguf";
}

// A model with its own context, freed at the end of the test binary.
struct LoadedModel {
    llama_model* model = nullptr;
    llama_context* context = nullptr;

    LoadedModel(const char* name, std::uint32_t n_ctx, std::uint32_t n_batch) {
        install_library_log_filter();
        llama_backend_init();
        model = llama_model_load_from_file(test_model_path(name).c_str(), llama_model_default_params());
        llama_context_params params = llama_context_default_params();
        params.n_ctx = n_ctx;
        params.n_batch = n_batch;
        params.no_perf = false;  // the tests count the prompt tokens decoded
        params.n_threads = 1;    // as the engine runs models this small
        params.n_threads_batch = 1;
        if (model) context = llama_init_from_model(model, params);
    }
    ~LoadedModel() {
        if (context) llama_free(context);
        if (model) llama_model_free(model);
    }
    LoadedModel(const LoadedModel&) = delete;
    LoadedModel& operator=(const LoadedModel&) = delete;

    const llama_vocab* vocab() const { return llama_model_get_vocab(model); }
    void clear() const { llama_memory_clear(llama_get_memory(context), true); }
};

// The zero and random test models with the main context's sizes.
inline LoadedModel& zero_model() {
    static LoadedModel loaded("zero", 4096, 4096);
    return loaded;
}
inline LoadedModel& random_model() {
    static LoadedModel loaded("random", 4096, 4096);
    return loaded;
}

}  // namespace quillmore_engine::llm
