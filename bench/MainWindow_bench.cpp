// Opening the largest key system (7 pins, depths 0 to 9 by 2: 26,965 patterns) into the main window, beside the
// bare read of what the opening reads of every pattern, put in the order the opening puts it in, and paging
// through it.
//
// The opening is measured twice: again and again in this process (BM_OpenLargestSystem), the window unloaded after
// each, and as the first opening of a process of its own (BM_FirstOpeningOfLargestSystem), the one the operator
// waits for after the logon, where nothing has been read, laid out or drawn before. Its baseline is the bare read
// done first in a process of its own too. Each opening ends when the window has been painted once: the operator
// waits for the painted window, not for the one built.
#include "BareRead.h"
#include "CheckRun.h"
#include "FirstPaint.h"
#include "OwnProcess.h"
#include "ProgramFolder.h"
#include "WindowBenchmarkMain.h"
#include "common/PatternRow.h"
#include "common/ProgramState.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/PageView.h"
#include "platform/forms/Application.h"
#include "shell/OpenSystem.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QScrollBar>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <vector>

namespace {

constexpr char kOpenRequest[] = "--open-once";
constexpr char kBareReadRequest[] = "--bare-read-once";
const int kFirstOpenings = caseSize(10, 1);

void grantEveryPermission()
{
    ProgramState& s = ps();
    s.permReadPrintPinning = s.permAlterKeyInformation = s.permRunReports = s.permAddEditProgramUsers = true;
}

struct LargestSystem : ProgramFolder
{
    SystemNumber system = 0;

    LargestSystem()
    {
        system = createLargestSystem();
        grantEveryPermission();
    }
};

LargestSystem& largest()
{
    static LargestSystem system;
    return system;
}

// The main window on the largest system at its first page, as an opening leaves it, painted once; false when it
// was never painted.
bool openAtFirstPage()
{
    FirstPaint painted(QStringLiteral("frmMain"));
    ps().currentPage = 1;
    ps().currentPosition = 0;
    openMainWindow();
    return painted.wait();
}

// The window gone, so that the next opening opens it again: opening a window that is shown does nothing.
void unloadMainWindow()
{
    frmMain().unloadQuietly();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What the opening shows of the largest system: its patterns, its pages and the cells of its first page.
struct Shown
{
    qint64 patterns = 0;
    int pages = 0;
    int cellsOfPage1 = 0;
};

Shown shownByMainWindow()
{
    int filled = 0;
    for (int cell = 0; cell < kPageCellCount; ++cell)
        filled += frmMain().pageModel().isCellEmpty(cell) ? 0 : 1;
    return {ps().rsPatterns.recordCount(), frmMain().pageView().scrlPage->maximum(), filled};
}

bool checkShown(benchmark::State& state, const Shown& shown)
{
    return checkCount(state, "patterns", shown.patterns, kLargestSystemPatterns) &&
           checkCount(state, "pages", shown.pages, kLargestSystemPages) &&
           checkCount(state, "cellsOfPage1", shown.cellsOfPage1, kLargestSystemCellsOfPage1);
}

void BM_OpenLargestSystem(benchmark::State& state)
{
    largest();
    for (auto _ : state) {
        if (!openAtFirstPage()) {
            failBenchmark(state, "the main window was never painted");
            return;
        }
        benchmark::DoNotOptimize(frmMain().ChgKeyTag(0));
        state.PauseTiming();
        unloadMainWindow();
        state.ResumeTiming();
    }
    checkCount(state, "painted", openAtFirstPage() ? 1 : 0, 1) && checkShown(state, shownByMainWindow());
    unloadMainWindow();
}
BENCHMARK(BM_OpenLargestSystem)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

// The opening's read of every pattern done bare: the same fields of the same rows through a plain QSqlQuery, the
// cuts as stored, put in serial order (Null first, table order among equal numbers) after the read, as the opening
// does. Building the window and reading the first page's texts are the opening's own.
class BarePlaces
{
public:
    explicit BarePlaces(const QString& path)
        : m_read(path, QStringLiteral("SELECT %1 FROM Patterns WHERE SystemNumber = ?")
                           .arg(patternColumns(patternPlaceFields())))
    {
    }

    // The rows read, or -1 when they could not be.
    qint64 read(SystemNumber system)
    {
        std::vector<Place> places;
        const qint64 rows = m_read.rows({system}, [&places](const QSqlQuery& row) {
            const QVariant serial = row.value(4);
            places.push_back({row.value(0).toLongLong(), row.value(1).toInt(), row.value(2).toInt(),
                              row.value(3).toString(),
                              serial.isNull() ? std::nullopt : std::optional<int>(serial.toInt())});
        });
        std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
            return a.serial != b.serial ? a.serial < b.serial : a.rowid < b.rowid;
        });
        benchmark::DoNotOptimize(places.data());
        return rows;
    }

private:
    struct Place
    {
        qint64 rowid;
        int page;
        int position;
        QString cuts;
        std::optional<int> serial;
    };
    bare::Read m_read;
};

void BM_OpenLargestSystem_Baseline(benchmark::State& state)
{
    largest();
    BarePlaces places(ps().keyDb->path());
    qint64 rows = 0;
    for (auto _ : state)
        rows = places.read(ps().currentSystemID);
    checkCount(state, "patterns", rows, kLargestSystemPatterns);
}
BENCHMARK(BM_OpenLargestSystem_Baseline)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

