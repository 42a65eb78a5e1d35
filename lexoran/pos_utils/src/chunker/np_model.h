// The chunker's network: word and tag embeddings, a bidirectional LSTM without bias terms
// and a linear layer with one raw score per word, in 32-bit floats.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace lexoran_pos_utils {

inline constexpr std::size_t WORD_EMBEDDING_WIDTH = 6;
inline constexpr std::size_t UPOS_EMBEDDING_WIDTH = 8;
inline constexpr std::size_t UPOS_ROWS = 20;
inline constexpr std::size_t LSTM_WIDTH = WORD_EMBEDDING_WIDTH + UPOS_EMBEDDING_WIDTH;  // input = hidden
inline constexpr std::size_t OUTPUT_INPUTS = 2 * LSTM_WIDTH;

// A 14 x 14 matrix in row-major order; a row belongs to an element of the vector it
// multiplies, a column to an element of the gate.
using GateMatrix = std::array<float, LSTM_WIDTH * LSTM_WIDTH>;

struct Gate {
    GateMatrix input_transform{};
    GateMatrix hidden_transform{};
};

struct LstmDirection {
    Gate input_gate;
    Gate forget_gate;
    Gate output_gate;
    Gate cell_gate;
};

struct NpModel {
    std::size_t vocabulary_rows = 0;
    std::vector<float> embedding_words;                              // rows x 6
    std::array<float, UPOS_ROWS * UPOS_EMBEDDING_WIDTH> embedding_upos{};  // 20 x 8
    LstmDirection forward;
    LstmDirection reverse;
    std::array<float, OUTPUT_INPUTS> linear_weight{};  // rows 0-13 forward, 14-27 reverse
    float linear_bias = 0.0f;                           // 0 when the record has no bias

    // Raw output scores, one per position; word and tag indices select embedding rows.
    std::vector<float> scores(std::span<const std::int32_t> word_indices,
                              std::span<const std::int32_t> tag_indices) const;
};

// Decodes a weight record (MessagePack) into a model whose word table has
// `vocabulary_rows` rows. Throws std::runtime_error with the reader's message.
NpModel read_np_model_record(std::span<const std::byte> record, std::size_t vocabulary_rows);

}  // namespace lexoran_pos_utils
