// The lists of the doors a key opens on the largest system (7 pins, 26,965 patterns, 5,000 labelled keys) with 1,800
// and 9,000 doors, one in five cross-keyed with all six slots naming labelled keys, and 9,000 doors every one
// cross-keyed: the main window's doors pane of a change key and of the grand master (computed, and from the click to
// the list's first paint), the Doors by Key list of a change key from its read to its last line, the keys of Doors by
// Department, and a Key ID change (its read of the doors inside its write, and the write lock it holds, the first
// after the file is opened included). Each figure is timed beside its bare baseline in the same iterations, so that
// both meet the same load of the machine; the baseline reads exactly the rows the figure reads, which each checks
// against the selects the figure's run was recorded making. Its line prints its goal beside its ratio to the baseline
// and whether it kept the goal, and each checks what it computed against a count worked out here the plain way.

#include "BareRead.h"
#include "CheckRun.h"
#include "FigureAndGoal.h"
#include "FirstPaint.h"
#include "KeptRows.h"
#include "LabelledDoors.h"
#include "LargestSystem.h"
#include "OwnProcess.h"
#include "RecordedReads.h"
#include "WindowBenchmarkMain.h"
#include "common/ActiveSystem.h"
#include "common/KeyId.h"
#include "common/KeyUsage.h"
#include "common/PatternRow.h"
#include "common/ProgramState.h"
#include "common/ScrambledCuts.h"
#include "common/SystemRecordsets.h"
#include "common/TextScrambler.h"
#include "common/report/PrintProgress.h"
#include "doors/DoorRow.h"
#include "lists/DoorListEngine.h"
#include "mainwindow/KeyDetailsStore.h"
#include "mainwindow/ListPanes.h"
#include "mainwindow/RegisterRow.h"
#include "platform/db/Recordset.h"
#include "platform/forms/Twips.h"
#include "platform/printer/Printer.h"
#include "platform/printer/RecordingBackend.h"
#include "platform/vb/VbText.h"

#include <QApplication>
#include <QFont>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <set>

