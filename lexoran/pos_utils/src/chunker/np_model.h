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

inline constexpr std::size_t LSTM_GATES = 4;  // forget, input, output, cell

// One direction's four gates side by side: row r holds, gate after gate, the 14 weights by which
// element r of the input (or of the hidden state) feeds each element of the gate, so that a step
// runs over all four gates in one pass.
struct LstmDirection {
    std::array<float, LSTM_WIDTH * LSTM_GATES * LSTM_WIDTH> input_transform{};
    std::array<float, LSTM_WIDTH * LSTM_GATES * LSTM_WIDTH> hidden_transform{};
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
