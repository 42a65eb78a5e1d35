// Prompt decoding with prefix reuse, grammar-constrained greedy sampling, and scoring.
#include "llm/generation.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>

namespace quillmore_engine::llm::runner {
namespace {

std::string decode_error(std::int32_t code) {
    switch (code) {
        case 1: return "no room left in the context's memory";
        case 2: return "aborted";
        case -1: return "invalid batch";
        default: return fmt::format("llama_decode failed with code {}", code);
    }
}

// llama_batch_free releases only the arrays inside the batch. The struct itself was allocated by
// make_batch and needs its own delete afterwards.
struct BatchDeleter {
    void operator()(llama_batch* batch) const {
        llama_batch_free(*batch);
        delete batch;
    }
};
using BatchPtr = std::unique_ptr<llama_batch, BatchDeleter>;

// The 0 asks for token ids instead of embeddings, and the 1 leaves room for one sequence id per
// token, which is all that put() fills in.
BatchPtr make_batch(std::int32_t size) {
    return BatchPtr(new llama_batch(llama_batch_init(size, 0, 1)));
}

struct SamplerDeleter {
    void operator()(llama_sampler* sampler) const { llama_sampler_free(sampler); }
};
using SamplerPtr = std::unique_ptr<llama_sampler, SamplerDeleter>;

// Appends one token. The caller resets n_tokens before refilling a batch and must not put in more
// tokens than make_batch was given, since nothing here checks the room. output marks the tokens
// whose logits can be read after the decode.
void put(llama_batch& batch, llama_token token, llama_pos pos, llama_seq_id seq, bool output) {
    const std::int32_t i = batch.n_tokens++;
    batch.token[i] = token;
    batch.pos[i] = pos;
    batch.n_seq_id[i] = 1;
    batch.seq_id[i][0] = seq;
    batch.logits[i] = output;
}

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Removing a sequence's whole range never fails, also in a recurrent model's memory.
void clear_sequence(llama_context* ctx, llama_seq_id seq, PromptCache& cache) {
    // The two -1 bounds mean every position. Memory and cache are emptied together because
    // generate trusts the cache to list exactly what the memory holds.
    llama_memory_seq_rm(llama_get_memory(ctx), seq, -1, -1);
    cache.clear();
}

// The grammar sampler, or none for free text.
Result<SamplerPtr> make_grammar_sampler(const llama_vocab* vocab, const std::optional<std::string>& grammar) {
    // A null sampler is a success here, and sample() takes it as the sign for free text.
    if (!grammar) return SamplerPtr();
    if (grammar->size() > max_grammar_bytes) {
        return Error{fmt::format("grammar: too long ({} bytes; at most {})", grammar->size(), max_grammar_bytes)};
    }
    // The library receives a C string, so it would stop reading at the NUL and parse only the
    // front of the grammar.
    if (grammar->find('\0') != std::string::npos) return Error{"grammar: the grammar holds a NUL character"};
    llama_sampler* rules = nullptr;
    try {
        rules = llama_sampler_init_grammar(vocab, grammar->c_str(), "root");
    } catch (const std::exception& e) {
        return Error{std::string("grammar: ") + e.what()};
    }
    if (!rules) return Error{"grammar: not a usable GBNF grammar with a rule named root"};
    return SamplerPtr(rules);
}

// The grammar sampler sets the logit of each token it refuses to this value, which is how sample()
// recognises refusals.
constexpr float ruled_out = -std::numeric_limits<float>::infinity();

// The first token of the highest logit: greedy choice.
std::size_t first_max(const llama_token_data_array& array) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < array.size; ++i) {
        // The strict comparison keeps the earlier entry among equals. The array is in id order
        // when sample() calls this, so a tie goes to the lowest id, as it does under a grammar.
        if (array.data[i].logit > array.data[best].logit) best = i;
    }
    return best;
}