namespace {

const int kLabelledKeys = caseSize(5000, 50);
// The two door counts each list is measured at; a check run stores a hundredth of each.
const int kFewDoors = caseSize(1800, 18);
const int kManyDoors = caseSize(9000, 90);
constexpr int kSlots = 6;
constexpr int kPins = 7;
// One door in this many is cross-keyed, or every one.
constexpr int kOneInFive = 5;
constexpr int kEveryDoor = 1;
// The change key whose doors are listed: the first labelled key.
const QString kChangeKey = QStringLiteral("CK          ");
const QString kGrandMaster = QStringLiteral("GM          ");
// A labelled key no door and no unit names: a Key ID change renames it.
const QString kFreeKey = QStringLiteral("FREE");
const QStringList kDepartments = [] {
    QStringList departments;
    for (int i = 0; i < 7; ++i)
        departments.append(QStringLiteral("DEPT%1").arg(i));
    return departments;
}();

// The goals: the grand master's list from the click to its first paint, which the pane's computing is a part of; the
// printouts' reads within 1.5 times their bare reads; the write lock a Key ID change holds, which every other
// installation waits on.
constexpr double kPaneGoalMs = 100;
constexpr double kReadGoalRatio = 1.5;
constexpr double kWriteLockGoalMs = 100;

// A case of doors: how many, and one in how many cross-keyed.
struct DoorCase
{
    int doors;
    int crossKeyedEvery;
    bool operator<(const DoorCase& other) const
    {
        return std::pair(doors, crossKeyedEvery) < std::pair(other.doors, other.crossKeyedEvery);
    }
};

DoorCase doorCaseOf(const benchmark::State& state)
{
    return {int(state.range(0)), int(state.range(1))};
}

// The doors of each case stand under a map-file number of their own, the doors every list of the open system reads;
// those of 9,000 doors one in five cross-keyed under the system's own number, which a Key ID change reads.
SystemNumber doorsNumber(const DoorCase& doorCase)
{
    if (doorCase.crossKeyedEvery == kEveryDoor)
        return ps().currentSystemID + 2000;
    return ps().currentSystemID + (doorCase.doors == kManyDoors ? 0 : 1000);
}

const std::vector<DoorCase> kDoorCases{{kFewDoors, kOneInFive}, {kManyDoors, kOneInFive}, {kManyDoors, kEveryDoor}};

bool storeSystem(QTemporaryDir& folder, QString* error)
{
    if (!storeLargestSystem(folder.path(), error))
        return false;
    const SystemNumber number = ps().currentSystemID;
    bool stored =
        labelKeys(number, kLabelledKeys, error) &&
        writeRows(QStringLiteral("UPDATE Patterns SET Label = ? WHERE rowid = (SELECT min(rowid) FROM Patterns "
                                 "WHERE Label IN (SELECT Label FROM Labelled WHERE n = 0))"),
                  {kChangeKey}, error) &&
        writeRows(QStringLiteral("UPDATE Labelled SET Label = ? WHERE n = 0"), {kChangeKey}, error) &&
        writeRows(QStringLiteral("UPDATE Patterns SET Label = ? WHERE rowid = (SELECT max(rowid) FROM Patterns WHERE "
                                 "SystemNumber = ? AND Master = 0 AND Label LIKE ' %')"),
                  {PadKeyID(kFreeKey), number}, error) &&
        writeRows(QStringLiteral("UPDATE Patterns SET Department = 'DEPT' || (rowid % 7) WHERE SystemNumber = ? AND "
                                 "Label NOT LIKE ' %'"),
                  {number}, error) &&
        registerKeyIds(number, error);
    for (const DoorCase& doorCase : kDoorCases)
        stored = stored &&
                 storeKeyedDoors(doorsNumber(doorCase), doorCase.doors, kLabelledKeys, doorCase.crossKeyedEvery, error);
    return stored;
}

// A key of the system as the lists see it: its place and plain cuts; and the row the page shows of it.
struct LabelledKey
{
    int position = 0;
    int page = 0;
    QString cuts;
    PatternRow shown;
};

std::optional<LabelledKey> keyOf(const QString& label)
{
    std::optional<LabelledKey> key;
    using enum PatternField;
    readPatternRows(*ps().keyDb, {RowId, PageNumber, Position, Cuts, Label, KeyWay, Department, Description},
                    QStringLiteral("WHERE SystemNumber = ? AND Label = ? ORDER BY rowid"),
                    {ps().currentSystemID, label}, [&key](const PatternRow& row) {
                        key = LabelledKey{row.position, row.pageNumber, row.cuts, row};
                        return false;
                    });
    return key;
}

// The depths of each chamber a cross-keyed door's cylinder takes, one bit per digit, worked out the plain way.
using Chambers = std::array<unsigned, kPins>;

bool takes(const Chambers& cylinder, const QString& cuts)
{
    for (int chamber = 0; chamber < kPins; ++chamber) {
        if (cuts.size() <= chamber || !cuts.at(chamber).isDigit() ||
            !(cylinder[size_t(chamber)] & (1u << cuts.at(chamber).digitValue())))
            return false;
    }
    return true;
}

// The doors of a case as stored: their keys and their cylinders.
struct StoredDoors
{
    std::set<QString> ownKeys;
    std::vector<QString> keyOfDoor;
    std::vector<std::optional<Chambers>> cylinderOfDoor;
};

StoredDoors storedDoors(const DoorCase& doorCase, const QString& grandMasterCuts,
                        const std::map<QString, QString>& cutsOf)
{
    StoredDoors stored;
    ps().keyDb->forEachRow(
        QStringLiteral("SELECT d.CutsLabel, d.Crosskeyed, c.KeyID1, c.KeyID2, c.KeyID3, c.KeyID4, c.KeyID5, c.KeyID6 "
                       "FROM Doors AS d LEFT JOIN CrossKeyed AS c ON c.DoorID = d.DoorID WHERE d.SystemNumber = ?"),
        {doorsNumber(doorCase)}, [&](const QVariantList& row) {
            stored.ownKeys.insert(row.at(0).toString());
            stored.keyOfDoor.push_back(row.at(0).toString());
            if (!row.at(1).toBool()) {
                stored.cylinderOfDoor.emplace_back();
                return true;
            }
            Chambers cylinder{};
            for (int chamber = 0; chamber < kPins; ++chamber) {
                cylinder[size_t(chamber)] |= 1u << grandMasterCuts.at(chamber).digitValue();
                for (int slot = 0; slot < kSlots; ++slot)
                    cylinder[size_t(chamber)] |= 1u << cutsOf.at(row.at(2 + slot).toString()).at(chamber).digitValue();
            }
            stored.cylinderOfDoor.push_back(cylinder);
            return true;
        });
    return stored;
}

// What each list should hold, worked out here the plain way.
struct Known
{
    LabelledKey changeKey;
    LabelledKey grandMaster;
    LabelledKey freeKey;
    std::map<DoorCase, int> doorsOfChangeKey;
    std::map<DoorCase, int> departmentKeys;
};

Known knownOf()
{
    Known known;
    known.changeKey = keyOf(kChangeKey).value_or(LabelledKey());
    known.grandMaster = keyOf(kGrandMaster).value_or(LabelledKey());
    known.freeKey = keyOf(PadKeyID(kFreeKey)).value_or(LabelledKey());
    std::map<QString, QString> cutsOf;
    std::set<QString> departmentLabels;
    readPatternRows(*ps().keyDb, {PatternField::Label, PatternField::Cuts, PatternField::Department},
                    QStringLiteral("WHERE SystemNumber = ? AND Label NOT LIKE ' %' ORDER BY rowid"),
                    {ps().currentSystemID}, [&](const PatternRow& row) {
                        cutsOf.emplace(row.label, row.cuts.left(kPins));
                        if (kDepartments.contains(row.department.trimmed()))
                            departmentLabels.insert(row.label);
                        return true;
                    });
    const QString grandMasterCuts = known.grandMaster.cuts.left(kPins);
    for (const DoorCase& doorCase : kDoorCases) {
        const StoredDoors stored = storedDoors(doorCase, grandMasterCuts, cutsOf);
        int doors = 0;
        for (size_t i = 0; i < stored.keyOfDoor.size(); ++i) {
            const std::optional<Chambers>& cylinder = stored.cylinderOfDoor[i];
            doors += (cylinder ? stored.keyOfDoor[i] == kChangeKey || takes(*cylinder, known.changeKey.cuts)
                               : stored.keyOfDoor[i] == kChangeKey)
                         ? 1
                         : 0;
        }
        known.doorsOfChangeKey[doorCase] = doors;
        int keys = 0;
        for (const QString& label : departmentLabels) {
            bool opens = stored.ownKeys.count(label) > 0;
            for (size_t i = 0; i < stored.cylinderOfDoor.size() && !opens; ++i)
                opens = stored.cylinderOfDoor[i] && takes(*stored.cylinderOfDoor[i], cutsOf.at(label));
            keys += opens ? 1 : 0;
        }
        known.departmentKeys[doorCase] = keys;
    }
    return known;
}

struct Fixture
{
    QTemporaryDir folder;
    QString error;
    bool stored = storeSystem(folder, &error);
    Known known = stored ? knownOf() : Known();
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

// The fixture; nothing, the benchmark failed, when the system could not be stored.
Fixture* storedFixture(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.stored) {
        failBenchmark(state, f.error.toStdString());
        return nullptr;
    }
    return &f;
}

// The fixture, with the doors of the case made those of the open system.
Fixture* openDoors(benchmark::State& state)
{
    Fixture* f = storedFixture(state);
    if (!f)
        return nullptr;
    ps().currentMapFileID = QString::number(doorsNumber(doorCaseOf(state)));
    QString error;
    if (!openSystemRecordset(SystemRecordset::Doors, &error) ||
        !openSystemRecordset(SystemRecordset::AllKeys, &error)) {
        failBenchmark(state, error.toStdString());
        return nullptr;
    }
    return f;
}

// The doors the pane lists for the key: all of them for the grand master.
int knownPaneDoors(const Fixture& f, const benchmark::State& state, bool grandMaster)
{
    return grandMaster ? doorCaseOf(state).doors : f.known.doorsOfChangeKey.at(doorCaseOf(state));
}

// The doors pane of the main window, with the key selected.
std::unique_ptr<ListPanes> panesFor(QWidget& window, const Fixture& f, bool grandMaster)
{
    const LabelledKey key = grandMaster ? f.known.grandMaster : f.known.changeKey;
    const QString keyId = grandMaster ? QStringLiteral("GM") : kChangeKey;
    const QString grandMasterCuts = f.known.grandMaster.cuts.left(kPins) + u' ';
    ps().currentPosition = key.position;
    return std::make_unique<ListPanes>(&window, [=] {
        return SelectedKey{keyId, key.cuts.left(kPins), grandMasterCuts, kPins, CheckMaster(key.position)};
    });
}

// Each iteration: prepare, untimed; the figure; then its bare read, beside it in the same iteration, so that both
// meet the same load of the machine. The iteration's time is the figure's (the benchmark uses manual time).
template <class Prepare, class Run, class Read>
void timeBesideBare(benchmark::State& state, FigureAndGoal& figures, Prepare prepare, Run run, Read read)
{
    for (auto _ : state) {
        prepare();
        state.SetIterationTime(figures.figure(run) / 1e3);
        figures.baseline(read);
    }
    figures.report(state);
}

// The selects the program's connections to the file run in one run, as each timed run finds the program: prepared,
// after a run before it.
template <class Prepare, class Run> QStringList selectsOf(Prepare prepare, Run run)
{
    prepare();
    run();
    prepare();
    return bare::RecordedReads::record(ps().keyDb->path(), run);
}

// The rows one run reads, read again bare: what the figure's baseline must read too, so that a baseline can neither
// read rows the figure does not nor miss rows it does.
template <class Prepare, class Run> qint64 rowsReadBy(Prepare prepare, Run run)
{
    return bare::RecordedReads(ps().keyDb->path(), selectsOf(prepare, run)).rows();
}

bool checkBaselineReadsTheFiguresRows(benchmark::State& state, const FigureAndGoal& figures, qint64 figureRows)
{
    return checkCount(state, "figureRows", figures.baselineRows(state), figureRows);
}

// The rows the doors pane reads: the cross keys of the doors' system. The doors and the register it lists from are
// held in memory, read when the system was opened.
const QString kBareCrossKeys =
    QStringLiteral("SELECT DoorID, KeyID1, KeyID2, KeyID3, KeyID4, KeyID5, KeyID6 FROM CrossKeyed WHERE SystemNumber "
                   "= ? AND DoorID IN (SELECT DoorID FROM Doors WHERE SystemNumber = ?) ORDER BY rowid");

qint64 readBareCrossKeys(bare::Read& crossKeys, SystemNumber doorsSystem)
{
    std::vector<std::array<QString, kSlots + 1>> rows;
    return crossKeys.rows({doorsSystem, doorsSystem}, [&](const QSqlQuery& row) {
        std::array<QString, kSlots + 1> values;
        for (int i = 0; i <= kSlots; ++i)
            values[std::size_t(i)] = row.value(i).toString();
        rows.push_back(values);
    });
}

int crossKeyedDoors(const DoorCase& doorCase)
{
    return (doorCase.doors + doorCase.crossKeyedEvery - 1) / doorCase.crossKeyedEvery;
}

// The doors pane of a change key or the grand master computed, beside the bare read of the cross keys.
void measurePane(benchmark::State& state, bool grandMaster)
{
    Fixture* f = openDoors(state);
    if (!f)
        return;
    QWidget window;
    const std::unique_ptr<ListPanes> panes = panesFor(window, *f, grandMaster);
    bare::Read crossKeys(ps().keyDb->path(), kBareCrossKeys, QStringLiteral("bare cross keys"));
    const SystemNumber number = doorsNumber(doorCaseOf(state));
    const qint64 figureRows = rowsReadBy([] {}, [&] { panes->ListDoorsOfKey(); });
    FigureAndGoal figures(kPaneGoalMs);
    timeBesideBare(
        state, figures, [] {}, [&] { panes->ListDoorsOfKey(); }, [&] { return readBareCrossKeys(crossKeys, number); });
    checkCount(state, "doors", panes->lstActiveDoors->count(), knownPaneDoors(*f, state, grandMaster)) &&
        checkCount(state, "bareCrossKeys", figures.baselineRows(state), crossKeyedDoors(doorCaseOf(state))) &&
        checkBaselineReadsTheFiguresRows(state, figures, figureRows);
}

void BM_DoorsPaneOfAChangeKey(benchmark::State& state)
{
    measurePane(state, false);
}
BENCHMARK(BM_DoorsPaneOfAChangeKey)
    ->Args({kFewDoors, kOneInFive})
    ->Args({kManyDoors, kOneInFive})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

void BM_DoorsPaneOfTheGrandMaster(benchmark::State& state)
{
    measurePane(state, true);
}
BENCHMARK(BM_DoorsPaneOfTheGrandMaster)
    ->Args({kFewDoors, kOneInFive})
    ->Args({kManyDoors, kOneInFive})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

// A window shown and active, as the main window is when the operator clicks, painted once before it is measured.
bool showWindow(QWidget& window, const QString& name)
{
    window.setObjectName(name);
    window.resize(forms::px(12000), forms::px(7200));
    FirstPaint painted(name);
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    return painted.wait();
}

// The grand master's lines as the pane shows them, for the bare list to show.
QStringList linesOf(const QListWidget& list)
{
    QStringList lines;
    for (int row = 0; row < list.count(); ++row)
        lines.append(list.item(row)->text());
    return lines;
}

// The same lines read bare and shown bare: the cross-key rows read, the lines put into a plain list of uniform lines
// in the expanded pane's place and font, to its first paint.
class BareListToFirstPaint
{
public:
    BareListToFirstPaint(QStringList lines, SystemNumber doorsSystem)
        : m_lines(std::move(lines)), m_doorsSystem(doorsSystem), m_list(new QListWidget(&m_window)),
          m_crossKeys(ps().keyDb->path(), kBareCrossKeys, QStringLiteral("bare cross keys"))
    {
        m_list->setGeometry(forms::px(120), forms::px(3600), forms::px(3255), forms::px(3000));
        m_list->setFont(QFont(QStringLiteral("Courier New"), 9));
        m_list->setUniformItemSizes(true);
    }

