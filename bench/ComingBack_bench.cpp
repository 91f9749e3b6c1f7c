// Coming back to a window of the largest system (26,965 patterns, 5,000 Key IDs, 9,000 doors, one in five
// cross-keyed with six slots naming labelled keys) after another installation wrote one row, or wrote nothing: the
// main window with its All Key IDs list shown, the door register, Find, Key Users and the cross-key page of a door.
// The operator leaves for another window of ours; another installation (a connection of its own, which the program
// hears of only through the file) writes one row the window shows; the operator comes back. Timed from his leaving
// the other window to the moment the program takes his next key: every event the coming back posted has run.
//
// Goal: after one row written elsewhere, each window takes the next key within 50 ms of coming back, and within
// 1.5 times a bare read of exactly the rows it shows again, measured beside it. The file counts the rows every
// installation writes to each table, so a window reads again only what it shows of the tables written.

#include "BareRead.h"
#include "CheckRun.h"
#include "FigureAndGoal.h"
#include "KeptRows.h"
#include "LabelledDoors.h"
#include "OwnProcess.h"
#include "ProgramFolder.h"
#include "WindowBenchmarkMain.h"
#include "common/PatternRow.h"
#include "common/ProgramState.h"
#include "doors/DoorRow.h"
#include "doors/FrmCrossKeyed.h"
#include "doors/FrmDoors.h"
#include "keyusers/FrmFindKey.h"
#include "keyusers/FrmKeyUsers.h"
#include "mainwindow/FrmMain.h"
#include "mainwindow/ListPanes.h"
#include "platform/forms/FormRegistry.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

const int kLabelledKeys = caseSize(5000, 50);
const int kDoors = caseSize(9000, 90);
constexpr double kGoalMs = 50;
constexpr double kGoalRatio = 1.5;

void grantEveryPermission()
{
    ProgramState& s = ps();
    s.permReadPrintPinning = s.permAlterKeyInformation = s.permRunReports = s.permAddEditProgramUsers =
        s.permIssueKeys = true;
}

struct LargestWithDoors : ProgramFolder
{
    SystemNumber system = createLargestSystem();
    QString error;
    bool stored = labelKeys(system, kLabelledKeys, &error) && registerKeyIds(system, &error) &&
                  storeKeyedDoors(system, kDoors, kLabelledKeys, 5, &error);

    LargestWithDoors() { grantEveryPermission(); }
};

LargestWithDoors* largest(benchmark::State& state)
{
    static LargestWithDoors instance;
    if (!instance.stored) {
        failBenchmark(state, instance.error.toStdString());
        return nullptr;
    }
    return &instance;
}

// Another installation on the same file: a plain connection of its own, whose writes the program learns of only as
// any other machine's, through the file.
class OtherInstallation
{
public:
    explicit OtherInstallation(const QString& path)
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), kName);
        connection.setDatabaseName(path);
        connection.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        connection.open();
    }
    ~OtherInstallation() { QSqlDatabase::removeDatabase(kName); }
    OtherInstallation(const OtherInstallation&) = delete;
    OtherInstallation& operator=(const OtherInstallation&) = delete;

    // One statement; whether it changed exactly one row.
    bool writeOneRow(const QString& sql, const QVariantList& values) const
    {
        QSqlQuery query(QSqlDatabase::database(kName, false));
        if (!query.prepare(sql))
            return false;
        for (int i = 0; i < values.size(); ++i)
            query.bindValue(i, values[i]);
        return query.exec() && query.numRowsAffected() == 1;
    }

private:
    static inline const QString kName = QStringLiteral("other installation");
};