// The model's preference: the higher logit, then the lower id.
bool preferred(const llama_token_data& a, const llama_token_data& b) {
    // Ids are unique, so two different tokens never tie and the order of the search does not
    // depend on how the sort treats equals.
    return a.logit > b.logit || (a.logit == b.logit && a.id < b.id);
}

// How many of the model's favourites are offered to the grammar at each step: checking every
// token of a large vocabulary against a grammar is what makes constrained generation slow.
constexpr std::size_t favourites_offered[] = {1, 64, 1024, 16384};

// Takes the most probable token that the grammar allows (the lowest id among equals) and feeds it
// to the grammar. The candidates are offered in order of preference, in growing steps, so the
// search stops in the first step that holds an allowed token; only when the 16384 favourites are
// all refused is the rest of the vocabulary checked. Refuses, instead of letting the library
// abort, when the grammar allows no token at all.
Result<llama_token> sample(llama_sampler* grammar, llama_context* ctx, std::int32_t n_vocab,
                           std::vector<llama_token_data>& candidates, std::vector<llama_token_data>& offered) {
    // Index -1 is the last output of the latest decode, so the final token of that batch must have
    // been put with output set.
    const float* logits = llama_get_logits_ith(ctx, -1);
    if (!logits) return Error{"no output to sample from"};
    candidates.resize(static_cast<std::size_t>(n_vocab));
    // The list is rebuilt for each token because the grammar search below reorders it.
    for (llama_token t = 0; t < n_vocab; ++t) candidates[t] = {t, logits[t], 0.0f};
    if (!grammar) {
        llama_token_data_array all{candidates.data(), candidates.size(), -1, false};
        return candidates[first_max(all)].id;
    }
    try {
        std::optional<llama_token> token;
        std::size_t done = 0;
        // Offers candidates [done, end) to the grammar. The sampler overwrites logits, so it works
        // on a copy. done then marks where the next range starts, and no candidate is offered
        // twice for one token.
        auto offer = [&](std::size_t end) {
            offered.assign(candidates.begin() + static_cast<std::ptrdiff_t>(done),
                           candidates.begin() + static_cast<std::ptrdiff_t>(end));
            llama_token_data_array some{offered.data(), offered.size(), -1, false};
            llama_sampler_apply(grammar, &some);
            done = end;
        };
        // With 32000 tokens the ranges are [0, 1), [1, 64), [64, 1024) and [1024, 16384), and the
        // remaining 15616 are left for the check after the loop.
        for (std::size_t step : favourites_offered) {
            const std::size_t end = std::min(step, candidates.size());
            // Happens when the vocabulary is smaller than a step: with 1000 tokens the step of
            // 1024 already ends at 1000, and the step of 16384 has nothing left to offer.
            if (end <= done) break;
            // The best of the rest to the front, in order.
            const auto first = candidates.begin() + static_cast<std::ptrdiff_t>(done);
            const auto last = candidates.begin() + static_cast<std::ptrdiff_t>(end);
            // nth_element moves the best of the remaining tokens into [first, last) without
            // ordering them, so only that range has to be sorted and not the whole vocabulary.
            std::nth_element(first, last - 1, candidates.end(), preferred);
            std::sort(first, last, preferred);
            offer(end);
            // The copy keeps the order of preference, so the first entry not ruled out is the best
            // allowed token.
            auto allowed = std::find_if(offered.begin(), offered.end(),
                                        [](const llama_token_data& c) { return c.logit != ruled_out; });
            if (allowed != offered.end()) {
                token = allowed->id;
                break;
            }
        }
        if (!token && done < candidates.size()) {
            offer(candidates.size());
            // This last range is unsorted. preferred acts as "less than" here, so the minimum is
            // the favourite; refused tokens rank behind every finite logit, and a ruled-out
            // minimum means that all were refused.
            const auto best = std::min_element(offered.begin(), offered.end(), preferred);
            if (best->logit != ruled_out) token = best->id;
        }
        if (!token) return Error{"grammar: no token of the vocabulary can continue the grammar"};
        // Moves the grammar on by the chosen token. It must happen once per token, or the next
        // step would be checked against the wrong state.
        llama_sampler_accept(grammar, *token);
        return *token;
    } catch (const std::exception& e) {
        return Error{std::string("grammar: ") + e.what()};
    }
}