    bool show() { return showWindow(m_window, QStringLiteral("bareListWindow")); }
    void clear() { m_list->clear(); }
    // The rows read, or -1 when the list was never painted.
    qint64 read()
    {
        FirstPaint painted(QStringLiteral("bareListWindow"));
        const qint64 read = readBareCrossKeys(m_crossKeys, m_doorsSystem);
        m_list->addItems(m_lines);
        m_list->update();
        return painted.wait() ? read : -1;
    }
    int lines() const { return m_list->count(); }

private:
    QStringList m_lines;
    SystemNumber m_doorsSystem;
    QWidget m_window;
    QListWidget* m_list;
    bare::Read m_crossKeys;
};

// From the click on List beside the doors pane to the pane's first paint with the grand master's doors, as the
// operator waits for it, beside the same lines read and shown bare. Before each click the pane is as the main window
// leaves it: small, empty, without the focus.
void BM_GrandMastersListToFirstPaint(benchmark::State& state)
{
    Fixture* f = openDoors(state);
    if (!f)
        return;
    QWidget window;
    const std::unique_ptr<ListPanes> panes = panesFor(window, *f, true);
    panes->ListDoorsOfKey();
    BareListToFirstPaint bare(linesOf(*panes->lstActiveDoors), doorsNumber(doorCaseOf(state)));
    if (!showWindow(window, QStringLiteral("doorsPaneWindow")) || !bare.show()) {
        failBenchmark(state, "the window was never painted");
        return;
    }
    const auto prepare = [&] {
        panes->cmdListDoors->setFocus();
        panes->clearKeyLists();
        panes->RestoreListLayout();
        bare.clear();
        QCoreApplication::processEvents();
    };
    bool painted = true;
    const auto click = [&] {
        FirstPaint paint(QStringLiteral("doorsPaneWindow"));
        panes->cmdListDoors->click();
        painted = paint.wait() && painted;
    };
    prepare();
    const qint64 figureRows = rowsReadBy(prepare, click);
    FigureAndGoal figures(kPaneGoalMs);
    timeBesideBare(state, figures, prepare, click, [&] { return bare.read(); });
    if (!painted || figures.baselineRows(state) < 0) {
        failBenchmark(state, "the list was never painted");
        return;
    }
    const int doors = knownPaneDoors(*f, state, true);
    // Linear in the doors: the time per door alike at either count.
    state.counters["usPerDoor"] = state.counters["ms"] * 1e3 / doors;
    checkCount(state, "doors", panes->lstActiveDoors->count(), doors) &&
        checkCount(state, "shown", panes->lstActiveDoors->isVisible() ? 1 : 0, 1) &&
        checkCount(state, "bareLines", bare.lines(), doors) &&
        checkBaselineReadsTheFiguresRows(state, figures, figureRows);
}
BENCHMARK(BM_GrandMastersListToFirstPaint)
    ->Args({kFewDoors, kOneInFive})
    ->Args({kManyDoors, kOneInFive})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

// What a door list reads, bare: the system's row, the labelled patterns, the register's keys with their cuts, every
// field of the doors of the map-file number and their cross keys.
const QString kBareDoors =
    QStringLiteral("SELECT %1 FROM Doors WHERE SystemNumber = ? ORDER BY rowid").arg(doorColumns());
const QString kBareKeys = QStringLiteral("SELECT KeyID, Cuts FROM AllKeys WHERE SystemNumber = ? ORDER BY rowid");

struct BareDoor
{
    qint64 id;
    QString label;
    QString description;
    QString location;
    qint64 system;
    QString cutsLabel;
    QString text1;
    QString text2;
    qint64 sing1;
    qint64 sing2;
    qint64 long1;
    qint64 long2;
    bool crossKeyed;
    double x;
    double y;
    double linkMap;
};

class BareDoorListSource
{
public:
    explicit BareDoorListSource(SystemNumber doorsSystem)
        : m_doorsSystem(doorsSystem),
          m_system(ps().keyDb->path(), QStringLiteral("SELECT * FROM KeySystem WHERE SystemID = ?"),
                   QStringLiteral("bare system")),
          m_patterns(ps().keyDb->path(),
                     QStringLiteral("SELECT %1 FROM Patterns WHERE SystemNumber = ? AND Label <> '' AND "
                                    "substr(Label, 1, 1) <> ' ' ORDER BY Serial, rowid")
                         .arg(patternColumns()),
                     QStringLiteral("bare patterns")),
          m_doors(ps().keyDb->path(), kBareDoors, QStringLiteral("bare doors")),
          m_keys(ps().keyDb->path(), kBareKeys, QStringLiteral("bare keys")),
          m_crossKeys(ps().keyDb->path(), kBareCrossKeys, QStringLiteral("bare cross keys"))
    {
    }

