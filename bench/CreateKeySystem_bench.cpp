// Time to generate and store the largest key system the parameters allow (7 pins, minimum pin 0, maximum
// pin 9, increment 2: 26,965 rows) into a fresh key-system database, the generator's own time left out, beside the
// bare insert of the same rows.

#include "CheckRun.h"
#include "LargestSystem.h"
#include "common/TextScrambler.h"
#include "keysystem/CreateKeySystem.h"
#include "platform/db/Database.h"
#include "shell/DeliveredFiles.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A fresh copy of the delivered key database for each run, in a folder of its own.
struct FreshKeyDb
{
    QTemporaryDir folder;
    QString pristine;
    QString target = folder.filePath(QStringLiteral("Fresh.cv2"));

    bool make(QString* error)
    {
        if (!DeliveredFiles::makeMissingDeliveredFiles(folder.path(), error))
            return false;
        pristine = folder.filePath(DeliveredFiles::keyDbFileName);
        return true;
    }
    // The delivered database without the triggers that count the rows written to each table, which every insert of a
    // pattern row runs: a file such as another program's, or one made before the counts, keeps none.
    bool makeUncounted(QString* error)
    {
        if (!make(error))
            return false;
        const QString uncounted = folder.filePath(QStringLiteral("Uncounted.cv2"));
        bool dropped = QFile::copy(pristine, uncounted);
        {
            QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("uncount"));
            connection.setDatabaseName(uncounted);
            QSqlQuery query(connection);
            QStringList triggers;
            dropped = dropped && connection.open() &&
                      query.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'trigger' AND sql LIKE "
                                                "'%UPDATE TableChanges SET Changes%'"));
            while (dropped && query.next())
                triggers.append(query.value(0).toString());
            query.finish();
            for (const QString& trigger : triggers)
                dropped = dropped && query.exec(QStringLiteral("DROP TRIGGER %1").arg(trigger));
            dropped = dropped && !triggers.isEmpty() &&
                      query.exec(QStringLiteral("SELECT COUNT(*) FROM sqlite_master "
                                                "WHERE type = 'trigger' AND sql LIKE "
                                                "'%TableChanges%'")) &&
                      query.next() && query.value(0).toInt() == 0;
        }
        QSqlDatabase::removeDatabase(QStringLiteral("uncount"));
        if (!dropped) {
            *error = QStringLiteral("the counting triggers could not be dropped");
            return false;
        }
        pristine = uncounted;
        return true;
    }
    void renew() const
    {
        QFile::remove(target);
        QFile::copy(pristine, target);
    }
    // The pattern rows the last run left in the copy, counted through a connection of their own.
    qint64 storedRows() const
    {
        qint64 rows = -1;
        {
            QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("count"));
            connection.setDatabaseName(target);
            QSqlQuery count(connection);
            if (connection.open() && count.exec(QStringLiteral("SELECT COUNT(*) FROM Patterns")) && count.next())
                rows = count.value(0).toLongLong();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("count"));
        return rows;
    }
};

// Time of the generator alone, which both benchmarks leave out.
double generatorSeconds(const KeySystemParams& params)
{
    const Clock::time_point start = Clock::now();
    GenerateKeyPatterns(params, [](const KeyPattern& pattern) {
        benchmark::DoNotOptimize(pattern.cutsText.constData());
        return true;
    });
    return secondsSince(start);
}

// Measured over two seconds at least, except in a check run, which runs it once.
void forTwoSeconds(benchmark::internal::Benchmark* benchmark)
{
    if (!isCheckRun())
        benchmark->MinTime(2.0);
}

void BM_CreateLargestKeySystem(benchmark::State& state)
{
    FreshKeyDb db;
    QString error;
    if (!db.make(&error)) {
        failBenchmark(state, error.toStdString());
        return;
    }
    const NewKeySystem system = largestKeySystem();
    for (auto _ : state) {
        db.renew();
        const Clock::time_point start = Clock::now();
        auto keyDb = db::Database::open(db.target, &error);
        SystemNumber number = 0;
        if (!keyDb || !CreateKeySystem(*keyDb, nullptr, system, &number, &error)) {
            failBenchmark(state, error.toStdString());
            return;
        }
        keyDb->close();
        const double created = secondsSince(start);
        state.SetIterationTime(std::max(0.0, created - generatorSeconds(system.params)));
    }
    checkCount(state, "rows", db.storedRows(), kLargestSystemPatterns);
}
BENCHMARK(BM_CreateLargestKeySystem)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Apply(forTwoSeconds)
    ->Apply(onceInACheckRun);

// The generated rows as the store writes them: the values bound to each row's one prepared INSERT.
std::vector<QVariantList> generatedRows(const KeySystemParams& params)
{
    std::vector<QVariantList> rows;
    GenerateKeyPatterns(params, [&rows](const KeyPattern& pattern) {
        QString cuts = pattern.cutsText;
        EncodeText(cuts);
        rows.push_back({1, pattern.pageNumber, pattern.position, pattern.master ? 1 : 0, cuts,
                        pattern.serial ? QVariant(*pattern.serial) : QVariant()});
        return true;
    });
    return rows;
}

// The baseline: the same rows, generated and scrambled before the clock starts, through one prepared INSERT of the
// same text in one transaction on a plain connection to the same fresh database (counted 1), whose triggers count the
// rows written to each table. The system's own row, its number and the program's write path are what creating a
// system adds. Beside it the same insert into the same database without the counting triggers (counted 0): the two
// baselines apart are what the counts cost.
void BM_CreateLargestKeySystem_Baseline(benchmark::State& state)
{
    const bool counted = state.range(0) == 1;
    FreshKeyDb db;
    QString error;
    if (!(counted ? db.make(&error) : db.makeUncounted(&error))) {
        failBenchmark(state, error.toStdString());
        return;
    }
    const std::vector<QVariantList> rows = generatedRows(largestKeySystem().params);
    // A new row's fixed blank texts are part of the statement, as the store writes them.
    const QString sql =
        QStringLiteral("INSERT INTO Patterns (SystemNumber, PageNumber, Position, Master, Cuts, Serial, "
                       "Label, Department, Description, AlphaCode) VALUES (?, ?, ?, ?, ?, ?, '%1', "
                       "'%2', '%3', '')")
            .arg(QString(20, u' '), QString(34, u' '), QString(80, u' '));
    for (auto _ : state) {
        db.renew();
        const Clock::time_point start = Clock::now();
        {
            QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bare"));
            connection.setDatabaseName(db.target);
            if (!connection.open() || !connection.transaction()) {
                failBenchmark(state, "the database could not be opened");
                return;
            }
            QSqlQuery insert(connection);
            insert.prepare(sql);
            for (const QVariantList& row : rows) {
                for (int i = 0; i < row.size(); ++i)
                    insert.bindValue(i, row[i]);
                if (!insert.exec()) {
                    failBenchmark(state, insert.lastError().text().toStdString());
                    return;
                }
            }
            insert.finish();
            connection.commit();
            connection.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bare"));
        state.SetIterationTime(secondsSince(start));
    }
    checkCount(state, "rows", db.storedRows(), kLargestSystemPatterns);
}
BENCHMARK(BM_CreateLargestKeySystem_Baseline)
    ->ArgName("counted")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Apply(forTwoSeconds)
    ->Apply(onceInACheckRun);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
