// A phrase-correction rule over a 100 KB document: on clean prose the search and the comparison
// of matched text allocate nothing (allocs_per_chunk); where wrong phrases are found, only the
// findings allocate (allocs_per_finding: the finding, its suggestions and its message).
#include "alloc_counter.h"

#include <benchmark/benchmark.h>

#include <string>

#include "linting/map_phrase_set_linter.h"
#include "text/document.h"
#include "text/parsers.h"

namespace {

using lexoran_core::Document;
using lexoran_core::PlainEnglish;
using lexoran_core::linting::MapPhraseSetLinter;

// Each pair holds the phrase to find, then its replacement. Both passages below depend on this
// list: a phrase added here must not occur in kClean.
constexpr MapPhraseSetLinter::Pair kPairs[] = {
    {"could of", "could have"}, {"would of", "would have"}, {"should of", "should have"},
    {"all of the sudden", "all of a sudden"}, {"for all intensive purposes", "for all intents and purposes"},
    {"one in the same", "one and the same"}, {"per say", "per se"}, {"irregardless", "regardless"},
};

// Holds none of the wrong phrases above, so the allocations counted over it come from searching,
// not from findings.
constexpr const char* kClean =
    "The village library opened its doors at nine, and by half past ten the reading room was already "
    "full. People want somewhere warm and quiet, she said, and we are glad to give them that. The "
    "council cut the budget, yet the staff found ways to keep the workshops going.\n\n";
// Holds five of the listed phrases, each once per copy.
constexpr const char* kWrong =
    "We could of gone earlier, and all of the sudden the room was full; for all intensive purposes "
    "the two plans are one in the same, and we should of said so.\n\n";

// Appends whole passages until the text reaches 102,400 bytes, so it may overshoot by less than
// one passage: the 156 bytes of kWrong go in 657 times, giving 102,492 bytes.
Document document_of(const char* passage) {
    std::string text;
    while (text.size() < 100 * 1024) text += passage;
    return Document::new_basic_tokenize(text, PlainEnglish());
}

MapPhraseSetLinter make_rule() {
    return MapPhraseSetLinter::one_to_one(kPairs, "Did you mean the usual phrase?", "Common phrase slips.",
                                          std::nullopt);
}

void BM_PhraseCorrectionsCleanText(benchmark::State& state) {
    const Document document = document_of(kClean);
    // Built before the loop, so that constructing the rule is neither timed nor counted.
    auto rule = make_rule();
    std::int64_t allocations = 0, chunks = 0;
    for (auto _ : state) {
        alloc_counter::Scope scope;
        auto lints = rule.lint(document);
        // Read right after lint, so that whatever the chunk walk below allocates stays out of the
        // figure.
        allocations += scope.count();
        benchmark::DoNotOptimize(lints.data());
        for (auto chunk : document.iter_chunks()) {
            (void)chunk;
            ++chunks;
        }
    }
    // Both totals grow with every iteration, so their quotient stays a per-chunk average however
    // many iterations run.
    state.counters["allocs_per_chunk"] = double(allocations) / double(chunks);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(document.source().size()));
}
BENCHMARK(BM_PhraseCorrectionsCleanText)->Unit(benchmark::kMicrosecond);

void BM_PhraseCorrectionsWithFindings(benchmark::State& state) {
    const Document document = document_of(kWrong);
    auto rule = make_rule();
    std::int64_t allocations = 0, findings = 0;
    for (auto _ : state) {
        alloc_counter::Scope scope;
        auto lints = rule.lint(document);
        allocations += scope.count();
        findings += std::int64_t(lints.size());
    }
    // With no findings the ratio is reported as 0 instead of dividing by zero; the findings
    // counter then shows 0 too.
    state.counters["allocs_per_finding"] = findings ? double(allocations) / double(findings) : 0.0;
    state.counters["findings"] = double(findings) / double(state.iterations());
}
BENCHMARK(BM_PhraseCorrectionsWithFindings)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
