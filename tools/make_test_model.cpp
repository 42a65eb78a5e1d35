// Writes a tiny GGUF language model for the engine's tests: the vocabulary of a vocabulary-only
// GGUF from the llama.cpp tree, a ChatML chat template and two small llama layers, with every
// weight zero (every logit is then 0, so greedy output is predictable) or random.
//
//   make_test_model --vocab <vocab.gguf> --weights zero|random [--seed N] --out <model.gguf>
#include "gguf_vocab.h"

#include <ggml.h>
#include <gguf.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace {

// These sizes feed both the metadata that main writes and the shapes from tensor_shapes, so the
// two agree as long as both keep using the constants. n_embd must stay a multiple of n_head: 32 /
// 4 gives 8 values per head.
constexpr std::uint32_t n_embd = 32;
constexpr std::uint32_t n_head = 4;
constexpr std::uint32_t n_head_kv = 2;
constexpr std::uint32_t n_ff = 64;
constexpr std::uint32_t n_layer = 2;
constexpr std::uint32_t context_length = 32768;

struct Options {
    std::string vocab;
    std::string weights;
    std::string out;
    std::uint32_t seed = 1;
};

bool parse_options(int argc, char** argv, Options& options) {
    // Arguments are taken in pairs, a name and then its value, so the step is 2 and the bound
    // keeps argv[i + 1] inside the array.
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view name = argv[i];
        if (name == "--vocab") {
            options.vocab = argv[i + 1];
        } else if (name == "--weights") {
            options.weights = argv[i + 1];
        } else if (name == "--out") {
            options.out = argv[i + 1];
        } else if (name == "--seed") {
            options.seed = static_cast<std::uint32_t>(std::stoul(argv[i + 1]));
        } else {
            return false;
        }
    }
    // The seed may be left out and is then 1. Limiting the weights to these two words lets main
    // treat anything other than "random" as zero.
    return !options.vocab.empty() && !options.out.empty() &&
           (options.weights == "zero" || options.weights == "random");
}

// ne0 is the row length, which is ggml's first dimension, and ne1 the number of rows. is_norm
// picks the distribution that fill draws from.
struct TensorShape {
    std::string name;
    ggml_type type;
    std::int64_t ne0;
    std::int64_t ne1;  // 0 for a vector
    bool is_norm;
};

// Lists the tensors in the order in which main creates, fills and writes them. There is no
// separate output matrix: llama.cpp then reuses the token embedding to produce the logits.
std::vector<TensorShape> tensor_shapes(std::int64_t n_vocab) {
    const std::int64_t head_dim = n_embd / n_head;
    // The key and value matrices are narrower than the query matrix because heads share them: 8
    // values per head times 2 key/value heads gives 16 rows, against 32 for the query.
    const std::int64_t kv = head_dim * n_head_kv;
    std::vector<TensorShape> shapes = {
        {"token_embd.weight", GGML_TYPE_F16, n_embd, n_vocab, false},
        {"output_norm.weight", GGML_TYPE_F32, n_embd, 0, true},
    };
    for (std::uint32_t l = 0; l < n_layer; ++l) {
        const std::string p = "blk." + std::to_string(l) + ".";
        shapes.push_back({p + "attn_norm.weight", GGML_TYPE_F32, n_embd, 0, true});
        shapes.push_back({p + "attn_q.weight", GGML_TYPE_F32, n_embd, n_embd, false});
        shapes.push_back({p + "attn_k.weight", GGML_TYPE_F32, n_embd, kv, false});
        shapes.push_back({p + "attn_v.weight", GGML_TYPE_F32, n_embd, kv, false});
        shapes.push_back({p + "attn_output.weight", GGML_TYPE_F32, n_embd, n_embd, false});
        shapes.push_back({p + "ffn_norm.weight", GGML_TYPE_F32, n_embd, 0, true});
        shapes.push_back({p + "ffn_gate.weight", GGML_TYPE_F32, n_embd, n_ff, false});
        // The dimensions are swapped compared with the gate and up matrices, since this one maps
        // the 64 feed-forward values back to 32.
        shapes.push_back({p + "ffn_down.weight", GGML_TYPE_F32, n_ff, n_embd, false});
        shapes.push_back({p + "ffn_up.weight", GGML_TYPE_F32, n_embd, n_ff, false});
    }
    return shapes;
}