// The operator leaves the window for another window of ours, `elsewhere` runs meanwhile (another installation's
// write, or nothing), and he comes back. The time of the coming back, up to his next key, in milliseconds; nothing
// when elsewhere failed.
std::optional<double> leaveAndComeBack(const std::function<bool()>& elsewhere)
{
    std::optional<double> ms;
    {
        forms::ShowingNothingStored<forms::Form> another(QStringLiteral("frmAnother"));
        another.showForm();
        if (!elsewhere())
            return std::nullopt;
        const qint64 start = own_process::wallNs();
        another.hideForm();
        QCoreApplication::processEvents();
        ms = double(own_process::wallNs() - start) / 1e6;
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return ms;
}

// Each iteration: the operator leaves the window and comes back, another installation writing one row meanwhile in
// the written case (`write` stores the description made from `form`; false when it could not), and the bare read of
// the rows the window shows again runs beside it. The last description written; none when nothing was written.
template <class Bare, class Write>
QString timeComingBacks(benchmark::State& state, FigureAndGoal& figures, Bare& bare, const QString& form, Write write)
{
    const bool isWritten = state.range(0) == 1;
    int writes = 0;
    QString description;
    for (auto _ : state) {
        const std::optional<double> ms = leaveAndComeBack([&] {
            if (!isWritten)
                return true;
            description = form.arg(++writes);
            return write(description);
        });
        if (!ms) {
            failBenchmark(state, "the other installation could not write");
            break;
        }
        state.SetIterationTime(*ms / 1e3);
        figures.addFigure(*ms);
        figures.baseline([&bare] { return bare.read(); });
    }
    figures.report(state);
    return description;
}

// Whether a list holds a line containing the text.
bool holdsLineWith(const QListWidget* list, const QString& text)
{
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().contains(text))
            return true;
    }
    return false;
}

// Every value of each row, each as its plain type, into rows: a take for bare::Read. The query's record is built anew
// at each call, so its size is taken at the first row only.
auto takeValues(std::vector<QVariantList>& rows)
{
    return [&rows, columns = -1](const QSqlQuery& row) mutable {
        if (columns < 0)
            columns = row.record().count();
        QVariantList values;
        values.reserve(columns);
        for (int i = 0; i < columns; ++i)
            values.append(row.value(i));
        rows.push_back(std::move(values));
    };
}

// The rows one select reads of the open system (its '?'), every value taken: the bare read of what a window reads
// again.
class BareRowsOfSystem
{
public:
    BareRowsOfSystem(const QString& path, const QString& select) : m_rows(path, select, QStringLiteral("bare rows")) {}

    qint64 read()
    {
        std::vector<QVariantList> rows;
        return m_rows.rows({ps().currentSystemID}, takeValues(rows));
    }

private:
    bare::Read m_rows;
};

// ---- The main window with its All Key IDs list shown ----

// The key whose description the other installation writes: the first labelled one.
qint64 writtenKeyRowid()
{
    std::optional<qint64> rowid;
    readPatternRows(*ps().keyDb, {PatternField::RowId},
                    QStringLiteral("WHERE SystemNumber = ? AND Label LIKE 'K%' ORDER BY rowid"), {ps().currentSystemID},
                    [&rowid](const PatternRow& row) {
                        rowid = row.rowid;
                        return false;
                    });
    return rowid.value_or(0);
}

// The labelled keys and the grand master, each a line of the All Key IDs list.
int allKeyIdLines()
{
    return kLabelledKeys + 1;
}

// What the main window shows again, read bare: the lines of the All Key IDs list (the patterns with a Key ID, with
// what a line shows and where its key stands), the cells of the page shown and the departments of the system.
class BareMainWindow
{
public:
    explicit BareMainWindow(const QString& path)
        : m_keyIds(path,
                   QStringLiteral("SELECT Label, Department, Description, PageNumber, Position FROM Patterns WHERE "
                                  "SystemNumber = ? AND substr(Label, 1, 1) NOT IN ('', ' ') AND Position < 189"),
                   QStringLiteral("bare Key IDs")),
          m_page(path,
                 QStringLiteral("SELECT %1 FROM Patterns WHERE SystemNumber = ? AND PageNumber = ?")
                     .arg(patternColumns(patternCellFields())),
                 QStringLiteral("bare page")),
          m_departments(path, QStringLiteral("SELECT * FROM Department WHERE SystemNumber = ?"),
                        QStringLiteral("bare departments"))
    {
    }

    // The rows read: Key ID lines, cells of the page and departments.
    qint64 read()
    {
        struct Line
        {
            QString label;
            QString department;
            QString description;
            int page;
            int position;
        };
        std::vector<Line> lines;
        std::vector<QVariantList> other;
        const SystemNumber system = ps().currentSystemID;
        const qint64 keyIds = m_keyIds.rows({system}, [&lines](const QSqlQuery& row) {
            lines.push_back({row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                             row.value(3).toInt(), row.value(4).toInt()});
        });
        m_pageRows = m_page.rows({system, 1}, takeValues(other));
        m_departmentRows = m_departments.rows({system}, takeValues(other));
        return keyIds + m_pageRows + m_departmentRows;
    }
    // What the last read read besides the Key ID lines.
    qint64 otherRows() const { return m_pageRows + m_departmentRows; }

private:
    bare::Read m_keyIds;
    bare::Read m_page;
    bare::Read m_departments;
    qint64 m_pageRows = 0;
    qint64 m_departmentRows = 0;
};

