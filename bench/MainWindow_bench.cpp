// Opening the largest key system (7 pins, depths 0 to 9 by 2: 26,965 patterns) into the main window, and
// paging through it.
#include "CheckRun.h"
#include "ProgramFolder.h"
#include "WindowBenchmarkMain.h"
#include "common/ProgramState.h"
#include "mainwindow/FrmMain.h"

#include <QCoreApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

namespace {

struct LargestSystem : ProgramFolder
{
    LargestSystem()
    {
        createLargestSystem();
        ProgramState& s = ps();
        s.currentMapFileID = QString::number(s.currentSystemID);
        s.permReadPrintPinning = s.permAlterKeyInformation = s.permRunReports = s.permAddEditProgramUsers = true;
    }
};

LargestSystem& largest()
{
    static LargestSystem system;
    return system;
}

void BM_OpenLargestSystem(benchmark::State& state)
{
    largest();
    for (auto _ : state) {
        ps().currentPage = 1;
        ps().currentPosition = 0;
        openMainWindow();
        benchmark::DoNotOptimize(frmMain().ChgKeyTag(0));
        state.PauseTiming();
        frmMain().unloadQuietly();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    state.counters["patterns"] = double(ps().rsPatterns.recordCount());
}
BENCHMARK(BM_OpenLargestSystem)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

void BM_ChangePage(benchmark::State& state)
{
    largest();
    ps().currentPage = 1;
    ps().currentPosition = 37;
    openMainWindow();
    QScrollBar* scroll = frmMain().pageView().scrlPage;
    int page = 1;
    for (auto _ : state) {
        page = page % scroll->maximum() + 1;
        scroll->setValue(page);
    }
    state.counters["pages"] = scroll->maximum();
}
BENCHMARK(BM_ChangePage)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
