#pragma once

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include <cstdio>
#include <map>
#include <optional>
#include <string>

// A figure printed beside its goal and its ratio to its bare baseline, so that a figure over its goal is seen in the
// run's output (the label of its line), not only when someone compares the lines. The baseline runs first, in the same
// program and run, and leaves its time per iteration here under the name the figure asks for.
namespace goal {

struct Goal
{
    std::optional<double> maxMs;    // the figure's own time
    std::optional<double> maxRatio; // to its baseline
};

inline std::map<std::string, double>& baselines()
{
    static std::map<std::string, double> times;
    return times;
}

// The wall time of one part of an iteration, the part the operator waits for.
class Clock
{
public:
    Clock() { m_clock.start(); }
    double elapsedMs() const { return double(m_clock.nsecsElapsed()) / 1e6; }

private:
    QElapsedTimer m_clock;
};

// Runs the loop of a benchmark, timing each iteration's body by the wall clock: the mean time of an iteration in ms.
template <class Body> double timeEach(benchmark::State& state, Body body)
{
    double totalMs = 0;
    for (auto _ : state) {
        const Clock clock;
        body();
        totalMs += clock.elapsedMs();
    }
    return state.iterations() > 0 ? totalMs / double(state.iterations()) : 0;
}

// baselineCase names the baseline and its case (its arguments), as the figure names it.
inline void recordBaseline(benchmark::State& state, const std::string& baselineCase, double ms)
{
    baselines()[baselineCase] = ms;
    char text[64];
    std::snprintf(text, sizeof text, "bare %.2f ms", ms);
    state.SetLabel(text);
}

// Prints the figure's goal, its ratio to the baseline's case of the same arguments and whether it kept the goal.
inline void report(benchmark::State& state, double ms, const std::string& baselineCase, const Goal& goal)
{
    const auto found = baselines().find(baselineCase);
    const std::optional<double> bare = found == baselines().end() ? std::nullopt : std::optional<double>(found->second);
    const std::optional<double> ratio = bare && *bare > 0 ? std::optional<double>(ms / *bare) : std::nullopt;
    std::string text = "goal";
    bool kept = true;
    char part[96];
    if (goal.maxMs) {
        std::snprintf(part, sizeof part, " <= %.0f ms", *goal.maxMs);
        text += part;
        kept = kept && ms <= *goal.maxMs;
    }
    if (goal.maxRatio) {
        std::snprintf(part, sizeof part, "%s <= %.1fx bare", goal.maxMs ? " and" : "", *goal.maxRatio);
        text += part;
        kept = kept && ratio && *ratio <= *goal.maxRatio;
    }
    if (ratio) {
        std::snprintf(part, sizeof part, "; %.1f ms = %.2fx bare (%.2f ms)", ms, *ratio, *bare);
        state.counters["ratio"] = *ratio;
    } else {
        std::snprintf(part, sizeof part, "; %.1f ms, %s not run", ms, baselineCase.c_str());
    }
    text += part;
    text += kept ? ": kept" : ": OVER";
    state.counters["goalKept"] = kept ? 1 : 0;
    state.SetLabel(text);
}

} // namespace goal
