// The text model's cost promises: heap allocations per call of the word helpers that run on every
// looked-up word (none when nothing changes, none for re-casing ordinary words) and of an
// expression run at every token (none); and lexing and the plain parse staying linear in the
// text, also on texts built to make a sub-lexer look far ahead (see the Big-O lines).
#include "alloc_counter.h"
#include "word_samples.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "text/case.h"
#include "text/char_string.h"
#include "text/document.h"
#include "text/expr/sequence_expr.h"
#include "text/parsers.h"
#include "text/utf8_text.h"

namespace {

using namespace lexoran_core;

// Words already lower case and plain: both return the input itself.
void BM_ToLowerUnchanged(benchmark::State& state) {
    std::int64_t allocations = 0, calls = 0;
    for (auto _ : state) {
        alloc_counter::Scope scope;
        for (const auto& word : plain_words()) benchmark::DoNotOptimize(to_lower(word).view().data());
        allocations += scope.count();
        calls += std::int64_t(plain_words().size());
    }
    report_allocations(state, allocations, calls);
}
BENCHMARK(BM_ToLowerUnchanged);

void BM_NormalizedUnchanged(benchmark::State& state) {
    std::int64_t allocations = 0, calls = 0;
    for (auto _ : state) {
        alloc_counter::Scope scope;
        for (const auto& word : plain_words()) benchmark::DoNotOptimize(normalized(word).view().data());
        allocations += scope.count();
        calls += std::int64_t(plain_words().size());
    }
    report_allocations(state, allocations, calls);
}
BENCHMARK(BM_NormalizedUnchanged);

// A replacement re-cased after a capitalised word, as suggestions are. The replacement's own
// list is made before counting: only what copy_casing adds is counted.
void BM_CopyCasing(benchmark::State& state) {
    std::int64_t allocations = 0, calls = 0;
    for (auto _ : state) {
        for (const auto& word : plain_words()) {
            std::u32string target = word;
            alloc_counter::Scope scope;
            auto cased = copy_casing(std::u32string_view(U"Library"), std::move(target));
            allocations += scope.count();
            benchmark::DoNotOptimize(cased.data());
        }
        calls += std::int64_t(plain_words().size());
    }
    report_allocations(state, allocations, calls);
}
BENCHMARK(BM_CopyCasing);

void BM_ApplyToCharacter(benchmark::State& state) {
    const std::u32string letters = U"abcdefghijklmnopqrstuvwxyz\u00DF\u00E9\u0149";
    std::int64_t allocations = 0, calls = 0;
    for (auto _ : state) {
        alloc_counter::Scope scope;
        for (char32_t letter : letters) benchmark::DoNotOptimize(apply_to(Case::Upper, letter).data());
        allocations += scope.count();
        calls += std::int64_t(letters.size());
    }
    report_allocations(state, allocations, calls);
}
BENCHMARK(BM_ApplyToCharacter);

constexpr const char* kPassage =
    "There are a couple of more rules that could be added, and a lot of people asked for them. "
    "Mrs. Adams said it's the busiest week since the 1990s, e.g. on Monday at 9 a.m. the room "
    "was full; the council's budget was cut by 12.5% and the well-known workshops went on. "
    "Questions go to help@library.example.org or https://library.example.org/catalogue?q=history.\n\n";

std::string prose_of_size(std::size_t bytes) {
    std::string text;
    while (text.size() < bytes) text += kPassage;
    return text;
}

// A sequence expression tried at every token of a 100 KB document: allocations per token tried.
void BM_SequenceRunAllocations(benchmark::State& state) {
    const Document document = Document::new_basic_tokenize(prose_of_size(100 * 1024), PlainEnglish());
    auto expression = expr::SequenceExpr()
                          .then_word_set({"a", "an", "the"})
                          .then_whitespace()
                          .then_any_of(expr::SequenceExpr().then_word_seq({"couple", "of", "more"}),
                                       expr::SequenceExpr().then_word_seq({"lot", "of"}))
                          .then_optional_whitespace()
                          .then_any_word();
    const auto tokens = document.tokens();
    std::int64_t allocations = 0, calls = 0;
    for (auto _ : state) {
        alloc_counter::Scope scope;
        std::size_t matched = 0;
        for (std::size_t cursor = 0; cursor < tokens.size(); ++cursor)
            if (auto span = expression.run(cursor, tokens, document.source())) matched += span->len();
        allocations += scope.count();
        calls += std::int64_t(tokens.size());
        benchmark::DoNotOptimize(matched);
    }
    report_allocations(state, allocations, calls);
    state.SetItemsProcessed(calls);
}
BENCHMARK(BM_SequenceRunAllocations);

// The plain parse (lexing and every clean-up pass) from 16 KB to 2 MB: time per byte must not
// grow with the size. token_bytes is the size of one token, which the clean-up passes copy.
void BM_PlainParseScaling(benchmark::State& state) {
    const std::string text = prose_of_size(std::size_t(state.range(0)));
    PlainEnglish parser;
    for (auto _ : state) {
        auto document = Document::new_basic_tokenize(text, parser);
        benchmark::DoNotOptimize(document.tokens().data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(text.size()));
    state.SetComplexityN(std::int64_t(text.size()));
    state.counters["token_bytes"] = double(sizeof(Token));
}
BENCHMARK(BM_PlainParseScaling)->RangeMultiplier(4)->Range(16 << 10, 2048 << 10)->Complexity();

// Texts with no break for a sub-lexer to stop at: one long word, an at-sign run an e-mail address
// might swallow, a digit run a number might, a dotted run a host name might, and dashes.
std::string hostile_text(int kind, std::size_t bytes) {
    static const char* const units[] = {"abcdefgh", "a@b.c@d.", "12345678", "ab.cd.ef", "-a-b-c-d"};
    std::string text;
    while (text.size() < bytes) text += units[kind];
    return text;
}

void BM_LexHostile(benchmark::State& state, int kind) {
    const std::u32string chars = decode_utf8_lossy(hostile_text(kind, std::size_t(state.range(0))));
    PlainEnglish parser;
    for (auto _ : state) {
        auto tokens = parser.parse(chars);
        benchmark::DoNotOptimize(tokens.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(chars.size()));
    state.SetComplexityN(state.range(0));
}
BENCHMARK_CAPTURE(BM_LexHostile, word, 0)->RangeMultiplier(4)->Range(4 << 10, 64 << 10)->Complexity();
BENCHMARK_CAPTURE(BM_LexHostile, at_signs, 1)->RangeMultiplier(4)->Range(4 << 10, 64 << 10)->Complexity();
BENCHMARK_CAPTURE(BM_LexHostile, digits, 2)->RangeMultiplier(4)->Range(4 << 10, 64 << 10)->Complexity();
BENCHMARK_CAPTURE(BM_LexHostile, dotted, 3)->RangeMultiplier(4)->Range(4 << 10, 64 << 10)->Complexity();
BENCHMARK_CAPTURE(BM_LexHostile, dashes, 4)->RangeMultiplier(4)->Range(4 << 10, 64 << 10)->Complexity();

}  // namespace

BENCHMARK_MAIN();