FrmMain* openMainWindowWithAllKeyIds(benchmark::State& state)
{
    if (!largest(state))
        return nullptr;
    ps().currentPage = 1;
    ps().currentPosition = 0;
    openMainWindow();
    FrmMain& window = frmMain();
    window.listPanes().ListAllKeyIds();
    QCoreApplication::processEvents();
    if (!checkCount(state, "keyIdLines", window.listPanes().lstAllIDs->count(), allKeyIdLines()))
        return nullptr;
    return &window;
}

void BM_ComingBackToMainWindow(benchmark::State& state)
{
    const bool written = state.range(0) == 1;
    FrmMain* window = openMainWindowWithAllKeyIds(state);
    if (!window)
        return;
    const OtherInstallation other(ps().keyDb->path());
    BareMainWindow bare(ps().keyDb->path());
    const qint64 rowid = writtenKeyRowid();
    KeptRows writtenRow(*ps().keyDb, QStringLiteral("Patterns"), QStringLiteral("WHERE rowid = ?"), {rowid});
    FigureAndGoal figures(kGoalMs, kGoalRatio);
    const QString description =
        timeComingBacks(state, figures, bare, QStringLiteral("WRITTEN %1"), [&](const QString& written) {
            return other.writeOneRow(QStringLiteral("UPDATE Patterns SET Description = ? WHERE rowid = ?"),
                                     {written, rowid});
        });
    ListPanes& panes = window->listPanes();
    if (checkCount(state, "keyIdLines", panes.lstAllIDs->count(), allKeyIdLines()) &&
        checkCount(state, "bareKeyIdLines", figures.baselineRows(state) - bare.otherRows(), allKeyIdLines()) && written)
        checkCount(state, "writtenShown", holdsLineWith(panes.lstAllIDs, description) ? 1 : 0, 1);
    window->unloadQuietly();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    writtenRow.putBack(state);
}

// The main window comes back after another installation described a door, which its lists do not show: the All Key
// IDs list stays as it is, its lines not listed again.
void BM_ComingBackToMainWindowAfterADoor(benchmark::State& state)
{
    FrmMain* window = openMainWindowWithAllKeyIds(state);
    if (!window)
        return;
    const OtherInstallation other(ps().keyDb->path());
    // The system's doors behind the shared recordset, whose rows it reads as it goes: neither the page nor the All Key
    // IDs list shows a door.
    BareRowsOfSystem bare(ps().keyDb->path(), QStringLiteral("SELECT rowid FROM Doors WHERE SystemNumber = ?"));
    KeptRows writtenRow(*ps().keyDb, QStringLiteral("Doors"),
                        QStringLiteral("WHERE SystemNumber = ? AND DoorLabel = 'D-00000'"), {ps().currentSystemID});
    ListPanes& panes = window->listPanes();
    const QListWidgetItem* firstLine = panes.lstAllIDs->item(0);
    FigureAndGoal figures(kGoalMs, kGoalRatio);
    timeComingBacks(state, figures, bare, QStringLiteral("Written %1"), [&](const QString& written) {
        return other.writeOneRow(
            QStringLiteral("UPDATE Doors SET DoorDescription = ? WHERE SystemNumber = ? AND DoorLabel = 'D-00000'"),
            {written, ps().currentSystemID});
    });
    if (checkCount(state, "keyIdLines", panes.lstAllIDs->count(), allKeyIdLines()) &&
        checkCount(state, "bareDoors", figures.baselineRows(state), kDoors))
        checkCount(state, "keyIdLinesKept", panes.lstAllIDs->item(0) == firstLine ? 1 : 0, 1);
    window->unloadQuietly();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    writtenRow.putBack(state);
}

// ---- The door register ----

// What the door register shows again after a door was written elsewhere, read bare: the doors of the system (the
// label box, All Doors and the doors of the chosen Key ID, the door shown) and the hardware types of the doors. Its
// Key ID list is of the patterns, which the write did not move.
class BareDoorRegister
{
public:
    explicit BareDoorRegister(const QString& path)
        : m_doors(path, QStringLiteral("SELECT %1 FROM Doors WHERE SystemNumber = ?").arg(doorColumns()),
                  QStringLiteral("bare doors")),
          m_types(path, QStringLiteral("SELECT Text1 FROM Doors"), QStringLiteral("bare types"))
    {
    }

