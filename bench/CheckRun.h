#pragma once

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>

// A check run (CORVANTA_BENCH_CHECK=1 in the environment, as CI's sanitizer pass runs the benchmarks) shows that
// each benchmark runs to its end and leaves the process cleanly, not how fast: each runs a small case once. Read at
// registration, before main.
inline bool isCheckRun()
{
    static const bool checkRun = [] {
        const char* value = std::getenv("CORVANTA_BENCH_CHECK");
        return value && std::strcmp(value, "1") == 0;
    }();
    return checkRun;
}

// A case's size: full when measuring, small in a check run.
inline int caseSize(int full, int small)
{
    return isCheckRun() ? small : full;
}

// Ends every registration, after any iteration count or time of its own: one iteration in a check run.
inline void onceInACheckRun(benchmark::internal::Benchmark* benchmark)
{
    if (isCheckRun())
        benchmark->Iterations(1);
}
