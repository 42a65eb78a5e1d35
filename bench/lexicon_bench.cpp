// The lexicon's cost promises: a word's identity and a dictionary lookup of a plain lower-case
// word make no heap allocation, nor does a metadata record's part-of-speech guess, and the
// orthography flags allocate only for words of roman-numeral letters; building the
// thesaurus, with the heap it needs at its peak (the decompressed text) and what it keeps once
// built; and a synonym lookup (one list of views, no word copied) and a frequency rank.
#include "alloc_counter.h"
#include "word_samples.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "text/dict_word_metadata_orthography.h"
#include "lexicon/fst_dictionary.h"
#include "text/word_id.h"
#include "thesaurus.h"

namespace {

using lexoran_core::spell::FstDictionary;
using lexoran_core::spell::WordId;

void BM_WordIdOfLowerCaseWord(benchmark::State& state) {
    std::int64_t allocations = 0, calls = 0;
    for (auto _ : state) {
        alloc_counter::Scope scope;
        for (const auto& word : plain_words()) benchmark::DoNotOptimize(WordId::from_word_chars(word).hash);
        allocations += scope.count();
        calls += std::int64_t(plain_words().size());
    }
    report_allocations(state, allocations, calls);
}
BENCHMARK(BM_WordIdOfLowerCaseWord);

void BM_DictionaryLookup(benchmark::State& state) {
    const auto& dictionary = *FstDictionary::DICT();
    std::int64_t allocations = 0, calls = 0;
    for (auto _ : state) {
        alloc_counter::Scope scope;
        for (const auto& word : plain_words()) benchmark::DoNotOptimize(dictionary.get_word_metadata(word));
        allocations += scope.count();
        calls += std::int64_t(plain_words().size());
    }
    report_allocations(state, allocations, calls);
}
BENCHMARK(BM_DictionaryLookup);

void BM_InferPosTag(benchmark::State& state) {
    const auto& dictionary = *FstDictionary::DICT();
    std::vector<const lexoran_core::DictWordMetadata*> records;
    for (const auto& word : plain_words())
        if (auto* metadata = dictionary.get_word_metadata(word)) records.push_back(metadata);
    std::int64_t allocations = 0, calls = 0;
    for (auto _ : state) {
        alloc_counter::Scope scope;
        for (const auto* metadata : records) benchmark::DoNotOptimize(metadata->infer_pos_tag());
        allocations += scope.count();
        calls += std::int64_t(records.size());
    }
    report_allocations(state, allocations, calls);
}
BENCHMARK(BM_InferPosTag);

// The orthography flags of every headword shape: only a word made of roman-numeral letters alone
// (here "mix" and "civil") reaches the one test that allocates.
void BM_OrthographyFromLetters(benchmark::State& state) {
    static const std::vector<std::u32string> words = {U"library", U"Monday", U"NASA", U"iPhone", U"McDonald",
                                                      U"well-known", U"o'clock", U"ice cream", U"mix", U"civil"};
    std::int64_t allocations = 0, calls = 0, roman_letters_only = 0;
    for (const auto& word : words)
        if (word.find_first_not_of(U"ivxlcdmIVXLCDM") == std::u32string::npos) ++roman_letters_only;
    for (auto _ : state) {
        alloc_counter::Scope scope;
        for (const auto& word : words) benchmark::DoNotOptimize(lexoran_core::OrthFlags::from_letters(word));
        allocations += scope.count();
        calls += std::int64_t(words.size());
    }
    state.counters["allocs_per_roman_letter_word"] =
        double(allocations) / double(roman_letters_only * std::int64_t(state.iterations()));
    report_allocations(state, allocations, calls);
}
BENCHMARK(BM_OrthographyFromLetters);

// peak_MB: the most heap live during the build above what was live before it; kept_MB: what the
// built thesaurus holds.
void BM_ThesaurusBuild(benchmark::State& state) {
    double peak = 0, kept = 0;
    for (auto _ : state) {
        const auto before = alloc_counter::live_bytes.load();
        alloc_counter::reset_peak();
        {
            auto thesaurus = lexoran_thesaurus::Thesaurus::new_embedded();
            kept = double(alloc_counter::live_bytes.load() - before);
            benchmark::DoNotOptimize(thesaurus.word_count());
        }
        peak = double(alloc_counter::peak_bytes.load() - before);
    }
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["kept_MB"] = kept / 1e6;
}
BENCHMARK(BM_ThesaurusBuild)->Unit(benchmark::kMillisecond)->Iterations(3);

const std::vector<std::string>& synonym_heads() {
    static const std::vector<std::string> heads = {"happy", "big", "quick", "begin", "house", "say",
                                                   "important", "problem", "help", "small"};
    return heads;
}

void BM_GetSynonyms(benchmark::State& state) {
    const auto& thesaurus = lexoran_thesaurus::thesaurus();
    std::int64_t allocations = 0, calls = 0;
    for (auto _ : state) {
        alloc_counter::Scope scope;
        for (const auto& head : synonym_heads()) benchmark::DoNotOptimize(thesaurus.get_synonyms(head));
        allocations += scope.count();
        calls += std::int64_t(synonym_heads().size());
    }
    report_allocations(state, allocations, calls);
}
BENCHMARK(BM_GetSynonyms);

void BM_GetSynonymsFreqSorted(benchmark::State& state) {
    const auto& thesaurus = lexoran_thesaurus::thesaurus();
    lexoran_thesaurus::frequency_rank("warm");
    for (auto _ : state)
        for (const auto& head : synonym_heads()) benchmark::DoNotOptimize(thesaurus.get_synonyms_freq_sorted(head));
    state.SetItemsProcessed(std::int64_t(state.iterations()) * std::int64_t(synonym_heads().size()));
}
BENCHMARK(BM_GetSynonymsFreqSorted)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
