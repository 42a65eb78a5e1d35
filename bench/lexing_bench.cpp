// Throughput of the plain-English lexer and of the plain document build (lexing and clean-up,
// no annotation) on 100 KB of ordinary English prose, in bytes of UTF-8 per second.
#include <benchmark/benchmark.h>

#include <string>

#include "text/document.h"
#include "text/parsers.h"
#include "text/utf8_text.h"

namespace {

// Everyday prose with the material the lexer must handle: contractions, possessives, hyphens,
// numbers, abbreviations, quotes, dashes, a URL, a host name and an e-mail address.
constexpr const char* kPassage =
    "The village library opened its doors at 9 a.m. on Monday, and by half past ten the reading "
    "room was already full. Mrs. Adams, who has run the place since the 1990s, says it's the busiest "
    "week she can remember. \"People want somewhere warm and quiet,\" she told me, \u201Cand we're "
    "glad to give them that.\u201D The council's budget for 2024 was cut by 12.5%, yet the staff "
    "found ways to keep the well-known Saturday workshops going: knitting, chess, and a short "
    "course on writing letters to the editor.\n\n"
    "Not everyone is happy. A few regulars think the new self-service machines are a step too far "
    "\u2014 they'd rather talk to a person than to a screen. Others point out that the machines free "
    "the librarians for the work that matters, e.g. helping children with homework or showing older "
    "visitors how to find their way around the catalogue at https://library.example.org/catalogue?q=history. "
    "Questions can be sent to help@library.example.org, and the timetable is posted on example.com "
    "every Friday.\n\n"
    "On the second floor, a group of students was preparing for exams. \"We come here because it's "
    "free and the Wi-Fi doesn't drop,\" said one of them, a 19-year-old who is studying engineering. "
    "Her friend nodded: the caf\u00E9 down the road charges \u00A33.50 for a coffee, and you can't stay "
    "there for six hours. The library, by contrast, asks for nothing but silence... and even that "
    "rule isn't enforced very strictly after 4 p.m. when the after-school club arrives.\n\n";

// Builds the input that both benchmarks share, so their rates are for the same bytes.
std::string english_text() {
    std::string text;
    while (text.size() < 100 * 1024) text += kPassage;
    return text;
}

// Decoding happens once, before the loop, so only the parse and the freeing of its tokens are
// timed. One parser serves all iterations.
void BM_Lex(benchmark::State& state) {
    const std::string text = english_text();
    const std::u32string chars = lexoran_core::decode_utf8_lossy(text);
    lexoran_core::PlainEnglish parser;
    for (auto _ : state) {
        auto tokens = parser.parse(chars);
        // Without this use of the result the compiler could drop work whose outcome nobody reads.
        benchmark::DoNotOptimize(tokens.data());
    }
    // Counts the UTF-8 source, not the four-byte characters the lexer reads: a curly quote counts
    // as 3 bytes, though it is one element of chars.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_Lex);

// Unlike BM_Lex, this passes the undecoded UTF-8 string, so any decoding the build does falls
// inside the timed loop, as does destroying the document.
void BM_PlainParse(benchmark::State& state) {
    const std::string text = english_text();
    lexoran_core::PlainEnglish parser;
    for (auto _ : state) {
        auto document = lexoran_core::Document::new_basic_tokenize(text, parser);
        benchmark::DoNotOptimize(document.tokens().data());
    }
    // The same byte basis as in BM_Lex, which lets the two rates be compared directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_PlainParse);

}  // namespace
// Defines main, so it must stay outside the unnamed namespace to be visible to the linker.
BENCHMARK_MAIN();
