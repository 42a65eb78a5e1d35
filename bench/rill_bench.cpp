// Building rules from rule texts, and matching expressions over a long document.
//   BM_CompileRuleTexts/uncached: 376 rule texts parsed and compiled, as at the first start-up.
//   BM_CompileRuleTexts/cached: the same texts again, their trees taken from the parse cache.
//   BM_SequenceMatches: a sequence expression run at every token of a 100 KB document, in tokens
//   per second; BM_RuleOverChunks: a compiled rule text (ACoupleMore) run as a rule over the
//   same document, chunk by chunk.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "lexoran_core_data.h"
#include "linting/rill_linter.h"
#include "text/document.h"
#include "text/expr/sequence_expr.h"
#include "text/parsers.h"

namespace {

using lexoran_core::Document;
using lexoran_core::PlainEnglish;
using lexoran_core::expr::SequenceExpr;
using lexoran_core::rill::RillLinter;

std::string text_of(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

// 376 distinct texts, as many as the rule set holds, made from the stored texts; `build` makes
// every text of one build differ from those of another, so that nothing comes from the cache.
std::vector<std::string> rule_texts(std::size_t build) {
    const std::string stored[] = {
        text_of(lexoran_core::data::rill_ACoupleMore()),
        text_of(lexoran_core::data::rill_HeDos()),
        text_of(lexoran_core::data::rill_IncludingButNotLimitedToPunctuation()),
        text_of(lexoran_core::data::rill_MayOfPronoun_Us()),
    };
    std::vector<std::string> texts;
    for (std::size_t i = 0; i < 376; ++i) {
        texts.push_back("# build " + std::to_string(build) + " rule " + std::to_string(i) + "\n" + stored[i % 4]);
    }
    return texts;
}

void BM_CompileRuleTexts(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    std::size_t build = 0;
    auto texts = rule_texts(build);
    for (const auto& text : texts) benchmark::DoNotOptimize(RillLinter::create(text));
    for (auto _ : state) {
        if (!cached) {
            state.PauseTiming();
            texts = rule_texts(++build);
            state.ResumeTiming();
        }
        for (const auto& text : texts) {
            auto rule = RillLinter::create(text);
            benchmark::DoNotOptimize(rule);
        }
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(texts.size()));
}
BENCHMARK(BM_CompileRuleTexts)->ArgName("cached")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

constexpr const char* kPassage =
    "There are a couple of more rules that could be added, and a lot of people asked for them. "
    "He said that the policy covers services including but not limited to hosting and support, "
    "yet many of us were not sure. She does not think a couple more would hurt; it really does "
    "help when the tools are clear. The package includes tools, including, but not limited to, "
    "a formatter and a linter.\n\n";

Document long_document() {
    std::string text;
    while (text.size() < 100 * 1024) text += kPassage;
    return Document::new_basic_tokenize(text, PlainEnglish());
}

void BM_SequenceMatches(benchmark::State& state) {
    const Document document = long_document();
    auto expression = SequenceExpr()
                          .then_word_set({"a", "an", "the"})
                          .then_whitespace()
                          .then_any_of(SequenceExpr().then_word_seq({"couple", "of", "more"}),
                                       SequenceExpr().then_word_seq({"lot", "of"}))
                          .then_optional_whitespace()
                          .then_any_word();
    for (auto _ : state) {
        std::size_t count = 0;
        for (auto match : lexoran_core::expr::iter_matches_in_doc(expression, document)) count += match.len();
        benchmark::DoNotOptimize(count);
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(document.tokens().size()));
}
BENCHMARK(BM_SequenceMatches);

void BM_RuleOverChunks(benchmark::State& state) {
    const Document document = long_document();
    auto rule = lexoran_core::rill::into_expr_linter(
        *RillLinter::create(text_of(lexoran_core::data::rill_ACoupleMore())));
    for (auto _ : state) {
        auto lints = rule->lint(document);
        benchmark::DoNotOptimize(lints.data());
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(document.tokens().size()));
}
BENCHMARK(BM_RuleOverChunks);

}  // namespace

BENCHMARK_MAIN();