// The logon and the chooser laid out their text boxes before the operator chose a system: Qt read the machine's
// fonts then (about 40 million instructions, once in a process), not while the operator waits for the opening.
void readFontsAsTheLogonDid()
{
    const QLineEdit logonBox(QStringLiteral("Administrator"));
}

// The started process's side of a first opening: start-up's opening of the databases and the chooser's opening of
// the system, then the main window opened on it and painted once, timed. Its figures: the CPU and wall time of the
// opening, whether the window was painted and what it shows.
int openOnce(int argc, char** argv, SystemNumber system)
{
    forms::Application app(argc, argv);
    QuietDialogs boxes;
    dialogs::setDriver(&boxes);
    forms::FormRegistry::instance().setEndHook([] {});
    QString error;
    if (!openTheDatabase(&error) ||
        openKeySystem({system, largestKeySystem().systemName}, nullptr, &error) != OpenSystemResult::Opened)
        qFatal("%s", qPrintable(error));
    grantEveryPermission();
    readFontsAsTheLogonDid();
    const qint64 cpuBefore = own_process::cpuNs();
    const qint64 wallBefore = own_process::wallNs();
    const bool painted = openAtFirstPage();
    const qint64 cpu = own_process::cpuNs() - cpuBefore;
    const qint64 wall = own_process::wallNs() - wallBefore;
    const Shown shown = shownByMainWindow();
    own_process::printFigures({{"cpuNs", cpu},
                               {"wallNs", wall},
                               {"painted", painted ? 1 : 0},
                               {"patterns", shown.patterns},
                               {"pages", shown.pages},
                               {"cellsOfPage1", shown.cellsOfPage1}});
    forms::FormRegistry::instance().reset();
    resetProgramState();
    return 0;
}

// The started process's side of the baseline: a connection of its own to the same file opened, as start-up opens
// the program's, then the bare read, timed, the first of the process.
int bareReadOnce(int argc, char** argv, const QString& path, SystemNumber system)
{
    QCoreApplication app(argc, argv);
    BarePlaces places(path);
    const qint64 cpuBefore = own_process::cpuNs();
    const qint64 wallBefore = own_process::wallNs();
    const qint64 rows = places.read(system);
    own_process::printFigures({{"cpuNs", own_process::cpuNs() - cpuBefore},
                               {"wallNs", own_process::wallNs() - wallBefore},
                               {"patterns", rows}});
    return 0;
}

// Each first opening in a process of its own; the time of each is its wall time, the time the operator waits, and
// its CPU time is the counter cpuMs.
void measureFirstOpenings(benchmark::State& state, const QStringList& request)
{
    largest();
    own_process::Figures last;
    qint64 cpuNs = 0;
    for (auto _ : state) {
        const std::optional<own_process::Figures> figures = own_process::run(request);
        if (!figures) {
            failBenchmark(state, "the process did not run to its end");
            return;
        }
        state.SetIterationTime(double(figures->value(QStringLiteral("wallNs"))) / 1e9);
        cpuNs += figures->value(QStringLiteral("cpuNs"));
        last = *figures;
    }
    state.counters["cpuMs"] = benchmark::Counter(double(cpuNs) / 1e6, benchmark::Counter::kAvgIterations);
    if (!checkCount(state, "patterns", last.value(QStringLiteral("patterns")), kLargestSystemPatterns) ||
        request.first() == QLatin1String(kBareReadRequest))
        return;
    checkCount(state, "painted", last.value(QStringLiteral("painted")), 1) &&
        checkCount(state, "pages", last.value(QStringLiteral("pages")), kLargestSystemPages) &&
        checkCount(state, "cellsOfPage1", last.value(QStringLiteral("cellsOfPage1")), kLargestSystemCellsOfPage1);
}

void BM_FirstOpeningOfLargestSystem(benchmark::State& state)
{
    measureFirstOpenings(state, {QString::fromLatin1(kOpenRequest), QString::number(largest().system)});
}
BENCHMARK(BM_FirstOpeningOfLargestSystem)->UseManualTime()->Iterations(kFirstOpenings)->Unit(benchmark::kMillisecond);

void BM_FirstOpeningOfLargestSystem_Baseline(benchmark::State& state)
{
    measureFirstOpenings(
        state, {QString::fromLatin1(kBareReadRequest), QString::number(largest().system), ps().keyDb->path()});
}
BENCHMARK(BM_FirstOpeningOfLargestSystem_Baseline)
    ->UseManualTime()
    ->Iterations(kFirstOpenings)
    ->Unit(benchmark::kMillisecond);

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
    const Shown shown = shownByMainWindow();
    checkCount(state, "pages", shown.pages, kLargestSystemPages) &&
        checkCount(state, "cellsOfPage1", shown.cellsOfPage1, kLargestSystemCellsOfPage1);
    unloadMainWindow();
}
BENCHMARK(BM_ChangePage)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], kOpenRequest) == 0)
        return openOnce(argc, argv, SystemNumber(std::atoi(argv[2])));
    if (argc == 4 && std::strcmp(argv[1], kBareReadRequest) == 0)
        return bareReadOnce(argc, argv, QString::fromLocal8Bit(argv[3]), SystemNumber(std::atoi(argv[2])));
    return runWindowBenchmarks(argc, argv);
}
