// Greedy generation from a prompt, optionally under a GBNF grammar, reusing the prompt prefix that
// the context's memory already holds; and log-probability scoring of a text.
#pragma once

#include "llm/backend.h"
#include "protocol/result.h"

#include <llama.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmore_engine::llm::runner {

// The tokens a context's memory holds for one sequence, in position order.
using PromptCache = std::vector<llama_token>;

// Grammars longer than this are refused before the library parses them.
inline constexpr std::size_t max_grammar_bytes = 32 * 1024;

// Runs one generation in sequence seq, whose tokens the cache lists; the context's other
// sequences are left alone. On success the sequence and the cache hold the prompt and every
// generated token but a final end-of-generation token. After a failure the caller clears both.
Result<std::string> generate(const llama_model* model, llama_context* ctx, PromptCache& cache,
                             bool partial_reuse, const std::string& prompt,
                             const std::optional<std::string>& grammar, unsigned max_tokens,
                             llama_seq_id seq = 0);

// The summed log-probability of "\n" + text after the start token, scored in sequence seq. Leaves
// that sequence and its cache empty (untouched when the text has fewer than two tokens).
Result<LogProb> logprob(const llama_model* model, llama_context* ctx, PromptCache& cache,
                        const std::string& text, llama_seq_id seq = 0);

// Whether the prompt needs the model's start token: not when it already begins with one.
bool adds_start_token(std::string_view prompt);

// Whether the output so far is one complete JSON object: it ends in "}", an opening brace was
// seen and the braces outside strings balance.
bool json_object_complete(std::string_view output);

// The text with every invalid UTF-8 sequence replaced by U+FFFD.
std::string lossy_utf8(std::string_view bytes);

// Tokenizes, growing the buffer when the first estimate is too small.
std::vector<llama_token> tokenize(const llama_vocab* vocab, const std::string& text,
                                  bool add_special, bool parse_special);

}  // namespace quillmore_engine::llm::runner