// A piece may hold only part of a UTF-8 character, so the bytes are appended as they are and
// generate repairs the text once at the end.
void append_piece(const llama_vocab* vocab, llama_token token, std::string& out) {
    char small[128];
    std::int32_t n = llama_token_to_piece(vocab, token, small, sizeof small, 0, false);
    if (n >= 0) {
        out.append(small, static_cast<std::size_t>(n));
        return;
    }
    // A negative result is the size the piece needs, so the second call gets a buffer of exactly
    // that length.
    std::string large(static_cast<std::size_t>(-n), '\0');
    n = llama_token_to_piece(vocab, token, large.data(), static_cast<std::int32_t>(large.size()), 0, false);
    if (n > 0) out.append(large.data(), static_cast<std::size_t>(n));
}

}  // namespace

std::vector<llama_token> tokenize(const llama_vocab* vocab, const std::string& text,
                                  bool add_special, bool parse_special) {
    // A guess of one token per two bytes, at least 8: 100 bytes with special tokens give room for
    // 51.
    std::size_t estimate = std::max<std::size_t>(text.size() / 2 + (add_special ? 1 : 0), 8);
    std::vector<llama_token> tokens(estimate);
    std::int32_t n = llama_tokenize(vocab, text.data(), static_cast<std::int32_t>(text.size()),
                                    tokens.data(), static_cast<std::int32_t>(tokens.size()),
                                    add_special, parse_special);
    if (n < 0) {
        // A negative count is the number of tokens needed. It is widened before the sign change
        // because the lowest 32-bit value has no positive counterpart.
        tokens.resize(static_cast<std::size_t>(-static_cast<std::int64_t>(n)));
        n = llama_tokenize(vocab, text.data(), static_cast<std::int32_t>(text.size()), tokens.data(),
                           static_cast<std::int32_t>(tokens.size()), add_special, parse_special);
    }
    tokens.resize(static_cast<std::size_t>(std::max<std::int32_t>(n, 0)));
    return tokens;
}

// generate parses special tokens in the prompt, so a marker written at its start already becomes
// the start token and adding another would double it.
bool adds_start_token(std::string_view prompt) {
    return !(starts_with(prompt, "<bos>") || starts_with(prompt, "<|begin_of_text|>") || starts_with(prompt, "<s>"));
}

bool json_object_complete(std::string_view output) {
    // generate asks after each token, so this cheap test spares most outputs the full scan. A
    // space after the last brace also gives false.
    if (output.empty() || output.back() != '}') return false;
    std::int64_t depth = 0;
    bool opened = false, in_string = false, escaped = false;
    for (char c : output) {
        if (in_string) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                in_string = false;
            }
        } else if (c == '{') {
            ++depth;
            opened = true;
        } else if (c == '}') {
            --depth;
        } else if (c == '"') {
            in_string = true;
        }
    }
    // An output cut inside a string, such as {"a":"}, ends in a brace but still has depth 1.
    // opened rejects "} on its own, where the depth is 0 only because no brace outside a string
    // was seen.
    return depth == 0 && opened;
}

