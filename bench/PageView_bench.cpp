// Time to change the page of the Page View in the largest key system the parameters allow (7 pins,
// minimum pin 0, maximum pin 9, increment 2: 26,965 patterns): the page load alone, and the whole change
// the scroll bar makes (load, selection of the same cell, every cell painted). A page change should stay
// under 16 ms.

#include "CheckRun.h"
#include "LargestSystem.h"
#include "WindowBenchmarkMain.h"
#include "common/ProgramState.h"
#include "mainwindow/PageModel.h"
#include "mainwindow/PageView.h"
#include "platform/db/Database.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// The key editor's part of a selection does nothing here: only the view's own work is timed.
class QuietHost : public PageViewHost
{
public:
    explicit QuietHost(PageModel& model) : m_model(model) {}
    void saveBeforeLeavingCell() override {}
    void showCellDetails(int) override { m_model.isPageJustLoaded = false; }
    void focusKeyEditor() override {}
    QString keyIdBoxText() const override { return QStringLiteral("BENCH"); }
    void selectKeywayText() override {}
    void restoreKeptDetails() override {}
    int safetyFactor() const override { return 7; }
    void leavingPage() override {}
    void pageLoaded() override {}

private:
    PageModel& m_model;
};

const QString kGrandMaster = largestKeySystem().params.grandMaster;

// One stored largest system for the whole run; its last page.
int storeLargestSystem(QTemporaryDir& folder, QString* error)
{
    if (!storeLargestSystem(folder.path(), error))
        return 0;
    const SystemNumber number = ps().currentSystemID;
    ps().currentPage = 1;
    ps().permReadPrintPinning = true;
    ps().rsAllKeys.open(*ps().keyDb, QStringLiteral("AllKeys"), QStringLiteral("WHERE SystemNumber = ?"), {number});
    return ps()
        .keyDb->scalar(QStringLiteral("SELECT MAX(PageNumber) FROM Patterns WHERE SystemNumber = ?"), {number})
        .value_or(QVariant())
        .toInt();
}

struct Fixture
{
    QTemporaryDir folder;
    QString error;
    int lastPage = storeLargestSystem(folder, &error);
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

void BM_LoadPage(benchmark::State& state)
{
    Fixture& f = fixture();
    if (f.lastPage < 1) {
        state.SkipWithError(qPrintable(f.error));
        return;
    }
    PageModel model;
    PageLoadSource source;
    source.keyDb = *ps().keyDb;
    source.systemNumber = ps().currentSystemID;
    source.pinCount = 7;
    source.grandMaster = kGrandMaster;
    source.showCuts = true;
    source.rsPatterns = &ps().rsPatterns;
    source.sqlPatterns = &ps().sqlPatterns;
    source.rsAllKeys = &ps().rsAllKeys;
    source.cellDepartment = &ps().cellDepartment;
    int page = 0;
    for (auto _ : state) {
        page = page % f.lastPage + 1;
        benchmark::DoNotOptimize(model.LoadPage(source, page));
    }
    state.counters["pages"] = f.lastPage;
}
BENCHMARK(BM_LoadPage)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

void BM_PageChange(benchmark::State& state)
{
    Fixture& f = fixture();
    if (f.lastPage < 1) {
        state.SkipWithError(qPrintable(f.error));
        return;
    }
    QWidget window;
    PageModel model;
    QuietHost host(model);
    PageView view(model, host, &window);
    view.setGrandMaster(kGrandMaster);
    view.setLastPage(f.lastPage);
    view.LoadPage();
    view.SelectCell(37);
    int page = 1;
    for (auto _ : state) {
        page = page % f.lastPage + 1;
        view.setPage(page);
    }
    state.counters["pages"] = f.lastPage;
}
BENCHMARK(BM_PageChange)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
