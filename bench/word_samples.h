// Plain lower-case words of an ordinary paragraph, and the allocations-per-call counter, for the
// benchmarks of helpers that run on every word.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

inline const std::vector<std::u32string>& plain_words() {
    static const std::vector<std::u32string> words = {
        U"the", U"library", U"opened", U"its", U"doors", U"on", U"monday", U"and", U"by", U"half",
        U"past", U"ten", U"reading", U"room", U"was", U"already", U"full", U"council", U"budget",
        U"workshops", U"knitting", U"chess", U"letters", U"editor", U"machines", U"librarians"};
    return words;
}

inline void report_allocations(benchmark::State& state, std::int64_t allocations, std::int64_t calls) {
    state.counters["allocs_per_call"] = calls ? double(allocations) / double(calls) : 0.0;
}
