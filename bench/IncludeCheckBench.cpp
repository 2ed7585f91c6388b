// The include check over this repository (the test includecheck.keepsTheHouseRules runs it; it is
// to stay well under 5 s). Run from a Release build:
//   build/release/bench/bench_IncludeCheckBench --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "tools/includecheck/IncludeCheck.h"
#include "tools/includecheck/IncludeRules.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

includecheck::Rules houseRules() {
    std::ifstream in(SNIPER_SOURCE_DIR "/tools/includecheck/include-rules.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return includecheck::parseRules(text.str(), "include-rules.txt").rules;
}

/// What the test does: read every source file, then check every include.
void BM_WholeRepository(benchmark::State& state) {
    const includecheck::Rules rules = houseRules();
    std::size_t files = 0;
    for (auto _ : state) {
        const auto sources = includecheck::readSources(SNIPER_SOURCE_DIR, rules);
        const auto violations = includecheck::checkIncludes(rules, sources);
        benchmark::DoNotOptimize(violations.data());
        files = sources.size();
    }
    state.counters["files"] = static_cast<double>(files);
}
BENCHMARK(BM_WholeRepository)->Unit(benchmark::kMillisecond);

/// The check alone, the sources already in memory.
void BM_CheckOnly(benchmark::State& state) {
    const includecheck::Rules rules = houseRules();
    const auto sources = includecheck::readSources(SNIPER_SOURCE_DIR, rules);
    for (auto _ : state) benchmark::DoNotOptimize(includecheck::checkIncludes(rules, sources).data());
}
BENCHMARK(BM_CheckOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