// Writes straight into the tensor's memory, which must already be allocated. The generator is
// shared by reference and moves on with each random value, so a tensor's weights depend on the
// seed and on the tensors filled before it; reordering tensor_shapes changes the random model.
void fill(ggml_tensor* tensor, bool is_norm, bool random, std::mt19937& rng) {
    const std::int64_t n = ggml_nelements(tensor);
    // Norm weights near 1 and matrices of unit scale give peaked, varied next-token choices.
    std::normal_distribution<float> noise(0.0f, is_norm ? 0.1f : 1.0f);
    // The base counts in random mode alone. In zero mode the norm weights are 0 as well, not 1.
    const float base = is_norm ? 1.0f : 0.0f;
    // Half floats need converting one by one. The other branch writes 4-byte floats, so a new type
    // in tensor_shapes needs its own branch here.
    if (tensor->type == GGML_TYPE_F16) {
        auto* data = static_cast<ggml_fp16_t*>(tensor->data);
        for (std::int64_t i = 0; i < n; ++i) data[i] = ggml_fp32_to_fp16(random ? base + noise(rng) : 0.0f);
    } else {
        auto* data = static_cast<float*>(tensor->data);
        for (std::int64_t i = 0; i < n; ++i) data[i] = random ? base + noise(rng) : 0.0f;
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse_options(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: %s --vocab <vocab.gguf> --weights zero|random [--seed N] --out <model.gguf>\n",
                     argv[0]);
        return 2;
    }

    // The first field, no_alloc, and the null context make this read the metadata without loading
    // tensor data, which is enough for a vocabulary.
    gguf_init_params read_params{true, nullptr};
    gguf_context* vocab = gguf_init_from_file(options.vocab.c_str(), read_params);
    if (!vocab) {
        std::fprintf(stderr, "cannot read the vocabulary file %s\n", options.vocab.c_str());
        return 1;
    }
    const std::int64_t tokens_key = gguf_find_key(vocab, "tokenizer.ggml.tokens");
    if (tokens_key < 0) {
        std::fprintf(stderr, "%s has no token list\n", options.vocab.c_str());
        return 1;
    }
    // The token count sets the number of rows of the embedding matrix, so it has to come from the
    // same file whose tokenizer is copied below.
    const auto n_vocab = static_cast<std::int64_t>(gguf_get_arr_n(vocab, tokens_key));

    gguf_context* model = gguf_init_empty();
    gguf_set_val_str(model, "general.architecture", "llama");
    gguf_set_val_str(model, "general.name",
                     options.weights == "zero" ? "quillmore test model (zero)" : "quillmore test model (random)");
    gguf_set_val_u32(model, "llama.context_length", context_length);
    gguf_set_val_u32(model, "llama.embedding_length", n_embd);
    gguf_set_val_u32(model, "llama.block_count", n_layer);
    gguf_set_val_u32(model, "llama.feed_forward_length", n_ff);
    gguf_set_val_u32(model, "llama.attention.head_count", n_head);
    gguf_set_val_u32(model, "llama.attention.head_count_kv", n_head_kv);
    gguf_set_val_u32(model, "llama.rope.dimension_count", n_embd / n_head);
    gguf_set_val_f32(model, "llama.attention.layer_norm_rms_epsilon", 1e-5f);
    gguf_set_val_u32(model, "general.file_type", 1);  // mostly F16
    // A null result means success; otherwise it is the name of the key that could not be copied.
    if (const char* key = quillmore_tools::copy_tokenizer(vocab, model)) {
        std::fprintf(stderr, "unsupported type of key %s\n", key);
        return 1;
    }

    const auto shapes = tensor_shapes(n_vocab);
    // The context's memory is fixed when it is created, so the sizes are added up first. A 32 by
    // 32 F32 matrix takes 128 bytes a row, 4096 in all, plus 64 spare bytes for padding. A vector
    // has ne1 of 0 and counts as one row.
    std::size_t bytes = 0;
    for (const auto& s : shapes) {
        bytes += ggml_row_size(s.type, s.ne0) * static_cast<std::size_t>(s.ne1 ? s.ne1 : 1) + 64;
    }
    // The tensor headers live in the same memory, hence the overhead per tensor. The last field,
    // no_alloc, is false so that tensors get their data at once and fill can write to it.
    ggml_init_params tensor_params{bytes + shapes.size() * ggml_tensor_overhead(), nullptr, false};
    ggml_context* tensors = ggml_init(tensor_params);
    std::mt19937 rng(options.seed);
    const bool random = options.weights == "random";
    for (const auto& s : shapes) {
        ggml_tensor* t = s.ne1 ? ggml_new_tensor_2d(tensors, s.type, s.ne0, s.ne1)
                               : ggml_new_tensor_1d(tensors, s.type, s.ne0);
        // The name must be set before gguf_add_tensor, which records the tensor under it.
        ggml_set_name(t, s.name.c_str());
        fill(t, s.is_norm, random, rng);
        gguf_add_tensor(model, t);
    }

    // The last argument, only_meta, is false, so the weights are written too. They are read from
    // the ggml context here, which is why it is freed afterwards and not before.
    const bool written = gguf_write_to_file(model, options.out.c_str(), false);
    ggml_free(tensors);
    gguf_free(model);
    gguf_free(vocab);
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", options.out.c_str());
        return 1;
    }
    return 0;
}