    // The doors read; the types are in typeRows.
    qint64 read()
    {
        std::vector<QVariantList> doors;
        QStringList types;
        const qint64 read = m_doors.rows({ps().currentSystemID}, takeValues(doors));
        typeRows = m_types.rows({}, [&types](const QSqlQuery& row) { types.append(row.value(0).toString()); });
        return read;
    }
    qint64 typeRows = 0;

private:
    bare::Read m_doors;
    bare::Read m_types;
};

FrmDoors* openDoorRegister(benchmark::State& state)
{
    if (!largest(state))
        return nullptr;
    FrmDoors& window = frmDoors();
    window.showForm();
    QCoreApplication::processEvents();
    if (!checkCount(state, "doorLines", window.lstAllDoors->count(), kDoors))
        return nullptr;
    return &window;
}

void BM_ComingBackToDoorRegister(benchmark::State& state)
{
    const bool written = state.range(0) == 1;
    FrmDoors* window = openDoorRegister(state);
    if (!window)
        return;
    const OtherInstallation other(ps().keyDb->path());
    BareDoorRegister bare(ps().keyDb->path());
    KeptRows writtenRow(*ps().keyDb, QStringLiteral("Doors"),
                        QStringLiteral("WHERE SystemNumber = ? AND DoorLabel = 'D-00000'"), {ps().currentSystemID});
    FigureAndGoal figures(kGoalMs, kGoalRatio);
    const QString description =
        timeComingBacks(state, figures, bare, QStringLiteral("Written %1"), [&](const QString& written) {
            return other.writeOneRow(
                QStringLiteral("UPDATE Doors SET DoorDescription = ? WHERE SystemNumber = ? AND DoorLabel = 'D-00000'"),
                {written, ps().currentSystemID});
        });
    if (checkCount(state, "doorLines", window->lstAllDoors->count(), kDoors) &&
        checkCount(state, "doorLabels", window->cmbDoorLabel->count(), kDoors) &&
        checkCount(state, "keyIdLines", window->lstKeyIDs->count(), kLabelledKeys) &&
        checkCount(state, "bareDoors", figures.baselineRows(state), kDoors) &&
        checkCount(state, "bareTypes", bare.typeRows, kDoors) && written)
        checkCount(state, "writtenShown", holdsLineWith(window->lstAllDoors, description) ? 1 : 0, 1);
    window->unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    writtenRow.putBack(state);
}

// ---- The find window and the key users window ----

// A window of the largest system comes back after another installation described its first labelled key, or wrote
// nothing: the time of its coming back beside the bare read of the rows it shows of the patterns.
void timeComingBackAfterAKeyDescribed(benchmark::State& state, forms::Form& window, const QListWidget* list,
                                      const QString& bareSelect)
{
    const OtherInstallation other(ps().keyDb->path());
    BareRowsOfSystem bare(ps().keyDb->path(), bareSelect);
    const qint64 rowid = writtenKeyRowid();
    KeptRows writtenRow(*ps().keyDb, QStringLiteral("Patterns"), QStringLiteral("WHERE rowid = ?"), {rowid});
    FigureAndGoal figures(kGoalMs, kGoalRatio);
    const QString description =
        timeComingBacks(state, figures, bare, QStringLiteral("WRITTEN %1"), [&](const QString& written) {
            return other.writeOneRow(QStringLiteral("UPDATE Patterns SET Description = ? WHERE rowid = ?"),
                                     {written, rowid});
        });
    if (state.range(0) == 1)
        checkCount(state, "writtenShown", holdsLineWith(list, description) ? 1 : 0, 1);
    window.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    writtenRow.putBack(state);
}

void BM_ComingBackToFind(benchmark::State& state)
{
    if (!largest(state))
        return;
    FrmFindKey& window = frmFindKey();
    window.showForm();
    QCoreApplication::processEvents();
    // The one list it shows of the patterns: the described patterns' descriptions, in page order.
    timeComingBackAfterAKeyDescribed(state, window, window.lstDescriptions,
                                     QStringLiteral("SELECT Description FROM Patterns WHERE SystemNumber = ? AND "
                                                    "rtrim(Description) <> '' ORDER BY PageNumber, Position, rowid"));
}

