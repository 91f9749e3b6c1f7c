// Time to print the largest lists to a PDF: a system of the largest size the parameters allow (7 pins, 26,965
// patterns) with 5,000 labelled keys, 10,000 doors and 20,000 units issued to 2,000 key users. The doors-by-key
// list of the grand master lists every door of the system; the key issue chart by user lists every unit. Each,
// from reading the rows to the finished PDF, should stay under 3 s, with its progress shown from before the read
// as the lists' windows show it.

#include "BarePdf.h"
#include "CheckRun.h"
#include "LargestSystem.h"
#include "PdfPrinter.h"
#include "UnpaintedStretch.h"
#include "WindowBenchmarkMain.h"
#include "common/ProgramState.h"
#include "common/report/PrintProgress.h"
#include "keysystem/KeyLevels.h"
#include "lists/DoorListEngine.h"
#include "lists/KeyIssueCharts.h"
#include "platform/db/WritePath.h"

#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// A check run stores a hundredth of each.
const int kLabelledKeys = caseSize(5000, 50);
const int kDoors = caseSize(10000, 100);
const int kKeyUsers = caseSize(2000, 20);
const int kUnits = caseSize(20000, 200);

bool run(const QString& sql, const QVariantList& values, QString* error)
{
    const db::Database& keyDb = *ps().keyDb;
    return db::write(
        keyDb, [&](QString* reason) { return keyDb.exec(sql, values, reason); }, error);
}

bool storeSystem(QTemporaryDir& folder, QString* error)
{
    if (!storeLargestSystem(folder.path(), error))
        return false;
    const SystemNumber number = ps().currentSystemID;
    ps().currentMapFileID = QString::number(number);
    ps().appTitle = QStringLiteral("Corvanta II for Bench");
    const QVariantList system{number};
    // The change keys spread over the pages, then the grand master, each with its Key ID registered.
    return run(QStringLiteral("UPDATE Patterns SET Label = printf('%-12s', 'K' || rowid) WHERE rowid IN (SELECT rowid "
                              "FROM Patterns WHERE SystemNumber = ? AND Master = 0 ORDER BY (rowid * 7919) % 26965 "
                              "LIMIT ?)"),
               {number, kLabelledKeys}, error) &&
           run(QStringLiteral("UPDATE Patterns SET Label = 'GM          ' WHERE SystemNumber = ? AND Position = ?"),
               {number, grandMasterPosition(7)}, error) &&
           run(QStringLiteral("INSERT INTO AllKeys (SystemNumber, PageNumber, Position, KeyID, Cuts) SELECT "
                              "SystemNumber, PageNumber, Position, Label, Cuts FROM Patterns WHERE SystemNumber = ? "
                              "AND Label NOT LIKE ' %'"),
               system, error) &&
           run(QStringLiteral("CREATE TEMP TABLE Labelled AS SELECT Label, row_number() OVER (ORDER BY rowid) - 1 AS n "
                              "FROM Patterns WHERE SystemNumber = ? AND Label NOT LIKE ' %' AND Master = 0"),
               system, error) &&
           run(QStringLiteral("WITH RECURSIVE d(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM d WHERE i + 1 < ?) "
                              "INSERT INTO Doors (DoorLabel, DoorDescription, DoorLocation, SystemNumber, CutsLabel, "
                              "Text1, Sing2, Crosskeyed) SELECT printf('D-%05d', i), 'Office ' || i, 'Floor ' || (i % "
                              "9), ?, Label, 'Lockset', i % 2, i % 50 = 0 FROM d JOIN Labelled ON n = i % ?"),
               {kDoors, number, kLabelledKeys}, error) &&
           run(QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM u WHERE i + 1 < ?) "
                              "INSERT INTO KeyUsers (UserIDNumber, Lastname, Firstname, Department, SystemNumber) "
                              "SELECT printf('U%05d', i), 'LAST' || i, 'FIRST', 'ADMIN', ? FROM u"),
               {kKeyUsers, number}, error) &&
           run(QStringLiteral("WITH RECURSIVE u(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM u WHERE i + 1 < ?) "
                              "INSERT INTO UsertoUnit (UserID, KeyID, UnitID, SystemNumber) SELECT printf('U%05d', i "
                              "% ?), Label, CAST(i AS TEXT), ? FROM u JOIN Labelled ON n = i % ?"),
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

// Prints a list into a PDF file of the fixture's folder, each iteration, reading its rows each time.
void printToPdf(benchmark::State& state, const QString& file, bool (*print)())
{
    Fixture& f = fixture();
    if (!f.stored) {
        state.SkipWithError(qPrintable(f.error));
        return;
    }
    const QString pdf = f.folder.filePath(file);
    const QList<printer::RecordedPage> pages = bare::recordPages(print);
    PdfPrinter output(pdf);
    UnpaintedStretch unpainted;
    for (auto _ : state) {
        if (!unpainted.measure(print)) {
            state.SkipWithError("the list was not printed");
            return;
        }
    }
    state.counters["pages"] = double(pages.size());
    state.counters["PDF kB"] = double(QFileInfo(pdf).size()) / 1024;
    state.counters["longestUnpaintedMs"] = unpainted.longestMs();
}

// The same pages drawn bare into a PDF.
void drawBareToPdf(benchmark::State& state, const QString& file, bool (*print)())
{
    Fixture& f = fixture();
    if (!f.stored) {
        state.SkipWithError(qPrintable(f.error));
        return;
    }
    const QString pdf = f.folder.filePath(file);
    const QList<printer::RecordedPage> pages = bare::recordPages(print);
    for (auto _ : state) {
        if (!bare::drawPages(pages, pdf)) {
            state.SkipWithError("the PDF could not be written");
            return;
        }
    }
    state.counters["pages"] = double(pages.size());
    state.counters["runs"] = double(bare::textRuns(pages));
    state.counters["PDF kB"] = double(QFileInfo(pdf).size()) / 1024;
}

void BM_DoorsByKeyOfTheGrandMaster(benchmark::State& state)
{
    printToPdf(state, QStringLiteral("doors.pdf"), printDoorsOfTheGrandMaster);
    state.counters["doors"] = kDoors;
}
BENCHMARK(BM_DoorsByKeyOfTheGrandMaster)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(onceInACheckRun);

void BM_DoorsByKeyOfTheGrandMaster_Baseline(benchmark::State& state)
{
    drawBareToPdf(state, QStringLiteral("doors-bare.pdf"), printDoorsOfTheGrandMaster);
    state.counters["doors"] = kDoors;
}
BENCHMARK(BM_DoorsByKeyOfTheGrandMaster_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(onceInACheckRun);

void BM_KeyIssueOfEveryUser(benchmark::State& state)
{
    printToPdf(state, QStringLiteral("units.pdf"), printEveryUsersKeys);
    state.counters["units"] = kUnits;
}
BENCHMARK(BM_KeyIssueOfEveryUser)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(onceInACheckRun);

void BM_KeyIssueOfEveryUser_Baseline(benchmark::State& state)
{
    drawBareToPdf(state, QStringLiteral("units-bare.pdf"), printEveryUsersKeys);
    state.counters["units"] = kUnits;
}
BENCHMARK(BM_KeyIssueOfEveryUser_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(onceInACheckRun);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
