// Tagging and chunking a text of 1,000 words, sentence by sentence, as the annotating parse
// does; the rates are words per second (time per word is their inverse).
#include <fstream>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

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

}  // namespace

BENCHMARK_MAIN();