    qint64 read()
    {
        std::vector<QVariantList> system;
        std::vector<std::pair<QString, QString>> labelled;
        std::vector<BareDoor> doors;
        std::vector<std::pair<QString, QString>> keys;
        const SystemNumber number = ps().currentSystemID;
        return m_system.rows({number}, [&system](const QSqlQuery& row) {
            QVariantList values;
            for (int i = 0; i < row.record().count(); ++i)
                values.append(row.value(i));
            system.push_back(values);
        }) + m_patterns.rows({number}, [&labelled](const QSqlQuery& row) {
            labelled.emplace_back(row.value(6).toString(), decodedText(row.value(4).toString()));
        }) + m_doors.rows({m_doorsSystem}, [&doors](const QSqlQuery& row) {
            doors.push_back({row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString(),
                             row.value(3).toString(), row.value(4).toLongLong(), row.value(5).toString(),
                             row.value(6).toString(), row.value(7).toString(), row.value(8).toLongLong(),
                             row.value(9).toLongLong(), row.value(10).toLongLong(), row.value(11).toLongLong(),
                             row.value(12).toBool(), row.value(13).toDouble(), row.value(14).toDouble(),
                             row.value(15).toDouble()});
        }) + m_keys.rows({number}, [&keys](const QSqlQuery& row) {
            keys.emplace_back(row.value(0).toString(), registerCutsOf(row.value(1)));
        }) + readBareCrossKeys(m_crossKeys, m_doorsSystem);
    }