std::string lossy_utf8(std::string_view bytes) {
    static constexpr std::string_view replacement = "\xEF\xBF\xBD";
    std::string out;
    out.reserve(bytes.size());
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(bytes[k]); };
    while (i < n) {
        const unsigned char b = byte(i);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        std::size_t length = 0;
        unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
        if (b >= 0xC2 && b <= 0xDF) {
            length = 2;
        } else if (b >= 0xE0 && b <= 0xEF) {
            length = 3;
            // The narrowed ranges for the second byte shut out overlong forms (after E0 and F0),
            // surrogates (after ED) and code points above U+10FFFF (after F4).
            if (b == 0xE0) low = 0xA0;
            if (b == 0xED) high = 0x9F;
        } else if (b >= 0xF0 && b <= 0xF4) {
            length = 4;
            if (b == 0xF0) low = 0x90;
            if (b == 0xF4) high = 0x8F;
        }
        // The byte cannot start a sequence: a stray continuation byte, C0, C1, or F5 and above.
        if (length == 0) {
            out += replacement;
            ++i;
            continue;
        }
        // Take the longest valid prefix; an incomplete or broken sequence becomes one U+FFFD.
        std::size_t k = 1;
        while (k < length && i + k < n) {
            const unsigned char c = byte(i + k);
            const unsigned char lo = k == 1 ? low : 0x80;
            const unsigned char hi = k == 1 ? high : 0xBF;
            if (c < lo || c > hi) break;
            ++k;
        }
        if (k == length) {
            out.append(bytes.substr(i, length));
        } else {
            out += replacement;
        }
        // The byte that broke a sequence is not skipped but read afresh. For E2 82 41, k stops at
        // 2, one U+FFFD is written and the next round copies the A.
        i += k;
    }
    return out;
}

Result<std::string> generate(const llama_model* model, llama_context* ctx, PromptCache& cache,
                             bool partial_reuse, const std::string& prompt,
                             const std::optional<std::string>& grammar, unsigned max_tokens, llama_seq_id seq) {
    const llama_vocab* vocab = llama_model_get_vocab(model);
    const std::vector<llama_token> tokens = tokenize(vocab, prompt, adds_start_token(prompt), true);
    const std::size_t n = tokens.size();
    // The full budget is reserved up front, so 3800 prompt tokens with a budget of 400 are refused
    // in a context of 4096. Nothing in the memory has changed yet.
    if (n + max_tokens > llama_n_ctx(ctx)) return Error{fmt::format("prompt too long ({} tokens)", n)};
    if (n == 0) return Error{"decode prompt: the prompt has no tokens"};

    // Counts the leading tokens that the cache and the new prompt share: for a cache of 5 7 9 2
    // and a prompt of 5 7 8, keep is 2.
    std::size_t keep = 0;
    const std::size_t shorter = std::min(cache.size(), n);
    while (keep < shorter && cache[keep] == tokens[keep]) ++keep;
    // At least the last prompt token is decoded again, because sampling needs its logits. Without
    // this, repeating the same prompt would leave nothing to decode.
    keep = std::min(keep, n - 1);

    llama_memory_t memory = llama_get_memory(ctx);
    // Drops everything from position keep on. The library may refuse to remove part of a sequence,
    // and then the whole sequence is cleared and decoded from the start. The size limit keeps the
    // cast to llama_pos in range.
    if (partial_reuse && keep > 0 && keep < (std::size_t{1} << 31) &&
        llama_memory_seq_rm(memory, seq, static_cast<llama_pos>(keep), -1)) {
        cache.resize(keep);
    } else {
        clear_sequence(ctx, seq, cache);
        keep = 0;
    }

    const std::int32_t batch_size = static_cast<std::int32_t>(llama_n_batch(ctx));
    BatchPtr batch = make_batch(batch_size);
    // With keep 100, 1200 tokens and a batch size of 512 the batches are 100 to 612, 612 to 1124
    // and 1124 to 1200, upper ends excluded.
    for (std::size_t start = keep; start < n; start += static_cast<std::size_t>(batch_size)) {
        const std::size_t end = std::min(n, start + static_cast<std::size_t>(batch_size));
        batch->n_tokens = 0;
        for (std::size_t i = start; i < end; ++i) {
            // Only the last token of the whole prompt asks for logits; the first sample reads
            // them.
            put(*batch, tokens[i], static_cast<llama_pos>(i), seq, i == n - 1);
        }
        if (const std::int32_t code = llama_decode(ctx, *batch); code != 0) {
            return Error{"decode prompt: " + decode_error(code)};
        }
        // The cache grows only after a successful decode, batch by batch, so it does not list
        // tokens that were never decoded.
        cache.insert(cache.end(), tokens.begin() + static_cast<std::ptrdiff_t>(start),
                     tokens.begin() + static_cast<std::ptrdiff_t>(end));
    }

    auto rules = make_grammar_sampler(vocab, grammar);
    if (!rules) return Error{rules.error().message};

    std::string output;
    output.reserve(2048);
    // With no budget the prompt still stays in memory for the next call to reuse.
    if (max_tokens == 0) return output;

    const std::int32_t n_vocab = llama_vocab_n_tokens(vocab);
    // Kept outside the loop so that the buffers are reused from token to token.
    std::vector<llama_token_data> candidates, offered;
    auto token = sample(rules->get(), ctx, n_vocab, candidates, offered);
    unsigned generated = 0;
    // The loop also ends when sample fails, which is told apart after it.
    while (token && !llama_vocab_is_eog(vocab, *token)) {
        append_piece(vocab, *token, output);
        batch->n_tokens = 0;
        // The cache lists every token of the sequence, so its size is the next free position. The
        // token is decoded even when it turns out to be the last, which keeps memory and cache in
        // step.
        put(*batch, *token, static_cast<llama_pos>(cache.size()), seq, true);
        if (const std::int32_t code = llama_decode(ctx, *batch); code != 0) {
            return Error{"decode: " + decode_error(code)};
        }
        cache.push_back(*token);
        ++generated;
        // Under a grammar a complete object ends the run, even if the grammar would allow more.
        // Free text may contain braces and is not cut here.
        if (grammar && json_object_complete(output)) break;
        if (generated >= max_tokens) break;
        token = sample(rules->get(), ctx, n_vocab, candidates, offered);
    }
    // A sampling error discards the text produced so far.
    if (!token) return Error{token.error().message};
    return lossy_utf8(output);
}

