// The lists of the doors a key opens on the largest system (7 pins, 26,965 patterns, 5,000 labelled keys) with 1,800
// and 9,000 doors, one in five cross-keyed with all six slots naming labelled keys: the main window's doors pane of a
// change key and of the grand master, the Doors by Key list of a change key from its read to its last line, and the
// read a Key ID change makes inside its write (whether doors still name the key). Each should stay within 1.5 times
// its bare read of the same rows, beside it, and grow in step with the doors; the Key ID change holds the write lock,
// which every other installation waits on, at most 100 ms.

#include "BareRead.h"
#include "CheckRun.h"
#include "LabelledDoors.h"
#include "LargestSystem.h"
#include "WindowBenchmarkMain.h"
#include "common/KeyUsage.h"
#include "common/PatternRow.h"
#include "common/ProgramState.h"
#include "common/ScrambledCuts.h"
#include "common/SystemRecordsets.h"
#include "common/TextScrambler.h"
#include "common/report/PrintProgress.h"
#include "doors/DoorRow.h"
#include "lists/DoorListEngine.h"
#include "mainwindow/ListPanes.h"
#include "mainwindow/RegisterRow.h"
#include "platform/printer/Printer.h"
#include "platform/printer/RecordingBackend.h"

#include <QListWidget>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QWidget>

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
// The change key whose doors are listed: the first labelled key.
const QString kChangeKey = QStringLiteral("CK          ");

// The doors of one count stand under a map-file number of their own, the doors every list of the open system reads.
SystemNumber doorsNumber(int doors)
{
    return ps().currentSystemID + (doors == kManyDoors ? 0 : 1000);
}

bool storeSystem(QTemporaryDir& folder, QString* error)
{
    if (!storeLargestSystem(folder.path(), error))
        return false;
    const SystemNumber number = ps().currentSystemID;
    return labelKeys(number, kLabelledKeys, error) &&
           writeRows(QStringLiteral("UPDATE Patterns SET Label = ? WHERE rowid = (SELECT min(rowid) FROM Patterns "
                                    "WHERE Label IN (SELECT Label FROM Labelled WHERE n = 0))"),
                     {kChangeKey}, error) &&
           writeRows(QStringLiteral("UPDATE Labelled SET Label = ? WHERE n = 0"), {kChangeKey}, error) &&
           registerKeyIds(number, error) &&
           storeKeyedDoors(doorsNumber(kFewDoors), kFewDoors, kLabelledKeys, 5, error) &&
           storeKeyedDoors(doorsNumber(kManyDoors), kManyDoors, kLabelledKeys, 5, error);
}

// A key of the system as the lists see it: its place and plain cuts.
struct LabelledKey
{
    int position = 0;
    QString cuts;
};

// What each list should hold, worked out here the plain way: every cross-keyed door tried against the key, each
// chamber's depths kept as a set of digits.
struct Known
{
    LabelledKey changeKey;
    LabelledKey grandMaster;
    std::map<int, int> doorsOfChangeKey; // by door count
};

std::optional<LabelledKey> keyOf(const QString& label)
{
    std::optional<LabelledKey> key;
    readPatternRows(*ps().keyDb, {PatternField::Position, PatternField::Cuts},
                    QStringLiteral("WHERE SystemNumber = ? AND Label = ?"), {ps().currentSystemID, label},
                    [&key](const PatternRow& row) {
                        key = LabelledKey{row.position, row.cuts.left(7)};
                        return false;
                    });
    return key;
}

int countDoorsOf(const LabelledKey& key, const QString& label, const QString& grandMaster, int doors)
{
    std::map<QString, QString> cutsOf;
    readRegisterRows(*ps().keyDb, QStringLiteral("WHERE SystemNumber = ?"), {ps().currentSystemID},
                     [&cutsOf](const RegisterRow& row) {
                         cutsOf[row.keyId] = row.cuts.left(7);
                         return true;
                     });
    int count = 0;
    ps().keyDb->forEachRow(
        QStringLiteral("SELECT d.CutsLabel, d.Crosskeyed, c.KeyID1, c.KeyID2, c.KeyID3, c.KeyID4, c.KeyID5, c.KeyID6 "
                       "FROM Doors AS d LEFT JOIN CrossKeyed AS c ON c.DoorID = d.DoorID WHERE d.SystemNumber = ?"),
        {doorsNumber(doors)}, [&](const QVariantList& row) {
            if (!row.at(1).toBool()) {
                count += row.at(0).toString() == label ? 1 : 0;
                return true;
            }
            bool opens = true;
            for (int chamber = 0; chamber < 7 && opens; ++chamber) {
                std::set<QChar> depths{grandMaster.at(chamber)};
                for (int slot = 0; slot < kSlots; ++slot)
                    depths.insert(cutsOf[row.at(2 + slot).toString()].at(chamber));
                opens = depths.count(key.cuts.at(chamber)) > 0;
            }
            count += opens ? 1 : 0;
            return true;
        });
    return count;
}

