// What the test-model makers share: the tokenizer of a vocabulary-only GGUF from the llama.cpp
// tree, copied key by key into a new model, and the ChatML chat template the models carry.
#pragma once

#include <gguf.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace quillmore_tools {

inline constexpr const char* chatml_template =
    "{% for message in messages %}"
    "{{'<|im_start|>' + message['role'] + '\\n' + message['content'] + '<|im_end|>' + '\\n'}}"
    "{% endfor %}"
    "{% if add_generation_prompt %}{{ '<|im_start|>assistant\\n' }}{% endif %}";

// Copies one key of the vocabulary file; the key types that such files use.
inline bool copy_key(const gguf_context* from, std::int64_t i, gguf_context* to) {
    const char* key = gguf_get_key(from, i);
    switch (gguf_get_kv_type(from, i)) {
        case GGUF_TYPE_STRING: gguf_set_val_str(to, key, gguf_get_val_str(from, i)); return true;
        case GGUF_TYPE_UINT32: gguf_set_val_u32(to, key, gguf_get_val_u32(from, i)); return true;
        case GGUF_TYPE_INT32: gguf_set_val_i32(to, key, gguf_get_val_i32(from, i)); return true;
        case GGUF_TYPE_FLOAT32: gguf_set_val_f32(to, key, gguf_get_val_f32(from, i)); return true;
        case GGUF_TYPE_BOOL: gguf_set_val_bool(to, key, gguf_get_val_bool(from, i)); return true;
        case GGUF_TYPE_ARRAY: {
            const gguf_type type = gguf_get_arr_type(from, i);
            const std::size_t n = gguf_get_arr_n(from, i);
            if (type == GGUF_TYPE_STRING) {
                std::vector<const char*> items(n);
                for (std::size_t j = 0; j < n; ++j) items[j] = gguf_get_arr_str(from, i, j);
                gguf_set_arr_str(to, key, items.data(), n);
            } else {
                gguf_set_arr_data(to, key, type, gguf_get_arr_data(from, i), n);
            }
            return true;
        }
        default: return false;
    }
}

// Every tokenizer key but the vocabulary's own chat template, then the ChatML one. Gives the
// first key it cannot copy, or nothing.
inline const char* copy_tokenizer(const gguf_context* vocab, gguf_context* model) {
    for (std::int64_t i = 0; i < gguf_get_n_kv(vocab); ++i) {
        const std::string_view key = gguf_get_key(vocab, i);
        if (key.substr(0, 10) != "tokenizer." || key == "tokenizer.chat_template") continue;
        if (!copy_key(vocab, i, model)) return gguf_get_key(vocab, i);
    }
    gguf_set_val_str(model, "tokenizer.chat_template", chatml_template);
    return nullptr;
}

}  // namespace quillmore_tools
