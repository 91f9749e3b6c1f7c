// The key users window and the find window on the largest key system (26,965 patterns) with 5,000 key
// users and 20,000 units: opening the key users window, one search by cuts, alone and with the key users window
// open behind the find window, one refill of a key's units. A search by cuts is the operator's wait from Go to the key
// in the main window: at most 16 ms, whatever was written before it, printed beside a bare read of the rows it read.
#include "CheckRun.h"
#include "FigureAndGoal.h"
#include "KeptRows.h"
#include "LargestSystem.h"
#include "OwnProcess.h"
#include "ProgramFolder.h"
#include "RecordedReads.h"
#include "WindowBenchmarkMain.h"
#include "common/ProgramState.h"
#include "common/TextScrambler.h"
#include "keyusers/FrmFindKey.h"
#include "keyusers/FrmKeyUsers.h"
#include "platform/db/WritePath.h"
#include "shell/KeyUserRow.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <algorithm>

#include <optional>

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
constexpr double kSearchGoalMs = 16;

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

// One search by cuts per iteration, the find window shown again first, timed as the figure; beside it, a bare read of
// the rows the search read, recorded in its first iteration. False when the bare read failed, which it has said.
class SearchBesideItsReads
{
public:
    explicit SearchBesideItsReads(FrmFindKey& find) : m_find(find) {}

    bool run(benchmark::State& state)
    {
        const auto search = [this] {
            m_find.showForm();
            m_find.FindByCuts();
        };
        QStringList selects;
        m_figure.figure([&] {
            if (m_reads)
                search();
            else
                selects = bare::RecordedReads::record(ps().keyDbPath, search);
        });
        state.PauseTiming();
        if (!m_reads)
            m_reads.emplace(ps().keyDbPath, selects);
        qint64 rows = 0;
        m_figure.baseline([&] { return rows = m_reads->rows(); });
        state.ResumeTiming();
        if (rows >= 0)
            return true;
        failBenchmark(state, "the bare read of the rows the search read failed: " +
                                 m_reads->selects().join(QStringLiteral("; ")).toStdString());
        return false;
    }

    void report(benchmark::State& state) const { m_figure.report(state); }

private:
    FrmFindKey& m_find;
    FigureAndGoal m_figure{kSearchGoalMs};
    std::optional<bare::RecordedReads> m_reads;
};

void BM_SearchByCuts(benchmark::State& state)
{
    const QString cuts = populated().lastCuts;
    FrmFindKey& w = frmFindKey();
    w.txtCuts->setText(cuts);
    SearchBesideItsReads search(w);
    for (auto _ : state) {
        if (!search.run(state))
            return;
    }
    search.report(state);
    checkCount(state, "foundOnPage", ps().currentPage, kFoundOnPage);
}
BENCHMARK(BM_SearchByCuts)->Unit(benchmark::kMillisecond)->Apply(onceInACheckRun);

// The search by cuts from the find window opened over the key users window: leaving the find window brings the key
// users window forward again. With nothing written since it last read (written 0) it shows what it holds; with a key
// user renamed through the write path before each search (written 1, the write itself not timed) both windows read
// the key users again, and the find window nothing else. Either way it shows the key user's last name as stored.
void BM_SearchByCutsOverKeyUsers(benchmark::State& state)
{
    const bool written = state.range(0) == 1;
    const QString cuts = populated().lastCuts;
    FrmKeyUsers& users = frmKeyUsers();
    users.showForm();
    FrmFindKey& find = frmFindKey();
    find.txtCuts->setText(cuts);
    SearchBesideItsReads search(find);
    KeptRows renamed(*ps().keyDb, QStringLiteral("KeyUsers"), QStringLiteral("WHERE UserIDNumber = '1001'"), {});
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
        if (!search.run(state))
            return;
    }
    search.report(state);
    const QString lastName =
        ps().keyDb->scalar(QStringLiteral("SELECT Lastname FROM KeyUsers WHERE UserIDNumber = '1001'"))
            .value_or(QVariant())
            .toString();
    // Both windows list the key user as stored.
    const QString shownLine = QStringLiteral("1001 ") + lastName + u' ';
    checkCount(state, "foundOnPage", ps().currentPage, kFoundOnPage) &&
        checkCount(state, "keyUsers", users.lstKeyHolders->count(), kKeyUsers) &&
        checkCount(state, "shownLastName", users.lstKeyHolders->findItems(shownLine, Qt::MatchStartsWith).size(), 1) &&
        checkCount(state, "foundLastName", find.lstUserList->findItems(shownLine, Qt::MatchStartsWith).size(), 1);
    // The search alone is measured without the window behind it, in whatever order the benchmarks run.
    users.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    renamed.putBack(state);
}
BENCHMARK(BM_SearchByCutsOverKeyUsers)
    ->ArgName("written")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

// A save by the window's button of a key user found as an operator finds one among 5,000: clicked in the list of every
// key user (found 0), or found by its ID typed in the All Users search box (found 1), after whose save the search is
// cleared and every key user listed again. Each iteration finds the key user and types another last name, untimed,
// then presses Save User, timed in CPU time (the goal) and wall time from the press until every event it posted has
// run. Beside it, the bare write of the same field of the same row and the read of the row back, on a copy of the
// file (a write on the window's own file would be another installation's, which the window reads whole again).
constexpr double kSaveGoalMs = 25;

