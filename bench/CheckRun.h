#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

// A check run (CORVANTA_BENCH_CHECK=1 in the environment, as CI's sanitizer pass runs the benchmarks) shows that
// each benchmark runs to its end, computes what its case should and leaves the process cleanly, not how fast: each
// runs a small case once. Read at registration, before main.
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

// Whether a benchmark of this run failed: the program then ends with a failure code, on which CI stops.
inline bool& aBenchmarkFailed()
{
    static bool failed = false;
    return failed;
}

// Fails the benchmark: its figure is no figure of what it says it measures.
inline void failBenchmark(benchmark::State& state, const std::string& reason)
{
    aBenchmarkFailed() = true;
    state.SkipWithError(reason.c_str());
}

// Reports a count the benchmark computed and fails it when the count is not the known one of its case: a figure
// of an empty or a different case would otherwise pass for the real one. False when it failed.
inline bool checkCount(benchmark::State& state, const char* what, std::int64_t computed, std::int64_t known)
{
    state.counters[what] = double(computed);
    if (computed == known)
        return true;
    failBenchmark(state, std::string(what) + " is " + std::to_string(computed) + " where the case has " +
                             std::to_string(known));
    return false;
}

// Runs the benchmarks named on the command line; the program's exit code: 1 when one failed.
inline int runBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return aBenchmarkFailed() ? 1 : 0;
}
