// The network's forward pass and the reader of its weight record.
#include "chunker/np_model.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "chunker/float_exp.h"
#include "chunker/msgpack.h"

namespace lexoran_pos_utils {
namespace {

using State = std::array<float, LSTM_WIDTH>;

// The sigmoid and the tanh (2 sigmoid(2v) - 1: several times cheaper than std::tanh, and within a
// few float steps of it, which leaves every flag of the held-out set as it was) of values whose
// exp(-v), or exp(-2v), is given.
float sigmoid_of_exp(float e) { return 1.0f / (1.0f + e); }
float tanh_of_exp(float e) { return 2.0f * sigmoid_of_exp(e) - 1.0f; }

// Built also for AVX where the processor has it: twice the lanes, the same operations in the same
// order (no fused multiply-add), so the same floats.
__attribute__((target_clones("avx", "default"))) void step(const LstmDirection& d, const State& x, State& h,
                                                           State& c) {
    // Every gate element sums its terms in the order of r, x[r] * m + h[r] * n each, as a gate
    // computed on its own would.
    std::array<float, LSTM_GATES * LSTM_WIDTH> sums{};
    for (std::size_t r = 0; r < LSTM_WIDTH; ++r) {
        const float* m = &d.input_transform[r * LSTM_GATES * LSTM_WIDTH];
        const float* n = &d.hidden_transform[r * LSTM_GATES * LSTM_WIDTH];
        for (std::size_t k = 0; k < LSTM_GATES * LSTM_WIDTH; ++k) sums[k] += x[r] * m[k] + h[r] * n[k];
    }
    // The exponentials go in two batches: the gates' (the forget, input and output gates through
    // a sigmoid, the cell gate through a tanh), then the new cell state's (through a tanh), padded
    // to whole registers.
    constexpr std::size_t cell_gate = 3 * LSTM_WIDTH;
    std::array<float, LSTM_GATES * LSTM_WIDTH> gates;
    for (std::size_t k = 0; k < cell_gate; ++k) gates[k] = -sums[k];
    for (std::size_t k = cell_gate; k < gates.size(); ++k) gates[k] = -(2.0f * sums[k]);
    exp_in_place(gates.data(), gates.size());
    const float* f = &gates[0];
    const float* i = &gates[LSTM_WIDTH];
    const float* o = &gates[2 * LSTM_WIDTH];
    const float* g = &gates[cell_gate];
    std::array<float, (LSTM_WIDTH + 3) / 4 * 4> cells{};
    for (std::size_t k = 0; k < LSTM_WIDTH; ++k) {
        c[k] = sigmoid_of_exp(f[k]) * c[k] + sigmoid_of_exp(i[k]) * tanh_of_exp(g[k]);
        cells[k] = -(2.0f * c[k]);
    }
    exp_in_place(cells.data(), cells.size());
    for (std::size_t k = 0; k < LSTM_WIDTH; ++k) h[k] = sigmoid_of_exp(o[k]) * tanh_of_exp(cells[k]);
}

}  // namespace

std::vector<float> NpModel::scores(std::span<const std::int32_t> word_indices,
                                   std::span<const std::int32_t> tag_indices) const {
    const std::size_t n = word_indices.size();
    std::vector<State> inputs(n);
    for (std::size_t t = 0; t < n; ++t) {
        const float* w = &embedding_words[static_cast<std::size_t>(word_indices[t]) * WORD_EMBEDDING_WIDTH];
        const float* u = &embedding_upos[static_cast<std::size_t>(tag_indices[t]) * UPOS_EMBEDDING_WIDTH];
        std::memcpy(inputs[t].data(), w, WORD_EMBEDDING_WIDTH * sizeof(float));
        std::memcpy(inputs[t].data() + WORD_EMBEDDING_WIDTH, u, UPOS_EMBEDDING_WIDTH * sizeof(float));
    }
    std::vector<State> fwd(n), rev(n);
    State h{}, c{};
    for (std::size_t t = 0; t < n; ++t) {
        step(forward, inputs[t], h, c);
        fwd[t] = h;
    }
    h = {};
    c = {};
    for (std::size_t t = n; t-- > 0;) {
        step(reverse, inputs[t], h, c);
        rev[t] = h;
    }
    std::vector<float> out(n);
    for (std::size_t t = 0; t < n; ++t) {
        float s = 0.0f;
        for (std::size_t k = 0; k < LSTM_WIDTH; ++k) {
            s += fwd[t][k] * linear_weight[k] + rev[t][k] * linear_weight[LSTM_WIDTH + k];
        }
        out[t] = s + linear_bias;
    }
    return out;
}

namespace {

using msgpack::Value;

// Record fields are read by name from a map, or by position from an array of the values.
struct Fields {
    const Value& record;
    std::string_view what;

