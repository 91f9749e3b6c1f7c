#include "keysystem/KeyGenerator.h"

#include <benchmark/benchmark.h>

// The largest system the parameters allow: 7 pins, depths 0 to 9 in steps of 2, 26,965 patterns.
static void BM_GenerateLargestSystem(benchmark::State& state)
{
    KeySystemParams params;
    params.pinCount = 7;
    params.minimumPin = 0;
    params.maximumPin = 9;
    params.pinIncrement = 2;
    params.safetyFactor = 7;
    params.grandMaster = QStringLiteral("9753135");
    params.systemNumber = 1;
    std::size_t patterns = 0;
    for (auto _ : state) {
        patterns = 0;
        GenerateKeyPatterns(params, [&patterns](const KeyPattern& pattern) {
            benchmark::DoNotOptimize(pattern.cutsText.constData());
            ++patterns;
            return true;
        });
    }
    state.counters["patterns"] = static_cast<double>(patterns);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * patterns));
}
BENCHMARK(BM_GenerateLargestSystem)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
