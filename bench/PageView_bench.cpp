// Time to change the page of the Page View in the largest key system the parameters allow (7 pins,
// minimum pin 0, maximum pin 9, increment 2: 26,965 patterns) and in a small one (4 pins, 0 to 9 by 2) stored
// beside it: the page load alone, and the whole change the scroll bar makes (load, selection of the same cell,
// every cell painted). A page always has its 109 cells, so a change costs the same whatever the system's size;
// it should stay under 16 ms. Beside them, the bare read of a page's cell fields.

#include "BareRead.h"
#include "CheckRun.h"
#include "LargestSystem.h"
#include "WindowBenchmarkMain.h"
#include "common/PatternRow.h"
#include "common/ProgramState.h"
#include "mainwindow/PageModel.h"
#include "mainwindow/PageView.h"
#include "mainwindow/RegisterRow.h"
#include "platform/db/Database.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <algorithm>

namespace {

// The key editor's part of a selection does nothing here: only the view's own work is timed.
class QuietHost : public PageViewHost
{
public:
    explicit QuietHost(PageModel& model) : m_model(model) {}
    bool mayLeaveKey() override { return true; }
    void showCellDetails(int, bool) override { m_model.isPageJustLoaded = false; }
    void focusKeyEditor(bool) override {}
    QString keyIdBoxText() const override { return QStringLiteral("BENCH"); }
    void selectKeywayText() override {}
    int safetyFactor() const override { return 7; }
    void pageLoaded() override {}

private:
    PageModel& m_model;
};

// The small system: 4 pins, depths 0 to 9 by 2, safety factor 4.
NewKeySystem smallKeySystem()
{
    return keySystemOf(QStringLiteral("Small"), 4, 0, 9, 2, 4, QStringLiteral("1357"));
}

// The small system's known figures.
constexpr int kSmallSystemPatterns = 421;
constexpr int kSmallSystemPages = 4;
constexpr int kSmallSystemCellsOfPage1 = 106;
constexpr int kSmallSystemRowsOfPage1 = 105;

// One stored system and what its benchmarks check.
struct StoredSystem
{
    SystemNumber number = 0;
    KeySystemParams params;
    int lastPage = 0;
    // The known figures.
    int cellsOfPage1 = 0;
    int rowsOfPage1 = 0;
};

// The largest system and the small one stored once for the whole run; false with the reason when they could not be.
bool storeSystems(QTemporaryDir& folder, StoredSystem& largest, StoredSystem& small, QString* error)
{
    if (!storeLargestSystem(folder.path(), error))
        return false;
    largest = {ps().currentSystemID, largestKeySystem().params, kLargestSystemPages, kLargestSystemCellsOfPage1,
               kLargestSystemRowsOfPage1};
    small = {0, smallKeySystem().params, kSmallSystemPages, kSmallSystemCellsOfPage1, kSmallSystemRowsOfPage1};
    ps().permReadPrintPinning = true;
    return CreateKeySystem(*ps().keyDb, nullptr, smallKeySystem(), &small.number, error);
}

struct Fixture
{
    QTemporaryDir folder;
    QString error;
    StoredSystem largest;
    StoredSystem small;
    bool stored = storeSystems(folder, largest, small, &error);
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

// The stored system of the benchmark's size made the open one, its first page current; nothing when the systems
// could not be stored.
const StoredSystem* openSystemOfSize(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.stored) {
        failBenchmark(state, f.error.toStdString());
        return nullptr;
    }
    const StoredSystem& system = state.range(0) == kLargestSystemPatterns ? f.largest : f.small;
    ProgramState& s = ps();
    s.currentSystemID = system.number;
    s.pinCount = qint16(system.params.pinCount);
    s.currentPage = 1;
    openRegister(s.rsAllKeys, *s.keyDb, system.number);
    return &system;
}

int filledCells(const PageModel& model)
{
    int filled = 0;
    for (int cell = 0; cell < kPageCellCount; ++cell)
        filled += model.isCellEmpty(cell) ? 0 : 1;
    return filled;
}

void checkPages(benchmark::State& state, const StoredSystem& system, const PageModel& model)
{
    checkCount(state, "pages", model.lastPage(), system.lastPage) &&
        checkCount(state, "cellsOfPage1", filledCells(model), system.cellsOfPage1);
}

void BM_LoadPage(benchmark::State& state)
{
    const StoredSystem* system = openSystemOfSize(state);
    if (!system)
        return;
    PageModel model;
    PageLoadSource source;
    source.keyDb = *ps().keyDb;
    source.systemNumber = system->number;
    source.pinCount = system->params.pinCount;
    source.grandMaster = system->params.grandMaster;
    source.showCuts = true;
    source.rsPatterns = &ps().rsPatterns;
    source.sqlPatterns = &ps().sqlPatterns;
    source.cellDepartment = &ps().cellDepartment;
    model.LoadPage(source, 1);
    // Paged through as far as the system's rows go; the known figure is checked after.
    const int lastPage = std::max(model.lastPage(), 1);
    int page = 0;
    for (auto _ : state) {
        page = page % lastPage + 1;
        benchmark::DoNotOptimize(model.LoadPage(source, page));
    }
    model.LoadPage(source, 1);
    checkPages(state, *system, model);
}
BENCHMARK(BM_LoadPage)
    ->ArgName("patterns")
    ->Arg(kLargestSystemPatterns)
    ->Arg(kSmallSystemPatterns)
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

void BM_PageChange(benchmark::State& state)
{
    const StoredSystem* system = openSystemOfSize(state);
    if (!system)
        return;
    QWidget window;
    PageModel model;
    QuietHost host(model);
    PageView view(model, host, &window);
    view.setGrandMaster(system->params.grandMaster);
    view.ReadSystemPatterns();
    const int lastPage = std::max(model.lastPage(), 1);
    view.setLastPage(lastPage);
    view.LoadPage();
    view.SelectCell(37);
    int page = 1;
    for (auto _ : state) {
        page = page % lastPage + 1;
        view.setPage(page);
    }
    view.setPage(1);
    checkPages(state, *system, model);
}
BENCHMARK(BM_PageChange)
    ->ArgName("patterns")
    ->Arg(kLargestSystemPatterns)
    ->Arg(kSmallSystemPatterns)
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

// The bare read of the fields a page shows of its keys, page by page: each page's rows by their row ids, which
// the generator gives a page in one run and which are looked up once before.
void BM_PageChange_Baseline(benchmark::State& state)
{
    const StoredSystem* system = openSystemOfSize(state);
    if (!system)
        return;
    std::vector<std::pair<qint64, qint64>> pageRowids;
    {
        bare::Read pages(ps().keyDb->path(),
                         QStringLiteral("SELECT MIN(rowid), MAX(rowid) FROM Patterns WHERE "
                                        "SystemNumber = ? GROUP BY PageNumber ORDER BY PageNumber"));
        pages.rows({system->number}, [&pageRowids](const QSqlQuery& row) {
            pageRowids.emplace_back(row.value(0).toLongLong(), row.value(1).toLongLong());
        });
    }
    if (pageRowids.empty()) {
        failBenchmark(state, "the system has no pages");
        return;
    }
    bare::Read read(
        ps().keyDb->path(),
        QStringLiteral("SELECT %1 FROM Patterns WHERE rowid BETWEEN ? AND ?").arg(patternColumns(patternCellFields())));
    struct Cell
    {
        qint64 rowid;
        bool master;
        QVariant serial;
        QString label;
        QString keyWay;
        QString department;
        QString description;
    };
    std::size_t page = 0;
    for (auto _ : state) {
        const auto [first, last] = pageRowids[page++ % pageRowids.size()];
        std::vector<Cell> cells;
        read.rows({first, last}, [&cells](const QSqlQuery& row) {
            cells.push_back({row.value(0).toLongLong(), row.value(1).toBool(), row.value(2), row.value(3).toString(),
                             row.value(4).toString(), row.value(5).toString(), row.value(6).toString()});
        });
        benchmark::DoNotOptimize(cells.data());
    }
    checkCount(state, "pages", qint64(pageRowids.size()), system->lastPage) &&
        checkCount(state, "rowsOfPage1",
                   read.rows({pageRowids[0].first, pageRowids[0].second}, [](const QSqlQuery&) {}),
                   system->rowsOfPage1);
}
BENCHMARK(BM_PageChange_Baseline)
    ->ArgName("patterns")
    ->Arg(kLargestSystemPatterns)
    ->Arg(kSmallSystemPatterns)
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
