// Start-up on a key-system file that holds the largest key system once and on one that holds it a hundred times
// (2.7 million patterns, about 500 MB): the opening of the databases with the look at each file (BM_OpenDatabases),
// and the whole start from the start window's load to the logon window shown (BM_StartToLogOn), which adds the
// splash and the company row. The look at each file before the logon reads only the tables start-up and the chooser
// read, so both files should take about the same CPU time and memory: the one-system file is the baseline of the
// hundred-system one, and the figures to compare are the two side by side in one run.
//
// Each start runs in a process of its own (this program started again with a request), as the program starts, so
// that its peak memory is its own and no page one start read is still at hand for the next. The process measures
// itself: the CPU time of the start, the most memory it held while starting (its peak resident memory, with what
// it held before the start) and the growth of that peak over what it held before; it reports the systems the
// chooser would list, which the benchmark checks.
#include "CheckRun.h"
#include "LargestSystem.h"
#include "OwnProcess.h"
#include "ProgramFolder.h"
#include "common/ProgramState.h"
#include "platform/db/WritePath.h"
#include "platform/forms/Application.h"
#include "platform/forms/FormRegistry.h"
#include "shell/FrmStart.h"
#include "shell/OpenDatabases.h"
#include "shell/OpenSystem.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <map>

namespace {

constexpr char kStartRequest[] = "--start-once";
// A check run copies the system twice, to a file of three.
const int kManySystems = caseSize(100, 3);
const int kStarts = caseSize(10, 1);

// A figure of this process's memory from /proc (VmRSS, VmHWM), in kB; -1 when it cannot be read.
qint64 memoryKb(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    const QRegularExpression line(QStringLiteral("^%1:\\s+(\\d+) kB").arg(QLatin1String(field)),
                                  QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = line.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// How far a start goes.
enum class StartPart
{
    OpenDatabases,
    ToLogOn,
};

// The started process's side: one start in the program folder its environment names, and its figures on the
// standard output.
int startOnce(int argc, char** argv, StartPart part)
{
    forms::Application app(argc, argv);
    QuietDialogs boxes;
    dialogs::setDriver(&boxes);
    forms::FormRegistry::instance().setEndHook([] {});
    FrmStart::setFrameDelay(0);
    // The peak so far is forgotten, so that the peak read after the start is the start's own.
    QFile peak(QStringLiteral("/proc/self/clear_refs"));
    if (peak.open(QIODevice::WriteOnly))
        peak.write("5");
    peak.close();
    const qint64 heldBefore = memoryKb("VmRSS");
    const qint64 cpuBefore = own_process::cpuNs();
    bool reached = false;
    if (part == StartPart::OpenDatabases) {
        QString failure;
        reached = openTheDatabase(&failure);
    } else {
        frmStart();
        reached = forms::FormRegistry::instance().isLoaded(QStringLiteral("frmLogon"));
    }
    const qint64 cpu = own_process::cpuNs() - cpuBefore;
    const qint64 peakKb = memoryKb("VmHWM");
    const std::optional<int> systems = ps().keyDb ? keySystemCount(*ps().keyDb) : std::nullopt;
    own_process::printFigures({{"cpuNs", cpu},
                               {"peakKb", peakKb},
                               {"growthKb", peakKb - heldBefore},
                               {"systems", systems.value_or(-1)},
                               {"reached", reached ? 1 : 0}});
    forms::FormRegistry::instance().reset();
    resetProgramState();
    db::closeAllDatabases();
    return 0;
}

void exec(const QString& sql, const QVariantList& params = {})
{
    QString error;
    if (!ps().keyDb->exec(sql, params, &error))
        qFatal("%s", qPrintable(error));
}

// The fields of the table, those named replaced by bound values (in the table's order of fields), for a copy of its
// rows under other values.
QString copiedFields(const QString& table, const QStringList& replaced)
{
    QStringList fields;
    for (const db::FieldInfo& field : ps().keyDb->tableInfo(table)->fields)
        fields << (replaced.contains(field.name) ? QStringLiteral("?") : field.name);
    return fields.join(QStringLiteral(", "));
}

QString fieldList(const QString& table)
{
    return copiedFields(table, {});
}

// A program folder whose key-system file holds the largest system the given number of times, with the company's
// row and the settings rows of a start made before, so that every start measured goes to the logon.
struct StartFolder
{
    QTemporaryDir home;
    qint64 patterns = 0;
    qint64 fileBytes = 0;

    QString programFolder() const { return home.path() + QStringLiteral("/CorvantaII"); }

    explicit StartFolder(int systems)
    {
        qputenv("XDG_DATA_HOME", home.path().toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/config")).toUtf8());
        QString error;
        if (!openTheDatabase(&error))
            qFatal("%s", qPrintable(error));
        ps().mapDb = db::Database::open(programFolderMapDatabasePath(), &error);
        if (!ps().mapDb || !createLargestSystem(&error))
            qFatal("%s", qPrintable(error));
        const SystemNumber first = ps().currentSystemID;
        const bool stored = db::write(
            *ps().keyDb,
            [&](QString*) {
                exec(QStringLiteral("INSERT INTO CompanyInfo (CompanyName) VALUES ('Acme')"));
                const QString system =
                    QStringLiteral("INSERT INTO KeySystem (%1) SELECT %2 FROM KeySystem WHERE SystemID = ?")
                        .arg(fieldList(QStringLiteral("KeySystem")),
                             copiedFields(QStringLiteral("KeySystem"),
                                          {QStringLiteral("SystemID"), QStringLiteral("SystemName")}));
                const QString rows =
                    QStringLiteral("INSERT INTO Patterns (%1) SELECT %2 FROM Patterns WHERE SystemNumber = ?")
                        .arg(fieldList(QStringLiteral("Patterns")),
                             copiedFields(QStringLiteral("Patterns"), {QStringLiteral("SystemNumber")}));
                for (int copy = 1; copy < systems; ++copy) {
                    const int number = first + copy;
                    exec(system, {number, QStringLiteral("Largest %1").arg(copy + 1), first});
                    exec(rows, {number, first});
                }
                return true;
            },
            &error);
        if (!stored)
            qFatal("%s", qPrintable(error));
        patterns = ps().keyDb->scalar(QStringLiteral("SELECT COUNT(*) FROM Patterns"))->toLongLong();
        resetProgramState();
        db::closeAllDatabases();
        fileBytes = QFileInfo(programFolder() + QLatin1Char('/') + QString(DeliveredFiles::keyDbFileName)).size();
    }
};

StartFolder& folderOf(int systems)
{
    static std::map<int, std::unique_ptr<StartFolder>> folders;
    auto& folder = folders[systems];
    if (!folder)
        folder = std::make_unique<StartFolder>(systems);
    return *folder;
}

struct StartFigures
{
    qint64 cpuNs = 0;
    qint64 peakKb = 0;
    qint64 growthKb = 0;
    int systems = -1;
    bool reached = false;
};

// One start in a process of its own; nothing when it did not run to its end.
std::optional<StartFigures> startInOwnProcess(const StartFolder& folder, StartPart part)
{
    const std::optional<own_process::Figures> figures =
        own_process::run({QString::fromLatin1(kStartRequest), QString::number(int(part))},
                         {{QStringLiteral("XDG_DATA_HOME"), folder.home.path()},
                          {QStringLiteral("XDG_CONFIG_HOME"), folder.home.path() + QStringLiteral("/config")}});
    if (!figures)
        return std::nullopt;
    return StartFigures{figures->value(QStringLiteral("cpuNs")), figures->value(QStringLiteral("peakKb")),
                        figures->value(QStringLiteral("growthKb")), int(figures->value(QStringLiteral("systems"), -1)),
                        figures->value(QStringLiteral("reached")) == 1};
}

// The time of each start is its CPU time; the memory figures are the highest of the starts.
void measureStarts(benchmark::State& state, StartPart part)
{
    const int systems = int(state.range(0));
    const StartFolder& folder = folderOf(systems);
    StartFigures last;
    qint64 peakKb = 0;
    qint64 growthKb = 0;
    for (auto _ : state) {
        const std::optional<StartFigures> figures = startInOwnProcess(folder, part);
        if (!figures) {
            failBenchmark(state, "the start did not run to its end");
            return;
        }
        state.SetIterationTime(double(figures->cpuNs) / 1e9);
        peakKb = std::max(peakKb, figures->peakKb);
        growthKb = std::max(growthKb, figures->growthKb);
        last = *figures;
    }
    state.counters["peakMB"] = double(peakKb) / 1024;
    state.counters["growthMB"] = double(growthKb) / 1024;
    state.counters["fileMB"] = double(folder.fileBytes) / (1024 * 1024);
    checkCount(state, "reached", last.reached ? 1 : 0, 1) &&
        checkCount(state, "patterns", folder.patterns, qint64(systems) * kLargestSystemPatterns) &&
        checkCount(state, "systems", last.systems, systems);
}

void BM_OpenDatabases(benchmark::State& state)
{
    measureStarts(state, StartPart::OpenDatabases);
}
BENCHMARK(BM_OpenDatabases)
    ->Arg(1)
    ->Arg(kManySystems)
    ->UseManualTime()
    ->Iterations(kStarts)
    ->Unit(benchmark::kMillisecond);

void BM_StartToLogOn(benchmark::State& state)
{
    measureStarts(state, StartPart::ToLogOn);
}
BENCHMARK(BM_StartToLogOn)
    ->Arg(1)
    ->Arg(kManySystems)
    ->UseManualTime()
    ->Iterations(kStarts)
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], kStartRequest) == 0)
        return startOnce(argc, argv, StartPart(std::atoi(argv[2])));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    forms::Application app(argc, argv);
    QuietDialogs boxes;
    dialogs::setDriver(&boxes);
    const int exitCode = runBenchmarks(argc, argv);
    resetProgramState();
    return exitCode;
}
