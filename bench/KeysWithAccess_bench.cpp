// The keys with access of a cross-keyed cylinder on the largest key system (7 pins, depths 0 to 9 by 2:
// 26,965 patterns) with every chamber at its widest: five depths in each, 78,125 combinations, of which 10,581
// are masters, 16,384 change keys and 51,160 phantoms. A check run computes the same case.
#include "CheckRun.h"
#include "ProgramFolder.h"
#include "WindowBenchmarkMain.h"
#include "common/ProgramState.h"
#include "doors/KeysWithAccess.h"
#include "keysystem/KeyGenerator.h"

#include "doors/AccessList.h"

#include <QHBoxLayout>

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

// Whether the keys found are those of the widest cylinder on the largest system.
void checkKeys(benchmark::State& state, std::int64_t masters, std::int64_t changes, std::int64_t phantoms)
{
    checkCount(state, "masters", masters, 10581) && checkCount(state, "changes", changes, 16384) &&
        checkCount(state, "phantoms", phantoms, 51160);
}

// Reading and indexing the patterns, then every combination looked up.
void BM_KeysWithAccess(benchmark::State& state)
{
    LargestSystem& system = largest();
    KeysWithAccess keys;
    for (auto _ : state) {
        const std::optional<PatternIndex> index = PatternIndex::ofSystem(*activeSystem());
        keys = CalcKeysWithAccess(system.widest, *index);
    }
    checkKeys(state, std::int64_t(keys.masterKeys.size()), std::int64_t(keys.changeKeys.size()),
              std::int64_t(keys.phantomKeys.size()));
}
BENCHMARK(BM_KeysWithAccess)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

// The combinations alone, on patterns read and ordered once: what the pass over the cuts table costs beside
// the read.
void BM_KeysWithAccessCombinationsOnly(benchmark::State& state)
{
    LargestSystem& system = largest();
    const std::optional<PatternIndex> index = PatternIndex::ofSystem(*activeSystem());
    index->byCuts(); // ordered once, as the first look-up leaves it
    KeysWithAccess keys;
    for (auto _ : state)
        keys = CalcKeysWithAccess(system.widest, *index);
    checkKeys(state, std::int64_t(keys.masterKeys.size()), std::int64_t(keys.changeKeys.size()),
              std::int64_t(keys.phantomKeys.size()));
}
BENCHMARK(BM_KeysWithAccessCombinationsOnly)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

// The same with the page's three lists filled and painted, as the Access button leaves them.
void BM_KeysWithAccessListsFilled(benchmark::State& state)
{
    LargestSystem& system = largest();
    QWidget page;
    auto* layout = new QHBoxLayout(&page);
    auto* phantoms = new AccessList;
    auto* changes = new AccessList;
    auto* masters = new AccessList;
    for (AccessList* list : {phantoms, changes, masters})
        layout->addWidget(list);
    page.resize(800, 400);
    page.show();
    for (auto _ : state) {
        auto index = std::make_shared<const PatternIndex>(*PatternIndex::ofSystem(*activeSystem()));
        auto keys = std::make_shared<const KeysWithAccess>(CalcKeysWithAccess(system.widest, *index));
        showKeysWithAccess(index, keys, *phantoms, *changes, *masters);
        page.repaint();
    }
    checkKeys(state, masters->count(), changes->count(), phantoms->count());
}
BENCHMARK(BM_KeysWithAccessListsFilled)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