    // The system's row, the labelled keys, the grand master and the free key each as a pattern and as a registered
    // key, the doors and their cross keys.
    static qint64 rowsOf(const DoorCase& doorCase)
    {
        return 1 + 2 * (kLabelledKeys + 2) + doorCase.doors + crossKeyedDoors(doorCase);
    }

private:
    SystemNumber m_doorsSystem;
    bare::Read m_system;
    bare::Read m_patterns;
    bare::Read m_doors;
    bare::Read m_keys;
    bare::Read m_crossKeys;
};

// A list computed from the rows it read, beside the same rows read bare. compute returns false when it failed, which
// it has said; false when the figure or its baseline failed.
template <class Compute> bool measureDoorList(benchmark::State& state, Compute compute)
{
    BareDoorListSource bare(doorsNumber(doorCaseOf(state)));
    bool computed = true;
    const auto run = [&] { computed = compute() && computed; };
    const qint64 figureRows = rowsReadBy([] {}, run);
    FigureAndGoal figures(std::nullopt, kReadGoalRatio);
    timeBesideBare(
        state, figures, [] {}, run, [&] { return bare.read(); });
    return computed &&
           checkCount(state, "bareRows", figures.baselineRows(state), BareDoorListSource::rowsOf(doorCaseOf(state))) &&
           checkBaselineReadsTheFiguresRows(state, figures, figureRows);
}

// The Doors by Key list of the change key, from the read of its rows to its last line on the recording printer.
void BM_DoorsByKeyOfAChangeKey(benchmark::State& state)
{
    Fixture* f = openDoors(state);
    if (!f)
        return;
    auto owned = std::make_unique<printer::RecordingBackend>(QSizeF(12240, 15840));
    printer::RecordingBackend* recorder = owned.get();
    auto previous = printer::thePrinter().setBackend(std::move(owned));
    const bool measured = measureDoorList(state, [&] {
        PrintProgress progress(QStringLiteral("Printing the door list..."));
        const std::optional<DoorListSource> source = readDoorListSource(*activeSystem(), nullptr);
        if (source && printDoorList(DoorList::ByKey, {kChangeKey}, *source, QImage(), progress))
            return true;
        failBenchmark(state, "the list was not printed");
        return false;
    });
    int lines = 0;
    if (!recorder->endedJobs().isEmpty()) {
        for (const printer::RecordedPage& page : recorder->endedJobs().last().pages) {
            for (const QString& line : page.textLines())
                lines += line.startsWith(QLatin1String("    D-")) ? 1 : 0;
        }
    }
    printer::thePrinter().setBackend(std::move(previous));
    if (measured)
        checkCount(state, "doors", lines, f->known.doorsOfChangeKey.at(doorCaseOf(state)));
}
BENCHMARK(BM_DoorsByKeyOfAChangeKey)
    ->Args({kFewDoors, kOneInFive})
    ->Args({kManyDoors, kOneInFive})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

// Doors by Department choosing its keys for every department, from the read of its rows.
void BM_DoorsByDepartmentKeys(benchmark::State& state)
{
    Fixture* f = openDoors(state);
    if (!f)
        return;
    QStringList keys;
    double chooseMs = 0;
    const bool measured = measureDoorList(state, [&] {
        const std::optional<DoorListSource> source = readDoorListSource(*activeSystem(), nullptr);
        if (!source) {
            failBenchmark(state, "the rows were not read");
            return false;
        }
        const auto choosing = std::chrono::steady_clock::now();
        keys = departmentDoorKeys(kDepartments, *source);
        chooseMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - choosing).count();
        return true;
    });
    // Of which choosing the keys from the rows read (the run that recorded the reads included).
    state.counters["chooseMs"] = chooseMs / double(state.iterations() + 1);
    if (measured)
        checkCount(state, "keys", keys.size(), f->known.departmentKeys.at(doorCaseOf(state)));
}
BENCHMARK(BM_DoorsByDepartmentKeys)
    ->Args({kFewDoors, kOneInFive})
    ->Args({kManyDoors, kOneInFive})
    ->Args({kManyDoors, kEveryDoor})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