struct Fixture
{
    QTemporaryDir folder;
    QString error;
    bool stored = storeSystem(folder, &error);
    Known known = [this] {
        Known known;
        if (!stored)
            return known;
        known.changeKey = keyOf(kChangeKey).value_or(LabelledKey());
        known.grandMaster = keyOf(QStringLiteral("GM          ")).value_or(LabelledKey());
        for (int doors : {kFewDoors, kManyDoors})
            known.doorsOfChangeKey[doors] = countDoorsOf(known.changeKey, kChangeKey, known.grandMaster.cuts, doors);
        return known;
    }();
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

// The fixture, with the doors of this count made those of the open system; nothing, the benchmark failed, when the
// system could not be stored.
Fixture* openDoors(benchmark::State& state)
{
    Fixture& f = fixture();
    if (!f.stored) {
        failBenchmark(state, f.error.toStdString());
        return nullptr;
    }
    ps().currentMapFileID = QString::number(doorsNumber(int(state.range(0))));
    QString error;
    if (!openSystemRecordset(SystemRecordset::Doors, &error) ||
        !openSystemRecordset(SystemRecordset::AllKeys, &error)) {
        failBenchmark(state, error.toStdString());
        return nullptr;
    }
    return &f;
}

void measurePane(benchmark::State& state, bool grandMaster)
{
    Fixture* f = openDoors(state);
    if (!f)
        return;
    const LabelledKey& key = grandMaster ? f->known.grandMaster : f->known.changeKey;
    const QString keyId = grandMaster ? QStringLiteral("GM") : kChangeKey;
    // The pane of the main window with the key selected.
    QWidget window;
    ps().currentPosition = key.position;
    ListPanes panes(&window, [&] {
        return SelectedKey{keyId, key.cuts, f->known.grandMaster.cuts + u' ', 7, CheckMaster(key.position)};
    });
    for (auto _ : state)
        panes.ListDoorsOfKey();
    const int doors = int(state.range(0));
    checkCount(state, "doors", panes.lstActiveDoors->count(), grandMaster ? doors : f->known.doorsOfChangeKey[doors]);
}

// The rows the doors pane and the lists work from, read bare: the doors of the map-file number, the register's keys
// with their cuts and the cross keys of the doors there are. Their count.
qint64 readBare(bare::Read& doors, bare::Read& keys, bare::Read& crossKeys, SystemNumber doorsSystem)
{
    struct Door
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
    std::vector<Door> doorRows;
    std::vector<std::pair<QString, QString>> keyRows;
    std::vector<std::array<QString, kSlots + 1>> crossKeyRows;
    const qint64 read = doors.rows({doorsSystem}, [&](const QSqlQuery& row) {
        doorRows.push_back({row.value(0).toLongLong(), row.value(1).toString(), row.value(2).toString(),
                            row.value(3).toString(), row.value(4).toLongLong(), row.value(5).toString(),
                            row.value(6).toString(), row.value(7).toString(), row.value(8).toLongLong(),
                            row.value(9).toLongLong(), row.value(10).toLongLong(), row.value(11).toLongLong(),
                            row.value(12).toBool(), row.value(13).toDouble(), row.value(14).toDouble(),
                            row.value(15).toDouble()});
    }) + keys.rows({ps().currentSystemID}, [&](const QSqlQuery& row) {
        keyRows.emplace_back(row.value(0).toString(), registerCutsOf(row.value(1)));
    }) + crossKeys.rows({doorsSystem, doorsSystem}, [&](const QSqlQuery& row) {
        std::array<QString, kSlots + 1> values;
        for (int i = 0; i <= kSlots; ++i)
            values[std::size_t(i)] = row.value(i).toString();
        crossKeyRows.push_back(values);
    });
    return read;
}

// Every field of the doors, as the program reads them.
const QString kBareDoors =
    QStringLiteral("SELECT %1 FROM Doors WHERE SystemNumber = ? ORDER BY rowid").arg(doorColumns());
const QString kBareKeys = QStringLiteral("SELECT KeyID, Cuts FROM AllKeys WHERE SystemNumber = ? ORDER BY rowid");
const QString kBareCrossKeys =
    QStringLiteral("SELECT DoorID, KeyID1, KeyID2, KeyID3, KeyID4, KeyID5, KeyID6 FROM CrossKeyed WHERE SystemNumber "
                   "= ? AND DoorID IN (SELECT DoorID FROM Doors WHERE SystemNumber = ?) ORDER BY rowid");

// The cross-keyed doors of a count: doors 0, 5, 10 ...
int crossKeyedDoors(int doors)
{
    return (doors + 4) / 5;
}

// Doors, registered keys and cross-key rows of the case.
qint64 knownRows(int doors)
{
    return doors + kLabelledKeys + 1 + crossKeyedDoors(doors);
}

void BM_DoorsPaneOfAChangeKey(benchmark::State& state)
{
    measurePane(state, false);
}
BENCHMARK(BM_DoorsPaneOfAChangeKey)
    ->Arg(kFewDoors)
    ->Arg(kManyDoors)
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

void BM_DoorsPaneOfTheGrandMaster(benchmark::State& state)
{
    measurePane(state, true);
}
BENCHMARK(BM_DoorsPaneOfTheGrandMaster)
    ->Arg(kFewDoors)
    ->Arg(kManyDoors)
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

void BM_DoorsPane_Baseline(benchmark::State& state)
{
    if (!openDoors(state))
        return;
    bare::Read doors(ps().keyDb->path(), kBareDoors, QStringLiteral("bare doors"));
    bare::Read keys(ps().keyDb->path(), kBareKeys, QStringLiteral("bare keys"));
    bare::Read crossKeys(ps().keyDb->path(), kBareCrossKeys, QStringLiteral("bare cross keys"));
    qint64 read = 0;
    for (auto _ : state)
        read = readBare(doors, keys, crossKeys, doorsNumber(int(state.range(0))));
    checkCount(state, "rows", read, knownRows(int(state.range(0))));
}
BENCHMARK(BM_DoorsPane_Baseline)
    ->Arg(kFewDoors)
    ->Arg(kManyDoors)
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
    for (auto _ : state) {
        PrintProgress progress(QStringLiteral("Printing the door list..."));
        const std::optional<DoorListSource> source = readDoorListSource(*activeSystem(), nullptr);
        if (!source || !printDoorList(DoorList::ByKey, {kChangeKey}, *source, QImage(), progress)) {
            failBenchmark(state, "the list was not printed");
            break;
        }
    }
    int lines = 0;
    if (!recorder->endedJobs().isEmpty()) {
        for (const printer::RecordedPage& page : recorder->endedJobs().last().pages) {
            for (const QString& line : page.textLines())
                lines += line.startsWith(QLatin1String("    D-")) ? 1 : 0;
        }
    }
    printer::thePrinter().setBackend(std::move(previous));
    checkCount(state, "doors", lines, f->known.doorsOfChangeKey[int(state.range(0))]);
}
BENCHMARK(BM_DoorsByKeyOfAChangeKey)
    ->Arg(kFewDoors)
    ->Arg(kManyDoors)
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