// The find window comes back after another installation described a door: its door list follows, the door's line
// changed among the 9,000 it holds.
void BM_ComingBackToFindAfterADoor(benchmark::State& state)
{
    if (!largest(state))
        return;
    FrmFindKey& window = frmFindKey();
    window.showForm();
    QCoreApplication::processEvents();
    if (!checkCount(state, "doorLines", window.lstDoors->count(), kDoors))
        return;
    const OtherInstallation other(ps().keyDb->path());
    // Every door of the system with every field, in table order.
    BareRowsOfSystem bare(
        ps().keyDb->path(),
        QStringLiteral("SELECT %1 FROM Doors WHERE SystemNumber = ? ORDER BY rowid").arg(doorColumns()));
    const qint64 rowid = ps().keyDb
                             ->scalar(QStringLiteral("SELECT rowid FROM Doors WHERE SystemNumber = ? AND DoorLabel = "
                                                     "'D-00000'"),
                                      {ps().currentSystemID})
                             .value_or(QVariant())
                             .toLongLong();
    KeptRows writtenRow(*ps().keyDb, QStringLiteral("Doors"), QStringLiteral("WHERE rowid = ?"), {rowid});
    FigureAndGoal figures(kGoalMs, kGoalRatio);
    const QString label = timeComingBacks(state, figures, bare, QStringLiteral("DW%1"), [&](const QString& written) {
        return other.writeOneRow(QStringLiteral("UPDATE Doors SET DoorLabel = ? WHERE rowid = ?"), {written, rowid});
    });
    if (checkCount(state, "doorLines", window.lstDoors->count(), kDoors) &&
        checkCount(state, "bareDoors", figures.baselineRows(state), kDoors))
        checkCount(state, "writtenShown", holdsLineWith(window.lstDoors, label) ? 1 : 0, 1);
    window.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    writtenRow.putBack(state);
}

void BM_ComingBackToKeyUsers(benchmark::State& state)
{
    if (!largest(state))
        return;
    FrmKeyUsers& window = frmKeyUsers();
    window.showForm();
    QCoreApplication::processEvents();
    if (!checkCount(state, "keyIdLines", window.lstKeyIDs->count(), allKeyIdLines()))
        return;
    // Its Key ID list: the labelled keys on the pages with their descriptions, in page order.
    timeComingBackAfterAKeyDescribed(
        state, window, window.lstKeyIDs,
        QStringLiteral("SELECT Label, Description FROM Patterns WHERE SystemNumber = ? AND Position < 150 AND "
                       "substr(Label, 1, 1) NOT IN ('', ' ') ORDER BY PageNumber, Position, rowid"));
}

// ---- The cross-key page ----

// The door whose cross-key page is open: the system's first door, cross-keyed to six labelled keys.
qint32 crossKeyedDoorId()
{
    return qint32(ps().currentSystemID) * 100000;
}

// What the page shows again after its door or its cross keys were written elsewhere, read bare: the door's row and its
// cross-key row. Its Key ID list is of the patterns, which neither write moved.
class BareCrossKeyedDoor
{
public:
    explicit BareCrossKeyedDoor(const QString& path)
        : m_door(path,
                 QStringLiteral("SELECT %1 FROM Doors WHERE SystemNumber = ? AND DoorID = ? ORDER BY rowid")
                     .arg(doorColumns()),
                 QStringLiteral("bare door")),
          m_crossKeys(path,
                      QStringLiteral("SELECT KeyID1, KeyID2, KeyID3, KeyID4, KeyID5, KeyID6 FROM CrossKeyed WHERE "
                                     "SystemNumber = ? AND DoorID = ? ORDER BY rowid"),
                      QStringLiteral("bare slots"))
    {
    }

    // The rows read: the door's and its cross keys'.
    qint64 read()
    {
        std::vector<QVariantList> rows;
        const QVariantList door{ps().currentSystemID, crossKeyedDoorId()};
        const qint64 doors = m_door.rows(door, takeValues(rows));
        const qint64 crossKeys = m_crossKeys.rows(door, takeValues(rows));
        return doors < 0 || crossKeys < 0 ? -1 : doors + crossKeys;
    }

private:
    bare::Read m_door;
    bare::Read m_crossKeys;
};