// The read a Key ID change makes inside its write, for a Key ID no door names: SQLite looks at every door and
// cross-key row of the system and hands over none. Bare: the same selects, recorded, run on a plain connection.
void BM_KeyIdChangeDoorsRead(benchmark::State& state)
{
    if (!openDoors(state))
        return;
    const SystemNumber number = doorsNumber(doorCaseOf(state));
    std::optional<bool> found;
    const auto run = [&] { found = hasDoorsAssigned(*ps().keyDb, number, QStringLiteral("NONE")); };
    bare::RecordedReads bare(ps().keyDb->path(), selectsOf([] {}, run));
    FigureAndGoal figures(std::nullopt, kReadGoalRatio);
    timeBesideBare(
        state, figures, [] {}, run, [&] { return bare.rows(); });
    if (!checkCount(state, "named", found.value_or(true) ? 1 : 0, 0) ||
        !checkCount(state, "bareSelects", bare.selects().size(), 2) ||
        !checkCount(state, "bareRows", figures.baselineRows(state), 0))
        return;
    // The last slot of a cross-keyed door names a key, which the read finds.
    QString lastSlot;
    ps().keyDb->forEachRow(QStringLiteral("SELECT KeyID6 FROM CrossKeyed WHERE SystemNumber = ? LIMIT 1"), {number},
                           [&lastSlot](const QVariantList& row) {
                               lastSlot = row.at(0).toString();
                               return false;
                           });
    checkCount(state, "lastSlotNamed", hasDoorsAssigned(*ps().keyDb, number, lastSlot).value_or(false) ? 1 : 0, 1);
}
BENCHMARK(BM_KeyIdChangeDoorsRead)
    ->Args({kFewDoors, kOneInFive})
    ->Args({kManyDoors, kOneInFive})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