// What the Doors by Key list reads, bare: the labelled patterns besides the rows of the doors pane.
void BM_DoorsByKey_Baseline(benchmark::State& state)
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
    qint64 read = 0;
    for (auto _ : state) {
        std::vector<std::pair<QString, QString>> labelled;
        read = patterns.rows({ps().currentSystemID}, [&labelled](const QSqlQuery& row) {
            labelled.emplace_back(row.value(6).toString(), decodedText(row.value(4).toString()));
        }) + readBare(doors, keys, crossKeys, doorsNumber(int(state.range(0))));
    }
    checkCount(state, "rows", read, knownRows(int(state.range(0))) + kLabelledKeys + 1);
}
BENCHMARK(BM_DoorsByKey_Baseline)
    ->Arg(kFewDoors)
    ->Arg(kManyDoors)
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

// The read a Key ID change makes inside its write, for a Key ID no door names: every row is looked at.
void BM_KeyIdChangeDoorsRead(benchmark::State& state)
{
    if (!openDoors(state))
        return;
    std::optional<bool> found;
    for (auto _ : state)
        found = hasDoorsAssigned(*ps().keyDb, doorsNumber(int(state.range(0))), QStringLiteral("NONE"));
    checkCount(state, "named", found.value_or(true) ? 1 : 0, 0);
    const std::optional<bool> named = hasDoorsAssigned(*ps().keyDb, doorsNumber(int(state.range(0))), kChangeKey);
    checkCount(state, "changeKeyNamed", named.value_or(false) ? 1 : 0, 1);
}
BENCHMARK(BM_KeyIdChangeDoorsRead)
    ->Arg(kFewDoors)
    ->Arg(kManyDoors)
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

void BM_KeyIdChangeDoorsRead_Baseline(benchmark::State& state)
{
    if (!openDoors(state))
        return;
    bare::Read doors(ps().keyDb->path(), QStringLiteral("SELECT CutsLabel FROM Doors WHERE SystemNumber = ?"),
                     QStringLiteral("bare doors"));
    bare::Read crossKeys(ps().keyDb->path(), kBareCrossKeys, QStringLiteral("bare cross keys"));
    const SystemNumber number = doorsNumber(int(state.range(0)));
    qint64 read = 0;
    for (auto _ : state) {
        std::vector<QString> labels;
        read = doors.rows({number}, [&labels](const QSqlQuery& row) { labels.push_back(row.value(0).toString()); }) +
               crossKeys.rows({number, number}, [&labels](const QSqlQuery& row) {
                   for (int slot = 1; slot <= kSlots; ++slot)
                       labels.push_back(row.value(slot).toString());
               });
    }
    checkCount(state, "rows", read, int(state.range(0)) + crossKeyedDoors(int(state.range(0))));
}
BENCHMARK(BM_KeyIdChangeDoorsRead_Baseline)
    ->Arg(kFewDoors)
    ->Arg(kManyDoors)
    ->Unit(benchmark::kMillisecond)
    ->Apply(onceInACheckRun);

} // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
