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
    // Times its baseline, which returns the rows it read (-1 when it failed).
    template <class Read> void baseline(Read read)
    {
        long long rows = 0;
        m_baselineMs += timed([&] { rows = read(); });
        addRows(rows);
    }
    // Where the figure is only a part of what runs in an iteration, or is timed on another clock, its time taken by
    // the caller; the same for a baseline, with the rows it read (or wrote).
    void addFigure(double ms) { m_figureMs += ms; }
    void addBaseline(double ms, long long rows)
    {
        m_baselineMs += ms;
        addRows(rows);
    }
    // The rows the baselines read, per iteration.
    long long baselineRows(const benchmark::State& state) const
    {
        return state.iterations() > 0 ? m_baselineRows / (long long)state.iterations() : m_baselineRows;
    }

    // Reports the means; a figure without a baseline, or whose baseline failed, has no ratio, and so keeps no goal of
    // a ratio. A baseline may read no rows: the same selects may look at every row and hand over none.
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
        const bool hasBaseline = m_baselines > 0 && !m_baselineFailed;
        if (hasBaseline) {
            const double baselineMs = m_baselineMs / iterations;
            state.counters["bareMs"] = baselineMs;
            state.counters["xBare"] = figureMs / baselineMs;
        }
        if (m_goalRatio) {
            state.counters["goalRatio"] = *m_goalRatio;
            kept = kept && hasBaseline && m_figureMs / m_baselineMs <= *m_goalRatio;
            goal += (goal.empty() ? "" : " and ") + std::to_string(*m_goalRatio).substr(0, 3) + "x its bare read";
        }
        state.SetLabel(kept ? "within its goal of " + goal : "OVER ITS goal of " + goal);
    }

private:
    void addRows(long long rows)
    {
        ++m_baselines;
        m_baselineFailed = m_baselineFailed || rows < 0;
        m_baselineRows += rows;
    }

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
    long long m_baselines = 0;
    bool m_baselineFailed = false;
};