// A Key ID change as the main window stores it: the free key renamed, and back the next time, with 9,000 doors one
// in five cross-keyed under the system. Timed is the whole store, which holds the write lock from its first read to
// its commit: at most what another installation waits. With first, each change is the first of a connection opened
// for it, as after the file is opened; else each follows others on one connection. The key's rows and the register
// are put back as they were when it ends, as every other benchmark here finds them.
KeyDetails keyIdChange(const LabelledKey& key, const QString& from, const QString& to)
{
    // The operator changes the Key ID alone: the key's other details go back as the page showed them.
    KeyDetails details;
    details.keyId = to;
    details.previousKeyId = from;
    details.keyway = vb::rtrim(key.shown.keyWay);
    details.department = vb::rtrim(key.shown.department);
    details.description = vb::rtrim(key.shown.description);
    details.cuts = key.cuts.left(kPins + 1);
    details.position = key.position;
    details.page = key.page;
    details.today = QStringLiteral("12/14/2026");
    details.shownRowid = key.shown.rowid;
    details.shown = comparedKeyDetails(from, key.shown.keyWay, key.shown.department, key.shown.description);
    return details;
}

// The open system on another connection to its file.
ActiveSystem onConnection(const ActiveSystem& open, const db::Database& keyDb)
{
    return {keyDb, nullptr, open.number, open.mapFileId, open.pinCount, open.hasControlKey, open.controlKeyCuts};
}