// The page comes back after another installation wrote the door's row (`table` Doors: its location) or its cross keys
// (CrossKeyed: its second slot): it shows the row written, and keeps its 5,000 Key ID lines, listed once.
void timeCrossKeyPageComingBack(benchmark::State& state, const QString& table, const QString& column,
                                const std::function<QString(const CrossKeyPage&)>& shown)
{
    if (!largest(state))
        return;
    openCrossKeyPage(crossKeyedDoorId());
    CrossKeyPage& page = frmCrossKeyed();
    QCoreApplication::processEvents();
    if (!checkCount(state, "keyIdLines", page.lstKeyIDs->count(), kLabelledKeys) ||
        !checkCount(state, "doorShown", page.doorId() == crossKeyedDoorId() ? 1 : 0, 1))
        return;
    const OtherInstallation other(ps().keyDb->path());
    BareCrossKeyedDoor bare(ps().keyDb->path());
    const QString picked = QStringLiteral("WHERE SystemNumber = ? AND DoorID = ?");
    KeptRows writtenRow(*ps().keyDb, table, picked, {ps().currentSystemID, crossKeyedDoorId()});
    const QListWidgetItem* firstLine = page.lstKeyIDs->item(0);
    FigureAndGoal figures(kGoalMs, kGoalRatio);
    const QString written = timeComingBacks(state, figures, bare, QStringLiteral("W%1"), [&](const QString& value) {
        return other.writeOneRow(QStringLiteral("UPDATE %1 SET %2 = ? %3").arg(table, column, picked),
                                 {value, ps().currentSystemID, crossKeyedDoorId()});
    });
    if (checkCount(state, "keyIdLines", page.lstKeyIDs->count(), kLabelledKeys) &&
        checkCount(state, "keyIdLinesKept", page.lstKeyIDs->item(0) == firstLine ? 1 : 0, 1) &&
        checkCount(state, "bareRows", figures.baselineRows(state), 2))
        checkCount(state, "writtenShown", shown(page) == written ? 1 : 0, 1);
    page.unload();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    writtenRow.putBack(state);
}

void BM_ComingBackToCrossKeyPageAfterItsDoor(benchmark::State& state)
{
    timeCrossKeyPageComingBack(state, QStringLiteral("Doors"), QStringLiteral("DoorLocation"),
                               [](const CrossKeyPage& page) { return page.txtDoorLocation->text(); });
}

void BM_ComingBackToCrossKeyPageAfterItsCrossKeys(benchmark::State& state)
{
    timeCrossKeyPageComingBack(state, QStringLiteral("CrossKeyed"), QStringLiteral("KeyID2"),
                               [](const CrossKeyPage& page) { return page.txtKeyID[1]->text(); });
}

// After a key described elsewhere the page lists its change keys again, keeping the lines it holds.
void BM_ComingBackToCrossKeyPageAfterAKeyDescribed(benchmark::State& state)
{
    if (!largest(state))
        return;
    openCrossKeyPage(crossKeyedDoorId());
    CrossKeyPage& page = frmCrossKeyed();
    QCoreApplication::processEvents();
    if (!checkCount(state, "keyIdLines", page.lstKeyIDs->count(), kLabelledKeys))
        return;
    // Its Key ID list: the labelled change keys with their descriptions, by Key ID.
    timeComingBackAfterAKeyDescribed(
        state, page, page.lstKeyIDs,
        QStringLiteral("SELECT Label, Description FROM Patterns WHERE SystemNumber = ? AND Master = 0 AND "
                       "substr(Label, 1, 1) NOT IN ('', ' ') ORDER BY Label, rowid"));
}

// Each window is timed coming back with nothing written and with one row written elsewhere.
void nothingOrOneRowWritten(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("written")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    onceInACheckRun(benchmark);
}
// A window timed coming back only after one row was written elsewhere.
void oneRowWritten(benchmark::internal::Benchmark* benchmark)
{
    benchmark->ArgName("written")->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    onceInACheckRun(benchmark);
}
BENCHMARK(BM_ComingBackToMainWindow)->Apply(nothingOrOneRowWritten);
BENCHMARK(BM_ComingBackToDoorRegister)->Apply(nothingOrOneRowWritten);
BENCHMARK(BM_ComingBackToMainWindowAfterADoor)->Apply(oneRowWritten);
BENCHMARK(BM_ComingBackToFind)->Apply(nothingOrOneRowWritten);
BENCHMARK(BM_ComingBackToFindAfterADoor)->Apply(oneRowWritten);
BENCHMARK(BM_ComingBackToKeyUsers)->Apply(nothingOrOneRowWritten);
BENCHMARK(BM_ComingBackToCrossKeyPageAfterItsDoor)->Apply(oneRowWritten);
BENCHMARK(BM_ComingBackToCrossKeyPageAfterItsCrossKeys)->Apply(oneRowWritten);
BENCHMARK(BM_ComingBackToCrossKeyPageAfterAKeyDescribed)->Apply(oneRowWritten);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
