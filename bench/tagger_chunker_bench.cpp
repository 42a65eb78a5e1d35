// Tagging and chunking a text of 1,000 words, sentence by sentence, as the annotating parse
// does; the rates are words per second (time per word is their inverse). And the heap the
// chunker's sentence cache holds when full, which its capacity bounds.
#include "alloc_counter.h"

#include <fstream>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "chunker/cached_chunker.h"
#include "chunker/neural_chunker.h"
#include "lexoran_tagger_data.h"
#include "shared_tagger.h"

using namespace lexoran_pos_utils;

namespace {

constexpr std::size_t WORDS = 1000;

// The first sentences of the held-out sample, up to 1,000 words.
const std::vector<std::vector<std::string>>& text() {
    static const auto sentences = [] {
        std::ifstream in(TAGGER_BENCH_TEXT);
        auto sample = nlohmann::json::parse(in);
        std::vector<std::vector<std::string>> out;
        std::size_t words = 0;
        for (const auto& s : sample) {
            std::vector<std::string> sentence = s["words"];
            if (words + sentence.size() > WORDS) sentence.resize(WORDS - words);
            words += sentence.size();
            out.push_back(std::move(sentence));
            if (words == WORDS) break;
        }
        return out;
    }();
    return sentences;
}

void BM_TagThousandWords(benchmark::State& state) {
    auto tagger = lexoran_tagger::BRILL_TAGGER();
    for (auto _ : state) {
        for (const auto& s : text()) benchmark::DoNotOptimize(tagger->tag_sentence(s));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * WORDS));
}
BENCHMARK(BM_TagThousandWords);

void BM_ChunkThousandWordsNetwork(benchmark::State& state) {
    auto tagger = lexoran_tagger::BRILL_TAGGER();
    NeuralChunker chunker(std::string_view(reinterpret_cast<const char*>(lexoran_tagger::data::chunker_vocabulary().data()),
                                           lexoran_tagger::data::chunker_vocabulary().size()),
                          lexoran_tagger::data::chunker_weights());
    std::vector<std::vector<std::optional<UPOS>>> tags;
    for (const auto& s : text()) tags.push_back(tagger->tag_sentence(s));
    for (auto _ : state) {
        for (std::size_t k = 0; k < text().size(); ++k) benchmark::DoNotOptimize(chunker.chunk_sentence(text()[k], tags[k]));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * WORDS));
}
BENCHMARK(BM_ChunkThousandWordsNetwork);

// Tagging plus chunking through the thread's cached chunker, once warm: the cost of checking
// an unchanged text again.
void BM_TagAndChunkThousandWordsCached(benchmark::State& state) {
    auto tagger = lexoran_tagger::BRILL_TAGGER();
    auto chunker = lexoran_tagger::NEURAL_CHUNKER();
    for (auto _ : state) {
        for (const auto& s : text()) benchmark::DoNotOptimize(chunker->chunk_sentence(s, tagger->tag_sentence(s)));
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * WORDS));
}
BENCHMARK(BM_TagAndChunkThousandWordsCached);

// Marks nothing: the cache's size depends on its keys and flags, not on the chunker behind it.
class MarksNothing : public Chunker {
public:
    std::vector<bool> chunk_sentence(std::span<const std::string> sentence,
                                     std::span<const std::optional<UPOS>>) override {
        return std::vector<bool>(sentence.size(), false);
    }
};

// Sentences of the held-out sample, each made new by a number in front, past the capacity:
// kept_MB is the cache's heap once full, per_sentence_bytes that divided by its entries.
void BM_ChunkerCacheWhenFull(benchmark::State& state) {
    auto tagger = lexoran_tagger::BRILL_TAGGER();
    std::vector<std::vector<std::optional<UPOS>>> tags;
    for (const auto& s : text()) {
        std::vector<std::string> numbered = s;
        numbered.insert(numbered.begin(), "0");
        tags.push_back(tagger->tag_sentence(numbered));
    }
    double kept = 0, entries = 0;
    for (auto _ : state) {
        const auto before = alloc_counter::live_bytes.load();
        {
            CachedChunker cache(std::make_unique<MarksNothing>());
            for (std::size_t n = 0; n < CachedChunker::CAPACITY * 12 / 10; ++n) {
                std::vector<std::string> sentence = text()[n % text().size()];
                sentence.insert(sentence.begin(), std::to_string(n));
                benchmark::DoNotOptimize(cache.chunk_sentence(sentence, tags[n % text().size()]));
            }
            kept = double(alloc_counter::live_bytes.load() - before);
            entries = double(cache.cached_sentences());
        }
    }
    state.counters["kept_MB"] = kept / 1e6;
    state.counters["sentences"] = entries;
    state.counters["per_sentence_bytes"] = entries ? kept / entries : 0;
    std::size_t words = 0;
    for (const auto& s : text()) words += s.size() + 1;
    state.counters["words_per_sentence"] = double(words) / double(text().size());
}
BENCHMARK(BM_ChunkerCacheWhenFull)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
