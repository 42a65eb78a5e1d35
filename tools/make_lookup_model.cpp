// Writes a GGUF test model that answers fixed texts, so that tests can walk the model features to
// real outcomes. After a prompt that holds a marker token, greedy decoding follows the answer
// given for that marker, up to its end-of-turn token; the texts listed as likely get almost all
// the probability of their tokens, every other text little.
//
//   make_lookup_model --vocab <vocab.gguf> --table <answers.json> --out <model.gguf>
//
// The table: {"answers": [{"marker": " tutor", "text": "..."}, ...], "likely": ["...", ...]}. A
// marker is the text of one token of the vocabulary; an answer must not hold another answer's
// marker.
//
// How: two llama layers over a residual stream of 224 values. Every token that the table names
// gets a code of 48 signs (+1 or -1; any two codes agree in at most 36 places); the others get
// none. The first layer's three attention heads copy into the stream the code of the token one
// place back and two places back (rotary position angles whose sum of cosines peaks only at that
// distance) and of the prompt's marker (a head that attends only to marker tokens). Each unit of
// the second layer's feed-forward part recognises one context (current token, the two before it
// and the marker) and writes the code of the token that follows it; the output matrix is the
// embedding matrix, so that token gets the highest logit by far.
#include "gguf_vocab.h"

#include <ggml.h>
#include <gguf.h>
#include <llama.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

constexpr int code_size = 48;
constexpr int n_embd = 224;
constexpr int n_head = 3;
constexpr int head_dim = 64;
constexpr int n_layer = 2;
constexpr int positional_pairs = 24;  // the rest of each head's pairs do not turn with position
constexpr std::uint32_t context_length = 32768;
constexpr float freq_base = 10000.0f;

// Where each part of the residual stream lives.
constexpr int current_at = 0;
constexpr int slot_at[n_head] = {48, 96, 144};  // one back, two back, marker
constexpr int one_at = 192;                     // 1 for every token: the units' thresholds
constexpr int fill_at = 193;                    // gives every embedding the same length
constexpr int mark_at = 194;                    // 1 for marker tokens
constexpr float embedding_square = code_size + 2.0f;

constexpr int most_agreement = 36;   // of two different codes, out of code_size
constexpr float unit_gain = 2.0f;    // the gate's slope
constexpr float unit_output = 4.0f;  // the up projection of every unit
constexpr float head_score = 40.0f;  // at least this far the attended place is ahead of any other
constexpr float marker_score = 30.0f;

using Token = llama_token;
constexpr Token none = -1;

struct Context {
    Token current, back1, back2, marker;
    bool operator<(const Context& o) const {
        return std::tie(current, back1, back2, marker) < std::tie(o.current, o.back1, o.back2, o.marker);
    }
};

struct Options {
    std::string vocab, table, out;
};

bool parse_options(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i];
        if (name == "--vocab") {
            options.vocab = argv[i + 1];
        } else if (name == "--table") {
            options.table = argv[i + 1];
        } else if (name == "--out") {
            options.out = argv[i + 1];
        } else {
            return false;
        }
    }
    return !options.vocab.empty() && !options.table.empty() && !options.out.empty();
}

std::vector<Token> tokenize(const llama_vocab* vocab, const std::string& text, bool add_special, bool parse_special) {
    std::vector<Token> tokens(text.size() + 8);
    const int n = llama_tokenize(vocab, text.data(), static_cast<int>(text.size()), tokens.data(),
                                 static_cast<int>(tokens.size()), add_special, parse_special);
    tokens.resize(static_cast<std::size_t>(std::max(n, 0)));
    return tokens;
}

// The rotary angles of the positional pairs and what they give: the amplitude of the positional
// heads and, for the first places of a text, where a head looking further back than the text
// reaches attends instead.
struct Positions {
    std::vector<double> angle;
    double amplitude = 0.0;

    double score(long offset) const {  // the sum of cosines at a distance `offset` from the target
        double s = 0.0;
        for (double a : angle) s += std::cos(static_cast<double>(offset) * a);
        return s;
    }

    // The place the head looking `back` places back attends to from place p.
    std::size_t attended(std::size_t p, std::size_t back) const {
        if (p >= back) return p - back;
        std::size_t best = 0;
        for (std::size_t q = 1; q <= p; ++q) {
            if (score(static_cast<long>(p - q) - static_cast<long>(back)) >
                score(static_cast<long>(p - best) - static_cast<long>(back))) {
                best = q;
            }
        }
        return best;
    }
};

