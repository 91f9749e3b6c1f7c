// Opening the largest key system (7 pins, depths 0 to 9 by 2: 26,965 patterns) into the main window, beside the
// bare read of what the opening reads of every pattern, put in the order the opening puts it in, and paging
// through it.
#include "BareRead.h"
#include "CheckRun.h"
#include "ProgramFolder.h"
#include "WindowBenchmarkMain.h"
#include "common/PatternRow.h"
#include "common/ProgramState.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/PageView.h"

#include <QCoreApplication>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

struct LargestSystem : ProgramFolder
{
    LargestSystem()
    {
        createLargestSystem();
        ProgramState& s = ps();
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
    openMainWindow();
    int filled = 0;
    for (int cell = 0; cell < kPageCellCount; ++cell)
        filled += frmMain().pageModel().isCellEmpty(cell) ? 0 : 1;
    checkCount(state, "patterns", ps().rsPatterns.recordCount(), kLargestSystemPatterns) &&
        checkCount(state, "pages", frmMain().pageView().scrlPage->maximum(), kLargestSystemPages) &&
        checkCount(state, "cellsOfPage1", filled, kLargestSystemCellsOfPage1);
}
BENCHMARK(BM_OpenLargestSystem)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

// The opening's read of every pattern done bare: the same fields of the same rows through a plain QSqlQuery, the
// cuts as stored, put in serial order (Null first, table order among equal numbers) after the read, as the opening
// does. Building the window and reading the first page's texts are the opening's own.
void BM_OpenLargestSystem_Baseline(benchmark::State& state)
{
    largest();
    struct Place
    {
        qint64 rowid;
        int page;
        int position;
        QString cuts;
        std::optional<int> serial;
    };
    bare::Read read(
        ps().keyDb->path(),
        QStringLiteral("SELECT %1 FROM Patterns WHERE SystemNumber = ?").arg(patternColumns(patternPlaceFields())));
    qint64 rows = 0;
    for (auto _ : state) {
        std::vector<Place> places;
        rows = read.rows({ps().currentSystemID}, [&places](const QSqlQuery& row) {
            const QVariant serial = row.value(4);
            places.push_back({row.value(0).toLongLong(), row.value(1).toInt(), row.value(2).toInt(),
                              row.value(3).toString(),
                              serial.isNull() ? std::nullopt : std::optional<int>(serial.toInt())});
        });
        std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
            return a.serial != b.serial ? a.serial < b.serial : a.rowid < b.rowid;
        });
        benchmark::DoNotOptimize(places.data());
    }
    checkCount(state, "patterns", rows, kLargestSystemPatterns);
}
BENCHMARK(BM_OpenLargestSystem_Baseline)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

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
    scroll->setValue(1);
    int filled = 0;
    for (int cell = 0; cell < kPageCellCount; ++cell)
        filled += frmMain().pageModel().isCellEmpty(cell) ? 0 : 1;
    checkCount(state, "pages", scroll->maximum(), kLargestSystemPages) &&
        checkCount(state, "cellsOfPage1", filled, kLargestSystemCellsOfPage1);
}
BENCHMARK(BM_ChangePage)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
