// The lists of the doors a key opens on the largest system (7 pins, 26,965 patterns, 5,000 labelled keys) with 1,800
// and 9,000 doors, one in five cross-keyed with all six slots naming labelled keys, and 9,000 doors every one
// cross-keyed: the main window's doors pane of a change key and of the grand master (computed, and from the click to
// the list's first paint), the Doors by Key list of a change key from its read to its last line, the keys of Doors by
// Department, and a Key ID change (its read of the doors inside its write, and the write lock it holds, the first
// after the file is opened included). Each figure is beside its bare baseline of exactly the rows it reads, in the same
// run; its line prints its goal, its ratio to the baseline and whether it kept the goal, and each checks what it
// computed against a count worked out here the plain way.

#include "BareRead.h"
#include "CheckRun.h"
#include "FirstPaint.h"
#include "Goal.h"
#include "LabelledDoors.h"
#include "LargestSystem.h"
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

#include <QApplication>
#include <QFont>
#include <QListWidget>
#include <QPushButton>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWidget>

#include <algorithm>
#include <array>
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
const goal::Goal kPaneGoal{100.0, std::nullopt};
const goal::Goal kReadGoal{std::nullopt, 1.5};
const goal::Goal kWriteLockGoal{100.0, std::nullopt};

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

std::string caseOf(const char* baseline, const benchmark::State& state)
{
    return std::string(baseline) + "/" + std::to_string(state.range(0)) + "/" + std::to_string(state.range(1));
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

// A key of the system as the lists see it: its place and plain cuts.
struct LabelledKey
{
    int position = 0;
    int page = 0;
    QString cuts;
};

std::optional<LabelledKey> keyOf(const QString& label)
{
    std::optional<LabelledKey> key;
    readPatternRows(*ps().keyDb, {PatternField::Position, PatternField::PageNumber, PatternField::Cuts},
                    QStringLiteral("WHERE SystemNumber = ? AND Label = ?"), {ps().currentSystemID, label},
                    [&key](const PatternRow& row) {
                        key = LabelledKey{row.position, row.pageNumber, row.cuts};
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

void BM_DoorsPane_Baseline(benchmark::State& state)
{
    if (!openDoors(state))
        return;
    bare::Read crossKeys(ps().keyDb->path(), kBareCrossKeys, QStringLiteral("bare cross keys"));
    qint64 read = 0;
    const double ms =
        goal::timeEach(state, [&] { read = readBareCrossKeys(crossKeys, doorsNumber(doorCaseOf(state))); });
    goal::recordBaseline(state, caseOf("DoorsPane", state), ms);
    checkCount(state, "rows", read, crossKeyedDoors(doorCaseOf(state)));
}
BENCHMARK(BM_DoorsPane_Baseline)
    ->Args({kFewDoors, kOneInFive})
    ->Args({kManyDoors, kOneInFive})
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

void measurePane(benchmark::State& state, bool grandMaster)
{
    Fixture* f = openDoors(state);
    if (!f)
        return;
    QWidget window;
    const std::unique_ptr<ListPanes> panes = panesFor(window, *f, grandMaster);
    const double ms = goal::timeEach(state, [&] { panes->ListDoorsOfKey(); });
    goal::report(state, ms, caseOf("DoorsPane", state), kPaneGoal);
    checkCount(state, "doors", panes->lstActiveDoors->count(), knownPaneDoors(*f, state, grandMaster));
}

void BM_DoorsPaneOfAChangeKey(benchmark::State& state)
{
    measurePane(state, false);
}
BENCHMARK(BM_DoorsPaneOfAChangeKey)
    ->Args({kFewDoors, kOneInFive})
    ->Args({kManyDoors, kOneInFive})
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

void BM_DoorsPaneOfTheGrandMaster(benchmark::State& state)
{
    measurePane(state, true);
}
BENCHMARK(BM_DoorsPaneOfTheGrandMaster)
    ->Args({kFewDoors, kOneInFive})
    ->Args({kManyDoors, kOneInFive})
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

// From the click on List beside the doors pane to the pane's first paint with the grand master's doors, as the
// operator waits for it. Before each click the pane is as the main window leaves it: small, empty, without the focus.
void BM_GrandMastersListToFirstPaint(benchmark::State& state)
{
    Fixture* f = openDoors(state);
    if (!f)
        return;
    QWidget window;
    const std::unique_ptr<ListPanes> panes = panesFor(window, *f, true);
    if (!showWindow(window, QStringLiteral("doorsPaneWindow"))) {
        failBenchmark(state, "the window was never painted");
        return;
    }
    double totalMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        panes->cmdListDoors->setFocus();
        panes->clearKeyLists();
        panes->RestoreListLayout();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const goal::Clock clock;
        FirstPaint painted(QStringLiteral("doorsPaneWindow"));
        panes->cmdListDoors->click();
        if (!painted.wait()) {
            failBenchmark(state, "the list was never painted");
            return;
        }
        totalMs += clock.elapsedMs();
    }
    goal::report(state, totalMs / double(state.iterations()), caseOf("GrandMastersListToFirstPaint", state), kPaneGoal);
    checkCount(state, "doors", panes->lstActiveDoors->count(), knownPaneDoors(*f, state, true));
    checkCount(state, "shown", panes->lstActiveDoors->isVisible() ? 1 : 0, 1);
}

// The same lines read bare and shown bare: the cross-key rows read, the lines put into a plain list of uniform lines
// in the expanded pane's place and font, to its first paint.
void BM_GrandMastersListToFirstPaint_Baseline(benchmark::State& state)
{
    Fixture* f = openDoors(state);
    if (!f)
        return;
    QStringList lines;
    {
        QWidget window;
        const std::unique_ptr<ListPanes> panes = panesFor(window, *f, true);
        panes->ListDoorsOfKey();
        lines = linesOf(*panes->lstActiveDoors);
    }
    QWidget window;
    auto* list = new QListWidget(&window);
    list->setGeometry(forms::px(120), forms::px(3600), forms::px(3255), forms::px(3000));
    list->setFont(QFont(QStringLiteral("Courier New"), 9));
    list->setUniformItemSizes(true);
    if (!showWindow(window, QStringLiteral("bareListWindow"))) {
        failBenchmark(state, "the window was never painted");
        return;
    }
    bare::Read crossKeys(ps().keyDb->path(), kBareCrossKeys, QStringLiteral("bare cross keys"));
    const SystemNumber number = doorsNumber(doorCaseOf(state));
    double totalMs = 0;
    qint64 read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        list->clear();
        QCoreApplication::processEvents();
        state.ResumeTiming();
        const goal::Clock clock;
        FirstPaint painted(QStringLiteral("bareListWindow"));
        read = readBareCrossKeys(crossKeys, number);
        list->addItems(lines);
        list->update();
        if (!painted.wait()) {
            failBenchmark(state, "the list was never painted");
            return;
        }
        totalMs += clock.elapsedMs();
    }
    goal::recordBaseline(state, caseOf("GrandMastersListToFirstPaint", state), totalMs / double(state.iterations()));
    checkCount(state, "rows", read, crossKeyedDoors(doorCaseOf(state))) &&
        checkCount(state, "doors", list->count(), knownPaneDoors(*f, state, true));
}

BENCHMARK(BM_GrandMastersListToFirstPaint_Baseline)
    ->Args({kFewDoors, kOneInFive})
    ->Args({kManyDoors, kOneInFive})
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);
BENCHMARK(BM_GrandMastersListToFirstPaint)
    ->Args({kFewDoors, kOneInFive})
    ->Args({kManyDoors, kOneInFive})
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

// What a door list reads, bare: the labelled patterns, the register's keys with their cuts, every field of the doors
// of the map-file number and their cross keys.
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

void BM_DoorListSource_Baseline(benchmark::State& state)
{
    if (!openDoors(state))
        return;
    bare::Read patterns(ps().keyDb->path(),
                        QStringLiteral("SELECT %1 FROM Patterns WHERE SystemNumber = ? AND Label <> '' AND "
                                       "substr(Label, 1, 1) <> ' ' ORDER BY Serial, rowid")
                            .arg(patternColumns()),
                        QStringLiteral("bare patterns"));
    bare::Read doors(ps().keyDb->path(), kBareDoors, QStringLiteral("bare doors"));
    bare::Read keys(ps().keyDb->path(), kBareKeys, QStringLiteral("bare keys"));
    bare::Read crossKeys(ps().keyDb->path(), kBareCrossKeys, QStringLiteral("bare cross keys"));
    const SystemNumber doorsSystem = doorsNumber(doorCaseOf(state));
    qint64 read = 0;
    const double ms = goal::timeEach(state, [&] {
        std::vector<std::pair<QString, QString>> labelled;
        std::vector<BareDoor> doorRows;
        std::vector<std::pair<QString, QString>> keyRows;
        read = patterns.rows({ps().currentSystemID}, [&labelled](const QSqlQuery& row) {
            labelled.emplace_back(row.value(6).toString(), decodedText(row.value(4).toString()));
        }) + doors.rows({doorsSystem}, [&](const QSqlQuery& row) {
            doorRows.push_back({row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString(),
                                row.value(3).toString(), row.value(4).toLongLong(), row.value(5).toString(),
                                row.value(6).toString(), row.value(7).toString(), row.value(8).toLongLong(),
                                row.value(9).toLongLong(), row.value(10).toLongLong(), row.value(11).toLongLong(),
                                row.value(12).toBool(), row.value(13).toDouble(), row.value(14).toDouble(),
                                row.value(15).toDouble()});
        }) + keys.rows({ps().currentSystemID}, [&](const QSqlQuery& row) {
            keyRows.emplace_back(row.value(0).toString(), registerCutsOf(row.value(1)));
        }) + readBareCrossKeys(crossKeys, doorsSystem);
    });
    goal::recordBaseline(state, caseOf("DoorListSource", state), ms);
    // The labelled keys, the grand master and the free key, each as a pattern and as a registered key.
    const DoorCase doorCase = doorCaseOf(state);
    checkCount(state, "rows", read, 2 * (kLabelledKeys + 2) + doorCase.doors + crossKeyedDoors(doorCase));
}
BENCHMARK(BM_DoorListSource_Baseline)
    ->Args({kFewDoors, kOneInFive})
    ->Args({kManyDoors, kOneInFive})
    ->Args({kManyDoors, kEveryDoor})
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

// The Doors by Key list of the change key, from the read of its rows to its last line on the recording printer.
void BM_DoorsByKeyOfAChangeKey(benchmark::State& state)
{
    Fixture* f = openDoors(state);
    if (!f)
        return;
    auto owned = std::make_unique<printer::RecordingBackend>(QSizeF(12240, 15840));
    printer::RecordingBackend* recorder = owned.get();
    auto previous = printer::thePrinter().setBackend(std::move(owned));
    const double ms = goal::timeEach(state, [&] {
        PrintProgress progress(QStringLiteral("Printing the door list..."));
        const std::optional<DoorListSource> source = readDoorListSource(*activeSystem(), nullptr);
        if (!source || !printDoorList(DoorList::ByKey, {kChangeKey}, *source, QImage(), progress)) {
            failBenchmark(state, "the list was not printed");
            return;
        }
    });
    goal::report(state, ms, caseOf("DoorListSource", state), kReadGoal);
    int lines = 0;
    if (!recorder->endedJobs().isEmpty()) {
        for (const printer::RecordedPage& page : recorder->endedJobs().last().pages) {
            for (const QString& line : page.textLines())
                lines += line.startsWith(QLatin1String("    D-")) ? 1 : 0;
        }
    }
    printer::thePrinter().setBackend(std::move(previous));
    checkCount(state, "doors", lines, f->known.doorsOfChangeKey.at(doorCaseOf(state)));
}
BENCHMARK(BM_DoorsByKeyOfAChangeKey)
    ->Args({kFewDoors, kOneInFive})
    ->Args({kManyDoors, kOneInFive})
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
    const double ms = goal::timeEach(state, [&] {
        const std::optional<DoorListSource> source = readDoorListSource(*activeSystem(), nullptr);
        if (!source) {
            failBenchmark(state, "the rows were not read");
            return;
        }
        const goal::Clock choosing;
        keys = departmentDoorKeys(kDepartments, *source);
        chooseMs += choosing.elapsedMs();
    });
    // Of which choosing the keys from the rows read.
    state.counters["chooseMs"] = chooseMs / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    goal::report(state, ms, caseOf("DoorListSource", state), kReadGoal);
    checkCount(state, "keys", keys.size(), f->known.departmentKeys.at(doorCaseOf(state)));
}
BENCHMARK(BM_DoorsByDepartmentKeys)
    ->Args({kFewDoors, kOneInFive})
    ->Args({kManyDoors, kOneInFive})
    ->Args({kManyDoors, kEveryDoor})
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

