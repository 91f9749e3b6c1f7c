// Time to print the largest lists to a PDF: a system of the largest size the parameters allow (7 pins, 26,965
// patterns) with 5,000 labelled keys, 10,000 doors (one in fifty cross-keyed, its six slots naming labelled keys) and
// 20,000 units issued to 2,000 key users. The doors-by-key list of the grand master lists every door of the system;
// the key issue chart by user lists every unit. Each, from reading the rows to the finished PDF, should stay under
// 3 s, with its progress shown from before the read as the lists' windows show it. Beside each, its drawing done
// bare; beside them, the read every list report and chart starts with, and that read done bare.

#include "BarePdf.h"
#include "BareRead.h"
#include "CheckRun.h"
#include "LabelledDoors.h"
#include "LargestSystem.h"
#include "PdfPrinter.h"
#include "UnpaintedStretch.h"
#include "WindowBenchmarkMain.h"
#include "common/PatternRow.h"
#include "common/ProgramState.h"
#include "common/report/PrintProgress.h"
#include "lists/DoorListEngine.h"
#include "lists/KeyIssueCharts.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <optional>

namespace {

// A check run stores a hundredth of each.
const int kLabelledKeys = caseSize(5000, 50);
const int kDoors = caseSize(10000, 100);
const int kKeyUsers = caseSize(2000, 20);
const int kUnits = caseSize(20000, 200);

bool storeSystem(QTemporaryDir& folder, QString* error)
{
    if (!storeLargestSystem(folder.path(), error))
        return false;
    const SystemNumber number = ps().currentSystemID;
    ps().currentMapFileID = QString::number(number);
    ps().appTitle = QStringLiteral("Corvanta II for Bench");
    // The change keys spread over the pages, then the grand master, each with its Key ID registered.
    return labelKeys(number, kLabelledKeys, error) && registerKeyIds(number, error) &&
           storeKeyedDoors(number, kDoors, kLabelledKeys, 50, error) &&
           writeRows(
               QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM u WHERE i + 1 < ?) "
                              "INSERT INTO KeyUsers (UserIDNumber, Lastname, Firstname, Department, SystemNumber) "
                              "SELECT printf('U%05d', i), 'LAST' || i, 'FIRST', 'ADMIN', ? FROM u"),
               {kKeyUsers, number}, error) &&
           writeRows(
               QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM u WHERE i + 1 < ?) "
                              "INSERT INTO UsertoUnit (UserID, KeyID, UnitID, SystemNumber) SELECT printf('U%05d', "
                              "i % ?), Label, CAST(i AS TEXT), ? FROM u JOIN Labelled ON n = i % ?"),
               {kUnits, kKeyUsers, number, kLabelledKeys}, error);
}

