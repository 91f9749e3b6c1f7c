// The key users window and the find window on the largest key system (26,965 patterns) with 5,000 key
// users and 20,000 units: opening the key users window, one search by cuts, alone and with the key users window
// open behind the find window, one refill of a key's units.
#include "CheckRun.h"
#include "LargestSystem.h"
#include "ProgramFolder.h"
#include "WindowBenchmarkMain.h"
#include "common/ProgramState.h"
#include "common/TextScrambler.h"
#include "keyusers/FrmFindKey.h"
#include "keyusers/FrmKeyUsers.h"
#include "platform/db/WritePath.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// A check run stores a hundredth of each.
const int kKeyUsers = caseSize(5000, 50);
const int kUnits = caseSize(20000, 200);
const int kLabelledKeys = caseSize(2000, 20); // ten units each
// The page of the last key but two, which the search by cuts finds, and the unassigned units of the key whose units
// are refilled.
constexpr int kFoundOnPage = 256;
constexpr int kUnassignedUnits = 5;

void exec(const QString& sql, const QVariantList& params)
{
    QString error;
    if (!ps().keyDb->exec(sql, params, &error))
        qFatal("%s", qPrintable(error));
}

struct PopulatedSystem
{
    ProgramFolder program;
    QString lastCuts;
    QString unitKey; // a key with units, half of them unassigned

    PopulatedSystem()
    {
        const SystemNumber number = program.createLargestSystem();
        ProgramState& s = ps();
        s.permReadPrintPinning = s.permAddEditKeyUsers = true;

        QString error;
        const bool stored = db::write(
            *s.keyDb,
            [&](QString*) {
                exec(QStringLiteral("UPDATE Patterns SET Label = printf('K%05d', rowid % 100000) || '      ' "
                                    "WHERE SystemNumber = ? AND Position < 104 AND rowid % 13 = 0"),
                     {number});
                QStringList keys;
                s.keyDb->forEachRow(
                    QStringLiteral("SELECT Label FROM Patterns WHERE SystemNumber = ? AND Label LIKE 'K%' "
                                   "LIMIT ?"),
                    {number, kLabelledKeys}, [&keys](const QVariantList& v) {
                        keys << v[0].toString().left(12);
                        return true;
                    });
                for (int i = 1; i <= kKeyUsers; ++i)
                    exec(QStringLiteral("INSERT INTO KeyUsers (UserID, UserIDNumber, Firstname, Lastname, Department, "
                                        "SystemNumber) VALUES (?, ?, ?, ?, 'SALES', ?)"),
                         {i, QString::number(1000 + i), QStringLiteral("First%1").arg(i),
                          QStringLiteral("Last%1").arg(i), number});
                for (int i = 0; i < kUnits; ++i) {
                    const QString& key = keys[i % keys.size()];
                    const QString unit = QString::number(i / keys.size() + 1);
                    exec(QStringLiteral(
                             "INSERT INTO KeyUnit (UnitIDNumber, UnitID, KeyID, SystemNumber) VALUES (?, ?, ?, ?)"),
                         {qint64(number) * 100000 + i + 1, unit, key, number});
                    // Half the units are assigned.
                    if ((i / keys.size()) % 2 == 0)
                        exec(QStringLiteral(
                                 "INSERT INTO UsertoUnit (KeyID, UnitID, UserID, UTUID, SystemNumber, KeyUsersID) "
                                 "VALUES (?, ?, ?, ?, ?, 20250314)"),
                             {key, unit, QString::number(1000 + i % kKeyUsers + 1), i / 2 + 1, number});
                }
                unitKey = keys[kLabelledKeys / 2];
                return true;
            },
            &error);
        if (!stored)
            qFatal("%s", qPrintable(error));
        QVariant cuts = s.keyDb
                            ->scalar(QStringLiteral("SELECT Cuts FROM Patterns WHERE SystemNumber = ? "
                                                    "ORDER BY PageNumber DESC, Position DESC LIMIT 1 OFFSET 2"),
                                     {number})
                            .value_or(QVariant());
        lastCuts = cuts.toString();
        DecodeText(lastCuts);
        lastCuts = lastCuts.left(7);
    }
};

PopulatedSystem& populated()
{
    static PopulatedSystem system;
    return system;
}

void BM_OpenKeyUsersWindow(benchmark::State& state)
{
    populated();
    int holders = 0;
    for (auto _ : state) {
        FrmKeyUsers& w = frmKeyUsers();
        holders = w.lstKeyHolders->count();
        state.PauseTiming();
        w.unload();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
    checkCount(state, "keyUsers", holders, kKeyUsers);
}
BENCHMARK(BM_OpenKeyUsersWindow)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

void BM_SearchByCuts(benchmark::State& state)
{
    const QString cuts = populated().lastCuts;
    FrmFindKey& w = frmFindKey();
    w.txtCuts->setText(cuts);
    for (auto _ : state) {
        w.showForm();
        w.FindByCuts();
    }
    checkCount(state, "foundOnPage", ps().currentPage, kFoundOnPage);
}
BENCHMARK(BM_SearchByCuts)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

// The search by cuts from the find window opened over the key users window: leaving the find window brings the key
// users window forward again. With nothing written since it last read (written 0) it shows what it holds; with a key
// user renamed through the write path before each search (written 1, the write itself not timed) it reads and lists
// the key users again. Either way it shows the key user's last name as stored.
void BM_SearchByCutsOverKeyUsers(benchmark::State& state)
{
    const bool written = state.range(0) == 1;
    const QString cuts = populated().lastCuts;
    FrmKeyUsers& users = frmKeyUsers();
    users.showForm();
    FrmFindKey& find = frmFindKey();
    find.txtCuts->setText(cuts);
    int renames = 0;
    for (auto _ : state) {
        if (written) {
            state.PauseTiming();
            ++renames;
            QString error;
            if (!db::write(
                    *ps().keyDb,
                    [renames](QString* reason) {
                        return ps().keyDb->exec(
                            QStringLiteral("UPDATE KeyUsers SET Lastname = ? WHERE UserIDNumber = '1001'"),
                            {QStringLiteral("Renamed%1").arg(renames)}, reason);
                    },
                    &error)) {
                failBenchmark(state, error.toStdString());
                return;
            }
            state.ResumeTiming();
        }
        find.showForm();
        find.FindByCuts();
    }
    const QString lastName =
        ps().keyDb->scalar(QStringLiteral("SELECT Lastname FROM KeyUsers WHERE UserIDNumber = '1001'"))
            .value_or(QVariant())
            .toString();
    checkCount(state, "foundOnPage", ps().currentPage, kFoundOnPage) &&
        checkCount(state, "keyUsers", users.lstKeyHolders->count(), kKeyUsers) &&
        checkCount(
            state, "shownLastName",
            users.lstKeyHolders->findItems(QStringLiteral("1001 ") + lastName + u' ', Qt::MatchStartsWith).size(), 1);
    // The search alone is measured without the window behind it, in whatever order the benchmarks run.
    users.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
BENCHMARK(BM_SearchByCutsOverKeyUsers)
    ->ArgName("written")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

void BM_RefillUnitsList(benchmark::State& state)
{
    const QString key = populated().unitKey;
    FrmKeyUsers& w = frmKeyUsers();
    w.openKey(key);
    for (auto _ : state)
        w.units().FillUnassignedUnits();
    checkCount(state, "units", w.lstUnitID->count(), kUnassignedUnits);
}
BENCHMARK(BM_RefillUnitsList)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