// The read a Key ID change makes inside its write, for a Key ID no door names: every row is looked at. Bare: the
// doors' keys and the cross-key rows.
void BM_KeyIdChangeDoorsRead_Baseline(benchmark::State& state)
{
    if (!openDoors(state))
        return;
    bare::Read doors(ps().keyDb->path(), QStringLiteral("SELECT CutsLabel FROM Doors WHERE SystemNumber = ?"),
                     QStringLiteral("bare doors"));
    bare::Read crossKeys(ps().keyDb->path(), kBareCrossKeys, QStringLiteral("bare cross keys"));
    const SystemNumber number = doorsNumber(doorCaseOf(state));
    qint64 read = 0;
    const double ms = goal::timeEach(state, [&] {
        std::vector<QString> labels;
        read = doors.rows({number}, [&labels](const QSqlQuery& row) { labels.push_back(row.value(0).toString()); }) +
               crossKeys.rows({number, number}, [&labels](const QSqlQuery& row) {
                   for (int slot = 1; slot <= kSlots; ++slot)
                       labels.push_back(row.value(slot).toString());
               });
    });
    goal::recordBaseline(state, caseOf("KeyIdChangeDoorsRead", state), ms);
    checkCount(state, "rows", read, doorCaseOf(state).doors + crossKeyedDoors(doorCaseOf(state)));
}
BENCHMARK(BM_KeyIdChangeDoorsRead_Baseline)
    ->Args({kFewDoors, kOneInFive})
    ->Args({kManyDoors, kOneInFive})
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