struct Fixture
{
    QTemporaryDir folder;
    QString error;
    bool stored = storeSystem(folder, &error);
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

bool printDoorsOfTheGrandMaster()
{
    QString error;
    PrintProgress progress(QStringLiteral("Printing the door list..."));
    const std::optional<DoorListSource> source =
        progress.whileReading([&error] { return readDoorListSource(*activeSystem(), &error); });
    return source && printDoorList(DoorList::ByKey, {QStringLiteral("GM          ")}, *source, QImage(), progress);
}

bool printEveryUsersKeys()
{
    QStringList everyone;
    for (int user = 0; user < kKeyUsers; ++user)
        everyone.append(QStringLiteral("U%1").arg(user, 5, 10, QLatin1Char('0')));
    QString error;
    PrintProgress progress(QStringLiteral("Printing the key issue chart..."));
    const std::optional<KeyIssueSource> source =
        progress.whileReading([&error] { return readKeyIssueSource(*activeSystem(), &error); });
    return source && printKeyIssueByUser(everyone, *source, QImage(), progress);
}

// How many pages a list has, as counted once.
struct ListFigures
{
    int pages;
};

void checkPages(benchmark::State& state, const QList<printer::RecordedPage>& pages, const ListFigures& known)
{
    state.counters["runs"] = double(bare::textRuns(pages));
    checkCount(state, "pages", pages.size(), known.pages);
}

// Prints a list into a PDF file of the fixture's folder, each iteration, reading its rows each time.
void printToPdf(benchmark::State& state, const QString& file, bool (*print)(), const ListFigures& known)
{
    Fixture& f = fixture();
    if (!f.stored) {
        failBenchmark(state, f.error.toStdString());
        return;
    }
    const QString pdf = f.folder.filePath(file);
    const QList<printer::RecordedPage> pages = bare::recordPages(print);
    PdfPrinter output(pdf);
    UnpaintedStretch unpainted;
    for (auto _ : state) {
        if (!unpainted.measure(print)) {
            failBenchmark(state, "the list was not printed");
            return;
        }
    }
    state.counters["PDF kB"] = double(QFileInfo(pdf).size()) / 1024;
    state.counters["longestUnpaintedMs"] = unpainted.longestMs();
    checkPages(state, pages, known);
}

// The baseline of a printout: its drawing alone. The pages the printout left, recorded once, are drawn again with
// bare QPainter calls into a PDF (bench/BarePdf.h); reading the rows and laying the pages out are what the printout
// adds.
void drawBareToPdf(benchmark::State& state, const QString& file, bool (*print)(), const ListFigures& known)
{
    Fixture& f = fixture();
    if (!f.stored) {
        failBenchmark(state, f.error.toStdString());
        return;
    }
    const QString pdf = f.folder.filePath(file);
    const QList<printer::RecordedPage> pages = bare::recordPages(print);
    for (auto _ : state) {
        if (!bare::drawPages(pages, pdf)) {
            failBenchmark(state, "the PDF could not be written");
            return;
        }
    }
    state.counters["PDF kB"] = double(QFileInfo(pdf).size()) / 1024;
    checkPages(state, pages, known);
}

// The known figures of the two lists, full and in a check run.
const ListFigures kDoorsByKey{caseSize(193, 2)};
const ListFigures kKeyIssueByUser{caseSize(359, 4)};

void BM_DoorsByKeyOfTheGrandMaster(benchmark::State& state)
{
    printToPdf(state, QStringLiteral("doors.pdf"), printDoorsOfTheGrandMaster, kDoorsByKey);
}
BENCHMARK(BM_DoorsByKeyOfTheGrandMaster)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(onceInACheckRun);

void BM_DoorsByKeyOfTheGrandMaster_Baseline(benchmark::State& state)
{
    drawBareToPdf(state, QStringLiteral("doors-bare.pdf"), printDoorsOfTheGrandMaster, kDoorsByKey);
}
BENCHMARK(BM_DoorsByKeyOfTheGrandMaster_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(onceInACheckRun);

void BM_KeyIssueOfEveryUser(benchmark::State& state)
{
    printToPdf(state, QStringLiteral("units.pdf"), printEveryUsersKeys, kKeyIssueByUser);
}
BENCHMARK(BM_KeyIssueOfEveryUser)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(onceInACheckRun);

void BM_KeyIssueOfEveryUser_Baseline(benchmark::State& state)
{
    drawBareToPdf(state, QStringLiteral("units-bare.pdf"), printEveryUsersKeys, kKeyIssueByUser);
}
BENCHMARK(BM_KeyIssueOfEveryUser_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(onceInACheckRun);

// The read every list report and chart starts with: every pattern of the system, every field, in serial order.
void BM_ReadSystemPatterns(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.stored) {
        failBenchmark(state, f.error.toStdString());
        return;
    }
    std::size_t read = 0;
    std::size_t labelled = 0;
    for (auto _ : state) {
        const std::optional<std::vector<PatternRow>> patterns = readSystemPatterns(*activeSystem());
        read = patterns ? patterns->size() : 0;
        labelled = patterns ? std::size_t(std::count_if(
                                  patterns->begin(), patterns->end(),
                                  [](const PatternRow& row) { return !row.label.startsWith(QLatin1Char(' ')); }))
                            : 0;
    }
    checkCount(state, "patterns", std::int64_t(read), kLargestSystemPatterns) &&
        checkCount(state, "labelled", std::int64_t(labelled), kLabelledKeys + 1);
}
BENCHMARK(BM_ReadSystemPatterns)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

// The same read done bare: every field of the same rows through a plain QSqlQuery in table order, each value taken
// as its plain type and the cuts as stored, then put in serial order by a stable sort after the read, as the program
// does (sorting in the query costs more).
void BM_ReadSystemPatterns_Baseline(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.stored) {
        failBenchmark(state, f.error.toStdString());
        return;
    }
    bare::Read read(
        ps().keyDb->path(),
        QStringLiteral("SELECT %1 FROM Patterns WHERE SystemNumber = ? ORDER BY rowid").arg(patternColumns()));
    struct Row
    {
        int systemNumber;
        int page;
        int position;
        bool master;
        QString cuts;
        std::optional<int> serial;
        QString label;
        QString keyWay;
        QString department;
        QString description;
        QString alphaCode;
    };

    std::size_t labelled = 0;
    qint64 rows = 0;
    for (auto _ : state) {
        std::vector<Row> patterns;
        rows = read.rows({ps().currentSystemID}, [&patterns](const QSqlQuery& row) {
            const QVariant serial = row.value(5);
            patterns.push_back({row.value(0).toInt(), row.value(1).toInt(), row.value(2).toInt(), row.value(3).toBool(),
                                row.value(4).toString(),
                                serial.isNull() ? std::nullopt : std::optional<int>(serial.toInt()),
                                row.value(6).toString(), row.value(7).toString(), row.value(8).toString(),
                                row.value(9).toString(), row.value(10).toString()});
        });
        // As ORDER BY Serial, rowid: Null first, table order among equal numbers.
        std::stable_sort(patterns.begin(), patterns.end(),
                         [](const Row& a, const Row& b) { return a.serial < b.serial; });
        labelled = std::size_t(std::count_if(patterns.begin(), patterns.end(),
                                             [](const Row& row) { return !row.label.startsWith(QLatin1Char(' ')); }));
    }
    checkCount(state, "patterns", rows, kLargestSystemPatterns) &&
        checkCount(state, "labelled", std::int64_t(labelled), kLabelledKeys + 1);
}
BENCHMARK(BM_ReadSystemPatterns_Baseline)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
