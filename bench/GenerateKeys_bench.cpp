/*
 * Times generating every key pattern of the largest system's parameters without storing any, then
 * checks the last iteration's pattern count against the expected total.
 */
#include "CheckRun.h"
#include "LargestSystem.h"
#include "keysystem/KeyGenerator.h"

#include <benchmark/benchmark.h>

// Generating the largest system the parameters allow, without storing it.
static void BM_GenerateLargestSystem(benchmark::State& state)
{
    const KeySystemParams params = largestKeySystem().params;
    std::size_t patterns = 0;
    for (auto _ : state) {
        // Reset each iteration so that, after the loop, the count is one generation's patterns and
        // not the sum of all of them.
        patterns = 0;
        GenerateKeyPatterns(params, [&patterns](const KeyPattern& pattern) {
            benchmark::DoNotOptimize(pattern.cutsText.constData());
            ++patterns;
            return true;
        });
    }
    checkCount(state, "patterns", std::int64_t(patterns), kLargestSystemPatterns);
    // One generation's patterns times the iterations gives the total processed.
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * patterns));
}
BENCHMARK(BM_GenerateLargestSystem)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
