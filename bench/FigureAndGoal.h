#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <string>

// A figure printed beside its goal and its ratio to its bare baseline, so that a figure over its goal is seen in the
// output of every run: the label says whether it is within its goal, the counters give the goal, the baseline and the
// ratio. The figure and the baseline are each the mean of one timing per iteration, taken in the same run.
class FigureAndGoal
{
public:
    using Clock = std::chrono::steady_clock;

    // goalRatio, where given, is a goal too: the figure within that many times its baseline. A figure whose goal is
    // only that ratio has no goalMs.
    explicit FigureAndGoal(std::optional<double> goalMs, std::optional<double> goalRatio = std::nullopt)
        : m_goalMs(goalMs), m_goalRatio(goalRatio)
    {
    }

    // Times what runs as the figure; its time, in ms.
    template <class Run> double figure(Run run)
    {
        const double ms = timed(run);
        m_figureMs += ms;
        return ms;
    }
    // Times its baseline, which returns the rows it read.
    template <class Read> void baseline(Read read)
    {
        m_baselineMs += timed([&] { m_baselineRows += read(); });
    }
    // Where the figure is only a part of what runs in an iteration, its time taken by the caller.
    void addFigure(double ms) { m_figureMs += ms; }
    // The rows the baselines read, per iteration.
    long long baselineRows(const benchmark::State& state) const
    {
        return state.iterations() > 0 ? m_baselineRows / (long long)state.iterations() : m_baselineRows;
    }

    // Reports the means; a figure that reads no rows has no baseline and no ratio, and so keeps no goal of a ratio.
    void report(benchmark::State& state) const
    {
        const double iterations = double(state.iterations());
        if (iterations == 0)
            return;
        const double figureMs = m_figureMs / iterations;
        state.counters["ms"] = figureMs;
        state.counters["bareRows"] = double(m_baselineRows) / iterations;
        bool kept = true;
        std::string goal;
        if (m_goalMs) {
            state.counters["goalMs"] = *m_goalMs;
            kept = figureMs <= *m_goalMs;
            goal = std::to_string(int(*m_goalMs)) + " ms";
        }
        if (m_baselineRows > 0) {
            const double baselineMs = m_baselineMs / iterations;
            state.counters["bareMs"] = baselineMs;
            state.counters["xBare"] = figureMs / baselineMs;
        }
        if (m_goalRatio) {
            state.counters["goalRatio"] = *m_goalRatio;
            kept = kept && m_baselineRows > 0 && m_figureMs / m_baselineMs <= *m_goalRatio;
            goal += (goal.empty() ? "" : " and ") + std::to_string(*m_goalRatio).substr(0, 3) + "x its bare read";
        }
        state.SetLabel(kept ? "within its goal of " + goal : "OVER ITS goal of " + goal);
    }

private:
    template <class Run> static double timed(Run run)
    {
        const Clock::time_point start = Clock::now();
        run();
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    std::optional<double> m_goalMs;
    std::optional<double> m_goalRatio;
    double m_figureMs = 0;
    double m_baselineMs = 0;
    long long m_baselineRows = 0;
};