// Random angles until no other distance comes near the target's sum of cosines, and the one
// choice a short text forces is clear.
Positions design_positions() {
    for (std::uint32_t seed = 1;; ++seed) {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> uniform(0.05, 3.09);
        Positions p;
        for (int i = 0; i < positional_pairs; ++i) p.angle.push_back(uniform(rng));
        double worst = -1e9;
        for (long k = 1; k <= static_cast<long>(context_length) + 2; ++k) worst = std::max(worst, p.score(k));
        const double margin = positional_pairs - worst;
        if (margin < 8.0 || std::abs(p.score(1) - p.score(2)) < 2.0) continue;
        // score * amplitude^2 / sqrt(head_dim) is the attention logit.
        p.amplitude = std::sqrt(head_score * std::sqrt(static_cast<double>(head_dim)) / margin);
        return p;
    }
}

using Code = std::array<float, code_size>;

// Codes with random signs, each agreeing with every earlier one in at most most_agreement places.
std::map<Token, Code> make_codes(const std::set<Token>& tokens) {
    std::mt19937 rng(11);
    std::map<Token, Code> codes;
    std::vector<const Code*> made;
    for (Token t : tokens) {
        for (;;) {
            Code code;
            for (float& x : code) x = (rng() & 1U) ? 1.0f : -1.0f;
            bool apart = true;
            for (const Code* other : made) {
                float dot = 0;
                for (int j = 0; j < code_size; ++j) dot += code[j] * (*other)[j];
                if (dot > 2 * most_agreement - code_size) {
                    apart = false;
                    break;
                }
            }
            if (!apart) continue;
            made.push_back(&codes.emplace(t, code).first->second);
            break;
        }
    }
    return codes;
}

struct Table {
    std::map<Context, Token> next;
    std::set<Token> markers;
};

// Adds one context; a context already listed with another next token is an error.
bool add(Table& table, const Context& context, Token next, std::string& error) {
    auto [at, added] = table.next.emplace(context, next);
    if (!added && at->second != next) {
        error = "the table asks two different tokens after the same context";
        return false;
    }
    return true;
}

std::optional<Table> read_table(const llama_vocab* vocab, const nlohmann::json& spec, const Positions& positions,
                                std::string& error) {
    Table table;
    const std::vector<Token> turn = tokenize(vocab, "<|im_start|>assistant\n", false, true);
    const std::vector<Token> end = tokenize(vocab, "<|im_end|>", false, true);
    if (turn.size() != 3 || end.size() != 1) {
        error = "the vocabulary has no ChatML tokens";
        return std::nullopt;
    }
    std::vector<std::pair<Token, std::vector<Token>>> answers;
    for (const auto& answer : spec.value("answers", nlohmann::json::array())) {
        const std::string marker_text = answer.at("marker").get<std::string>();
        const std::vector<Token> marker = tokenize(vocab, marker_text, false, false);
        if (marker.size() != 1) {
            error = "the marker \"" + marker_text + "\" is not one token";
            return std::nullopt;
        }
        std::vector<Token> sequence = turn;
        for (Token t : tokenize(vocab, answer.at("text").get<std::string>(), false, false)) sequence.push_back(t);
        sequence.push_back(end[0]);
        answers.emplace_back(marker[0], std::move(sequence));
        table.markers.insert(marker[0]);
    }
    for (const auto& [marker, sequence] : answers) {
        for (Token t : sequence) {
            if (t != marker && table.markers.count(t)) {
                error = "an answer holds another answer's marker";
                return std::nullopt;
            }
        }
        for (std::size_t i = 2; i + 1 < sequence.size(); ++i) {
            if (!add(table, {sequence[i], sequence[i - 1], sequence[i - 2], marker}, sequence[i + 1], error)) {
                return std::nullopt;
            }
        }
    }
    // Scored as the engine scores a text: a line break in front, the start token added.
    for (const auto& likely : spec.value("likely", nlohmann::json::array())) {
        const std::vector<Token> sequence = tokenize(vocab, "\n" + likely.get<std::string>(), true, false);
        for (std::size_t i = 0; i + 1 < sequence.size(); ++i) {
            const Context context{sequence[i], sequence[positions.attended(i, 1)],
                                  sequence[positions.attended(i, 2)], none};
            if (!add(table, context, sequence[i + 1], error)) return std::nullopt;
        }
    }
    // A context without a marker also fires where a marker is present.
    for (const auto& [context, next] : table.next) {
        if (context.marker == none) continue;
        auto plain = table.next.find({context.current, context.back1, context.back2, none});
        if (plain != table.next.end() && plain->second != next) {
            error = "a likely text and an answer ask different tokens after the same context";
            return std::nullopt;
        }
    }
    return table;
}

struct Tensors {
    ggml_context* ctx = nullptr;
    gguf_context* gguf = nullptr;