    const Value* find(std::string_view key, std::size_t position) const {
        if (auto* arr = std::get_if<msgpack::Array>(&record.data)) {
            return position < arr->size() ? &(*arr)[position] : nullptr;
        }
        auto* map = std::get_if<msgpack::Map>(&record.data);
        if (!map) {
            throw std::runtime_error(fmt::format("invalid type: {}, expected {}", record.type_name(), what));
        }
        // A key given twice is an error wherever it stands, known to the reader or not.
        for (std::size_t i = 0; i < map->size(); ++i) {
            auto* name = std::get_if<std::string_view>(&(*map)[i].first.data);
            if (!name) throw std::runtime_error(fmt::format("invalid key type {} in {}", (*map)[i].first.type_name(), what));
            for (std::size_t j = i + 1; j < map->size(); ++j) {
                auto* other = std::get_if<std::string_view>(&(*map)[j].first.data);
                if (other && *other == *name) throw std::runtime_error(fmt::format("duplicate field `{}`", *name));
            }
        }
        for (const auto& [k, v] : *map) {
            if (std::get<std::string_view>(k.data) == key) return &v;
        }
        return nullptr;
    }
    const Value& get(std::string_view key, std::size_t position) const {
        const Value* v = find(key, position);
        if (!v) throw std::runtime_error(fmt::format("missing field `{}`", key));
        return *v;
    }
};

std::string_view text_of(const Value& v, std::string_view key) {
    auto* s = std::get_if<std::string_view>(&v.data);
    if (!s) throw std::runtime_error(fmt::format("invalid type for `{}`: {}, expected a string", key, v.type_name()));
    return *s;
}

// The identifier is 13 lower-case base-32 extended-hex characters of a little-endian 64-bit
// number, or that number in decimal.
std::optional<std::uint64_t> decode_param_id(std::string_view id) {
    auto base32 = [&]() -> std::optional<std::uint64_t> {
        if (id.size() != 13) return std::nullopt;
        std::uint64_t bits = 0;
        for (std::size_t k = 0; k < id.size(); ++k) {
            char ch = id[k];
            int v = ch >= '0' && ch <= '9' ? ch - '0' : ch >= 'a' && ch <= 'v' ? ch - 'a' + 10 : -1;
            if (v < 0) return std::nullopt;
            // 13 characters carry 65 bits for 64: the last character's lowest bit is padding.
            if (k + 1 < id.size()) {
                bits = (bits << 5) | static_cast<unsigned>(v);
            } else {
                if (v & 1) return std::nullopt;
                bits = (bits << 4) | static_cast<unsigned>(v >> 1);
            }
        }
        // The characters spell the bytes in little-endian order.
        return __builtin_bswap64(bits);
    };
    auto decimal = [&]() -> std::optional<std::uint64_t> {
        if (id.empty()) return std::nullopt;
        std::uint64_t v = 0;
        for (char ch : id) {
            if (ch < '0' || ch > '9') return std::nullopt;
            auto digit = static_cast<std::uint64_t>(ch - '0');
            if (v > (UINT64_MAX - digit) / 10) return std::nullopt;
            v = v * 10 + digit;
        }
        return v;
    };
    if (auto v = base32()) return v;
    return decimal();
}

// A parameter entry {id, param: {bytes, shape, dtype}} checked against the expected shape.
std::vector<float> read_param(const Value& entry, std::string_view name, std::vector<std::uint64_t> shape) {
    Fields f{entry, "a parameter entry"};
    auto id = text_of(f.get("id", 0), "id");
    if (!decode_param_id(id)) throw std::runtime_error(fmt::format("invalid parameter id `{}`", id));
    Fields p{f.get("param", 1), "tensor data"};
    auto* bin = std::get_if<msgpack::Bin>(&p.get("bytes", 0).data);
    if (!bin) throw std::runtime_error(fmt::format("invalid type for `bytes` of {}, expected bytes", name));
    auto* dims = std::get_if<msgpack::Array>(&p.get("shape", 1).data);
    if (!dims) throw std::runtime_error(fmt::format("invalid type for `shape` of {}, expected a sequence", name));
    std::vector<std::uint64_t> got;
    for (const auto& d : *dims) {
        // A non-negative value in a signed encoding is still an unsigned integer.
        if (auto* u = std::get_if<std::uint64_t>(&d.data)) {
            got.push_back(*u);
        } else if (auto* i = std::get_if<std::int64_t>(&d.data); i && *i >= 0) {
            got.push_back(static_cast<std::uint64_t>(*i));
        } else {
            throw std::runtime_error(fmt::format("invalid shape entry of {}, expected u64", name));
        }
    }
    if (text_of(p.get("dtype", 2), "dtype") != "F32") {
        throw std::runtime_error(fmt::format("tensor {} is not F32", name));
    }
    if (got != shape) {
        throw std::runtime_error(fmt::format("tensor {} has shape [{}], expected [{}]", name,
                                             fmt::join(got, ", "), fmt::join(shape, ", ")));
    }
    std::size_t count = 1;
    for (auto d : shape) count *= d;
    if (bin->bytes.size() != count * 4) {
        throw std::runtime_error(fmt::format("tensor {} holds {} bytes, expected {}", name, bin->bytes.size(), count * 4));
    }
    std::vector<float> out(count);
    for (std::size_t k = 0; k < count; ++k) {
        std::uint32_t bits = 0;
        for (int b = 3; b >= 0; --b) bits = (bits << 8) | static_cast<std::uint8_t>(bin->bytes[k * 4 + b]);
        out[k] = std::bit_cast<float>(bits);
    }
    return out;
}

template <std::size_t N>
void copy_into(std::array<float, N>& dst, const std::vector<float>& src) {
    std::copy(src.begin(), src.end(), dst.begin());
}

// A 14 x 14 matrix without bias, copied into gate `slot` of the packed rows.
void read_linear_no_bias(const Value& entry, const std::string& name, std::size_t slot,
                         std::array<float, LSTM_WIDTH * LSTM_GATES * LSTM_WIDTH>& packed) {
    Fields f{entry, "a linear entry"};
    if (const Value* bias = f.find("bias", 1); bias && !std::holds_alternative<msgpack::Nil>(bias->data)) {
        throw std::runtime_error(fmt::format("{} must have no bias", name));
    }
    const std::vector<float> m = read_param(f.get("weight", 0), name, {LSTM_WIDTH, LSTM_WIDTH});
    for (std::size_t r = 0; r < LSTM_WIDTH; ++r) {
        std::copy_n(&m[r * LSTM_WIDTH], LSTM_WIDTH, &packed[(r * LSTM_GATES + slot) * LSTM_WIDTH]);
    }
}

LstmDirection read_direction(const Value& entry, const std::string& name) {
    Fields f{entry, "an LSTM direction entry"};
    LstmDirection d;
    // The record's order of the gates, and each one's slot in the packed rows.
    const std::pair<const char*, std::size_t> gates[] = {
        {"input_gate", 1},
        {"forget_gate", 0},
        {"output_gate", 2},
        {"cell_gate", 3},
    };
    for (std::size_t k = 0; k < 4; ++k) {
        Fields g{f.get(gates[k].first, k), "a gate entry"};
        std::string gate_name = name + "." + gates[k].first;
        read_linear_no_bias(g.get("input_transform", 0), gate_name + ".input_transform", gates[k].second, d.input_transform);
        read_linear_no_bias(g.get("hidden_transform", 1), gate_name + ".hidden_transform", gates[k].second,
                            d.hidden_transform);
    }
    f.get("d_hidden", 4);  // carries nothing, but the record has it
    return d;
}

NpModel read_item(const Value& item_value, std::size_t rows) {
    Fields item{item_value, "the model entry"};
    NpModel m;
    m.vocabulary_rows = rows;
    m.embedding_words = read_param(Fields{item.get("embedding_words", 0), "an embedding entry"}.get("weight", 0),
                                   "embedding_words", {rows, WORD_EMBEDDING_WIDTH});
    copy_into(m.embedding_upos,
              read_param(Fields{item.get("embedding_upos", 1), "an embedding entry"}.get("weight", 0),
                         "embedding_upos", {UPOS_ROWS, UPOS_EMBEDDING_WIDTH}));
    Fields lstm{item.get("lstm", 2), "a bidirectional LSTM entry"};
    m.forward = read_direction(lstm.get("forward", 0), "lstm.forward");
    m.reverse = read_direction(lstm.get("reverse", 1), "lstm.reverse");
    lstm.get("d_hidden", 2);
    Fields linear{item.get("linear_out", 3), "a linear entry"};
    copy_into(m.linear_weight, read_param(linear.get("weight", 0), "linear_out.weight", {OUTPUT_INPUTS, 1}));
    if (const Value* bias = linear.find("bias", 1); bias && !std::holds_alternative<msgpack::Nil>(bias->data)) {
        m.linear_bias = read_param(*bias, "linear_out.bias", {1})[0];
    }
    item.get("dropout", 4);
    return m;
}

struct Metadata {
    std::string_view float_type, int_type, format, version;
};

constexpr Metadata READER_METADATA{"f32", "i32", "named-mpk-full-precision", "1"};

Metadata decode_metadata(const Value& top) {
    Fields f{Fields{top, "the weight record"}.get("metadata", 0), "the record metadata"};
    Metadata m{text_of(f.get("float", 0), "float"), text_of(f.get("int", 1), "int"),
               text_of(f.get("format", 2), "format"), text_of(f.get("version", 3), "version")};
    text_of(f.get("settings", 4), "settings");
    return m;
}

std::optional<Metadata> read_metadata(const Value& top) {
    try {
        return decode_metadata(top);
    } catch (const std::runtime_error&) {
        return std::nullopt;
    }
}

}  // namespace

NpModel read_np_model_record(std::span<const std::byte> record, std::size_t vocabulary_rows) {
    std::optional<Value> top;
    try {
        top = msgpack::decode(record);
        // The metadata must decode, though nothing is compared with it.
        decode_metadata(*top);
        Fields fields{*top, "the weight record"};
        NpModel model = read_item(fields.get("item", 1), vocabulary_rows);
        fields.get("_b", 2);
        return model;
    } catch (const std::runtime_error& e) {
        std::optional<Metadata> meta = top ? read_metadata(*top) : std::nullopt;
        if (!meta) throw std::runtime_error(e.what());
        std::string text = "Unable to load record.";
        const std::tuple<const char*, std::string_view, std::string_view> checks[] = {
            {"float type", meta->float_type, READER_METADATA.float_type},
            {"integer type", meta->int_type, READER_METADATA.int_type},
            {"format", meta->format, READER_METADATA.format},
            {"version", meta->version, READER_METADATA.version},
        };
        for (const auto& [what, actual, expected] : checks) {
            if (actual != expected) text += fmt::format("\nThe {} is {}, expected {}.", what, actual, expected);
        }
        text += fmt::format("\nError: {}", e.what());
        throw std::runtime_error(text);
    }
}

}  // namespace lexoran_pos_utils