void BM_KeyIdChangeWriteLock(benchmark::State& state)
{
    Fixture* f = storedFixture(state);
    if (!f)
        return;
    const bool first = state.range(1) == 1;
    const QString path = ps().keyDb->path();
    std::optional<db::Database> keyDb = db::Database::open(path);
    std::optional<ActiveSystem> open = activeSystem();
    if (!keyDb || !open) {
        failBenchmark(state, "the file could not be opened");
        return;
    }
    const SystemNumber number = open->number;
    // What the changes write, kept: the key's patterns, the register and the departments of the system.
    const PatternTail keyRows = rowsOfKey(number, f->known.freeKey.cuts, kPins);
    std::vector<KeptRows> kept;
    kept.emplace_back(*ps().keyDb, QStringLiteral("Patterns"), keyRows.clause, keyRows.values);
    kept.emplace_back(*ps().keyDb, QStringLiteral("AllKeys"), QStringLiteral("WHERE SystemNumber = ?"),
                      QVariantList{number});
    kept.emplace_back(*ps().keyDb, QStringLiteral("Department"), QStringLiteral("WHERE SystemNumber = ?"),
                      QVariantList{number});
    const qint64 registerRows = kept[1].count();
    QString from = PadKeyID(kFreeKey).trimmed();
    QString to = from + QStringLiteral("2");
    int stored = 0;
    // Bare: the selects the store runs inside its write, recorded, each read again on a connection of its own,
    // opened anew with the store's when first.
    QStringList selects;
    std::optional<bare::RecordedReads> bare;
    const auto prepare = [&] {
        if (first) {
            keyDb.reset();
            keyDb = db::Database::open(path);
        }
        if (first || !bare)
            bare.emplace(path, selects);
    };
    double storeCpuMs = 0;
    const auto store = [&] {
        const qint64 cpuStart = own_process::cpuNs();
        const ActiveSystem system = onConnection(*open, *keyDb);
        db::Recordset rsAllKeys;
        stored += storeKeyDetails(system, rsAllKeys, keyIdChange(f->known.freeKey, from, to)) == KeyStoreResult::Stored
                      ? 1
                      : 0;
        std::swap(from, to);
        storeCpuMs += double(own_process::cpuNs() - cpuStart) / 1e6;
    };
    selects = selectsOf(prepare, store);
    bare.reset();
    storeCpuMs = 0;
    FigureAndGoal figures(kWriteLockGoalMs);
    timeBesideBare(state, figures, prepare, store, [&] { return bare->rows(); });
    // Of which the CPU time of the store: the rest of the lock is waiting, mostly on the commit's writing to disk.
    state.counters["cpuMs"] = storeCpuMs / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    // Each change renamed the key's register row: none was added.
    const qint64 registerRowsChanged = kept[1].count();
    for (KeptRows& rows : kept) {
        if (!rows.putBack(state))
            return;
    }
    // The bare read runs the selects of the store: its looks at the register, at the doors and at their cross keys.
    const auto selectsFrom = [&selects](const QString& table) {
        return std::count_if(selects.cbegin(), selects.cend(),
                             [&table](const QString& select) { return select.contains(" FROM " + table + " "); });
    };
    if (!checkCount(state, "stored", stored, state.iterations() + 2) ||
        !checkCount(state, "registerRows", registerRowsChanged, registerRows) ||
        !checkCount(state, "bareLooksAtTheRegisterDoorsAndCrossKeys",
                    selectsFrom(QStringLiteral("AllKeys")) > 0 && selectsFrom(QStringLiteral("Doors")) > 0 &&
                            selectsFrom(QStringLiteral("CrossKeyed")) > 0
                        ? 1
                        : 0,
                    1))
        return;
    // The store looks at the doors: renaming a key a door's cross-key slot names (and doors are keyed to) is refused.
    QString named;
    ps().keyDb->forEachRow(
        QStringLiteral("SELECT KeyID6 FROM CrossKeyed WHERE SystemNumber = ? ORDER BY rowid DESC LIMIT 1"),
        {open->number}, [&named](const QVariantList& row) {
            named = row.at(0).toString().trimmed();
            return false;
        });
    const std::optional<LabelledKey> namedKey = keyOf(named.leftJustified(12));
    const ActiveSystem system = onConnection(*open, *keyDb);
    db::Recordset rsAllKeys;
    checkCount(state, "refusedForADoor",
               namedKey &&
                       storeKeyDetails(system, rsAllKeys, keyIdChange(*namedKey, named, QStringLiteral("RENAMED"))) ==
                           KeyStoreResult::DoorsAssigned
                   ? 1
                   : 0,
               1);
}
BENCHMARK(BM_KeyIdChangeWriteLock)
    ->Args({kManyDoors, 1})
    ->Args({kManyDoors, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