Result<LogProb> logprob(const llama_model* model, llama_context* ctx, PromptCache& cache,
                        const std::string& text, llama_seq_id seq) {
    const llama_vocab* vocab = llama_model_get_vocab(model);
    // Special tokens are not parsed, so a marker such as <s> inside the text is scored as ordinary
    // characters.
    const std::vector<llama_token> tokens = tokenize(vocab, "\n" + text, true, false);
    const std::size_t n = tokens.size();
    if (n < 2) return LogProb{0.0, static_cast<std::uint32_t>(n)};
    // All tokens are scored from a single decode, so they must fit into one batch.
    if (n > llama_n_batch(ctx)) return Error{fmt::format("too long to score ({} tokens)", n)};

    clear_sequence(ctx, seq, cache);
    BatchPtr batch = make_batch(static_cast<std::int32_t>(n));
    // The logits at position i predict token i + 1, so every token but the last asks for output.
    for (std::size_t i = 0; i < n; ++i) put(*batch, tokens[i], static_cast<llama_pos>(i), seq, i + 1 < n);
    if (const std::int32_t code = llama_decode(ctx, *batch); code != 0) {
        clear_sequence(ctx, seq, cache);
        return Error{"decode: " + decode_error(code)};
    }

    const std::int32_t n_vocab = llama_vocab_n_tokens(vocab);
    double total = 0.0;
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float* l = llama_get_logits_ith(ctx, static_cast<std::int32_t>(i));
        // Subtracting the largest logit keeps exp from overflowing and cancels out in the result.
        // For logits 1000 and 999, s is 1 + 0.368 and the second token scores -1 - 0.313 = -1.313.
        const float m = *std::max_element(l, l + n_vocab);
        double s = 0.0;
        for (std::int32_t j = 0; j < n_vocab; ++j) s += std::exp(static_cast<double>(l[j] - m));
        total += static_cast<double>(l[tokens[i + 1]] - m) - std::log(s);
    }
    clear_sequence(ctx, seq, cache);
    return LogProb{total, static_cast<std::uint32_t>(n)};
}

}  // namespace quillmore_engine::llm::runner
