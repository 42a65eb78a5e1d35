// Proves that the imported llama.cpp libraries link and load a vocabulary.
#include <llama.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only the vocabulary is loaded, without weights or a context, since turning text into tokens and
// back needs nothing more.
TEST(LlamaLink, TokenizesWithVocabularyOnlyModel) {
    llama_backend_init();
    llama_model_params params = llama_model_default_params();
    params.vocab_only = true;
    llama_model* model = llama_model_load_from_file(LLAMA_VOCAB_DIR "/ggml-vocab-gpt-2.gguf", params);
    ASSERT_NE(model, nullptr);
    const llama_vocab* vocab = llama_model_get_vocab(model);
    const std::string text = "Hello world";
    std::vector<llama_token> tokens(16);
    // The two false flags neither add nor parse special tokens, so the count covers the text
    // alone. Too small a buffer would give a negative count.
    int n = llama_tokenize(vocab, text.data(), static_cast<int32_t>(text.size()), tokens.data(),
                           static_cast<int32_t>(tokens.size()), false, false);
    ASSERT_EQ(n, 2);  // "Hello", " world"
    std::string back;
    for (int i = 0; i < n; ++i) {
        char piece[64];
        // The piece isn't null-terminated, so the returned length decides what is appended.
        int len = llama_token_to_piece(vocab, tokens[i], piece, sizeof piece, 0, false);
        ASSERT_GT(len, 0);
        back.append(piece, static_cast<size_t>(len));
    }
    EXPECT_EQ(back, text);
    llama_model_free(model);
    llama_backend_free();
}

}  // namespace
