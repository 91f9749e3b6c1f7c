// Time to print the charts of the largest key system the parameters allow (7 pins, 26,965 patterns) to a PDF
// file: the complete system chart of every page with its masters pages, as Complete System builds it (the
// patterns read from the shared recordset in the serial order the page load leaves, the progress dialog
// stepped after each page), the key issue chart of 2,000 keys, each with two units, one of them assigned, and the
// Key List Chart of those keys. The complete system chart should stay under 5 seconds. Each reports the longest
// stretch in which the windows could not be painted.

#include "BarePdf.h"
#include "CheckRun.h"
#include "LargestSystem.h"
#include "PdfPrinter.h"
#include "UnpaintedStretch.h"
#include "WindowBenchmarkMain.h"
#include "charts/ChartPatterns.h"
#include "charts/KeyIssueChart.h"
#include "charts/KeyListChart.h"
#include "charts/SystemChart.h"
#include "common/KeyId.h"
#include "common/ProgramState.h"
#include "common/TextScrambler.h"
#include "common/report/PrintProgress.h"
#include "common/report/ReportJob.h"
#include "common/report/ReportLogo.h"
#include "platform/db/Database.h"
#include "platform/db/WritePath.h"
#include "platform/printer/Printer.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

namespace {

// A check run issues a hundredth of the keys and prints the complete chart's first page only.
const int kIssueKeys = caseSize(2000, 20);

QString grandMaster()
{
    return largestKeySystem().params.grandMaster;
}

// The largest system stored once, with 2,000 Key IDs, their units, a few key users and one assignment per key.
bool storeLargestSystem(QTemporaryDir& folder, QString* error)
{
    if (!storeLargestSystem(folder.path(), error))
        return false;
    ProgramState& s = ps();
    const SystemNumber number = s.currentSystemID;
    s.appTitle = QStringLiteral("Corvanta II for Bench");
    const db::Database& keyDb = *s.keyDb;
    return db::write(
        keyDb,
        [&](QString*) {
            for (int user = 1; user <= 100; ++user) {
                keyDb.exec(
                    QStringLiteral("INSERT INTO KeyUsers (UserID, UserIDNumber, Firstname, Lastname, SystemNumber) "
                                   "VALUES (?, ?, ?, ?, ?)"),
                    {user, QString::number(1000 + user), QStringLiteral("Pat"), QStringLiteral("Keyholder%1").arg(user),
                     number});
            }
            QVariantList keyRows;
            keyDb.forEachRow(
                QStringLiteral("SELECT rowid FROM Patterns WHERE SystemNumber = ? AND Master = 0 AND Position < 80 "
                               "ORDER BY Serial LIMIT ?"),
                {number, kIssueKeys}, [&keyRows](const QVariantList& row) {
                    keyRows.append(row.first());
                    return true;
                });
            int unitNumber = number * 100000;
            for (int k = 0; k < keyRows.size(); ++k) {
                const QString keyId = PadKeyID(QStringLiteral("K%1").arg(k + 1, 5, 10, QLatin1Char('0')));
                keyDb.exec(QStringLiteral("UPDATE Patterns SET Label = ?, Description = ? WHERE rowid = ?"),
                           {keyId, QStringLiteral("Office %1").arg(k + 1), keyRows[k]});
                for (int unit = 1; unit <= 2; ++unit) {
                    keyDb.exec(
                        QStringLiteral(
                            "INSERT INTO KeyUnit (UnitIDNumber, UnitID, KeyID, SystemNumber) VALUES (?, ?, ?, ?)"),
                        {++unitNumber, QString::number(unit), keyId, number});
                }
                keyDb.exec(
                    QStringLiteral("INSERT INTO UsertoUnit (KeyID, UnitID, UserID, UTUID, SystemNumber, KeyUsersID) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {keyId, QStringLiteral("1"), QString::number(1001 + k % 100), k + 1, number, 20240305});
            }
            return true;
        },
        error);
}

struct Fixture
{
    QTemporaryDir folder;
    QString error;
    bool stored = storeLargestSystem(folder, &error);
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

// The complete system chart printed as the Complete System menu prints it; false when it could not be.
bool printCompleteChart(QString* error)
{
    std::optional<std::vector<PatternRow>> patterns =
        readKeepingPainted([error] { return readSystemPatterns(*activeSystem(), error); });
    if (!patterns)
        return false;
    report::ReportJob job(QStringLiteral("Complete System"), QStringLiteral("Largest"), report::defaultReportLogo());
    SystemChart chart(job, {grandMaster() + QLatin1Char(' '), QString(), 7, false, std::move(*patterns)});
    const int lastPage = caseSize(chart.lastPage(), 1);
    PrintProgress progress(QStringLiteral("Printing the complete system chart..."), lastPage + 1);
    chart.printRange(1, lastPage, true, [&progress] { return progress.step(); });
    return job.finishJob() || (*error = QStringLiteral("the PDF could not be written"), false);
}

QStringList issueKeys()
{
    QStringList keys;
    for (int k = 1; k <= kIssueKeys; ++k)
        keys.append(PadKeyID(QStringLiteral("K%1").arg(k, 5, 10, QLatin1Char('0'))));
    return keys;
}

// The key issue chart of the 2,000 keys, with its progress as Print Key Issue Charts shows it; false when it
// could not be printed.
bool printIssueChart(const QStringList& keys, QString* error)
{
    KeyIssueChart chart;
    if (!readKeepingPainted([&chart, error] { return chart.load(*activeSystem(), error); }))
        return false;
    PrintProgress progress(QStringLiteral("Printing the key issue charts..."), chart.sectionCount(keys));
    report::ReportJob job(QStringLiteral("Key Issue Chart"), QStringLiteral("Largest"), report::defaultReportLogo());
    job.setProgress(&progress);
    chart.print(job, keys);
    return job.finishJob() || (*error = QStringLiteral("the PDF could not be written"), false);
}

// How many pages a chart has, as counted once.
struct ChartFigures
{
    int pages;
};

// The known figures of the charts, full and in a check run.
const ChartFigures kCompleteChart{caseSize(519, 9)};
const ChartFigures kIssueChart{caseSize(2000, 20)};
const ChartFigures kKeyListChart{caseSize(77, 1)};

void checkPages(benchmark::State& state, const QList<printer::RecordedPage>& pages, const ChartFigures& known)
{
    state.counters["runs"] = double(bare::textRuns(pages));
    checkCount(state, "pages", pages.size(), known.pages);
}

// Runs a printout into a PDF file of the fixture's folder, each iteration, and counts its pages.
template <class Print>
void printToPdf(benchmark::State& state, const QString& file, Print print, const ChartFigures& known)
{
    Fixture& f = fixture();
    if (!f.stored) {
        failBenchmark(state, f.error.toStdString());
        return;
    }
    const QList<printer::RecordedPage> pages = bare::recordPages([&print] {
        QString error;
        print(&error);
    });
    PdfPrinter pdf(f.folder.filePath(file));
    UnpaintedStretch unpainted;
    for (auto _ : state) {
        QString error;
        if (!unpainted.measure([&print, &error] { return print(&error); })) {
            failBenchmark(state, error.toStdString());
            return;
        }
    }
    state.counters["longestUnpaintedMs"] = unpainted.longestMs();
    checkPages(state, pages, known);
}

// The baseline of a printout: its drawing alone. The pages the printout left, recorded once, are drawn again with
// bare QPainter calls into a PDF (BarePdf.h); reading the rows and laying the pages out are what the printout adds.
template <class Print>
void drawBareToPdf(benchmark::State& state, const QString& file, Print print, const ChartFigures& known)
{
    Fixture& f = fixture();
    if (!f.stored) {
        failBenchmark(state, f.error.toStdString());
        return;
    }
    const QList<printer::RecordedPage> pages = bare::recordPages([&print] {
        QString error;
        print(&error);
    });
    for (auto _ : state) {
        if (!bare::drawPages(pages, f.folder.filePath(file))) {
            failBenchmark(state, "the PDF could not be written");
            return;
        }
    }
    checkPages(state, pages, known);
}

void BM_CompleteSystemChartToPdf(benchmark::State& state)
{
    printToPdf(state, QStringLiteral("complete.pdf"), printCompleteChart, kCompleteChart);
}
BENCHMARK(BM_CompleteSystemChartToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(onceInACheckRun);

void BM_CompleteSystemChartToPdf_Baseline(benchmark::State& state)
{
    drawBareToPdf(state, QStringLiteral("complete-bare.pdf"), printCompleteChart, kCompleteChart);
}
BENCHMARK(BM_CompleteSystemChartToPdf_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(onceInACheckRun);

void BM_KeyIssueChartToPdf(benchmark::State& state)
{
    const QStringList keys = issueKeys();
    printToPdf(
        state, QStringLiteral("issue.pdf"), [&keys](QString* error) { return printIssueChart(keys, error); },
        kIssueChart);
}
BENCHMARK(BM_KeyIssueChartToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(onceInACheckRun);

void BM_KeyIssueChartToPdf_Baseline(benchmark::State& state)
{
    const QStringList keys = issueKeys();
    drawBareToPdf(
        state, QStringLiteral("issue-bare.pdf"), [&keys](QString* error) { return printIssueChart(keys, error); },
        kIssueChart);
}
BENCHMARK(BM_KeyIssueChartToPdf_Baseline)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(onceInACheckRun);

// The Key List Chart of the 2,000 labelled keys, as the menu prints it.
bool printKeyList(QString* error)
{
    report::ReportJob job(QStringLiteral("Key List Chart"), QStringLiteral("Largest"), report::defaultReportLogo());
    job.keepWindowsPainted();
    return printKeyListChart(job, *activeSystem(), grandMaster() + QLatin1Char(' '), error) && job.finishJob();
}

// Last: it leaves the shared patterns in label order.
void BM_KeyListChartToPdf(benchmark::State& state)
{
    printToPdf(state, QStringLiteral("keylist.pdf"), printKeyList, kKeyListChart);
}
BENCHMARK(BM_KeyListChartToPdf)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(onceInACheckRun);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
