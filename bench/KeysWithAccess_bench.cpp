// The keys with access of a cross-keyed cylinder on the largest key system (7 pins, depths 0 to 9 by 2:
// 26,965 patterns) with every chamber at its widest: five depths in each, 78,125 combinations.
#include "ProgramFolder.h"
#include "WindowBenchmarkMain.h"
#include "common/ProgramState.h"
#include "doors/KeysWithAccess.h"
#include "keysystem/KeyGenerator.h"

#include <QListWidget>

#include <benchmark/benchmark.h>

namespace {

struct LargestSystem : ProgramFolder
{
    std::vector<std::vector<int>> widest;

    LargestSystem()
    {
        createLargestSystem();
        const KeySystemParams& p = largestKeySystem().params;
        for (int chamber = 0; chamber < p.pinCount; ++chamber)
            widest.push_back(
                chamberValues(p.minimumPin, p.maximumPin, p.pinIncrement, p.grandMaster.at(chamber).digitValue()));
    }
};

LargestSystem& largest()
{
    static LargestSystem system;
    return system;
}

// Reading and indexing the patterns, then every combination looked up.
void BM_KeysWithAccess(benchmark::State& state)
{
    LargestSystem& system = largest();
    qsizetype phantoms = 0;
    for (auto _ : state) {
        const std::optional<PatternIndex> index = PatternIndex::ofOpenSystem(7);
        const KeysWithAccess keys = CalcKeysWithAccess(system.widest, *index);
        phantoms = keys.phantomKeys.size();
        benchmark::DoNotOptimize(keys.changeKeys.size());
    }
    state.counters["phantoms"] = double(phantoms);
}
BENCHMARK(BM_KeysWithAccess)->Unit(benchmark::kMillisecond);

// The same with the page's three lists filled, as the Access button leaves them.
void BM_KeysWithAccessListsFilled(benchmark::State& state)
{
    LargestSystem& system = largest();
    QListWidget phantoms;
    QListWidget changes;
    QListWidget masters;
    for (auto _ : state) {
        const std::optional<PatternIndex> index = PatternIndex::ofOpenSystem(7);
        const KeysWithAccess keys = CalcKeysWithAccess(system.widest, *index);
        phantoms.clear();
        phantoms.addItems(keys.phantomKeys);
        changes.clear();
        changes.addItems(keys.changeKeys);
        masters.clear();
        masters.addItems(keys.masterKeys);
    }
    state.counters["changes"] = double(changes.count());
    state.counters["masters"] = double(masters.count());
}
BENCHMARK(BM_KeysWithAccessListsFilled)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