class BareKeyUserSave
{
public:
    BareKeyUserSave(const QString& path, const QString& userIdNumber)
        : m_userIdNumber(userIdNumber), m_connectionName(QStringLiteral("bare save"))
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        connection.setDatabaseName(path);
        if (!connection.open())
            return;
        m_update.emplace(connection);
        m_read.emplace(connection);
        m_read->setForwardOnly(true);
        if (!m_update->prepare(QStringLiteral("UPDATE KeyUsers SET Lastname = ? WHERE UserIDNumber = ?")) ||
            !m_read->prepare(
                QStringLiteral("SELECT rowid, %1 FROM KeyUsers WHERE UserIDNumber = ?").arg(keyUserColumns()))) {
            m_update.reset();
            m_read.reset();
        }
    }
    ~BareKeyUserSave()
    {
        m_update.reset();
        m_read.reset();
        QSqlDatabase::database(m_connectionName, false).close();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    BareKeyUserSave(const BareKeyUserSave&) = delete;
    BareKeyUserSave& operator=(const BareKeyUserSave&) = delete;

    // The rows written and read back: 2, or -1 when the write failed.
    qint64 save(const QString& lastName)
    {
        QSqlDatabase connection = QSqlDatabase::database(m_connectionName, false);
        if (!m_update || !connection.transaction())
            return -1;
        m_update->bindValue(0, lastName);
        m_update->bindValue(1, m_userIdNumber);
        if (!m_update->exec() || m_update->numRowsAffected() != 1 || !connection.commit())
            return -1;
        m_read->bindValue(0, m_userIdNumber);
        if (!m_read->exec() || !m_read->next() || m_read->value(4).toString() != lastName)
            return -1;
        m_read->finish();
        return 2;
    }

private:
    QString m_userIdNumber;
    QString m_connectionName;
    std::optional<QSqlQuery> m_update;
    std::optional<QSqlQuery> m_read;
};

void BM_SaveKeyUserByTheButton(benchmark::State& state)
{
    const bool bySearch = state.range(0) == 1;
    populated();
    const QString id = QString::number(1000 + kKeyUsers / 2);
    QTemporaryDir copyFolder;
    const QString copy = copyFolder.filePath(QStringLiteral("Copy.cv2"));
    if (!QFile::copy(ps().keyDbPath, copy)) {
        failBenchmark(state, "the file could not be copied");
        return;
    }
    FrmKeyUsers& w = frmKeyUsers();
    w.showForm();
    QCoreApplication::processEvents();
    BareKeyUserSave bare(copy, id);
    KeptRows saved(*ps().keyDb, QStringLiteral("KeyUsers"), QStringLiteral("WHERE UserIDNumber = ?"), {id});
    FigureAndGoal figures(kSaveGoalMs);
    double wallMs = 0;
    int saves = 0;
    QString lastName;
    for (auto _ : state) {
        // Found: the key user's line chosen, as a click chooses it, in the list narrowed by the search or in the
        // list of every key user.
        if (bySearch)
            w.txtUserSearch->setText(id);
        QCoreApplication::processEvents();
        const QList<QListWidgetItem*> found = w.lstKeyHolders->findItems(id + u' ', Qt::MatchStartsWith);
        if (found.size() != 1) {
            failBenchmark(state, "the key user's line was not found");
            return;
        }
        w.lstKeyHolders->setCurrentItem(found.first());
        lastName = QStringLiteral("Saved%1").arg(++saves);
        w.txtLastName->setText(lastName);
        QCoreApplication::processEvents();
        const qint64 cpuStart = own_process::cpuNs();
        const qint64 wallStart = own_process::wallNs();
        w.cmdAddUser->click();
        QCoreApplication::processEvents();
        const double cpuMs = double(own_process::cpuNs() - cpuStart) / 1e6;
        wallMs += double(own_process::wallNs() - wallStart) / 1e6;
        state.SetIterationTime(cpuMs / 1e3);
        figures.addFigure(cpuMs);
        const qint64 bareStart = own_process::cpuNs();
        const qint64 rows = bare.save(lastName);
        figures.addBaseline(double(own_process::cpuNs() - bareStart) / 1e6, rows);
    }
    figures.report(state);
    state.counters["wallMs"] = wallMs / double(std::max<qint64>(1, state.iterations()));
    const QString stored =
        ps().keyDb->scalar(QStringLiteral("SELECT Lastname FROM KeyUsers WHERE UserIDNumber = ?"), {id})
            .value_or(QVariant())
            .toString();
    // Stored, the search cleared and every key user listed, the saved one under its new name, and no line chosen.
    checkCount(state, "stored", stored == lastName ? 1 : 0, 1) &&
        checkCount(state, "bareRows", figures.baselineRows(state), 2) &&
        checkCount(state, "searchCleared", w.txtUserSearch->text().isEmpty() ? 1 : 0, 1) &&
        checkCount(state, "keyUsers", w.lstKeyHolders->count(), kKeyUsers) &&
        checkCount(state, "savedLine",
                   w.lstKeyHolders->findItems(id + u' ' + lastName + u' ', Qt::MatchStartsWith).size(), 1) &&
        checkCount(state, "chosenLines", w.lstKeyHolders->selectedItems().size(), 0);
    w.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    saved.putBack(state);
}
BENCHMARK(BM_SaveKeyUserByTheButton)
    ->ArgName("bySearch")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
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