void BM_KeyIdChangeDoorsRead(benchmark::State& state)
{
    if (!openDoors(state))
        return;
    const SystemNumber number = doorsNumber(doorCaseOf(state));
    std::optional<bool> found;
    const double ms =
        goal::timeEach(state, [&] { found = hasDoorsAssigned(*ps().keyDb, number, QStringLiteral("NONE")); });
    goal::report(state, ms, caseOf("KeyIdChangeDoorsRead", state), kReadGoal);
    checkCount(state, "named", found.value_or(true) ? 1 : 0, 0);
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
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

// A Key ID change as the main window stores it: the free key renamed, and back the next time, with 9,000 doors one
// in five cross-keyed under the system. Timed is the whole store, which holds the write lock from its first read to
// its commit: at most what another installation waits. With first, each change is the first of a connection opened
// for it, as after the file is opened; else each follows others on one connection.
KeyDetails keyIdChange(const LabelledKey& key, const QString& from, const QString& to)
{
    KeyDetails details;
    details.keyId = to;
    details.previousKeyId = from;
    details.cuts = key.cuts.left(kPins + 1);
    details.position = key.position;
    details.page = key.page;
    details.today = QStringLiteral("12/14/2026");
    return details;
}

// The rows the store reads inside its write, bare, on a connection opened for it when first: the key's patterns, the
// units and the doors that could name the old ID, the cross keys and the register.
class BareKeyIdChangeReads
{
public:
    explicit BareKeyIdChangeReads(const LabelledKey& key) : m_keyRows(rowsOfKey(ps().currentSystemID, key.cuts, kPins))
    {
        open();
    }

    void open()
    {
        const QString path = ps().keyDb->path();
        m_reads.clear();
        const auto add = [&](const QString& select, const QString& name) {
            m_reads.push_back(std::make_unique<bare::Read>(path, select, name));
        };
        add(QStringLiteral("SELECT %1 FROM Patterns %2").arg(patternColumns(), m_keyRows.clause),
            QStringLiteral("bare patterns"));
        add(QStringLiteral("SELECT KeyID FROM UsertoUnit WHERE SystemNumber = ?"), QStringLiteral("bare assigned"));
        add(QStringLiteral("SELECT KeyID FROM KeyUnit WHERE SystemNumber = ?"), QStringLiteral("bare units"));
        add(QStringLiteral("SELECT CutsLabel FROM Doors WHERE SystemNumber = ?"), QStringLiteral("bare doors"));
        add(QStringLiteral("SELECT * FROM AllKeys WHERE SystemNumber = ?"), QStringLiteral("bare register"));
        add(kBareCrossKeys, QStringLiteral("bare cross keys"));
    }

    // The rows read but the key's patterns, and the key's patterns.
    std::pair<qint64, qint64> read()
    {
        const SystemNumber number = ps().currentSystemID;
        std::vector<QVariant> values;
        const auto keep = [&values](const QSqlQuery& row) { values.push_back(row.value(0)); };
        const qint64 patterns = m_reads[0]->rows(m_keyRows.values, keep);
        return {m_reads[1]->rows({number}, keep) + m_reads[2]->rows({number}, keep) + m_reads[3]->rows({number}, keep) +
                    m_reads[4]->rows({number}, keep) + m_reads[5]->rows({number, number}, keep),
                patterns};
    }

private:
    PatternTail m_keyRows;
    std::vector<std::unique_ptr<bare::Read>> m_reads;
};

void BM_KeyIdChangeWriteLock_Baseline(benchmark::State& state)
{
    Fixture* f = storedFixture(state);
    if (!f)
        return;
    const bool first = state.range(1) == 1;
    BareKeyIdChangeReads reads(f->known.freeKey);
    std::pair<qint64, qint64> read;
    double totalMs = 0;
    for (auto _ : state) {
        if (first) {
            state.PauseTiming();
            reads.open();
            state.ResumeTiming();
        }
        const goal::Clock clock;
        read = reads.read();
        totalMs += clock.elapsedMs();
    }
    goal::recordBaseline(state, caseOf("KeyIdChangeWriteLock", state), totalMs / double(state.iterations()));
    // The doors and cross keys of the system, its register (the labelled keys, the grand master, the free key).
    checkCount(state, "rows", read.first, kManyDoors + crossKeyedDoors({kManyDoors, kOneInFive}) + kLabelledKeys + 2) &&
        checkCount(state, "keyPatterns", read.second > 0 ? 1 : 0, 1);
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
    QString from = PadKeyID(kFreeKey).trimmed();
    QString to = from + QStringLiteral("2");
    double totalMs = 0;
    int stored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (first) {
            keyDb.reset();
            keyDb = db::Database::open(path);
        }
        const ActiveSystem system{*keyDb, nullptr, open->number, open->mapFileId, open->pinCount};
        db::Recordset rsAllKeys;
        state.ResumeTiming();
        const goal::Clock clock;
        stored += storeKeyDetails(system, rsAllKeys, keyIdChange(f->known.freeKey, from, to)) == KeyStoreResult::Stored
                      ? 1
                      : 0;
        totalMs += clock.elapsedMs();
        std::swap(from, to);
    }
    goal::report(state, totalMs / double(state.iterations()), caseOf("KeyIdChangeWriteLock", state), kWriteLockGoal);
    checkCount(state, "stored", stored, state.iterations());
    // The store looks at the doors: renaming a key a door's cross-key slot names (and doors are keyed to) is refused.
    QString named;
    ps().keyDb->forEachRow(
        QStringLiteral("SELECT KeyID6 FROM CrossKeyed WHERE SystemNumber = ? ORDER BY rowid DESC LIMIT 1"),
        {open->number}, [&named](const QVariantList& row) {
            named = row.at(0).toString().trimmed();
            return false;
        });
    const std::optional<LabelledKey> namedKey = keyOf(named.leftJustified(12));
    const ActiveSystem system{*keyDb, nullptr, open->number, open->mapFileId, open->pinCount};
    db::Recordset rsAllKeys;
    checkCount(state, "refusedForADoor",
               namedKey &&
                       storeKeyDetails(system, rsAllKeys, keyIdChange(*namedKey, named, QStringLiteral("RENAMED"))) ==
                           KeyStoreResult::DoorsAssigned
                   ? 1
                   : 0,
               1);
}

BENCHMARK(BM_KeyIdChangeWriteLock_Baseline)
    ->Args({kManyDoors, 1})
    ->Args({kManyDoors, 0})
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);
BENCHMARK(BM_KeyIdChangeWriteLock)
    ->Args({kManyDoors, 1})
    ->Args({kManyDoors, 0})
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