    float* add(const std::string& name, std::int64_t ne0, std::int64_t ne1 = 0) {
        ggml_tensor* t = ne1 ? ggml_new_tensor_2d(ctx, GGML_TYPE_F32, ne0, ne1) : ggml_new_tensor_1d(ctx, GGML_TYPE_F32, ne0);
        ggml_set_name(t, name.c_str());
        std::fill_n(static_cast<float*>(t->data), ggml_nelements(t), 0.0f);
        gguf_add_tensor(gguf, t);
        return static_cast<float*>(t->data);
    }
};

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse_options(argc, argv, options)) {
        std::fprintf(stderr, "usage: %s --vocab <vocab.gguf> --table <answers.json> --out <model.gguf>\n", argv[0]);
        return 2;
    }
    llama_backend_init();
    llama_model_params vocab_params = llama_model_default_params();
    vocab_params.vocab_only = true;
    llama_model* vocab_model = llama_model_load_from_file(options.vocab.c_str(), vocab_params);
    gguf_init_params read_params{true, nullptr};
    gguf_context* vocab_file = gguf_init_from_file(options.vocab.c_str(), read_params);
    if (!vocab_model || !vocab_file) {
        std::fprintf(stderr, "cannot read the vocabulary file %s\n", options.vocab.c_str());
        return 1;
    }
    const llama_vocab* vocab = llama_model_get_vocab(vocab_model);
    const std::int64_t n_vocab = llama_vocab_n_tokens(vocab);

    nlohmann::json spec;
    try {
        std::ifstream(options.table) >> spec;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot read the table %s: %s\n", options.table.c_str(), e.what());
        return 1;
    }
    const Positions positions = design_positions();
    std::string error;
    std::optional<Table> table;
    try {
        table = read_table(vocab, spec, positions, error);
    } catch (const std::exception& e) {
        error = e.what();
    }
    if (!table) {
        std::fprintf(stderr, "%s: %s\n", options.table.c_str(), error.c_str());
        return 1;
    }
    std::set<Token> named = table->markers;
    for (const auto& [context, next] : table->next) {
        for (Token t : {context.current, context.back1, context.back2, next}) named.insert(t);
    }
    const std::map<Token, Code> codes = make_codes(named);
    const std::int64_t n_ff = std::max<std::int64_t>(32, (static_cast<std::int64_t>(table->next.size()) + 31) / 32 * 32);

    gguf_context* model = gguf_init_empty();
    gguf_set_val_str(model, "general.architecture", "llama");
    gguf_set_val_str(model, "general.name", "quillmore test model (lookup)");
    gguf_set_val_u32(model, "llama.context_length", context_length);
    gguf_set_val_u32(model, "llama.embedding_length", n_embd);
    gguf_set_val_u32(model, "llama.block_count", n_layer);
    gguf_set_val_u32(model, "llama.feed_forward_length", static_cast<std::uint32_t>(n_ff));
    gguf_set_val_u32(model, "llama.attention.head_count", n_head);
    gguf_set_val_u32(model, "llama.attention.head_count_kv", n_head);
    gguf_set_val_u32(model, "llama.attention.key_length", head_dim);
    gguf_set_val_u32(model, "llama.attention.value_length", head_dim);
    gguf_set_val_u32(model, "llama.rope.dimension_count", head_dim);
    gguf_set_val_f32(model, "llama.rope.freq_base", freq_base);
    gguf_set_val_f32(model, "llama.attention.layer_norm_rms_epsilon", 1e-5f);
    gguf_set_val_u32(model, "general.file_type", 1);  // mostly F16
    if (const char* key = quillmore_tools::copy_tokenizer(vocab_file, model)) {
        std::fprintf(stderr, "unsupported type of key %s\n", key);
        return 1;
    }

    const std::size_t floats = static_cast<std::size_t>(n_embd) * (2 + 2 * 4 * n_head * head_dim) +
                               static_cast<std::size_t>(n_layer) * 3 * n_ff * n_embd + 64 * 4;
    const std::size_t bytes = static_cast<std::size_t>(n_vocab) * n_embd * 2 + floats * 4 + 32 * ggml_tensor_overhead();
    ggml_init_params tensor_params{bytes + 1024 * 64, nullptr, false};
    Tensors tensors{ggml_init(tensor_params), model};

    // Every embedding has the same length, so the first normalisation scales them all alike.
    ggml_tensor* embedding = ggml_new_tensor_2d(tensors.ctx, GGML_TYPE_F16, n_embd, n_vocab);
    ggml_set_name(embedding, "token_embd.weight");
    auto* rows = static_cast<ggml_fp16_t*>(embedding->data);
    for (std::int64_t t = 0; t < n_vocab; ++t) {
        std::vector<float> row(n_embd, 0.0f);
        row[one_at] = 1.0f;
        if (auto code = codes.find(static_cast<Token>(t)); code != codes.end()) {
            for (int j = 0; j < code_size; ++j) row[current_at + j] = code->second[j];
            row[table->markers.count(static_cast<Token>(t)) ? mark_at : fill_at] = 1.0f;
        } else {
            row[fill_at] = std::sqrt(embedding_square - 1.0f);
        }
        for (int j = 0; j < n_embd; ++j) rows[t * n_embd + j] = ggml_fp32_to_fp16(row[j]);
    }
    gguf_add_tensor(model, embedding);

    const float scale = std::sqrt(n_embd / embedding_square);  // of a normalised embedding
    float* output_norm = tensors.add("output_norm.weight", n_embd);
    std::fill_n(output_norm, n_embd, 1.0f);
    float* factors = tensors.add("rope_freqs.weight", head_dim / 2);
    for (int i = 0; i < head_dim / 2; ++i) {
        const double base_angle = std::pow(static_cast<double>(freq_base), -2.0 * i / head_dim);
        factors[i] = i < positional_pairs ? static_cast<float>(base_angle / positions.angle[i]) : 1e9f;
    }

    for (int l = 0; l < n_layer; ++l) {
        const std::string p = "blk." + std::to_string(l) + ".";
        std::fill_n(tensors.add(p + "attn_norm.weight", n_embd), n_embd, 1.0f);
        std::fill_n(tensors.add(p + "ffn_norm.weight", n_embd), n_embd, 1.0f);
        // ne0 is the input width: element (row r, column c) of a matrix is at r * ne0 + c.
        float* wq = tensors.add(p + "attn_q.weight", n_embd, n_head * head_dim);
        float* wk = tensors.add(p + "attn_k.weight", n_embd, n_head * head_dim);
        float* wv = tensors.add(p + "attn_v.weight", n_embd, n_head * head_dim);
        float* wo = tensors.add(p + "attn_output.weight", n_head * head_dim, n_embd);
        float* gate = tensors.add(p + "ffn_gate.weight", n_embd, n_ff);
        float* down = tensors.add(p + "ffn_down.weight", n_ff, n_embd);
        float* up = tensors.add(p + "ffn_up.weight", n_embd, n_ff);
        if (l == 0) {
            const float a = static_cast<float>(positions.amplitude) / scale;
            for (int h = 0; h < 2; ++h) {
                const int back = h + 1;
                for (int i = 0; i < positional_pairs; ++i) {
                    const int row = h * head_dim + 2 * i;
                    const double turn = back * positions.angle[i];
                    wq[row * n_embd + one_at] = a;
                    wk[row * n_embd + one_at] = a * static_cast<float>(std::cos(turn));
                    wk[(row + 1) * n_embd + one_at] = a * static_cast<float>(std::sin(turn));
                }
            }
            const float m = std::sqrt(marker_score * std::sqrt(static_cast<float>(head_dim))) / scale;
            const int marker_row = 2 * head_dim + 2 * positional_pairs;
            wq[marker_row * n_embd + one_at] = m;
            wk[marker_row * n_embd + mark_at] = m;
            for (int h = 0; h < n_head; ++h) {
                for (int j = 0; j < code_size; ++j) {
                    wv[(h * head_dim + j) * n_embd + current_at + j] = 1.0f;
                    wo[(slot_at[h] + j) * (n_head * head_dim) + h * head_dim + j] = 1.0f;
                }
            }
            continue;
        }
        std::int64_t unit = 0;
        for (const auto& [context, next] : table->next) {
            float* g = gate + unit * n_embd;
            const Token slots[n_head] = {context.back1, context.back2, context.marker};
            const Code& current = codes.at(context.current);
            int parts = 1;
            for (int j = 0; j < code_size; ++j) g[current_at + j] = unit_gain * current[j];
            for (int h = 0; h < n_head; ++h) {
                if (slots[h] == none) continue;
                ++parts;
                const Code& code = codes.at(slots[h]);
                for (int j = 0; j < code_size; ++j) g[slot_at[h] + j] = unit_gain * code[j] / scale;
            }
            // Halfway between a full match and the best match with one part wrong.
            const float threshold = static_cast<float>(parts * code_size) - (code_size - (2 * most_agreement - code_size)) / 2.0f;
            g[one_at] = -unit_gain * threshold;
            up[unit * n_embd + one_at] = unit_output;
            const Code& out = codes.at(next);
            for (int j = 0; j < code_size; ++j) down[(current_at + j) * n_ff + unit] = out[j];
            ++unit;
        }
    }

    const bool written = gguf_write_to_file(model, options.out.c_str(), false);
    ggml_free(tensors.ctx);
    gguf_free(model);
    gguf_free(vocab_file);
    llama_model_free(vocab_model);
    llama_backend_free();
    if (!written) {
        std::fprintf(stderr, "cannot write %s\n", options.out.c_str());
        return 1;
    }
    std::fprintf(stderr, "%zu contexts, %zu coded tokens\n", table->next.size(), codes.size());
    return 0;
}
